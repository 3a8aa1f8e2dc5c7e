// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/filtr/filtrcircuit.h"

#include "filtr/computefilter.h"
#include "filtr/filterformulas.h"
#include "filtr/filtrcontrols.h"
#include "lampowe/circuits/filtr/filtersimulation.h"
#include "lampowe/circuits/filtr/filtroptions.h"
#include "lampowe/circuits/simulatedcondition.h"
#include "lampowe/circuits/simulatedfigure.h"
#include "lampowe/circuits/simulationoptions.h"
#include "lampowe/spice/waveformmeasure.h"

#include <QLocale>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <stdexcept>

namespace lampowe {

namespace {

QString Heading(bool fullWave)
{
    return fullWave ? QStringLiteral("symulacja z prostownikiem pełnookresowym (ngspice)")
                    : QStringLiteral("symulacja z prostownikiem półokresowym (ngspice)");
}

// The phrase is lower case and in the instrumental, so it fits in the middle of the warning and
// failure sentences; LimitWarnings, which opens a sentence with it, passes it through Capitalised.
QString Rectifier(bool fullWave)
{
    return fullWave ? QStringLiteral("z prostownikiem pełnookresowym")
                    : QStringLiteral("z prostownikiem półokresowym");
}

using FilterFigure = SimulatedFigure<RectifierSimulation>;

// Each rectifier's figures, in the order of their columns (with _full, then with _half).
constexpr FilterFigure FilterFigures[] = {
    {"A", "amplituda napięcia źródła A", "[V]", &RectifierSimulation::A},
    {"humC1", "przydźwięk na kondensatorze C1", "[%]", &RectifierSimulation::humC1},
    {"humOut", "przydźwięk na wyjściu", "[%]", &RectifierSimulation::humOut},
    {"humC1Pk", "przydźwięk na kondensatorze C1 z harmonicznymi (połowa tętnień międzyszczytowych)",
     "[%]", &RectifierSimulation::humC1Pk},
    {"humOutPk", "przydźwięk na wyjściu z harmonicznymi (połowa tętnień międzyszczytowych)", "[%]",
     &RectifierSimulation::humOutPk},
    {"kSim", "uzyskana wartość filtracji", "", &RectifierSimulation::kSim},
    {"Uout", "średnie napięcie wyjściowe", "[V]", &RectifierSimulation::Uout},
    {"Usec", "napięcie skuteczne uzwojenia wtórnego Usec", "[V]", &RectifierSimulation::Usec},
    {"IsecRms", "prąd skuteczny uzwojenia wtórnego", "[mA]", &RectifierSimulation::IsecRms},
    {"IC1rms", "prąd skuteczny tętnień kondensatora C1", "[mA]", &RectifierSimulation::IC1rms},
    {"IdPeak", "szczytowy prąd diody", "[mA]", &RectifierSimulation::IdPeak},
    {"IdRms", "prąd skuteczny diody", "[mA]", &RectifierSimulation::IdRms},
    {"PIV", "najwyższe napięcie wsteczne diody albo anody (stan ustalony, włączenie, zimny start)",
     "[V]", &RectifierSimulation::PIV},
    {"UoutOn", "najwyższe napięcie wyjściowe po włączeniu", "[V]", &RectifierSimulation::UoutOn},
    {"UC1On", "najwyższe napięcie na kondensatorze C1 po włączeniu", "[V]",
     &RectifierSimulation::UC1On},
    {"tOn", "czas ustalania się napięcia wyjściowego po włączeniu", "[s]",
     &RectifierSimulation::switchOnSeconds},
    {"UoutCold", "najwyższe napięcie wyjściowe przy zimnym starcie", "[V]",
     &RectifierSimulation::UoutCold},
    {"UC1Cold", "najwyższe napięcie na kondensatorze C1 przy zimnym starcie", "[V]",
     &RectifierSimulation::UC1Cold},
    {"f0", "częstotliwość rezonansowa dławika i kondensatora C f0", "[Hz]",
     &RectifierSimulation::f0, SimulatedDigits, true},
    {"f0in", "częstotliwość rezonansowa obwodu wejściowego (C1, dławik i C2) f0in", "[Hz]",
     &RectifierSimulation::f0in, SimulatedDigits, true},
};

// The suffix ties together the column symbols, the trace symbols and the figures named in
// warnings. FilterCurvesPlot spells the trace names out in full ("vC1_full"), so a change here
// must be made there as well, or its lookups stop matching.
QString Suffix(bool fullWave)
{
    return fullWave ? QStringLiteral("_full") : QStringLiteral("_half");
}

QList<ResultColumn> FilterColumns()
{
    QList<ResultColumn> columns;
    // Full-wave first, then half-wave, as in the loop of FiltrCircuit::simulate. Row values carry
    // no names and are matched to these columns by position alone, so the two orders must stay the
    // same.
    for (const bool fullWave : {true, false})
        columns +=
            FigureColumns<RectifierSimulation>(FilterFigures, Suffix(fullWave), Heading(fullWave));
    return columns;
}

// A warning's number with the simulated figures' digits; the row has the whole value.
QString Number(double value, const char *unit, const QLocale &locale)
{
    // The unit brings its own leading space and is read as Latin-1, which holds for " V", " Hz"
    // and " %". A unit such as " Ω" needs QString::fromUtf8, as LimitWarnings does it.
    return ShortNumber(value, locale) + QLatin1String(unit);
}

// "a (x = 1 V)", "a (x = 1 V) i b (y = 2 V)" for the parts that are given.
QString Both(const QStringList &parts)
{
    return parts.join(QStringLiteral(" i "));
}

// "napięcie … przekracza" for one voltage, "napięcia … przekraczają" for two.
QString Exceed(const QString &start, const QStringList &parts, const QString &limit)
{
    // Any count other than one takes the plural, an empty list too, so callers check that there is
    // at least one part before they build the sentence.
    const bool one = parts.size() == 1;
    return QStringLiteral("%1 %2 %3 %4 napięcie pracy kondensatorów Umin = %5")
        .arg(start, one ? QStringLiteral("napięcie") : QStringLiteral("napięcia"), Both(parts),
             one ? QStringLiteral("przekracza") : QStringLiteral("przekraczają"), limit);
}

// The warnings of one rectifier's simulated figures, `suffix` after each symbol.
// The harmonics of the ripple that the resonance warning looks at: the ripple itself and the
// next four, which a narrow diode pulse carries nearly as strongly.
constexpr int ResonantHarmonics = 5;

// The resonance warnings: one for each harmonic of the ripple (the ripple itself first) that
// lies within 25 % of f0 or f0in.
void ResonanceWarnings(const RectifierSimulation &sim, const QString &rectifier,
                       const QString &suffix, double ripple, const QLocale &locale,
                       QStringList &warnings)
{
    // With 50 Hz mains and a full-wave rectifier the ripple is 100 Hz, so 100, 200, 300, 400 and
    // 500 Hz are tried. A resonance at 190 Hz is then reported for the second harmonic, although
    // the ripple itself is far from it.
    for (int harmonic = 1; harmonic <= ResonantHarmonics; ++harmonic) {
        const double frequency = harmonic * ripple;
        // Collects both resonances for this harmonic, so that a frequency close to f0 and f0in at
        // once gives one warning naming the two rather than two warnings.
        QStringList near;
        for (const auto &[symbol, resonance] :
             {std::pair{"f0", sim.f0}, std::pair{"f0in", sim.f0in}})
            if (NearResonance(frequency, resonance))
                near << QStringLiteral("%1%2 = %3")
                            .arg(QLatin1String(symbol), suffix, Number(resonance, " Hz", locale));
        if (near.isEmpty())
            continue;
        const QString what = harmonic == 1
            ? QStringLiteral("Częstotliwość tętnień")
            : QStringLiteral("%1. harmoniczna tętnień").arg(harmonic);
        // The 25 % in the text repeats the threshold that NearResonance applies; the two have to
        // be changed together.
        warnings << QStringLiteral("%1 %2 (%3) leży w granicach 25 % od rezonansu filtra (%4): "
                                   "filtr może wzmacniać przydźwięk.")
                        .arg(what, rectifier, Number(frequency, " Hz", locale), Both(near));
    }
}

// Called only for a simulation that succeeded, since the zeros of a failed one would read as kSim
// below 1. The comparisons are strict: a figure equal to its limit gives no warning, and neither
// does one that is NaN. Umin comes from the closed formulas, not from the simulation.
void FilterWarnings(const RectifierSimulation &sim, bool fullWave, bool valve,
                    const filtr::FilterInputs &in, const filtr::FilterResults &closed,
                    double ripple, const QLocale &locale, QStringList &warnings)
{
    const QString suffix = fullWave ? QStringLiteral("_full") : QStringLiteral("_half");
    const QString rectifier = Rectifier(fullWave);
    const QString umin = Number(closed.Umin, " V", locale);
    // The description holds Polish letters and is decoded as UTF-8, while the symbol is plain
    // ASCII. The result is one part for Exceed, which supplies the verb and the limit.
    const auto named = [&](const char *what, const char *symbol, double value) {
        return QStringLiteral("%1 (%2%3 = %4)")
            .arg(QString::fromUtf8(what), QLatin1String(symbol), suffix,
                 Number(value, " V", locale));
    };
    // The larger of the ripple-frequency component and the half peak-to-peak, named.
    const bool peakLarger = sim.humOutPk > sim.humOut;
    // The stricter of the two measures is held against p. With humOut = 0.8 %, humOutPk = 1.1 %
    // and p = 1 %, the warning appears and names humOutPk, though the ripple-frequency component
    // alone would pass.
    const double hum = peakLarger ? sim.humOutPk : sim.humOut;
    if (hum > in.p)
        warnings << QStringLiteral("Symulowany przydźwięk na wyjściu %1 (%2%3 = %4) "
                                   "przekracza dopuszczalny p = %5.")
                        .arg(rectifier,
                             peakLarger ? QStringLiteral("humOutPk") : QStringLiteral("humOut"),
                             suffix, Number(hum, " %", locale), Number(in.p, " %", locale));
    // kSim is humC1 / humOut, so 3 % at C1 and 4 % at the output give 0.75: relative to the mean,
    // the hum has grown on its way through the filter.
    if (sim.kSim < 1)
        warnings << QStringLiteral("Filtr %1 wzmacnia przydźwięk zamiast go tłumić (kSim%2 = %3, "
                                   "mniej niż 1).")
                        .arg(rectifier, suffix, Number(sim.kSim, "", locale));
    ResonanceWarnings(sim, rectifier, suffix, ripple, locale, warnings);
    // C1 and the output are gathered first, so that both exceeding Umin make one sentence in the
    // plural.
    QStringList on;
    if (sim.UC1On > closed.Umin)
        on << named("na kondensatorze C1", "UC1On", sim.UC1On);
    if (sim.UoutOn > closed.Umin)
        on << named("na wyjściu", "UoutOn", sim.UoutOn);
    if (!on.isEmpty())
        warnings << Exceed(QStringLiteral("Po włączeniu ") + rectifier, on, umin) + u'.';
    // Without settling, the highest voltages cover only the run up to SwitchOnLimit. The text says
    // so because the Umin comparison above then rests on an incomplete transient.
    if (!sim.settled)
        warnings << QStringLiteral("Napięcie wyjściowe po włączeniu %1 nie ustaliło się w ciągu "
                                   "%2 s: UoutOn%3 i UC1On%3 to najwyższe napięcia do tej chwili.")
                        .arg(rectifier, Number(SwitchOnLimit, "", locale), suffix);
    // The same two comparisons for the unloaded run, kept apart from the loaded ones because the
    // remedy and the explanation differ: here the sentence goes on to say why there is no load.
    QStringList cold;
    if (sim.UC1Cold > closed.Umin)
        cold << named("na kondensatorze C1", "UC1Cold", sim.UC1Cold);
    if (sim.UoutCold > closed.Umin)
        cold << named("na wyjściu", "UoutCold", sim.UoutCold);
    if (!cold.isEmpty())
        warnings << Exceed(QStringLiteral("Przy zimnym starcie ") + rectifier, cold, umin)
                + QStringLiteral(": lampy nie pobierają prądu, dopóki się nagrzewają, więc "
                                 "kondensatory widzą napięcie bez obciążenia")
                + (valve ? QStringLiteral(" (lampa prostownicza symulowana od razu gorąca, bez "
                                          "nagrzewania i bez ograniczenia emisji).")
                         : QStringLiteral("."));
}

// The rectifier a warning names: "lampa prostownicza (dwie anody, uzwojenie z odczepem)".
QString RectifierParts(const SimulationOptions &options, bool fullWave)
{
    // The winding option counts only for full-wave silicon diodes: a full-wave valve is named with
    // a centre tap whatever the option says, and a half-wave rectifier has no such choice. This is
    // the rule by which simulate sets centreTap.
    const bool valve = options.rectifier == RectifierKind::Valve;
    if (!fullWave)
        return valve ? QStringLiteral("lampa prostownicza (jedna anoda)")
                     : QStringLiteral("dioda krzemowa");
    if (valve)
        return QStringLiteral("lampa prostownicza (dwie anody, uzwojenie z odczepem)");
    return options.winding == Winding::CentreTap
        ? QStringLiteral("diody krzemowe (dwie, uzwojenie z odczepem)")
        : QStringLiteral("diody krzemowe (mostek)");
}

QString Capitalised(const QString &text)
{
    // An empty text stays empty, as both left and mid then return nothing.
    return text.left(1).toUpper() + text.mid(1);
}

// One data-sheet limit that a figure exceeds (`above`) or falls short of.
struct LimitCheck
{
    // Without the leading dashes, which the warning's pattern adds.
    const char *option; // "peak-max"
    // For a value that is an input or an option rather than a simulated figure, this is its own
    // name, as in "C" or "--r-source".
    const char *figure; // "IdPeak" (with the rectifier's suffix when `suffixed`)
    // Also marks the value as a simulated one: such a check is skipped when the simulation failed.
    bool suffixed;
    double value;
    // Empty when the limit was not given; the check is then skipped.
    std::optional<double> limit;
    const char *unit; // UTF-8
    bool above;       // the limit is a largest value
};

// The warnings of the data-sheet limits given, each naming the figure, the limit and the
// rectifier; those of simulated figures only with `simulated`.
void LimitWarnings(const RectifierSimulation &sim, bool simulated, bool fullWave,
                   const filtr::FilterInputs &in, double rSource, const SimulationOptions &options,
                   const QLocale &locale, QStringList &warnings)
{
    const QString suffix = Suffix(fullWave);
    // C, Ia and the source resistance are known without a simulation, so they are checked even
    // after one has failed. As the function runs once for each rectifier, a limit they break is
    // reported for both.
    const LimitCheck checks[] = {
        {"c1-max", "C", false, in.C, options.c1Max, " µF", true},
        {"peak-max", "IdPeak", true, sim.IdPeak, options.peakMax, " mA", true},
        {"piv-max", "PIV", true, sim.PIV, options.pivMax, " V", true},
        {"idc-max", "Ia", false, in.Ia, options.idcMax, " mA", true},
        {"rt-min", "--r-source", false, rSource, options.rtMin, " Ω", false},
    };
    for (const LimitCheck &check : checks) {
        if (!check.limit || (check.suffixed && !simulated))
            continue;
        // Written as negated comparisons so that a NaN on either side counts as no violation. A
        // value equal to the limit passes: with --peak-max 200, an IdPeak of 200 mA is silent and
        // 201 mA warns; with --rt-min 100, 80 Ω warns.
        if (check.above ? !(check.value > *check.limit) : !(check.value < *check.limit))
            continue;
        // A full-wave bridge with IdPeak of 250 mA against 200 mA reads "Z prostownikiem
        // pełnookresowym, diody krzemowe (mostek): IdPeak_full = 250 mA przekracza --peak-max 200
        // mA z katalogu." The units are decoded as UTF-8 because of µ and Ω.
        warnings << QStringLiteral("%1, %2: %3%4 = %5 %6 --%7 %8 z katalogu.")
                        .arg(Capitalised(Rectifier(fullWave)), RectifierParts(options, fullWave),
                             QLatin1String(check.figure), check.suffixed ? suffix : QString(),
                             ShortNumber(check.value, locale) + QString::fromUtf8(check.unit),
                             check.above ? QStringLiteral("przekracza")
                                         : QStringLiteral("jest poniżej"),
                             QLatin1String(check.option),
                             ShortNumber(*check.limit, locale) + QString::fromUtf8(check.unit));
    }
}

// The inputs of filtr's calculation, in its order.
constexpr size_t InputIa = 0;
// These positions index the plain vector of inputs, where nothing else tells volts from
// microfarads. The constructor of FiltrCircuit compares them with the calculation, so an input
// moved there is noticed at once.
constexpr size_t InputUwe = 1;
constexpr size_t InputC = 2;
constexpr size_t InputP = 3;

// The x scale of the steady-state curves, whose axis is in ms. The switch-on curves keep Styled's
// default of 1 and an axis in seconds.
constexpr double Milliseconds = 1000;

// A trace about its own mean (over its whole length: whole ripple periods), in V.
Trace AboutMean(const Trace &trace)
{
    Trace shifted = trace;
    // Fewer than two points span no time to average over, and x and y of different lengths do not
    // pair up; such a trace is handed back as it came.
    if (trace.x.size() < 2 || trace.x.size() != trace.y.size())
        return shifted;
    const double mean = MeanOver(trace.x, trace.y, trace.x.front(), trace.x.back());
    for (double &y : shifted.y)
        y -= mean;
    return shifted;
}

// The output's ripple in mV, or in V where it swings a volt or more (a half-wave output that
// rings): the unit of its axis fits its values.
QString RippleUnit(const QList<Trace *> &traces)
{
    // Picks the unit and also converts the traces in place, so it must run before curves are made
    // from them. All of them share one axis and therefore one unit: peaks of 0.04 V and 0.3 V
    // become 40 and 300 mV, whereas with 0.04 V and 1.2 V both stay in volts.
    double swing = 0;
    for (const Trace *trace : traces)
        for (const double y : trace->y)
            if (std::isfinite(y))
                swing = std::max(swing, std::abs(y));
    if (swing >= 1)
        return QStringLiteral("V");
    for (Trace *trace : traces)
        for (double &y : trace->y)
            y *= 1000;
    return QStringLiteral("mV");
}

PlotCurve Styled(const Trace &trace, int color, int dash, double xScale = 1)
{
    // The colour and dash numbers are the same pair that a legend entry holds; a curve and its
    // entry match only as long as both places give the same two numbers.
    PlotCurve curve = TraceCurve(trace, color, xScale);
    curve.style.dash = dash;
    return curve;
}

// One rectifier's switch-on (solid v(C1), dashed output) and cold start (dotted and
// dash-dotted): where two coincide, both patterns show.
PlotPanel SwitchOns(const QString &heading, const Traces &traces, const QString &suffix,
                    double minVoltage, const QLocale &locale, const QHash<QString, double> &figures)
{
    const auto trace = [&](const char *symbol) {
        return FindTrace(traces, QLatin1String(symbol) + suffix);
    };
    // The cold start's highest voltages, which the curve may end below where they are the
    // unloaded limit its capacitors creep up to.
    const auto highest = [&](const char *symbol) {
        // NaN stands for a figure that is not in the table, and the legend then leaves the voltage
        // out instead of showing a zero. This lets FilterCurvesPlot draw traces for which no
        // figures were supplied.
        const double value = figures.value(QLatin1String(symbol) + suffix, qQNaN());
        return std::isfinite(value)
            ? QStringLiteral(" (%1 = %2 V)").arg(QLatin1String(symbol), ShortNumber(value, locale))
            : QString();
    };
    PlotPanel panel;
    panel.heading = heading;
    // No red among them: that is the colour of the Umin line.
    panel.legend = {
        {{0, 0}, QStringLiteral("v(C1) po włączeniu")},
        {{4, 1}, QStringLiteral("v(C2), wyjście, po włączeniu")},
        {{2, 2}, QStringLiteral("v(C1) przy zimnym starcie, bez obciążenia") + highest("UC1Cold")},
        {{3, 3}, QStringLiteral("v(C2) przy zimnym starcie") + highest("UoutCold")}};
    panel.x = {QStringLiteral("t [s]"), PlotScale::Linear, false};
    panel.y = {QStringLiteral("v [V]"), PlotScale::Linear, true};
    // The colour and dash of each curve repeat those of its legend entry above, so a change to one
    // needs the same change in the other.
    panel.curves = {Styled(trace("vC1On"), 0, 0), Styled(trace("vOutOn"), 4, 1),
                    Styled(trace("vC1Cold"), 2, 2), Styled(trace("vOutCold"), 3, 3)};
    // The limit is drawn in the same panel as the curves, so the overshoots that FilterWarnings
    // reports can be seen against it.
    panel.marks = {
        {false, minVoltage, QStringLiteral("Umin = %1 V").arg(ShortNumber(minVoltage, locale))}};
    return panel;
}

bool Drawn(const Trace &trace)
{
    // An empty trace, as a failed simulation leaves it, or one whose x and y differ in length
    // counts as nothing to draw.
    return !trace.x.empty() && trace.x.size() == trace.y.size();
}

// What filtr's circuit is simulated with beyond the design's inputs. The plot's title names
// them in this order; the notice (MODEL SYMULACJI) the source and the choke, then the
// rectifier, and not the mains: a frequency chosen, no idealisation.
struct FiltrConditions
{
    SimulatedCondition mains;
    SimulatedCondition rectifier; // nothing to say of silicon diodes in a bridge
    SimulatedCondition source;
    SimulatedCondition choke;
};

SimulatedCondition MainsCondition(const SimulationOptions &options, const QLocale &locale)
{
    // The fallback of 50 Hz is the one simulate uses; if they differed, the title would name
    // another frequency than the circuit ran at. The notice is empty because the mains are not
    // part of it.
    return {QStringLiteral("sieć %1 Hz").arg(ShortNumber(options.mains.value_or(50), locale)), {}};
}

SimulatedCondition RectifierCondition(const SimulationOptions &options, const QLocale &locale)
{
    // A valve needs both halves of --drop, which are dereferenced here. The perveance is in
    // A/V^1.5 and is multiplied by 1000 for the text: a drop of 50 V at 200 mA gives 200 / 50^1.5,
    // about 0.57 mA/V^1.5. The exponent is an argument too, so that it gets the locale's decimal
    // sign.
    if (options.rectifier == RectifierKind::Valve)
        return {QStringLiteral("lampa prostownicza, uzwojenie z odczepem, --drop %1@%2")
                    .arg(ShortNumber(*options.dropVolts, locale),
                         ShortNumber(*options.dropMilliamps, locale)),
                QStringLiteral("lampę prostowniczą (pełnookresowo dwie anody na uzwojeniu "
                               "z odczepem, A to amplituda każdej połowy; półokresowo jedna "
                               "anoda), każda anoda I = P·max(V, 0)^%4 z P = %1 mA/V^%4 "
                               "dopasowanym do --drop %2 V przy %3 mA, bez żarzenia, "
                               "bez ograniczenia emisji i bez nagrzewania")
                    .arg(ShortNumber(Perveance(options) * 1000, locale),
                         ShortNumber(*options.dropVolts, locale),
                         ShortNumber(*options.dropMilliamps, locale), ShortNumber(1.5, locale))};
    if (options.winding == Winding::CentreTap)
        return {QStringLiteral("diody krzemowe, uzwojenie z odczepem"),
                QStringLiteral("pełnookresowo dwie diody krzemowe na uzwojeniu z odczepem "
                               "(A to amplituda każdej połowy)")};
    // Silicon diodes without a centre tap: simulationConditions passes over the empty title, and
    // simulatedModel over the empty notice.
    return {};
}

// A design's Ia and Uwe, which the default source resistance follows.
using IaUwe = std::pair<double, double>;

// Those of `inputs`; none where they are not a design's (every design of a sweep at once).
std::optional<IaUwe> IaAndUwe(const std::vector<double> &inputs, qsizetype count)
{
    // The number of inputs is the only sign by which one design is told from a sweep.
    if (inputs.size() != size_t(count))
        return std::nullopt;
    return IaUwe{inputs[InputIa], inputs[InputUwe]};
}

// Without a `design`, the default's rule stands in the title for its resistance, and the
// notice, which is one design's, has nothing to say.
SimulatedCondition SourceCondition(const std::optional<IaUwe> &design,
                                   const SimulationOptions &options, const QLocale &locale)
{
    // Past this return, either --r-source or a design is present, which is what makes the access
    // to `design` below valid. For 300 V and 100 mA the load is 3000 Ω and the default source
    // resistance 60 Ω.
    if (!design && !options.rSource)
        return {QStringLiteral("rezystancja źródła 1/50 obciążenia"), {}};
    const QString ohms = ShortNumber(
        options.rSource ? *options.rSource : DefaultSourceResistance(design->first, design->second),
        locale);
    if (options.rSource)
        return {QStringLiteral("rezystancja źródła %1 Ω").arg(ohms),
                QStringLiteral("źródło o rezystancji %1 Ω na każdą przewodzącą ścieżkę "
                               "(--r-source)")
                    .arg(ohms)};
    return {QStringLiteral("rezystancja źródła %1 Ω (1/50 obciążenia)").arg(ohms),
            QStringLiteral("źródło o rezystancji %1 Ω na każdą przewodzącą ścieżkę (przyjętej "
                           "bez --r-source)")
                .arg(ohms)};
}

SimulatedCondition ChokeCondition(const SimulationOptions &options, const QLocale &locale)
{
    // An option left out and an explicit 0 mean the same ideal choke, as in simulate. Beyond this
    // branch rChoke holds a value other than zero, so it can be dereferenced.
    if (options.rChoke.value_or(0) == 0)
        return {QStringLiteral("dławik idealny, bez rezystancji (--r-choke 0)"),
                QStringLiteral("dławik idealny, bez rezystancji uzwojenia (--r-choke 0)")};
    const QString ohms = ShortNumber(*options.rChoke, locale);
    return {QStringLiteral("rezystancja dławika %1 Ω").arg(ohms),
            QStringLiteral("dławik o rezystancji %1 Ω (--r-choke)").arg(ohms)};
}

// Title and notice are taken from this one set, so the plot and the MODEL SYMULACJI text cannot
// describe different circuits.
FiltrConditions Conditions(const std::optional<IaUwe> &design, const SimulationOptions &options,
                           const QLocale &locale)
{
    return {MainsCondition(options, locale), RectifierCondition(options, locale),
            SourceCondition(design, options, locale), ChokeCondition(options, locale)};
}

} // namespace

FiltrCircuit::FiltrCircuit() : Circuit(FiltrCalculation(), FilterColumns())
{
    // An input reordered in the calculation would compile and run with its values swapped; the
    // check turns that into an exception as soon as the circuit is constructed.
    if (inputIndex(QStringLiteral("Ia")) != InputIa || inputIndex(QStringLiteral("Uwe")) != InputUwe
        || inputIndex(QStringLiteral("C")) != InputC || inputIndex(QStringLiteral("p")) != InputP)
        throw std::logic_error("filtr's inputs in another order than its circuit takes them");
}

QString FiltrCircuit::summary() const
{
    return QStringLiteral("filtr zasilacza anodowego");
}

std::span<const SimulationOption> FiltrCircuit::simulationOptions() const
{
    return FiltrOptions();
}

void FiltrCircuit::checkOptions(const SimulationOptions &options) const
{
    CheckFiltrOptions(options);
}

// Computes the closed formulas once, then builds and simulates the full-wave and the half-wave
// circuit in turn. A failure of one is recorded in the row and does not stop the other. Curves are
// requested and returned only with `traced`.
SimulatedRow FiltrCircuit::simulate(NgspiceLibrary &ngspice, const std::vector<double> &inputs,
                                    const SimulationOptions &options, const QLocale &locale,
                                    bool traced) const
{
    // Must come before the inputs are indexed below; a vector of another length would be misread
    // or read past its end.
    if (inputs.size() != size_t(calculation().inputs.size()))
        throw std::logic_error("a simulated design with the wrong number of inputs");
    const filtr::FilterInputs filterInputs{inputs[InputIa], inputs[InputUwe], inputs[InputC],
                                           inputs[InputP]};
    // Supplies what the inputs lack: the choke for each rectifier, Lfull and Lhalf, and the
    // capacitors' voltage Umin for the warnings.
    const filtr::FilterResults closed = filtr::FilterFormulas(filterInputs);
    // The curves in the order of the plot: each rectifier's steady state, then its switch-on.
    SimulatedRow row;
    // The order of FilterColumns, which the appended values have to follow.
    for (const bool fullWave : {true, false}) {
        FilterNetwork circuit;
        circuit.Ia = filterInputs.Ia;
        circuit.Uwe = filterInputs.Uwe;
        circuit.C = filterInputs.C;
        circuit.L = fullWave ? closed.Lfull : closed.Lhalf;
        circuit.fullWave = fullWave;
        circuit.mains = options.mains.value_or(50);
        circuit.rSource =
            options.rSource.value_or(DefaultSourceResistance(filterInputs.Ia, filterInputs.Uwe));
        circuit.rChoke = options.rChoke.value_or(0);
        circuit.valve = options.rectifier == RectifierKind::Valve;
        circuit.perveance = Perveance(options);
        // A centre tap takes two conducting paths, so half-wave never has one; a full-wave valve
        // always does, whatever the winding option.
        circuit.centreTap = fullWave && (circuit.valve || options.winding == Winding::CentreTap);
        // Needed before the simulation, because a resonance that is not finite rules the circuit
        // out. For 10 H and 47 µF it is 1/(2π·√(4.7e-4)), about 7.3 Hz, and f0in is about 10.4 Hz.
        const double f0 = ChokeResonance(circuit);

        const QString suffix = Suffix(fullWave);
        RectifierTraces curves;
        RectifierSimulation simulated;
        // Keeps values that make no netlist away from ngspice: a choke that is zero, negative or
        // not finite, no load current (Uwe/0 is infinite), C of zero (f0 is infinite), and a
        // source resistance of zero, even one given by --r-source.
        const bool usable = std::isfinite(circuit.L) && circuit.L > 0 && std::isfinite(f0)
            && std::isfinite(LoadResistance(circuit)) && circuit.rSource > 0;
        if (usable)
            simulated = SimulateRectifier(ngspice, circuit, traced ? &curves : nullptr);
        else
            simulated.error = QStringLiteral("układu o tych wartościach nie da się zbudować");
        // All six traces are added even when the simulation gave none; empty ones are sorted out
        // later by Drawn. Moving them is fine, as `curves` belongs to this pass of the loop.
        if (traced)
            for (auto [trace, symbol] :
                 {std::pair{&curves.c1, "vC1"}, std::pair{&curves.out, "vOut"},
                  std::pair{&curves.c1On, "vC1On"}, std::pair{&curves.outOn, "vOutOn"},
                  std::pair{&curves.c1Cold, "vC1Cold"}, std::pair{&curves.outCold, "vOutCold"}}) {
                // These names with the suffix are the ones SwitchOns and FilterCurvesPlot look up.
                trace->symbol = QLatin1String(symbol) + suffix;
                row.traces.push_back(std::move(*trace));
            }
        // Set only now because the assignment from SimulateRectifier replaces the whole struct.
        // The closed form's resonances are thus filled in after a failed simulation too.
        simulated.f0 = f0;
        simulated.f0in = InputResonance(circuit);
        // Called after a failure as well: values are found by position, and leaving out the
        // full-wave ones would put the half-wave figures under the full-wave columns.
        AppendFigures<RectifierSimulation>(FilterFigures, simulated, simulated.ok, row.values);
        if (simulated.ok) {
            FilterWarnings(simulated, fullWave, circuit.valve, filterInputs, closed,
                           circuit.mains * RipplePerMains(fullWave), locale, row.warnings);
        } else {
            row.failures << QStringLiteral("Symulacja %1 nie powiodła się: %2")
                                .arg(Rectifier(fullWave), simulated.error);
        }
        // Outside the branch on success, since the limits on C, Ia and the source resistance hold
        // without a simulation.
        LimitWarnings(simulated, simulated.ok, fullWave, filterInputs, circuit.rSource, options,
                      locale, row.warnings);
    }
    return row;
}

QStringList FiltrCircuit::simulationConditions(const std::vector<double> &inputs,
                                               const SimulationOptions &options,
                                               const QLocale &locale) const
{
    const FiltrConditions said =
        Conditions(IaAndUwe(inputs, calculation().inputs.size()), options, locale);
    QStringList conditions;
    for (const SimulatedCondition *condition :
         {&said.mains, &said.rectifier, &said.source, &said.choke})
        if (!condition->title.isEmpty())
            conditions << condition->title;
    return conditions;
}

QString FiltrCircuit::simulatedModel(const std::vector<double> &inputs,
                                     const SimulationOptions &options, const QLocale &locale) const
{
    // A sweep has no single source resistance to state, so there is no text for it.
    const std::optional<IaUwe> design = IaAndUwe(inputs, calculation().inputs.size());
    if (!design)
        return {};
    const FiltrConditions said = Conditions(design, options, locale);
    // The notices are phrases in the accusative without a final stop, which lets them follow
    // "Symulowano" and be joined with "i" and a semicolon. A new notice has to keep that form.
    QString text = QStringLiteral("Symulowano ") + said.source.notice + QStringLiteral(" i ")
        + said.choke.notice;
    if (!said.rectifier.notice.isEmpty())
        text += QStringLiteral("; ") + said.rectifier.notice;
    return text + u'.';
}

QList<PlotMark> FiltrCircuit::resultMarks(const ResultColumn &result) const
{
    if (result.symbol != QLatin1String(filtr::out::k.symbol))
        return {};
    return {{false, filtr::FiltrationLimit, QStringLiteral("k = %1").arg(filtr::FiltrationLimit)}};
}

QString FiltrCircuit::limitInput(const ResultColumn &result) const
{
    // The underscore matters: "humOut_full" and "humOut_half" are held against p, while
    // "humOutPk_full" does not start this way and gets no limit.
    return result.symbol.startsWith(u"humOut_") ? QStringLiteral("p") : QString();
}

std::optional<PlotModel> FiltrCircuit::designPlot(const SimulatedRow &row,
                                                  const std::vector<double> &,
                                                  const std::vector<double> &results,
                                                  const QString &title, const QLocale &locale) const
{
    const double minVoltage = results.at(size_t(resultIndex(QStringLiteral("Umin"))));
    const auto drawn = [&row](const char *symbol) {
        return Drawn(FindTrace(row.traces, QString::fromLatin1(symbol)));
    };
    // One steady-state v(C1) or loaded switch-on output is enough for a plot, so a design with
    // only one rectifier simulated still gets one. Without a finite Umin there is no line to draw
    // the voltages against, and no plot.
    if (!std::isfinite(minVoltage)
        || !(drawn("vC1_full") || drawn("vC1_half") || drawn("vOutOn_full")
             || drawn("vOutOn_half")))
        return std::nullopt;
    QHash<QString, double> figures;
    const QList<ResultColumn> &columns = simulatedColumns();
    // Pairs columns and values by position and stops at the shorter list, so figures missing from
    // the row are absent from the table rather than read past its end.
    for (qsizetype i = 0; i < columns.size() && size_t(i) < row.values.size(); ++i)
        figures.insert(columns[i].symbol, row.values[size_t(i)]);
    return FilterCurvesPlot(row.traces, minVoltage, title, locale, figures);
}

PlotModel FilterCurvesPlot(const Traces &traces, double minVoltage, const QString &title,
                           const QLocale &locale, const QHash<QString, double> &figures)
{
    const auto trace = [&traces](const char *symbol) {
        return FindTrace(traces, QString::fromLatin1(symbol));
    };
    PlotModel model;
    model.title = title;
    // Shared by the two steady-state panels, whose curves use the same pairs: colour 0 with dash 0
    // for full-wave, 1 with 1 for half-wave.
    const QList<PlotLegendEntry> rectifiers{
        {{0, 0}, QStringLiteral("prostownik pełnookresowy, dławik Lfull")},
        {{1, 1}, QStringLiteral("prostownik półokresowy, dławik Lhalf")}};
    const PlotAxisRequest steadyTime{QStringLiteral("t [ms], ostatnie pięć okresów tętnień"),
                                     PlotScale::Linear, false};

    PlotPanel c1;
    c1.heading = QStringLiteral("Stan ustalony: napięcie na kondensatorze C1");
    c1.legend = rectifiers;
    c1.x = steadyTime;
    c1.y = {QStringLiteral("v(C1) [V]"), PlotScale::Linear, true};
    c1.curves = {Styled(trace("vC1_full"), 0, 0, Milliseconds),
                 Styled(trace("vC1_half"), 1, 1, Milliseconds)};
    model.panels.append(c1);

    // The output's ripple is far smaller than C1's: on a scale of its own, about its mean.
    PlotPanel out;
    out.heading = QStringLiteral("Stan ustalony: tętnienia napięcia wyjściowego");
    out.legend = rectifiers;
    out.x = steadyTime;
    // The means go first: with the direct voltage still in the traces, RippleUnit would see
    // hundreds of volts and never choose mV.
    Trace full = AboutMean(trace("vOut_full"));
    Trace half = AboutMean(trace("vOut_half"));
    // RippleUnit rescales both traces while the label is being built, so the curves below must be
    // made after this statement to agree with the unit shown.
    out.y = {QStringLiteral("v(C2) − średnia [%1]").arg(RippleUnit({&full, &half})),
             PlotScale::Linear, true};
    out.curves = {Styled(full, 0, 0, Milliseconds), Styled(half, 1, 1, Milliseconds)};
    model.panels.append(out);

    // Each rectifier gets a panel of its own here, since it already holds four curves: C1 and the
    // output, with the load and cold.
    model.panels.append(SwitchOns(QStringLiteral("Włączenie i zimny start: prostownik "
                                                 "pełnookresowy, dławik Lfull"),
                                  traces, QStringLiteral("_full"), minVoltage, locale, figures));
    model.panels.append(SwitchOns(QStringLiteral("Włączenie i zimny start: prostownik "
                                                 "półokresowy, dławik Lhalf"),
                                  traces, QStringLiteral("_half"), minVoltage, locale, figures));
    return model;
}

} // namespace lampowe
