// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

namespace calc {

// Where a window whose client area is stored at `stored` opens on a screen whose available
// area is `available`: at its stored place when it fits there, moved just enough when it
// does not, and at the area's top-left corner, cut down to the area's size, when it is
// larger than the area either way (its content then scrolls).
QRect ReachablePlace(const QRect &stored, const QRect &available);

} // namespace calc
