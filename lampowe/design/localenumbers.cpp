// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/design/localenumbers.h"

#include "common/calccore/numbertext.h"
#include "common/calccore/numbertokens.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace lampowe {

namespace {

// The shortest text with '.' that reads back as exactly `value`, written into `buffer`; its
// end.
char *ShortestText(char (&buffer)[32], double value)
{
    // to_chars writes no terminating null, so the returned end is the only mark of the text's
    // length. Without a format argument it picks the shorter of fixed and scientific notation.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        throw std::logic_error("no shortest text for a double");
    return end;
}

} // namespace

LocaleNumbers::LocaleNumbers(const QLocale &locale)
    : m_locale(locale), m_decimal(locale.decimalPoint()), m_minus(locale.negativeSign())
{
}

QString LocaleNumbers::roundedResult(double value, int digits, const QLocale &locale)
{
    // Tested first because to_chars writes infinities and NaN as words that from_chars reads back,
    // so the error check below would let them through.
    if (!std::isfinite(value))
        return {};
    char buffer[32];
    // The precision counts the digits after the point, and one more stands before it, hence digits
    // - 1; `digits` must be at least 1. With 4 digits, 12345.6 becomes "1.235e+04", which reads
    // back as 12350 and goes to FormatResult as that.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::scientific, digits - 1);
    double rounded = 0;
    if (ec != std::errc() || std::from_chars(buffer, end, rounded).ec != std::errc())
        throw std::logic_error("no rounded text for a double");
    return calc::FormatResult(rounded, locale);
}

QString LocaleNumbers::roundTripText(double value) const
{
    // ReadNumber takes an ASCII sign and exponent in every locale; only the separator differs.
    char buffer[32];
    char *const end = ShortestText(buffer, value);
    return calc::LocaliseNumberText(buffer, end, u"-", m_decimal);
}

double LocaleNumbers::dotValue(const std::string &text)
{
    // from_chars leaves its output alone when it fails, so this NaN is what a text without a
    // number returns.
    double value = std::numeric_limits<double>::quiet_NaN();
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void LocaleNumbers::appendDotText(std::string &out, double value)
{
    char buffer[32];
    // The end pointer selects append's iterator overload, and the buffer is filled while the
    // arguments are evaluated, before append reads it.
    out.append(buffer, ShortestText(buffer, value));
}

void LocaleNumbers::appendDotResult(std::string &out, QStringView resultText) const
{
    // Capital E only: a lower-case exponent, a space or a group separator makes the loop below
    // throw.
    const auto isAscii = [](char16_t c) {
        return (c >= u'0' && c <= u'9') || c == u'E' || c == u'+' || c == u'-';
    };
    qsizetype pos = 0;
    // The locale's minus may be longer than one character, so it is matched as a whole and only at
    // the start.
    if (calc::HasTokenAt(resultText, 0, m_minus)) {
        out += '-';
        pos = m_minus.size();
    }
    // Most locales have one-character symbols, and most of a result's characters are digits.
    const char16_t decimal = m_decimal.size() == 1 ? m_decimal.front().unicode() : 0;
    while (pos < resultText.size()) {
        const char16_t c = resultText[pos].unicode();
        // Tested before isAscii, which would refuse a decimal comma. With ',' as separator and '-'
        // as minus, "-1,5E-07" comes out as "-1.5E-07".
        if (decimal != 0 ? c == decimal : calc::HasTokenAt(resultText, pos, m_decimal)) {
            out += '.';
            pos += m_decimal.size();
            continue;
        }
        if (!isAscii(c))
            throw std::logic_error("a result text that is not a number: "
                                   + resultText.toString().toStdString());
        // The cast loses nothing, since isAscii has let through ASCII characters only.
        out += char(c);
        ++pos;
    }
}

// Tries the other separator and gives the hint only if that makes the text readable. It doesn't
// test that the text was refused as typed; callers ask after ReadNumber has failed.
QString SeparatorHint(const QString &text, const QLocale &locale, const QString &whose)
{
    const QString decimal = locale.decimalPoint();
    // The likely slip is a point where the locale has a comma, and a comma under any other
    // separator.
    const QChar typed = decimal == u"," ? u'.' : u',';
    if (!text.contains(typed))
        return {};
    QString mended = text;
    mended.replace(typed, decimal);
    if (!calc::ReadNumber(mended, locale))
        return {};
    const QString with =
        typed == u',' ? QStringLiteral("z przecinkiem") : QStringLiteral("z kropką");
    // The general wording, for a locale whose separator is neither a point nor a comma; those two
    // have Polish names, put in below.
    QString wanted = QStringLiteral("znaku „%1”").arg(decimal);
    if (decimal == u".")
        wanted = QStringLiteral("kropki");
    else if (decimal == u",")
        wanted = QStringLiteral("przecinka");
    return QStringLiteral(" (liczba %1, a %2 %3)").arg(with, whose, wanted);
}

QString SeparatorHint(const QString &text, const QLocale &locale)
{
    return SeparatorHint(text, locale,
                         QStringLiteral("ustawienia regionalne %1 używają").arg(locale.name()));
}

} // namespace lampowe
