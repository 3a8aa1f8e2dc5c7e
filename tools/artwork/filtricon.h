// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace artwork {

// The screen of a measuring instrument, drawn afresh at each size (16, 32, 48 or 64) so
// that no size is a blurred copy of another. Indexed, at most 16 colours, transparent
// background.
QImage DrawFiltrIcon(int size);

} // namespace artwork
