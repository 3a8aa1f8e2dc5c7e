// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "testsupport/pixels.h"

#include <QImage>
#include <QWidget>

namespace calc::testing {

// Compares pictures by colour alone and turns widgets into pictures for such checks; differing
// sizes give -1, so that 0 can only mean equal colours.
int DifferentPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (qRgb(qRed(a.pixel(x, y)), qGreen(a.pixel(x, y)), qBlue(a.pixel(x, y)))
                != qRgb(qRed(b.pixel(x, y)), qGreen(b.pixel(x, y)), qBlue(b.pixel(x, y))))
                ++count;
    return count;
}

QImage Pixels(QWidget *widget)
{
    // RGB32 stores every pixel as opaque, so raw pixel values can be compared directly.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace calc::testing
