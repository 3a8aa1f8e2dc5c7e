// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/filtr/filtersimulation.h"

#include "lampowe/plot/plotlayout.h"
#include "lampowe/spice/netlistnumber.h"
#include "lampowe/spice/ngspicelibrary.h"
#include "lampowe/spice/periodicstate.h"
#include "lampowe/spice/waveformmeasure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace lampowe {

namespace {

// Steps per mains period: in the steady state fine enough for the diode pulses' peak, at
// switch-on for the slow swing of the filter (ngspice shortens its steps at the pulses itself).
constexpr int SteadySteps = 400;
// Narrow diode pulses (a small source resistance) move the steps from run to run; finer steps
// make the period map smooth enough for Newton again.
constexpr std::array<int, 3> SteadyStepsFiner{1, 2, 4};
constexpr int SwitchOnSteps = 200;
// The filter's own ringing is hardly damped: its phase, and with it the hum near a resonance
// and the peaks of a ringing switch-on, moves with the square of the step. The steps above
// are doubled (up to four times) until a cycle of the input network's ringing holds so many
// of them (the steady state's A to 0.1 %, the switch-on's peaks to 1 %), and near a resonance
// of the ripple to four times. A switch-on takes the finer steps over its first four seconds,
// where it overshoots, the cold start over its first second; the slow rest of a switch-on needs
// only SwitchOnSteps to tell when it has settled (CoarsePeaks), and the cold start's rest
// only whether its peaks still rise above the unloaded limit (UnloadedLimit).
constexpr int SteadyRingSamples = 200;
constexpr int SwitchOnRingSamples = 100;
constexpr int MostFiner = 4;
constexpr int ResonantFiner = 4;
constexpr double FineSwitchOn = 4;
constexpr double FineColdStart = 1;
// The steady state's steps are doubled while a figure moves by more than this with them, up to
// MostRefinements times (a ripple harmonic on the input network's resonance rings with every
// pulse, and its amplitude wants many steps a ringing cycle).
constexpr double StepAgreement = 3e-3;
constexpr int MostRefinements = 3;
constexpr double RectifierSimulation::*MeasuredFigures[] = {
    &RectifierSimulation::humC1,    &RectifierSimulation::humOut,  &RectifierSimulation::humC1Pk,
    &RectifierSimulation::humOutPk, &RectifierSimulation::IsecRms, &RectifierSimulation::IC1rms,
    &RectifierSimulation::IdPeak,   &RectifierSimulation::IdRms};
// ngspice's relative tolerance: a tenth of its default, as the diode pulses' peak moves by some
// 4 % with the default. The coarse rest of a switch-on, which only times its settling, and of a
// cold start run at the default, and with a truncation error of three times ngspice's default
// (trtol 7) allowed: a filter ringing at kilohertz would otherwise take its every cycle in
// fine steps over a minute of circuit time, for ripple periods' means that do not move with
// it (tOn within a ripple period of the run at four times the steps).
constexpr const char *Tolerance = "reltol=1e-4 trtol=7";
constexpr const char *LooseTolerance = "reltol=1e-3 trtol=20";
// Four ripple periods are measured (of a state whose periods repeat to a part in a million,
// more would only repeat them), after one more that is checked with them; the five last are
// kept as the curves.
constexpr int MeasuredRipples = 4;
constexpr int TracedRipples = 5;
// The periodic state: consecutive means per mains period within one part in a million, and
// the mean of v(C1) within 0.1 % of Uwe.
constexpr double SteadyChange = 1e-6;
constexpr double UweTolerance = 1e-3;
constexpr int NewtonIterations = 16;
// Before and between the Newton passes, plain runs of a few periods with A corrected.
constexpr int SettlePeriods = 4;
constexpr int ApproachRuns = 12;
// The plain transient that takes over where Newton fails, in seconds of circuit time.
constexpr double FallbackLimit = 60;
// The switch-on has settled once the output's mean per ripple period stays within 0.5 % of
// its steady mean, for ten ripple periods and one period of the filter's own resonance.
constexpr double SettledBand = 5e-3;
constexpr int SettledRipples = 10;
// The cold start runs on while a run raises either capacitor's highest voltage above both the
// unloaded limit and its highest before by more than this.
constexpr double ColdRise = 1e-4;
// The unloaded limit to this part of A, from above; the bracket below A widened from 1 % of it
// so many times at most (no diode stays off so far below the source's peak).
constexpr double LimitTolerance = 1e-4;
constexpr double LimitBelow = 0.01;
constexpr int LimitWidenings = 6;
// A switch-on's curve keeps its samples over the runs that start within its first 2 s.
constexpr double RawCurve = 2;

struct Waveforms
{
    std::vector<double> t;
    std::vector<double> v1;
    std::vector<double> v2;
    std::vector<double> iL;
    std::vector<double> iSource;
    std::vector<double> iC1; // C1's own current, into it
    // A centre-tapped winding's second half, its current the other way round.
    std::vector<double> iSource2;
    std::vector<double> reverse; // the highest reverse voltage across any diode or anode
};

// Each diode or anode of `c`, as the nodes of its anode and cathode.
std::vector<std::pair<std::string, std::string>> Diodes(const FilterNetwork &c)
{
    if (!c.fullWave)
        return {{"bb", "p"}};
    if (c.centreTap)
        return {{"aa", "p"}, {"bb", "p"}};
    return {{"a", "p"}, {"bb", "p"}, {"0", "a"}, {"0", "bb"}};
}

// The highest reverse voltage across the diodes at each sample of `w`, from the node voltages
// ngspice gave (`nodes`, ground being 0).
void ReverseVoltages(const FilterNetwork &c,
                     const std::vector<std::pair<std::string, std::vector<double>>> &nodes,
                     Waveforms &w)
{
    const auto at = [&](const std::string &node, size_t i) {
        for (const auto &[name, values] : nodes)
            if (name == node)
                return values[i];
        return 0.0;
    };
    w.reverse.assign(w.t.size(), 0);
    for (const auto &[anode, cathode] : Diodes(c))
        for (size_t i = 0; i < w.t.size(); ++i)
            w.reverse[i] = std::max(w.reverse[i], at(cathode, i) - at(anode, i));
}

// The nodes across the diodes that are not ground: their voltages are saved.
std::vector<std::string> DiodeNodes(const FilterNetwork &c)
{
    std::vector<std::string> nodes;
    for (const auto &[anode, cathode] : Diodes(c))
        for (const std::string &node : {anode, cathode})
            if (node != "0" && node != "p" && std::ranges::find(nodes, node) == nodes.end())
                nodes.push_back(node);
    return nodes;
}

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
    Rectifier(NgspiceLibrary &ngspice, const FilterNetwork &circuit)
        : m_ngspice(ngspice), m_circuit(circuit), m_period(1 / circuit.mains)
    {
    }

