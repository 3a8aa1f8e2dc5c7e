// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

namespace filtr {

struct FilterInputs
{
    double Ia;  // anode current drawn, mA
    double Uwe; // rectified anode voltage, V
    double C;   // capacitance of each of C1 and C2, uF
    double p;   // hum allowed at the output, %
};

struct FilterResults
{
    double Umin;  // minimum working voltage of the capacitors, V
    double k;     // required filtration factor
    double Lfull; // choke inductance with a full-wave rectifier, H
    double Lhalf; // choke inductance with a half-wave rectifier, H
};

FilterResults FilterFormulas(const FilterInputs &in);

} // namespace filtr
