// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "tools/artwork/pixelfont.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QStringView>

#include <initializer_list>
#include <string_view>

namespace artwork {

// A black-on-white line drawing at 96 dpi. All coordinates are pixels and every range
// is inclusive at both ends, so a line from x 10 to x 20 covers eleven pixels.
class Sketch
{
public:
    enum class Heading { Up, Down, Left, Right };

    explicit Sketch(QSize size);

    void hline(int x1, int x2, int y);
    void vline(int x, int y1, int y2);
    void line(QPoint from, QPoint to);
    void polyline(const QList<QPoint> &points);
    void frame(int x1, int y1, int x2, int y2);
    void block(int x1, int y1, int x2, int y2);
    void dashedH(int x1, int x2, int y, int dash, int gap);
    void dashedV(int x, int y1, int y2, int dash, int gap);
    // '#' is ink, anything else leaves the paper alone.
    void stamp(QPoint topLeft, std::initializer_list<std::string_view> rows);
    void text(QPoint origin, QStringView text, const PixelFont &font = PixelFont::regular());

    // Symbols of the schematics.
    void arrowhead(QPoint tip, Heading heading);
    void terminal(QPoint centre);
    void junction(QPoint centre);
    void cross(QPoint centre);
    void ground(QPoint top, int halfWidth);
    void plus(QPoint centre);

    // 24-bit RGB, no alpha, 3780 dots per metre.
    QImage image() const;

private:
    QImage m_canvas;
};

} // namespace artwork
