// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "filtr/computefilter.h"
#include "filtr/filterformulas.h"
#include "filtr/filtrcontrols.h"

#include "common/calccore/notice.h"

#include <QLocale>
#include <QTest>

using namespace filtr;
using calc::CalcOutcome;
using calc::LabelWrite;
using calc::Notice;

namespace {

// Runs the filter calculation on fixed inputs and compares the label texts and notices with known
// ones. Qt Test calls outcome_data first, then outcome once for each row it added, with this
// Polish locale. The remaining tests either call FilterFormulas directly, where the exact doubles
// matter, or repeat a calculation with an English locale.
const QLocale Polish(QLocale::Polish, QLocale::Poland);

// The rows compare whole lists, so the order here must stay the one ComputeFilter writes in: Umin,
// k, Lfull, Lhalf.
QList<LabelWrite> Writes(const QString &umin, const QString &k, const QString &lfull,
                         const QString &lhalf)
{
    namespace out = filtr::out;
    return {{out::Umin.label, umin},
            {out::k.label, k},
            {out::Lfull.label, lfull},
            {out::Lhalf.label, lhalf}};
}

} // namespace

class TestComputeFilter : public QObject
{
    Q_OBJECT
private slots:
    void outcome_data();
    void outcome();
    void formulasAtTheLimit();
    void halfWaveIsFourTimesFullWave();
    void englishLocale();
};

void TestComputeFilter::outcome_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<CalcOutcome>("expected");

    const CalcOutcome invalid = CalcOutcome::of(InvalidValueNotice());
    const CalcOutcome notANumber = CalcOutcome::of(NotANumberNotice());

    // Load resistance 300 / 100 = 3, hum at C1 320 / (3 x 50) = 2.133, k = 2.133 / 0.1 = 21.33,
    // and Lfull = 21.33 x 2.5 / 50 = 1.067.
    QTest::newRow("example 100 300 50 0.1")
        << QStringList{"100", "300", "50", "0,1"}
        << CalcOutcome{Writes("330", "21,3333333333333", "1,06666666666667", "4,26666666666667"),
                       {}};
    // Here the resistance is 5 and the hum 320 / (5 x 16) = 4, so k = 4 / 0.05 = 80, below the
    // limit. The next row lowers p to 0.02, which gives 200 and the warning beside the results.
    QTest::newRow("example 60 300 16 0.05") << QStringList{"60", "300", "16", "0,05"}
                                            << CalcOutcome{Writes("330", "80", "12,5", "50"), {}};
    QTest::newRow("example with warning")
        << QStringList{"60", "300", "16", "0,02"}
        << CalcOutcome{Writes("330", "200", "31,25", "125"), {FiltrationWarningNotice()}};
    // The limit itself is allowed: the comparison is k > 120.
    QTest::newRow("k exactly 120, no warning")
        << QStringList{"120", "320", "1", "1"}
        << CalcOutcome{Writes("352", "120", "300", "1200"), {}};
    // The label reads 120, as in the row before, but the double behind it is slightly larger, and
    // the warning goes by the double.
    QTest::newRow("k a bit above 120 in doubles")
        << QStringList{"120", "320", "10", "0,1"}
        << CalcOutcome{Writes("352", "120", "30", "120"), {FiltrationWarningNotice()}};
    QTest::newRow("dot as decimal point") << QStringList{"60", "300", "16", "0.05"}
                                          << CalcOutcome{Writes("330", "80", "12,5", "50"), {}};
    QTest::newRow("spaces around numbers") << QStringList{" 60", "300 ", "16", "\t0,05"}
                                           << CalcOutcome{Writes("330", "80", "12,5", "50"), {}};

    QTest::newRow("p zero") << QStringList{"60", "300", "16", "0"} << invalid;
    QTest::newRow("Ia negative") << QStringList{"-100", "300", "50", "0,1"} << invalid;
    // Negative zero is not above zero, so it is refused like 0.
    QTest::newRow("Uwe negative zero") << QStringList{"60", "-0", "16", "0,05"} << invalid;
    QTest::newRow("C zero") << QStringList{"60", "300", "0", "0,02"} << invalid;
    QTest::newRow("all zero, one notice") << QStringList{"0", "0", "0", "0"} << invalid;

    // The gate runs before any text is read, so an empty box gives no writes and no notice even
    // when another box holds a bad value.
    QTest::newRow("Text4 empty, Text1 zero") << QStringList{"0", "300", "16", ""} << CalcOutcome{};
    QTest::newRow("Text1 empty") << QStringList{"", "300", "16", "0,05"} << CalcOutcome{};
    QTest::newRow("all empty") << QStringList{"", "", "", ""} << CalcOutcome{};
    QTest::newRow("space passes the gate") << QStringList{" ", "300", "16", "0,05"} << notANumber;
    QTest::newRow("letters") << QStringList{"60", "x", "16", "0,05"} << notANumber;
    // All four texts are read before any value is tested, so the unreadable p wins over the zero
    // in Ia.
    QTest::newRow("not a number beats zero") << QStringList{"0", "300", "16", "abc"} << notANumber;

    // 1e300 / 1e-300 overflows to infinity, which makes the hum and k zero. Umin is still a normal
    // number, but one bad result refuses them all.
    QTest::newRow("overflow") << QStringList{"1e-300", "1e300", "16", "0,05"}
                              << CalcOutcome::of(calc::ImpossibleNotice());
    // The resistance is already 0 after the first division, and 320 / 0 makes k infinite.
    QTest::newRow("R times C underflows") << QStringList{"1e300", "1e-300", "1e-300", "0,05"}
                                          << CalcOutcome::of(calc::ImpossibleNotice());
    // k is about 7.9e-175, still a normal double. Lfull would be about 2e-324, less than half the
    // smallest subnormal, and rounds to 0.
    QTest::newRow("full-wave choke underflows")
        << QStringList{"1", "1", "1e150", "4,05e26"} << CalcOutcome::of(calc::ImpossibleNotice());
    QTest::newRow("k underflows") << QStringList{"1", "1e200", "1e100", "1e300"}
                                  << CalcOutcome::of(calc::ImpossibleNotice());
}

