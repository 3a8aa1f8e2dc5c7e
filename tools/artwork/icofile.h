// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QImage>

namespace artwork {

// An icon resource of 16-colour images: each image is a 4-bit DIB with its AND mask,
// the form every Windows version reads. The images must be indexed with at most 16
// colours; transparent palette entries go to the mask.
QByteArray EncodeIco(const QList<QImage> &images);

} // namespace artwork
