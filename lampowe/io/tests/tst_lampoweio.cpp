// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// Batch files in and rows out: the text format, batches in both dialects and from any kind
// of file, lampowe's own CSV read back, spreadsheets in Polish settings, failed writes and the
// store of a batch's rows.
#include "common/calccore/notice.h"
#include "filtr/computefilter.h"
#include "lampowe/app/run.h"
#include "lampowe/io/batchrows.h"
#include "lampowe/io/batchlabels.h"
#include "lampowe/design/limits.h"
#include "lampowe/io/descriptoroutput.h"
#include "lampowe/tests/capturedrun.h"
#include "lampowe/tests/lampowecases.h"
#include "pentak/computeamplifier.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <sstream>

using namespace lampowe::testing;

// Checks what a run prints, its messages and its exit status, on small files and argument lists.
// Qt Test runs the private slots in the order declared here, and a slot with a _data partner once
// for each row that the partner makes. The tests go through Run(), with the batch file given as
// standard input or by name, except two: writeFailures calls RunLampowe on streams of its own, and
// batchRowsLeaveMemory uses the stores of rows and labels directly. Status 0 is a finished run, 1
// one with a design that has the cathode capacitor notice, and 2 a refusal.
class TestLampoweIo : public QObject
{
    Q_OBJECT

private slots:
    void textFormat();
    void batches_data();
    void batches();
    void batchFromAFile();
    void ownCsvReadsBack();
    void polishSpreadsheetsIn_data();
    void polishSpreadsheetsIn();
    void polishSpreadsheetsOut();
    void writeFailures_data();
    void writeFailures();
    void batchRowsLeaveMemory();
    void encodings_data();
    void encodings();
    void unreadableFiles_data();
    void unreadableFiles();
    void headers_data();
    void headers();
    void labelsPassThrough();
    void labelsOnATerminal();
    void formulaGuard();
    void ownLabelledOutputReadsBack();
    void findTargets_data();
    void findTargets();
};

namespace {

// The tests pass their files through --from -, so messages name standard input as the file; each
// expected message adds the rest.
const QString FromStdin = QStringLiteral("lampowe filtr: plik (standardowe wejście)");
// Expected only where the encoding was guessed to be Windows-1250, not where it was named. An
// empty err in the encoding rows thus also checks that no such guess was made.
const QString Guessed = FromStdin
    + QStringLiteral(": to nie jest tekst UTF-8, czytany jest jako Windows-1250 (inne kodowanie "
                     "podaje --encoding)\n");

// A text in UTF-16, each character of it of one 16-bit unit, written out by hand.
QByteArray Utf16(const QString &text, bool bigEndian, bool mark)
{
    QByteArray out;
    for (const QChar c : mark ? QChar(0xFEFF) + text : text) {
        // ż is U+017C: 01 is the high byte and 7C the low, written 01 7C with the big end first
        // and 7C 01 otherwise. The mark goes the same way, as FE FF or FF FE.
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

// The rows of a JSON output.
QJsonArray JsonRows(const QString &out)
{
    return QJsonDocument::fromJson(out.toUtf8()).array();
}

} // namespace

void TestLampoweIo::textFormat()
{
    // Captions with their section headings, values as the window shows them, units.
    const QString filterOut = QStringLiteral(
        "minimalne wymagane napięcie pracy kondensatorów: 330 [V]\n"
        "wymagana wartość filtracji: 80\n"
        "współpraca z prostownikiem pełnookresowym, wymagana indukcyjność dławika: 12%1 [H]\n"
        "współpraca z prostownikiem półokresowym, wymagana indukcyjność dławika: 50 [H]\n");
    // The placeholder takes the decimal part, so one text serves both locales: 12,5 in Polish and
    // 12.5 in English.
    QCOMPARE(Run(Arguments("filtr", FilterExample2()), Polish).out, filterOut.arg(",5"));
    QCOMPARE(Run(Arguments("filtr", {"60", "300", "16", "0.05"}), English).out,
             filterOut.arg(".5"));

    const auto b =
        Run(Arguments("pentak", {"40", "300", "9", "12,5", "200", "5", "40", "4", "0,5"}), Polish);
    const QStringList lines = b.out.split(u'\n', Qt::SkipEmptyParts);
    // Fifteen lines, so the places used below are fixed. The inputs bear the values out: 300 V
    // over 40 mA is 7500 ohms for Ro, and 300 less 200 V over 5 mA is 20 kilohms for Rs2.
    QCOMPARE(lines.size(), 15);
    QCOMPARE(lines[0], "optymalna oporność obciążenia lampy Ro: 7500 [ohm]");
    QCOMPARE(lines[2].section(u':', 0, 0), "przekładnia transformatora n1/n2");
    QVERIFY(lines[2].endsWith(" :1"));
    QCOMPARE(lines[4], "maksymalna moc wyjściowa: 4,8 [W]");
    QCOMPARE(lines[6], "rezystancja opornika Rs2: 20 [Kohm]");
    QCOMPARE(lines[10], "minimalna pojemność kondensatora Cs2: 0,25 [uF]");
    QCOMPARE(lines[11], "minimalne napięcie pracy kondensatora Cs2: 360 [V]");

    // Example A leaves the four screen-grid labels empty: no line for them.
    const auto a = Run(
        Arguments("pentak", {"30", "250", "11,3", "7,3", "250", "5,5", "48", "8", "0,3"}), Polish);
    // Fifteen lines less the four empty ones. Ua and Us2 are both 250 V here, so there is no
    // voltage for Rs2 to drop.
    QCOMPARE(a.out.count(u'\n'), 11);
    QVERIFY(!a.out.contains("Rs2"));
    QVERIFY(!a.out.contains("Cs2"));

    // A sweep names each design's inputs, as the calculation got them, above its results.
    const auto sweep =
        Run({"filtr", "--ia", "60", "--uwe", "300", "--c", "16:32:2", "--p", "0,05"}, Polish);
    QCOMPARE(sweep.status, 0);
    // An empty line parts one design from the next, so the two values of C, 16 and 32, give two
    // blocks.
    const QStringList blocks = sweep.out.split("\n\n");
    QCOMPARE(blocks.size(), 2);
    QVERIFY(blocks[0].startsWith("Ia=60; Uwe=300; C=16; p=0,05\n  minimalne wymagane"));
    QVERIFY(blocks[1].startsWith("Ia=60; Uwe=300; C=32; p=0,05\n"));
    // Twice the capacitance halves the filtration needed, from 80 at C = 16 to 40 at C = 32, which
    // shows that the second block was calculated with its own C.
    QVERIFY(blocks[1].contains("\n  wymagana wartość filtracji: 40\n"));

    // White space around a fixed value, which the number rules allow, stays out of that line.
    const auto spaced =
        Run({"filtr", "--ia", "60\n", "--uwe", " 300", "--c", "16:32:2", "--p", "0,05\t"}, Polish);
    QCOMPARE(spaced.status, 0);
    QVERIFY(spaced.out.startsWith("Ia=60; Uwe=300; C=16; p=0,05\n  minimalne wymagane"));
}

void TestLampoweIo::batches_data()
{
    // An expected record holds Ia, Uwe, C and p, then Umin, k, Lfull and Lhalf, then the notice.
    // The inputs 60, 300, 16 and 0.05 give 330, 80, 12.5 and 50 with no notice, a row that comes
    // back in many tests below.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QStringList>>("expected"); // the CSV output without its header

    const QStringList options = {"--ia", "60", "--uwe", "300"};
    // The file gives p before C, but the output keeps the calculation's own order. At p = 0.02,
    // two fifths of 0.05, k rises from 80 to 200 and the warning fills the last field; the status
    // stays 0 all the same.
    QTest::newRow("columns in any order, options fill the rest")
        << options << QByteArray("p,C\n0.05,16\n0.02,16\n")
        << QList<QStringList>{{"60", "300", "16", "0.05", "330", "80", "12.5", "50", ""},
                              {"60", "300", "16", "0.02", "330", "200", "31.25", "125",
                               filtr::FiltrationWarningNotice().text}};
    // The spaces around the name p and the value 16 are dropped and the blank lines make no
    // designs, so one record is expected.
    QTest::newRow("quotes, CR LF, a byte order mark, blank lines and spaces")
        << options << QByteArray("\xEF\xBB\xBF\"C\", p\r\n\r\n 16 ,\"0.05\"\r\n\r\n")
        << QList<QStringList>{{"60", "300", "16", "0.05", "330", "80", "12.5", "50", ""}};
    // 6e1 is 60, 1.6E+1 is 16 and 5e-2 is 0.05; the output has the plain numbers, not the file's
    // own spelling of them.
    QTest::newRow("symbols in any case, exponents")
        << QStringList{"--uwe", "300"} << QByteArray("IA,c,P\n6e1,1.6E+1,5e-2\n")
        << QList<QStringList>{{"60", "300", "16", "0.05", "330", "80", "12.5", "50", ""}};
    // Two rows times two values of C make four designs, and both values of C come out for p = 0.05
    // before the first for p = 0.1.
    QTest::newRow("rows times a sweep, the rows slowest")
        << QStringList{"--ia", "60", "--uwe", "300", "--c", "16:32:2"}
        << QByteArray("p\n0.05\n0.1\n")
        << QList<QStringList>{{"60", "300", "16", "0.05", "330", "80", "12.5", "50", ""},
                              {"60", "300", "32", "0.05", "330", "40", "3.125", "12.5", ""},
                              {"60", "300", "16", "0.1", "330", "40", "6.25", "25", ""},
                              {"60", "300", "32", "0.1", "330", "20", "1.5625", "6.25", ""}};
    // A file without rows is no error: the output is its header alone and the status 0.
    QTest::newRow("a header alone") << options << QByteArray("C,p\n") << QList<QStringList>{};
}

void TestLampoweIo::batches()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, file);
    QFETCH(QList<QStringList>, expected);

