// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/filtr/filtrcircuit.h"

#include "filtr/computefilter.h"
#include "filtr/filterformulas.h"
#include "filtr/filtrcontrols.h"
#include "lampowe/circuits/filtr/filtersimulation.h"
#include "lampowe/circuits/simulationoptions.h"

#include <QLocale>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace lampowe {

namespace {

constexpr double Empty = std::numeric_limits<double>::quiet_NaN();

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

constexpr int FilterColumnsEach = 8;

QList<ResultColumn> FilterColumns()
{
    QList<ResultColumn> columns;
    for (const bool fullWave : {true, false}) {
        const QString suffix = fullWave ? QStringLiteral("_full") : QStringLiteral("_half");
        const QString heading = Heading(fullWave);
        const auto add = [&](const char *symbol, const char *caption, const char *unit) {
            columns.append({QString::fromLatin1(symbol) + suffix,
                            QString::fromLatin1(symbol) + suffix, QString::fromUtf8(caption),
                            QString::fromUtf8(unit), heading});
        };
        add("A", "amplituda napięcia źródła A", "[V]");
        add("humC1", "przydźwięk na kondensatorze C1", "[%]");
        add("humOut", "przydźwięk na wyjściu", "[%]");
        add("kSim", "uzyskana wartość filtracji", "");
        add("Uout", "średnie napięcie wyjściowe", "[V]");
        add("IdPeak", "szczytowy prąd diody", "[mA]");
        add("UoutOn", "najwyższe napięcie wyjściowe po włączeniu", "[V]");
        add("f0", "częstotliwość rezonansowa dławika i kondensatora C f0", "[Hz]");
    }
    return columns;
}

QString Number(double value, const char *unit, const QLocale &locale)
{
    return ShortNumber(value, locale) + QLatin1String(unit);
}

// The inputs of filtr's calculation, in its order.
constexpr size_t InputIa = 0;
constexpr size_t InputUwe = 1;
constexpr size_t InputC = 2;
constexpr size_t InputP = 3;

PlotPanel SteadyState(const QString &heading, const Trace &c1, const Trace &out)
{
    PlotPanel panel;
    panel.heading = heading;
    panel.legend = {{{0, 0}, QStringLiteral("v(C1): napięcie na kondensatorze C1")},
                    {{1, 0}, QStringLiteral("v(C2): napięcie wyjściowe, na kondensatorze C2")}};
    panel.x = {QStringLiteral("t [ms], ostatnie pięć okresów tętnień"), PlotScale::Linear, false};
    panel.y = {QStringLiteral("v [V]"), PlotScale::Linear, true};
    constexpr double Milliseconds = 1000;
    panel.curves = {TraceCurve(c1, 0, Milliseconds), TraceCurve(out, 1, Milliseconds)};
    return panel;
}

bool Drawn(const Trace &trace)
{
    return !trace.x.empty() && trace.x.size() == trace.y.size();
}

} // namespace

FiltrCircuit::FiltrCircuit() : Circuit(FiltrCalculation(), FilterColumns())
{
    if (inputIndex(QStringLiteral("Ia")) != InputIa || inputIndex(QStringLiteral("Uwe")) != InputUwe
        || inputIndex(QStringLiteral("C")) != InputC || inputIndex(QStringLiteral("p")) != InputP)
        throw std::logic_error("filtr's inputs in another order than its circuit takes them");
}

QString FiltrCircuit::summary() const
{
    return QStringLiteral("filtr zasilacza anodowego");
}

bool FiltrCircuit::takesOption(const QString &option) const
{
    return option == u"--mains" || option == u"--r-source" || option == u"--r-choke";
}

