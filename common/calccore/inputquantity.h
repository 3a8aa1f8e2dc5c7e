// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

namespace calc {

// A number the user types into a box: its symbol in the formulas, the box's control name and
// the box's not-a-number message (UTF-8).
struct InputQuantity
{
    const char *symbol;
    const char *box;
    const char *message;
};

} // namespace calc