    bool load(const State &s, bool loaded = true)
    {
        // An option set by a command outlives the circuit in ngspice: set again with each.
        if (!m_ngspice.load(FilterNetlist(m_circuit, s.A, s.v1, s.v2, s.iL, loaded))
            || !m_ngspice.command(std::string("option ") + Tolerance))
            return fail();
        m_loaded = s;
        m_loose = false;
        return true;
    }

    // From `s`, for `periods` mains periods with at most `steps` a period.
    // With `loose`, at LooseTolerance instead of the netlist's.
    bool run(const State &s, int periods, int steps, Waveforms &w, bool loose = false)
    {
        if (loose != m_loose
            && !m_ngspice.command(std::string("option ") + (loose ? LooseTolerance : Tolerance)))
            return fail();
        m_loose = loose;
        for (const char *source : {"vs", "vs2"})
            if (s.A != m_loaded.A && (source == std::string("vs") || m_circuit.centreTap)
                && !m_ngspice.command(std::string("alter ") + source + " sin = [ 0 "
                                      + NetlistNumber(s.A) + ' ' + NetlistNumber(m_circuit.mains)
                                      + " ]"))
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
        w.iC1 = m_ngspice.real("@c1[i]");
        w.iSource2 = m_circuit.centreTap ? m_ngspice.real("vs2#branch") : w.iSource;
        std::vector<std::pair<std::string, std::vector<double>>> nodes;
        for (const std::string &node : DiodeNodes(m_circuit))
            nodes.emplace_back(node, m_ngspice.real(node.c_str()));
        nodes.emplace_back("p", w.v1);
        const size_t n = w.t.size();
        if (n < 2 || !(w.t.back() >= stop * (1 - 1e-9)))
            return fail();
        std::vector<const std::vector<double> *> all{&w.v1,      &w.v2,  &w.iL,
                                                     &w.iSource, &w.iC1, &w.iSource2};
        for (const auto &node : nodes)
            all.push_back(&node.second);
        for (const std::vector<double> *v : all)
            if (v->size() != n
                || !std::ranges::all_of(*v, [](double x) { return std::isfinite(x); }))
                return fail();
        ReverseVoltages(m_circuit, nodes, w);
        return true;
    }

    // The period map's fixed point and the wanted mean: P(s) − s over one mains period and the
    // mean of v(C1) over it against Uwe, relative to the scales of the design. It starts where
    // the source passes zero and every diode is off, so that P is smooth in the state.
    bool residual(const State &s, std::array<double, 4> &r)
    {
        Waveforms w;
        if (!run(s, 1, m_steps, w, m_looseResidual))
            return false;
        const double mean = MeanOver(w.t, w.v1, 0, m_period);
        r = {(w.v1.back() - s.v1) / m_circuit.Uwe, (w.v2.back() - s.v2) / m_circuit.Uwe,
             (w.iL.back() - s.iL) / loadCurrent(), (mean - m_circuit.Uwe) / m_circuit.Uwe};
        m_lastFrom = s;
        m_lastSteps = m_steps;
        m_lastLoose = m_looseResidual;
        m_last = std::move(w);
        return true;
    }

    // The period the last residual ran, into `w`, when it started from `s` at the steps and
    // tolerance set now: a search that ended there has it already.
    bool lastResidualRun(const State &s, Waveforms &w) const
    {
        const State &l = m_lastFrom;
        if (m_last.t.empty() || m_lastSteps != m_steps || m_lastLoose != m_looseResidual
            || l.v1 != s.v1 || l.v2 != s.v2 || l.iL != s.iL || l.A != s.A)
            return false;
        w = m_last;
        return true;
    }

