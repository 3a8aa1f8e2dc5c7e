// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// The run as the command line asks for it: both calculations on their worked examples in
// every format, sweeps, every usage error, rejections, the user's locale, --help and
// --version.
#include "common/calccore/notice.h"
#include "filtr/computefilter.h"
#include "lampowe/design/errors.h"
#include "lampowe/design/limits.h"
#include "lampowe/tests/capturedrun.h"
#include "lampowe/tests/lampowecases.h"
#include "pentak/computeamplifier.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace lampowe::testing;

// Runs the command line in-process through Run() and checks the exit status, standard output and
// standard error it returns. Three tests are driven by tables: the _data method fills named rows,
// and the method of the same name fetches one row at a time and knows nothing of the others. The
// remaining three set up their runs themselves. Across them the exit status has three meanings: 0
// for computed designs, warnings included, 1 when the calculation refused at least one design, and
// 2 for a command line or input file that can't be used. No state is shared between runs, so the
// tests may run in any order.
class TestLampoweApp : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the tests by their being private slots and pairs a test with its table by
    // name: X_data() runs first, then X() once for each row it added. Renaming one of a pair
    // without the other leaves the test without its data, and QFETCH then fails.
    void workedExamples_data();
    void workedExamples();
    void sweeps_data();
    void sweeps();
    void usageErrors_data();
    void usageErrors();
    void rejections();
    void localeOfTheUser();
    void helpAndVersion();
};

// Each row gives the inputs as a Polish user types them, in the order of the program's options.
// The texts are later compared with the output cell by cell, so they must be written just as the
// program would print them, apart from the decimal comma.
void TestLampoweApp::workedExamples_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("texts");
    // The length of this list also tells workedExamples() how many result cells to look at, so a
    // refused design still needs its full number of empty values: 4 for filtr, 15 for pentak.
    QTest::addColumn<QList<double>>("expected"); // results in the order of the CSV columns
    QTest::addColumn<calc::Notice>("notice");    // title empty for none
    QTest::addColumn<int>("status");

    QTest::newRow("filtr 100 300 50 0,1")
        << "filtr" << QStringList{"100", "300", "50", "0,1"}
        << QList<double>{330, 21.3333, 1.06667, 4.26667} << calc::Notice{} << 0;
    QTest::newRow("filtr 60 300 16 0,05")
        << "filtr" << FilterExample2() << QList<double>{330, 80, 12.5, 50} << calc::Notice{} << 0;
    // Halfway between the two outcomes: the results are computed and printed, yet a notice comes
    // with them and the status stays 0. Against the row above only p changes, from 0.05 to 0.02,
    // which raises the second result from 80 to 80 * 0.05 / 0.02 = 200.
    QTest::newRow("filtr 60 300 16 0,02, warning")
        << "filtr" << QStringList{"60", "300", "16", "0,02"} << QList<double>{330, 200, 31.25, 125}
        << filtr::FiltrationWarningNotice() << 0;
    // Pins the near side of the warning: a second result of exactly 120 carries no notice, while
    // the 200 of the row above does. The inputs are chosen to give a whole number, so that
    // rounding can't push the value past 120.
    QTest::newRow("filtr k exactly 120")
        << "filtr" << QStringList{"120", "320", "1", "1"} << QList<double>{352, 120, 300, 1200}
        << calc::Notice{} << 0;
    QTest::newRow("filtr p 0, rejected")
        << "filtr" << QStringList{"60", "300", "16", "0"} << QList<double>(4, Empty)
        << filtr::InvalidValueNotice() << 1;

    // Us2 equals Ua here (250 and 250), and four results in the middle of the row have no value
    // although the design is computed. The gaps must stay in place, since results are matched to
    // columns by position.
    QTest::newRow("pentak A") << "pentak" << QStringList{"30",  "250", "11,3", "7,3", "250",
                                                         "5,5", "48",  "8",    "0,3"}
                              << QList<double>{5208.33, 27.6451, 25.5155, 136.449, 0.7811,
                                               48.8584, 9.49,    Empty,   Empty,   Empty,
                                               Empty,   88.4361, 13.375,  4.8,     4.24779}
                              << calc::Notice{} << 0;
    // With Us2 at 200 below Ua at 300 the four results that are empty in A and D have values. The
    // first of them agrees with (300 - 200) / 5 = 20, the voltage difference over Is2.
    QTest::newRow("pentak B") << "pentak"
                              << QStringList{"40", "300", "9", "12,5", "200", "5", "40", "4", "0,5"}
                              << QList<double>{7500, 29.8567, 43.3013, 277.778, 1.125,
                                               18,   16.25,   20,      1,       0.25,
                                               360,  39.7962, 13.5,    4.8,     4.44444}
                              << calc::Notice{} << 0;
    // The inputs of A with f lowered from 30 to 10. That alone turns a computed design into a
    // refused one, with all fifteen results empty and status 1.
    QTest::newRow("pentak C, rejected")
        << "pentak" << QStringList{"10", "250", "11,3", "7,3", "250", "5,5", "48", "8", "0,3"}
        << QList<double>(15, Empty) << pentak::CathodeCapacitorNotice() << 1;
    QTest::newRow("pentak D") << "pentak"
                              << QStringList{"20", "250", "10", "10", "250", "10", "90", "8", "1"}
                              << QList<double>{2777.78, 22.1161, 18.6339, 100,   2,
                                               100,     13,      Empty,   Empty, Empty,
                                               Empty,   39.7962, 25,      9,     9}
                              << calc::Notice{} << 0;
}

