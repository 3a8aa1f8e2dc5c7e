// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/filtr/filtersimulation.h"

#include "lampowe/spice/netlistnumber.h"
#include "lampowe/spice/ngspicelibrary.h"
#include "lampowe/spice/waveformmeasure.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lampowe {

namespace {

// Steps per mains period: in the steady state fine enough for the diode pulses' peak, at
// switch-on for the slow swing of the filter.
constexpr int SteadySteps = 400;
// Narrow diode pulses (a small source resistance) move the steps from run to run; finer steps
// make the period map smooth enough for Newton again.
constexpr std::array<int, 3> SteadyStepsFiner{SteadySteps, 2 * SteadySteps, 4 * SteadySteps};
constexpr int SwitchOnSteps = 200;
constexpr double SwitchOnSeconds = 2;
// Ten ripple periods are measured; the five last are kept as the curves.
constexpr int MeasuredRipples = 10;
constexpr int TracedRipples = 5;
// The periodic state: consecutive means per mains period within one part in a million, and
// the mean of v(C1) within 0.1 % of Uwe.
constexpr double SteadyChange = 1e-6;
constexpr double UweTolerance = 1e-3;
constexpr int NewtonRounds = 2; // for each of SteadyStepsFiner
constexpr int NewtonIterations = 12;
constexpr int SettleRuns = 5;

struct Waveforms
{
    std::vector<double> t;
    std::vector<double> v1;
    std::vector<double> v2;
    std::vector<double> iL;
    std::vector<double> iSource;
};

// The state the circuit starts a run from, and the amplitude it runs with.
struct State
{
    double v1;
    double v2;
    double iL;
    double A;
};

class Rectifier
{
public:
    Rectifier(NgspiceLibrary &ngspice, const FilterCircuit &circuit)
        : m_ngspice(ngspice), m_circuit(circuit), m_period(1 / circuit.mains)
    {
    }

    bool load(const State &s)
    {
        if (!m_ngspice.load(FilterNetlist(m_circuit, s.A, s.v1, s.v2, s.iL)))
            return fail();
        m_loaded = s;
        return true;
    }

    // From `s`, for `periods` mains periods with at most `steps` a period.
    bool run(const State &s, double periods, int steps, Waveforms &w)
    {
        if (s.A != m_loaded.A
            && !m_ngspice.command("alter vs sin = [ 0 " + NetlistNumber(s.A) + ' '
                                  + NetlistNumber(m_circuit.mains) + " ]"))
            return fail();
        if (s.v1 != m_loaded.v1 && !m_ngspice.command("alter c1 ic = " + NetlistNumber(s.v1)))
            return fail();
        if (s.v2 != m_loaded.v2 && !m_ngspice.command("alter c2 ic = " + NetlistNumber(s.v2)))
            return fail();
        if (s.iL != m_loaded.iL && !m_ngspice.command("alter l1 ic = " + NetlistNumber(s.iL)))
            return fail();
        m_loaded = s;
        m_ngspice.command("destroy all");
        m_ngspice.clearError();
        const double step = m_period / steps;
        const double stop = periods * m_period;
        if (!m_ngspice.command("tran " + NetlistNumber(step) + ' ' + NetlistNumber(stop) + " 0 "
                               + NetlistNumber(step) + " uic"))
            return fail();
        w.t = m_ngspice.real("time");
        w.v1 = m_ngspice.real("p");
        w.v2 = m_ngspice.real("out");
        w.iL = m_ngspice.real("l1#branch");
        w.iSource = m_ngspice.real("vs#branch");
        const size_t n = w.t.size();
        if (n < 2 || w.v1.size() != n || w.v2.size() != n || w.iL.size() != n
            || w.iSource.size() != n || !(w.t.back() >= stop * (1 - 1e-9)))
            return fail();
        for (size_t i = 0; i < n; ++i)
            if (!std::isfinite(w.v1[i]) || !std::isfinite(w.v2[i]) || !std::isfinite(w.iL[i])
                || !std::isfinite(w.iSource[i]))
                return fail();
        return true;
    }

    // v1, v2 and iL at time t, between the samples taken as straight.
    static std::array<double, 3> at(const Waveforms &w, double t)
    {
        const auto after = std::lower_bound(w.t.begin(), w.t.end(), t);
        const size_t i = std::clamp<size_t>(size_t(after - w.t.begin()), 1, w.t.size() - 1);
        const double u = (t - w.t[i - 1]) / (w.t[i] - w.t[i - 1]);
        const auto mix = [i, u](const std::vector<double> &y) {
            return y[i - 1] + u * (y[i] - y[i - 1]);
        };
        return {mix(w.v1), mix(w.v2), mix(w.iL)};
    }

