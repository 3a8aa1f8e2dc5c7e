// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/design/inputvalues.h"

#include "common/calccore/numbertext.h"
#include "lampowe/design/rowlimit.h"
#include "lampowe/design/separatorhint.h"
#include "lampowe/design/usageerror.h"

#include <algorithm>
#include <stdexcept>

namespace lampowe {

// Turns the texts given for one option into a list of parts, a lone number becoming a range of one
// point, and finds any point of the joined list by its index. parse fills m_parts and m_ends in
// step, one entry of each per text, and at relies on that pairing.
InputValues InputValues::parse(const QStringList &texts, const QLocale &locale,
                               const QString &notANumber, const QString &option)
{
    if (texts.isEmpty())
        throw std::logic_error("InputValues: no text");
    InputValues values;
    qint64 points = 0;
    for (const QString &text : texts) {
        std::optional<SweepRange> range;
        try {
            range = SweepRange::parse(text, locale, notANumber);
        } catch (const UsageError &e) {
            // Rethrown so that the message opens with the option and the quoted text, which tells
            // apart the several texts of one option.
            throw UsageError(QStringLiteral("%1 %2: %3").arg(option, Quoted(text), e.message()));
        }
        if (!range) {
            const auto number = calc::ReadNumber(text, locale);
            if (!number)
                throw UsageError(
                    QStringLiteral("%1 %2: %3%4")
                        .arg(option, Quoted(text), notANumber, SeparatorHint(text, locale)));
            range.emplace(*number, *number, 1, false);
        }
        values.m_logarithmic = values.m_logarithmic && range->logarithmic();
        points += range->count();
        // Tested before the part is stored, so parsing stops at the first text that takes the
        // running total over the limit.
        if (points > MaxRows)
            throw UsageError(TooManyRowsMessage());
        values.m_parts.append(*range);
        values.m_ends.append(points);
    }
    // The colon decides, not the count: a range that comes down to one point is still a sweep.
    values.m_single = texts.size() == 1 && !texts.first().contains(u':');
    return values;
}

double InputValues::at(qint64 index) const
{
    // Finds the first end greater than the index. Parts of 3 and 2 points have the ends 3 and 5,
    // so index 3 falls in the second part, at its point 3 - 3 = 0.
    const auto end = std::upper_bound(m_ends.cbegin(), m_ends.cend(), index);
    if (end == m_ends.cend())
        throw std::logic_error("InputValues: a point past the last");
    const qsizetype part = end - m_ends.cbegin();
    const qint64 first = part == 0 ? 0 : m_ends[part - 1];
    return m_parts[part].at(index - first);
}

} // namespace lampowe
