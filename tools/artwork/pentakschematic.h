// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace artwork {

// The single-ended pentode stage with its output transformer, 324 x 205 pixels.
QImage DrawPentakSchematic();

} // namespace artwork
