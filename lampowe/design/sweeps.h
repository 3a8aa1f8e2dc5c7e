// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/design/sweeps.h"

#include <QList>
#include <QString>

#include <optional>

class QLocale;

namespace lampowe {

// The values of one swept input: COUNT points from START to STOP, both included, in even
// steps of the value or of its logarithm.
class SweepRange
{
public:
    // The range written as START:STOP:COUNT or START:STOP:COUNT:log, START and STOP read in
    // `locale` by the rules of the windows' boxes; nullopt for a text without ':', which is a
    // single value. Throws UsageError for a malformed range, with `notANumber` as the message
    // for a START or STOP that is not a number.
    static std::optional<SweepRange> parse(const QString &text, const QLocale &locale,
                                           const QString &notANumber);

    SweepRange(double start, double stop, qint64 count, bool logarithmic);

    qint64 count() const { return m_count; }
    bool logarithmic() const { return m_logarithmic; }
    // The first point is START and the last STOP, exactly.
    double at(qint64 index) const;

private:
    double m_start;
    double m_stop;
    qint64 m_count;
    bool m_logarithmic;
    double m_from; // the first and last points as the steps are taken: the values or
    double m_span; // their logarithms, and the distance between them
};

// Every combination of the points of the swept inputs, taken as an odometer takes its
// numbers: the last sweep turns every step and each carries into the one before it, so the
// first one given varies slowest.
class SweepCombinations
{
public:
    // Throws UsageError when the combinations would be more than MaxRunRows.
    void add(qsizetype input, const SweepRange &range);

    bool isEmpty() const { return m_sweeps.isEmpty(); }
    qsizetype size() const { return m_sweeps.size(); }
    // How many combinations there are: 1 without any sweep.
    qint64 count() const { return m_count; }

    // Turns to the next combination; returns the first sweep whose point changed (every one
    // after it changed too), or -1 when all of them turned back to their first points.
    qsizetype advance();
    qsizetype input(qsizetype sweep) const { return m_sweeps[sweep].input; }
    const SweepRange &range(qsizetype sweep) const { return m_sweeps[sweep].range; }
    double point(qsizetype sweep) const { return m_sweeps[sweep].range.at(m_sweeps[sweep].index); }

private:
    struct Sweep
    {
        qsizetype input;
        SweepRange range;
        qint64 index = 0;
    };

    QList<Sweep> m_sweeps;
    qint64 m_count = 1;
};

} // namespace lampowe