    // The unknowns of the periodic state divided by these: v1, v2, iL and A.
    std::array<double, 4> scale() const
    {
        return {m_circuit.Uwe, m_circuit.Uwe, loadCurrent(), m_circuit.Uwe};
    }
    double loadCurrent() const { return m_circuit.Ia * 1e-3; }
    double period() const { return m_period; }
    int steps() const { return m_steps; }
    void setSteps(int steps) { m_steps = steps; }
    // The residual's runs at LooseTolerance, as the coarse rest of a switch-on runs.
    void setLooseResidual(bool loose) { m_looseResidual = loose; }
    const QString &error() const { return m_error; }

private:
    bool fail()
    {
        m_error = m_ngspice.failure();
        return false;
    }

    NgspiceLibrary &m_ngspice;
    const FilterNetwork &m_circuit;
    double m_period;
    int m_steps = SteadySteps;
    State m_loaded{};
    bool m_loose = false;
    bool m_looseResidual = false;
    State m_lastFrom{};
    int m_lastSteps = 0;
    bool m_lastLoose = false;
    Waveforms m_last;
    QString m_error;
};

// The periodic state of the rectifier by Newton's method (spice/periodicstate.h) on P(s) − s
// over one mains period and the mean of v(C1) against Uwe; without `withAmplitude`, A stays
// and the mean is no condition. `s` ends at the best state found; false when a run failed or
// no step made the residual smaller. A step shorter than `shortStep` (relative to the scales)
// ends the search.
// With `jacobian`, the Jacobian is kept there (and, with `keep`, the one there is started from
// and kept from step to step while it leads).
bool FindRectifierState(Rectifier &rectifier, State &s, bool withAmplitude = true,
                        double shortStep = 1e-12, int iterations = NewtonIterations,
                        std::vector<std::vector<double>> *jacobian = nullptr, bool keep = false)
{
    const std::array<double, 4> scale = rectifier.scale();
    const size_t unknowns = withAmplitude ? 4 : 3;
    const auto toState = [&](const std::vector<double> &x) {
        return State{x[0] * scale[0], x[1] * scale[1], x[2] * scale[2],
                     withAmplitude ? x[3] * scale[3] : s.A};
    };
    PeriodicSearch search;
    search.shortStep = shortStep;
    search.iterations = iterations;
    search.jacobian = jacobian;
    search.keepJacobian = keep;
    search.residual = [&](const std::vector<double> &x, std::vector<double> &r) {
        const State at = toState(x);
        std::array<double, 4> all{};
        if (!(at.A > 0) || !rectifier.residual(at, all))
            return false;
        r.assign(all.begin(), all.begin() + std::ptrdiff_t(unknowns));
        return true;
    };
    // A step that changes A by half of it at most, as the mean hardly moves with A where C1 is
    // much too small to hold the peaks.
    if (withAmplitude)
        search.longest = [](const std::vector<double> &x, const std::vector<double> &step) {
            return std::min(1.0, 0.5 * x[3] / std::abs(step[3]));
        };
    std::vector<double> x{s.v1 / scale[0], s.v2 / scale[1], s.iL / scale[2]};
    if (withAmplitude)
        x.push_back(s.A / scale[3]);
    const bool found = FindPeriodicState(search, x);
    s = toState(x);
    return found;
}

// Plain runs of a few mains periods from `s`, each from where the last one stopped, until the
// mean of v(C1) over the last period is within `within` of Uwe: A corrected after each run by
// the secant through the last two (the mean rises by at most as much as A, so by at least what
// it misses; where C1 cannot hold the peaks, by much more).
bool Approach(Rectifier &rectifier, const FilterNetwork &c, State &s, double within)
{
    const double period = rectifier.period();
    double lastA = 0;
    double lastMean = 0;
    for (int pass = 0; pass < ApproachRuns; ++pass) {
        Waveforms w;
        if (!rectifier.run(s, SettlePeriods, rectifier.steps(), w))
            return false;
        const double mean =
            MeanOver(w.t, w.v1, (SettlePeriods - 1) * period, SettlePeriods * period);
        const double miss = c.Uwe - mean;
        State next{w.v1.back(), w.v2.back(), w.iL.back(), s.A};
        if (std::abs(miss) <= within * c.Uwe) {
            s = next;
            return true;
        }
        double gain = 1;
        if (pass > 0 && mean != lastMean)
            gain = std::clamp((s.A - lastA) / (mean - lastMean), 1.0, 20.0);
        lastA = s.A;
        lastMean = mean;
        next.A = std::clamp(s.A + gain * miss, 0.5 * s.A, 2 * s.A);
        s = next;
    }
    return true;
}

// The means of v(C1) and v(C2) per mains period from period `first` to `end`: each within
// SteadyChange of the last.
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

// The steps a mains period for `circuit`: `steps`, finer where its input network rings fast
// and, for the steady state, near a resonance of the ripple.
int StepsFor(const FilterNetwork &c, int steps, bool steady)
{
    const double ripple = c.mains * RipplePerMains(c.fullWave);
    const double cycles = InputResonance(c) / c.mains;
    const int samples = steady ? SteadyRingSamples : SwitchOnRingSamples;
    int finer = 1;
    while (finer < MostFiner && std::isfinite(cycles) && finer * steps < samples * cycles)
        finer *= 2;
    if (steady
        && (NearResonance(ripple, ChokeResonance(c)) || NearResonance(ripple, InputResonance(c))))
        finer = std::max(finer, ResonantFiner);
    return finer * steps;
}

