// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>

#include <iosfwd>

namespace lampowe {

class DesignPlan;
class RowWriter;
struct Calculator;
struct SimulationOptions;

// Every design of a run with --simulate: computed here, simulated by worker processes, and
// written in the plan's order as the simulations come back.
class SimulationRun
{
public:
    // `base` is the calculation without the simulated columns; the writer has them.
    SimulationRun(const Calculator &base, const SimulationOptions &options, const QLocale &locale,
                  std::ostream &err);

    // Throws UsageError when `rows` designs are too many to simulate, or when ngspice cannot
    // be loaded, naming the package that brings it.
    static void check(qint64 rows);

    // Throws what the plan throws, after writing the rows before it.
    void run(DesignPlan &plan, RowWriter &writer);

    qint64 rejected() const { return m_rejected; } // designs the calculation rejected
    qint64 failed() const { return m_failed; }     // designs that could not be simulated

private:
    void progress(qint64 done, qint64 total, bool last);

    const Calculator &m_base;
    const SimulationOptions &m_options;
    QLocale m_locale;
    std::ostream &m_err;
    bool m_terminal;
    qint64 m_rejected = 0;
    qint64 m_failed = 0;
};

} // namespace lampowe
