// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/spice/netlistnumber.h"

#include <charconv>
#include <stdexcept>

namespace lampowe {

std::string NetlistNumber(double value)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        throw std::logic_error("no shortest text for a double");
    return {buffer, end};
}

} // namespace lampowe
