// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/pentak/pentakcircuit.h"

#include "lampowe/circuits/pentak/amplifiersimulation.h"
#include "lampowe/circuits/simulatedcondition.h"
#include "lampowe/circuits/simulatedfigure.h"
#include "lampowe/circuits/simulationoptions.h"
#include "pentak/amplifierformulas.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace lampowe {

namespace {

using AmplifierFigure = SimulatedFigure<AmplifierSimulation>;

// The stage's figures, in the order of their columns; gainMid and the corners in closed form,
// with every digit.
constexpr AmplifierFigure AmplifierFigures[] = {
    {"gainMid", "wzmocnienie w środku pasma", "[dB]", &AmplifierSimulation::gainMid, 0},
    {"gainAtF", "wzmocnienie przy najniższej przenoszonej częstotliwości względem środka pasma",
     "[dB]", &AmplifierSimulation::gainAtF},
    {"f3dB", "częstotliwość spadku wzmocnienia o 3 dB", "[Hz]", &AmplifierSimulation::f3dB},
    {"lossCs", "udział Cs i Rs we wzmocnieniu przy f", "[dB]", &AmplifierSimulation::lossCs},
    {"lossL", "udział Ro i L we wzmocnieniu przy f", "[dB]", &AmplifierSimulation::lossL},
    {"lossCk", "udział Rk i Ck we wzmocnieniu przy f", "[dB]", &AmplifierSimulation::lossCk},
    {"fcCs", "częstotliwość graniczna Rs i Cs", "[Hz]", &AmplifierSimulation::fcCs, 0},
    {"fcL", "częstotliwość graniczna Ro i L", "[Hz]", &AmplifierSimulation::fcL, 0},
    {"fcCk", "częstotliwość graniczna Rk i Ck", "[Hz]", &AmplifierSimulation::fcCk, 0},
};

// Built from the same table that simulate passes to AppendFigures, which keeps columns and values
// in step. The empty suffix leaves the symbols bare, as designPlot looks up "f3dB".
QList<ResultColumn> AmplifierColumns()
{
    return FigureColumns<AmplifierSimulation>(AmplifierFigures, QString(),
                                              QStringLiteral("symulacja pasma (ngspice)"));
}

// A warning's number with the simulated figures' digits.
QString Number(double value, const char *unit, const QLocale &locale)
{
    // The unit is read as Latin-1, which suits " Hz" and " dB"; a unit with a letter outside it,
    // such as kΩ, would come out garbled.
    return ShortNumber(value, locale) + QLatin1String(unit);
}

// Below −3 dB at f: the warning that names the element that loses most (the first of equals).
QString LossWarning(const AmplifierSimulation &simulated, double f, const QLocale &locale)
{
    struct Loss
    {
        const char *symbol;
        double loss;
        const char *element;
    };
    const std::array<Loss, 3> losses{
        {{"lossCs", simulated.lossCs, "kondensator sprzęgający Cs z Rs"},
         {"lossL", simulated.lossL, "indukcyjność transformatora L z Ro"},
         {"lossCk", simulated.lossCk, "kondensator katodowy Ck z Rk"}}};
    // Losses are negative dB, so the smallest number is the greatest loss. With lossCs = -1.2,
    // lossL = -2.5 and lossCk = -0.4 the gain at f is -4.1 dB and the warning names L. On a tie
    // min_element returns the earlier entry, so the order of the array decides.
    const Loss &most = *std::min_element(
        losses.begin(), losses.end(), [](const Loss &a, const Loss &b) { return a.loss < b.loss; });
    // One arg call with all five texts replaces the markers in a single pass, so a text put in is
    // not searched for markers again. The element names hold Polish letters and need fromUtf8; the
    // symbols are plain ASCII.
    return QStringLiteral("Wzmocnienie przy f = %1 (gainAtF = %2) jest niższe niż -3 dB względem "
                          "środka pasma; najwięcej traci %3 (%4 = %5).")
        .arg(Number(f, " Hz", locale), Number(simulated.gainAtF, " dB", locale),
             QString::fromUtf8(most.element), QLatin1String(most.symbol),
             Number(most.loss, " dB", locale));
}

// The inputs of pentak's calculation, in its order.
constexpr const char *InputSymbols[] = {"f", "Ua", "S", "Es", "Us2", "Is2", "Ia", "Zgl", "Rs"};

// A curve needs at least one point and as many x as y values.
bool Drawn(const Trace &trace)
{
    return !trace.x.empty() && trace.x.size() == trace.y.size();
}

// The one thing the stage is simulated with beyond its inputs: the valve's plate resistance;
// the notice says it only where it is idealised.
SimulatedCondition RaCondition(const SimulationOptions &options, const QLocale &locale)
{
    // A given ra, even one that equals a typical value, goes into the plot's title but leaves the
    // notice empty; without it both texts state the idealisation.
    if (options.ra)
        return {QStringLiteral("rezystancja wewnętrzna lampy ra = %1 kΩ")
                    .arg(ShortNumber(*options.ra, locale)),
                {}};
    return {QStringLiteral("lampa jako idealne źródło prądu, ra nieskończona (bez --ra)"),
            QStringLiteral("Symulowano lampę o nieskończonej rezystancji wewnętrznej "
                           "(idealne źródło prądu; podaje ją --ra).")};
}

} // namespace

