// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/plot/plotmodel.h"
#include "lampowe/circuits/simulationtraces.h"

class QLocale;

namespace lampowe {

// One simulated filter design: the steady state with the full-wave and with the half-wave
// choke in a panel each (v(C1) and the output over the last five ripple periods, in ms), and
// the output voltage of both over the 2 s after switch-on, with the capacitors' working
// voltage Umin (`minVoltage`) as a line. `title` from PlotTitle; numbers of the marks in `locale`.
PlotModel FilterSimulationPlot(const FilterTraces &traces, double minVoltage, const QString &title,
                               const QLocale &locale);

// One simulated amplifier design: the gain relative to mid-band against frequency on a
// logarithmic axis, with the lowest frequency f, the -3 dB frequency f3dB and -3 dB marked.
PlotModel AmplifierSimulationPlot(const AmplifierTraces &traces, double f, double f3dB,
                                  const QString &title, const QLocale &locale);

} // namespace lampowe
