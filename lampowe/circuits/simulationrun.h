// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>

#include <functional>
#include <iosfwd>

namespace calc {
struct CalcOutcome;
}

namespace lampowe {

class DesignPlan;
struct Calculator;
struct Design;
class SimulationFolder;
struct SimulatedRow;
struct SimulationOptions;

// Every design of a run with --simulate: computed here, simulated by worker processes, and
// written in the plan's order as the simulations come back.
class SimulationRun
{
public:
    // `base` is the calculation without the simulated columns; the writer has them. ngspice
    // runs in `folder`.
    SimulationRun(const Calculator &base, const SimulationOptions &options, const QLocale &locale,
                  std::ostream &err, const SimulationFolder &folder);

    // Throws UsageError when `rows` designs are too many to simulate, or when ngspice cannot
    // be loaded, naming the package that brings it.
    static void check(qint64 rows);

    // Each design in the plan's order, to be written: its row, and the simulated part of it.
    using Written =
        std::function<void(const Design &, const calc::CalcOutcome &, const SimulatedRow &)>;

    // Throws what the plan throws, after writing the rows before it. With `traces`, the
    // simulated parts carry the curves of their designs (for a plot of one design: a sweep's
    // curves would take memory without bound).
    void run(DesignPlan &plan, bool traces, const Written &written);

    qint64 rejected() const { return m_rejected; } // designs the calculation rejected
    qint64 failed() const { return m_failed; }     // designs that could not be simulated

private:
    void progress(qint64 done, qint64 total, bool last);

    const Calculator &m_base;
    const SimulationOptions &m_options;
    QLocale m_locale;
    std::ostream &m_err;
    const SimulationFolder &m_folder;
    bool m_terminal;
    qint64 m_rejected = 0;
    qint64 m_failed = 0;
};

} // namespace lampowe
