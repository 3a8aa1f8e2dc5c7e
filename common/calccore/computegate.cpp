// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calccore/computegate.h"

#include <algorithm>

namespace calc {

bool ComputeGate(const QStringList &texts)
{
    return std::none_of(texts.cbegin(), texts.cend(), [](const QString &t) { return t.isEmpty(); });
}

} // namespace calc
