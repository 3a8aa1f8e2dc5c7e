// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

// The pieces that reading a number text, fitting a result and lampowe's '.' numbers share.
namespace calc {

// The digits of every number text, whatever the locale.
constexpr bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Whether `text` holds `token` at `pos`; an empty token is never there.
bool HasTokenAt(QStringView text, qsizetype pos, QStringView token);

// A number text of std::to_chars, [begin, end), in a locale's spelling: a leading '-' becomes
// `minus` and the '.' becomes `decimal`; an exponent's sign stays ASCII.
QString LocaliseNumberText(const char *begin, const char *end, QStringView minus,
                           QStringView decimal);

} // namespace calc
