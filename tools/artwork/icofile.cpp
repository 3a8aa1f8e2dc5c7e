// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "tools/artwork/icofile.h"

#include <QtEndian>

namespace artwork {

namespace {

// Packs indexed images into one icon file: a directory header, one entry per image, then the
// bitmaps in the same order. The bitmaps are encoded before anything is written, because the
// entries must state their sizes and offsets. Each bitmap carries a 16-entry colour table, the
// pixels at four bits each, and a one-bit mask that marks the transparent ones.
constexpr int Colours = 16;
constexpr int DirectorySize = 6;
constexpr int EntrySize = 16;
constexpr int InfoHeaderSize = 40;

void Put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void Put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Rows are padded to whole 32-bit words: 48 pixels at one bit need 6 bytes but take (48 + 31) / 32
// * 4 = 8.
int RowBytes(int width, int bitsPerPixel)
{
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

QByteArray Dib(const QImage &image)
{
    if (image.format() != QImage::Format_Indexed8 || image.colorCount() > Colours)
        qFatal("EncodeIco: the image is not indexed with at most 16 colours");
    const int w = image.width();
    const int h = image.height();
    const int colourRow = RowBytes(w, 4);
    const int maskRow = RowBytes(w, 1);

    QByteArray dib;
    Put32(dib, InfoHeaderSize);
    Put32(dib, quint32(w));
    Put32(dib, quint32(2 * h)); // colour bitmap and mask stacked
    Put16(dib, 1);
    Put16(dib, 4);
    Put32(dib, 0);
    // The byte count of both bitmaps, padding included, without header and colour table.
    Put32(dib, quint32((colourRow + maskRow) * h));
    Put32(dib, 0);
    Put32(dib, 0);
    Put32(dib, Colours);
    Put32(dib, 0);

    const QList<QRgb> table = image.colorTable();
    for (int i = 0; i < Colours; ++i) {
        // Unused entries are filled up with black, as the table must have 16. Transparent ones
        // turn black too, since a masked pixel shows the background unchanged only where its
        // colour is black.
        const QRgb c = i < table.size() && qAlpha(table[i]) != 0 ? table[i] : qRgb(0, 0, 0);
        // The table stores blue first and ends each entry with a zero byte.
        dib.append(char(qBlue(c)));
        dib.append(char(qGreen(c)));
        dib.append(char(qRed(c)));
        dib.append('\0');
    }

    // Both bitmaps run bottom-up.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(colourRow, '\0');
        for (int x = 0; x < w; ++x) {
            const int i = image.pixelIndex(x, y);
            const int nibble = qAlpha(table[i]) == 0 ? 0 : i;
            // Two pixels share a byte, the left one in the high half: indices 3 and 5 give 0x35.
            row[x / 2] = char(row[x / 2] | (x % 2 == 0 ? nibble << 4 : nibble));
        }
        dib.append(row);
    }
    for (int y = h - 1; y >= 0; --y) {
        // The leftmost pixel is the highest bit, so x = 10 sets 0x20 in byte 1.
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(table[image.pixelIndex(x, y)]) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        dib.append(row);
    }
    return dib;
}

} // namespace

QByteArray EncodeIco(const QList<QImage> &images)
{
    QList<QByteArray> dibs;
    for (const QImage &image : images)
        dibs.append(Dib(image));

    QByteArray out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, quint16(images.size()));
    // The first bitmap follows the whole directory; with four images that is 6 + 4 * 16 = 70.
    auto offset = quint32(DirectorySize + EntrySize * images.size());
    for (int i = 0; i < images.size(); ++i) {
        // The field is one byte wide, and 0 stands for 256.
        out.append(char(images[i].width() >= 256 ? 0 : images[i].width()));
        out.append(char(images[i].height() >= 256 ? 0 : images[i].height()));
        out.append(char(Colours));
        out.append('\0');
        Put16(out, 1);
        Put16(out, 4);
        Put32(out, quint32(dibs[i].size()));
        Put32(out, offset);
        offset += quint32(dibs[i].size());
    }
    for (const QByteArray &dib : dibs)
        out.append(dib);
    return out;
}

} // namespace artwork
