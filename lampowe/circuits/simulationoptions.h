// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

namespace lampowe {

class Circuit;

// What --simulate and the options that go with it ask for.
struct SimulationOptions
{
    bool enabled = false;
    std::optional<double> mains;   // Hz; 50 when not given
    std::optional<double> rSource; // Ohm; 1/50 of the load resistance when not given
    std::optional<double> rChoke;  // Ohm; 0 when not given
    std::optional<double> ra;      // pentak: plate resistance, kOhm; infinite when not given
    std::optional<int> jobs;       // processes; the number of cores when not given

    // The name of an option that only --simulate takes and that was given without it.
    QString strayOption() const;
};

// Whether `name` ("--mains") is an option that goes with --simulate for `circuit`.
bool IsSimulationOption(const Circuit &circuit, const QString &name);
// Sets that option from `value`; returns false for a name that is none. Throws UsageError for
// a bad or repeated value.
bool SetSimulationOption(SimulationOptions &options, const Circuit &circuit, const QString &name,
                         const QString &value);

} // namespace lampowe