// The run from discharged capacitors with the amplitude `amplitude`: with `periods` 0, until
// the output's mean per ripple period has stayed within SettledBand of `settleTo` for the hold
// time (or SwitchOnLimit has passed), else for `periods` mains periods.
struct SwitchOnRun
{
    double UC1 = 0; // the highest voltages, V
    double Uout = 0;
    double reverse = 0; // the highest reverse voltage across a diode, V
    bool settled = false;
    int periods = 0; // mains periods until settled, or run
    State end{};     // where the run ended
};

// The highest voltages of a run at the coarse steps, which only time the slow rest of a
// switch-on: a ripple period whose output mean is within SettledBand of `settleTo` or below it
// reaches no higher than the steady state, whose peaks are counted at its own steps (the
// coarse steps' own peaks there can be a few per cent high where a harmonic rings); one above
// it (a late overshoot) is counted as it is. With `settleTo` 0 (the cold start), every one.
void CoarsePeaks(const Waveforms &w, double ripple, double settleTo, SwitchOnRun &result)
{
    const double end = w.t.back();
    for (double from = 0; from < end - 1e-9 * ripple; from += ripple) {
        const double to = std::min(end, from + ripple);
        if (settleTo > 0 && MeanOver(w.t, w.v2, from, to) <= settleTo * (1 + SettledBand))
            continue;
        const auto first = std::lower_bound(w.t.begin(), w.t.end(), from) - w.t.begin();
        for (auto i = size_t(first); i < w.t.size() && w.t[i] <= to; ++i) {
            result.UC1 = std::max(result.UC1, w.v1[i]);
            result.Uout = std::max(result.Uout, w.v2[i]);
        }
    }
}

// The mean output a switch-on settles towards at its fine steps and at its coarse ones (each
// settles into a periodic state of its own, a little off the steady state's finer one, by up
// to a per cent where the filter rings); 0 for the cold start, which does not settle.
struct SettleTargets
{
    double fine = 0;
    double coarse = 0;
};

// For the cold start (`settle` 0) `periods` is the switch-on's length and `floor` the
// unloaded limit: the run stops at the end of a stretch (each one ngspice run, of a quarter,
// half, one, then two seconds) that raised neither capacitor's highest voltage above both
// `floor` and its highest before by more than ColdRise, once the run is as long as the
// switch-on or the stretch lasted two seconds (at most SwitchOnLimit).
bool SwitchOn(Rectifier &rectifier, const FilterNetwork &c, double amplitude, SettleTargets settle,
              int periods, SwitchOnRun &result, Trace *c1, Trace *out, double floor = 0)
{
    // At 0 the capacitors are discharged; ngspice keeps its first sample a step later.
    for (Trace *trace : {c1, out})
        if (trace)
            *trace = {trace->symbol, {0}, {0}};
    const int fineSteps = StepsFor(c, SwitchOnSteps, false);
    const double period = rectifier.period();
    const double ripple = period / RipplePerMains(c.fullWave);
    // Ten ripple periods, and one period of the filter's slowest ringing where it rings.
    const double f0 = ChokeResonance(c);
    const double hold = std::max(SettledRipples * ripple, std::isfinite(f0) ? 1 / f0 : 0.0);
    const bool settling = settle.fine > 0;
    const int limit = int(std::ceil(SwitchOnLimit / period));
    // Short runs first, as most designs settle within a second; then two seconds at a time.
    int chunk = int(std::ceil(0.25 / period));
    const int longest = int(std::ceil(2 / period));
    State s{0, 0, 0, amplitude};
    double lastOutside = 0;
    int run = 0;
    result = {};
    SwitchOnRun before;
    while (run < limit) {
        const int n = std::min(chunk, limit - run);
        const double offset = run * period;
        Waveforms w;
        const bool fine = offset < (settling ? FineSwitchOn : FineColdStart);
        const double settleTo = fine ? settle.fine : settle.coarse;
        if (!rectifier.run(s, n, fine ? fineSteps : rectifier.steps(), w, !fine))
            return false;
        result.reverse =
            std::max(result.reverse, *std::max_element(w.reverse.begin(), w.reverse.end()));
        if (fine) {
            result.UC1 = std::max(result.UC1, *std::max_element(w.v1.begin(), w.v1.end()));
            result.Uout = std::max(result.Uout, *std::max_element(w.v2.begin(), w.v2.end()));
        } else {
            CoarsePeaks(w, ripple, settleTo, result);
        }
        for (auto [trace, y] : {std::pair{c1, &w.v1}, std::pair{out, &w.v2}}) {
            if (trace && offset < RawCurve)
                AppendSamples(w.t, *y, offset, trace->x, trace->y);
            else if (trace)
                AppendEnvelope(w.t, *y, ripple, offset, trace->x, trace->y);
            if (trace)
                KeepTraceSmall(*trace, PanelWidth);
        }
        run += n;
        s = {w.v1.back(), w.v2.back(), w.iL.back(), amplitude};
        result.end = s;
        chunk = std::min(2 * chunk, longest);
        if (!settling) {
            // Without a load the capacitors below the unloaded limit only charge towards it,
            // and UnloadedLimit counts it: what is left is ringing above it, undamped but for
            // the solver's 1 GOhm, whose peaks repeat once they no longer rise.
            const bool rose = result.UC1 > std::max(floor, before.UC1) * (1 + ColdRise)
                || result.Uout > std::max(floor, before.Uout) * (1 + ColdRise);
            if (!rose && (run >= periods || n == longest))
                break;
            before = result;
            continue;
        }
        const int ripples = n * RipplePerMains(c.fullWave);
        for (int k = 0; k < ripples; ++k) {
            const double mean = MeanOver(w.t, w.v2, k * ripple, (k + 1) * ripple);
            if (!(std::abs(mean - settleTo) <= SettledBand * settleTo))
                lastOutside = offset + (k + 1) * ripple;
        }
        if (lastOutside > 0 && run * period - lastOutside >= hold * (1 - 1e-9)) {
            result.settled = true;
            result.periods = std::min(run, int(std::ceil((lastOutside + hold) / period - 1e-9)));
            for (Trace *trace : {c1, out})
                while (trace && trace->x.size() > 1
                       && trace->x.back() > result.periods * period * (1 + 1e-12)) {
                    trace->x.pop_back();
                    trace->y.pop_back();
                }
            return true;
        }
    }
    result.periods = run;
    return true;
}

