// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/design/inputvalues.h"

#include <QList>

namespace lampowe {

// Every combination of the points of the swept inputs, taken as an odometer takes its
// numbers: the last sweep turns every step and each carries into the one before it, so the
// first one given varies slowest.
class SweepCombinations
{
public:
    // Throws UsageError when the combinations would be more than MaxRows.
    void add(qsizetype input, const InputValues &values);

    bool isEmpty() const { return m_sweeps.isEmpty(); }
    qsizetype size() const { return m_sweeps.size(); }
    // How many combinations there are: 1 without any sweep.
    qint64 count() const { return m_count; }

    // Turns to the next combination; returns the first sweep whose point changed (every one
    // after it changed too), or -1 when all of them turned back to their first points.
    qsizetype advance();
    qsizetype input(qsizetype sweep) const { return m_sweeps[sweep].input; }
    double point(qsizetype sweep) const { return m_sweeps[sweep].values.at(m_sweeps[sweep].index); }

private:
    struct Sweep
    {
        qsizetype input;
        InputValues values;
        qint64 index = 0;
    };

    QList<Sweep> m_sweeps;
    qint64 m_count = 1;
};

} // namespace lampowe
