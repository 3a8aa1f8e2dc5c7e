#include "common/numbertext.h"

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

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Consumes `token` at `pos` when the text has it there; an empty token never matches.
bool take(QStringView s, qsizetype &pos, QStringView token)
{
    if (token.isEmpty() || s.size() - pos < token.size())
        return false;
    for (qsizetype i = 0; i < token.size(); ++i)
        if (s[pos + i] != token[i])
            return false;
    pos += token.size();
    return true;
}

bool takeChar(QStringView s, qsizetype &pos, char16_t c)
{
    if (pos >= s.size() || s[pos] != c)
        return false;
    ++pos;
    return true;
}

void takeSign(QStringView s, qsizetype &pos, const LocaleSymbols &symbols, Ascii &out)
{
    if (takeChar(s, pos, u'-') || take(s, pos, symbols.minus))
        out.append('-');
    else if (!takeChar(s, pos, u'+'))
        take(s, pos, symbols.plus);
}

qsizetype takeDigits(QStringView s, qsizetype &pos, Ascii &out)
{
    const qsizetype start = pos;
    while (pos < s.size() && isAsciiDigit(s[pos]))
        out.append(char(s[pos++].unicode()));
    return pos - start;
}

// The largest double, written with 15 digits, rounds up past it: such a text, which a
// result label may show, still reads back as the largest double.
std::optional<double> nearLargest(const Ascii &ascii)
{
    long double wide = 0;
    const char *end = ascii.data() + ascii.size();
    const auto [ptr, ec] = std::from_chars(ascii.data(), end, wide, std::chars_format::general);
    constexpr long double Largest15 = 1.79769313486232e308L;
    if (ec != std::errc() || ptr != end || std::abs(wide) > Largest15 || std::abs(wide) < 1.0L)
        return std::nullopt;
    return wide < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
}

// The text of C's "%.15G" without the C locale, from the shortest text that reads back as
// the value. For a normal double that text lies within half a unit in the last place of
// the value, and that unit is below 0.23 of a step in the 15th digit. So with at most 15
// digits it is already the rounded text, and with more its 16th and 17th digits decide the
// rounding unless they lie within 0.12 of a step of the halfway point; there, and for
// subnormals, the exact value is rounded instead.
const char *fifteenDigits(double value, char *out)
{
    char shortest[32];
    const auto [end, ec] = std::to_chars(shortest, shortest + sizeof shortest, value,
                                         std::chars_format::scientific);
    Q_ASSERT(ec == std::errc());
    const char *p = shortest;
    char *o = out;
    if (*p == '-')
        *o++ = *p++;
    char digits[20];
    int count = 0;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            digits[count++] = *p;
    int exponent = 0;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);

    const int beyond = count > 15 ? (digits[15] - '0') * 10 + (count > 16 ? digits[16] - '0' : 0) : 0;
    if (!(std::isnormal(value) || value == 0) || (beyond >= 38 && beyond <= 62)) {
        const auto [generalEnd, generalEc] =
            std::to_chars(out, out + 31, value, std::chars_format::general, 15);
        Q_ASSERT(generalEc == std::errc());
        for (char *c = out; c != generalEnd; ++c)
            if (*c == 'e')
                *c = 'E';
        return generalEnd;
    }
    if (count > 15) {
        count = 15;
        if (beyond > 62) {
            int i = count - 1;
            for (; i >= 0 && digits[i] == '9'; --i)
                digits[i] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits[0] = '1';
                ++exponent;
            }
        }
        while (count > 1 && digits[count - 1] == '0')
            --count;
    }

    if (exponent < -4 || exponent >= 15) {
        *o++ = digits[0];
        if (count > 1) {
            *o++ = '.';
            for (int i = 1; i < count; ++i)
                *o++ = digits[i];
        }
        *o++ = 'E';
        *o++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            *o++ = '0';
        return std::to_chars(o, o + 4, magnitude).ptr;
    }
    if (exponent < 0) {
        *o++ = '0';
        *o++ = '.';
        for (int i = -1; i > exponent; --i)
            *o++ = '0';
        for (int i = 0; i < count; ++i)
            *o++ = digits[i];
        return o;
    }
    for (int i = 0; i <= exponent; ++i)
        *o++ = i < count ? digits[i] : '0';
    if (count > exponent + 1) {
        *o++ = '.';
        for (int i = exponent + 1; i < count; ++i)
            *o++ = digits[i];
    }
    return o;
}

} // namespace

std::optional<double> ReadNumber(const QString &text, const QLocale &locale)
{
    const QStringView s = QStringView(text).trimmed();
    const LocaleSymbols &symbols = LocaleSymbols::of(locale);

    Ascii ascii;
    qsizetype pos = 0;
    takeSign(s, pos, symbols, ascii);
    qsizetype mantissaDigits = takeDigits(s, pos, ascii);
    if (take(s, pos, symbols.decimal) || (symbols.dotToo && takeChar(s, pos, u'.'))) {
        ascii.append('.');
        mantissaDigits += takeDigits(s, pos, ascii);
    }
    if (mantissaDigits == 0)
        return std::nullopt;

    if (takeChar(s, pos, u'e') || takeChar(s, pos, u'E')) {
        ascii.append('e');
        takeSign(s, pos, symbols, ascii);
        if (takeDigits(s, pos, ascii) == 0)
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
        return nearLargest(ascii);
    return std::nullopt;
}

bool IsNumberText(const QString &text, const QLocale &locale)
{
    return ReadNumber(text, locale).has_value();
}

QString FormatResult(double value, const QLocale &locale)
{
    Q_ASSERT(std::isfinite(value));
    if (!std::isfinite(value))
        return {};
    char buffer[32];
    const char *end = fifteenDigits(value, buffer);

    // The only characters that differ by locale are a leading minus sign and the decimal
    // point; the text is written straight into a string of its final length.
    const LocaleSymbols &symbols = LocaleSymbols::of(locale);
    const bool negative = buffer[0] == '-';
    const bool point = std::find(static_cast<const char *>(buffer), end, '.') != end;
    QString out((end - buffer) + (negative ? symbols.minus.size() - 1 : 0)
                    + (point ? symbols.decimal.size() - 1 : 0),
                Qt::Uninitialized);
    QChar *o = out.data();
    const auto put = [&o](const QString &piece) { o = std::copy(piece.cbegin(), piece.cend(), o); };
    for (const char *p = buffer; p != end; ++p) {
        if (p == buffer && negative)
            put(symbols.minus);
        else if (*p == '.')
            put(symbols.decimal);
        else
            *o++ = QLatin1Char(*p);
    }
    return out;
}

} // namespace calc
