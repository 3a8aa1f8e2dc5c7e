// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/calcoutcome.h"

#include <QStringList>

#include <span>

class QLocale;

namespace pentak {

calc::Notice ScreenVoltageNotice();
calc::Notice ZeroValueNotice();
calc::Notice CathodeCapacitorNotice();

// The compute command: the texts of the boxes of Inputs (pentak/pentakcontrols.h), in that
// order, to the writes of the fifteen value labels or one notice.
calc::CalcOutcome ComputeAmplifier(const QStringList &texts, const QLocale &locale);
// The same command on numbers, for a search that computes a design thousands of times: the
// values the boxes' texts read as, in the order of Inputs, to the value of each label of
// Results in that order, as ComputeAmplifier hands it to FormatResult, NaN for a label it
// writes empty. False where it writes no label but a notice.
bool ComputeAmplifierValues(std::span<const double> inputs, std::span<double> results);

} // namespace pentak