// The unloaded limit of the cold start: with no load nothing drains the capacitors but the
// solver's 1 GOhm, so whatever rings they charge, ever more slowly (the diodes conduct ever
// shorter pulses at the source's peaks), towards the voltage at which those pulses just make up
// for that drain, however long the valves take to heat. A mains period from both capacitors at
// v, the choke without current, gains charge (v(C1) + v(C2) rises) below that voltage and loses
// it above; the voltage is found by bisection between the source's peak `amplitude`, where no
// diode conducts any more, and a point below it that gains, to LimitTolerance of the peak, and
// taken at the bracket's upper end.
// `limit` gets it and `cold` the highest voltages of a period from there (0 where no point
// below A gained charge); false when a run failed.
bool UnloadedLimit(Rectifier &rectifier, const FilterNetwork &c, double amplitude,
                   SwitchOnRun &cold, double &limit)
{
    const int saved = rectifier.steps();
    rectifier.setSteps(StepsFor(c, SwitchOnSteps, false));
    Waveforms w;
    const auto gains = [&](double v, bool &gained) {
        if (!rectifier.run({v, v, 0, amplitude}, 1, rectifier.steps(), w))
            return false;
        gained = w.v1.back() + w.v2.back() > 2 * v;
        return true;
    };
    double high = amplitude;
    double low = 0;
    bool gained = false;
    bool atHigh = false; // `w` is the period from `high`
    for (int widened = 0; widened <= LimitWidenings && !gained; ++widened) {
        const double below = amplitude * (1 - LimitBelow * std::pow(2.0, widened));
        if (!gains(below, gained)) {
            rectifier.setSteps(saved);
            return false;
        }
        (gained ? low : high) = below;
        atHigh = !gained;
    }
    limit = 0;
    while (gained && high - low > LimitTolerance * amplitude) {
        const double middle = (low + high) / 2;
        bool more = false;
        if (!gains(middle, more)) {
            rectifier.setSteps(saved);
            return false;
        }
        (more ? low : high) = middle;
        atHigh = !more;
    }
    const bool ran = !gained || atHigh || gains(high, gained);
    rectifier.setSteps(saved);
    if (!ran)
        return false;
    if (low > 0) {
        limit = high;
        cold.reverse =
            std::max(cold.reverse, *std::max_element(w.reverse.begin(), w.reverse.end()));
        cold.UC1 = std::max(cold.UC1, *std::max_element(w.v1.begin(), w.v1.end()));
        cold.Uout = std::max(cold.Uout, *std::max_element(w.v2.begin(), w.v2.end()));
    }
    return true;
}

// The mean of v(C1) over the last `measured` mains periods of `w`, which holds `periods`.
double LastMean(const Waveforms &w, double period, int periods, int measured)
{
    return MeanOver(w.t, w.v1, (periods - measured) * period, periods * period);
}

// The figures of the steady state in [from, to] of `w` into `result` (all but A and Usec),
// and the highest voltages across C1 and C2 there.
void MeasureSteady(const Waveforms &w, const FilterNetwork &c, double from, double to,
                   RectifierSimulation &result, double &steadyC1, double &steadyOut)
{
    const double ripple = c.mains * RipplePerMains(c.fullWave);
    const Fourier atC1 = FourierOver(w.t, w.v1, from, to, ripple);
    const Fourier atOut = FourierOver(w.t, w.v2, from, to, ripple);
    result.humC1 = 100 * atC1.amplitude / atC1.mean;
    result.humOut = 100 * atOut.amplitude / atOut.mean;
    result.kSim = result.humC1 / result.humOut;
    result.Uout = atOut.mean;
    // Each diode (of a bridge's two pairs, the one of a half-wave rectifier, each half of a
    // centre-tapped winding's) carries one sign of the source's current; the second half of a
    // centre-tapped winding, its own source, the other sign.
    std::vector<double> forward(w.t.size());
    std::vector<double> backward(w.t.size());
    double peak = 0;
    result.PIV = 0;
    steadyC1 = 0;
    steadyOut = 0;
    double lowC1 = std::numeric_limits<double>::infinity();
    double lowOut = lowC1;
    for (size_t i = 0; i < w.t.size(); ++i) {
        const double source = w.iSource[i];
        forward[i] = std::max(0.0, -source);
        backward[i] = std::max(0.0, c.centreTap ? w.iSource2[i] : source);
        if (w.t[i] >= from) {
            peak = std::max({peak, forward[i], backward[i]});
            result.PIV = std::max(result.PIV, w.reverse[i]);
            steadyC1 = std::max(steadyC1, w.v1[i]);
            steadyOut = std::max(steadyOut, w.v2[i]);
            lowC1 = std::min(lowC1, w.v1[i]);
            lowOut = std::min(lowOut, w.v2[i]);
        }
    }
    // Every harmonic of the settled ripple: half its peak-to-peak over the mean.
    result.humC1Pk = 100 * (steadyC1 - lowC1) / 2 / atC1.mean;
    result.humOutPk = 100 * (steadyOut - lowOut) / 2 / atOut.mean;
    result.IdPeak = peak * 1000;
    result.IsecRms = RmsOver(w.t, w.iSource, from, to) * 1000;
    // C1's own current, as ngspice integrates it: while all four diodes of a bridge conduct,
    // what the source delivers is not what C1 takes.
    result.IC1rms = RmsOver(w.t, w.iC1, from, to) * 1000;
    result.IdRms =
        std::max(RmsOver(w.t, forward, from, to), c.fullWave ? RmsOver(w.t, backward, from, to) : 0)
        * 1000;
}