    const auto run =
        Run(QStringList{"filtr", "--from", "-", "--format", "csv"} + arguments, Polish, file);
    QCOMPARE(run.status, 0);
    // The header is compared as the first record, so a missing, extra or misplaced column fails
    // the test even for a file without rows.
    QCOMPARE(CsvRecords(run.out), QList<QStringList>{FiltrHeader} + expected);
}

void TestLampoweIo::batchFromAFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("projekty.csv");
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("f,Ua,S,Es,Us2,Is2,Ia,Zgl,Rs\n30,250,11.3,7.3,250,5.5,48,8,0.3\n"
               "40,300,9,12.5,200,5,40,4,0.5\n10,250,11.3,7.3,250,5.5,48,8,0.3\n");
    file.close();
    const auto run = Run({"pentak", "--from", name, "--format", "json"}, Polish);
    // The third design, at f = 10, has the cathode capacitor notice. It makes the status of the
    // whole run 1, but all three rows are still written.
    QCOMPARE(run.status, 1);
    const QJsonArray rows = QJsonDocument::fromJson(run.out.toUtf8()).array();
    QCOMPARE(rows.size(), 3);
    // Us2 equals Ua in this row, so Rs2 has no value. The key must be there with null: a missing
    // key would be undefined in Qt's JSON, for which isNull() is false.
    QVERIFY(rows[0].toObject()["Rs2"].isNull());
    QCOMPARE(rows[1].toObject()["Rs2"].toDouble(), 20.0);
    QCOMPARE(rows[2].toObject()["notices"].toArray()[0].toObject()["text"].toString(),
             pentak::CathodeCapacitorNotice().text);

    const auto missing = Run({"pentak", "--from", dir.filePath("brak.csv")}, Polish);
    QCOMPARE(missing.status, 2);
    QVERIFY(missing.err.startsWith("lampowe pentak: nie można otworzyć pliku "
                                   + dir.filePath("brak.csv") + ": "));
    // One line of error and no output: a file that cannot be opened stops the run before a header
    // is written.
    QCOMPARE(missing.err.count(u'\n'), 1);
    QCOMPARE(missing.out, QString());
}

