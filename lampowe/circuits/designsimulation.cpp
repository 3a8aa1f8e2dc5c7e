// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/designsimulation.h"

#include "common/numbertext.h"
#include "filtr/filterformulas.h"
#include "lampowe/circuits/pentak/amplifiersimulation.h"
#include "lampowe/design/calculator.h"
#include "lampowe/circuits/filtr/filtersimulation.h"
#include "lampowe/circuits/simulationoptions.h"
#include "lampowe/design/localenumbers.h"
#include "pentak/amplifierformulas.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <utility>
#include <stdexcept>

namespace lampowe {

namespace {

constexpr double Empty = std::numeric_limits<double>::quiet_NaN();

const QString WarningTitle = QStringLiteral("OSTRZEŻENIE SYMULACJI!");
const QString FailureTitle = QStringLiteral("SYMULACJA NIEUDANA!");

QString Heading(bool fullWave)
{
    return fullWave ? QStringLiteral("symulacja z prostownikiem pełnookresowym (ngspice)")
                    : QStringLiteral("symulacja z prostownikiem półokresowym (ngspice)");
}

QString Rectifier(bool fullWave)
{
    return fullWave ? QStringLiteral("z prostownikiem pełnookresowym")
                    : QStringLiteral("z prostownikiem półokresowym");
}

constexpr int FilterColumnsEach = 17;
// The simulated figures in the text format: about the simulation's own tolerance of 0.1 %.
constexpr int SimulatedDigits = 4;

QList<ResultColumn> FilterColumns()
{
    QList<ResultColumn> columns;
    for (const bool fullWave : {true, false}) {
        const QString suffix = fullWave ? QStringLiteral("_full") : QStringLiteral("_half");
        const QString heading = Heading(fullWave);
        const auto add = [&](const char *symbol, const char *caption, const char *unit,
                             int digits = SimulatedDigits) {
            columns.append({QString::fromLatin1(symbol) + suffix,
                            QString::fromLatin1(symbol) + suffix, QString::fromUtf8(caption),
                            QString::fromUtf8(unit), heading, digits});
        };
        add("A", "amplituda napięcia źródła A", "[V]");
        add("humC1", "przydźwięk na kondensatorze C1", "[%]");
        add("humOut", "przydźwięk na wyjściu", "[%]");
        add("kSim", "uzyskana wartość filtracji", "");
        add("Uout", "średnie napięcie wyjściowe", "[V]");
        add("Usec", "napięcie skuteczne uzwojenia wtórnego Usec", "[V]");
        add("IsecRms", "prąd skuteczny uzwojenia wtórnego", "[mA]");
        add("IC1rms", "prąd skuteczny tętnień kondensatora C1", "[mA]");
        add("IdPeak", "szczytowy prąd diody", "[mA]");
        add("IdRms", "prąd skuteczny diody", "[mA]");
        add("UoutOn", "najwyższe napięcie wyjściowe po włączeniu", "[V]");
        add("UC1On", "najwyższe napięcie na kondensatorze C1 po włączeniu", "[V]");
        add("tOn", "czas ustalania się napięcia wyjściowego po włączeniu", "[s]");
        add("UoutCold", "najwyższe napięcie wyjściowe przy zimnym starcie", "[V]");
        add("UC1Cold", "najwyższe napięcie na kondensatorze C1 przy zimnym starcie", "[V]");
        add("f0", "częstotliwość rezonansowa dławika i kondensatora C f0", "[Hz]", 0);
        add("f0in", "częstotliwość rezonansowa obwodu wejściowego (C1, dławik i C2) f0in", "[Hz]",
            0);
    }
    return columns;
}

QList<ResultColumn> AmplifierColumns()
{
    QList<ResultColumn> columns;
    const QString heading = QStringLiteral("symulacja pasma (ngspice)");
    const auto add = [&](const char *symbol, const char *caption, const char *unit,
                         int digits = SimulatedDigits) {
        columns.append({QString::fromLatin1(symbol), QString::fromLatin1(symbol),
                        QString::fromUtf8(caption), QString::fromUtf8(unit), heading, digits});
    };
    add("gainMid", "wzmocnienie w środku pasma", "[dB]", 0);
    add("gainAtF", "wzmocnienie przy najniższej przenoszonej częstotliwości względem środka pasma",
        "[dB]");
    add("f3dB", "częstotliwość spadku wzmocnienia o 3 dB", "[Hz]");
    add("lossCs", "udział Cs i Rs we wzmocnieniu przy f", "[dB]");
    add("lossL", "udział Ro i L we wzmocnieniu przy f", "[dB]");
    add("lossCk", "udział Rk i Ck we wzmocnieniu przy f", "[dB]");
    add("fcCs", "częstotliwość graniczna Rs i Cs", "[Hz]", 0);
    add("fcL", "częstotliwość graniczna Ro i L", "[Hz]", 0);
    add("fcCk", "częstotliwość graniczna Rk i Ck", "[Hz]", 0);
    return columns;
}

bool IsFiltr(const Calculator &base)
{
    return base.name == u"filtr";
}

// The inputs by their symbols.
std::map<QString, double> Named(const Calculator &base, const std::vector<double> &inputs)
{
    if (inputs.size() != size_t(base.inputs.size()))
        throw std::logic_error("a simulated design with the wrong number of inputs");
    std::map<QString, double> named;
    for (qsizetype i = 0; i < base.inputs.size(); ++i)
        named[base.inputs[i].symbol] = inputs[size_t(i)];
    return named;
}

// A warning's number with the simulated figures' digits; the row has the whole value.
QString Number(double value, const char *unit, const QLocale &locale)
{
    return LocaleNumbers::roundedResult(value, SimulatedDigits, locale) + QLatin1String(unit);
}

// "a (x = 1 V)", "a (x = 1 V) i b (y = 2 V)" for the parts that are given.
QString Both(const QStringList &parts)
{
    return parts.join(QStringLiteral(" i "));
}

// "napięcie … przekracza" for one voltage, "napięcia … przekraczają" for two.
QString Exceed(const QString &start, const QStringList &parts, const QString &limit)
{
    const bool one = parts.size() == 1;
    return QStringLiteral("%1 %2 %3 %4 napięcie pracy kondensatorów Umin = %5")
        .arg(start, one ? QStringLiteral("napięcie") : QStringLiteral("napięcia"), Both(parts),
             one ? QStringLiteral("przekracza") : QStringLiteral("przekraczają"), limit);
}

// The warnings of one rectifier's simulated figures, `suffix` after each symbol.
void FilterWarnings(const RectifierSimulation &sim, bool fullWave, const filtr::FilterInputs &in,
                    const filtr::FilterResults &closed, double f0, double f0in, double ripple,
                    const QLocale &locale, QStringList &warnings)
{
    const QString suffix = fullWave ? QStringLiteral("_full") : QStringLiteral("_half");
    const QString rectifier = Rectifier(fullWave);
    const QString umin = Number(closed.Umin, " V", locale);
    const auto named = [&](const char *what, const char *symbol, double value) {
        return QStringLiteral("%1 (%2%3 = %4)")
            .arg(QString::fromUtf8(what), QLatin1String(symbol), suffix,
                 Number(value, " V", locale));
    };
    if (sim.humOut > in.p)
        warnings << QStringLiteral("Symulowany przydźwięk na wyjściu %1 (humOut%2 = %3) "
                                   "przekracza dopuszczalny p = %4.")
                        .arg(rectifier, suffix, Number(sim.humOut, " %", locale),
                             Number(in.p, " %", locale));
    if (sim.kSim < 1)
        warnings << QStringLiteral("Filtr %1 wzmacnia przydźwięk zamiast go tłumić (kSim%2 = %3): "
                                   "tętnienia trafiają w jego rezonans.")
                        .arg(rectifier, suffix, Number(sim.kSim, "", locale));
    QStringList near;
    for (const auto &[symbol, frequency] : {std::pair{"f0", f0}, std::pair{"f0in", f0in}})
        if (NearResonance(ripple, frequency))
            near << QStringLiteral("%1%2 = %3")
                        .arg(QLatin1String(symbol), suffix, Number(frequency, " Hz", locale));
    if (!near.isEmpty())
        warnings << QStringLiteral("Częstotliwość tętnień %1 (%2) leży w granicach 25 % od "
                                   "rezonansu filtra (%3): filtr może wzmacniać przydźwięk.")
                        .arg(rectifier, Number(ripple, " Hz", locale), Both(near));
    QStringList on;
    if (sim.UC1On > closed.Umin)
        on << named("na kondensatorze C1", "UC1On", sim.UC1On);
    if (sim.UoutOn > closed.Umin)
        on << named("na wyjściu", "UoutOn", sim.UoutOn);
    if (!on.isEmpty())
        warnings << Exceed(QStringLiteral("Po włączeniu ") + rectifier, on, umin) + u'.';
    if (!sim.settled)
        warnings << QStringLiteral("Napięcie wyjściowe po włączeniu %1 nie ustaliło się w ciągu "
                                   "%2 s: UoutOn%3 i UC1On%3 to najwyższe napięcia do tej chwili.")
                        .arg(rectifier, Number(SwitchOnLimit, "", locale), suffix);
    QStringList cold;
    if (sim.UC1Cold > closed.Umin)
        cold << named("na kondensatorze C1", "UC1Cold", sim.UC1Cold);
    if (sim.UoutCold > closed.Umin)
        cold << named("na wyjściu", "UoutCold", sim.UoutCold);
    if (!cold.isEmpty())
        warnings << Exceed(QStringLiteral("Przy zimnym starcie ") + rectifier, cold, umin)
                + QStringLiteral(": lampy nie pobierają prądu, dopóki się nagrzewają, więc "
                                 "kondensatory widzą napięcie bez obciążenia.");
}

SimulatedRow SimulateFilter(NgspiceLibrary &ngspice, const std::vector<double> &inputs,
                            const Calculator &base, const SimulationOptions &options,
                            const QLocale &locale, FilterTraces *traces)
{
    std::map<QString, double> in = Named(base, inputs);
    const filtr::FilterInputs filterInputs{in[QStringLiteral("Ia")], in[QStringLiteral("Uwe")],
                                           in[QStringLiteral("C")], in[QStringLiteral("p")]};
    const filtr::FilterResults closed = filtr::FilterFormulas(filterInputs);
    SimulatedRow row;
    for (const bool fullWave : {true, false}) {
        FilterCircuit circuit;
        circuit.Ia = filterInputs.Ia;
        circuit.Uwe = filterInputs.Uwe;
        circuit.C = filterInputs.C;
        circuit.L = fullWave ? closed.Lfull : closed.Lhalf;
        circuit.fullWave = fullWave;
        circuit.mains = options.mains.value_or(50);
        circuit.rSource =
            options.rSource.value_or(DefaultSourceResistance(filterInputs.Ia, filterInputs.Uwe));
        circuit.rChoke = options.rChoke.value_or(0);
        const double f0 = ChokeResonance(circuit);
        const double f0in = InputResonance(circuit);

        RectifierSimulation simulated;
        const bool usable = std::isfinite(circuit.L) && circuit.L > 0 && std::isfinite(f0)
            && std::isfinite(LoadResistance(circuit)) && circuit.rSource > 0;
        if (usable) {
            simulated = SimulateRectifier(
                ngspice, circuit, traces ? (fullWave ? &traces->c1Full : &traces->c1Half) : nullptr,
                traces ? (fullWave ? &traces->outFull : &traces->outHalf) : nullptr,
                traces ? (fullWave ? &traces->switchOnFull : &traces->switchOnHalf) : nullptr);
        } else {
            simulated.error = QStringLiteral("układu o tych wartościach nie da się zbudować");
        }
        if (traces) {
            const QString suffix = fullWave ? QStringLiteral("_full") : QStringLiteral("_half");
            (fullWave ? traces->c1Full : traces->c1Half).symbol = QStringLiteral("vC1") + suffix;
            (fullWave ? traces->outFull : traces->outHalf).symbol = QStringLiteral("vOut") + suffix;
            (fullWave ? traces->switchOnFull : traces->switchOnHalf).symbol =
                QStringLiteral("vOutOn") + suffix;
        }
        const auto closedFigure = [](double value) { return std::isfinite(value) ? value : Empty; };
        if (simulated.ok) {
            row.values.insert(row.values.end(),
                              {simulated.A, simulated.humC1, simulated.humOut, simulated.kSim,
                               simulated.Uout, simulated.Usec, simulated.IsecRms, simulated.IC1rms,
                               simulated.IdPeak, simulated.IdRms, simulated.UoutOn, simulated.UC1On,
                               simulated.switchOnSeconds, simulated.UoutCold, simulated.UC1Cold, f0,
                               f0in});
            FilterWarnings(simulated, fullWave, filterInputs, closed, f0, f0in,
                           circuit.mains * RipplePerMains(fullWave), locale, row.warnings);
        } else {
            row.values.insert(row.values.end(), FilterColumnsEach - 2, Empty);
            row.values.insert(row.values.end(), {closedFigure(f0), closedFigure(f0in)});
            row.failures << QStringLiteral("Symulacja %1 nie powiodła się: %2")
                                .arg(Rectifier(fullWave), simulated.error);
        }
    }
    return row;
}

SimulatedRow SimulatePentak(NgspiceLibrary &ngspice, const std::vector<double> &inputs,
                            const Calculator &base, const SimulationOptions &options,
                            const QLocale &locale, AmplifierTraces *traces)
{
    std::map<QString, double> in = Named(base, inputs);
    const pentak::AmplifierInputs amplifierInputs{
        in[QStringLiteral("f")],  in[QStringLiteral("Ua")],  in[QStringLiteral("S")],
        in[QStringLiteral("Es")], in[QStringLiteral("Us2")], in[QStringLiteral("Is2")],
        in[QStringLiteral("Ia")], in[QStringLiteral("Zgl")], in[QStringLiteral("Rs")]};
    pentak::AmplifierResults results = pentak::AmplifierFormulasUpToCk(amplifierInputs);
    pentak::AmplifierFormulasAfterCk(amplifierInputs, results);
    AmplifierCircuit circuit{amplifierInputs.f, amplifierInputs.S, amplifierInputs.Rs, results.Cs,
                             results.Rk,        results.Ck,        results.Ro,         results.L};
    circuit.Sk =
        CathodeTransconductance(amplifierInputs.S, amplifierInputs.Ia, amplifierInputs.Is2);
    circuit.ra = options.ra.value_or(circuit.ra);
    const AmplifierSimulation simulated =
        SimulateAmplifier(ngspice, circuit, traces ? &traces->relativeGain : nullptr);
    if (traces)
        traces->relativeGain.symbol = QStringLiteral("gainRel");
    SimulatedRow row;
    if (!simulated.ok) {
        row.values.assign(size_t(AmplifierColumns().size()), Empty);
        row.failures
            << QStringLiteral("Symulacja stopnia nie powiodła się: %1").arg(simulated.error);
        return row;
    }
    row.values = {simulated.gainMid, simulated.gainAtF, simulated.f3dB,
                  simulated.lossCs,  simulated.lossL,   simulated.lossCk,
                  simulated.fcCs,    simulated.fcL,     simulated.fcCk};
    if (simulated.gainAtF < -3) {
        // The element that loses most, the first of equals.
        const std::array<std::pair<const char *, double>, 3> losses{{{"lossCs", simulated.lossCs},
                                                                     {"lossL", simulated.lossL},
                                                                     {"lossCk", simulated.lossCk}}};
        const auto most =
            std::min_element(losses.begin(), losses.end(),
                             [](const auto &a, const auto &b) { return a.second < b.second; });
        const std::map<QString, QString> element{
            {QStringLiteral("lossCs"), QStringLiteral("kondensator sprzęgający Cs z Rs")},
            {QStringLiteral("lossL"), QStringLiteral("indukcyjność transformatora L z Ro")},
            {QStringLiteral("lossCk"), QStringLiteral("kondensator katodowy Ck z Rk")}};
        const QString symbol = QLatin1String(most->first);
        row.warnings << QStringLiteral("Wzmocnienie przy f = %1 (gainAtF = %2) jest niższe niż "
                                       "-3 dB względem środka pasma; najwięcej traci %3 (%4 = %5).")
                            .arg(Number(amplifierInputs.f, " Hz", locale),
                                 Number(simulated.gainAtF, " dB", locale), element.at(symbol),
                                 symbol, Number(most->second, " dB", locale));
    }
    return row;
}

} // namespace

QList<ResultColumn> SimulatedColumns(const QString &command)
{
    return command == u"filtr" ? FilterColumns() : AmplifierColumns();
}

const Calculator &SimulatedCalculator(const Calculator &base)
{
    static const QList<Calculator> all = [] {
        QList<Calculator> made;
        for (const Calculator &c : Calculators()) {
            Calculator simulated = c;
            for (const ResultColumn &column : SimulatedColumns(c.name)) {
                simulated.windowOrder.append(simulated.results.size());
                simulated.results.append(column);
            }
            made.append(simulated);
        }
        return made;
    }();
    for (const Calculator &c : all)
        if (c.name == base.name)
            return c;
    throw std::logic_error("no simulated calculator for " + base.name.toStdString());
}

SimulatedRow SimulateDesign(NgspiceLibrary &ngspice, const Calculator &base,
                            const std::vector<double> &inputs, const SimulationOptions &options,
                            const QLocale &locale, FilterTraces *filterTraces,
                            AmplifierTraces *amplifierTraces)
{
    if (IsFiltr(base))
        return SimulateFilter(ngspice, inputs, base, options, locale, filterTraces);
    return SimulatePentak(ngspice, inputs, base, options, locale, amplifierTraces);
}

SimulatedRow FailedRow(const Calculator &base, const QString &why)
{
    SimulatedRow row;
    row.values.assign(size_t(SimulatedColumns(base.name).size()), Empty);
    row.failures << QStringLiteral("Symulacja nie powiodła się: %1").arg(why);
    return row;
}

void AppendSimulated(const SimulatedRow &row, const Calculator &base, const QLocale &locale,
                     calc::CalcOutcome &outcome)
{
    const QList<ResultColumn> columns = SimulatedColumns(base.name);
    if (row.values.size() != size_t(columns.size()))
        throw std::logic_error("a simulated row with the wrong number of values");
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const double value = row.values[size_t(i)];
        outcome.writes.append(
            {columns[i].label,
             std::isfinite(value) ? calc::FormatResult(value, locale) : QString()});
    }
    for (const QString &warning : row.warnings)
        outcome.notices.append({warning, WarningTitle, calc::NoticeKind::Plain});
    for (const QString &failure : row.failures)
        outcome.notices.append({failure, FailureTitle, calc::NoticeKind::Plain});
}

} // namespace lampowe
