// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/simulationtraces.h"

#include <algorithm>
#include <cmath>

namespace lampowe {

namespace {

// The rules ReducedTrace relies on. With x sorted, the samples of one column lie next to each
// other, and a last x above the first keeps the column width above zero. A curve must hold more
// than the most that a cut can leave: for 100 columns, 203 samples or more, since a cut keeps at
// most 202.
bool Reducible(const Trace &trace, int columns)
{
    const std::vector<double> &x = trace.x;
    const std::vector<double> &y = trace.y;
    const auto finite = [](double v) { return std::isfinite(v); };
    return columns > 0 && x.size() == y.size() && x.size() > 2 * size_t(columns) + 2
        && std::is_sorted(x.begin(), x.end()) && x.back() > x.front()
        && std::all_of(x.begin(), x.end(), finite) && std::all_of(y.begin(), y.end(), finite);
}

} // namespace

Trace ReducedTrace(const Trace &trace, int columns)
{
    if (!Reducible(trace, columns))
        return trace;
    const std::vector<double> &x = trace.x;
    const std::vector<double> &y = trace.y;
    const size_t n = x.size();
    const double from = x.front();
    const double width = (x.back() - from) / columns;
    const auto column = [&](size_t i) {
        // The last sample falls on the far edge, one column too far. For x from 0 to 10 in 5
        // columns, x = 10 gives 5, which the minimum brings back to 4.
        return std::min(columns - 1, int(std::floor((x[i] - from) / width)));
    };
    Trace reduced{trace.symbol, {}, {}};
    reduced.x.reserve(2 * size_t(columns) + 2);
    reduced.y.reserve(2 * size_t(columns) + 2);
    size_t last = n; // the sample kept last, n for none yet
    const auto keep = [&](size_t i) {
        // One sample can be asked for twice in a row, as when a column's first sample is also the
        // curve's first, or when a flat column has the same lowest and highest.
        if (i == last)
            return;
        reduced.x.push_back(x[i]);
        reduced.y.push_back(y[i]);
        last = i;
    };
    keep(0);
    for (size_t i = 0; i < n;) {
        const int c = column(i);
        size_t low = i;
        size_t high = i;
        size_t j = i;
        // Takes at least the sample at `i`, so the outer loop moves on. A column without samples
        // is never visited.
        for (; j < n && column(j) == c; ++j) {
            if (y[j] < y[low])
                low = j;
            if (y[j] > y[high])
                high = j;
        }
        // The earlier of the two goes first, whichever is the lowest, so that the reduced x still
        // never falls.
        keep(std::min(low, high));
        keep(std::max(low, high));
        i = j;
    }
    keep(n - 1);
    return reduced;
}

void KeepTraceSmall(Trace &trace, int columns)
{
    // The gap between the two sizes makes cuts rare. For 100 columns a cut waits for more than
    // 1600 samples and leaves at most 802, so hundreds more must come before the next one.
    if (trace.x.size() > 16 * size_t(columns)) {
        trace = ReducedTrace(trace, 4 * columns);
        // The samples to come have room without the vectors' doubling.
        trace.x.reserve(16 * size_t(columns));
        trace.y.reserve(16 * size_t(columns));
    }
}

void ReduceTraces(Traces &traces, int columns)
{
    for (Trace &trace : traces)
        trace = ReducedTrace(trace, columns);
}

} // namespace lampowe
