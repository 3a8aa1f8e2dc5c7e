// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/notice.h"

#include <QList>
#include <QString>

namespace calc {

struct LabelWrite
{
    QString label;
    QString text;

    friend bool operator==(const LabelWrite &, const LabelWrite &) = default;
};

// Applied in this order: every label write, then every notice, one after another.
struct CalcOutcome
{
    QList<LabelWrite> writes;
    QList<Notice> notices;

    static CalcOutcome of(const Notice &notice) { return {{}, {notice}}; }

    friend bool operator==(const CalcOutcome &, const CalcOutcome &) = default;
};

} // namespace calc
