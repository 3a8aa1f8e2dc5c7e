// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// The number rules on arbitrary texts: the whole input read as UTF-8 and as UTF-16 is one
// box text, and its first eight bytes are also the bit pattern of a value to format.
#include "common/calccore/numbertext.h"
#include "fuzz/fuzzcheck.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

using namespace calc;
using namespace calc::fuzz;

namespace {

// Polish and English, and locales whose separators and signs are the hardest to keep apart:
// '.' as the group separator, U+2212 as the minus sign, Arabic separators and signs with
// direction marks, a narrow no-break space as the group separator.
const QList<QLocale> &NumberLocales()
{
    static const QList<QLocale> locales = [] {
        QList<QLocale> all = TargetLocales();
        for (const char *name : {"de_DE", "sv_SE", "ar_EG", "fa_IR", "fr_FR"})
            all.append(QLocale(QString::fromLatin1(name)));
        return all;
    }();
    return locales;
}

QString TextCase(const QString &text, const QLocale &locale)
{
    return QStringLiteral("locale %1, text %2").arg(locale.name(), Escaped(text));
}

// glibc's printf, not the library's own formatting, is what the result text is held to.
std::string Printf(const char *format, double value)
{
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format, value);
    return {buffer, size_t(length)};
}

// The characters a number text may hold besides white space around it.
bool OnlyNumberRuleCharacters(const QString &trimmed, const QLocale &locale)
{
    QString own = locale.decimalPoint() + locale.negativeSign() + locale.positiveSign()
        + QStringLiteral("eE+-");
    if (locale.groupSeparator() != QStringLiteral("."))
        own += u'.';
    return std::ranges::all_of(
        trimmed, [&own](QChar c) { return (c >= u'0' && c <= u'9') || own.contains(c); });
}

// The value glibc's strtod gives the same text written with ASCII signs and a point.
void CompareWithStrtod(const QString &trimmed, double value, const QLocale &locale,
                       const Context &context)
{
    QString ascii = trimmed;
    ascii.replace(locale.negativeSign(), QStringLiteral("-"));
    ascii.replace(locale.positiveSign(), QStringLiteral("+"));
    ascii.replace(locale.decimalPoint(), QStringLiteral("."));
    const std::string bytes = ascii.toStdString();
    Require(ascii.size() == qsizetype(bytes.size()), "an accepted text is ASCII once normalised",
            context);

    // The fuzz targets never call setlocale: strtod reads the C locale.
    char *end = nullptr;
    const double expected = std::strtod(bytes.c_str(), &end);
    Require(end == bytes.c_str() + bytes.size(), "strtod reads the whole of an accepted text",
            context);
    if (std::isinf(expected)) {
        // Only a text that rounds to the largest double at 15 digits is let in past it.
        Require(std::abs(value) == std::numeric_limits<double>::max()
                    && std::signbit(value) == std::signbit(expected),
                "a text past the largest double reads as the largest double", context);
        return;
    }
    Require(expected == value && std::signbit(expected) == std::signbit(value),
            "ReadNumber gives the value strtod gives", [&] {
                return context()
                    + QStringLiteral(", strtod %1, ReadNumber %2")
                          .arg(QString::number(expected, 'g', 17), QString::number(value, 'g', 17));
            });
}

void CheckText(const QString &text, const QLocale &locale)
{
    const auto context = [&] { return TextCase(text, locale); };
    const auto value = ReadNumber(text, locale);
    Require(IsNumberText(text, locale) == value.has_value(),
            "IsNumberText is true exactly when ReadNumber gives a value", context);
    if (!value)
        return;
    Require(std::isfinite(*value), "ReadNumber gives only finite values", context);
    const QString trimmed = text.trimmed();
    Require(OnlyNumberRuleCharacters(trimmed, locale),
            "an accepted text has only digits, the locale's separator, signs and an exponent",
            context);
    CompareWithStrtod(trimmed, *value, locale, context);
}

void CheckFormat(double x, const QLocale &locale)
{
    const QString text = FormatResult(x, locale);
    const auto context = [&] {
        return QStringLiteral("locale %1, value %2 (%3), text %4")
            .arg(locale.name(), QString::number(x, 'g', 17),
                 QString::fromStdString(Printf("%a", x)), Escaped(text));
    };

    QString expected = QString::fromStdString(Printf("%.15G", x));
    expected.replace(u'.', locale.decimalPoint());
    if (expected.startsWith(u'-'))
        expected.replace(0, 1, locale.negativeSign());
    Require(text == expected, "FormatResult writes %.15G with the locale's separator and sign",
            [&] { return context() + QStringLiteral(", expected ") + Escaped(expected); });
    Require(OnlyLocaleNumberCharacters(text, locale),
            "FormatResult writes only the locale's digits, separator and signs", context);

    const auto back = ReadNumber(text, locale);
    Require(back.has_value() && IsNumberText(text, locale), "a result text reads back as a number",
            context);
    Require(Printf("%.14e", *back) == Printf("%.14e", x),
            "a result text reads back as its value to 15 significant digits", [&] {
                return context()
                    + QStringLiteral(", read back %1").arg(QString::number(*back, 'g', 17));
            });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QString &text : BothDecodings(data, size)) {
        for (const QLocale &locale : NumberLocales()) {
            CheckText(text, locale);
            if (const auto value = ReadNumber(text, locale))
                CheckFormat(*value, locale);
        }
    }

    double bits = 0;
    if (size >= sizeof bits) {
        std::memcpy(&bits, data, sizeof bits);
        if (std::isfinite(bits))
            for (const QLocale &locale : NumberLocales())
                CheckFormat(bits, locale);
    }
    return 0;
}
