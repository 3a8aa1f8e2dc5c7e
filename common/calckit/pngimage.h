// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

namespace calc {

// Reads a PNG file (the windows' pictures and icons are all PNG) as such: Qt then neither
// loads nor asks its image format plugins, which costs more than the decoding itself. A file
// that is not PNG is read with Qt's detection of the format.
QImage ReadPngImage(const QString &file);

} // namespace calc