// Runs one design three times, as CSV, JSON and text, and holds all three against the same row of
// the table. The CSV part comes first because its parsed results serve as the reference for the
// JSON numbers. A failing QCOMPARE or QVERIFY returns from the method, so the size checks guard
// the indexing after them.
void TestLampoweApp::workedExamples()
{
    QFETCH(QString, program);
    QFETCH(QStringList, texts);
    QFETCH(QList<double>, expected);
    QFETCH(calc::Notice, notice);
    QFETCH(int, status);
    const QStringList header = program == u"filtr" ? FiltrHeader : PentakHeader;
    const qsizetype inputs = texts.size();

    // The option and its value are two arguments here and one, "--format=json", further down, so
    // both spellings are exercised.
    const auto csv = Run(Arguments(program, texts) << "--format"
                                                   << "csv",
                         Polish);
    QCOMPARE(csv.status, status);
    const QList<QStringList> records = CsvRecords(csv.out);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0], header);
    const QStringList &row = records[1];
    QCOMPARE(row.size(), header.size());
    // Typed with a comma, printed with a dot: "0,1" must come back as "0.1" even in the Polish
    // locale. Comparing text and not numbers also catches a value that gained digits on its way
    // through.
    for (qsizetype i = 0; i < inputs; ++i)
        QCOMPARE(row[i], Dotted(texts[i]));
    const QList<double> results = Doubles(row.mid(inputs, expected.size()));
    for (qsizetype r = 0; r < expected.size(); ++r) {
        // An absent result is NaN in the table, and NaN compares unequal even to itself, so it has
        // to be caught before Near(). In the CSV it must be an empty cell, neither "nan" nor 0.
        if (std::isnan(expected[r]))
            QVERIFY2(row[inputs + r].isEmpty(), qPrintable(header[inputs + r]));
        else
            QVERIFY2(Near(results[r], expected[r]),
                     qPrintable(header[inputs + r] + u' ' + row[inputs + r]));
    }
    QCOMPARE(row.last(), notice.text);

    const auto json = Run(Arguments(program, texts) << "--format=json", Polish);
    QCOMPARE(json.status, status);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.out.toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // A single design is still wrapped in an array, so a reader of the JSON handles one design and
    // a sweep alike.
    QCOMPARE(document.array().size(), 1);
    const QJsonObject object = document.array().first().toObject();
    // The counts agree because the object has one key for each input and result, and "notices"
    // takes the place of the CSV's last column.
    QCOMPARE(object.keys().size(), header.size());
    for (qsizetype i = 0; i < inputs; ++i)
        QCOMPARE(object[header[i]].toDouble(), Dotted(texts[i]).toDouble());
    for (qsizetype r = 0; r < expected.size(); ++r) {
        const QJsonValue value = object[header[inputs + r]];
        // isNull() is false for a key that isn't there, so this asks for the key to be present
        // with a JSON null, not left out.
        if (std::isnan(expected[r]))
            QVERIFY2(value.isNull(), qPrintable(header[inputs + r]));
        else
            QCOMPARE(value.toDouble(), results[r]); // the same number as the CSV cell
    }
    const QJsonArray notices = object["notices"].toArray();
    // With no notice the array is present and empty. The title decides, as in the text check
    // below, so a notice added to the table needs a title.
    QCOMPARE(notices.size(), notice.title.isEmpty() ? 0 : 1);
    if (!notices.isEmpty()) {
        QCOMPARE(notices[0].toObject()["title"].toString(), notice.title);
        QCOMPARE(notices[0].toObject()["text"].toString(), notice.text);
    }

    const auto text = Run(Arguments(program, texts), Polish);
    QCOMPARE(text.status, status);
    // In the text format a single design prints one line for each result that has a value, with no
    // heading and no repeat of the inputs. For pentak A that is 15 - 4 = 11 lines, for a refused
    // design none at all.
    qsizetype shown = 0;
    for (double value : expected)
        shown += std::isnan(value) ? 0 : 1;
    QCOMPARE(text.out.count(u'\n'), shown);
    // Here the notice goes to standard error whether it refuses the design or merely warns, so for
    // the warning row this text is filled while the status is 0.
    QCOMPARE(text.err,
             notice.title.isEmpty() ? QString() : notice.title + ": " + notice.text + '\n');
    // CSV differs from text: a warning stays in the notice column and leaves standard error empty.
    // Something is written there just when the status is not 0.
    QVERIFY(csv.err.isEmpty() == (status == 0));
}

