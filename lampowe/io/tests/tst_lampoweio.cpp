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
};

void TestLampoweIo::textFormat()
{
    // Captions with their section headings, values as the window shows them, units.
    const QString filterOut = QStringLiteral(
        "minimalne wymagane napięcie pracy kondensatorów: 330 [V]\n"
        "wymagana wartość filtracji: 80\n"
        "współpraca z prostownikiem pełnookresowym, wymagana indukcyjność dławika: 12%1 [H]\n"
        "współpraca z prostownikiem półokresowym, wymagana indukcyjność dławika: 50 [H]\n");
    QCOMPARE(Run(Arguments("filtr", FilterExample2()), Polish).out, filterOut.arg(",5"));
    QCOMPARE(Run(Arguments("filtr", {"60", "300", "16", "0.05"}), English).out,
             filterOut.arg(".5"));

    const auto b =
        Run(Arguments("pentak", {"40", "300", "9", "12,5", "200", "5", "40", "4", "0,5"}), Polish);
    const QStringList lines = b.out.split(u'\n', Qt::SkipEmptyParts);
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
    QCOMPARE(a.out.count(u'\n'), 11);
    QVERIFY(!a.out.contains("Rs2"));
    QVERIFY(!a.out.contains("Cs2"));

    // A sweep names each design's inputs, as the calculation got them, above its results.
    const auto sweep =
        Run({"filtr", "--ia", "60", "--uwe", "300", "--c", "16:32:2", "--p", "0,05"}, Polish);
    QCOMPARE(sweep.status, 0);
    const QStringList blocks = sweep.out.split("\n\n");
    QCOMPARE(blocks.size(), 2);
    QVERIFY(blocks[0].startsWith("Ia=60; Uwe=300; C=16; p=0,05\n  minimalne wymagane"));
    QVERIFY(blocks[1].startsWith("Ia=60; Uwe=300; C=32; p=0,05\n"));
    QVERIFY(blocks[1].contains("\n  wymagana wartość filtracji: 40\n"));

    // White space around a fixed value, which the number rules allow, stays out of that line.
    const auto spaced =
        Run({"filtr", "--ia", "60\n", "--uwe", " 300", "--c", "16:32:2", "--p", "0,05\t"}, Polish);
    QCOMPARE(spaced.status, 0);
    QVERIFY(spaced.out.startsWith("Ia=60; Uwe=300; C=16; p=0,05\n  minimalne wymagane"));
}

void TestLampoweIo::batches_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QStringList>>("expected"); // the CSV output without its header

    const QStringList options = {"--ia", "60", "--uwe", "300"};
    QTest::newRow("columns in any order, options fill the rest")
        << options << QByteArray("p,C\n0.05,16\n0.02,16\n")
        << QList<QStringList>{{"60", "300", "16", "0.05", "330", "80", "12.5", "50", ""},
                              {"60", "300", "16", "0.02", "330", "200", "31.25", "125",
                               filtr::FiltrationWarningNotice().text}};
    QTest::newRow("quotes, CR LF, a byte order mark, blank lines and spaces")
        << options << QByteArray("\xEF\xBB\xBF\"C\", p\r\n\r\n 16 ,\"0.05\"\r\n\r\n")
        << QList<QStringList>{{"60", "300", "16", "0.05", "330", "80", "12.5", "50", ""}};
    QTest::newRow("symbols in any case, exponents")
        << QStringList{"--uwe", "300"} << QByteArray("IA,c,P\n6e1,1.6E+1,5e-2\n")
        << QList<QStringList>{{"60", "300", "16", "0.05", "330", "80", "12.5", "50", ""}};
    QTest::newRow("rows times a sweep, the rows slowest")
        << QStringList{"--ia", "60", "--uwe", "300", "--c", "16:32:2"}
        << QByteArray("p\n0.05\n0.1\n")
        << QList<QStringList>{{"60", "300", "16", "0.05", "330", "80", "12.5", "50", ""},
                              {"60", "300", "32", "0.05", "330", "40", "3.125", "12.5", ""},
                              {"60", "300", "16", "0.1", "330", "40", "6.25", "25", ""},
                              {"60", "300", "32", "0.1", "330", "20", "1.5625", "6.25", ""}};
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
    QCOMPARE(run.status, 1);
    const QJsonArray rows = QJsonDocument::fromJson(run.out.toUtf8()).array();
    QCOMPARE(rows.size(), 3);
    QVERIFY(rows[0].toObject()["Rs2"].isNull());
    QCOMPARE(rows[1].toObject()["Rs2"].toDouble(), 20.0);
    QCOMPARE(rows[2].toObject()["notices"].toArray()[0].toObject()["text"].toString(),
             pentak::CathodeCapacitorNotice().text);

    const auto missing = Run({"pentak", "--from", dir.filePath("brak.csv")}, Polish);
    QCOMPARE(missing.status, 2);
    QVERIFY(missing.err.startsWith("lampowe pentak: nie można otworzyć pliku "
                                   + dir.filePath("brak.csv") + ": "));
    QCOMPARE(missing.err.count(u'\n'), 1);
    QCOMPARE(missing.out, QString());
}

