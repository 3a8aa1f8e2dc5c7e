// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "tools/artwork/sketch.h"

#include <QPainter>

#include <algorithm>

namespace artwork {

namespace {

// Offers the strokes and symbols that the schematics are put together from, in black on a white
// canvas. Most symbols are built from straight bars, which all end in one filled rectangle, or
// from small stamped patterns. Each operation paints straight onto the shared canvas and only adds
// ink, so shapes may overlap freely. The finished picture is taken as a two-colour copy.
constexpr int DotsPerMetre = 3780;

} // namespace

Sketch::Sketch(QSize size) : m_canvas(size, QImage::Format_RGB32)
{
    m_canvas.fill(Qt::white);
}

// Both corners belong to the block and may come in either order: rows 9 to 3 fill the seven rows 3
// to 9. The painter ends with the call, leaving the canvas free for the next one.
void Sketch::block(int x1, int y1, int x2, int y2)
{
    QPainter painter(&m_canvas);
    painter.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                           QPoint(std::max(x1, x2), std::max(y1, y2))),
                     Qt::black);
}

void Sketch::hline(int x1, int x2, int y)
{
    block(x1, y, x2, y);
}

void Sketch::vline(int x, int y1, int y2)
{
    block(x, y1, x, y2);
}

void Sketch::line(QPoint from, QPoint to)
{
    QPainter painter(&m_canvas);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(from, to);
}

void Sketch::polyline(const QList<QPoint> &points)
{
    QPainter painter(&m_canvas);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPolyline(points.constData(), int(points.size()));
}

void Sketch::frame(int x1, int y1, int x2, int y2)
{
    hline(x1, x2, y1);
    hline(x1, x2, y2);
    vline(x1, y1, y2);
    vline(x2, y1, y2);
}

// The last dash is cut at x2: from 0 to 7 with dash 4 and gap 2 it fills 0 to 3 and 6 to 7. The
// sum of dash and gap must be positive, or the loop does not advance.
void Sketch::dashedH(int x1, int x2, int y, int dash, int gap)
{
    for (int x = x1; x <= x2; x += dash + gap)
        hline(x, std::min(x + dash - 1, x2), y);
}

void Sketch::dashedV(int x, int y1, int y2, int dash, int gap)
{
    for (int y = y1; y <= y2; y += dash + gap)
        vline(x, y, std::min(y + dash - 1, y2));
}

// A '.' leaves the canvas as it is, so overlapping stamps keep each other's ink.
void Sketch::stamp(QPoint topLeft, std::initializer_list<std::string_view> rows)
{
    QPainter painter(&m_canvas);
    int y = topLeft.y();
    for (std::string_view row : rows) {
        for (int col = 0; col < int(row.size()); ++col)
            if (row[std::size_t(col)] == '#')
                painter.fillRect(topLeft.x() + col, y, 1, 1, Qt::black);
        ++y;
    }
}

void Sketch::text(QPoint origin, QStringView text, const PixelFont &font)
{
    QPainter painter(&m_canvas);
    font.draw(painter, origin, text);
}

void Sketch::arrowhead(QPoint tip, Heading heading)
{
    // Six pixels long, widening by one pixel each side every second row.
    for (int step = 0; step < 6; ++step) {
        // Gives 0, 1, 1, 2, 2, 3, so the rows are 1, 3, 3, 5, 5 and 7 pixels wide. The tip itself
        // is the first row, and the head grows back along the shaft.
        const int half = (step + 1) / 2;
        switch (heading) {
        case Heading::Up:
            hline(tip.x() - half, tip.x() + half, tip.y() + step);
            break;
        case Heading::Down:
            hline(tip.x() - half, tip.x() + half, tip.y() - step);
            break;
        case Heading::Left:
            vline(tip.x() + step, tip.y() - half, tip.y() + half);
            break;
        case Heading::Right:
            vline(tip.x() - step, tip.y() - half, tip.y() + half);
            break;
        }
    }
}

// A hollow box of five by five pixels. It does not clear its inside, so wires have to stop at its
// edge.
void Sketch::terminal(QPoint centre)
{
    frame(centre.x() - 2, centre.y() - 2, centre.x() + 2, centre.y() + 2);
}

void Sketch::junction(QPoint centre)
{
    // The pattern is five pixels square, so stepping back by two puts its middle on the given
    // point.
    stamp(centre - QPoint(2, 2), {".###.", "#####", "#####", "#####", ".###."});
}

void Sketch::cross(QPoint centre)
{
    stamp(centre - QPoint(2, 2), {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"});
}

// A solid bar three rows high; a half width of 6 makes it 13 pixels wide, with its top row on the
// given point.
void Sketch::ground(QPoint top, int halfWidth)
{
    block(top.x() - halfWidth, top.y(), top.x() + halfWidth, top.y() + 2);
}

void Sketch::plus(QPoint centre)
{
    hline(centre.x() - 2, centre.x() + 2, centre.y());
    vline(centre.x(), centre.y() - 2, centre.y() + 2);
}

// Strokes are painted without smoothing, so the canvas holds pure black and white and loses
// nothing in the conversion. The canvas itself is unchanged and can be drawn on further.
QImage Sketch::image() const
{
    // Black on white, as a two-colour indexed image (one bit a pixel): it decodes in a
    // seventh of the time of 24-bit RGB, and shows the same as a pixmap.
    QImage picture =
        m_canvas.convertToFormat(QImage::Format_Mono, {qRgb(0, 0, 0), qRgb(255, 255, 255)});
    picture.setDotsPerMeterX(DotsPerMetre);
    picture.setDotsPerMeterY(DotsPerMetre);
    return picture;
}

} // namespace artwork
