// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/circuits/simulationoptions.h"
#include "lampowe/plot/plotfile.h"
#include "lampowe/plot/plotmodel.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace lampowe {

class Circuit;
class LocaleNumbers;
struct Calculation;
struct CommandLine;
struct Design;
struct SimulatedRow;

// The plot of one simulated design (--simulate --plot without a sweep): filtr's steady states
// and switch-on, or pentak's response, from the curves of the design's simulated row and the
// figures of its results (Circuit::designPlot).
class SimulatedDesignPlot
{
public:
    // Checks that the run is one design given by options, with no --plot-y; then makes the
    // file. Throws UsageError.
    SimulatedDesignPlot(const CommandLine &line, const LocaleNumbers &numbers);
    ~SimulatedDesignPlot();

    // The design as written, with its result numbers (Calculation::resultNumbers) and its
    // simulated row; a design that was not simulated gives no curves.
    void add(const Design &design, const std::vector<double> &results, const SimulatedRow &row);
    PlotModel model() const;
    // Writes the plot; false with `error` set.
    bool save(QString *error);

private:
    QString title() const;

    const Circuit &m_circuit;
    const Calculation &m_calculation;
    const LocaleNumbers &m_numbers;
    SimulationOptions m_options;
    QString m_found;     // with --find: which input it found, for which result
    QStringList m_texts; // the design's inputs in the user's locale, for the title
    std::vector<double> m_values;
    std::optional<PlotModel> m_drawn;
    std::unique_ptr<PlotFile> m_file;
};

} // namespace lampowe