// A range reads START:STOP:COUNT, where COUNT is the number of points and both ends belong to it,
// so the step is (STOP - START) / (COUNT - 1). For 10:100:10 that is 90 / 9 = 10. sweeps() demands
// status 0, so the other inputs must keep each design of a row computable.
void TestLampoweApp::sweeps_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("columns");         // the inputs to look at
    QTest::addColumn<QList<QStringList>>("expected"); // their cells, row by row; "*" any

    QTest::newRow("linear, whole steps")
        << QStringList{"filtr", "--ia", "60", "--uwe", "300", "--c", "10:100:10", "--p", "0.05"}
        << QStringList{"C"} << QList<QStringList>{{"10"}, {"20"}, {"30"}, {"40"}, {"50"},
                                                  {"60"}, {"70"}, {"80"}, {"90"}, {"100"}};
    // The ends must print as typed, without digits left over from adding up steps. The points
    // between are marked "*" because their last digits depend on rounding; sweeps() checks their
    // spacing instead.
    QTest::newRow("linear, the ends exact")
        << QStringList{"filtr", "--ia", "60", "--uwe", "300", "--c", "16", "--p", "0,01:0,07:7"}
        << QStringList{"p"}
        << QList<QStringList>{{"0.01"}, {"*"}, {"*"}, {"*"}, {"*"}, {"*"}, {"0.07"}};
    // START above STOP is allowed and gives a negative step, (10 - 100) / 3 = -30, with the rows
    // in that falling order.
    QTest::newRow("linear, downwards")
        << QStringList{"filtr", "--ia", "60", "--uwe", "300", "--c", "100:10:4", "--p", "0.05"}
        << QStringList{"C"} << QList<QStringList>{{"100"}, {"70"}, {"40"}, {"10"}};
    // A value that begins with a minus sign has to be taken as the text of --es, not as another
    // option. The step is 30 / 3 = 10, so the points pass zero without landing on it.
    QTest::newRow("linear, across zero")
        << QStringList{"pentak", "--f",      "40",    "--ua", "300",   "--s", "9",
                       "--es",   "-15:15:4", "--us2", "200",  "--is2", "5",   "--ia",
                       "40",     "--zgl",    "4",     "--rs", "0,5"}
        << QStringList{"Es"} << QList<QStringList>{{"-15"}, {"-5"}, {"5"}, {"15"}};
    // One point makes COUNT - 1 zero, so no step can be worked out by division. It is accepted
    // because START equals STOP; usageErrors_data() has the refused counterpart, 1:2:1.
    QTest::newRow("one point") << QStringList{"filtr", "--ia",    "60",  "--uwe", "300",
                                              "--c",   "16:16:1", "--p", "0.05"}
                               << QStringList{"C"} << QList<QStringList>{{"16"}};
    // On a logarithmic range the ratio between neighbours is constant: (1000 / 10) to the power 1
    // / 2 = 10. The middle point must come out as a plain "100".
    QTest::newRow("log, decades") << QStringList{
        "pentak", "--f", "10:1000:3:log", "--ua", "300",  "--s", "9",     "--es", "12,5",
        "--us2",  "200", "--is2",         "5",    "--ia", "40",  "--zgl", "4",    "--rs",
        "0,5"} << QStringList{"f"} << QList<QStringList>{{"10"}, {"100"}, {"1000"}};
    QTest::newRow("log, the ends exact")
        << QStringList{"filtr", "--ia", "60", "--uwe", "300", "--c", "3,3:47:5:log", "--p", "0.05"}
        << QStringList{"C"} << QList<QStringList>{{"3.3"}, {"*"}, {"*"}, {"*"}, {"47"}};
    // The order of the options sets the nesting: --c comes first and changes slowest, --ia runs
    // through its three values for each C, giving 2 * 3 = 6 rows. The columns keep the header's
    // order all the same, Ia before C.
    QTest::newRow("two sweeps, the first given slowest")
        << QStringList{"filtr", "--c", "10:20:2", "--ia", "50:70:3", "--uwe", "300", "--p", "0.05"}
        << QStringList{"Ia", "C"} << QList<QStringList>{{"50", "10"}, {"60", "10"}, {"70", "10"},
                                                        {"50", "20"}, {"60", "20"}, {"70", "20"}};
}

