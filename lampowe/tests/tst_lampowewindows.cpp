// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// What lampowe prints, read back, against what the windows show for the same inputs.
#include "common/calccore/numbertext.h"
#include "common/calccore/quantitynames.h"
#include "filtr/filtrcontrols.h"
#include "filtr/form1.h"
#include "lampowe/tests/capturedrun.h"
#include "pentak/form1.h"
#include "pentak/pentakcontrols.h"
#include "testsupport/formdriver.h"
#include "testsupport/noticespy.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <memory>
#include <span>

using calc::testing::NoticeSpy;
using lampowe::testing::CsvRecords;
using lampowe::testing::Run;

namespace {

// Both windows and all runs use this one locale, so the windows' texts and the command line share
// a decimal comma, and only the CSV cells need converting.
const QLocale Polish(QLocale::Polish, QLocale::Poland);

// A window and the names that tie its controls to the symbols of the outputs.
struct Window
{
    std::unique_ptr<calc::CalcForm> form;
    // Parallel lists: inputSymbols[i] names the CSV column whose value is typed into boxes[i].
    QStringList inputSymbols, boxes;   // in the order the calculation takes them
    // Also parallel: the test uses one index for a result's symbol and for its label's text, so
    // both must come from the same array in the same order.
    QStringList resultSymbols, labels; // in the window's reading order
    const char *compute;
    const char *clear;
};

// The array sizes are template parameters because the programs differ in how many quantities they
// take and give. The returned Window owns `form`.
template<size_t In, size_t Out>
Window Make(calc::CalcForm *form, const std::array<calc::InputQuantity, In> &inputs,
            const std::array<calc::ResultQuantity, Out> &results, const char *compute,
            const char *clear)
{
    // The two symbol lists start empty and are filled by the loops below, which walk the same
    // arrays as BoxNames and LabelNames.
    Window w{std::unique_ptr<calc::CalcForm>(form),
             {},
             calc::BoxNames(inputs),
             {},
             calc::LabelNames(results),
             compute,
             clear};
    for (const calc::InputQuantity &input : inputs)
        w.inputSymbols << QString::fromLatin1(input.symbol);
    for (const calc::ResultQuantity &result : results)
        w.resultSymbols << QString::fromLatin1(result.symbol);
    return w;
}

// Any name other than "filtr" opens the pentak window, so a data row for a further program needs
// its own branch here.
Window Open(const QString &program)
{
    if (program == u"filtr")
        return Make(new filtr::Form1(Polish), filtr::Inputs, filtr::Results, filtr::button::Compute,
                    filtr::button::Clear);
    return Make(new pentak::Form1(Polish), pentak::Inputs, pentak::Results, pentak::button::Compute,
                pentak::button::Clear);
}

// What the window shows for these texts, from empty labels; the notices go to `spy`.
QStringList Shown(Window &w, NoticeSpy &spy, const QStringList &texts)
{
    // Clearing first keeps the previous row's results from being read as this row's when the
    // calculation gives none. The spy is emptied after this click, so it holds only notices from
    // filling and computing.
    calc::testing::ClickButton(w.form.get(), w.clear);
    spy.clear();
    calc::testing::FillFields(w.form.get(), w.boxes, texts);
    calc::testing::ClickButton(w.form.get(), w.compute);
    return calc::testing::ResultTexts(w.form.get(), w.labels);
}

QString Dotted(QString text)
{
    return text.replace(u',', u'.');
}
// Turns a CSV cell into what the Polish window reads: "0.05" becomes "0,05", while "1e-300" stays
// as it is.
QString Polished(QString text)
{
    return text.replace(u'.', u',');
}

} // namespace

class TestLampoweWindows : public QObject
{
    Q_OBJECT
private slots:
    void sameAsTheWindow_data();
    void sameAsTheWindow();
};

