/*
 * Writes doubles as the shortest text that reads back as the same value, with the locale's decimal
 * separator or a dot, and turns a localized result text into ASCII.
 */
#include "lampowe/localenumbers.h"

#include <charconv>
#include <stdexcept>

namespace lampowe {

namespace {

bool startsWithAt(QStringView text, qsizetype pos, const QString &token)
{
    // An empty token must not match: startsWith would accept it anywhere, and the loop in
    // appendDotResult would then advance by zero for ever.
    return !token.isEmpty() && text.sliced(pos).startsWith(token);
}

} // namespace

LocaleNumbers::LocaleNumbers(const QLocale &locale)
    : m_locale(locale), m_decimal(locale.decimalPoint()), m_minus(locale.negativeSign())
{
}

QString LocaleNumbers::roundTripText(double value) const
{
    // ReadNumber takes an ASCII sign and exponent in every locale; only the separator differs.
    char buffer[32];
    // The longest such text, like -2.2250738585072014e-308, has 24 characters, so 32 are enough.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        throw std::logic_error("no shortest text for a double");
    QString out;
    out.reserve((end - buffer) + m_decimal.size());
    for (const char *p = buffer; p != end; ++p) {
        if (*p == '.')
            out += m_decimal;
        else
            out += QLatin1Char(*p);
    }
    return out;
}

void LocaleNumbers::appendDotText(std::string &out, double value)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        throw std::logic_error("no shortest text for a double");
    out.append(buffer, end);
}

// With a decimal comma and U+2212 as minus, "−1,5E-3" becomes "-1.5E-3". The locale's minus is
// looked for only at the start, so an exponent's sign must be ASCII.
void LocaleNumbers::appendDotResult(std::string &out, QStringView resultText) const
{
    qsizetype pos = 0;
    if (startsWithAt(resultText, 0, m_minus)) {
        out += '-';
        pos = m_minus.size();
    }
    while (pos < resultText.size()) {
        if (startsWithAt(resultText, pos, m_decimal)) {
            out += '.';
            pos += m_decimal.size();
            continue;
        }
        const char16_t c = resultText[pos].unicode();
        // A group separator or a space throws too, leaving in `out` what was already appended.
        if (!((c >= u'0' && c <= u'9') || c == u'E' || c == u'+' || c == u'-'))
            throw std::logic_error("a result text that is not a number: "
                                   + resultText.toString().toStdString());
        out += char(c);
        ++pos;
    }
}

} // namespace lampowe
