// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/calcoutcome.h"

#include <QStringList>

#include <optional>

class QLocale;

namespace lampowe {

struct Calculation;

// A warning for a design that the calculation computed from negative inputs, as the windows
// compute it (pentak's Es entered with its minus makes Rk, PRk, Ck and UCk negative): which
// inputs are negative, which results came out negative, and that Es is entered without its
// minus. nullopt where no input is negative or the calculation gave no results.
std::optional<calc::Notice> NegativeInputsNotice(const Calculation &calculator,
                                                 const QStringList &texts,
                                                 const calc::CalcOutcome &outcome,
                                                 const QLocale &locale);

} // namespace lampowe
