#pragma once

#include <QStringList>

namespace calc {

// A compute command runs only when no field is empty; a text of spaces counts as filled.
bool ComputeGate(const QStringList &texts);

} // namespace calc
