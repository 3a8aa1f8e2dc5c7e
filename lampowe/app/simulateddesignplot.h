// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/calcoutcome.h"
#include "lampowe/plot/plotfile.h"
#include "lampowe/plot/plotmodel.h"
#include "lampowe/circuits/simulationtraces.h"

#include <QStringList>

#include <memory>

namespace lampowe {

class LocaleNumbers;
struct Calculator;
struct CommandLine;
struct Design;

// The plot of one simulated design (--simulate --plot without a sweep): filtr's steady states
// and switch-on, or pentak's response, from the curves the simulation gives and the figures of
// the design's row.
class SimulatedDesignPlot
{
public:
    // Checks that the run is one design given by options, with no --plot-y; then makes the
    // file. Throws UsageError.
    SimulatedDesignPlot(const CommandLine &line, const LocaleNumbers &numbers);
    ~SimulatedDesignPlot();

    // The design as written, with the curves of its kind; a design that was not simulated
    // gives no curves.
    void add(const Design &design, const calc::CalcOutcome &outcome,
             const FilterTraces *filterTraces, const AmplifierTraces *amplifierTraces);
    PlotModel model() const;
    // Writes the plot; false with `error` set.
    bool save(QString *error);

private:
    double resultValue(const calc::CalcOutcome &outcome, const QString &symbol) const;

    const Calculator &m_calculator;
    const LocaleNumbers &m_numbers;
    QStringList m_texts; // the design's inputs in the user's locale, for the title
    std::unique_ptr<FilterTraces> m_filterTraces;
    std::unique_ptr<AmplifierTraces> m_amplifierTraces;
    double m_minVoltage = 0; // filtr's Umin
    double m_frequency = 0;  // pentak's f and f3dB
    double m_f3dB = 0;
    std::unique_ptr<PlotFile> m_file;
};

} // namespace lampowe
