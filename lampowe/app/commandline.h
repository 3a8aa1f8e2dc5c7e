// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/circuits/simulationoptions.h"
#include "lampowe/design/designplan.h"
#include "lampowe/io/rowwriter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QIODevice;

namespace lampowe {

class LocaleNumbers;
struct Calculator;

// What the command line asks for, before any number is read.
struct CommandLine
{
    enum class Action { Compute, Help, Version };

    using Value = InputValue;

    Action action = Action::Compute;
    const Calculator *calculator = nullptr;
    OutputFormat format = OutputFormat::Text;
    std::optional<QString> from;  // a file name, or "-" for standard input
    QList<Value> values;          // in the order given; an input given again makes a list
    SoughtInput find;             // --find INPUT with --RESULT VALUE
    std::optional<QString> plot;  // --plot FILE.svg|FILE.png
    std::optional<QString> plotY; // --plot-y SYM[,SYM...], as typed
    SimulationOptions simulation;
};

// `arguments` without the program's name. Throws UsageError.
CommandLine ParseCommandLine(const QStringList &arguments);

// The plan of the designs that `line` asks for; `standardInput` is read for "--from -". Throws
// what DesignPlan throws.
std::unique_ptr<DesignPlan> MakeDesignPlan(const CommandLine &line, const LocaleNumbers &numbers,
                                           QIODevice *standardInput);

} // namespace lampowe
