// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/circuits/simulationtraces.h"

#include <QString>

namespace lampowe {

class NgspiceLibrary;

// One filter design as it is built: the source, the rectifier and the C-L-C filter.
struct FilterCircuit
{
    double Ia = 0;  // load current, mA
    double Uwe = 0; // mean voltage wanted across C1, V
    double C = 0;   // each of C1 and C2, uF
    double L = 0;   // the choke, H
    bool fullWave = true;
    double mains = 50;  // Hz
    double rSource = 0; // Ohm, in series with the source
    double rChoke = 0;  // Ohm, in series with the choke
};

// What one rectifier's simulation gives.
struct RectifierSimulation
{
    bool ok = false;
    QString error;     // why not, in one line, when !ok
    double A = 0;      // source amplitude, V
    double humC1 = 0;  // %
    double humOut = 0; // %
    double kSim = 0;   // humC1 / humOut
    double Uout = 0;   // mean output voltage, V
    double IdPeak = 0; // highest diode current in the steady state, mA
    double UoutOn = 0; // highest output voltage over 2 s after switch-on, V
};

// The rectifier's ripple, relative to the mains frequency.
inline int RipplePerMains(bool fullWave)
{
    return fullWave ? 2 : 1;
}

// The load resistance Uwe/Ia in Ohm and the default source resistance, 1/50 of it.
double LoadResistance(const FilterCircuit &circuit);
double DefaultSourceResistance(double anodeCurrent, double voltage);

// The steady state of `circuit` with A found so that the mean of v(C1) is Uwe within 0.1 %,
// its hum measured over ten ripple periods, and the switch-on from discharged capacitors.
// `c1`, `out` and `switchOn`, when given, get the last five ripple periods of v(C1) and of the
// output and the output over the switch-on run.
RectifierSimulation SimulateRectifier(NgspiceLibrary &ngspice, const FilterCircuit &circuit,
                                      Trace *c1 = nullptr, Trace *out = nullptr,
                                      Trace *switchOn = nullptr);

// The netlist of `circuit` with the source amplitude `amplitude` (V) and the capacitors and the
// choke starting from v1, v2 and iL (V, V, A), as SimulateRectifier hands it to ngspice.
std::vector<std::string> FilterNetlist(const FilterCircuit &circuit, double amplitude, double v1,
                                       double v2, double iL);

} // namespace lampowe
