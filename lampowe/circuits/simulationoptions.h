// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <limits>
#include <optional>
#include <span>
#include <utility>

namespace lampowe {

class Circuit;
struct SimulationOption;

// The rectifier a supply is built with, and how a full-wave one is wound.
enum class RectifierKind { Silicon, Valve };
enum class Winding { Bridge, CentreTap };

// What --simulate and the options that go with it ask for.
struct SimulationOptions
{
    bool enabled = false;
    std::optional<double> mains;   // Hz; 50 when not given
    std::optional<double> rSource; // Ohm per conducting path; 1/50 of the load when not given
    std::optional<double> rChoke;  // Ohm; 0 when not given
    std::optional<double> ra;      // pentak: plate resistance, kOhm; infinite when not given
    std::optional<int> jobs;       // processes; the number of cores when not given
    std::optional<RectifierKind> rectifier; // Silicon when not given
    std::optional<Winding> winding;         // Bridge when not given
    // A valve's data-sheet point: its drop at a current per anode.
    std::optional<double> dropVolts;
    std::optional<double> dropMilliamps;
    // The rectifier's data-sheet limits, none when not given.
    std::optional<double> c1Max;   // uF
    std::optional<double> peakMax; // mA per anode or diode
    std::optional<double> pivMax;  // V
    std::optional<double> idcMax;  // mA
    std::optional<double> rtMin;   // Ohm per anode
    // The options as the command line gave them, in its order (SetSimulationOption keeps
    // them): they fill each batch row that its own column leaves empty.
    QList<std::pair<const SimulationOption *, QString>> given;
};

// One option that goes with --simulate: its row of a circuit's table, which the parser, --help
// and the checks all read.
struct SimulationOption
{
    const char *name;      // "r-source": the option --r-source
    const char *value;     // what --help calls its value: "OHM"
    const char *help;      // UTF-8, --help's line after the value
    const char *byDefault; // UTF-8, what is taken without it, or empty
    const char *unit;      // UTF-8, the unit its batch column may give in brackets, or empty
    // A number's field, its range and whether 0 is in it; the other kinds read with `read`.
    std::optional<double> SimulationOptions::*number = nullptr;
    double least = 0;
    double most = std::numeric_limits<double>::infinity();
    bool zeroAllowed = false;
    void (*read)(const SimulationOption &option, SimulationOptions &options,
                 const QString &value) = nullptr;
    bool (*given)(const SimulationOptions &options) = nullptr;

    QString option() const { return QStringLiteral("--") + QLatin1String(name); }
};

// The options every circuit's simulation takes (--jobs).
std::span<const SimulationOption> CommonSimulationOptions();
// The option `name` ("--mains") for `circuit`, its own or a common one; nullptr for none.
const SimulationOption *FindSimulationOption(const Circuit &circuit, const QString &name);
// Whether `option` was given in `options`.
bool Given(const SimulationOption &option, const SimulationOptions &options);
// Sets `option` from `value`. Throws UsageError, naming it, for a bad or repeated value.
void SetSimulationOption(SimulationOptions &options, const SimulationOption &option,
                         const QString &value);
// A batch file's column that gives an option row by row: the label column `label`, named as
// the option without its dashes, with or without its unit in brackets ("r-choke [Ω]").
struct OptionColumn
{
    qsizetype label;
    const SimulationOption *option;
};
// The columns among `labels` that give `circuit`'s options. Throws UsageError for one whose
// unit is not the option's.
QList<OptionColumn> OptionColumns(const Circuit &circuit, const QStringList &labels);
// The options of one batch row: each column's value where its cell is not empty, else the
// command line's; checked as the command line's are. Throws UsageError naming the column.
SimulationOptions RowOptions(const Circuit &circuit, const SimulationOptions &base,
                             const QList<OptionColumn> &columns, const QStringList &cells);

// The name of an option that only --simulate takes and that was given without it; empty for
// none.
QString StrayOption(const Circuit &circuit, const SimulationOptions &options);

} // namespace lampowe
