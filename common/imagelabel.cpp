// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/imagelabel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace calc {

namespace {

// Few enough rows that the raster engine blits a band on the painting thread alone, and a
// band's pixels in the screen's format stay small.
constexpr int BandRows = 32;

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
    // Band by band, converted as QPixmap::fromImage would convert the whole image.
    for (int top = shown.top(); top <= shown.bottom(); top += BandRows) {
        const int rows = std::min(BandRows, shown.bottom() + 1 - top);
        // The band's rows as they lie in the image (QImage::copy goes bit by bit here).
        QImage rowsOf(m_image.constScanLine(top), m_image.width(), rows, m_image.bytesPerLine(),
                      m_image.format());
        rowsOf.setColorTable(m_image.colorTable());
        painter.drawImage(origin + QPoint(0, top), rowsOf.convertToFormat(QImage::Format_RGB32));
    }
}

} // namespace calc