PentakCircuit::PentakCircuit() : Circuit(PentakCalculation(), AmplifierColumns())
{
    // simulate picks its inputs by position, so a calculation with reordered inputs would feed,
    // say, a voltage in as a current without any error. Checking the order here makes such a
    // change fail at construction; the number of inputs is checked in simulate.
    for (qsizetype i = 0; i < qsizetype(std::size(InputSymbols)); ++i)
        if (inputIndex(QString::fromLatin1(InputSymbols[i])) != i)
            throw std::logic_error("pentak's inputs in another order than its circuit takes them");
}

QString PentakCircuit::summary() const
{
    return QStringLiteral("stopień końcowy z pentodą");
}

std::span<const SimulationOption> PentakCircuit::simulationOptions() const
{
    // Static, because the returned span only points to the array and must stay valid after the
    // call.
    static constexpr SimulationOption Options[] = {
        {.name = "ra",
         .value = "KOHM",
         .help = "rezystancja wewnętrzna lampy",
         .byDefault = "nieskończona",
         .unit = "kΩ",
         .number = &SimulationOptions::ra},
    };
    return Options;
}

// Empty when ra was given, since the notice reports only the idealised valve.
QString PentakCircuit::simulatedModel(const std::vector<double> &, const SimulationOptions &options,
                                      const QLocale &locale) const
{
    return RaCondition(options, locale).notice;
}

// Runs the design formulas on the inputs, simulates the stage with the component values they yield
// and turns the outcome into a row. A failed simulation is reported in the row's failures, while a
// wrong number of inputs throws, being a programming error.
SimulatedRow PentakCircuit::simulate(NgspiceLibrary &ngspice, const std::vector<double> &inputs,
                                     const SimulationOptions &options, const QLocale &locale,
                                     bool traced) const
{
    if (inputs.size() != std::size(InputSymbols))
        throw std::logic_error("a simulated design with the wrong number of inputs");
    // The positions follow InputSymbols, whose order the constructor has checked.
    const pentak::AmplifierInputs amplifierInputs{inputs[0], inputs[1], inputs[2],
                                                  inputs[3], inputs[4], inputs[5],
                                                  inputs[6], inputs[7], inputs[8]};
    pentak::AmplifierResults results = pentak::AmplifierFormulasUpToCk(amplifierInputs);
    // Continues on the results of the first step and updates them in place, so the two calls
    // cannot be swapped.
    pentak::AmplifierFormulasAfterCk(amplifierInputs, results);
    // Filled by position in the order of AmplifierCircuit's fields, from f to L; reordering that
    // struct would silently mix up the parts. Sk and ra keep their defaults until set below.
    AmplifierCircuit circuit{amplifierInputs.f, amplifierInputs.S, amplifierInputs.Rs, results.Cs,
                             results.Rk,        results.Ck,        results.Ro,         results.L};
    // Must be set before the simulation: the default of 0 would give the netlist a screen current
    // source of -S and the cathode no feedback corner shift.
    circuit.Sk =
        CathodeTransconductance(amplifierInputs.S, amplifierInputs.Ia, amplifierInputs.Is2);
    // Without the option the struct's own default, infinity, stays and the netlist gets no plate
    // resistor.
    circuit.ra = options.ra.value_or(circuit.ra);
    Trace relativeGain;
    const AmplifierSimulation simulated =
        SimulateAmplifier(ngspice, circuit, traced ? &relativeGain : nullptr);
    SimulatedRow row;
    if (traced) {
        // The symbol is the key by which designPlot and AmplifierResponsePlot find the curve
        // again. The trace is added even when the simulation failed and may then be empty, which
        // Drawn rejects.
        relativeGain.symbol = QStringLiteral("gainRel");
        row.traces.push_back(std::move(relativeGain));
    }
    // The corners are of the closed form, yet a failed stage's row stays empty, as before.
    AppendFigures<AmplifierSimulation>(AmplifierFigures, simulated, simulated.ok, row.values);
    if (!simulated.ok) {
        row.failures
            << QStringLiteral("Symulacja stopnia nie powiodła się: %1").arg(simulated.error);
        return row;
    }
    // The comparison is strict: exactly -3 dB at f gives no warning, -3.1 dB does.
    if (simulated.gainAtF < -3)
        row.warnings << LossWarning(simulated, amplifierInputs.f, locale);
    return row;
}

