// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/circuits/simulationtraces.h"

#include <QString>

#include <limits>
#include <string>
#include <vector>

namespace lampowe {

class NgspiceLibrary;

// The stage's small-signal model at low frequencies, in the calculation's units.
struct AmplifierCircuit
{
    double f = 0;  // the lowest frequency to be passed, Hz
    double S = 0;  // transconductance, mA/V
    double Rs = 0; // grid resistor, MOhm
    double Cs = 0; // coupling capacitor, nF
    double Rk = 0; // cathode resistor, Ohm
    double Ck = 0; // cathode capacitor, uF
    double Ro = 0; // anode load, Ohm
    double L = 0;  // the transformer's primary inductance, H
    // The cathode carries the anode's and the screen grid's current, Ia + Is2: its
    // transconductance is S·(Ia + Is2)/Ia, mA/V.
    double Sk = 0;
    double ra = std::numeric_limits<double>::infinity(); // plate resistance, kOhm
};

// S·(Ia + Is2)/Ia, mA/V, from S in mA/V and the currents in mA.
double CathodeTransconductance(double transconductance, double anodeCurrent, double screenCurrent);

struct AmplifierSimulation
{
    bool ok = false;
    QString error;      // why not, in one line, when !ok
    double gainMid = 0; // dB, 20·log10(S·(Ro ∥ ra))
    double gainAtF = 0; // dB at f, relative to mid-band
    // Where gainAtF comes from, each a factor of the response at f in dB (they add up to it):
    // the grid's divider Cs, Rs; the anode's load Ro ∥ L; the cathode's feedback 1 + Sk·Zk.
    double lossCs = 0;
    double lossL = 0;
    double lossCk = 0;
    double f3dB = 0; // Hz where the relative gain is −3 dB; NaN when the sweep finds none
    double fcCs = 0; // Hz, the corners of the three parts on their own
    double fcL = 0;
    double fcCk = 0;
};

// The gain from f/10 to 100·f and at f by ngspice's AC analysis; `relativeGain`, when given,
// gets the sweep.
AmplifierSimulation SimulateAmplifier(NgspiceLibrary &ngspice, const AmplifierCircuit &circuit,
                                      Trace *relativeGain = nullptr);

// The netlist that SimulateAmplifier hands to ngspice: the input at node "in", the anode "a".
std::vector<std::string> AmplifierNetlist(const AmplifierCircuit &circuit);

} // namespace lampowe
