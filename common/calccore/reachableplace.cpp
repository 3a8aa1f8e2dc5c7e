// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calccore/reachableplace.h"

#include <algorithm>

namespace calc {

// Fits a stored window rectangle into a screen area; an empty area offers nothing to fit into, so
// the stored place comes back unchanged.
QRect ReachablePlace(const QRect &stored, const QRect &available)
{
    if (available.isEmpty() || available.contains(stored))
        return stored;
    if (stored.width() > available.width() || stored.height() > available.height())
        return {available.topLeft(), stored.size().boundedTo(available.size())};
    // QRect's right() is left + width - 1, hence the + 1: in an area 1000 wide from 0, a window
    // 300 wide starts at 700 at most. The size test above keeps clamp's lower bound from passing
    // its upper one.
    const int left =
        std::clamp(stored.left(), available.left(), available.right() - stored.width() + 1);
    const int top =
        std::clamp(stored.top(), available.top(), available.bottom() - stored.height() + 1);
    return {QPoint(left, top), stored.size()};
}

} // namespace calc
