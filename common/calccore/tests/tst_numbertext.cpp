// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calccore/computegate.h"
#include "common/calccore/numbertext.h"

#include <QLocale>
#include <QTest>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

using namespace calc;

// Checks the two directions between numbers and text, and the gate over a form's input texts.
// Reading is tested with IsNumberText and ReadNumber side by side, which must agree on each row
// whether a text is a number. Writing is tested with FormatResult against fixed texts, against
// ReadNumber, and against the C library's printf. The locale is passed in with each call, so one
// run covers Polish, English and German rules.
Q_DECLARE_METATYPE(QLocale)

namespace {
const QLocale Polish(QLocale::Polish, QLocale::Poland);
const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);
} // namespace

class TestNumberText : public QObject
{
    Q_OBJECT
private slots:
    void accepted_data();
    void accepted();
    void rejected_data();
    void rejected();
    void format_data();
    void format();
    void formatReadsBack();
    void formatAgreesWithPrintf();
    void gate();
};

void TestNumberText::accepted_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("pl comma") << Polish << "0,05" << 0.05;
    // Polish takes the dot as a decimal separator beside the comma. German does not, because there
    // the dot groups thousands; the rejected rows hold that case.
    QTest::newRow("pl dot too") << Polish << "0.05" << 0.05;
    QTest::newRow("pl integer") << Polish << "300" << 300.0;
    QTest::newRow("pl sign minus") << Polish << "-100" << -100.0;
    QTest::newRow("pl sign plus") << Polish << "+7,3" << 7.3;
    QTest::newRow("pl exponent") << Polish << "2,5E-3" << 0.0025;
    QTest::newRow("pl lower exponent") << Polish << "1e3" << 1000.0;
    QTest::newRow("pl exponent plus") << Polish << "1E+15" << 1e15;
    QTest::newRow("pl no leading digit") << Polish << ",5" << 0.5;
    QTest::newRow("pl no trailing digit") << Polish << "5," << 5.0;
    QTest::newRow("pl spaces around") << Polish << "  12,5\t" << 12.5;
    // A no-break space is trimmed at the ends like any other space, but between digits it makes
    // the text invalid, as the rejected rows show.
    QTest::newRow("pl nbsp around") << Polish << QString::fromUtf8("\u00a012,5\u00a0") << 12.5;
    QTest::newRow("pl zero") << Polish << "0" << 0.0;
    QTest::newRow("pl nearest double") << Polish << "0,1" << 0.1;
    QTest::newRow("pl largest double")
        << Polish << "1,7976931348623157e308" << std::numeric_limits<double>::max();
    // Rounded to 15 digits, the largest double becomes slightly greater than itself, and a plain
    // conversion would overflow. It must still read as the largest double, or a result that
    // FormatResult wrote could not be read back.
    QTest::newRow("pl largest in 15 digits")
        << Polish << "1,79769313486232E+308" << std::numeric_limits<double>::max();
    // Leading zeros alone must not make a text too long to read: 400 of them stand before 1,5.
    QTest::newRow("pl long digits") << Polish << QString(400, u'0') + "1,5" << 1.5;
    QTest::newRow("en dot") << English << "0.05" << 0.05;
    QTest::newRow("en exponent") << English << "2.5E-3" << 0.0025;
    QTest::newRow("de comma") << German << "0,05" << 0.05;
}

void TestNumberText::accepted()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(double, value);
    QVERIFY(IsNumberText(text, locale));
    const auto read = ReadNumber(text, locale);
    QVERIFY(read.has_value());
    // The comparison is exact, so reading has to give the nearest double. Seventeen digits in the
    // failure message are enough to tell any two doubles apart.
    QVERIFY2(*read == value, qPrintable(QString::number(*read, 'g', 17)));
}

void TestNumberText::rejected_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    QTest::newRow("pl empty") << Polish << "";
    QTest::newRow("pl spaces") << Polish << "   ";
    QTest::newRow("pl letter") << Polish << "a";
    QTest::newRow("pl digits then letter") << Polish << "12a";
    // Grouping is refused in each locale here, never skipped, so a mistaken separator cannot turn
    // 1,000 into a thousand or into one.
    QTest::newRow("pl group nbsp") << Polish << QString::fromUtf8("1\u00a0000");
    QTest::newRow("pl two separators") << Polish << "1,2,3";
    QTest::newRow("pl comma and dot") << Polish << "1,2.3";
    QTest::newRow("pl sign alone") << Polish << "-";
    QTest::newRow("pl separator alone") << Polish << ",";
    QTest::newRow("pl two signs") << Polish << "--1";
    QTest::newRow("pl inner space") << Polish << "1 2";
    QTest::newRow("pl hexadecimal") << Polish << "0x1A";
    QTest::newRow("pl inf") << Polish << "inf";
    QTest::newRow("pl nan") << Polish << "nan";
    QTest::newRow("pl infinity") << Polish << "Infinity";
    QTest::newRow("pl exponent without digits") << Polish << "1e";
    QTest::newRow("pl exponent alone") << Polish << "e5";
    // A value out of range is no number at all: overflow does not give infinity, and underflow, as
    // in 1e-400 below, does not give zero.
    QTest::newRow("pl overflow") << Polish << "1e400";
    QTest::newRow("pl negative overflow") << Polish << "-1e400";
    // One more in the fifteenth digit than the text accepted as the largest double, so the
    // allowance ends right there.
    QTest::newRow("pl just past 15-digit largest") << Polish << "1,79769313486233E+308";
    QTest::newRow("pl underflow") << Polish << "1e-400";
    // Only the digits 0 to 9 count, although Unicode classes these as decimal digits too.
    QTest::newRow("pl arabic-indic digits") << Polish << QString::fromUtf8("\u0661\u0662");
    QTest::newRow("pl fullwidth digit") << Polish << QString::fromUtf8("\uff11");
    QTest::newRow("en comma") << English << "0,05";
    QTest::newRow("en grouping") << English << "1,000";
    QTest::newRow("de dot is grouping") << German << "0.05";
    QTest::newRow("de grouping") << German << "1.000";
}

