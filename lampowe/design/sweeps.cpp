// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/design/sweeps.h"

#include "common/calccore/numbertext.h"
#include "lampowe/design/errors.h"
#include "lampowe/design/limits.h"
#include "lampowe/design/localenumbers.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lampowe {

namespace {

// Turns the texts given for an input into points and steps through the combinations of several
// inputs. InputValues::parse hands each text to SweepRange::parse, wraps a plain number as a
// one-point range, and keeps the ranges beside running totals by which InputValues::at finds a
// point. SweepCombinations takes these values through add and holds one index per sweep, which
// advance moves on; the first combination stands ready before any advance. Points are computed on
// demand, and a malformed text or too many points ends in a UsageError.
QString Shape()
{
    return QStringLiteral("zakres ma postać START:STOP:LICZBA albo START:STOP:LICZBA:log");
}

qint64 ReadCount(QStringView text)
{
    const QStringView digits = text.trimmed();
    if (digits.isEmpty())
        throw UsageError(Shape());
    qint64 count = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            throw UsageError(QStringLiteral("liczba punktów zakresu musi być liczbą całkowitą"));
        count = count * 10 + (c.unicode() - u'0');
        // Checked after each digit, so that a very long number stops here before count can
        // overflow.
        if (count > MaxRunRows)
            throw UsageError(TooManyRowsMessage());
    }
    if (count == 0)
        throw UsageError(QStringLiteral("liczba punktów zakresu musi być większa od zera"));
    return count;
}

} // namespace

std::optional<SweepRange> SweepRange::parse(const QString &text, const QLocale &locale,
                                            const QString &notANumber)
{
    if (!text.contains(u':'))
        return std::nullopt;
    const QStringList parts = text.split(u':');
    if (parts.size() != 3 && parts.size() != 4)
        throw UsageError(Shape());
    const bool isLog = parts.size() == 4;
    if (isLog && parts[3].trimmed() != u"log")
        throw UsageError(Shape());

    const auto start = calc::ReadNumber(parts[0], locale);
    const auto stop = calc::ReadNumber(parts[1], locale);
    if (!start || !stop)
        throw UsageError(notANumber + SeparatorHint(start ? parts[1] : parts[0], locale));
    const qint64 points = ReadCount(parts[2]);
    // With one point, at() returns START and never reaches STOP, so the two must agree: 5:5:1 is
    // accepted, 5:6:1 is not.
    if (points == 1 && *start != *stop)
        throw UsageError(QStringLiteral("zakres jednego punktu musi mieć START równy STOP"));
    // Both ends can be finite while their distance is not: from -1e308 to 1e308 it overflows to
    // infinity, and at() could not divide it into steps.
    if (!std::isfinite(*stop - *start))
        throw UsageError(QStringLiteral("zakres jest szerszy niż największa liczba"));
    // The constructor takes log10 of both ends, which is finite only above zero.
    if (isLog && !(*start > 0 && *stop > 0))
        throw UsageError(
            QStringLiteral("zakres logarytmiczny musi mieć START i STOP większe od zera"));
    return SweepRange(*start, *stop, points, isLog);
}

SweepRange::SweepRange(double start, double stop, qint64 count, bool logarithmic)
    : m_start(start),
      m_stop(stop),
      m_count(count),
      m_logarithmic(logarithmic),
      m_from(logarithmic ? std::log10(start) : start),
      m_span((logarithmic ? std::log10(stop) : stop) - m_from)
{
}

double SweepRange::at(qint64 index) const
{
    if (index <= 0)
        return m_start;
    if (index >= m_count - 1)
        return m_stop;
    // The index times the span first: with whole-numbered ends that product is exact, and
    // 10:100:10 gives 20, not 19.999999999999996; powers of ten give whole decades.
    const double scaled = double(index) * m_span;
    // The product can overflow though the span is finite; dividing the span first then keeps the
    // step finite. For 1:1000:4:log, index 1 gives 0 + 1 * 3 / 3 = 1, hence the point 10.
    const double step = std::isfinite(scaled)
        ? m_from + scaled / double(m_count - 1)
        : m_from + double(index) * (m_span / double(m_count - 1));
    // A point between the ends stays between them, whatever the roundings of pow.
    const double value = m_logarithmic ? std::pow(10.0, step) : step;
    // The ends are put in order because START may be above STOP, while std::clamp needs its lower
    // bound first.
    return std::clamp(value, std::min(m_start, m_stop), std::max(m_start, m_stop));
}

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
            throw UsageError(QStringLiteral("%1 %2: %3").arg(option, Quoted(text), e.message()));
        }
        if (!range) {
            const auto number = calc::ReadNumber(text, locale);
            if (!number)
                throw UsageError(
                    QStringLiteral("%1 %2: %3%4")
                        .arg(option, Quoted(text), notANumber, SeparatorHint(text, locale)));
            // Counts as not logarithmic, so one plain number in a list makes the whole list not
            // logarithmic.
            range.emplace(*number, *number, 1, false);
        }
        values.m_logarithmic = values.m_logarithmic && range->logarithmic();
        points += range->count();
        if (points > MaxRunRows)
            throw UsageError(TooManyRowsMessage());
        values.m_parts.append(*range);
        values.m_ends.append(points);
    }
    // Judged by the text, not by the count: 5:5:1 has one point but is still a range.
    values.m_single = texts.size() == 1 && !texts.first().contains(u':');
    return values;
}

double InputValues::at(qint64 index) const
{
    // Finds the first part whose running total exceeds the index. With parts of 3 and 2 points
    // m_ends is {3, 5}: index 2 is the last point of part 0, index 3 the first of part 1.
    const auto end = std::upper_bound(m_ends.cbegin(), m_ends.cend(), index);
    if (end == m_ends.cend())
        throw std::logic_error("InputValues: a point past the last");
    const qsizetype part = end - m_ends.cbegin();
    const qint64 first = part == 0 ? 0 : m_ends[part - 1];
    return m_parts[part].at(index - first);
}

void SweepCombinations::add(qsizetype input, const InputValues &values)
{
    m_sweeps.append({input, values});
    // Both factors are at most MaxRunRows, so the product cannot overflow.
    m_count *= values.count();
    if (m_count > MaxRunRows)
        throw UsageError(TooManyRowsMessage());
}

qsizetype SweepCombinations::advance()
{
    // With sweeps of 2 and 3 points, indices (0, 2) become (1, 0) and 0 is returned; (1, 2)
    // becomes (0, 0) and -1 is returned. Without sweeps the answer is -1 at once.
    for (qsizetype s = m_sweeps.size() - 1; s >= 0; --s) {
        Sweep &sweep = m_sweeps[s];
        if (++sweep.index < sweep.values.count())
            return s;
        sweep.index = 0;
    }
    return -1;
}

} // namespace lampowe
