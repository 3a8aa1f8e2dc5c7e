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

// The curve at the resolution of a plot `columns` pixels wide: its x range cut into that many
// columns of equal width, and of each column's samples the lowest and the highest, in their
// order, besides the first and the last sample, so that the plot draws it as from every sample
// with every peak. A curve of no more samples than that, or whose x ever falls, or with a
// value that is not finite, is kept whole.
Trace ReducedTrace(const Trace &trace, int columns);
// Each curve of `traces` so.
void ReduceTraces(Traces &traces, int columns);
// A curve still being sampled, for a plot `columns` pixels wide: once it holds many times as
// many samples, cut to four times the columns, so that memory stays bounded however long it
// runs; the cut at the end (ReducedTrace) then finds every column's lowest and highest sample
// among what is left, to within a quarter of a column.
void KeepTraceSmall(Trace &trace, int columns);

} // namespace lampowe