void TestLampoweIo::ownCsvReadsBack()
{
    // Four values of f spaced by an equal ratio and three of Us2 make twelve designs. f runs 10,
    // about 21.54, about 46.42 and 100, so numbers with long fractions have to survive the trip.
    const QStringList sweep = {"pentak", "--f",      "10:100:4:log", "--ua",  "250",       "--s",
                               "11,3",   "--es",     "7,3",          "--us2", "200:250:3", "--is2",
                               "5,5",    "--ia",     "48",           "--zgl", "8",         "--rs",
                               "0,3",    "--format", "csv"};
    const auto first = Run(sweep, Polish);
    QCOMPARE(first.status, 1); // the lowest frequency needs too large a cathode capacitor
    const auto again =
        Run({"pentak", "--from", "-", "--format", "csv"}, English, first.out.toUtf8());
    QCOMPARE(again.status, 1);
    // The first output has result columns too, which the second run skips and calculates again.
    // Equal text therefore shows that the inputs came back closely enough to give the same digits,
    // under another locale as well.
    QCOMPARE(again.out, first.out);
}

void TestLampoweIo::polishSpreadsheetsIn_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<QStringList>>("expected"); // the plain CSV output without its header

    const QStringList example2 = {"60", "300", "16", "0.05", "330", "80", "12.5", "50", ""};
    // The dialect is told from the file itself: semicolons part the fields and a comma is the
    // decimal sign. The second row has results without an exact decimal form, which come out with
    // 15 significant digits.
    QTest::newRow("semicolons and decimal commas, as saved")
        << QByteArray("Ia;Uwe;C;p\n60;300;16;0,05\n100;300;50;0,1\n") << QStringList()
        << QList<QStringList>{example2,
                              {"100", "300", "50", "0.1", "330", "21.3333333333333",
                               "1.06666666666667", "4.26666666666667", ""}};
    // 16.0 shows that a dot is read as a decimal sign in this dialect as well as a comma; the
    // output has it as 16.
    QTest::newRow("a byte order mark, CR LF, quotes, a dot too")
        << QByteArray("\xEF\xBB\xBF\"p\";C\r\n\"0,05\";16.0\r\n\r\n")
        << QStringList{"--ia", "60", "--uwe", "300"} << QList<QStringList>{example2};
    QTest::newRow("a plain file with a byte order mark and CR LF")
        << QByteArray("\xEF\xBB\xBFIa,Uwe,C,p\r\n60,300,16,0.05\r\n") << QStringList()
        << QList<QStringList>{example2};
    // The file says that k is 1, yet 80 is expected: a result column is skipped, not used. The
    // semicolon inside the quoted notice must not start another field.
    QTest::newRow("a result column and notices with semicolons skipped")
        << QByteArray("Ia;Uwe;C;p;k;notice\n60;300;16;0,05;1;\"a; b\"\n") << QStringList()
        << QList<QStringList>{example2};
}

void TestLampoweIo::polishSpreadsheetsIn()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, arguments);
    QFETCH(QList<QStringList>, expected);

    // The same in every locale: a file's numbers follow its own dialect.
    for (const QLocale &locale : {Polish, English, QLocale::c()}) {
        const auto run =
            Run(QStringList{"filtr", "--from", "-", "--format", "csv"} + arguments, locale, file);
        // The output columns skipped are named once.
        QCOMPARE(run.err,
                 file.contains(";k;notice")
                     ? QStringLiteral("lampowe filtr: plik (standardowe wejście): pominięte "
                                      "kolumny wyników: k, notice\n")
                     : QString());
        // The output is plain CSV whatever dialect the file had, so one expected list serves all
        // three locales.
        QCOMPARE(CsvRecords(run.out), QList<QStringList>{FiltrHeader} + expected);
    }
}

void TestLampoweIo::polishSpreadsheetsOut()
{
    const auto one = Run(Arguments("filtr", {"60", "300", "16", "0.05"}) << "--format"
                                                                         << "csv-pl",
                         English);
    QCOMPARE(one.status, 0);
    // Compared to the byte: the mark at the start, units in the header, CR LF at the line ends,
    // and quotes on 0,05 and 12,5, the two fields with a comma. The empty field after 50 is the
    // notice.
    QCOMPARE(one.out,
             QString::fromUtf8("\xEF\xBB\xBFIa [mA];Uwe [V];C [uF];p [%];Umin [V];k;Lfull [H];"
                               "Lhalf [H];notice\r\n"
                               "60;300;16;\"0,05\";330;80;\"12,5\";50;\r\n"));

    // A spreadsheet may part fields at commas too: every field with one is quoted.
    const auto warning = Run(Arguments("filtr", {"60", "300", "16", "0,02"}) << "--format"
                                                                             << "csv-pl",
                             Polish);
    QVERIFY(warning.out.endsWith(";\"31,25\";125;\"" + filtr::FiltrationWarningNotice().text
                                 + "\"\r\n"));

    // Its own output reads back through --from, to the same file and the same results.
    const QStringList sweep = {"pentak", "--f",   "10:100:4:log", "--ua",       "250",
                               "--s",    "11,3",  "--es",         "-7,3:7,3:3", "--us2",
                               "200",    "--is2", "5,5",          "--ia",       "48",
                               "--zgl",  "8",     "--rs",         "0,3"};
    const auto polish = Run(QStringList(sweep) << "--format"
                                               << "csv-pl",
                            Polish);
    const auto plain = Run(QStringList(sweep) << "--format"
                                              << "csv",
                           Polish);
    QCOMPARE(polish.status, 1);
    // Four values of f times three of Es, which are -7,3, 0 and 7,3, make twelve records, and the
    // header is the thirteenth. The negative values have to come back as numbers below.
    QCOMPARE(CsvRecords(polish.out).size(), 13);
    const auto back =
        Run({"pentak", "--from", "-", "--format", "csv-pl"}, English, polish.out.toUtf8());
    QCOMPARE(back.status, 1);
    QCOMPARE(back.out, polish.out);
    // Designs written in the Polish dialect, read back and written in the plain one must match
    // those written plain from the start, so neither the trip nor the locale changes a digit.
    QCOMPARE(
        Run({"pentak", "--from", "-", "--format", "csv"}, QLocale::c(), polish.out.toUtf8()).out,
        plain.out);
}

