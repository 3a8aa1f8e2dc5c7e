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

} // namespace lampowe
