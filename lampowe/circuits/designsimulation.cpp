// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/designsimulation.h"

#include "common/calccore/numbertext.h"
#include "filtr/filterformulas.h"
#include "lampowe/circuits/pentak/amplifiersimulation.h"
#include "lampowe/design/calculator.h"
#include "lampowe/circuits/filtr/filtersimulation.h"
#include "lampowe/circuits/simulationoptions.h"
#include "pentak/amplifierformulas.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <stdexcept>

namespace lampowe {

namespace {

// Runs the ngspice simulation for one design and turns its figures into a flat row of numbers,
// warnings and failures. SimulateDesign picks the filter or the amplifier path by the
// calculation's name; both look the inputs up by symbol, repeat the closed formulas for the part
// values and hand the circuit to the simulator. A row carries no names: its values match
// SimulatedColumns by position alone, so a column and its value must change together.
// AppendSimulated checks the row's width, then pairs values with labels. A NaN stands for a figure
// that could not be had and ends as empty text.
constexpr double Empty = std::numeric_limits<double>::quiet_NaN();

const QString WarningTitle = QStringLiteral("OSTRZEŻENIE SYMULACJI!");
const QString FailureTitle = QStringLiteral("SYMULACJA NIEUDANA!");

QString Heading(bool fullWave)
{
    return fullWave ? QStringLiteral("symulacja z prostownikiem pełnookresowym (ngspice)")
                    : QStringLiteral("symulacja z prostownikiem półokresowym (ngspice)");
}

// Worded to stand inside a sentence, after "Symulacja" or "przydźwięk na wyjściu", where Heading's
// full title would not fit.
QString Rectifier(bool fullWave)
{
    return fullWave ? QStringLiteral("z prostownikiem pełnookresowym")
                    : QStringLiteral("z prostownikiem półokresowym");
}

// Must equal the number of add calls in FilterColumns and of values SimulateFilter inserts for one
// rectifier; a failed run pads its part of the row by it.
constexpr int FilterColumnsEach = 8;

QList<ResultColumn> FilterColumns()
{
    QList<ResultColumn> columns;
    // Full-wave first, then half-wave: SimulateFilter loops in the same order, and its values find
    // their columns by that alone.
    for (const bool fullWave : {true, false}) {
        const QString suffix = fullWave ? QStringLiteral("_full") : QStringLiteral("_half");
        const QString heading = Heading(fullWave);
        const auto add = [&](const char *symbol, const char *caption, const char *unit) {
            // The suffix keeps the two rectifiers' labels apart, as in humOut_full and
            // humOut_half; AppendSimulated writes by label.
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

QList<ResultColumn> AmplifierColumns()
{
    QList<ResultColumn> columns;
    const QString heading = QStringLiteral("symulacja pasma (ngspice)");
    const auto add = [&](const char *symbol, const char *caption, const char *unit) {
        columns.append({QString::fromLatin1(symbol), QString::fromLatin1(symbol),
                        QString::fromUtf8(caption), QString::fromUtf8(unit), heading});
    };
    add("gainMid", "wzmocnienie w środku pasma", "[dB]");
    add("gainAtF", "wzmocnienie przy najniższej przenoszonej częstotliwości względem środka pasma",
        "[dB]");
    add("f3dB", "częstotliwość spadku wzmocnienia o 3 dB", "[Hz]");
    add("fcCs", "częstotliwość graniczna Rs i Cs", "[Hz]");
    add("fcL", "częstotliwość graniczna Ro i L", "[Hz]");
    add("fcCk", "częstotliwość graniczna Rk i Ck", "[Hz]");
    return columns;
}

// Has to split the calculations as SimulatedColumns does, or a row would be built for the other
// kind's columns.
bool IsFiltr(const Calculator &base)
{
    return base.name == u"filtr";
}

// The inputs by their symbols.
std::map<QString, double> Named(const Calculator &base, const std::vector<double> &inputs)
{
    // Checked before the loop below indexes `inputs` by the positions of base.inputs.
    if (inputs.size() != size_t(base.inputs.size()))
        throw std::logic_error("a simulated design with the wrong number of inputs");
    std::map<QString, double> named;
    for (qsizetype i = 0; i < base.inputs.size(); ++i)
        named[base.inputs[i].symbol] = inputs[size_t(i)];
    return named;
}

// Four digits are plenty in a warning; the row has the whole value.
QString Number(double value, const char *unit, const QLocale &locale)
{
    // A copy, as the caller's locale is const. With 'g' and four digits 312.46 becomes 312.5 with
    // the locale's decimal sign, and values from 10000 up turn to exponent form.
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'g', 4) + QLatin1String(unit);
}

// Simulates the same inputs twice, once for each rectifier, with the choke the formulas give for
// it. A failure of one leaves the other's figures in the row, which is always two full sets of
// columns wide.
SimulatedRow SimulateFilter(NgspiceLibrary &ngspice, const std::vector<double> &inputs,
                            const Calculator &base, const SimulationOptions &options,
                            const QLocale &locale, FilterTraces *traces)
{
    // Not const because operator[] is used below; that gives 0 for a symbol the calculation lacks,
    // so the names must match its symbols exactly.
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
        // The default is a fiftieth of the load resistance: 250 V at 50 mA is a load of 5000 ohms,
        // so 100 ohms.
        circuit.rSource =
            options.rSource.value_or(DefaultSourceResistance(filterInputs.Ia, filterInputs.Uwe));
        // With 0 the netlist leaves the choke's resistor out and ties the choke straight to the
        // output.
        circuit.rChoke = options.rChoke.value_or(0);
        // L in henries and C in microfarads, hence 1e-6: 10 H with 50 µF gives about 7.1 Hz.
        // Worked out before the run, so that it is there even when the run fails.
        const double f0 = 1 / (2 * std::numbers::pi * std::sqrt(circuit.L * circuit.C * 1e-6));

        RectifierSimulation simulated;
        // L is tested apart from f0, since an infinite L gives f0 = 0, which is finite. A zero L
        // or C makes f0 infinite, and a zero Ia does the same to the load resistance. The
        // comparisons with 0 also turn NaN away.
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
        // Done whether or not the run succeeded, so a curve has its symbol even when it got no
        // samples.
        if (traces) {
            const QString suffix = fullWave ? QStringLiteral("_full") : QStringLiteral("_half");
            (fullWave ? traces->c1Full : traces->c1Half).symbol = QStringLiteral("vC1") + suffix;
            (fullWave ? traces->outFull : traces->outHalf).symbol = QStringLiteral("vOut") + suffix;
            (fullWave ? traces->switchOnFull : traces->switchOnHalf).symbol =
                QStringLiteral("vOutOn") + suffix;
        }
        if (simulated.ok) {
            // In the order of the add calls in FilterColumns.
            row.values.insert(row.values.end(),
                              {simulated.A, simulated.humC1, simulated.humOut, simulated.kSim,
                               simulated.Uout, simulated.IdPeak, simulated.UoutOn, f0});
            const QString suffix = fullWave ? QStringLiteral("_full") : QStringLiteral("_half");
            // Both are percentages of the mean output. Only a hum above p warns; one equal to it
            // passes.
            if (simulated.humOut > filterInputs.p)
                row.warnings << QStringLiteral("Symulowany przydźwięk na wyjściu %1 (humOut%2 = "
                                               "%3) przekracza dopuszczalny p = %4.")
                                    .arg(Rectifier(fullWave), suffix,
                                         Number(simulated.humOut, " %", locale),
                                         Number(filterInputs.p, " %", locale));
            // UoutOn is the highest output from switch-on into the steady state with the load
            // connected, so a brief overshoot is enough to warn.
            if (simulated.UoutOn > closed.Umin)
                row.warnings << QStringLiteral("Napięcie wyjściowe po włączeniu %1 (UoutOn%2 = %3) "
                                               "przekracza napięcie pracy kondensatorów Umin = %4.")
                                    .arg(Rectifier(fullWave), suffix,
                                         Number(simulated.UoutOn, " V", locale),
                                         Number(closed.Umin, " V", locale));
        } else {
            // Seven empty values and then f0, the last column, which needs no simulation. The part
            // stays eight wide, so the half-wave values still land in their own columns after a
            // full-wave failure.
            row.values.insert(row.values.end(), FilterColumnsEach - 1, Empty);
            row.values.push_back(std::isfinite(f0) ? f0 : Empty);
            // One arg call with both texts: a percent sign in the simulator's message is not taken
            // for a placeholder, as it could be with chained calls.
            row.failures << QStringLiteral("Symulacja %1 nie powiodła się: %2")
                                .arg(Rectifier(fullWave), simulated.error);
        }
    }
    return row;
}

SimulatedRow SimulatePentak(NgspiceLibrary &ngspice, const std::vector<double> &inputs,
                            const Calculator &base, AmplifierTraces *traces)
{
    std::map<QString, double> in = Named(base, inputs);
    const pentak::AmplifierInputs amplifierInputs{
        in[QStringLiteral("f")],  in[QStringLiteral("Ua")],  in[QStringLiteral("S")],
        in[QStringLiteral("Es")], in[QStringLiteral("Us2")], in[QStringLiteral("Is2")],
        in[QStringLiteral("Ia")], in[QStringLiteral("Zgl")], in[QStringLiteral("Rs")]};
    pentak::AmplifierResults results = pentak::AmplifierFormulasUpToCk(amplifierInputs);
    // Completes the same `results`, so both calls must come, in this order, before the circuit
    // reads its parts from them.
    pentak::AmplifierFormulasAfterCk(amplifierInputs, results);
    // Filled by position: the order here must follow the members of AmplifierCircuit.
    const AmplifierCircuit circuit{amplifierInputs.f, amplifierInputs.S, amplifierInputs.Rs,
                                   results.Cs,        results.Rk,        results.Ck,
                                   results.Ro,        results.L};
    const AmplifierSimulation simulated =
        SimulateAmplifier(ngspice, circuit, traces ? &traces->relativeGain : nullptr);
    if (traces)
        traces->relativeGain.symbol = QStringLiteral("gainRel");
    SimulatedRow row;
    if (!simulated.ok) {
        // The width comes from the column list itself, so a failed row fits however many columns
        // there are. Unlike the filter's f0, no figure is kept here.
        row.values.assign(size_t(AmplifierColumns().size()), Empty);
        row.failures
            << QStringLiteral("Symulacja stopnia nie powiodła się: %1").arg(simulated.error);
        return row;
    }
    // In the order of the add calls in AmplifierColumns.
    row.values = {simulated.gainMid, simulated.gainAtF, simulated.f3dB,
                  simulated.fcCs,    simulated.fcL,     simulated.fcCk};
    return row;
}

} // namespace

// Every name but "filtr" gets the amplifier's columns.
QList<ResultColumn> SimulatedColumns(const QString &command)
{
    return command == u"filtr" ? FilterColumns() : AmplifierColumns();
}

const Calculator &SimulatedCalculator(const Calculator &base)
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid and does not depend on the lifetime of `base`.
    static const QList<Calculator> all = [] {
        QList<Calculator> made;
        for (const Calculator &c : Calculators()) {
            Calculator simulated = c;
            for (const ResultColumn &column : SimulatedColumns(c.name)) {
                // Before the append, size() is the index the new column is about to get: with 5
                // results it adds 5, and the column becomes results[5]. The other way round it
                // would point one past it.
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
    // Only the filter uses the options and the locale. The traces of the other kind are left
    // untouched.
    if (IsFiltr(base))
        return SimulateFilter(ngspice, inputs, base, options, locale, filterTraces);
    return SimulatePentak(ngspice, inputs, base, amplifierTraces);
}

SimulatedRow FailedRow(const Calculator &base, const QString &why)
{
    SimulatedRow row;
    // As wide as a simulated row, so that AppendSimulated accepts it; for the filter f0 is empty
    // too.
    row.values.assign(size_t(SimulatedColumns(base.name).size()), Empty);
    row.failures << QStringLiteral("Symulacja nie powiodła się: %1").arg(why);
    return row;
}

void AppendSimulated(const SimulatedRow &row, const Calculator &base, const QLocale &locale,
                     calc::CalcOutcome &outcome)
{
    const QList<ResultColumn> columns = SimulatedColumns(base.name);
    // Checked before anything is written, so a mismatched row leaves `outcome` unchanged.
    if (row.values.size() != size_t(columns.size()))
        throw std::logic_error("a simulated row with the wrong number of values");
    // Every column gets a write, an empty text where the value is NaN or infinite, so the number
    // of writes does not depend on how the simulation went.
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