// Compares the cells the table names, then, for a sweep of one input with three points or more,
// checks the spacing that the "*" cells leave open.
void TestLampoweApp::sweeps()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, columns);
    QFETCH(QList<QStringList>, expected);

    const auto run = Run(arguments << "--format"
                                   << "csv",
                         Polish);
    QCOMPARE(run.status, 0);
    const QList<QStringList> records = CsvRecords(run.out);
    QCOMPARE(records.size(), expected.size() + 1);
    // Columns are looked up by their header symbol, so a row of the table can name just the inputs
    // it sweeps. The spelling must match the header: indexOf() gives -1 for an unknown name, which
    // is no valid index below.
    QList<qsizetype> at;
    for (const QString &column : columns)
        at << records[0].indexOf(column);
    for (qsizetype r = 0; r < expected.size(); ++r)
        for (qsizetype c = 0; c < columns.size(); ++c)
            if (expected[r][c] != u"*")
                QCOMPARE(records[r + 1][at[c]], expected[r][c]);
    // A single sweep's points lie evenly, in steps of the value or in a constant ratio.
    if (columns.size() == 1 && expected.size() >= 3) {
        QList<double> v;
        for (qsizetype r = 1; r < records.size(); ++r)
            v << records[r][at[0]].toDouble();
        const bool log = arguments.join(' ').contains(":log");
        // Each inner point is tested against its two neighbours. On a log range its square must
        // equal their product, as 100 * 100 = 10 * 1000. On a linear one the two differences must
        // agree, with the tolerance scaled by the whole span, since a value near zero would make a
        // tolerance relative to itself uselessly small.
        for (qsizetype i = 1; i + 1 < v.size(); ++i) {
            if (log)
                QVERIFY(std::abs(v[i] * v[i] / (v[i - 1] * v[i + 1]) - 1) < 1e-12);
            else
                QVERIFY(std::abs((v[i + 1] - v[i]) - (v[i] - v[i - 1]))
                        < 1e-12 * std::abs(v.first() - v.last()));
        }
    }
}

