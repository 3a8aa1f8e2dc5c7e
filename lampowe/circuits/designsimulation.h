// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/calcoutcome.h"
#include "lampowe/circuits/simulatedrow.h"
#include "lampowe/circuits/simulationtraces.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <vector>

class QLocale;

namespace lampowe {

class NgspiceLibrary;
struct Calculator;
struct ResultColumn;
struct SimulationOptions;

// The columns --simulate adds after the calculation's own, each with the heading it stands
// under in the text format.
QList<ResultColumn> SimulatedColumns(const QString &command);
// `base` with those columns after its own: the outputs and the batch files name them so.
const Calculator &SimulatedCalculator(const Calculator &base);

// Simulates one design that the calculation `base` computed; `inputs` are its numbers in the
// calculation's order, and the warnings' numbers are written in `locale`. The traces, when given,
// get the curves of the calculation's kind.
SimulatedRow SimulateDesign(NgspiceLibrary &ngspice, const Calculator &base,
                            const std::vector<double> &inputs, const SimulationOptions &options,
                            const QLocale &locale, FilterTraces *filterTraces = nullptr,
                            AmplifierTraces *amplifierTraces = nullptr);
// A row for a design whose simulation could not even start: every value empty, `why` its
// failure.
SimulatedRow FailedRow(const Calculator &base, const QString &why);

// Adds the row's values to `outcome` as label writes of the simulated columns, as the
// calculation writes its own, and its warnings and failures as notices.
void AppendSimulated(const SimulatedRow &row, const Calculator &base, const QLocale &locale,
                     calc::CalcOutcome &outcome);

} // namespace lampowe
