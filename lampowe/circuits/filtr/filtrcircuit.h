// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/circuits/circuit.h"

#include <QHash>

namespace lampowe {

// filtr in ngspice: the filter behind a full-wave and behind a half-wave rectifier, each in
// its steady state and at switch-on (filtersimulation.h).
class FiltrCircuit : public Circuit
{
public:
    FiltrCircuit();

    QString summary() const override;
    std::span<const SimulationOption> simulationOptions() const override;
    void checkOptions(const SimulationOptions &options) const override;
    QString simulatedModel(const std::vector<double> &inputs, const SimulationOptions &options,
                           const QLocale &locale) const override;
    SimulatedRow simulate(NgspiceLibrary &ngspice, const std::vector<double> &inputs,
                          const SimulationOptions &options, const QLocale &locale,
                          bool traced) const override;
    QStringList simulationConditions(const std::vector<double> &inputs,
                                     const SimulationOptions &options,
                                     const QLocale &locale) const override;
    QList<PlotMark> resultMarks(const ResultColumn &result) const override;
    QString limitInput(const ResultColumn &result) const override;
    std::optional<PlotModel> designPlot(const SimulatedRow &row, const std::vector<double> &inputs,
                                        const std::vector<double> &results, const QString &title,
                                        const QLocale &locale) const override;
};

// One simulated filter design: v(C1) in the steady state over the last five ripple periods (in
// ms), both rectifiers in one panel; the output's ripple in a panel of its own, in mV about its
// mean; and each rectifier's switch-on and cold start, v(C1) and the output over the time the
// switch-on took to settle (the cold start until it no longer rises), with the capacitors'
// working voltage Umin (`minVoltage`) as a line. The cold start's legend gives its figures
// UC1Cold and UoutCold from `figures` (by symbol with the suffix), which count the unloaded
// limit a curve may end below. `title` from PlotTitle; numbers of the marks in `locale`.
PlotModel FilterCurvesPlot(const Traces &traces, double minVoltage, const QString &title,
                           const QLocale &locale, const QHash<QString, double> &figures = {});

} // namespace lampowe