void TestLampoweIo::ownCsvReadsBack()
{
    const QStringList sweep = {"pentak", "--f",      "10:100:4:log", "--ua",  "250",       "--s",
                               "11,3",   "--es",     "7,3",          "--us2", "200:250:3", "--is2",
                               "5,5",    "--ia",     "48",           "--zgl", "8",         "--rs",
                               "0,3",    "--format", "csv"};
    const auto first = Run(sweep, Polish);
    QCOMPARE(first.status, 1); // the lowest frequency needs too large a cathode capacitor
    const auto again =
        Run({"pentak", "--from", "-", "--format", "csv"}, English, first.out.toUtf8());
    QCOMPARE(again.status, 1);
    QCOMPARE(again.out, first.out);
}

void TestLampoweIo::polishSpreadsheetsIn_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<QStringList>>("expected"); // the plain CSV output without its header

    const QStringList example2 = {"60", "300", "16", "0.05", "330", "80", "12.5", "50", ""};
    QTest::newRow("semicolons and decimal commas, as saved")
        << QByteArray("Ia;Uwe;C;p\n60;300;16;0,05\n100;300;50;0,1\n") << QStringList()
        << QList<QStringList>{example2,
                              {"100", "300", "50", "0.1", "330", "21.3333333333333",
                               "1.06666666666667", "4.26666666666667", ""}};
    QTest::newRow("a byte order mark, CR LF, quotes, a dot too")
        << QByteArray("\xEF\xBB\xBF\"p\";C\r\n\"0,05\";16.0\r\n\r\n")
        << QStringList{"--ia", "60", "--uwe", "300"} << QList<QStringList>{example2};
    QTest::newRow("a plain file with a byte order mark and CR LF")
        << QByteArray("\xEF\xBB\xBFIa,Uwe,C,p\r\n60,300,16,0.05\r\n") << QStringList()
        << QList<QStringList>{example2};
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
        QCOMPARE(CsvRecords(run.out), QList<QStringList>{FiltrHeader} + expected);
    }
}

void TestLampoweIo::polishSpreadsheetsOut()
{
    const auto one = Run(Arguments("filtr", {"60", "300", "16", "0.05"}) << "--format"
                                                                         << "csv-pl",
                         English);
    QCOMPARE(one.status, 0);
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
    QCOMPARE(CsvRecords(polish.out).size(), 13);
    const auto back =
        Run({"pentak", "--from", "-", "--format", "csv-pl"}, English, polish.out.toUtf8());
    QCOMPARE(back.status, 1);
    QCOMPARE(back.out, polish.out);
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
    const QStringList sweep = Arguments("filtr", {"60", "300", "1:1000:100000", "0,05"});
    QTest::newRow("text") << example << false << results;
    QTest::newRow("csv, 100000 rows") << (QStringList(sweep) << "--format"
                                                             << "csv")
                                      << false << results;
    QTest::newRow("json, 100000 rows")
        << (QStringList(sweep) << "--format=json") << false << results;
    QTest::newRow("help") << QStringList{"--help"} << false << results;
    QTest::newRow("version") << QStringList{"--version"} << false << results;
    QTest::newRow("a notice on standard error")
        << Arguments("filtr", {"60", "300", "16", "0,02"}) << true << QString();
    QTest::newRow("a usage error on standard error") << QStringList{"filter"} << true << QString();
}

// What a full disk does to either stream, through the program's own stream over a descriptor.
void TestLampoweIo::writeFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, errorFails);
    QFETCH(QString, message);

    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0)
        QSKIP("no /dev/full");
    lampowe::DescriptorOutput fullBuffer(full);
    std::ostream fullStream(&fullBuffer);
    std::ostringstream other;
    QBuffer input;
    input.open(QIODevice::ReadOnly);
    const int status = errorFails
        ? lampowe::RunLampowe(arguments, &input, other, fullStream, Polish)
        : lampowe::RunLampowe(arguments, &input, fullStream, other, Polish);
    ::close(full);
    QCOMPARE(status, lampowe::WriteFailed);
    if (!errorFails)
        QCOMPARE(QString::fromStdString(other.str()), message);
    QCOMPARE(fullBuffer.error(), ENOSPC);
}

void TestLampoweIo::batchRowsLeaveMemory()
{
    // Rows enough for several blocks in the temporary file, and a last block part full.
    constexpr qsizetype Width = 9;
    const qint64 rows = 3 * qint64(lampowe::BatchRows::MemoryValues) / Width + 5;
    for (const qint64 count : {qint64(0), qint64(7), rows}) {
        lampowe::BatchRows designs(Width);
        QList<double> row(Width);
        for (qint64 r = 0; r < count; ++r) {
            for (qsizetype k = 0; k < Width; ++k)
                row[k] = double(r) + double(k) / 16;
            designs.append(row);
        }
        designs.finish();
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
        return k == 0
            ? QString()
            : QStringLiteral("Zasilacz ł%1;\"%2\"").arg(r).arg(QString(int(r % 50), u'ż'));
    };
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
