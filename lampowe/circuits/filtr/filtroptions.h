// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/circuits/simulationoptions.h"

#include <span>

namespace lampowe {

// filtr's simulation options, one row each.
std::span<const SimulationOption> FiltrOptions();
// Throws UsageError for options that do not go together: --drop without --rectifier lampa,
// lampa without --drop or on a bridge.
void CheckFiltrOptions(const SimulationOptions &options);
// The valve's perveance P (A/V^1.5) fitted to --drop's point, I = P·V^1.5 per anode; 0 without
// it.
double Perveance(const SimulationOptions &options);

} // namespace lampowe
