// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/circuit.h"

#include "common/calccore/numbertext.h"
#include "lampowe/circuits/filtr/filtrcircuit.h"
#include "lampowe/circuits/pentak/pentakcircuit.h"
#include "lampowe/design/localenumbers.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace lampowe {

namespace {

// Stands for a figure that the simulation did not give. NaN is not equal even to itself, so it has
// to be found with std::isfinite, as appendSimulated() does, not with ==.
constexpr double Empty = std::numeric_limits<double>::quiet_NaN();

const QString WarningTitle = QStringLiteral("OSTRZEŻENIE SYMULACJI!");
const QString FailureTitle = QStringLiteral("SYMULACJA NIEUDANA!");
const QString ModelTitle = QStringLiteral("MODEL SYMULACJI");

} // namespace

// m_calculation is a reference and must outlive the circuit, whereas m_simulated is a copy that
// can be extended without touching the original.
Circuit::Circuit(const Calculation &calculation, QList<ResultColumn> simulatedColumns)
    : m_calculation(calculation),
      m_simulatedColumns(std::move(simulatedColumns)),
      m_simulated(calculation)
{
    for (const ResultColumn &column : std::as_const(m_simulatedColumns)) {
        // Must run before the append below: the size at this point is the index the new column is
        // about to get. After four results, the first simulated column becomes number 4.
        m_simulated.windowOrder.append(m_simulated.results.size());
        m_simulated.results.append(column);
    }
}

Circuit::~Circuit() = default;

// The match is case-sensitive. An unknown symbol is a mistake in the program rather than in the
// user's data, hence logic_error and not UsageError.
qsizetype Circuit::inputIndex(const QString &symbol) const
{
    for (qsizetype i = 0; i < m_calculation.inputs.size(); ++i)
        if (m_calculation.inputs[i].symbol == symbol)
            return i;
    throw std::logic_error("no input " + symbol.toStdString() + " in " + name().toStdString());
}

// Searches the extended table, so the index covers the calculation's own results first and then
// the simulated columns.
qsizetype Circuit::resultIndex(const QString &symbol) const
{
    for (qsizetype r = 0; r < m_simulated.results.size(); ++r)
        if (m_simulated.results[r].symbol == symbol)
            return r;
    throw std::logic_error("no result " + symbol.toStdString() + " in " + name().toStdString());
}

QString ShortNumber(double value, const QLocale &locale)
{
    return LocaleNumbers::roundedResult(value, SimulatedDigits, locale);
}

// Only x is scaled: with xScale 1000, a point at 0.02 s lands at 20 ms.
PlotCurve TraceCurve(const Trace &trace, int color, double xScale)
{
    PlotCurve curve;
    curve.symbol = trace.symbol;
    curve.style = {color, 0};
    // A length that differs is cut short.
    const size_t n = std::min(trace.x.size(), trace.y.size());
    curve.points.reserve(qsizetype(n));
    for (size_t i = 0; i < n; ++i)
        curve.points.append({trace.x[i] * xScale, trace.y[i]});
    return curve;
}

// Returns a copy, which stays valid after `traces` is gone. The empty trace for an unknown symbol
// becomes a curve without points in TraceCurve().
Trace FindTrace(const Traces &traces, const QString &symbol)
{
    for (const Trace &trace : traces)
        if (trace.symbol == symbol)
            return trace;
    return Trace{symbol, {}, {}};
}

// The default accepts every combination; a circuit whose options can conflict overrides it.
void Circuit::checkOptions(const SimulationOptions &) const { }

QString Circuit::limitInput(const ResultColumn &) const
{
    return {};
}

QStringList Circuit::simulationConditions(const std::vector<double> &, const SimulationOptions &,
                                          const QLocale &) const
{
    return {};
}

QString Circuit::simulatedModel(const std::vector<double> &, const SimulationOptions &,
                                const QLocale &) const
{
    return {};
}

SimulatedRow Circuit::failedRow(const QString &why) const
{
    SimulatedRow row;
    // One value for each simulated column, so that the row passes the size check in
    // appendSimulated() and every label is written as empty text.
    row.values.assign(size_t(m_simulatedColumns.size()), Empty);
    row.failures << QStringLiteral("Symulacja nie powiodła się: %1").arg(why);
    return row;
}

// Values and columns are paired by position. The notices are added after the writes, in the order
// notes, warnings, failures.
void Circuit::appendSimulated(const SimulatedRow &row, const QLocale &locale,
                              calc::CalcOutcome &outcome) const
{
    // Checked before the first append, so a row of the wrong size leaves `outcome` unchanged.
    if (row.values.size() != size_t(m_simulatedColumns.size()))
        throw std::logic_error("a simulated row with the wrong number of values");
    for (qsizetype i = 0; i < m_simulatedColumns.size(); ++i) {
        const double value = row.values[size_t(i)];
        // A NaN or infinite value still writes its label, but with empty text.
        outcome.writes.append(
            {m_simulatedColumns[i].label,
             std::isfinite(value) ? calc::FormatResult(value, locale) : QString()});
    }
    for (const QString &note : row.notes)
        outcome.notices.append({note, ModelTitle, calc::NoticeKind::Information});
    for (const QString &warning : row.warnings)
        outcome.notices.append({warning, WarningTitle, calc::NoticeKind::Plain});
    for (const QString &failure : row.failures)
        outcome.notices.append({failure, FailureTitle, calc::NoticeKind::Plain});
}

// The circuits are built on the first call and live until the program ends. The list only points
// to them, so callers must not delete what they get here or from FindCircuit().
const QList<const Circuit *> &Circuits()
{
    static const FiltrCircuit filtr;
    static const PentakCircuit pentak;
    static const QList<const Circuit *> all{&filtr, &pentak};
    return all;
}

const Circuit *FindCircuit(const QString &name)
{
    for (const Circuit *circuit : Circuits())
        if (circuit->name() == name)
            return circuit;
    return nullptr;
}

} // namespace lampowe
