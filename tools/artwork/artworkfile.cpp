// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "tools/artwork/artworkfile.h"

#include <QBuffer>
#include <QImageWriter>

namespace artwork {

// Yields the content to store: the raw bytes when there is no image, otherwise a PNG encoded in
// memory. An encoding failure ends the program, so callers never receive a partial picture.
QByteArray ArtworkFile::encoded() const
{
    if (image.isNull())
        return bytes;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        qFatal("ArtworkFile: cannot encode %s: %s", qPrintable(path),
               qPrintable(writer.errorString()));
    return png;
}

} // namespace artwork