void TestLampoweIo::writeFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("errorFails"); // standard error fails, not standard output
    QTest::addColumn<QString>("message"); // what reaches standard error

    const QString results = "lampowe: nie można zapisać wyników: brak miejsca na urządzeniu\n";
    const QStringList example = Arguments("filtr", FilterExample2());
    // C takes 100000 values, far more text than the writer's 64 KiB buffer holds, so that a write
    // fails while rows are still being made; the single design above covers a short output.
    const QStringList sweep = Arguments("filtr", {"60", "300", "1:1000:100000", "0,05"});
    QTest::newRow("text") << example << false << results;
    QTest::newRow("csv, 100000 rows") << (QStringList(sweep) << "--format"
                                                             << "csv")
                                      << false << results;
    QTest::newRow("json, 100000 rows")
        << (QStringList(sweep) << "--format=json") << false << results;
    QTest::newRow("help") << QStringList{"--help"} << false << results;
    QTest::newRow("version") << QStringList{"--version"} << false << results;
    // p = 0.02 brings the filtration warning, so there is something to write to the failing
    // stream. The expected message is empty because that stream is where it would have gone.
    QTest::newRow("a notice on standard error")
        << Arguments("filtr", {"60", "300", "16", "0,02"}) << true << QString();
    // The command is filtr, so this word is refused and the run has nothing but its error to
    // write.
    QTest::newRow("a usage error on standard error") << QStringList{"filter"} << true << QString();
}

// What a full disk does to either stream, through the program's own stream over a descriptor.
void TestLampoweIo::writeFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, errorFails);
    QFETCH(QString, message);

    // On Linux each write to this device fails with ENOSPC, as on a full disk. Where the device
    // cannot be opened the test is skipped, not failed.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0)
        QSKIP("no /dev/full");
    lampowe::DescriptorOutput fullBuffer(full);
    std::ostream fullStream(&fullBuffer);
    std::ostringstream other;
    QBuffer input;
    // Left empty: RunLampowe takes an input device, but none of these argument lists has --from.
    input.open(QIODevice::ReadOnly);
    const int status = errorFails
        ? lampowe::RunLampowe(arguments, &input, other, fullStream, Polish)
        : lampowe::RunLampowe(arguments, &input, fullStream, other, Polish);
    ::close(full);
    // The write failure decides the status, even for the row whose arguments alone would end in a
    // usage error.
    QCOMPARE(status, lampowe::WriteFailed);
    // With standard error failing, the message has nowhere to go, so the status and the errno kept
    // by the buffer are all there is to check.
    if (!errorFails)
        QCOMPARE(QString::fromStdString(other.str()), message);
    // The errno is kept in the buffer object, so it can still be read after the descriptor was
    // closed.
    QCOMPARE(fullBuffer.error(), ENOSPC);
}

void TestLampoweIo::batchRowsLeaveMemory()
{
    // Rows enough for several blocks in the temporary file, and a last block part full.
    constexpr qsizetype Width = 9;
    // Dividing by the width may lose up to 8 values of the three blocks, and the five further rows
    // add 45, so the total passes three blocks by at least 37 values.
    const qint64 rows = 3 * qint64(lampowe::BatchRows::MemoryValues) / Width + 5;
    for (const qint64 count : {qint64(0), qint64(7), rows}) {
        lampowe::BatchRows designs(Width);
        QList<double> row(Width);
        for (qint64 r = 0; r < count; ++r) {
            // Row number and column over 16 give each value its own place: row 5, column 3 holds
            // 5.1875. Sixteenths are exact in binary, so a wrong value means a misplaced one and
            // not a rounding.
            for (qsizetype k = 0; k < Width; ++k)
                row[k] = double(r) + double(k) / 16;
            designs.append(row);
        }
        designs.finish();
        // The count has to be known before the first row is read, and the rows then read must
        // agree with it.
        QCOMPARE(designs.rows(), count);
        qint64 read = 0;
        while (designs.next(row)) {
            for (qsizetype k = 0; k < Width; ++k)
                QCOMPARE(row[k], double(read) + double(k) / 16);
            ++read;
        }
        QCOMPARE(read, count);
    }
    // A file of no input columns still has its rows.
    lampowe::BatchRows none(0);
    // Rows of width 0 carry no values from which their number could be worked out, so the store
    // has to count them itself and next() has to stop after three.
    for (int r = 0; r < 3; ++r)
        none.append({});
    none.finish();
    QList<double> row;
    int read = 0;
    while (none.next(row))
        ++read;
    QCOMPARE(read, 3);

    // The labels beside them: past a block into the temporary file, texts of every length
    // (none too) and of any letters, each row as it went in.
    const auto label = [](qint64 r, qsizetype k) {
        // The first label of a row is empty, so an empty text always stands beside a longer one.
        // The second ends in 0 to 49 letters ż, so that lengths change from row to row, and it
        // holds a quote mark and a semicolon that must come back as they are.
        return k == 0
            ? QString()
            : QStringLiteral("Zasilacz ł%1;\"%2\"").arg(r).arg(QString(int(r % 50), u'ż'));
    };
    // Four blocks' worth of rows, reckoned at 60 bytes a row.
    const qint64 labelRows = 4 * lampowe::BatchLabels::MemoryBytes / 60;
    for (const qint64 count : {qint64(0), qint64(3), labelRows}) {
        lampowe::BatchLabels labels(2);
        for (qint64 r = 0; r < count; ++r)
            labels.append({label(r, 0), label(r, 1)});
        labels.finish();
        QStringList texts;
        qint64 got = 0;
        while (labels.next(texts)) {
            QCOMPARE(texts, (QStringList{label(got, 0), label(got, 1)}));
            ++got;
        }
        QCOMPARE(got, count);
    }
}

QTEST_GUILESS_MAIN(TestLampoweIo)
#include "tst_lampoweio.moc"

