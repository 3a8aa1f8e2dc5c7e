// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

namespace calc {

class NumericField;
class ResultLabel;

// Empties the fields one by one (each change runs its field's rule), then the labels.
void ClearCommand(const QList<NumericField *> &fields, const QList<ResultLabel *> &labels);

} // namespace calc
