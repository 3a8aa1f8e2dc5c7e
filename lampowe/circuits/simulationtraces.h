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

// The curves of one simulated filter design.
struct FilterTraces
{
    // The last five ripple periods of the steady state: v(C1) and the output voltage.
    Trace c1Full;
    Trace outFull;
    Trace c1Half;
    Trace outHalf;
    // The output voltage over the 2 s after switch-on, from discharged capacitors.
    Trace switchOnFull;
    Trace switchOnHalf;

    friend bool operator==(const FilterTraces &, const FilterTraces &) = default;
};

// The curve of one simulated amplifier design: the gain relative to mid-band, in dB, against
// frequency from f/10 to 100·f on a logarithmic grid.
struct AmplifierTraces
{
    Trace relativeGain;

    friend bool operator==(const AmplifierTraces &, const AmplifierTraces &) = default;
};

} // namespace lampowe
