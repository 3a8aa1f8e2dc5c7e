// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

namespace lampowe {

// A sampled waveform is taken as straight between its samples, as the simulator's
// integration does; the integrals below are exact for that.

// The mean of y over [from, to].
double MeanOver(const std::vector<double> &t, const std::vector<double> &y, double from, double to);

struct Fourier
{
    double mean;      // the mean over the interval
    double amplitude; // the amplitude of the component at the frequency asked for
};

// The mean of y over [from, to] and the amplitude of its component at `frequency` (Hz); the
// interval should hold a whole number of its periods.
Fourier FourierOver(const std::vector<double> &t, const std::vector<double> &y, double from,
                    double to, double frequency);

// The RMS of y over [from, to].
double RmsOver(const std::vector<double> &t, const std::vector<double> &y, double from, double to);

// The samples of a curve.

// The samples within [from, to] into x and y (cleared first), time counted from `from`; the
// curve starts at `from` itself, between the samples around it taken as straight.
void SampleWindow(const std::vector<double> &t, const std::vector<double> &y, double from,
                  double to, std::vector<double> &x, std::vector<double> &yOut);
// Every sample appended to x and y, time from `offset` on (none at or before x's last).
void AppendSamples(const std::vector<double> &t, const std::vector<double> &y, double offset,
                   std::vector<double> &x, std::vector<double> &yOut);
// Two samples a `period` appended (its lowest and its highest, in their order), so that a long
// run stays small and keeps its peaks; time from `offset` on.
void AppendEnvelope(const std::vector<double> &t, const std::vector<double> &y, double period,
                    double offset, std::vector<double> &x, std::vector<double> &yOut);

} // namespace lampowe
