// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/circuits/circuit.h"
#include "lampowe/design/calculation.h"

#include <QList>
#include <QString>

#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace lampowe {

// One figure of a circuit's simulation: how its column is named and captioned, and the member
// of the circuit's simulation result (`Simulation`) that holds it. A circuit's figures are one
// table of these, in the order of its columns; the columns, the row's values and so every
// writer follow it.
template<typename Simulation>
struct SimulatedFigure
{
    const char *symbol;
    const char *caption; // UTF-8
    const char *unit;    // "[V]", or empty
    double Simulation::*member;
    int digits = SimulatedDigits; // in the text format, 0 for every digit
    // A figure of the closed form beside the simulated ones: kept when the simulation fails.
    bool closedForm = false;
};

// The columns of `figures`, each symbol followed by `suffix`, under `heading`.
template<typename Simulation>
QList<ResultColumn> FigureColumns(std::span<const SimulatedFigure<Simulation>> figures,
                                  const QString &suffix, const QString &heading)
{
    QList<ResultColumn> columns;
    for (const SimulatedFigure<Simulation> &figure : figures)
        columns.append({QString::fromLatin1(figure.symbol) + suffix,
                        QString::fromLatin1(figure.symbol) + suffix,
                        QString::fromUtf8(figure.caption), QString::fromUtf8(figure.unit), heading,
                        figure.digits});
    return columns;
}

// The values of `figures` in `simulated` after `values`; without `ok`, only the closed form's
// (when finite), the others empty.
template<typename Simulation>
void AppendFigures(std::span<const SimulatedFigure<Simulation>> figures,
                   const Simulation &simulated, bool ok, std::vector<double> &values)
{
    constexpr double Empty = std::numeric_limits<double>::quiet_NaN();
    for (const SimulatedFigure<Simulation> &figure : figures) {
        const double value = simulated.*figure.member;
        if (ok)
            values.push_back(value);
        else
            values.push_back(figure.closedForm && std::isfinite(value) ? value : Empty);
    }
}

} // namespace lampowe
