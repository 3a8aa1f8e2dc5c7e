// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/calcoutcome.h"
#include "lampowe/circuits/simulatedrow.h"
#include "lampowe/circuits/simulationrun.h"
#include "lampowe/design/designplan.h"

#include <QLocale>

#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

namespace lampowe {

struct Calculation;
struct CommandLine;

// The designs of a run, each computed, simulated where --simulate asks and the calculation
// computed it, and handed on in the plan's order as the simulations come back.
class DesignLoop
{
public:
    // Each design as it is to be written: its row, and its simulated part (nullptr without
    // --simulate).
    using Written =
        std::function<void(const Design &, const calc::CalcOutcome &, const SimulatedRow *)>;

    DesignLoop(const CommandLine &line, const QLocale &locale, Written written);
    ~DesignLoop();

    // Throws what the plan throws, after writing the rows before it. With --simulate, the
    // designs are simulated by `simulation`, started; what the writing throws ends the run at
    // once, its workers killed.
    void run(DesignPlan &plan, SimulationRun *simulation);

    qint64 rejected() const { return m_rejected; } // designs the calculation rejected
    qint64 failed() const { return m_failed; }     // designs that could not be simulated

private:
    struct Pending
    {
        Design design;
        calc::CalcOutcome outcome;
        std::optional<SimulatedRow> row; // set once simulated, or at once when not simulated
    };

    void write(const Design &design, calc::CalcOutcome &outcome, const SimulatedRow *row);
    void writeReady();
    void takeOne();

    const CommandLine &m_line;
    const Calculation &m_calculation;
    QLocale m_locale;
    Written m_written;
    SimulationRun *m_simulation = nullptr;
    const SimulatedRow m_notSimulated; // the simulated part of a design that was not simulated
    std::deque<Pending> m_pending;
    qint64 m_first = 0; // the plan's index of m_pending.front()
    qint64 m_done = 0;  // designs computed and, where asked, simulated
    qint64 m_rejected = 0;
    qint64 m_failed = 0;
};

} // namespace lampowe