    // The second of two mains periods from `s` (the first one carries the start of the
    // integration, which is no part of a periodic state), and the mean of v(C1) over it, relative
    // to the scales of the design: what the periodic state with the wanted mean makes zero.
    bool residual(const State &s, std::array<double, 4> &r)
    {
        Waveforms w;
        if (!run(s, 2, m_steps, w))
            return false;
        const double mean = MeanOver(w.t, w.v1, m_period, 2 * m_period);
        const std::array<double, 3> start = at(w, m_period);
        r = {(w.v1.back() - start[0]) / m_circuit.Uwe, (w.v2.back() - start[1]) / m_circuit.Uwe,
             (w.iL.back() - start[2]) / loadCurrent(), (mean - m_circuit.Uwe) / m_circuit.Uwe};
        return true;
    }

    double loadCurrent() const { return m_circuit.Ia * 1e-3; }
    // Steps a mains period in the steady state.
    int steps() const { return m_steps; }
    void setSteps(int steps) { m_steps = steps; }
    const QString &error() const { return m_error; }

private:
    bool fail()
    {
        m_error = m_ngspice.failure();
        return false;
    }

    NgspiceLibrary &m_ngspice;
    const FilterCircuit &m_circuit;
    double m_period;
    int m_steps = SteadySteps;
    State m_loaded{};
    QString m_error;
};

double MaxNorm(const std::array<double, 4> &r)
{
    double norm = 0;
    for (const double x : r)
        norm = std::max(norm, std::abs(x));
    return norm;
}

// Solves a·x = b by Gaussian elimination with partial pivoting; false when a is singular.
bool Solve(std::array<std::array<double, 4>, 4> a, std::array<double, 4> b,
           std::array<double, 4> &x)
{
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row)
            if (std::abs(a[row][col]) > std::abs(a[pivot][col]))
                pivot = row;
        if (!(std::abs(a[pivot][col]) > 1e-300))
            return false;
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (int row = col + 1; row < 4; ++row) {
            const double factor = a[row][col] / a[col][col];
            for (int k = col; k < 4; ++k)
                a[row][k] -= factor * a[col][k];
            b[row] -= factor * b[col];
        }
    }
    for (int row = 3; row >= 0; --row) {
        double sum = b[row];
        for (int k = row + 1; k < 4; ++k)
            sum -= a[row][k] * x[k];
        x[row] = sum / a[row][row];
    }
    return std::ranges::all_of(x, [](double v) { return std::isfinite(v); });
}

// Newton's method on the period map and the mean of v(C1), with the Jacobian by finite
// differences: the periodic state directly, however slowly the filter itself settles.
bool FindPeriodicState(Rectifier &rectifier, const FilterCircuit &c, State &s)
{
    const std::array<double, 4> scale{c.Uwe, c.Uwe, rectifier.loadCurrent(), c.Uwe};
    // cppcheck-suppress constParameter ; it hands out a reference to change the state
    const auto member = [](State &st, int i) -> double & {
        switch (i) {
        case 0:
            return st.v1;
        case 1:
            return st.v2;
        case 2:
            return st.iL;
        default:
            return st.A;
        }
    };
    std::array<double, 4> r{};
    if (!rectifier.residual(s, r))
        return false;
    for (int iteration = 0; iteration < NewtonIterations; ++iteration) {
        if (MaxNorm(r) < 1e-9)
            return true;
        std::array<std::array<double, 4>, 4> jacobian{};
        for (int j = 0; j < 4; ++j) {
            State moved = s;
            // Not much smaller: the diodes' pulses move the steps, which is noise below this.
            const double h = 1e-4 * scale[size_t(j)];
            member(moved, j) += h;
            std::array<double, 4> rj{};
            if (!rectifier.residual(moved, rj))
                return false;
            for (int i = 0; i < 4; ++i)
                jacobian[size_t(i)][size_t(j)] =
                    (rj[size_t(i)] - r[size_t(i)]) / (h / scale[size_t(j)]);
        }
        std::array<double, 4> step{};
        std::array<double, 4> minus{};
        for (int i = 0; i < 4; ++i)
            minus[size_t(i)] = -r[size_t(i)];
        if (!Solve(jacobian, minus, step))
            return false;
        // At most a tenth of the scales at once, and halved while it makes things worse, as
        // the diodes' switching bends the map.
        double lambda = std::min(1.0, 0.1 / MaxNorm(step));
        for (int tries = 0;; ++tries) {
            State next = s;
            for (int j = 0; j < 4; ++j)
                member(next, j) += lambda * step[size_t(j)] * scale[size_t(j)];
            std::array<double, 4> rn{};
            const bool ran = next.A > 0 && rectifier.residual(next, rn);
            if (ran && MaxNorm(rn) < MaxNorm(r)) {
                s = next;
                r = rn;
                break;
            }
            if (tries >= 8)
                return false;
            lambda /= 2;
        }
        if (MaxNorm(step) * lambda < 1e-10)
            return true;
    }
    return MaxNorm(r) < 1e-6;
}

