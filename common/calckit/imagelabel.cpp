// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calckit/imagelabel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace calc {

namespace {

// Few enough rows that the raster engine blits a band on the painting thread alone, and a
// band's pixels in the screen's format stay small.
constexpr int BandRows = 32;

// Rows top.. of a one-bit image (most significant bit first) into the first rows of band, in
// its two colours made opaque: Qt's own conversion takes several times as long a pixel.
void PaintTwoColours(const QImage &image, int top, int rows, QImage &band)
{
    const QRgb colours[2] = {image.color(0) | 0xff000000u, image.color(1) | 0xff000000u};
    const int width = image.width();
    for (int y = 0; y < rows; ++y) {
        const uchar *bits = image.constScanLine(top + y);
        auto *out = reinterpret_cast<QRgb *>(band.scanLine(y));
        int x = 0;
        for (; x + 8 <= width; x += 8, ++bits)
            for (int bit = 0; bit < 8; ++bit)
                out[x + bit] = colours[(*bits >> (7 - bit)) & 1];
        for (int bit = 0; x < width; ++x, ++bit)
            out[x] = colours[(*bits >> (7 - bit)) & 1];
    }
}

} // namespace

ImageLabel::ImageLabel(const QImage &image, QWidget *parent) : QLabel(parent), m_image(image)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
}

void ImageLabel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QPoint origin = contentsRect().topLeft();
    const QRect shown =
        event->rect().intersected(QRect(origin, m_image.size())).translated(-origin);
    const bool twoColours = m_image.format() == QImage::Format_Mono && m_image.colorCount() == 2;
    QImage band;
    if (twoColours)
        band = QImage(m_image.width(), BandRows, QImage::Format_RGB32);
    // Band by band, in the colours that QPixmap::fromImage would give the whole image.
    for (int top = shown.top(); top <= shown.bottom(); top += BandRows) {
        const int rows = std::min(BandRows, shown.bottom() + 1 - top);
        if (twoColours) {
            PaintTwoColours(m_image, top, rows, band);
            painter.drawImage(origin + QPoint(0, top), band, QRect(0, 0, band.width(), rows));
            continue;
        }
        // The band's rows as they lie in the image (QImage::copy goes bit by bit here).
        QImage rowsOf(m_image.constScanLine(top), m_image.width(), rows, m_image.bytesPerLine(),
                      m_image.format());
        rowsOf.setColorTable(m_image.colorTable());
        painter.drawImage(origin + QPoint(0, top), rowsOf.convertToFormat(QImage::Format_RGB32));
    }
}

} // namespace calc
