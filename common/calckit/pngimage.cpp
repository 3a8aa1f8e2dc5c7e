// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calckit/pngimage.h"

#include <QImageReader>

namespace calc {

QImage ReadPngImage(const QString &file)
{
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    return image.isNull() ? QImageReader(file).read() : image;
}

} // namespace calc
