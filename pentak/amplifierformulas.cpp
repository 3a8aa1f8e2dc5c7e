// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// A single-ended class-A stage with one pentode: cathode resistor Rk bypassed by Ck
// (automatic bias), screen grid fed through Rs2 decoupled by Cs2, control grid coupled
// through Cs and returned through Rs, anode loaded by an output transformer. Inputs in Hz,
// V, mA/V, mA, Ohm and MOhm; results in Ohm, H, a plain ratio, W, V, kOhm, uF and nF.
// Each line is one double operation in this order; the build forbids contraction.
// 6.28 and 3.141 stand for 2 pi and pi, and no closer value of pi is wanted.
#include "pentak/amplifierformulas.h"

#include <cmath>

namespace pentak {

AmplifierResults AmplifierFormulasUpToCk(const AmplifierInputs &in)
{
    AmplifierResults out;
    const double IaA = 0.001 * in.Ia;
    out.Ro = in.Ua / IaA;

    const double Ik = in.Ia + in.Is2; // cathode current, mA
    const double IkA = 0.001 * Ik;
    out.Rk = in.Es / IkA;

    const double RkF = out.Rk * in.f;
    out.Ck = 200000.0 / RkF;
    return out;
}

void AmplifierFormulasAfterCk(const AmplifierInputs &in, AmplifierResults &out)
{
    // Rated at twice the power dissipated in the resistor.
    const double Ik = in.Ia + in.Is2;
    const double IkA = 0.001 * Ik;
    const double IkA2 = IkA * IkA;
    const double twiceIkA2 = 2.0 * IkA2;
    out.PRk = twiceIkA2 * out.Rk;

    const double omega = 6.28 * in.f;
    out.L = out.Ro / omega;

    // The root of the impedance ratio Ro / Zgl, taken in this form.
    const double impedanceRatio = in.Zgl / out.Ro;
    const double root = std::sqrt(impedanceRatio);
    out.n = 1.0 / root;

    const double drop = in.Ua - in.Us2;
    out.Rs2 = drop / in.Is2;

    // 2000: twice the dissipated power, with Rs2 turned from kOhm into Ohm.
    const double Is2A = 0.001 * in.Is2;
    const double Is2A2 = Is2A * Is2A;
    const double ratedIs2A2 = 2000.0 * Is2A2;
    out.PRs2 = ratedIs2A2 * out.Rs2;

    out.UCk = 1.3 * in.Es;

    out.Uwe = in.Ia / in.S;

    // 0.0004: 0.4 of the anode input power, with the anode current in A.
    const double UaShare = 0.0004 * in.Ua;
    out.Pwy = UaShare * in.Ia;

    const double UaScaled = 0.001 * in.Ua;
    const double IkSupply = in.Ia + in.Is2;
    out.Pzas = UaScaled * IkSupply;

    const double piF = 3.141 * in.f;
    const double piFRs = piF * in.Rs;
    out.Cs = 2500.0 / piFRs;

    // With the screen grid at the anode voltage there is no dropping resistor to decouple.
    if (out.Rs2 != 0) {
        const double Rs2Ohm = 1000.0 * out.Rs2;
        const double Rs2OhmF = Rs2Ohm * in.f;
        out.Cs2 = 200000.0 / Rs2OhmF;
    } else {
        out.Cs2 = 0.0;
    }

    // Against the anode voltage, not Us2: until the tube conducts, no screen current drops
    // a voltage across Rs2.
    if (out.Cs2 > 0)
        out.UCs2 = 1.2 * in.Ua;
}

} // namespace pentak