void TestLampoweIo::encodings_data()
{
    // Bytes that are not UTF-8 are written as hex escapes. The literal in the first row is broken
    // after \xB5 because the F that follows is a hex digit and would be read as part of the
    // escape.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("name"); // the label of the one row, as its letters are
    QTest::addColumn<QString>("err");

    // Windows-1250: ł B3, ó F3, – 96, µ B5; ISO-8859-2: ą B1, ś B6, ź BC, where Windows-1250
    // has ±, ¶ and Ľ.
    QTest::newRow("Windows-1250, µ in a header")
        << QByteArray("Nazwa;Ia [mA];Uwe [V];C [\xB5"
                      "F]\r\n"
                      "Wzmacniacz SE EL84 \x96 zasilacz g\xB3\xF3wny;60;300;16\r\n")
        << QStringList() << QStringLiteral("Wzmacniacz SE EL84 – zasilacz główny") << Guessed;
    // The empty err is part of the test: an encoding named on the command line brings no message
    // about a guess.
    QTest::newRow("ISO-8859-2 named")
        << QByteArray("Nazwa;Ia;Uwe;C\nZasilacz \xB1\xB6\xBC;60;300;16\n")
        << QStringList{"--encoding", "ISO-8859-2"} << QStringLiteral("Zasilacz ąśź") << QString();
    // The same bytes as in the row before, but with no encoding named. Each of them is a character
    // in Windows-1250 too, so only the message tells the user that the label may have come out
    // wrong.
    QTest::newRow("ISO-8859-2 not named is read as Windows-1250")
        << QByteArray("Nazwa;Ia;Uwe;C\nZasilacz \xB1\xB6\xBC;60;300;16\n") << QStringList()
        << QStringLiteral("Zasilacz ±¶Ľ") << Guessed;
    QTest::newRow("Windows-1250 named")
        << QByteArray("Nazwa;Ia;Uwe;C\nZasilacz \xB9\x9C\x9F;60;300;16\n")
        << QStringList{"--encoding", "windows-1250"} << QStringLiteral("Zasilacz ąśź") << QString();
    QTest::newRow("UTF-8, told so")
        << QByteArray("Nazwa;Ia;Uwe;C\nZasilacz ąś;60;300;16\n") << QStringList{"--encoding=utf-8"}
        << QStringLiteral("Zasilacz ąś") << QString();

    const QString unicodeText = QStringLiteral("Nazwa\tIa [mA]\tUwe [V]\tC [µF]\r\n"
                                               "Zasilacz „ż”\t60\t300\t16\r\n");
    QTest::newRow("UTF-16 with its mark, tabs between fields (a spreadsheet's Unicode text)")
        << Utf16(unicodeText, false, true) << QStringList() << QStringLiteral("Zasilacz „ż”")
        << QString();
    QTest::newRow("UTF-16, big end first, with its mark")
        << Utf16(unicodeText, true, true) << QStringList() << QStringLiteral("Zasilacz „ż”")
        << QString();
    // With no mark, the byte order has to be told from the text. It starts 0A 00, then 4E 00 for
    // N: the zero bytes stand second in their pairs, so the little end comes first.
    QTest::newRow("UTF-16 without a mark, its first line blank")
        << Utf16(u'\n' + unicodeText, false, false) << QStringList()
        << QStringLiteral("Zasilacz „ż”") << QString();
    // The name utf-16 leaves the byte order open, and the file has no mark to settle it, so the
    // big end first has to be found from the text.
    QTest::newRow("UTF-16 named, big end first, without a mark")
        << Utf16(unicodeText, true, false) << QStringList{"--encoding", "utf-16"}
        << QStringLiteral("Zasilacz „ż”") << QString();
    // The length is given because the constructor would otherwise stop at the first NUL: 15 bytes
    // of header, 12 of the quoted label and 11 for the rest make 38. Seven NULs in one label must
    // not pass for the zero bytes of UTF-16.
    QTest::newRow("UTF-8 with a run of NUL characters in a label is no UTF-16")
        << QByteArray("Nazwa,Ia,Uwe,C\n\"a\x01\0\0\0\0\0\0\0b\",60,300,16\n", 38) << QStringList()
        << QStringLiteral("a\x01\0\0\0\0\0\0\0b") << QString();
    // With tabs parting the fields, the comma in the label stays text and the one in 60,0 is a
    // decimal sign.
    QTest::newRow("tab-separated UTF-8 as pasted from a sheet, decimal commas")
        << QByteArray("Nazwa\tIa [mA]\tUwe [V]\tC [µF]\nZasilacz, drugi\t60,0\t300\t16\n")
        << QStringList() << QStringLiteral("Zasilacz, drugi") << QString();
}

void TestLampoweIo::encodings()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, arguments);
    QFETCH(QString, name);
    QFETCH(QString, err);

    // p comes from the command line, so the files need only a label and the other three inputs.
    const auto run =
        Run(QStringList{"filtr", "--from", "-", "--p", "0,05", "--format", "json"} + arguments,
            Polish, file);
    QCOMPARE(run.err, err);
    QCOMPARE(run.status, 0);
    const QJsonArray rows = JsonRows(run.out);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].toObject()["labels"].toObject()["Nazwa"].toString(), name);
    QCOMPARE(rows[0].toObject()["C"].toDouble(), 16.0);
    // 12.5 comes out only if Ia, Uwe and C were all read rightly, which for some files means
    // through headers with units and a µ in them.
    QCOMPARE(rows[0].toObject()["Lfull"].toDouble(), 12.5);
}

