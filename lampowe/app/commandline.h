// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/circuits/simulationoptions.h"
#include "lampowe/design/designplan.h"
#include "lampowe/io/rowwriter.h"
#include "lampowe/io/textdecoder.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QIODevice;

namespace lampowe {

class Circuit;
class LocaleNumbers;
struct Calculation;

// What the command line asks for, before any number is read.
struct CommandLine
{
    enum class Action { Compute, Help, Version };

    Action action = Action::Compute;
    const Circuit *circuit = nullptr;
    OutputFormat format = OutputFormat::Text;
    std::optional<QString> from;          // a file name, or "-" for standard input
    std::optional<TextEncoding> encoding; // --encoding: the file's, instead of detecting it
    QList<InputValue> values;             // in the order given; an input given again makes a list
    bool symbols = false;                 // --symbols: the text format names each result
    SoughtInput find;                     // --find INPUT with --RESULT VALUE
    std::optional<QString> plot;          // --plot FILE.svg|FILE.png
    std::optional<QString> plotY;         // --plot-y SYM[,SYM...], as typed
    SimulationOptions simulation;

    // The circuit's calculation, with the simulated columns after its own under --simulate.
    const Calculation &calculation() const;
};

// `arguments` without the program's name. Throws UsageError.
CommandLine ParseCommandLine(const QStringList &arguments);

// The plan of the designs that `line` asks for; `standardInput` is read for "--from -". Throws
// what DesignPlan throws.
std::unique_ptr<DesignPlan> MakeDesignPlan(const CommandLine &line, const LocaleNumbers &numbers,
                                           QIODevice *standardInput);

} // namespace lampowe
