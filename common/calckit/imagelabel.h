// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QLabel>

namespace calc {

// A label that shows an image at its contents' top left corner, painted from the image as it
// was read: a two-colour picture stays one bit a pixel in memory instead of becoming a
// 32-bit pixmap of the screen's format; only the rows being painted are converted, a band at a
// time. Its pixmap() is the same image (one bit a pixel, kept
// for what asks the label about its picture); it is never painted, since a QPainter would
// draw a one-bit pixmap as a mask in the pen's colour.
class ImageLabel : public QLabel
{
public:
    ImageLabel(const QImage &image, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

} // namespace calc
