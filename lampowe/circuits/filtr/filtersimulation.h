// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/circuits/simulationtraces.h"

#include <QString>

namespace lampowe {

class NgspiceLibrary;

// One filter design as it is built: the source, the rectifier and the C-L-C filter.
struct FilterNetwork
{
    double Ia = 0;  // load current, mA
    double Uwe = 0; // mean voltage wanted across C1, V
    double C = 0;   // each of C1 and C2, uF
    double L = 0;   // the choke, H
    bool fullWave = true;
    double mains = 50;  // Hz
    double rSource = 0; // Ohm, in series with the source
    double rChoke = 0;  // Ohm, in series with the choke
    // Full-wave on a centre-tapped winding (two anodes or diodes, A each half's amplitude)
    // instead of a bridge.
    bool centreTap = false;
    // A valve's anodes instead of silicon diodes: I = perveance·max(V, 0)^1.5, A/V^1.5.
    bool valve = false;
    double perveance = 0;
};

// What one rectifier's simulation gives.
struct RectifierSimulation
{
    bool ok = false;
    QString error; // why not, in one line, when !ok
    double A = 0;  // source amplitude, V
    // The ripple-frequency component's amplitude over the mean, at C1 and at the output, %.
    double humC1 = 0;
    double humOut = 0;
    // Half the peak-to-peak ripple over the mean, every harmonic in it, %.
    double humC1Pk = 0;
    double humOutPk = 0;
    double kSim = 0;    // humC1 / humOut
    double Uout = 0;    // mean output voltage, V
    double Usec = 0;    // the source's RMS voltage A/√2, V
    double IsecRms = 0; // the source's RMS current, mA
    double IC1rms = 0;  // RMS of the ripple current through C1, mA
    double IdPeak = 0;  // highest diode current in the steady state, mA
    double IdRms = 0;   // RMS current of one diode, mA
    // The highest reverse voltage across a diode or anode, in the steady state and at
    // switch-on (loaded and cold), V.
    double PIV = 0;
    // From discharged capacitors with the load: the highest voltages from switch-on on (over
    // the run until the output settled, and in the steady state it settles into), and whether
    // it settled within SwitchOnLimit.
    double UoutOn = 0; // V
    double UC1On = 0;  // V
    bool settled = false;
    double switchOnSeconds = 0; // circuit time run, s
    // The same with no load, for as long: the highest voltage across each capacitor.
    double UoutCold = 0; // V
    double UC1Cold = 0;  // V
    // The closed form's resonances beside them (ChokeResonance, InputResonance), Hz.
    double f0 = 0;
    double f0in = 0;
};

// The curves of one rectifier: the last five ripple periods of v(C1) and of the output in the
// steady state; both over the loaded switch-on until it settled, and over the cold start.
struct RectifierTraces
{
    Trace c1;
    Trace out;
    Trace c1On;
    Trace outOn;
    Trace c1Cold;
    Trace outCold;
};

// The longest switch-on run, in seconds of circuit time.
inline constexpr double SwitchOnLimit = 60;

// The rectifier's ripple, relative to the mains frequency.
inline int RipplePerMains(bool fullWave)
{
    return fullWave ? 2 : 1;
}

// The choke's resonance with C2, f0 = 1/(2π·√(L·C)), and the input network's, C1 with the
// choke and C2 in series (C/2): √2·f0; in Hz.
double ChokeResonance(const FilterNetwork &circuit);
double InputResonance(const FilterNetwork &circuit);
// Whether the ripple frequency lies within 25 % of a resonance, where the filter may amplify
// the hum rather than damp it.
bool NearResonance(double ripple, double resonance);

// The load resistance Uwe/Ia in Ohm and the default source resistance, 1/50 of it.
double LoadResistance(const FilterNetwork &circuit);
double DefaultSourceResistance(double anodeCurrent, double voltage);

// The steady state of `circuit` with A found so that the mean of v(C1) is Uwe within 0.1 %,
// its hum measured over ten ripple periods, and the switch-ons from discharged capacitors with
// and without the load; `traces`, when given, gets the curves.
RectifierSimulation SimulateRectifier(NgspiceLibrary &ngspice, const FilterNetwork &circuit,
                                      RectifierTraces *traces = nullptr);

// The netlist of `circuit` with the source amplitude `amplitude` (V) and the capacitors and the
// choke starting from v1, v2 and iL (V, V, A), as SimulateRectifier hands it to ngspice;
// without `loaded`, the load resistor is left out.
std::vector<std::string> FilterNetlist(const FilterNetwork &circuit, double amplitude, double v1,
                                       double v2, double iL, bool loaded = true);

} // namespace lampowe
