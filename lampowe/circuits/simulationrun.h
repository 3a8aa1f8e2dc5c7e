// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/circuits/simulatedrow.h"
#include "lampowe/circuits/simulationoptions.h"
#include "lampowe/spice/simulationpool.h"

#include <QLocale>

#include <chrono>
#include <iosfwd>
#include <utility>
#include <vector>

namespace lampowe {

class Circuit;
class SimulationFolder;

// The simulations of a run with --simulate: each design that the calculation computed is
// simulated by a worker process, side by side, and comes back as its simulated row.
class SimulationRun
{
public:
    // `total` designs at most; with `traces`, the rows carry the curves of their designs (for
    // a plot of one design: a sweep's curves would take memory without bound). With a
    // `terminal` descriptor (-1 for none), `err` is that terminal, and shows the progress of
    // the run on a line of its own, as wide as the terminal is at each drawing, rewritten in
    // place (also while a design runs, when the width or the text changes) and cleared at the
    // end. ngspice runs in `folder`. A batch file's `columns` give each row's options where its
    // cells are not empty (RowOptions).
    SimulationRun(const Circuit &circuit, const SimulationOptions &options, const QLocale &locale,
                  bool traces, qint64 total, std::ostream &err, const SimulationFolder &folder,
                  int terminal, const QList<OptionColumn> &columns = {});

    // Starts the first worker, before anything is written; throws UsageError when not one
    // can be started.
    void start();

    // Throws UsageError when `rows` designs are too many to simulate, or when ngspice cannot
    // be loaded, naming the package that brings it.
    static void check(qint64 rows);

    // Why the options of a batch row of label texts `labels` are no valid options, in one line;
    // empty when they are (or there are no option columns).
    QString refusal(const QStringList &labels) const;
    // `inputs` are the design's numbers in the calculation's order, `labels` the texts of its
    // batch row's label columns.
    void submit(qint64 index, const std::vector<double> &inputs, const QStringList &labels = {});
    qsizetype outstanding() const { return m_pool.outstanding(); }
    // Whether the run is to take a simulated design before it reads the next one: a few
    // designs ahead of each worker and no more, and no more than a bound of rows `held` back
    // behind the first design not yet simulated, so that memory stays bounded.
    bool full(qsizetype held) const;
    // A simulated design, waiting for one when none is ready; only while outstanding() > 0.
    std::pair<qint64, SimulatedRow> take();

    // The progress line: `done` of the total, designs a second (or seconds a design, below one
    // a second) and the time left, as much of it as the terminal's width holds; `last` clears
    // it.
    void progress(qint64 done, bool last);

private:
    // The progress line drawn again for the designs done and the terminal's width now.
    void draw();
    // The line's text for a terminal `width` columns wide (0: no limit).
    QString progressText(qint64 done, double seconds, int width) const;

    const Circuit &m_circuit;
    QList<OptionColumn> m_columns;
    SimulationOptions m_options;
    qint64 m_total;
    QLocale m_locale;
    std::ostream &m_err;
    int m_terminal;
    SimulationPool m_pool;
    std::chrono::steady_clock::time_point m_started;
    qint64 m_done = 0;                             // the designs done that the progress line counts
    std::chrono::steady_clock::time_point m_shown; // the progress line's last drawing
    QString m_shownText;                           // what it drew
    int m_shownWidth = 0;                          // for a terminal this wide
    bool m_shownLine = false;                      // it stands on the terminal
    int m_enterError = 0; // in a worker: why it could not enter the folder, 0 when it did
};

} // namespace lampowe
