#include "common/numbertext.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace calc {

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Consumes `token` at `pos` when the text has it there; an empty token never matches.
bool take(const QString &s, qsizetype &pos, const QString &token)
{
    if (token.isEmpty() || !QStringView(s).sliced(pos).startsWith(token))
        return false;
    pos += token.size();
    return true;
}

qsizetype takeDigits(const QString &s, qsizetype &pos, std::string &out)
{
    const qsizetype start = pos;
    while (pos < s.size() && isAsciiDigit(s.at(pos)))
        out.push_back(char(s.at(pos++).unicode()));
    return pos - start;
}

// The largest double, written with 15 digits, rounds up past it: such a text, which a
// result label may show, still reads back as the largest double.
std::optional<double> nearLargest(const std::string &ascii)
{
    long double wide = 0;
    const char *end = ascii.data() + ascii.size();
    const auto [ptr, ec] = std::from_chars(ascii.data(), end, wide, std::chars_format::general);
    constexpr long double Largest15 = 1.79769313486232e308L;
    if (ec != std::errc() || ptr != end || std::abs(wide) > Largest15
        || std::abs(wide) < 1.0L)
        return std::nullopt;
    return wide < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
}

} // namespace

std::optional<double> ReadNumber(const QString &text, const QLocale &locale)
{
    const QString s = text.trimmed();
    const QString decimal = locale.decimalPoint();
    const QString dot = QStringLiteral(".");
    const bool dotToo = decimal != dot && locale.groupSeparator() != dot;

    std::string ascii;
    ascii.reserve(size_t(s.size()));
    qsizetype pos = 0;
    if (take(s, pos, QStringLiteral("-")) || take(s, pos, locale.negativeSign()))
        ascii.push_back('-');
    else if (!take(s, pos, QStringLiteral("+")))
        take(s, pos, locale.positiveSign());

    qsizetype mantissaDigits = takeDigits(s, pos, ascii);
    if (take(s, pos, decimal) || (dotToo && take(s, pos, dot))) {
        ascii.push_back('.');
        mantissaDigits += takeDigits(s, pos, ascii);
    }
    if (mantissaDigits == 0)
        return std::nullopt;

    if (pos < s.size() && (s.at(pos) == u'e' || s.at(pos) == u'E')) {
        ++pos;
        ascii.push_back('e');
        if (take(s, pos, QStringLiteral("-")) || take(s, pos, locale.negativeSign()))
            ascii.push_back('-');
        else if (!take(s, pos, QStringLiteral("+")))
            take(s, pos, locale.positiveSign());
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
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    Q_ASSERT(ec == std::errc());

    QString out;
    bool inExponent = false;
    for (const char *p = buffer; p != end; ++p) {
        switch (*p) {
        case '.': out += locale.decimalPoint(); break;
        case 'e': out += u'E'; inExponent = true; break;
        case '-': out += inExponent ? QStringLiteral("-") : locale.negativeSign(); break;
        default: out += QLatin1Char(*p);
        }
    }
    return out;
}

} // namespace calc