void TestLampoweIo::unreadableFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");

    const QString zip = FromStdin
        + QStringLiteral(": to plik arkusza (xlsx albo ods, archiwum ZIP), nie tekst CSV: zapisz "
                         "go w arkuszu jako CSV (Plik > Zapisz jako, typ Tekst CSV) i podaj ten "
                         "plik\n");
    // The length, 10, keeps the bytes after the first NUL. The four opening bytes mark a ZIP
    // archive, and they must decide even though utf-16 is named, or the user would get a message
    // about bad characters instead.
    QTest::newRow("a ZIP archive, whatever the encoding named")
        << QByteArray("PK\x03\x04\x14\0\0\0\x08\0", 10) << QStringList{"--encoding", "utf-16"}
        << zip;
    // UTF-8 in the first 64 KiB decides it; a byte that is none further on is no Windows-1250.
    // (The first 64 KiB are read with the header: their errors name the file as its header's do.)
    QByteArray mixed("Nazwa,C\n");
    // Grows past 70000 bytes, more than the 65536 of the first 64 KiB, so that the bad bytes come
    // after the encoding has been settled as UTF-8.
    while (mixed.size() < 70'000)
        mixed += "Zasilacz żółty,16\n";
    // The lines so far all end in a line feed, so the broken one added next is number lines + 1.
    const qsizetype lines = mixed.count('\n');
    mixed += "Zasilacz \xBF\xF3\xB3ty,16\n";
    QTest::newRow("UTF-8, then a byte that is none") << mixed << QStringList()
                                                     << FromStdin
            + QStringLiteral(", wiersz %1: bajty, które nie są tekstem UTF-8 (kodowanie pliku "
                             "podaje --encoding)\n")
                  .arg(lines + 1);
    // Here the bad bytes lie within the first 64 KiB, so a colon stands before the line number,
    // where the long file above has a comma.
    QTest::newRow("UTF-8 named, Windows-1250 given")
        << QByteArray("Nazwa,C\nZasilacz \xBF\xF3\xB3ty,16\n") << QStringList{"--encoding", "utf-8"}
        << FromStdin
            + QStringLiteral(": wiersz 2: bajty, które nie są tekstem UTF-8 (kodowanie pliku "
                             "podaje --encoding)\n");
    // The byte 81 stands for no character in Windows-1250 and is not valid UTF-8 here either, so
    // neither reading is left.
    QTest::newRow("a byte that Windows-1250 lacks")
        << QByteArray("Nazwa,C\nZasilacz \x81,16\n") << QStringList()
        << FromStdin
            + QStringLiteral(": wiersz 2: bajty, które nie są tekstem Windows-1250 (kodowanie "
                             "pliku podaje --encoding)\n");
    QTest::newRow("UTF-16 cut in a character, at the end of its second line")
        << Utf16(QStringLiteral("C\n16\n"), false, true).chopped(1) << QStringList()
        << FromStdin
            + QStringLiteral(": wiersz 2: bajty, które nie są tekstem UTF-16 (kodowanie pliku "
                             "podaje --encoding)\n");
    // The name itself is refused, so the message quotes the option and does not mention the file.
    QTest::newRow("an encoding unknown")
        << QByteArray("C\n16\n") << QStringList{"--encoding", "cp852"}
        << QStringLiteral("lampowe filtr: --encoding „cp852”: znane są utf-8, windows-1250, "
                          "iso-8859-2 i utf-16\n");
}

void TestLampoweIo::unreadableFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);

    const auto run = Run(QStringList{"filtr", "--from", "-", "--ia", "60", "--uwe", "300", "--p",
                                     "0,05", "--format", "csv"}
                             + arguments,
                         Polish, file);
    QCOMPARE(run.err, err);
    QCOMPARE(run.status, 2);
    // Not even a header may come out. For the long file this means that its thousands of good rows
    // are held back until the whole file has been checked.
    QCOMPARE(run.out, QString());
}

void TestLampoweIo::headers_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("err"); // empty: read, its labels as `labels` says
    QTest::addColumn<QStringList>("labels");

    // Names, not symbols: far from every symbol of filtr (Ia, Uwe, C, p, Umin, k, Lfull,
    // Lhalf), with a unit of their own, or a letter from a two-letter one.
    QTest::newRow("names near no symbol")
        << QByteArray("Nazwa_projektu,Umax,Cena [zł],Lp,Ib,Ia,Uwe,C,p\na,b,c,d,e,60,300,16,0.05\n")
        << QString() << QStringList{"Nazwa_projektu", "Umax", "Cena [zł]", "Lp", "Ib"};
    // The comma at the end of the header makes a fifth column without a name. It is empty in the
    // one row, so it counts as no label and brings no error.
    QTest::newRow("an unnamed column empty in every row")
        << QByteArray("Ia,Uwe,C,p,\n60,300,16,0.05,\n") << QString() << QStringList();
    const auto refused = [](const QString &why) {
        return QStringLiteral("lampowe filtr: plik (standardowe wejście)") + why + u'\n';
    };
    // The second name has a space before it, which does not make it another name. The message
    // counts columns from 1, so they are the first and the fourth.
    QTest::newRow("two columns of one name")
        << QByteArray("Nazwa,Ia,Uwe, Nazwa,C,p\n")
        << refused(": dwie kolumny o nazwie „Nazwa”: 1. i 4.") << QStringList();
    QTest::newRow("an unnamed column with text")
        << QByteArray("Nazwa,,Ia,Uwe,C,p\na,,60,300,16,0.05\nb,x,60,300,16,0.05\n")
        << refused(", wiersz 3: kolumna 2. nie ma nazwy w nagłówku, a ma tu tekst „x”: nadaj "
                   "jej nazwę albo ją usuń")
        << QStringList();
    // A name this close to a symbol is refused, or a mistyped column would go through as a label
    // and its values would be lost to the calculation: Lful for Lfull, Uew for Uwe, aI for Ia. Ua
    // and Zgl are inputs of pentak, not of filtr.
    for (const char *typo :
         {"Lful", "Lhallf", "Uew", "I_a", "aI", "U_min", "Q", "Ua", "Zgl", "Lfull2"})
        QTest::addRow("%s", typo) << QByteArray(typo) + ",Ia,Uwe,C,p\n"
                                  << refused(QStringLiteral(": nieznana kolumna „%1”").arg(typo))
                                  << QStringList();
}

void TestLampoweIo::headers()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, err);
    QFETCH(QStringList, labels);

    const auto run = Run({"filtr", "--from", "-", "--format", "json"}, Polish, file);
    QCOMPARE(run.err, err);
    QCOMPARE(run.status, err.isEmpty() ? 0 : 2);
    if (!err.isEmpty())
        return;
    const QJsonArray rows = JsonRows(run.out);
    QCOMPARE(rows.size(), 1);
    // Equal counts here and each name found below together mean that no other label came through.
    QCOMPARE(rows[0].toObject()["labels"].toObject().keys().size(), labels.size());
    for (const QString &label : labels)
        QVERIFY2(rows[0].toObject()["labels"].toObject().contains(label), qPrintable(label));
}

