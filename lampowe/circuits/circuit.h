// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/calcoutcome.h"
#include "lampowe/circuits/simulatedrow.h"
#include "lampowe/design/calculation.h"
#include "lampowe/plot/plotmodel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

class QLocale;

namespace lampowe {

class NgspiceLibrary;
struct SimulationOption;
struct SimulationOptions;

// The seam of one calculation: its table (design/), and what --simulate and the plots add to
// it, its circuit in ngspice above all. filtr/ and pentak/ implement it; Circuits() holds both,
// and nothing else tells them apart by name.
class Circuit
{
public:
    virtual ~Circuit();
    Circuit(const Circuit &) = delete;
    Circuit &operator=(const Circuit &) = delete;

    const QString &name() const { return m_calculation.name; }
    // What the subcommand computes, for --help: "filtr zasilacza anodowego".
    virtual QString summary() const = 0;
    const Calculation &calculation() const { return m_calculation; }
    // The columns --simulate adds after the calculation's own, each with the heading it stands
    // under in the text format.
    const QList<ResultColumn> &simulatedColumns() const { return m_simulatedColumns; }
    // The calculation with those columns after its own: the outputs and the batch files name
    // them so.
    const Calculation &simulatedCalculation() const { return m_simulated; }

    // This circuit's own simulation options, one row each (--jobs is every circuit's).
    virtual std::span<const SimulationOption> simulationOptions() const = 0;
    // Throws UsageError, naming the option, where options that are each valid do not go
    // together.
    virtual void checkOptions(const SimulationOptions &options) const;
    // Simulates one design that the calculation computed; `inputs` are its numbers in the
    // calculation's order, and the warnings' numbers are written in `locale`. When `traced`, the
    // row carries the curves of the circuit.
    virtual SimulatedRow simulate(NgspiceLibrary &ngspice, const std::vector<double> &inputs,
                                  const SimulationOptions &options, const QLocale &locale,
                                  bool traced) const = 0;
    // What the simulation of a design of `inputs` takes for its parts where they are
    // idealised or not given (filtr: the source resistance used, and an ideal choke at
    // --r-choke 0; pentak: an infinite plate resistance without --ra), one sentence in `locale` for
    // the row's notice and the plot's title; empty where there is nothing to say.
    virtual QString simulatedModel(const std::vector<double> &inputs,
                                   const SimulationOptions &options, const QLocale &locale) const;
    // A row for a design whose simulation could not even start: every value empty, `why` its
    // failure.
    SimulatedRow failedRow(const QString &why) const;
    // Adds the row's values to `outcome` as label writes of the simulated columns, as the
    // calculation writes its own, and its warnings and failures as notices.
    void appendSimulated(const SimulatedRow &row, const QLocale &locale,
                         calc::CalcOutcome &outcome) const;

    // What the simulation assumed that its figures depend on and no input gives, each in a
    // few words, idealisations named as such ("sieć 50 Hz", "dławik idealny (--r-choke 0)"):
    // for the plots' titles and the notes of the outputs. With `inputs` empty, for every
    // design of the run at once.
    virtual QStringList simulationConditions(const std::vector<double> &inputs,
                                             const SimulationOptions &options,
                                             const QLocale &locale) const;
    // The lines a sweep's panel draws with `result` (filtr's limit k = 120).
    virtual QList<PlotMark> resultMarks(const ResultColumn &result) const = 0;
    // The input that limits `result` ("p" for a simulated output hum), which a sweep's panel
    // draws with it; empty for none.
    virtual QString limitInput(const ResultColumn &result) const;
    // The plot of one simulated design from the curves of its row, its input numbers and its
    // result numbers (in the order of simulatedCalculation()'s results); nullopt when there
    // is nothing to draw.
    virtual std::optional<PlotModel> designPlot(const SimulatedRow &row,
                                                const std::vector<double> &inputs,
                                                const std::vector<double> &results,
                                                const QString &title,
                                                const QLocale &locale) const = 0;

protected:
    Circuit(const Calculation &calculation, QList<ResultColumn> simulatedColumns);

    // The index of the input or of the simulated calculation's result of `symbol`.
    qsizetype inputIndex(const QString &symbol) const;
    qsizetype resultIndex(const QString &symbol) const;

private:
    const Calculation &m_calculation;
    QList<ResultColumn> m_simulatedColumns;
    Calculation m_simulated;
};

// The simulated figures' significant digits in the text format and in the warnings: about the
// simulation's own tolerance of 0.1 % (CSV and JSON keep every digit).
inline constexpr int SimulatedDigits = 4;
// Four digits are plenty in a warning or a mark; the row has the whole value. No exponent from
// 1E+04 up ("12350").
QString ShortNumber(double value, const QLocale &locale);
// A curve of the plot of one design, its x scaled by `xScale` (s to ms).
PlotCurve TraceCurve(const Trace &trace, int color, double xScale = 1);
// The trace of `symbol` in `traces`; an empty one of that name where there is none.
Trace FindTrace(const Traces &traces, const QString &symbol);

// Every circuit, in the order --help shows them.
const QList<const Circuit *> &Circuits();
// The circuit of the subcommand `name`; nullptr for none.
const Circuit *FindCircuit(const QString &name);

} // namespace lampowe
