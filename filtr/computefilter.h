// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/calcoutcome.h"

#include <QStringList>

#include <span>

class QLocale;

namespace filtr {

// Above this filtration factor one stage is doubtful, and the design gets a warning.
inline constexpr double FiltrationLimit = 120;

calc::Notice InvalidValueNotice();
calc::Notice FiltrationWarningNotice();
calc::Notice NotANumberNotice();

// The compute command: the texts of the boxes of Inputs (filtr/filtrcontrols.h), in that
// order, to the writes of the labels of Results and the notices.
calc::CalcOutcome ComputeFilter(const QStringList &texts, const QLocale &locale);
// The same command on numbers, for a search that computes a design thousands of times: the
// values the boxes' texts read as, in the order of Inputs, to the value of each label of
// Results in that order, as ComputeFilter hands it to FormatResult. False where it writes
// no label but a notice.
bool ComputeFilterValues(std::span<const double> inputs, std::span<double> results);

} // namespace filtr
