// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace lampowe {

// A value as a netlist or a command gives it to ngspice: the shortest text that reads back as
// exactly `value`.
std::string NetlistNumber(double value);

} // namespace lampowe
