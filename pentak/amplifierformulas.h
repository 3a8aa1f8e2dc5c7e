// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <limits>

namespace pentak {

struct AmplifierInputs
{
    double f;   // lowest frequency to be passed, Hz
    double Ua;  // anode voltage, V
    double S;   // transconductance, mA/V
    double Es;  // control-grid bias as a positive magnitude, V
    double Us2; // screen-grid voltage, V
    double Is2; // screen-grid current, mA
    double Ia;  // anode current, mA
    double Zgl; // loudspeaker impedance, Ohm
    double Rs;  // grid resistor, MOhm
};

// A value not yet computed is NaN: all but Ro, Rk and Ck after AmplifierFormulasUpToCk,
// and UCs2 for good when Cs2 is not above zero.
struct AmplifierResults
{
    static constexpr double Unset = std::numeric_limits<double>::quiet_NaN();

    double Ro = Unset;   // optimum anode load, Ohm
    double L = Unset;    // minimum primary inductance of the output transformer, H
    double n = Unset;    // turns ratio, primary to secondary
    double Pzas = Unset; // power drawn from the anode supply, W
    double Pwy = Unset;  // maximum output power, W
    double Uwe = Unset;  // drive amplitude for full output power, V
    double Rs2 = Unset;  // screen-grid dropping resistor, kOhm
    double PRs2 = Unset; // minimum power rating of Rs2, W
    double Ck = Unset;   // minimum cathode capacitor, uF
    double UCk = Unset;  // minimum working voltage of Ck, V
    double Cs2 = Unset;  // minimum screen-grid capacitor, uF
    double UCs2 = Unset; // minimum working voltage of Cs2, V
    double Rk = Unset;   // cathode resistor, Ohm
    double PRk = Unset;  // minimum power rating of Rk, W
    double Cs = Unset;   // minimum coupling capacitor of the control grid, nF
};

// Ro, Rk and Ck: all that the cathode-capacitor limit needs.
AmplifierResults AmplifierFormulasUpToCk(const AmplifierInputs &in);
// The other twelve values, on top of the result of AmplifierFormulasUpToCk.
void AmplifierFormulasAfterCk(const AmplifierInputs &in, AmplifierResults &out);

} // namespace pentak
