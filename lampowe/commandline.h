// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/simulationoptions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lampowe {

struct Calculator;

// PolishCsv: CSV as a spreadsheet in Polish settings opens it (CsvDialect::polish).
enum class OutputFormat { Text, Csv, Json, PolishCsv };

// What the command line asks for, before any number is read.
struct CommandLine
{
    enum class Action { Compute, Help, Version };

    struct Value
    {
        qsizetype input; // index into the calculator's inputs
        QString text;    // as typed: a number or a range
    };

    Action action = Action::Compute;
    const Calculator *calculator = nullptr;
    OutputFormat format = OutputFormat::Text;
    std::optional<QString> from; // a file name, or "-" for standard input
    QList<Value> values;         // in the order given; an input given again makes a list
    // --find INPUT with --RESULT VALUE: the input solved for (an index into the inputs, -1
    // without --find), the result (an index into the results) and its value as typed.
    qsizetype findInput = -1;
    qsizetype findResult = -1;
    QString findTarget;
    std::optional<QString> plot;  // --plot FILE.svg|FILE.png
    std::optional<QString> plotY; // --plot-y SYM[,SYM...], as typed
    SimulationOptions simulation;
};

// `arguments` without the program's name. Throws UsageError.
CommandLine ParseCommandLine(const QStringList &arguments);

} // namespace lampowe
