// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <limits>
#include <optional>
#include <span>

namespace lampowe {

class Circuit;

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
};

// One option that goes with --simulate: its row of a circuit's table, which the parser, --help
// and the checks all read.
struct SimulationOption
{
    const char *name;      // "r-source": the option --r-source
    const char *value;     // what --help calls its value: "OHM"
    const char *help;      // UTF-8, --help's line after the value
    const char *byDefault; // UTF-8, what is taken without it, or empty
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
// The name of an option that only --simulate takes and that was given without it; empty for
// none.
QString StrayOption(const Circuit &circuit, const SimulationOptions &options);

} // namespace lampowe
