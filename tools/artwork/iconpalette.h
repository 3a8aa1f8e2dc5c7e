// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

namespace artwork {

// The icons are drawn in ARGB and then stored as indexed images with the icon's own
// palette. A colour outside the palette is a drawing fault and stops the program.
QImage ToIndexed(const QImage &drawn, const QList<QRgb> &palette);

} // namespace artwork
