// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calccore/numbertokens.h"

#include <algorithm>

namespace calc {

bool HasTokenAt(QStringView text, qsizetype pos, QStringView token)
{
    if (token.isEmpty() || pos < 0 || text.size() - pos < token.size())
        return false;
    return std::equal(token.cbegin(), token.cend(), text.cbegin() + pos);
}

QString LocaliseNumberText(const char *begin, const char *end, QStringView minus,
                           QStringView decimal)
{
    const bool negative = begin != end && *begin == '-';
    const char *point = std::find(begin, end, '.');
    // Written straight into a string of its final length: this runs for every result shown.
    QString out((end - begin) + (negative ? minus.size() - 1 : 0)
                    + (point != end ? decimal.size() - 1 : 0),
                Qt::Uninitialized);
    QChar *o = out.data();
    for (const char *p = begin; p != end; ++p) {
        if (p == begin && negative)
            o = std::copy(minus.cbegin(), minus.cend(), o);
        else if (p == point)
            o = std::copy(decimal.cbegin(), decimal.cend(), o);
        else
            *o++ = QLatin1Char(*p);
    }
    return out;
}

} // namespace calc