void TestNumberText::rejected()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QVERIFY(!IsNumberText(text, locale));
    QVERIFY(!ReadNumber(text, locale).has_value());
}

void TestNumberText::format_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("pl 15 digits") << Polish << 21.333333333333332 << "21,3333333333333";
    QTest::newRow("en 15 digits") << English << 21.333333333333332 << "21.3333333333333";
    // At 15 digits this is 30,0000000000000, and the trailing zeros go together with the
    // separator.
    QTest::newRow("pl rounds to integer") << Polish << 30.000000000000007 << "30";
    QTest::newRow("pl integer") << Polish << 330.0 << "330";
    QTest::newRow("pl trailing zeros") << Polish << 12.5 << "12,5";
    // This row and the next three fix where the notation changes: 0,0001 and 999999999999999 are
    // the last plain powers at each end, while 1E-05 and 1E+15 take an exponent of at least two
    // digits.
    QTest::newRow("pl small exponent") << Polish << 1e-05 << "1E-05";
    QTest::newRow("pl lowest plain") << Polish << 0.0001 << "0,0001";
    QTest::newRow("pl highest plain") << Polish << 999999999999999.0 << "999999999999999";
    QTest::newRow("pl large exponent") << Polish << 1e15 << "1E+15";
    QTest::newRow("pl exponent with fraction") << Polish << 2.5e-7 << "2,5E-07";
    QTest::newRow("pl negative") << Polish << -136.44859813084113 << "-136,448598130841";
    QTest::newRow("pl zero") << Polish << 0.0 << "0";
    QTest::newRow("pl no grouping") << Polish << 1234567.0 << "1234567";
    QTest::newRow("en no grouping") << English << 1234567.0 << "1234567";
    QTest::newRow("pl three digit exponent") << Polish << 1e300 << "1E+300";
}

void TestNumberText::format()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FormatResult(value, locale), text);
}

// A result shown on screen must read back as the same number to 15 digits.
void TestNumberText::formatReadsBack()
{
    const double values[] = {21.333333333333332,
                             1e-05,
                             -0.7811,
                             5208.333333333333,
                             1e15,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min()};
    for (const QLocale &locale : {Polish, English}) {
        for (double value : values) {
            const auto read = ReadNumber(FormatResult(value, locale), locale);
            QVERIFY(read.has_value());
            // Rounding to 15 digits moves a value by at most 5 parts in 1e15, which is within this
            // relative bound. For denorm_min the product underflows to zero, so that value must
            // come back exactly.
            QVERIFY2(std::abs(*read - value) <= std::abs(value) * 1e-14,
                     qPrintable(FormatResult(value, locale)));
        }
    }
}

// Against C's own "%.15G" (the test runs in the C locale), over every decade, the values
// where the shortest and the rounded text part ways, and random bit patterns.
void TestNumberText::formatAgreesWithPrintf()
{
    // Some values sit at a change of notation: 9.99999999999999e-5 has just 15 digits and keeps
    // its exponent, while 999999999999999.9 rounds up to 1E+15.
    QList<double> values{0.1,
                         0.3,
                         1.0 / 3,
                         2.0 / 3,
                         5e-324,
                         2.2250738585072014e-308,
                         1e-5,
                         9.99999999999999e-5,
                         1e-4,
                         0.00012345,
                         123456789012345.0,
                         999999999999999.0,
                         999999999999999.9,
                         1e15,
                         1e16,
                         1.5e300,
                         -0.0,
                         1e21,
                         123.456,
                         100.00000000000001,
                         5208.333333333333};
    // The range starts among the subnormal numbers. The neighbour just below each power of ten has
    // to round up across a decade, and 3.7 times the last power overflows to infinity, which the
    // check below skips.
    for (int e = -320; e <= 308; ++e) {
        values << std::pow(10.0, e) << 3.7 * std::pow(10.0, e)
               << std::nextafter(std::pow(10.0, e), 0.0);
    }
    // A fixed seed gives the same bit patterns on each run, so a failure can be repeated.
    std::mt19937_64 bits(20261222);
    for (int i = 0; i < 200000; ++i)
        values << std::bit_cast<double>(bits());
    for (double magnitude : std::as_const(values)) {
        // Random bits also form NaN and infinities, which are left out of the comparison.
        if (!std::isfinite(magnitude))
            continue;
        for (double v : {magnitude, -magnitude}) {
            char buffer[64];
            // The longest text, such as -1.23456789012345E+300, has 22 characters, so the buffer
            // cannot cut it short.
            std::snprintf(buffer, sizeof buffer, "%.15G", v);
            QCOMPARE(FormatResult(v, English), QString::fromLatin1(buffer));
        }
    }
}

void TestNumberText::gate()
{
    QVERIFY(ComputeGate({"1", "2", "3"}));
    // The gate looks only for empty texts. A space or a letter passes it, so whoever reads the
    // numbers afterwards must still handle text that is not one.
    QVERIFY(ComputeGate({"1", " ", "x"}));
    QVERIFY(!ComputeGate({"1", "", "3"}));
    QVERIFY(!ComputeGate({"", "", ""}));
    // With no texts there is no empty one, so the gate is open.
    QVERIFY(ComputeGate({}));
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
