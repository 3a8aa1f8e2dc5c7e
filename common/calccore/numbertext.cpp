// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calccore/numbertext.h"

#include "common/calccore/numbertokens.h"

#include <QLocale>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace calc {

namespace {

using Ascii = QVarLengthArray<char, 64>;

// Asking a QLocale for its symbols costs more than the whole conversion, so each thread
// keeps those of the last locale it saw.
struct LocaleSymbols
{
    QString decimal;
    QString minus;
    QString plus;
    bool dotToo; // '.' also works as the decimal point: the locale neither uses nor groups with it

    static const LocaleSymbols &of(const QLocale &locale)
    {
        thread_local QLocale cachedLocale;
        thread_local LocaleSymbols cached = make(cachedLocale);
        if (locale != cachedLocale) {
            cachedLocale = locale;
            cached = make(locale);
        }
        return cached;
    }

    static LocaleSymbols make(const QLocale &locale)
    {
        const QString dot = QStringLiteral(".");
        return {locale.decimalPoint(), locale.negativeSign(), locale.positiveSign(),
                locale.decimalPoint() != dot && locale.groupSeparator() != dot};
    }
};

// Consumes `token` at `pos` when the text has it there; an empty token never matches.
bool Take(QStringView s, qsizetype &pos, QStringView token)
{
    if (!HasTokenAt(s, pos, token))
        return false;
    pos += token.size();
    return true;
}

bool TakeChar(QStringView s, qsizetype &pos, char16_t c)
{
    if (pos >= s.size() || s[pos] != c)
        return false;
    ++pos;
    return true;
}

void TakeSign(QStringView s, qsizetype &pos, const LocaleSymbols &symbols, Ascii &out)
{
    if (TakeChar(s, pos, u'-') || Take(s, pos, symbols.minus))
        out.append('-');
    else if (!TakeChar(s, pos, u'+'))
        Take(s, pos, symbols.plus);
}

qsizetype TakeDigits(QStringView s, qsizetype &pos, Ascii &out)
{
    const qsizetype start = pos;
    while (pos < s.size() && IsAsciiDigit(s[pos]))
        out.append(char(s[pos++].unicode()));
    return pos - start;
}

// The largest double, written with 15 digits, rounds up past it: such a text, which a
// result label may show, still reads back as the largest double.
std::optional<double> NearLargest(const Ascii &ascii)
{
    long double wide = 0;
    const char *end = ascii.data() + ascii.size();
    const auto [ptr, ec] = std::from_chars(ascii.data(), end, wide, std::chars_format::general);
    constexpr long double Largest15 = 1.79769313486232e308L;
    if (ec != std::errc() || ptr != end || std::abs(wide) > Largest15 || std::abs(wide) < 1.0L)
        return std::nullopt;
    return wide < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
}

} // namespace

std::optional<double> ReadNumber(const QString &text, const QLocale &locale)
{
    const QStringView s = QStringView(text).trimmed();
    const LocaleSymbols &symbols = LocaleSymbols::of(locale);

    Ascii ascii;
    qsizetype pos = 0;
    TakeSign(s, pos, symbols, ascii);
    qsizetype mantissaDigits = TakeDigits(s, pos, ascii);
    if (Take(s, pos, symbols.decimal) || (symbols.dotToo && TakeChar(s, pos, u'.'))) {
        ascii.append('.');
        mantissaDigits += TakeDigits(s, pos, ascii);
    }
    if (mantissaDigits == 0)
        return std::nullopt;

    if (TakeChar(s, pos, u'e') || TakeChar(s, pos, u'E')) {
        ascii.append('e');
        TakeSign(s, pos, symbols, ascii);
        if (TakeDigits(s, pos, ascii) == 0)
            return std::nullopt;
    }
    if (pos != s.size())
        return std::nullopt;

    double value = 0;
    const char *end = ascii.data() + ascii.size();
    const auto [ptr, ec] = std::from_chars(ascii.data(), end, value, std::chars_format::general);
    if (ec == std::errc() && ptr == end && std::isfinite(value))
        return value;
    if (ec == std::errc::result_out_of_range)
        return NearLargest(ascii);
    return std::nullopt;
}

bool IsNumberText(const QString &text, const QLocale &locale)
{
    return ReadNumber(text, locale).has_value();
}

QString FormatResult(double value, const QLocale &locale)
{
    if (!std::isfinite(value))
        qFatal("FormatResult: the value %g is not finite; a calculation must stop before it",
               value);
    // The text of C's "%.15G" without the C locale.
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    if (written.ec != std::errc())
        qFatal("FormatResult: std::to_chars found no room for %g", value);
    const char *end = written.ptr;
    std::replace(buffer, written.ptr, 'e', 'E');

    // The only characters that differ by locale are a leading minus sign and the decimal point.
    const LocaleSymbols &symbols = LocaleSymbols::of(locale);
    return LocaliseNumberText(buffer, end, symbols.minus, symbols.decimal);
}

} // namespace calc
