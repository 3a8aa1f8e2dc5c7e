// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// What a design is: sweeps and their points, the plan of a run and its limit, the texts of
// numbers that read back exactly.
#include "common/calccore/numbertext.h"
#include "lampowe/design/calculation.h"
#include "lampowe/design/designplan.h"
#include "lampowe/design/errors.h"
#include "lampowe/design/limits.h"
#include "lampowe/design/localenumbers.h"
#include "lampowe/design/sweeps.h"

#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <cmath>
#include <cstdlib>

namespace {

// Checks that doubles keep their bits on the way from a sweep to a design's texts and back, and
// that a run holds at most MaxRunRows rows. The sweeps are tried first on their own, then through
// a DesignPlan whose rows are compared with ranges built apart from it. Doubles are compared as
// 64-bit patterns, because QCOMPARE on doubles allows a small relative difference. The random
// tests use fixed seeds, so a failing case comes back on the next run.
const QLocale Polish(QLocale::Polish, QLocale::Poland);
const QLocale English(QLocale::English, QLocale::UnitedStates);

} // namespace

class TestLampoweDesign : public QObject
{
    Q_OBJECT

private slots:
    void sweepPointsAreExactAtTheEnds();
    void sweptValuesReachTheCalculationExactly();
    void shortestTextsReadBack();
    void rowLimit();
};

void TestLampoweDesign::sweepPointsAreExactAtTheEnds()
{
    QRandomGenerator random(13);
    for (int trial = 0; trial < 2000; ++trial) {
        const bool log = trial % 2 == 1;
        // bounded(-12.0) scales a draw from [0, 1) by -12, so the exponent lies in (-6, 6] and a
        // logarithmic end is positive. A linear end lies in [-1000, 1000). The ends come in either
        // order.
        const double a =
            log ? std::pow(10.0, random.bounded(-12.0) + 6) : random.bounded(2000.0) - 1000;
        const double b =
            log ? std::pow(10.0, random.bounded(-12.0) + 6) : random.bounded(2000.0) - 1000;
        // From 2 to 501 points, so the first and the last are different points.
        const qint64 count = 2 + random.bounded(500);
        const lampowe::SweepRange range(a, b, count, log);
        QCOMPARE(std::bit_cast<quint64>(range.at(0)), std::bit_cast<quint64>(a));
        QCOMPARE(std::bit_cast<quint64>(range.at(count - 1)), std::bit_cast<quint64>(b));
        for (qint64 i = 1; i < count; ++i) {
            const double step = range.at(i) - range.at(i - 1);
            // Points must not turn back on the way to b, but two neighbours may round to the same
            // double, hence >= and <=.
            QVERIFY2(a < b ? step >= 0 : step <= 0, qPrintable(QString::number(i)));
        }
    }
}

// What the calculation reads from the text of a swept value is the swept double itself, in
// every locale, however many digits it has.
void TestLampoweDesign::sweptValuesReachTheCalculationExactly()
{
    for (const QLocale &locale : {Polish, English, QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::Swedish, QLocale::Sweden), QLocale::c()}) {
        const lampowe::LocaleNumbers numbers(locale);
        // Inputs 0 and 1 are fixed; 2 has 1000 points and 3 has 37, which makes 1000 * 37 = 37000
        // rows.
        const QList<lampowe::InputValue> values = {
            {0, "60"},
            {1, "300"},
            {2, numbers.roundTripText(1e-7) + ':' + numbers.roundTripText(0.1) + ":1000:log"},
            {3, numbers.roundTripText(-1.5) + ':' + numbers.roundTripText(7.7) + ":37"}};
        lampowe::DesignPlan plan(lampowe::FiltrCalculation(), values, numbers, {});
        QCOMPARE(plan.rows(), 37000);
        // The expected points come from the doubles themselves, not from texts, so an error in
        // writing or reading the ends would show.
        const lampowe::SweepRange c(1e-7, 0.1, 1000, true);
        const lampowe::SweepRange p(-1.5, 7.7, 37, false);
        lampowe::Design design;
        for (qint64 row = 0; plan.next(design); ++row) {
            const auto readC = calc::ReadNumber(design.texts[2], locale);
            const auto readP = calc::ReadNumber(design.texts[3], locale);
            QVERIFY(readC && readP);
            // The last sweep turns fastest: row 36 is c.at(0) with p.at(36), row 37 is c.at(1)
            // with p.at(0).
            QCOMPARE(std::bit_cast<quint64>(*readC), std::bit_cast<quint64>(c.at(row / 37)));
            QCOMPARE(std::bit_cast<quint64>(*readP), std::bit_cast<quint64>(p.at(row % 37)));
            // The plan's numbers are the same doubles: nothing downstream reads the texts again.
            QCOMPARE(std::bit_cast<quint64>(design.values[2]), std::bit_cast<quint64>(*readC));
            QCOMPARE(std::bit_cast<quint64>(design.values[3]), std::bit_cast<quint64>(*readP));
            QCOMPARE(design.texts[0], "60");
        }
    }
}

void TestLampoweDesign::shortestTextsReadBack()
{
    QRandomGenerator random(11);
    for (const QLocale &locale : {Polish, English, QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::Swedish, QLocale::Sweden),
                                  QLocale(QLocale::Arabic, QLocale::Egypt), QLocale::c()}) {
        const lampowe::LocaleNumbers numbers(locale);
        for (int i = 0; i < 20000; ++i) {
            double value = 0;
            // Random bits cover the whole range of exponents, subnormals included; infinities and
            // NaN are drawn again.
            do
                value = std::bit_cast<double>(random.generate64());
            while (!std::isfinite(value));
            const QString text = numbers.roundTripText(value);
            const auto back = calc::ReadNumber(text, locale);
            QVERIFY2(back && std::bit_cast<quint64>(*back) == std::bit_cast<quint64>(value),
                     qPrintable(locale.name() + u' ' + text));
            // A new string for each value, since appendDotText adds to what is already there.
            std::string dot;
            lampowe::LocaleNumbers::appendDotText(dot, value);
            QCOMPARE(std::bit_cast<quint64>(std::strtod(dot.c_str(), nullptr)),
                     std::bit_cast<quint64>(value));
        }
    }
}

void TestLampoweDesign::rowLimit()
{
    const lampowe::LocaleNumbers numbers(Polish);
    const lampowe::Calculation &filtr = lampowe::FiltrCalculation();
    // 1000 * 1 * 1000 * 1 = 1000000 rows, exactly the limit, which must still be accepted.
    QList<lampowe::InputValue> values = {
        {0, "1:2:1000"}, {1, "300"}, {2, "1:1000:1000"}, {3, "0,05"}};
    QCOMPARE(lampowe::DesignPlan(filtr, values, numbers, {}).rows(), lampowe::MaxRunRows);
    // Two points in place of one fixed value double the run to 2000000 rows, so the constructor
    // has to throw.
    values[1].text = "300:301:2";
    QVERIFY_THROWS_EXCEPTION(lampowe::UsageError, lampowe::DesignPlan(filtr, values, numbers, {}));
}

QTEST_GUILESS_MAIN(TestLampoweDesign)
#include "tst_lampowedesign.moc"
