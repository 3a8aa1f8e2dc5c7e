// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/app/designloop.h"

#include "lampowe/app/commandline.h"
#include "lampowe/circuits/circuit.h"
#include "lampowe/design/calculation.h"

#include <stdexcept>

namespace lampowe {

// Runs the plan's designs through the calculation and, where asked, the simulator, and hands them
// on in the plan's order although simulations may finish in another. Designs wait in m_pending
// until their row is set; writeReady releases them from the front. Between steps of the loop,
// m_first plus the queue's length equals the number of designs read. The object keeps references
// to the command line and its circuit's calculation, which must outlive it, and serves one run, as
// the counters are not reset.
DesignLoop::DesignLoop(const CommandLine &line, const QLocale &locale, Written written)
    : m_line(line),
      m_calculation(line.circuit->calculation()),
      m_locale(locale),
      m_written(std::move(written))
{
}

DesignLoop::~DesignLoop() = default;

// Under a simulation row must not be null. Only a computed design counts as failed or gets
// simulated values appended.
void DesignLoop::write(const Design &design, calc::CalcOutcome &outcome, const SimulatedRow *row)
{
    if (!m_simulation) {
        m_written(design, outcome, nullptr);
        return;
    }
    if (!outcome.writes.isEmpty()) {
        if (!row->failures.isEmpty())
            ++m_failed;
        m_line.circuit->appendSimulated(*row, m_locale, outcome);
    }
    m_simulation->progress(m_done, true);
    m_written(design, outcome, row);
    m_simulation->progress(m_done, false);
}

// Stops at the first design still being simulated, even if later ones are ready. m_first moves
// with each removal, which keeps the index arithmetic in takeOne right.
void DesignLoop::writeReady()
{
    while (!m_pending.empty() && m_pending.front().row) {
        Pending &head = m_pending.front();
        write(head.design, head.outcome, &*head.row);
        m_pending.pop_front();
        ++m_first;
    }
}

void DesignLoop::takeOne()
{
    auto [index, row] = m_simulation->take();
    // With m_first 4, the result for index 6 belongs to m_pending[2].
    m_pending[size_t(index - m_first)].row = std::move(row);
    ++m_done;
}

void DesignLoop::run(DesignPlan &plan, SimulationRun *simulation)
{
    if (m_line.simulation.enabled != (simulation != nullptr))
        throw std::logic_error("a simulated run without its simulation, or the other way round");
    m_simulation = simulation;
    if (m_simulation)
        m_simulation->progress(0, false);
    Design design;
    qint64 index = 0;
    while (plan.next(design)) {
        calc::CalcOutcome outcome = ComputeDesign(m_calculation, design, m_locale);
        // A batch row whose option columns give no valid options is refused as the
        // calculation refuses a design.
        if (const QString why = m_simulation ? m_simulation->refusal(design.labels) : QString();
            !why.isEmpty())
            outcome = {{},
                       {{why, QStringLiteral("BŁĘDNA OPCJA SYMULACJI!"), calc::NoticeKind::Plain}}};
        // A calculation that writes no label and gives a notice has rejected the design;
        // nothing it did not compute is simulated.
        const bool computed = !outcome.writes.isEmpty();
        if (!computed && !outcome.notices.isEmpty())
            ++m_rejected;
        if (m_simulation && computed) {
            m_pending.push_back({design, std::move(outcome), std::nullopt});
            m_simulation->submit(index, design.values, design.labels);
        } else if (m_pending.empty()) {
            // Nothing is waiting, so the design can be written at once; without a simulation each
            // design takes this path.
            ++m_done;
            ++m_first;
            write(design, outcome, &m_notSimulated);
        } else {
            // Earlier designs are still waiting, so this one queues behind them with an empty row,
            // ready when its turn comes.
            ++m_done;
            m_pending.push_back({design, std::move(outcome), SimulatedRow{}});
        }
        ++index;
        writeReady();
        // Writing between takes matters: it shortens the queue whose length full() is asked about.
        while (m_simulation && m_simulation->full(qsizetype(m_pending.size()))) {
            takeOne();
            writeReady();
        }
    }
    while (m_simulation && m_simulation->outstanding() > 0) {
        takeOne();
        writeReady();
    }
    writeReady();
    if (m_simulation)
        m_simulation->progress(m_done, true);
}

} // namespace lampowe
