// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace artwork {

// The single-stage supply filter with its ripple diagram, 285 x 265 pixels.
QImage DrawFiltrSchematic();

} // namespace artwork