// Whether every measured figure of `finer` is within StepAgreement of `coarse`'s.
bool Agree(const RectifierSimulation &coarse, const RectifierSimulation &finer)
{
    return std::ranges::all_of(MeasuredFigures, [&](double RectifierSimulation::*member) {
        return std::abs(finer.*member - coarse.*member) <= StepAgreement * std::abs(coarse.*member);
    });
}

// The steps of the steady state made fine enough for its figures: the state found again at
// twice the steps (they move it: a ringing network keeps its ringing from the state it starts
// from, so a plain finer run from the coarse state shows little of their effect) and measured
// there, until no figure moves by more than StepAgreement from the last, up to
// MostRefinements times. The figures kept are the finer ones, whose error is then about a
// third of StepAgreement, as it falls with the square of the step. `s`, `w` and `result` end
// with the state, the run and the figures of the steps kept; false when a run failed.
bool Refine(Rectifier &rectifier, const FilterNetwork &c, State &s, int runPeriods, double from,
            double to, Waveforms &w, RectifierSimulation &result, double &steadyC1,
            double &steadyOut, std::vector<std::vector<double>> &jacobian)
{
    const double period = rectifier.period();
    const int measured = int(std::lround((to - from) / period));
    for (int more = 0; more < MostRefinements; ++more) {
        const int coarser = rectifier.steps();
        rectifier.setSteps(2 * coarser);
        State again = s;
        FindRectifierState(rectifier, again, true, 1e-12, NewtonIterations, &jacobian, true);
        Waveforms finer;
        if (!rectifier.run(again, runPeriods, rectifier.steps(), finer))
            return false;
        const double mean = LastMean(finer, period, runPeriods, measured);
        if (!Steady(finer, period, runPeriods - measured - 1, runPeriods)
            || !(std::abs(mean - c.Uwe) <= UweTolerance * c.Uwe)) {
            // No periodic state at the finer steps: the last one stays.
            rectifier.setSteps(coarser);
            return true;
        }
        RectifierSimulation atFiner = result;
        atFiner.A = again.A;
        atFiner.Usec = again.A / std::numbers::sqrt2;
        double c1 = 0;
        double out = 0;
        MeasureSteady(finer, c, from, to, atFiner, c1, out);
        const bool agree = Agree(result, atFiner);
        s = again;
        w = std::move(finer);
        result = atFiner;
        steadyC1 = c1;
        steadyOut = out;
        if (agree)
            return true;
    }
    return true;
}

// The mean output of the periodic state at `steps` a period (at LooseTolerance with `loose`)
// with the amplitude of `steady`, found from there; `otherwise` where none is found. The
// search starts from the steady state's Jacobian `jacobian` without its amplitude (the steps
// hardly change it), kept while it leads.
double SettleMean(Rectifier &rectifier, const State &steady, int steps, bool loose,
                  double otherwise, const std::vector<std::vector<double>> &jacobian)
{
    rectifier.setSteps(steps);
    rectifier.setLooseResidual(loose);
    std::vector<std::vector<double>> withoutAmplitude;
    for (size_t row = 0; row < 3 && jacobian.size() == 4; ++row)
        withoutAmplitude.emplace_back(jacobian[row].begin(), jacobian[row].begin() + 3);
    State s = steady;
    double mean = otherwise;
    Waveforms one;
    if (FindRectifierState(rectifier, s, false, 1e-12, NewtonIterations, &withoutAmplitude, true)
        && (rectifier.lastResidualRun(s, one) || rectifier.run(s, 1, steps, one, loose)))
        mean = MeanOver(one.t, one.v2, 0, rectifier.period());
    rectifier.setLooseResidual(false);
    return mean;
}

} // namespace

double ChokeResonance(const FilterNetwork &circuit)
{
    return 1 / (2 * std::numbers::pi * std::sqrt(circuit.L * circuit.C * 1e-6));
}

double InputResonance(const FilterNetwork &circuit)
{
    return ChokeResonance(circuit) * std::numbers::sqrt2;
}

bool NearResonance(double ripple, double resonance)
{
    return std::abs(ripple / resonance - 1) <= 0.25;
}

double LoadResistance(const FilterNetwork &circuit)
{
    return circuit.Uwe / circuit.Ia * 1000;
}

double DefaultSourceResistance(double anodeCurrent, double voltage)
{
    return voltage / anodeCurrent * 1000 / 50;
}

