// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace artwork {

// One resource file as the program draws it. A picture is kept as an image and stored
// as PNG; an icon resource is kept as the bytes of the file.
struct ArtworkFile
{
    QString path; // relative to the root of the source tree
    QImage image;
    QByteArray bytes;

    QByteArray encoded() const;
};

} // namespace artwork