// Each row changes one thing in a command line that is otherwise valid, or nearly so, and gives
// the complete message. Where several things are wrong at once, the message also fixes which is
// reported first.
void TestLampoweApp::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("file"); // read as "--from -" when not empty
    QTest::addColumn<QString>("message");

    const QStringList filtr = {"filtr", "--ia", "60", "--uwe", "300", "--c", "16", "--p", "0,05"};
    // Returns a copy of the valid filtr arguments with the text after `option` replaced. The
    // option must be in the list: for one that isn't, indexOf() gives -1 and the text would
    // overwrite element 0, the program's name.
    const auto with = [&filtr](const char *option, const char *text) {
        QStringList args = filtr;
        args[args.indexOf(option) + 1] = text;
        return args;
    };
    const QStringList pentakB =
        Arguments("pentak", {"40", "300", "9", "12,5", "200", "5", "40", "4", "0,5"});
    const QByteArray none;

    QTest::newRow("no command") << QStringList{} << none
                                << "lampowe: brak polecenia: filtr albo pentak (lampowe --help)";
    QTest::newRow("--encoding without --from")
        << (QStringList(filtr) << "--encoding"
                               << "utf-8")
        << none << "lampowe filtr: --encoding wymaga opcji --from";
    // The inputs Ia, Uwe and p are missing here as well, yet the repeated option is what gets
    // reported, so repeats are found before missing inputs.
    QTest::newRow("--encoding twice")
        << QStringList{"filtr", "--from", "-", "--encoding", "utf-8", "--encoding", "utf-16"}
        << QByteArray("C\n16\n") << "lampowe filtr: opcja --encoding podana dwa razy";
    QTest::newRow("unknown command")
        << QStringList{"filter"} << none
        << "lampowe: nieznane polecenie „filter”: filtr albo pentak (lampowe --help)";
    QTest::newRow("an option before the command")
        << QStringList{"--format", "csv", "filtr"} << none
        << "lampowe: polecenie filtr albo pentak musi stać przed opcjami (lampowe --help)";
    QTest::newRow("unknown option")
        << (QStringList(filtr) << "--uwy"
                               << "1")
        << none << "lampowe filtr: nieznana opcja --uwy (lampowe --help)";
    // --f is an input of pentak and also the beginning of --format. It must be unknown to filtr,
    // not taken as a shortened option.
    QTest::newRow("an option of the other program")
        << (QStringList(filtr) << "--f"
                               << "40")
        << none << "lampowe filtr: nieznana opcja --f (lampowe --help)";
    QTest::newRow("stray argument")
        << (QStringList(filtr) << "60") << none
        << "lampowe filtr: nieoczekiwany argument „60” (lampowe --help)";
    // The first seven elements end with the value of --c, which drops --p and its text.
    QTest::newRow("missing option") << filtr.mid(0, 7) << none << "lampowe filtr: brak opcji --p";
    QTest::newRow("missing options")
        << QStringList{"pentak"} << none
        << "lampowe pentak: brak opcji --f, --ua, --s, --es, --us2, --is2, "
           "--ia, --zgl, --rs";
    QTest::newRow("option without value") << (QStringList(filtr) << "--format") << none
                                          << "lampowe filtr: opcja --format wymaga wartości";
    QTest::newRow("option twice") << (QStringList(filtr) << "--format=csv"
                                                         << "--format=json")
                                  << none << "lampowe filtr: opcja --format podana dwa razy";
    QTest::newRow("not a number, in CSV") << (with("--p", "0,05x") << "--format"
                                                                   << "csv")
                                          << none << "lampowe filtr: --p „0,05x”: WPROWADŹ LICZBĘ";
    QTest::newRow("unknown format")
        << (QStringList(filtr) << "--format"
                               << "xml")
        << none << "lampowe filtr: nieznany format „xml”: text, csv, csv-pl albo json";
    QTest::newRow("abc") << with("--uwe", "abc") << none
                         << "lampowe filtr: --uwe „abc”: WPROWADŹ LICZBĘ";
    // pentak has its own wording for this input, so the message for a text that isn't a number
    // depends on the input and can't be one shared string.
    QTest::newRow("abc, the box's own message") << [&] {
        QStringList a = pentakB;
        a[a.indexOf("--s") + 1] = "abc";
        return a;
    }() << none << "lampowe pentak: --s „abc”: Wartość nachylenia charakterystyki musi być liczbą.";
    // Well formed, but above the largest double, about 1.8e308. It is refused as not a number, so
    // that no infinity enters the calculation.
    QTest::newRow("1e400") << with("--ia", "1e400") << none
                           << "lampowe filtr: --ia „1e400”: WPROWADŹ LICZBĘ";
    // The break is shown as the two characters \n, which keeps the message on a single line
    // whatever the argument holds.
    QTest::newRow("a line break, written out")
        << with("--ia", "6\n0") << none << "lampowe filtr: --ia „6\\n0”: WPROWADŹ LICZBĘ";
    QTest::newRow("empty value") << with("--ia", "") << none
                                 << "lampowe filtr: --ia „”: WPROWADŹ LICZBĘ";
    const QString shape = "zakres ma postać START:STOP:LICZBA albo START:STOP:LICZBA:log";
    QTest::newRow("1:2") << with("--c", "1:2") << none << "lampowe filtr: --c „1:2”: " + shape;
    QTest::newRow("1:2:3:4:5") << with("--c", "1:2:3:4:5") << none
                               << "lampowe filtr: --c „1:2:3:4:5”: " + shape;
    QTest::newRow("1:2:3:lin") << with("--c", "1:2:3:lin") << none
                               << "lampowe filtr: --c „1:2:3:lin”: " + shape;
    QTest::newRow("1:2:0")
        << with("--c", "1:2:0") << none
        << "lampowe filtr: --c „1:2:0”: liczba punktów zakresu musi być większa od zera";
    // "2,5" is a valid number for a Polish user, so it gets past the number check and is refused
    // for not being whole.
    QTest::newRow("1:2:2,5")
        << with("--c", "1:2:2,5") << none
        << "lampowe filtr: --c „1:2:2,5”: liczba punktów zakresu musi być liczbą całkowitą";
    QTest::newRow("1:x:3") << with("--c", "1:x:3") << none
                           << "lampowe filtr: --c „1:x:3”: WPROWADŹ LICZBĘ";
    QTest::newRow("1:2:1")
        << with("--c", "1:2:1") << none
        << "lampowe filtr: --c „1:2:1”: zakres jednego punktu musi mieć START równy STOP";
    QTest::newRow("log through zero")
        << with("--c", "0:10:3:log") << none
        << "lampowe filtr: --c „0:10:3:log”: zakres logarytmiczny musi mieć "
           "START i STOP większe od zera";
    // Both ends fit in a double, but their difference, 2e308, doesn't, and the step would become
    // infinite.
    QTest::newRow("range wider than a double")
        << with("--c", "-1e308:1e308:3") << none
        << "lampowe filtr: --c „-1e308:1e308:3”: zakres jest szerszy "
           "niż największa liczba";
    QTest::newRow("one sweep too long")
        << with("--c", "1:2:1000001") << none
        << "lampowe filtr: --c „1:2:1000001”: " + lampowe::TooManyRowsMessage();
    // The limit holds for the product: 1000 * 1001 = 1001000 rows are too many although each sweep
    // alone is far shorter.
    QTest::newRow("too many rows") << [&] {
        QStringList a = with("--c", "1:2:1000");
        a[a.indexOf("--ia") + 1] = "1:2:1001";
        return a;
    }() << none << "lampowe filtr: " + lampowe::TooManyRowsMessage();

    // Ia and Uwe come from options, which leaves C and p for the file's columns. The rows below
    // vary the file alone.
    const QStringList fromInput = {"filtr", "--from", "-", "--ia", "60", "--uwe", "300"};
    const QString file = "lampowe filtr: plik (standardowe wejście)";
    QTest::newRow("file: missing column")
        << fromInput << QByteArray("C\n16\n")
        << "lampowe filtr: brak opcji --p (ani kolumny p w pliku)";
    QTest::newRow("file: a row with a non-number")
        << fromInput << QByteArray("C,p\n16,0.05\n16,abc\n")
        << file + ", wiersz 3: p „abc”: WPROWADŹ LICZBĘ";
    // The comma separates fields in this file, so numbers in it need a dot, whatever the user's
    // locale. The quotes keep the value in one cell, and the message adds a hint because a comma
    // is all that is wrong with it.
    QTest::newRow("file: a decimal comma") << fromInput << QByteArray("C,p\n16,\"0,05\"\n")
                                           << file
            + ", wiersz 2: p „0,05”: WPROWADŹ LICZBĘ (liczba z przecinkiem, a pliki z "
              "przecinkami między polami używają kropki)";
    // A quoted cell may run over a line break. The row is reported by the line it starts on, and
    // the break is written out as in an option's value.
    QTest::newRow("file: a cell of two lines")
        << fromInput << QByteArray("C,p\n16,\"0.05\nx\"\n")
        << file + ", wiersz 2: p „0.05\\nx”: WPROWADŹ LICZBĘ";
    QTest::newRow("file: an empty cell")
        << fromInput << QByteArray("C,p\n16,\n") << file + ", wiersz 2: p „”: WPROWADŹ LICZBĘ";
    QTest::newRow("file: a short row")
        << fromInput << QByteArray("C,p\n16\n") << file + ", wiersz 2: 1 pól, a nagłówek ma 2";
    QTest::newRow("file: unknown column")
        << fromInput << QByteArray("C,p,Q\n16,0.05,1\n") << file + ": nieznana kolumna „Q”";
    // Column names are matched without regard to case, so "c" repeats "C"; the message quotes the
    // name as the file spells it.
    QTest::newRow("file: a column twice") << fromInput << QByteArray("C,p,c\n16,0.05,1\n")
                                          << file + ": kolumna „c” występuje dwa razy";
    QTest::newRow("file: a quote left open") << fromInput << QByteArray("C,p\n16,\"0.05\n")
                                             << file + ", wiersz 2: niezamknięty cudzysłów";
    QTest::newRow("file: text after a closing quote")
        << fromInput << QByteArray("C,p\n\"16\"x,0.05\n")
        << file + ", wiersz 2: tekst za cudzysłowem zamykającym";
    // Blank lines are passed over in search of the header, so a file of nothing else ends without
    // one.
    QTest::newRow("file: empty") << fromInput << QByteArray("\n\n")
                                 << file + ": brak wiersza nagłówka z symbolami wejść";
    QTest::newRow("file: an option for a column it has")
        << QStringList{"filtr", "--from", "-", "--ia", "60", "--uwe", "300", "--p", "1"}
        << QByteArray("C,p\n16,0.05\n")
        << "lampowe filtr: --p podana, a plik (standardowe wejście) ma już kolumnę p";
    // As many characters as a message quotes of a long value. The row below appends an "x" and a
    // long tail, which must be cut off and replaced by the ellipsis.
    const QString forty(lampowe::MaxQuoted, u'7');
    QTest::newRow("a long value, quoted to 40 characters")
        << with("--ia", QString(forty + "x" + QString(100000, u'9')).toUtf8().constData()) << none
        << "lampowe filtr: --ia „" + forty + "…”: WPROWADŹ LICZBĘ";
    // The two dashes count towards the 40 characters, which leaves room for 38 of the name.
    QTest::newRow("a long unknown option, cut to 40 characters")
        << (QStringList(filtr) << "--" + QString(100000, u'x') << "1") << none
        << "lampowe filtr: nieznana opcja --" + QString(38, u'x') + "… (lampowe --help)";
    QTest::newRow("--from an empty name")
        << QStringList{"filtr", "--from", "", "--ia", "60", "--uwe", "300"} << none
        << "lampowe filtr: opcja --from wymaga nazwy pliku (albo -, standardowe wejście)";
    QTest::newRow("file: a line longer than the limit")
        << fromInput << QByteArray("C,p\n16,0.05\n16," + QByteArray(lampowe::MaxRecordBytes, '1'))
        << file + ", wiersz 3: dłuższy niż 65536 bajtów";
    // The size limit applies to the whole record, not to one physical line. Without that, an
    // unclosed quote would gather the rest of the input, here 100000 line breaks, into a single
    // cell.
    QTest::newRow("file: a quote left open over many lines")
        << fromInput << "C,p\n16,\"" + QByteArray(100000, '\n')
        << file + ", wiersz 2: dłuższy niż 65536 bajtów";
    // There is no line break in the whole megabyte, so the limit is reached while the header is
    // still being read.
    QTest::newRow("file: a line of zero bytes")
        << fromInput << QByteArray(1 << 20, '\0') << file + ": wiersz 1: dłuższy niż 65536 bajtów";
    // One character over the cell limit. The text would otherwise be read as the number 5, so it
    // is the length that refuses it.
    QTest::newRow("file: a cell no number needs")
        << fromInput << "C,p\n16," + QByteArray(lampowe::MaxNumberCell, '0') + "5\n"
        << file + ", wiersz 2: p „" + QString(40, u'0')
            + "…”: komórka dłuższa niż 100 znaków, a żadna liczba tylu nie potrzebuje";
    QTest::newRow("file: a Polish file's bad number")
        << fromInput << QByteArray("C;p\r\n16;0,0,5\r\n")
        << file + ", wiersz 2: p „0,0,5”: WPROWADŹ LICZBĘ";
    QTest::newRow("file: too many rows")
        << QStringList{"filtr", "--from", "-", "--ia", "60", "--uwe", "300", "--p", "1:2:500000"}
        << QByteArray("C\n1\n2\n3\n") << file + ", wiersz 4: " + lampowe::TooManyRowsMessage();
}

