// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

class QImage;
class QWidget;

namespace calc::testing {

// How many pixels of two images of one size differ in colour (alpha ignored), or -1 when
// their sizes differ. Colour-space tags of the files play no part.
int DifferentPixels(const QImage &a, const QImage &b);
// The pixels of a widget as painted, without the alpha channel.
QImage Pixels(QWidget *widget);

} // namespace calc::testing
