// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace lampowe {

// The most designs one run computes, sweeps and batch rows together.
inline constexpr qint64 MaxRows = 1'000'000;

inline QString TooManyRowsMessage()
{
    return QStringLiteral("za dużo wierszy: najwyżej %1 w jednym uruchomieniu").arg(MaxRows);
}

} // namespace lampowe