// Standard output must be empty even when the fault lies in a later row of the file, so the input
// has to be checked in full before the first result is printed.
void TestLampoweApp::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, file);
    QFETCH(QString, message);

    const auto run = Run(arguments, Polish, file);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err, message + '\n');
    QCOMPARE(run.out, QString());
}

// Follows refused designs through the formats: which stream their notice goes to, what remains of
// their row, and how the status counts them.
void TestLampoweApp::rejections()
{
    // One design rejected: its notice on standard error in the text format, nothing else.
    const auto text = Run(Arguments("filtr", {"60", "0", "16", "0,05"}), Polish);
    QCOMPARE(text.status, 1);
    QCOMPARE(text.out, QString());
    QCOMPARE(text.err,
             filtr::InvalidValueNotice().title + ": " + filtr::InvalidValueNotice().text + '\n');

    // In a sweep every other row is still printed; the rejected one has its notice.
    const QStringList sweep = {"filtr", "--ia", "60",  "--uwe",       "300",
                               "--c",   "16",   "--p", "-0,05:0,05:3"};
    const auto csv = Run(QStringList(sweep) << "--format"
                                            << "csv",
                         Polish);
    QCOMPARE(csv.status, 1);
    // The range has a step of 0.05 and gives -0.05, 0 and 0.05. The middle one must print as "0",
    // not as a tiny remainder. Refused rows keep their inputs and have four empty results, so that
    // each record has the same number of fields.
    QCOMPARE(CsvRecords(csv.out),
             (QList<QStringList>{
                 FiltrHeader,
                 {"60", "300", "16", "-0.05", "", "", "", "", filtr::InvalidValueNotice().text},
                 {"60", "300", "16", "0", "", "", "", "", filtr::InvalidValueNotice().text},
                 {"60", "300", "16", "0.05", "330", "80", "12.5", "50", ""}}));
    // One summary line stands in for the separate notices, which are already in the notice column.
    QCOMPARE(csv.err, "lampowe filtr: obliczenie odrzuciło 2 z 3 projektów (kolumna notice)\n");

    const auto json = Run(QStringList(sweep) << "--format"
                                             << "json",
                          Polish);
    QCOMPARE(json.status, 1);
    const QJsonArray rows = QJsonDocument::fromJson(json.out.toUtf8()).array();
    QCOMPARE(rows.size(), 3);
    QVERIFY(rows[0].toObject()["Umin"].isNull());
    QCOMPARE(rows[0].toObject()["notices"].toArray(),
             (QJsonArray{
                 QJsonObject{{"title", "ASZYBKA!"}, {"text", filtr::InvalidValueNotice().text}}}));
    QCOMPARE(rows[2].toObject()["Lhalf"].toDouble(), 50.0);
    QCOMPARE(rows[2].toObject()["notices"].toArray(), QJsonArray());

    const auto textSweep = Run(sweep, Polish);
    QCOMPARE(textSweep.status, 1);
    // A sweep in text format has no column for notices, so each one is led by the inputs of its
    // design, written with the user's decimal comma.
    QCOMPARE(textSweep.err,
             "Ia=60; Uwe=300; C=16; p=-0,05: ASZYBKA!: Wprowadź wartość większą od zera!\n"
             "Ia=60; Uwe=300; C=16; p=0: ASZYBKA!: Wprowadź wartość większą od zera!\n");
    QVERIFY(textSweep.out.contains(
        "p=0,05\n  minimalne wymagane napięcie pracy kondensatorów: 330 [V]\n"));

    // Values that leave the range of a double end in the calculation's own notice.
    const auto overflow = Run(Arguments("filtr", {"1e-300", "1e300", "16", "0,05"}) << "--format"
                                                                                    << "csv",
                              Polish);
    QCOMPARE(overflow.status, 1);
    // The ratio of the two extreme inputs is 1e-300 / 1e300 = 1e-600, far below the smallest
    // double, so it can't be held as anything but zero.
    QCOMPARE(CsvRecords(overflow.out).last().last(), calc::ImpossibleNotice().text);

    // A warning is no rejection.
    const auto warning = Run(Arguments("filtr", {"60", "300", "16", "0,01:0,02:2"}) << "--format"
                                                                                    << "csv",
                             Polish);
    QCOMPARE(warning.status, 0);
    QCOMPARE(warning.err, QString());
    QCOMPARE(CsvRecords(warning.out)[1].last(), filtr::FiltrationWarningNotice().text);
}