SimulatedRow FiltrCircuit::simulate(NgspiceLibrary &ngspice, const std::vector<double> &inputs,
                                    const SimulationOptions &options, const QLocale &locale,
                                    bool traced) const
{
    if (inputs.size() != size_t(calculation().inputs.size()))
        throw std::logic_error("a simulated design with the wrong number of inputs");
    const filtr::FilterInputs filterInputs{inputs[InputIa], inputs[InputUwe], inputs[InputC],
                                           inputs[InputP]};
    const filtr::FilterResults closed = filtr::FilterFormulas(filterInputs);
    // The curves in the order of the plot: each rectifier's steady state, then both switch-ons.
    std::array<Trace, 6> curves;
    Trace &c1Full = curves[0];
    Trace &outFull = curves[1];
    Trace &c1Half = curves[2];
    Trace &outHalf = curves[3];
    Trace &switchOnFull = curves[4];
    Trace &switchOnHalf = curves[5];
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
        const double f0 = 1 / (2 * std::numbers::pi * std::sqrt(circuit.L * circuit.C * 1e-6));

        RectifierSimulation simulated;
        const bool usable = std::isfinite(circuit.L) && circuit.L > 0 && std::isfinite(f0)
            && std::isfinite(LoadResistance(circuit)) && circuit.rSource > 0;
        if (usable) {
            simulated = SimulateRectifier(
                ngspice, circuit, traced ? (fullWave ? &c1Full : &c1Half) : nullptr,
                traced ? (fullWave ? &outFull : &outHalf) : nullptr,
                traced ? (fullWave ? &switchOnFull : &switchOnHalf) : nullptr);
        } else {
            simulated.error = QStringLiteral("układu o tych wartościach nie da się zbudować");
        }
        if (traced) {
            const QString suffix = fullWave ? QStringLiteral("_full") : QStringLiteral("_half");
            (fullWave ? c1Full : c1Half).symbol = QStringLiteral("vC1") + suffix;
            (fullWave ? outFull : outHalf).symbol = QStringLiteral("vOut") + suffix;
            (fullWave ? switchOnFull : switchOnHalf).symbol = QStringLiteral("vOutOn") + suffix;
        }
        if (simulated.ok) {
            row.values.insert(row.values.end(),
                              {simulated.A, simulated.humC1, simulated.humOut, simulated.kSim,
                               simulated.Uout, simulated.IdPeak, simulated.UoutOn, f0});
            const QString suffix = fullWave ? QStringLiteral("_full") : QStringLiteral("_half");
            if (simulated.humOut > filterInputs.p)
                row.warnings << QStringLiteral("Symulowany przydźwięk na wyjściu %1 (humOut%2 = "
                                               "%3) przekracza dopuszczalny p = %4.")
                                    .arg(Rectifier(fullWave), suffix,
                                         Number(simulated.humOut, " %", locale),
                                         Number(filterInputs.p, " %", locale));
            if (simulated.UoutOn > closed.Umin)
                row.warnings << QStringLiteral("Napięcie wyjściowe po włączeniu %1 (UoutOn%2 = %3) "
                                               "przekracza napięcie pracy kondensatorów Umin = %4.")
                                    .arg(Rectifier(fullWave), suffix,
                                         Number(simulated.UoutOn, " V", locale),
                                         Number(closed.Umin, " V", locale));
        } else {
            row.values.insert(row.values.end(), FilterColumnsEach - 1, Empty);
            row.values.push_back(std::isfinite(f0) ? f0 : Empty);
            row.failures << QStringLiteral("Symulacja %1 nie powiodła się: %2")
                                .arg(Rectifier(fullWave), simulated.error);
        }
    }
    if (traced)
        row.traces.assign(curves.begin(), curves.end());
    return row;
}

QList<PlotMark> FiltrCircuit::resultMarks(const ResultColumn &result) const
{
    if (result.symbol != QLatin1String(filtr::out::k.symbol))
        return {};
    return {{false, filtr::FiltrationLimit, QStringLiteral("k = %1").arg(filtr::FiltrationLimit)}};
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
    if (!std::isfinite(minVoltage)
        || !(drawn("vC1_full") || drawn("vC1_half") || drawn("vOutOn_full")
             || drawn("vOutOn_half")))
        return std::nullopt;
    return FilterCurvesPlot(row.traces, minVoltage, title, locale);
}

PlotModel FilterCurvesPlot(const Traces &traces, double minVoltage, const QString &title,
                           const QLocale &locale)
{
    const auto trace = [&traces](const char *symbol) {
        return FindTrace(traces, QString::fromLatin1(symbol));
    };
    PlotModel model;
    model.title = title;
    model.panels.append(
        SteadyState(QStringLiteral("Stan ustalony: prostownik pełnookresowy, dławik Lfull"),
                    trace("vC1_full"), trace("vOut_full")));
    model.panels.append(
        SteadyState(QStringLiteral("Stan ustalony: prostownik półokresowy, dławik Lhalf"),
                    trace("vC1_half"), trace("vOut_half")));

    PlotPanel switchOn;
    switchOn.heading =
        QStringLiteral("Włączenie: napięcie wyjściowe przez 2 s od rozładowanych kondensatorów");
    switchOn.legend = {{{0, 0}, QStringLiteral("prostownik pełnookresowy, dławik Lfull")},
                       {{1, 0}, QStringLiteral("prostownik półokresowy, dławik Lhalf")}};
    switchOn.x = {QStringLiteral("t [s]"), PlotScale::Linear, false};
    switchOn.y = {QStringLiteral("Uout [V]"), PlotScale::Linear, true};
    switchOn.curves = {TraceCurve(trace("vOutOn_full"), 0), TraceCurve(trace("vOutOn_half"), 1)};
    switchOn.marks = {
        {false, minVoltage, QStringLiteral("Umin = %1 V").arg(ShortNumber(minVoltage, locale))}};
    model.panels.append(switchOn);
    return model;
}

} // namespace lampowe
