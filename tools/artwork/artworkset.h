// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "tools/artwork/artworkfile.h"

#include <QList>
#include <QString>

namespace artwork {

// Every resource image of both programs, with its place in the source tree.
QList<ArtworkFile> DrawAllArtwork();

// Writes the files under root, making folders as needed. On failure returns false and
// says which file in error.
bool WriteArtwork(const QString &root, const QList<ArtworkFile> &files, QString *error);

} // namespace artwork
