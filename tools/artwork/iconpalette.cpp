// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "tools/artwork/iconpalette.h"

#include <QHash>

namespace artwork {

// Replaces each pixel's colour by its position in the given palette, found by exact match in a
// hash. Fully transparent colours share the key 0, so their hidden red, green and blue do not
// matter. If the palette repeats a colour, the last position wins.
QImage ToIndexed(const QImage &drawn, const QList<QRgb> &palette)
{
    // Brings the pixels into the same unpremultiplied form as the palette entries, so that they
    // compare equal.
    const QImage argb = drawn.convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> index;
    for (int i = 0; i < palette.size(); ++i)
        index.insert(qAlpha(palette[i]) == 0 ? 0u : palette[i], i);

    QImage indexed(argb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    indexed.setDotsPerMeterX(argb.dotsPerMeterX());
    indexed.setDotsPerMeterY(argb.dotsPerMeterY());
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb colour = argb.pixel(x, y);
            const auto found = index.constFind(qAlpha(colour) == 0 ? 0u : colour);
            if (found == index.cend())
                qFatal("ToIndexed: colour %08x at (%d, %d) is not in the palette", colour, x, y);
            indexed.setPixel(x, y, uint(found.value()));
        }
    }
    return indexed;
}

} // namespace artwork
