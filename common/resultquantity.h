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
