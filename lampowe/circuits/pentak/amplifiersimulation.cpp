// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/pentak/amplifiersimulation.h"

#include "lampowe/spice/netlistnumber.h"
#include "lampowe/spice/ngspicelibrary.h"

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace lampowe {

namespace {

// Models one amplifier stage as a small-signal netlist and measures its low-frequency response
// with ngspice's AC analysis. SimulateAmplifier first computes the mid-band gain and three corner
// frequencies in closed form, then loads the netlist once and runs a wide sweep, a single point at
// f and, where a corner was found, a finer sweep around it. Analysis turns the anode voltage of
// each run into dB against mid-band. A run discards the vectors of the one before, so node
// voltages must be read before the next run starts.
constexpr int PointsPerDecade = 100;
constexpr double Corner = -3;

struct Sweep
{
    std::vector<double> frequency;
    std::vector<double> gain; // dB relative to mid-band
};

class Analysis
{
public:
    Analysis(NgspiceLibrary &ngspice, double midBand) : m_ngspice(ngspice), m_midBand(midBand) { }

    // The source has an AC amplitude of 1, so |v(a)| is already the gain, and dividing by the
    // mid-band gain makes 0 dB the mid-band level. On failure the sweep may be partly filled and
    // error() holds the reason.
    bool run(const std::string &command, Sweep &sweep)
    {
        // Frees the vectors of earlier runs, so that a failed command cannot be answered with old
        // data.
        m_ngspice.command("destroy all");
        m_ngspice.clearError();
        if (!m_ngspice.command(command))
            return fail();
        const std::vector<double> frequency = m_ngspice.real("frequency");
        const std::vector<std::complex<double>> anode = m_ngspice.complex("a");
        if (frequency.empty() || anode.size() != frequency.size())
            return fail();
        sweep.frequency = frequency;
        sweep.gain.clear();
        for (const std::complex<double> &v : anode) {
            const double gain = 20 * std::log10(std::abs(v) / m_midBand);
            // A zero anode voltage gives a logarithm of minus infinity; it ends the run here and
            // stays out of the interpolation and the plot.
            if (!std::isfinite(gain))
                return fail();
            sweep.gain.push_back(gain);
        }
        return true;
    }

    const QString &error() const { return m_error; }

private:
    bool fail()
    {
        m_error = m_ngspice.failure();
        return false;
    }

    NgspiceLibrary &m_ngspice;
    double m_midBand;
    QString m_error;
};

// The frequency of the last rise through −3 dB, between the samples taken as straight in
// the logarithm of frequency; NaN when there is none.
double Crossing(const Sweep &sweep, size_t *index = nullptr)
{
    // Counts from the last sample down to 1, so i - 1 is a valid index; a sweep of no or one point
    // skips the loop.
    for (size_t i = sweep.gain.size(); i-- > 1;) {
        const double g0 = sweep.gain[i - 1];
        const double g1 = sweep.gain[i];
        if (g0 < Corner && g1 >= Corner) {
            if (index)
                *index = i - 1;
            // g0 < -3 <= g1 keeps the divisor positive and u within 0 to 1. With -3.2 dB at 10 Hz
            // and -2.9 dB at 10.233 Hz, u is 0.667 and the result about 10.155 Hz.
            const double u = (Corner - g0) / (g1 - g0);
            return std::exp(
                std::log(sweep.frequency[i - 1])
                + u * (std::log(sweep.frequency[i]) - std::log(sweep.frequency[i - 1])));
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

double CathodeTransconductance(double transconductance, double anodeCurrent, double screenCurrent)
{
    // With S = 10 mA/V, Ia = 50 mA and Is2 = 5 mA this gives 11 mA/V. Zero Ia gives no finite
    // value, which SimulateAmplifier stops at through fcCk.
    return transconductance * (anodeCurrent + screenCurrent) / anodeCurrent;
}

std::vector<std::string> AmplifierNetlist(const AmplifierCircuit &c)
{
    // SPICE takes the first line as the title, so it must stay in front. The factors bring nF,
    // MOhm, mA/V and uF to base units.
    std::vector<std::string> lines{
        "* lampowe pentak: low-frequency small-signal model", "vin in 0 dc 0 ac 1",
        "cs in g " + NetlistNumber(c.Cs * 1e-9), "rs g 0 " + NetlistNumber(c.Rs * 1e6),
        // The tube: its anode current S·(v(g) − v(k)) from anode to cathode, the screen grid's
        // (Sk − S)·(v(g) − v(k)) from the screen, at AC ground, to the cathode.
        "ga a k g k " + NetlistNumber(c.S * 1e-3),
        "gs2 0 k g k " + NetlistNumber((c.Sk - c.S) * 1e-3), "rk k 0 " + NetlistNumber(c.Rk),
        "ck k 0 " + NetlistNumber(c.Ck * 1e-6), "ro a 0 " + NetlistNumber(c.Ro),
        "lp a 0 " + NetlistNumber(c.L)};
    // An infinite resistance has no number to write, so the ideal current source is modelled by
    // leaving the resistor out.
    if (std::isfinite(c.ra))
        lines.push_back("ra a k " + NetlistNumber(c.ra * 1e3));
    lines.emplace_back(".end");
    return lines;
}

AmplifierSimulation SimulateAmplifier(NgspiceLibrary &ngspice, const AmplifierCircuit &c,
                                      Trace *relativeGain)
{
    AmplifierSimulation result;
    // Mid-band: Ck a short, L open, the anode loaded by Ro and the plate resistance.
    const double anodeLoad = std::isfinite(c.ra) ? c.Ro * c.ra * 1e3 / (c.Ro + c.ra * 1e3) : c.Ro;
    // With S = 10 mA/V, Ro = 5000 Ohm and ra = 20 kOhm the load is 4000 Ohm and the gain 40, or
    // 32.04 dB.
    const double midBand = std::abs(c.S * 1e-3 * anodeLoad);
    result.gainMid = 20 * std::log10(midBand);
    result.fcCs = 1 / (2 * std::numbers::pi * (c.Rs * 1e6) * (c.Cs * 1e-9));
    result.fcL = anodeLoad / (2 * std::numbers::pi * c.L);
    // Feedback raises this corner above that of Rk and Ck alone: Sk = 11 mA/V, Rk = 200 Ohm and Ck
    // = 100 uF give 3.2 / 0.1257 = 25.5 Hz.
    result.fcCk = (1 + c.Sk * 1e-3 * c.Rk) / (2 * std::numbers::pi * c.Rk * (c.Ck * 1e-6));
    // Catches zero parts and zero gain before midBand becomes a divisor; !(f > 0) also rejects
    // NaN.
    if (!std::isfinite(result.gainMid) || !std::isfinite(result.fcCs) || !std::isfinite(result.fcL)
        || !std::isfinite(result.fcCk) || !(c.f > 0)) {
        result.error =
            QStringLiteral("stopień bez skończonego wzmocnienia albo częstotliwości granicznej");
        return result;
    }
    if (!ngspice.load(AmplifierNetlist(c))) {
        result.error = ngspice.lastError();
        return result;
    }
    Analysis analysis(ngspice, midBand);
    Sweep sweep;
    if (!analysis.run("ac dec " + std::to_string(PointsPerDecade) + ' ' + NetlistNumber(c.f / 10)
                          + ' ' + NetlistNumber(100 * c.f),
                      sweep)) {
        result.error = analysis.error();
        return result;
    }
    // Filled as soon as the sweep succeeds, so the caller has the curve even if a later step
    // fails.
    if (relativeGain) {
        relativeGain->x = sweep.frequency;
        relativeGain->y = sweep.gain;
    }
    Sweep atF;
    if (!analysis.run("ac lin 1 " + NetlistNumber(c.f) + ' ' + NetlistNumber(c.f), atF)) {
        result.error = analysis.error();
        return result;
    }
    result.gainAtF = atF.gain.front();
    // The factors at f: v(g)/v(in), (v(g) − v(k))/v(g) and what the anode makes of the
    // current S·(v(g) − v(k)) against the mid-band's load; their product is v(a)/(S·load).
    const std::vector<std::complex<double>> grid = ngspice.complex("g");
    const std::vector<std::complex<double>> cathode = ngspice.complex("k");
    const std::vector<std::complex<double>> anode = ngspice.complex("a");
    if (grid.size() != 1 || cathode.size() != 1 || anode.size() != 1) {
        result.error = ngspice.failure();
        return result;
    }
    const std::complex<double> drive = grid[0] - cathode[0];
    result.lossCs = 20 * std::log10(std::abs(grid[0]));
    result.lossCk = 20 * std::log10(std::abs(drive / grid[0]));
    // The denominators cancel in the product of the three factors, leaving |v(a)| / midBand; hence
    // the losses in dB add up to gainAtF.
    result.lossL = 20 * std::log10(std::abs(anode[0] / (c.S * 1e-3 * anodeLoad * drive)));
    if (!std::isfinite(result.lossCs) || !std::isfinite(result.lossCk)
        || !std::isfinite(result.lossL)) {
        result.error = QStringLiteral("stopień bez skończonego wzmocnienia przy f");
        return result;
    }
    size_t index = 0;
    result.f3dB = Crossing(sweep, &index);
    if (std::isfinite(result.f3dB)) {
        // Finer between the two points around the corner.
        Sweep fine;
        if (!analysis.run("ac lin 101 " + NetlistNumber(sweep.frequency[index]) + ' '
                              + NetlistNumber(sweep.frequency[index + 1]),
                          fine)) {
            result.error = analysis.error();
            return result;
        }
        // Without a rise in the fine sweep the interpolated value of the coarse one stands.
        if (const double refined = Crossing(fine); std::isfinite(refined))
            result.f3dB = refined;
    }
    // Set last, after each early return; a NaN f3dB still counts as success.
    result.ok = true;
    return result;
}

} // namespace lampowe