// The first argument picks the program. An empty `file` marks a sweep, which sameAsTheWindow
// relies on when it works out the layout of the text output.
void TestLampoweWindows::sameAsTheWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("filtr, worked examples and the limit of 120")
        << QStringList{"filtr", "--from", "-"}
        << QByteArray("Ia,Uwe,C,p\n100,300,50,0.1\n60,300,16,0.05\n60,300,16,0.02\n120,320,1,1\n"
                      "120,320,10,0.1\n60,300,16,0\n1e-300,1e300,16,0.05\n");
    QTest::newRow("filtr, two sweeps")
        << QStringList{"filtr", "--ia",        "60",  "--uwe",     "250:400:3",
                       "--c",   "1:220:6:log", "--p", "0,01:0,1:5"}
        << QByteArray();
    QTest::newRow("pentak, worked examples and the limit of 100 uF")
        << QStringList{"pentak", "--from", "-"}
        << QByteArray("f,Ua,S,Es,Us2,Is2,Ia,Zgl,Rs\n30,250,11.3,7.3,250,5.5,48,8,0.3\n"
                      "40,300,9,12.5,200,5,40,4,0.5\n10,250,11.3,7.3,250,5.5,48,8,0.3\n"
                      "20,250,10,10,250,10,90,8,1\n20,250,11.3,7,250,5,65,8,0.3\n"
                      "30,250,11.3,7.3,250.5,5.5,48,8,0.3\n30,250,11.3,7.3,200,-5.5,48,8,0.3\n"
                      "30,250,11.3,0,250,5.5,48,8,0.3\n");
    QTest::newRow("pentak, three sweeps")
        << QStringList{"pentak", "--f",        "10:100:4:log", "--ua",      "250",   "--s", "11,3",
                       "--es",   "-7,3:7,3:3", "--us2",        "150:250:3", "--is2", "5,5", "--ia",
                       "48",     "--zgl",      "4:16:2",       "--rs",      "0,3"}
        << QByteArray();
}

