// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

namespace calc {

// A compute command runs only when no field is empty; a text of spaces counts as filled.
bool ComputeGate(const QStringList &texts);

} // namespace calc
