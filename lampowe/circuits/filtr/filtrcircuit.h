// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/circuits/circuit.h"

namespace lampowe {

// filtr in ngspice: the filter behind a full-wave and behind a half-wave rectifier, each in
// its steady state and at switch-on (filtersimulation.h).
class FiltrCircuit : public Circuit
{
public:
    FiltrCircuit();

    QString summary() const override;
    bool takesOption(const QString &option) const override;
    SimulatedRow simulate(NgspiceLibrary &ngspice, const std::vector<double> &inputs,
                          const SimulationOptions &options, const QLocale &locale,
                          bool traced) const override;
    QList<PlotMark> resultMarks(const ResultColumn &result) const override;
    std::optional<PlotModel> designPlot(const SimulatedRow &row, const std::vector<double> &inputs,
                                        const std::vector<double> &results, const QString &title,
                                        const QLocale &locale) const override;
};

// One simulated filter design: the steady state with the full-wave and with the half-wave
// choke in a panel each (v(C1) and the output over the last five ripple periods, in ms), and
// the output voltage of both over the 2 s after switch-on, with the capacitors' working
// voltage Umin (`minVoltage`) as a line. `title` from PlotTitle; numbers of the marks in `locale`.
PlotModel FilterCurvesPlot(const Traces &traces, double minVoltage, const QString &title,
                           const QLocale &locale);

} // namespace lampowe
