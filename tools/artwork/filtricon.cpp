// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "tools/artwork/filtricon.h"

#include "tools/artwork/iconpalette.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace artwork {

namespace {

const QRgb Clear = qRgba(0, 0, 0, 0);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Grey = qRgb(128, 128, 128);
const QRgb Silver = qRgb(192, 192, 192);
const QRgb White = qRgb(255, 255, 255);
const QRgb Green = qRgb(0, 128, 0);

struct ScopeLayout
{
    int size;
    int bezelTop;    // the bezel runs the full width, from here to size - 1 - bezelTop
    int raisedRings; // outermost: light top-left, black bottom-right; then grey inside
    int sunkenRings; // next to the screen: grey top-left, white bottom-right; then black
    QRect screen;
    int verticalLines;
    int horizontalLines;
    int traceWidth;
    double amplitude; // of the trace, as a share of the screen's height
};

// Screens sized so that the grid cells come out whole at 32, 48 and 64.
constexpr ScopeLayout Layouts[] = {
    {16, 1, 1, 1, QRect(3, 4, 10, 8), 2, 1, 1, 0.3},
    {32, 3, 2, 1, QRect(4, 7, 24, 18), 7, 5, 1, 0.36},
    {48, 5, 2, 1, QRect(4, 9, 40, 30), 7, 5, 2, 0.36},
    {64, 6, 2, 2, QRect(8, 14, 48, 36), 7, 5, 2, 0.36},
};

const ScopeLayout &LayoutFor(int size)
{
    for (const ScopeLayout &layout : Layouts)
        if (layout.size == size)
            return layout;
    qFatal("DrawFiltrIcon: no layout for %d pixels", size);
}

// One ring of a 3D edge: the top and left sides in one colour, bottom and right in another.
void Ring(QPainter &p, QRect r, QRgb topLeft, QRgb bottomRight)
{
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), QColor(topLeft));
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), QColor(topLeft));
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor(bottomRight));
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), QColor(bottomRight));
}

} // namespace

QImage DrawFiltrIcon(int size)
{
    const ScopeLayout &l = LayoutFor(size);
    QImage canvas(size, size, QImage::Format_ARGB32);
    canvas.fill(Clear);
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing, false);

        QRect bezel(0, l.bezelTop, size, size - 2 * l.bezelTop);
        p.fillRect(bezel, QColor(Silver));
        Ring(p, bezel, White, Black);
        if (l.raisedRings > 1)
            Ring(p, bezel.adjusted(1, 1, -1, -1), Silver, Grey);

        const QRect screen = l.screen;
        Ring(p, screen.adjusted(-1, -1, 1, 1), Grey, White);
        if (l.sunkenRings > 1)
            Ring(p, screen.adjusted(-2, -2, 2, 2), Grey, White);
        p.fillRect(screen, QColor(Black));

        for (int i = 1; i <= l.verticalLines; ++i) {
            const int x = screen.left() + screen.width() * i / (l.verticalLines + 1);
            p.fillRect(QRect(x, screen.top(), 1, screen.height()), QColor(Green));
        }
        for (int i = 1; i <= l.horizontalLines; ++i) {
            const int y = screen.top() + screen.height() * i / (l.horizontalLines + 1);
            p.fillRect(QRect(screen.left(), y, screen.width(), 1), QColor(Green));
        }

        // One and a half periods across the screen, starting upwards from the middle.
        const double middle = screen.top() + (screen.height() - 1) / 2.0;
        const double amplitude = l.amplitude * screen.height();
        QList<QPoint> trace;
        for (int x = 0; x < screen.width(); ++x) {
            const double phase = 3.0 * std::numbers::pi * (x + 0.5) / screen.width();
            trace.append(
                {screen.left() + x, int(std::lround(middle - amplitude * std::sin(phase)))});
        }
        p.setClipRect(screen);
        p.setPen(QPen(QColor(White), l.traceWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPolyline(trace.constData(), int(trace.size()));
    }
    return ToIndexed(canvas, {Clear, Black, Grey, Silver, White, Green});
}

} // namespace artwork
