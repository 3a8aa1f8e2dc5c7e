// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/circuits/simulationtraces.h"

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <vector>

namespace lampowe {

// What --simulate adds to one design's row.
struct SimulatedRow
{
    std::vector<double> values; // in the order of SimulatedColumns; NaN for an empty one
    QStringList warnings;       // the simulated design misses what was asked of it
    QStringList failures;       // a part of the design could not be simulated
    QStringList notes;          // what was simulated where it is an idealisation
    // The curves of the design, only where they were asked for (a plot of one design).
    Traces traces;

    friend bool operator==(const SimulatedRow &, const SimulatedRow &) = default;
};

// The wire format between the run and its worker processes: a design's input numbers one way,
// its simulated row the other.
// A design's inputs with the texts of its batch row's label columns (RowOptions reads the
// option columns among them).
QByteArray EncodeRequest(const std::vector<double> &inputs, const QStringList &cells);
std::vector<double> DecodeRequest(const QByteArray &bytes, QStringList &cells);
QByteArray EncodeRow(const SimulatedRow &row);
// nullopt for bytes that are no whole row.
std::optional<SimulatedRow> DecodeRow(const QByteArray &bytes);

} // namespace lampowe
