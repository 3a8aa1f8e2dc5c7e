// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calccore/fittedresult.h"
#include "common/calccore/numbertext.h"

#include <QLocale>
#include <QTest>

using namespace calc;

// Checks how FittedResult shortens a result text until the caller's own test of fit accepts it.
// One table gives a full text, a room and the text that must come out. The other builds its texts
// from the locale's own symbols, so it needs no fixed spelling of them. Qt Test runs a slot once
// for each row of the function named like it with _data added, and QFETCH hands that row's columns
// to the slot.
Q_DECLARE_METATYPE(QLocale)

namespace {
const QLocale Polish(QLocale::Polish, QLocale::Poland);
const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale Egyptian(QLocale::Arabic, QLocale::Egypt);
} // namespace

class TestFittedResult : public QObject
{
    Q_OBJECT
private slots:
    void fitted_data();
    void fitted();
    void localeSymbolsKept_data();
    void localeSymbolsKept();
};

// The room is counted in characters, so that each case states the shown text by hand.
void TestFittedResult::fitted_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("full");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("shown");

    QTest::newRow("fits as it is") << Polish << "330" << 10 << "330";
    QTest::newRow("empty") << Polish << "" << 0 << "";
    // The exponent is never given up for digits: E-09 takes four of the eight characters, which
    // leaves 2,67 for the rest.
    QTest::newRow("exponent kept") << Polish << "2,66666666666667E-09" << 8 << "2,67E-09";
    QTest::newRow("exponent kept, rounded up")
        << Polish << "1,06666666666667E-05" << 8 << "1,07E-05";
    QTest::newRow("fraction digits dropped") << Polish << "27,6450742240216" << 6 << "27,645";
    QTest::newRow("integer digits kept") << Polish << "5208,33333333333" << 7 << "5208,33";
    QTest::newRow("rounded, not cut") << Polish << "0,666666666666667" << 4 << "0,67";
    // 0,125 is an exact half at two decimals, so this row tells rounding away from zero (0,13)
    // from rounding to even (0,12).
    QTest::newRow("half rounds away from zero") << Polish << "0,125" << 4 << "0,13";
    // At three digits 9,9999 becomes 10,0, and the zero after the separator is dropped with it.
    QTest::newRow("up across a power of ten") << Polish << "9,9999" << 4 << "10";
    QTest::newRow("up to a hundred") << Polish << "99,96" << 4 << "100";
    QTest::newRow("zeros of a rounded integer") << Polish << "5200,3" << 4 << "5200";
    QTest::newRow("exponent up across a power of ten")
        << Polish << "9,99999999999999E-09" << 5 << "1E-08";
    QTest::newRow("integer too wide: exponent form")
        << Polish << "123456789012345" << 10 << "1,2346E+14";
    // 1,23E-04 would take the same eight characters, so the row also shows that a plain number
    // stays plain when it fits.
    QTest::newRow("small plain number") << Polish << "0,000123456789012" << 8 << "0,000123";
    QTest::newRow("negative") << Polish << "-277,777777777778" << 6 << "-277,8";
    // Even one digit needs seven characters here, so the shortest text comes back although it does
    // not fit.
    QTest::newRow("negative exponent") << Polish << "-1,5E+300" << 5 << "-2E+300";
    QTest::newRow("decimal dot") << English << "21.3333333333333" << 5 << "21.33";
    QTest::newRow("nothing fits: the shortest") << Polish << "2,66666666666667E-09" << 3 << "3E-09";
    QTest::newRow("not a result text") << Polish << "abc" << 1 << "abc";
}

void TestFittedResult::fitted()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, full);
    QFETCH(int, room);
    QFETCH(QString, shown);
    const auto fits = [room](const QString &text) { return text.size() <= room; };
    QCOMPARE(FittedResult(full, locale, fits), shown);
}

void TestFittedResult::localeSymbolsKept_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("ar_EG") << Egyptian;
    QTest::newRow("fa_IR") << QLocale(QLocale::Persian, QLocale::Iran);
    QTest::newRow("pl_PL") << Polish;
}

// Whatever the locale's minus sign and decimal separator are made of, the shown text keeps
// them and reads back as the rounded value.
void TestFittedResult::localeSymbolsKept()
{
    QFETCH(QLocale, locale);
    const QString minus = locale.negativeSign();
    const QString point = locale.decimalPoint();
    const QString full = FormatResult(-2.66666666666667e-09, locale);
    QCOMPARE(full, minus + "2" + point + "66666666666667E-09");
    // The 7 counts what is neither sign nor separator in the expected text: the digits 2, 6 and 7
    // and the four characters of E-09.
    const auto fits = [room = minus.size() + point.size() + 7](const QString &text) {
        return text.size() <= room;
    };
    const QString shown = FittedResult(full, locale, fits);
    QCOMPARE(shown, minus + "2" + point + "67E-09");
    QCOMPARE(ReadNumber(shown, locale), std::optional<double>(-2.67e-09));
}

QTEST_MAIN(TestFittedResult)
#include "tst_fittedresult.moc"
