// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

namespace calc {

// The compute command's gate predicate: true when no field is empty, and only then does the
// command run; a text of spaces counts as filled.
bool ComputeGate(const QStringList &texts);

} // namespace calc
