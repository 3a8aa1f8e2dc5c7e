// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// The single-stage C-L-C anode supply filter: C1 across the rectifier, a series choke,
// C2 = C1 across the output. Inputs in mA, V, uF and %; results in V, a plain ratio and H.
// Each line is one double operation in this order; the build forbids contraction.
#include "filtr/filterformulas.h"

namespace filtr {

FilterResults FilterFormulas(const FilterInputs &in)
{
    FilterResults out{};
    out.Umin = in.Uwe * 1.1;
    const double R = in.Uwe / in.Ia;       // load resistance, kOhm
    const double tC1 = 320.0 / (R * in.C); // hum at C1, %
    out.k = tC1 / in.p;
    out.Lfull = (out.k * 2.5) / in.C;
    out.Lhalf = (out.k * 10.0) / in.C;
    return out;
}

} // namespace filtr
