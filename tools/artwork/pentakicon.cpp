// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "tools/artwork/pentakicon.h"

#include "tools/artwork/iconpalette.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace artwork {

namespace {

const QRgb Clear = qRgba(0, 0, 0, 0);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Yellow = qRgb(255, 255, 0);
const QRgb Olive = qRgb(128, 128, 0);

// On a 32-pixel grid, clockwise from the upper left corner of the top edge.
const QList<QPoint> Bolt = {{18, 1}, {28, 1}, {21, 12}, {27, 12}, {6, 31}, {12, 18}, {5, 18}};
// The shaded side: along the right-hand edges, where the light does not fall.
const QList<QPoint> UpperShade = {{28, 1}, {21, 12}, {18, 12}, {25, 1}};
const QList<QPoint> LowerShade = {{21, 12}, {27, 12}, {6, 31}, {17, 16}};

QPolygon Scaled(const QList<QPoint> &points, int size)
{
    QPolygon polygon;
    for (QPoint p : points)
        polygon << QPoint(int(std::lround(p.x() * size / 32.0)),
                          int(std::lround(p.y() * size / 32.0)));
    return polygon;
}

} // namespace

QImage DrawPentakIcon(int size)
{
    QImage canvas(size, size, QImage::Format_ARGB32);
    canvas.fill(Clear);
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(Yellow));
        p.drawPolygon(Scaled(Bolt, size));
        p.setBrush(QColor(Olive));
        p.drawPolygon(Scaled(UpperShade, size));
        p.drawPolygon(Scaled(LowerShade, size));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(Black), std::max(1, size / 32), Qt::SolidLine, Qt::SquareCap,
                      Qt::MiterJoin));
        p.drawPolygon(Scaled(Bolt, size));
    }
    return ToIndexed(canvas, {Clear, Black, Yellow, Olive});
}

} // namespace artwork