// The inputs typed into the window are read back from the CSV output, so the test need not work
// out the sweep points itself.
void TestLampoweWindows::sameAsTheWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, file);

    Window w = Open(arguments.first());
    w.form->show();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    NoticeSpy spy;

    // The list is copied before the format is appended, because `arguments` is used again for the
    // JSON run and, with no format given, for the text run.
    const auto csv = Run(QStringList(arguments) << "--format"
                                                << "csv",
                         Polish, file);
    const auto json = Run(QStringList(arguments) << "--format"
                                                 << "json",
                          Polish, file);
    const auto text = Run(arguments, Polish, file);
    // A failed check leaves the function, so a run that ended with another status is not parsed
    // further.
    QVERIFY(csv.status == 0 || csv.status == 1);
    const QList<QStringList> records = CsvRecords(csv.out);
    const QStringList &header = records.first();
    const QJsonArray objects = QJsonDocument::fromJson(json.out.toUtf8()).array();
    // The CSV has a header record, so record `row` belongs to objects[row - 1] and blocks[row -
    // 1].
    QCOMPARE(objects.size(), records.size() - 1);
    const QStringList blocks = text.out.split("\n\n");
    // Two records are a header and one design, which is printed as a single block with no line of
    // inputs. The first filtr table gives 8 records, so it varies; a sweep is always taken to
    // vary.
    const bool varies = file.isEmpty() ? true : records.size() > 2;
    QCOMPARE(blocks.size(), varies ? objects.size() : 1);
    // One queue for the whole run: each row takes its notices from the front, so their order
    // across rows is checked too, and nothing may be left at the end.
    QStringList textNotices = text.err.split(u'\n', Qt::SkipEmptyParts);

    int rejected = 0;
    for (qsizetype row = 1; row < records.size(); ++row) {
        const QStringList &cells = records[row];
        const QJsonObject object = objects[row - 1].toObject();
        QStringList texts;
        for (const QString &symbol : w.inputSymbols)
            texts << Polished(cells[header.indexOf(symbol)]);
        const QStringList shown = Shown(w, spy, texts);
        const QString where = texts.join(u' ');

        QStringList shownLines;
        for (qsizetype r = 0; r < w.resultSymbols.size(); ++r) {
            const QString &cell = cells[header.indexOf(w.resultSymbols[r])];
            const QJsonValue number = object[w.resultSymbols[r]];
            QVERIFY2(cell == Dotted(shown[r]),
                     qPrintable(where + u' ' + w.resultSymbols[r] + u' ' + cell));
            // An empty label must be an explicit null in the JSON. A missing key would be
            // undefined, for which isNull() is false.
            if (shown[r].isEmpty()) {
                QVERIFY2(number.isNull(), qPrintable(where));
                continue;
            }
            QCOMPARE(number.toDouble(), *calc::ReadNumber(shown[r], Polish));
            shownLines << shown[r];
        }

        // The text format: the window's texts, line by line in its reading order.
        QStringList values;
        for (const QString &line : blocks[row - 1].split(u'\n', Qt::SkipEmptyParts)) {
            if (!line.startsWith(u' ') && varies)
                continue; // the line of the inputs
            // Keeps the first word after the last ": ", so a line ending in ": 12,5 uF" gives
            // "12,5". A row without results must give no values at all.
            values << line.section(QStringLiteral(": "), -1).section(u' ', 0, 0);
        }
        QCOMPARE(values, shownLines);

        QStringList noticeTexts;
        QJsonArray noticeObjects;
        for (const calc::testing::SeenNotice &seen : spy.seen()) {
            noticeTexts << seen.text;
            noticeObjects << QJsonObject{{"title", seen.title}, {"text", seen.text}};
            // takeFirst() needs a non-empty list, so this check has to come first.
            QVERIFY2(!textNotices.isEmpty(), qPrintable(where));
            QVERIFY2(textNotices.takeFirst().endsWith(seen.title + ": " + seen.text),
                     qPrintable(where));
        }
        // A design computed from a negative input gets lampowe's own warning after the
        // window's notices.
        QString noticeCell = cells.last();
        QJsonArray notices = object["notices"].toArray();
        // Only a row with results counts, and zero is not negative. A text that can't be read is
        // taken as 0.
        const bool negative = !shownLines.isEmpty()
            && std::any_of(texts.cbegin(), texts.cend(), [](const QString &t) {
                   return calc::ReadNumber(t, Polish).value_or(0) < 0;
               });
        if (negative) {
            QVERIFY2(!notices.isEmpty() && !textNotices.isEmpty(), qPrintable(where));
            const QJsonObject own = notices.last().toObject();
            QCOMPARE(own["title"].toString(), QStringLiteral("UJEMNE WEJŚCIE"));
            notices.removeLast();
            const QString ownText = own["text"].toString();
            QVERIFY2(noticeCell.endsWith(ownText), qPrintable(where));
            // Cutting the warning off "A B" leaves "A ", and trimming drops the joining space, so
            // the rest can be compared with the window's notices alone.
            noticeCell = noticeCell.chopped(ownText.size()).trimmed();
            QVERIFY2(textNotices.takeFirst().endsWith("UJEMNE WEJŚCIE: " + ownText),
                     qPrintable(where));
        }
        QCOMPARE(noticeCell, noticeTexts.join(u' '));
        QCOMPARE(notices, noticeObjects);
        // A notice shown beside results doesn't make a row rejected. One rejected row is enough
        // for status 1, even if the others were computed.
        if (!spy.seen().isEmpty() && shownLines.isEmpty())
            ++rejected;
    }
    QVERIFY(textNotices.isEmpty());
    QCOMPARE(csv.status, rejected > 0 ? 1 : 0);
    QCOMPARE(json.status, csv.status);
    QCOMPARE(text.status, csv.status);
}

QTEST_MAIN(TestLampoweWindows)
#include "tst_lampowewindows.moc"
