// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

namespace calc {

// A computed value: its symbol in the formulas and the control name of the value label that
// shows it.
struct ResultQuantity
{
    const char *symbol;
    const char *label;
};

} // namespace calc