namespace {

// The netlist's line of one diode or anode, `name` from its anode to its cathode.
std::string DiodeLine(const FilterNetwork &c, int number, const std::string &anode,
                      const std::string &cathode)
{
    const std::string across = anode + ',' + cathode;
    if (!c.valve)
        return 'd' + std::to_string(number) + ' ' + anode + ' ' + cathode + " dsi";
    // The three-halves law of a vacuum diode: no current in reverse, no emission limit.
    return 'b' + std::to_string(number) + ' ' + anode + ' ' + cathode
        + " I = " + NetlistNumber(c.perveance) + "*pow(max(V(" + across + "),0),1.5)";
}

std::string SourceLine(const char *name, const char *plus, const char *minus, double amplitude,
                       double mains)
{
    return std::string(name) + ' ' + plus + ' ' + minus + " sin(0 " + NetlistNumber(amplitude) + ' '
        + NetlistNumber(mains) + ')';
}

} // namespace

std::vector<std::string> FilterNetlist(const FilterNetwork &c, double amplitude, double v1,
                                       double v2, double iL, bool loaded)
{
    std::vector<std::string> lines;
    const std::string rectifier =
        c.valve ? "valve rectifier, anodes I = P*V^1.5" : "silicon diodes";
    const std::string circuit = !c.fullWave ? "half-wave"
        : c.centreTap                       ? "full-wave, centre-tapped winding"
                                            : "full-wave bridge";
    lines.push_back("* lampowe filtr: " + circuit + ", " + rectifier);
    if (c.fullWave && c.centreTap) {
        // Each half of the winding its own source of amplitude A, the tap at ground.
        lines.push_back(SourceLine("vs", "a", "0", amplitude, c.mains));
        lines.push_back(SourceLine("vs2", "0", "b", amplitude, c.mains));
        lines.push_back("rs a aa " + NetlistNumber(c.rSource));
        lines.push_back("rs2 b bb " + NetlistNumber(c.rSource));
    } else if (c.fullWave) {
        lines.push_back(SourceLine("vs", "a", "b", amplitude, c.mains));
        lines.push_back("rs b bb " + NetlistNumber(c.rSource));
    } else {
        lines.push_back(SourceLine("vs", "a", "0", amplitude, c.mains));
        lines.push_back("rs a bb " + NetlistNumber(c.rSource));
    }
    int number = 0;
    for (const auto &[anode, cathode] : Diodes(c))
        lines.push_back(DiodeLine(c, ++number, anode, cathode));
    lines.push_back("c1 p 0 " + NetlistNumber(c.C * 1e-6) + " ic=" + NetlistNumber(v1));
    if (c.rChoke > 0) {
        lines.push_back("l1 p m " + NetlistNumber(c.L) + " ic=" + NetlistNumber(iL));
        lines.push_back("rch m out " + NetlistNumber(c.rChoke));
    } else {
        lines.push_back("l1 p out " + NetlistNumber(c.L) + " ic=" + NetlistNumber(iL));
    }
    lines.push_back("c2 out 0 " + NetlistNumber(c.C * 1e-6) + " ic=" + NetlistNumber(v2));
    if (loaded)
        lines.push_back("rload out 0 " + NetlistNumber(LoadResistance(c)));
    if (!c.valve)
        lines.emplace_back(".model dsi D(IS=7.03n RS=0.0342 N=1.81)");
    // The source floats while the bridge's four diodes are off: 1 GOhm from every node to
    // ground gives the solver a reference, at a hundred-thousandth of the load current.
    lines.push_back(std::string(".options rshunt=1e9 ") + Tolerance);
    std::string save = ".save time v(p) v(out) i(l1) i(vs) @c1[i]";
    if (c.centreTap && c.fullWave)
        save += " i(vs2)";
    for (const std::string &node : DiodeNodes(c))
        save += " v(" + node + ')';
    lines.push_back(save);
    lines.emplace_back(".end");
    return lines;
}

