// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/calcoutcome.h"

#include <QStringList>

class QLocale;

namespace pentak {

calc::Notice ScreenVoltageNotice();
calc::Notice ZeroValueNotice();
calc::Notice CathodeCapacitorNotice();

// The compute command: the texts of the boxes of Inputs (pentak/pentakcontrols.h), in that
// order, to the writes of the fifteen value labels or one notice.
calc::CalcOutcome ComputeAmplifier(const QStringList &texts, const QLocale &locale);

} // namespace pentak
