// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "tools/artwork/pixelglyph.h"

#include <QColor>
#include <QHash>
#include <QPoint>
#include <QStringView>

#include <string>
#include <vector>

class QPainter;

namespace artwork {

// A bitmap font that needs no font engine, so every machine draws the same pixels; its glyphs
// are drawn in glyphs.txt, as many as the pictures need.
// Glyphs stand one pixel apart and have no side bearings: a text's ink starts exactly
// at its origin's x, and its capitals start at the origin's y.
class PixelFont
{
public:
    static const PixelFont &regular();
    static const PixelFont &bold();

    int width(QStringView text) const;
    void draw(QPainter &painter, QPoint origin, QStringView text, QColor ink = Qt::black) const;

private:
    struct Shape
    {
        int top = 0;
        int width = 0;
        std::vector<std::string> rows;
    };

    explicit PixelFont(const std::vector<PixelGlyph> &sheet);
    const Shape *shape(QChar c) const;

    QHash<char16_t, Shape> m_shapes;
};

} // namespace artwork