// The means of v(C1) and v(C2) per mains period: each within SteadyChange of the last.
bool Steady(const Waveforms &w, double period, int first, int end)
{
    double last1 = MeanOver(w.t, w.v1, first * period, (first + 1) * period);
    double last2 = MeanOver(w.t, w.v2, first * period, (first + 1) * period);
    for (int k = first + 1; k < end; ++k) {
        const double m1 = MeanOver(w.t, w.v1, k * period, (k + 1) * period);
        const double m2 = MeanOver(w.t, w.v2, k * period, (k + 1) * period);
        if (!(std::abs(m1 - last1) <= SteadyChange * std::abs(m1))
            || !(std::abs(m2 - last2) <= SteadyChange * std::abs(m2)))
            return false;
        last1 = m1;
        last2 = m2;
    }
    return true;
}

// The samples within [from, to], time counted from `from`; the curve starts at `from` itself,
// between the samples around it taken as straight.
void CopyTrace(const std::vector<double> &t, const std::vector<double> &y, double from, double to,
               Trace &trace)
{
    trace.x.clear();
    trace.y.clear();
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] < from || t[i] > to)
            continue;
        if (trace.x.empty() && t[i] > from && i > 0) {
            const double u = (from - t[i - 1]) / (t[i] - t[i - 1]);
            trace.x.push_back(0);
            trace.y.push_back(y[i - 1] + u * (y[i] - y[i - 1]));
        }
        trace.x.push_back(t[i] - from);
        trace.y.push_back(y[i]);
    }
}

} // namespace

double LoadResistance(const FilterCircuit &circuit)
{
    return circuit.Uwe / circuit.Ia * 1000;
}

double DefaultSourceResistance(double anodeCurrent, double voltage)
{
    return voltage / anodeCurrent * 1000 / 50;
}

std::vector<std::string> FilterNetlist(const FilterCircuit &c, double amplitude, double v1,
                                       double v2, double iL)
{
    std::vector<std::string> lines;
    lines.emplace_back(c.fullWave ? "* lampowe filtr: full-wave" : "* lampowe filtr: half-wave");
    lines.push_back(std::string(c.fullWave ? "vs a b" : "vs a 0") + " sin(0 "
                    + NetlistNumber(amplitude) + ' ' + NetlistNumber(c.mains) + ')');
    if (c.fullWave) {
        lines.push_back("rs b bb " + NetlistNumber(c.rSource));
        lines.emplace_back("d1 a p dsi");
        lines.emplace_back("d2 bb p dsi");
        lines.emplace_back("d3 0 a dsi");
        lines.emplace_back("d4 0 bb dsi");
    } else {
        lines.push_back("rs a bb " + NetlistNumber(c.rSource));
        lines.emplace_back("d1 bb p dsi");
    }
    lines.push_back("c1 p 0 " + NetlistNumber(c.C * 1e-6) + " ic=" + NetlistNumber(v1));
    if (c.rChoke > 0) {
        lines.push_back("l1 p m " + NetlistNumber(c.L) + " ic=" + NetlistNumber(iL));
        lines.push_back("rch m out " + NetlistNumber(c.rChoke));
    } else {
        lines.push_back("l1 p out " + NetlistNumber(c.L) + " ic=" + NetlistNumber(iL));
    }
    lines.push_back("c2 out 0 " + NetlistNumber(c.C * 1e-6) + " ic=" + NetlistNumber(v2));
    lines.push_back("rload out 0 " + NetlistNumber(LoadResistance(c)));
    lines.emplace_back(".model dsi D(IS=7.03n RS=0.0342 N=1.81)");
    // The source floats while the bridge's four diodes are off: 1 GOhm from every node to
    // ground gives the solver a reference, at a hundred-thousandth of the load current.
    lines.emplace_back(".options rshunt=1e9");
    lines.emplace_back(".save time v(p) v(out) i(l1) i(vs)");
    lines.emplace_back(".end");
    return lines;
}

