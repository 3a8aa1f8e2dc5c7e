// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace artwork {

// A lightning bolt from the upper right to the lower left, drawn afresh at each size
// (16, 32, 48 or 64). Indexed, at most 16 colours, transparent background.
QImage DrawPentakIcon(int size);

} // namespace artwork