// Numbers are typed and shown in text by the user's locale, while CSV stays the same everywhere. A
// refused number gets a hint about the separator when the separator is what is wrong with it.
void TestLampoweApp::localeOfTheUser()
{
    // The same design in both locales, each typed as its users type numbers.
    const auto polish = Run(Arguments("filtr", {"100", "300", "50", "0,1"}) << "--format"
                                                                            << "csv",
                            Polish);
    const auto english = Run(Arguments("filtr", {"100", "300", "50", "0.1"}) << "--format"
                                                                             << "csv",
                             English);
    QCOMPARE(polish.status, 0);
    QCOMPARE(english.out, polish.out);
    // Fifteen significant digits with a dot. The commas on both sides show that this is a whole
    // cell.
    QVERIFY(english.out.contains(",21.3333333333333,"));

    QCOMPARE(Run(Arguments("filtr", {"100", "300", "50", "0.1"}), Polish).status,
             0); // a dot works too
    const auto comma = Run(Arguments("filtr", {"100", "300", "50", "0,1"}), English);
    QCOMPARE(comma.status, 2);
    // The comma is refused and not skipped as a thousands separator, which would turn 0,1 into 1
    // unnoticed.
    QCOMPARE(comma.err,
             "lampowe filtr: --p „0,1”: WPROWADŹ LICZBĘ (liczba z przecinkiem, a "
             "ustawienia regionalne en_US używają kropki)\n");

    const auto range = Run(Arguments("filtr", {"100", "300", "50", "0,01:0,1:3"}), QLocale::c());
    QCOMPARE(range.err,
             "lampowe filtr: --p „0,01:0,1:3”: WPROWADŹ LICZBĘ (liczba z przecinkiem, a "
             "ustawienia regionalne C używają kropki)\n");
    const auto dot = Run(Arguments("filtr", {"100", "300", "50", "0.1"}),
                         QLocale(QLocale::German, QLocale::Germany));
    // The dot groups thousands in German, so it is refused here although the Polish locale accepts
    // it as a decimal point.
    QCOMPARE(dot.err,
             "lampowe filtr: --p „0.1”: WPROWADŹ LICZBĘ (liczba z kropką, a ustawienia "
             "regionalne de_DE używają przecinka)\n");
    // With the "x" the text is no number in either notation, so the hint about the comma would
    // mislead. The hint is the part in parentheses, hence the search for "(".
    QVERIFY(!Run(Arguments("filtr", {"100", "300", "50", "0,1x"}), English).err.contains(u'('));

    QVERIFY(Run(Arguments("filtr", {"100", "300", "50", "0,1"}), Polish)
                .out.contains(": 21,3333333333333\n"));
    QVERIFY(Run(Arguments("filtr", {"100", "300", "50", "0.1"}), English)
                .out.contains(": 21.3333333333333\n"));
}