void TestComputeFilter::outcome()
{
    QFETCH(QStringList, texts);
    QFETCH(CalcOutcome, expected);
    const CalcOutcome got = ComputeFilter(texts, Polish);
    QCOMPARE(got.writes, expected.writes);
    QCOMPARE(got.notices, expected.notices);
}

// The warning is decided on the double k itself, with no tolerance.
void TestComputeFilter::formulasAtTheLimit()
{
    // The comparisons use == on purpose: these inputs give exactly 120, and a tolerance would hide
    // on which side of the limit k falls.
    const FilterResults exact = FilterFormulas({120, 320, 1, 1});
    QVERIFY(exact.k == 120.0);
    QVERIFY(exact.Lfull == 300.0);

    // 320 x 1.1 falls exactly halfway between two doubles and rounds to the even one.
    const FilterResults above = FilterFormulas({120, 320, 10, 0.1});
    // This is the next double above 120; the spacing there is about 1.4e-14.
    QVERIFY(above.k == 120.00000000000001);
    QVERIFY(above.Umin == 352.0);
    QVERIFY(above.Lfull == 30.000000000000007);
    QVERIFY(above.Lhalf == 120.00000000000003);
}

void TestComputeFilter::halfWaveIsFourTimesFullWave()
{
    const FilterInputs inputs[] = {
        {100, 300, 50, 0.1}, {0.37, 512.3, 3.3, 0.07}, {1e-3, 1e3, 1e4, 1e-2}};
    for (const FilterInputs &in : inputs) {
        const FilterResults r = FilterFormulas(in);
        // Exact equality holds because k x 10 and k x 2.5 differ by a factor of four, a power of
        // two, so both round alike, and so do the divisions by C.
        QVERIFY(r.Lhalf == 4 * r.Lfull);
    }
}

void TestComputeFilter::englishLocale()
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const CalcOutcome got = ComputeFilter({"100", "300", "50", "0.1"}, english);
    QCOMPARE(got.writes, Writes("330", "21.3333333333333", "1.06666666666667", "4.26666666666667"));
    // A comma is not accepted as the decimal sign here, whereas the Polish locale accepts the dot
    // as well.
    QCOMPARE(ComputeFilter({"100", "300", "50", "0,1"}, english).notices,
             QList<Notice>{NotANumberNotice()});
}

QTEST_APPLESS_MAIN(TestComputeFilter)
#include "tst_computefilter.moc"
