// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/circuits/circuit.h"

namespace lampowe {

// pentak in ngspice: an AC analysis of the stage's small-signal model
// (amplifiersimulation.h).
class PentakCircuit : public Circuit
{
public:
    PentakCircuit();

    QString summary() const override;
    std::span<const SimulationOption> simulationOptions() const override;
    QString simulatedModel(const std::vector<double> &inputs, const SimulationOptions &options,
                           const QLocale &locale) const override;
    SimulatedRow simulate(NgspiceLibrary &ngspice, const std::vector<double> &inputs,
                          const SimulationOptions &options, const QLocale &locale,
                          bool traced) const override;
    QStringList simulationConditions(const std::vector<double> &inputs,
                                     const SimulationOptions &options,
                                     const QLocale &locale) const override;
    QList<PlotMark> resultMarks(const ResultColumn &result) const override;
    std::optional<PlotModel> designPlot(const SimulatedRow &row, const std::vector<double> &inputs,
                                        const std::vector<double> &results, const QString &title,
                                        const QLocale &locale) const override;
};

// One simulated amplifier design: the gain relative to mid-band against frequency on a
// logarithmic axis, with the lowest frequency f, the -3 dB frequency f3dB and -3 dB marked.
PlotModel AmplifierResponsePlot(const Traces &traces, double f, double f3dB, const QString &title,
                                const QLocale &locale);

} // namespace lampowe