RectifierSimulation SimulateRectifier(NgspiceLibrary &ngspice, const FilterCircuit &c, Trace *c1,
                                      Trace *out, Trace *switchOn)
{
    RectifierSimulation result;
    const double period = 1 / c.mains;
    const double RL = LoadResistance(c);
    Rectifier rectifier(ngspice, c);

    // Near the end: the capacitors at their mean voltages, the choke carrying the load
    // current, and the amplitude above Uwe by half the ripple at C1, two diodes and the
    // source resistance's drop at a pulse of about six times the load current.
    const double v2 = c.Uwe * RL / (RL + c.rChoke);
    const double current = v2 / RL;
    const double swing = current / (c.C * 1e-6 * c.mains * RipplePerMains(c.fullWave));
    State s{c.Uwe, v2, current, c.Uwe + swing / 2 + (c.fullWave ? 2 : 1) + 6 * current * c.rSource};
    if (!rectifier.load(s)) {
        result.error = rectifier.error();
        return result;
    }

    const int measured = c.fullWave ? MeasuredRipples / 2 : MeasuredRipples;
    Waveforms w;
    bool steady = false;
    for (const int steps : SteadyStepsFiner) {
        rectifier.setSteps(steps);
        for (int round = 0; round < NewtonRounds && !steady; ++round) {
            // Where Newton loses its way, the settling runs below go on from where it stopped.
            FindPeriodicState(rectifier, c, s);
            for (int settle = 0; settle < SettleRuns; ++settle) {
                // The first period carries the start of the integration; the next one is
                // checked with the measured ones.
                if (!rectifier.run(s, measured + 2, steps, w)) {
                    result.error = rectifier.error();
                    return result;
                }
                const double mean = MeanOver(w.t, w.v1, 2 * period, (measured + 2) * period);
                if (Steady(w, period, 1, measured + 2)) {
                    steady = std::abs(mean - c.Uwe) <= UweTolerance * c.Uwe;
                    break;
                }
                s = {w.v1.back(), w.v2.back(), w.iL.back(), s.A};
            }
            if (!steady)
                s = {w.v1.back(), w.v2.back(), w.iL.back(), s.A};
        }
        if (steady)
            break;
    }
    if (!steady) {
        result.error = QStringLiteral("nie znaleziono stanu ustalonego");
        return result;
    }

    const double from = 2 * period;
    const double to = (measured + 2) * period;
    const double ripple = c.mains * RipplePerMains(c.fullWave);
    const Fourier atC1 = FourierOver(w.t, w.v1, from, to, ripple);
    const Fourier atOut = FourierOver(w.t, w.v2, from, to, ripple);
    result.A = s.A;
    result.humC1 = 100 * atC1.amplitude / atC1.mean;
    result.humOut = 100 * atOut.amplitude / atOut.mean;
    result.kSim = result.humC1 / result.humOut;
    result.Uout = atOut.mean;
    double peak = 0;
    for (size_t i = 0; i < w.t.size(); ++i)
        if (w.t[i] >= from)
            peak = std::max(peak, std::abs(w.iSource[i]));
    result.IdPeak = peak * 1000;
    const double traced = to - TracedRipples / ripple;
    if (c1)
        CopyTrace(w.t, w.v1, traced, to, *c1);
    if (out)
        CopyTrace(w.t, w.v2, traced, to, *out);

    Waveforms on;
    if (!rectifier.run({0, 0, 0, s.A}, SwitchOnSeconds * c.mains, SwitchOnSteps, on)) {
        result.error = rectifier.error();
        return result;
    }
    result.UoutOn = *std::max_element(on.v2.begin(), on.v2.end());
    if (switchOn) {
        CopyTrace(on.t, on.v2, 0, on.t.back(), *switchOn);
        // ngspice keeps its first sample a step after 0; at 0 the capacitors are discharged.
        if (switchOn->x.empty() || switchOn->x.front() > 0) {
            switchOn->x.insert(switchOn->x.begin(), 0);
            switchOn->y.insert(switchOn->y.begin(), 0);
        }
    }
    result.ok = std::isfinite(result.humC1) && std::isfinite(result.humOut)
        && std::isfinite(result.kSim) && std::isfinite(result.IdPeak);
    if (!result.ok)
        result.error = QStringLiteral("stan ustalony bez tętnień do zmierzenia");
    return result;
}

} // namespace lampowe
