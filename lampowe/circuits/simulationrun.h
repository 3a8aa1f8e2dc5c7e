// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>

#include <chrono>
#include <functional>
#include <memory>
#include <iosfwd>

namespace calc {
struct CalcOutcome;
}

namespace lampowe {

class DesignPlan;
class SimulationPool;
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
    // runs in `folder`. With `terminal`, `err` is one, and shows the progress of the run on a
    // line of its own, rewritten in place and cleared at the end.
    SimulationRun(const Calculator &base, const SimulationOptions &options, const QLocale &locale,
                  std::ostream &err, const SimulationFolder &folder, bool terminal);
    ~SimulationRun();
    SimulationRun(const SimulationRun &) = delete;
    SimulationRun &operator=(const SimulationRun &) = delete;

    // Throws UsageError when `rows` designs are too many to simulate, or when ngspice cannot
    // be loaded, naming the package that brings it.
    static void check(qint64 rows);

    // Starts the workers for `rows` designs, before anything is written; throws UsageError
    // when not one can be started. With `traces`, the simulated parts carry the curves of
    // their designs (for a plot of one design: a sweep's curves would take memory without
    // bound).
    void start(qint64 rows, bool traces);

    // Each design in the plan's order, to be written: its row, and the simulated part of it.
    using Written =
        std::function<void(const Design &, const calc::CalcOutcome &, const SimulatedRow &)>;

    // After start(). Throws what the plan throws, after writing the rows before it; what
    // `written` throws ends the run at once, its workers killed.
    void run(DesignPlan &plan, const Written &written);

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
    std::unique_ptr<SimulationPool> m_pool;
    std::chrono::steady_clock::time_point m_started;
    std::chrono::steady_clock::time_point m_shown; // the progress line's last drawing
    bool m_shownLine = false;                      // it stands on the terminal
    qint64 m_rejected = 0;
    qint64 m_failed = 0;
};

} // namespace lampowe