void TestLampoweApp::helpAndVersion()
{
    // In the second command line --ia has a bad value and other inputs are missing. Help must
    // still be printed with status 0, so it is looked for before the arguments are checked.
    for (const QStringList &arguments :
         {QStringList{"--help"}, QStringList{"filtr", "--ia", "x", "-h"}}) {
        const auto help = Run(arguments, Polish);
        QCOMPARE(help.status, 0);
        QCOMPARE(help.err, QString());
        QVERIFY(help.out.startsWith("Użycie: lampowe filtr|pentak"));
        // Checks the options of both programs, since the help text is the same with a command and
        // without one. The spaces around the name keep --f from being found inside --format.
        for (const QString &option : FiltrOptions + PentakOptions)
            QVERIFY2(help.out.contains("  " + option + " X "), qPrintable(option));
        QVERIFY(help.out.contains("  --c X     pojemność kondensatorów C1=C2 uF\n"));
        QVERIFY(help.out.contains("  lampowe pentak --f 40 --ua 300"));
        QVERIFY(help.out.contains(":log"));
    }
    const auto version = Run({"pentak", "--version"}, Polish);
    QCOMPARE(version.status, 0);
    QVERIFY(QRegularExpression("^lampowe \\d+\\.\\d+\\.\\d+\n$").match(version.out).hasMatch());
}

// Builds a main() with a QCoreApplication, so the test needs no display. The .moc file is included
// below because a Q_OBJECT class declared in a .cpp file needs its generated code in the same
// translation unit.
QTEST_GUILESS_MAIN(TestLampoweApp)
#include "tst_lampoweapp.moc"