void TestLampoweIo::labelsPassThrough()
{
    // Spaces, a line break in CR LF and Polish letters as they are; each label column where
    // the file has it: before the next column the output has, or last.
    const QByteArray file = "Nazwa,Ia,Uwe,Uwagi,C,p,Koniec\n"
                            "\"  Zasilacz\r\ndrugi wiersz\",60,300,  notatka ąę ,16,0.05,x\n";
    const auto csv = Run({"filtr", "--from", "-", "--format", "csv"}, Polish, file);
    QCOMPARE(csv.status, 0);
    // Uwagi stands before C, as in the file. Koniec has no column after it there, so it goes last
    // of all, behind the results and the notice, and not straight after p.
    QCOMPARE(csv.out,
             QStringLiteral("Nazwa,Ia,Uwe,Uwagi,C,p,Umin,k,Lfull,Lhalf,notice,Koniec\n"
                            "\"  Zasilacz\r\ndrugi wiersz\",60,300,  notatka ąę ,16,0.05,330,80,"
                            "12.5,50,,x\n"));
    const auto json = Run({"filtr", "--from", "-", "--format", "json"}, Polish, file);
    const QJsonObject labels = JsonRows(json.out)[0].toObject()["labels"].toObject();
    QCOMPARE(labels["Nazwa"].toString(), QStringLiteral("  Zasilacz\r\ndrugi wiersz"));
    QCOMPARE(labels["Uwagi"].toString(), QStringLiteral("  notatka ąę "));
    QCOMPARE(labels["Koniec"].toString(), QStringLiteral("x"));

    // Its own output reads back to the same bytes, in both dialects.
    QCOMPARE(Run({"filtr", "--from", "-", "--format", "csv"}, Polish, csv.out.toUtf8()).out,
             csv.out);
    const auto polish = Run({"filtr", "--from", "-", "--format", "csv-pl"}, Polish, file);
    // Inputs get their units in this dialect, while the names of label columns stay as the file
    // has them.
    QVERIFY(polish.out.contains(QStringLiteral("Nazwa;Ia [mA];Uwe [V];Uwagi;C [uF];")));
    QCOMPARE(Run({"filtr", "--from", "-", "--format", "csv-pl"}, Polish, polish.out.toUtf8()).out,
             polish.out);
}

void TestLampoweIo::labelsOnATerminal()
{
    // Control characters and escape sequences are written out, in a label and its name; the
    // warning names the design by its labels, then its inputs.
    const auto run =
        Run({"filtr", "--from", "-"}, Polish,
            "\"Na\x1B[2Jzwa\",Ia,Uwe,C,p\n\"\x1B]0;tytu\xC5\x82\x07\tA\",60,300,16,0.02\n");
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.startsWith(QStringLiteral(
        "Na\\u001b[2Jzwa: \\u001b]0;tytuł\\u0007\\tA\nIa=60; Uwe=300; C=16; p=0,02\n")));
    // A raw escape character would let text from a file act on the terminal: [2J clears the screen
    // and ]0; sets the window title.
    QVERIFY(!run.out.contains(QChar(0x1B)));
    // Nor does a mark that turns the text's direction reach it.
    const auto turned = Run({"filtr", "--from", "-"}, Polish,
                            "Nazwa,Ia,Uwe,C,p\nA\xE2\x80\xAE"
                            "B,60,300,16,0.05\n");
    // E2 80 AE is U+202E, the right-to-left override. The literal above is split after it because
    // the B that follows is a hex digit.
    QVERIFY(turned.out.startsWith(QStringLiteral("Nazwa: A\\u202eB\n")));
    // On standard error the labels and the inputs share one line, parted by a semicolon, where
    // standard output gives the labels a line of their own.
    QVERIFY(run.err.startsWith(QStringLiteral("Na\\u001b[2Jzwa: \\u001b]0;tytuł\\u0007\\tA; "
                                              "Ia=60; Uwe=300; C=16; p=0,02: ")
                               + filtr::FiltrationWarningNotice().title + u':'));
}

void TestLampoweIo::formulaGuard()
{
    // Labels a spreadsheet would take for formulas, and one with an apostrophe of its own.
    const QStringList texts = {"=1+1", "+48 600", "-x", "@a", "'=b", "'a", "a=b"};
    // A text that has its own apostrophe before a formula sign gets another: '=b becomes ''=b,
    // since reading back takes one off and would otherwise give =b. 'a needs none, as no formula
    // sign follows, and in a=b the sign is not at the start.
    const QStringList guarded = {"'=1+1", "'+48 600", "'-x", "'@a", "''=b", "'a", "a=b"};
    QByteArray file = "Nazwa,Ia,Uwe,C,p\n";
    for (const QString &text : texts)
        file += text.toUtf8() + ",60,300,16,0.05\n";
    const auto polish = Run({"filtr", "--from", "-", "--format", "csv-pl"}, Polish, file);
    const auto plain = Run({"filtr", "--from", "-", "--format", "csv"}, Polish, file);
    QCOMPARE(polish.status, 0);
    const QStringList polishLines = polish.out.split(QStringLiteral("\r\n"));
    const QStringList plainLines = plain.out.split(u'\n');
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // i + 1 passes over the header. None of the texts holds a separator or a quote mark, so
        // the first section of a line is the whole label.
        QCOMPARE(polishLines[i + 1].section(u';', 0, 0), guarded[i]);
        QCOMPARE(plainLines[i + 1].section(u',', 0, 0), texts[i]);
    }
    // --from takes the apostrophe off again, in the Polish dialect alone.
    const auto back =
        Run({"filtr", "--from", "-", "--format", "json"}, Polish, polish.out.toUtf8());
    const QJsonArray rows = JsonRows(back.out);
    QCOMPARE(rows.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        QCOMPARE(rows[i].toObject()["labels"].toObject()["Nazwa"].toString(), texts[i]);
    // A second pass must not pile up apostrophes: the one added by the first is taken off on
    // reading and put back on writing.
    QCOMPARE(Run({"filtr", "--from", "-", "--format", "csv-pl"}, Polish, polish.out.toUtf8()).out,
             polish.out);
    const auto plainBack = Run({"filtr", "--from", "-", "--format", "json"}, Polish,
                               QByteArray("Nazwa,Ia,Uwe,C,p\n'=b,60,300,16,0.05\n"));
    QCOMPARE(JsonRows(plainBack.out)[0].toObject()["labels"].toObject()["Nazwa"].toString(),
             QStringLiteral("'=b"));
}