RectifierSimulation SimulateRectifier(NgspiceLibrary &ngspice, const FilterNetwork &c,
                                      RectifierTraces *traces)
{
    RectifierSimulation result;
    const double period = 1 / c.mains;
    const double RL = LoadResistance(c);
    Rectifier rectifier(ngspice, c);

    // Near the end: the capacitors at their mean voltages and the choke carrying the load
    // current. The amplitude: above Uwe by half the ripple at C1 (a sawtooth of the load
    // current), two diodes and the source resistance's drop at a pulse of about six times the
    // load current; but where that ripple is large C1 is too small to hold the peak and the
    // choke's input sees the rectified sine, whose mean is 2/π (full-wave) or 1/π of A.
    const double v2 = c.Uwe * RL / (RL + c.rChoke);
    const double current = v2 / RL;
    const double swing = current / (c.C * 1e-6 * c.mains * RipplePerMains(c.fullWave));
    const double pulse = 6 * current;
    const int inSeries = c.fullWave && !c.centreTap ? 2 : 1;
    const double diode = c.valve ? std::pow(pulse / c.perveance, 2.0 / 3) : 1;
    const double drops = inSeries * diode + pulse * c.rSource;
    const double chokeInput = c.Uwe * std::numbers::pi / RipplePerMains(c.fullWave);
    const State estimate{c.Uwe, v2, current, std::min(c.Uwe + swing / 2, chokeInput) + drops};
    State s = estimate;
    if (!rectifier.load(s)) {
        result.error = rectifier.error();
        return result;
    }

    const int measured = c.fullWave ? MeasuredRipples / 2 : MeasuredRipples;
    // The check and the measurement: the first of measured + 2 periods carries the start of
    // the integration, the next one is checked with the measured ones.
    int runPeriods = measured + 2;
    Waveforms w;
    const auto check = [&](const State &from, int periods, bool &steady) {
        steady = false;
        if (!rectifier.run(from, periods, rectifier.steps(), w))
            return false;
        const double mean = LastMean(w, period, periods, measured);
        steady = Steady(w, period, periods - measured - 1, periods)
            && std::abs(mean - c.Uwe) <= UweTolerance * c.Uwe;
        return true;
    };
    bool steady = false;
    if (!Approach(rectifier, c, s, 0.01)) {
        result.error = rectifier.error();
        return result;
    }
    const int steadySteps = StepsFor(c, SteadySteps, true);
    // The last Jacobian of the period map: finer steps hardly change it.
    std::vector<std::vector<double>> jacobian;
    for (const int finer : SteadyStepsFiner) {
        rectifier.setSteps(finer * steadySteps);
        // A Jacobian kept while its steps lead: four runs of a period fewer each time.
        FindRectifierState(rectifier, s, true, 1e-12, NewtonIterations, &jacobian, true);
        if (!check(s, runPeriods, steady)) {
            result.error = rectifier.error();
            return result;
        }
        if (steady || !Approach(rectifier, c, s, UweTolerance / 2))
            break;
    }
    if (!steady) {
        // A plain transient from the estimate, accepted by the same rule; A corrected while
        // the mean of v(C1) misses Uwe by more than half the tolerance.
        rectifier.setSteps(steadySteps);
        s = estimate;
        runPeriods = std::max(measured + 2, int(std::ceil(1 / period)));
        for (double t = 0; t < FallbackLimit && !steady; t += runPeriods * period) {
            if (!check(s, runPeriods, steady))
                break;
            if (steady)
                break;
            const double mean = LastMean(w, period, runPeriods, measured);
            const double miss = c.Uwe - mean;
            s = {w.v1.back(), w.v2.back(), w.iL.back(),
                 s.A + (std::abs(miss) > UweTolerance / 2 * c.Uwe ? miss : 0)};
        }
    }
    if (!steady) {
        result.error =
            QStringLiteral("nie znaleziono stanu ustalonego ani metodą Newtona, ani w przebiegu "
                           "%1 s od stanu początkowego")
                .arg(FallbackLimit);
        return result;
    }

    const double to = runPeriods * period;
    const double from = to - measured * period;
    const double ripple = c.mains * RipplePerMains(c.fullWave);
    result.A = s.A;
    result.Usec = s.A / std::numbers::sqrt2;
    double steadyC1 = 0;
    double steadyOut = 0;
    MeasureSteady(w, c, from, to, result, steadyC1, steadyOut);
    if (!Refine(rectifier, c, s, runPeriods, from, to, w, result, steadyC1, steadyOut, jacobian)) {
        result.error = rectifier.error();
        return result;
    }
    const double traced = to - TracedRipples / ripple;
    if (traces) {
        SampleWindow(w.t, w.v1, traced, to, traces->c1.x, traces->c1.y);
        SampleWindow(w.t, w.v2, traced, to, traces->out.x, traces->out.y);
    }

    SwitchOnRun on;
    const SettleTargets settle{
        SettleMean(rectifier, s, StepsFor(c, SwitchOnSteps, false), false, result.Uout, jacobian),
        SettleMean(rectifier, s, SwitchOnSteps, true, result.Uout, jacobian)};
    rectifier.setSteps(SwitchOnSteps);
    if (!SwitchOn(rectifier, c, s.A, settle, 0, on, traces ? &traces->c1On : nullptr,
                  traces ? &traces->outOn : nullptr)) {
        result.error = rectifier.error();
        return result;
    }
    // From switch-on on: the run until settled, and the steady state it settles into.
    result.UC1On = std::max(on.UC1, steadyC1);
    result.UoutOn = std::max(on.Uout, steadyOut);
    result.settled = on.settled;
    result.switchOnSeconds = on.periods * period;

    SwitchOnRun atLimit;
    double limit = 0;
    SwitchOnRun cold;
    if (!rectifier.load({0, 0, 0, s.A}, false) || !UnloadedLimit(rectifier, c, s.A, atLimit, limit)
        || !SwitchOn(rectifier, c, s.A, {}, on.periods, cold, traces ? &traces->c1Cold : nullptr,
                     traces ? &traces->outCold : nullptr, limit)) {
        result.error = rectifier.error();
        return result;
    }
    result.UC1Cold = std::max(cold.UC1, atLimit.UC1);
    result.PIV = std::max({result.PIV, on.reverse, cold.reverse, atLimit.reverse});
    result.UoutCold = std::max(cold.Uout, atLimit.Uout);

    result.ok = std::isfinite(result.humC1) && std::isfinite(result.humOut)
        && std::isfinite(result.kSim) && std::isfinite(result.IdPeak)
        && std::isfinite(result.IC1rms) && std::isfinite(result.humC1Pk)
        && std::isfinite(result.humOutPk);
    if (!result.ok)
        result.error = QStringLiteral("stan ustalony bez tętnień do zmierzenia");
    return result;
}

} // namespace lampowe