QStringList PentakCircuit::simulationConditions(const std::vector<double> &,
                                                const SimulationOptions &options,
                                                const QLocale &locale) const
{
    // One entry in either case, the value of ra or the statement that it is infinite.
    return {RaCondition(options, locale).title};
}

QList<PlotMark> PentakCircuit::resultMarks(const ResultColumn &) const
{
    return {};
}

std::optional<PlotModel> PentakCircuit::designPlot(const SimulatedRow &row,
                                                   const std::vector<double> &inputs,
                                                   const std::vector<double> &results,
                                                   const QString &title,
                                                   const QLocale &locale) const
{
    const double f = inputs.at(size_t(inputIndex(QStringLiteral("f"))));
    const double f3dB = results.at(size_t(resultIndex(QStringLiteral("f3dB"))));
    // Rows simulated without traces have no curve and so no plot. A NaN f3dB does not prevent one;
    // only its mark is dropped below.
    if (!std::isfinite(f) || !Drawn(FindTrace(row.traces, QStringLiteral("gainRel"))))
        return std::nullopt;
    PlotModel response = AmplifierResponsePlot(row.traces, f, f3dB, title, locale);
    // A response that stays above -3 dB from f/10 up has no f3dB to mark.
    for (PlotPanel &panel : response.panels)
        panel.marks.removeIf([](const PlotMark &mark) { return !std::isfinite(mark.value); });
    return response;
}

// Sets a mark for f3dB even when it is NaN; designPlot removes it afterwards, and another caller
// has to do the same.
PlotModel AmplifierResponsePlot(const Traces &traces, double f, double f3dB, const QString &title,
                                const QLocale &locale)
{
    PlotModel model;
    model.title = title;
    PlotPanel panel;
    panel.heading = QStringLiteral("Wzmocnienie w zakresie małych częstotliwości");
    panel.legend = {{{0, 0}, QStringLiteral("wzmocnienie względem pasma średnich częstotliwości")}};
    // A logarithmic axis needs positive frequencies, which holds for the simulated sweep because
    // it starts at f/10 with f > 0.
    panel.x = {QStringLiteral("f [Hz]"), PlotScale::Log, false};
    panel.y = {QStringLiteral("wzmocnienie względne [dB]"), PlotScale::Linear, true};
    panel.curves = {TraceCurve(FindTrace(traces, QStringLiteral("gainRel")), 0)};
    // The first member picks the axis: true for a frequency on x, false for the -3 dB level on y.
    panel.marks = {{true, f, QStringLiteral("f = %1 Hz").arg(ShortNumber(f, locale))},
                   {true, f3dB, QStringLiteral("f3dB = %1 Hz").arg(ShortNumber(f3dB, locale))},
                   {false, -3, QStringLiteral("-3 dB")}};
    model.panels.append(panel);
    return model;
}

} // namespace lampowe