void TestLampoweIo::ownLabelledOutputReadsBack()
{
    // A header with line breaks in its names (the dialect is the whole record's), one that
    // starts with U+FEFF (no byte order mark of the file's), and a row far longer than 4096
    // bytes: a labelled simulated row takes about 4200.
    const QString note(6000, u'ł');
    QByteArray file = "\"\xEF\xBB\xBFNazwa\nprojektu\",Ia,\"Uwagi\r\n(dwa wiersze)\",Uwe,C,p\n";
    // The note is 6000 letters of two bytes each in UTF-8, so this one field takes 12000 bytes.
    file += "A,"
            "60,\""
        + note.toUtf8() + "\",300,16,0.05\n";
    const auto json = Run({"filtr", "--from", "-", "--format", "json"}, Polish, file);
    QCOMPARE(json.err, QString());
    const QJsonObject labels = JsonRows(json.out)[0].toObject()["labels"].toObject();
    // keys() gives the names sorted, so Uwagi comes before the name that starts with U+FEFF,
    // although the file has them the other way round.
    QCOMPARE(labels.keys(),
             (QStringList{QStringLiteral("Uwagi\r\n(dwa wiersze)"),
                          QStringLiteral("\uFEFFNazwa\nprojektu")}));
    QCOMPARE(labels[QStringLiteral("Uwagi\r\n(dwa wiersze)")].toString(), note);
    for (const char *format : {"csv", "csv-pl"}) {
        const auto out = Run({"filtr", "--from", "-", "--format", format}, Polish, file);
        QCOMPARE(out.status, 0);
        const auto back =
            Run({"filtr", "--from", "-", "--format", format}, Polish, out.out.toUtf8());
        QCOMPARE(back.status, 0);
        // The second output is compared with the first and not with the file, which has no result
        // columns.
        QCOMPARE(back.out, out.out);
    }
    // The limit is the record's, line breaks in quotes included, and names its line.
    const QByteArray longer = "Nazwa,C\n\"" + QByteArray(lampowe::MaxRecordBytes / 2, 'a') + "\n"
        + QByteArray(lampowe::MaxRecordBytes / 2, 'b') + "\",16\n";
    const auto refused =
        Run({"filtr", "--from", "-", "--ia", "60", "--uwe", "300", "--p", "0.05"}, Polish, longer);
    QCOMPARE(refused.status, 2);
    QCOMPARE(
        refused.err,
        FromStdin
            + QStringLiteral(", wiersz 2: dłuższy niż %1 bajtów\n").arg(lampowe::MaxRecordBytes));
}

void TestLampoweIo::findTargets_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("capacitors"); // C found for each row, in order
    QTest::addColumn<QString>("err");

    // The worked example: C = 16 µF gives Lfull = 12.5 H at 60 mA, 300 V, p = 0.05; Lfull
    // goes as 1/C², so 50 H needs 8 µF.
    const QStringList design = {"--ia", "60", "--uwe", "300", "--p", "0.05"};
    // Two targets make two designs from one set of inputs: 12.5 needs C = 16, and 50, four times
    // as much, needs half of that, 8.
    QTest::newRow("a list of targets") << (QStringList(design) << "--lfull"
                                                               << "12.5"
                                                               << "--lfull"
                                                               << "50")
                                       << QByteArray() << QStringList{"16", "8"} << QString();
    // p turns fastest: 12.5 at p = 0.05 and 0.1, then 50 at both. An empty text leaves a value
    // unchecked; for 12.5 at p = 0.1 it would be 16 over the square root of 2, about 11.31, which
    // has no short form to compare with.
    QTest::newRow("targets turn slower than a sweep")
        << QStringList{"--ia",       "60",      "--uwe", "300",     "--p",
                       "0.05:0.1:2", "--lfull", "12.5",  "--lfull", "50"}
        << QByteArray() << QStringList{"16", "", "8", ""} << QString();
    // No target stands on the command line, so the result column that a plain run skips gives each
    // row its own target here.
    QTest::newRow("each row's target from its result column, with its unit")
        << QStringList()
        << QByteArray("Nazwa;Ia [mA];Uwe [V];p;Lfull [H]\nA;60;300;0,05;12,5\n"
                      "B;60;300;0,05;50\n")
        << QStringList{"16", "8"} << QString();
    // The 50 of the command line goes before the 12.5 in the file: C comes out as 8, and the
    // column is named as skipped.
    QTest::newRow("a target on the command line, the file's column skipped")
        << QStringList{"--lfull", "50"} << QByteArray("Ia,Uwe,p,Lfull\n60,300,0.05,12.5\n")
        << QStringList{"8"} << FromStdin + QStringLiteral(": pominięte kolumny wyników: Lfull\n");
    // Either column could be the target and nothing says which, so the run is refused rather than
    // settled by the order of the columns.
    QTest::newRow("columns of two results")
        << QStringList() << QByteArray("Ia,Uwe,p,Lfull,k\n60,300,0.05,12.5,80\n") << QStringList()
        << FromStdin
            + QStringLiteral(": --find bez wartości wyniku bierze ją z kolumny jednego wyniku, a "
                             "plik ma kolumny Lfull, k: podaj wartość opcją albo zostaw jedną "
                             "z nich\n");
    QTest::newRow("no result's column")
        << QStringList() << QByteArray("Ia,Uwe,p\n60,300,0.05\n") << QStringList()
        << FromStdin
            + QStringLiteral(": --find bez wartości wyniku wymaga jego kolumny w pliku, np. "
                             "„Lhalf”, albo opcji --lhalf W\n");
    QTest::newRow("a target that is no number")
        << QStringList() << QByteArray("Ia,Uwe,p,Lfull\n60,300,0.05,dużo\n") << QStringList()
        << FromStdin + QStringLiteral(", wiersz 2: Lfull „dużo”: wartość wyniku musi być liczbą\n");
}

void TestLampoweIo::findTargets()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, capacitors);
    QFETCH(QString, err);

    QStringList command{"filtr", "--find", "c", "--format", "csv"};
    // Only the rows with a file ask for standard input; the others take all their inputs from the
    // command line.
    if (!file.isEmpty())
        command << "--from"
                << "-";
    const auto run = Run(command + arguments, Polish, file);
    QCOMPARE(run.err, err);
    // An empty list marks a command that has to be refused, so there are no records to look at.
    if (capacitors.isEmpty()) {
        QCOMPARE(run.status, 2);
        return;
    }
    QList<QStringList> records = CsvRecords(run.out);
    // Looked up by name, because a label column such as Nazwa moves C to the right.
    const qsizetype c = records.first().indexOf("C");
    QCOMPARE(records.size(), capacitors.size() + 1);
    for (qsizetype i = 0; i < capacitors.size(); ++i)
        if (!capacitors[i].isEmpty())
            QCOMPARE(records[i + 1][c], capacitors[i]);
}
