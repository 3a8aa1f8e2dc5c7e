// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>

#include <string>

class QLocale;

namespace lampowe {

// Number texts between the user's locale, in which the calculations read their inputs and
// write their results, and the '.' texts of CSV and JSON.
class LocaleNumbers
{
public:
    explicit LocaleNumbers(const QLocale &locale);

    const QLocale &locale() const { return m_locale; }

    // The shortest text that ReadNumber reads back, in this locale, as exactly `value`.
    QString roundTripText(double value) const;
    // The shortest text with '.' that reads back as exactly `value`.
    static void appendDotText(std::string &out, double value);
    // The value of a '.' text such as appendDotText makes; NaN for a text that is none.
    static double dotValue(const std::string &text);
    // A text that FormatResult made in this locale, with '.' and '-' in place of the locale's
    // decimal separator and minus sign. Throws std::logic_error for any other text.
    void appendDotResult(std::string &out, QStringView resultText) const;
    // `value` rounded to `digits` significant digits, in the form FormatResult writes (no
    // exponent from 1E+04 up as "%.4G" would give: "12350", not "1.235E+04"); empty for a
    // value that is not finite.
    static QString roundedResult(double value, int digits, const QLocale &locale);

private:
    QLocale m_locale;
    QString m_decimal;
    QString m_minus;
};

// For a number text that `locale` refused only for its decimal separator, what to add to the
// message: " (liczba z przecinkiem, a ustawienia regionalne C używają kropki)"; empty for any
// other text. `whose` names the rules, with its verb ("ustawienia regionalne C używają").
QString SeparatorHint(const QString &text, const QLocale &locale, const QString &whose);
// The same, with the rules named by the locale's name.
QString SeparatorHint(const QString &text, const QLocale &locale);

} // namespace lampowe
