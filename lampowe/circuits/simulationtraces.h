// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <vector>

namespace lampowe {

// One sampled curve of a simulation, in the order it was sampled: x and y of equal length.
struct Trace
{
    QString symbol;        // names the curve in a plot ("vC1_full", "vOut_full", "gainRel")
    std::vector<double> x; // time in s (from the start of the curve) or frequency in Hz
    std::vector<double> y; // voltage in V or relative gain in dB

    friend bool operator==(const Trace &, const Trace &) = default;
};

// The curves of one simulated design, whatever the circuit; each names itself (Trace::symbol).
using Traces = std::vector<Trace>;

} // namespace lampowe
