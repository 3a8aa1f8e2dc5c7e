// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "tools/artwork/artworkset.h"

#include <QDir>
#include <QString>

#include <cstdio>

// Redraws the schematics and icons of both programs into <root>/filtr/resources and
// <root>/pentak/resources. The drawings live in the code; edit them there and rerun.
int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: artwork <source-root>\n");
        return 2;
    }
    const QString root = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QList<artwork::ArtworkFile> files = artwork::DrawAllArtwork();
    QString error;
    if (!artwork::WriteArtwork(root, files, &error)) {
        std::fprintf(stderr, "artwork: %s\n", qPrintable(error));
        return 1;
    }
    for (const artwork::ArtworkFile &file : files)
        std::printf("%s\n", qPrintable(QDir(root).filePath(file.path)));
    return 0;
}
