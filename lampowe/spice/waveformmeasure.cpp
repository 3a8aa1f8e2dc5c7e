// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/spice/waveformmeasure.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace lampowe {

namespace {

// Calls segment(ta, ya, tb, yb) for each piece of the waveform inside [from, to].
template<typename Segment>
void Segments(const std::vector<double> &t, const std::vector<double> &y, double from, double to,
              Segment segment)
{
    // Written as i + 1 < size so that an empty or one-sample waveform gives no piece; size() - 1
    // would wrap round at zero.
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        const double t0 = t[i];
        const double t1 = t[i + 1];
        // Pieces that only touch the window are left out, and so are samples at one time, whose
        // slope would divide by zero.
        if (t1 <= from || t0 >= to || !(t1 > t0))
            continue;
        const double slope = (y[i + 1] - y[i]) / (t1 - t0);
        const double ta = std::max(t0, from);
        const double tb = std::min(t1, to);
        // Both ends lie on the piece's own line: a piece from (0, 0) to (2, 4) in a window from 1
        // gives (1, 2) and (2, 4) with slope 2.
        segment(ta, y[i] + slope * (ta - t0), tb, y[i] + slope * (tb - t0), slope);
    }
}

// A curve's x only rises: a sample at or before the last one (a run's first, which repeats
// the end of the run before it) is left out.
void AppendAfter(double x, double y, std::vector<double> &xs, std::vector<double> &ys)
{
    if (xs.empty() || x > xs.back()) {
        xs.push_back(x);
        ys.push_back(y);
    }
}

} // namespace

double MeanOver(const std::vector<double> &t, const std::vector<double> &y, double from, double to)
{
    double sum = 0;
    Segments(t, y, from, to, [&sum](double ta, double ya, double tb, double yb, double) {
        sum += (ya + yb) / 2 * (tb - ta);
    });
    // The whole window divides, so time without samples counts as zero; an empty window divides by
    // zero.
    return sum / (to - from);
}

Fourier FourierOver(const std::vector<double> &t, const std::vector<double> &y, double from,
                    double to, double frequency)
{
    const double omega = 2 * std::numbers::pi * frequency;
    const std::complex<double> i(0, 1);
    std::complex<double> sum = 0;
    double plain = 0;
    // The integral of (ya + s·(t − ta))·e^(−iωt) over one piece, in closed form.
    Segments(t, y, from, to, [&](double ta, double ya, double tb, double yb, double slope) {
        // The phase is counted from the window's start, which changes the sum's angle but not its
        // size.
        const std::complex<double> ea = std::exp(-i * (omega * (ta - from)));
        const std::complex<double> eb = std::exp(-i * (omega * (tb - from)));
        // Divides by omega, so the frequency must not be zero.
        sum += i / omega * (yb * eb - ya * ea) + slope / (omega * omega) * (eb - ea);
        plain += (ya + yb) / 2 * (tb - ta);
    });
    const double length = to - from;
    // A·cos over whole periods integrates to A·length/2 in size, so twice the size over the length
    // gives A back.
    return {plain / length, 2 * std::abs(sum) / length};
}

double RmsOver(const std::vector<double> &t, const std::vector<double> &y, double from, double to)
{
    // The mean of the square of a straight piece, exactly.
    double sum = 0;
    Segments(t, y, from, to, [&sum](double ta, double ya, double tb, double yb, double) {
        // From 0 to 3 this is (0 + 0 + 9) / 3 = 3, where the mean value squared would be 2.25.
        sum += (ya * ya + ya * yb + yb * yb) / 3 * (tb - ta);
    });
    return std::sqrt(sum / (to - from));
}

void SampleWindow(const std::vector<double> &t, const std::vector<double> &y, double from,
                  double to, std::vector<double> &x, std::vector<double> &yOut)
{
    x.clear();
    yOut.clear();
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] < from || t[i] > to)
            continue;
        // No point is made when the first sample is already after the start, and none is made at
        // the window's end.
        if (x.empty() && t[i] > from && i > 0) {
            const double u = (from - t[i - 1]) / (t[i] - t[i - 1]);
            x.push_back(0);
            yOut.push_back(y[i - 1] + u * (y[i] - y[i - 1]));
        }
        x.push_back(t[i] - from);
        yOut.push_back(y[i]);
    }
}

void AppendSamples(const std::vector<double> &t, const std::vector<double> &y, double offset,
                   std::vector<double> &x, std::vector<double> &yOut)
{
    for (size_t i = 0; i < t.size(); ++i)
        AppendAfter(t[i] + offset, y[i], x, yOut);
}

void AppendEnvelope(const std::vector<double> &t, const std::vector<double> &y, double period,
                    double offset, std::vector<double> &x, std::vector<double> &yOut)
{
    size_t i = 0;
    while (i < t.size()) {
        // The small addition keeps a sample on a boundary in the period it opens: 0.3 / 0.1 comes
        // out just below 3.
        const double end = (std::floor(t[i] / period + 1e-9) + 1) * period;
        size_t low = i;
        size_t high = i;
        size_t j = i;
        // The first sample is taken in any case, so that i moves on.
        for (; j < t.size() && (t[j] < end - 1e-12 * period || j == i); ++j) {
            if (y[j] < y[low])
                low = j;
            if (y[j] > y[high])
                high = j;
        }
        // In a flat period both are one sample, and AppendAfter drops the second.
        for (const size_t k : {std::min(low, high), std::max(low, high)})
            AppendAfter(t[k] + offset, y[k], x, yOut);
        i = j;
    }
}

} // namespace lampowe
