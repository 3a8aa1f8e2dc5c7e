// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "tools/artwork/artworkset.h"

#include "tools/artwork/filtricon.h"
#include "tools/artwork/filtrschematic.h"
#include "tools/artwork/icofile.h"
#include "tools/artwork/pentakicon.h"
#include "tools/artwork/pentakschematic.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <functional>

namespace artwork {

namespace {

// Draws the resource pictures of both programs in memory and writes them to disk as a separate
// step. DrawAllArtwork has AddProgram collect a schematic, the icon at each of these sizes and an
// .ico file per program. WriteArtwork then encodes the entries one after another below a given
// root.
constexpr int IconSizes[] = {16, 32, 48, 64};

void AddProgram(QList<ArtworkFile> &files, const QString &program, const QImage &schematic,
                const std::function<QImage(int)> &drawIcon)
{
    const QString folder = program + QStringLiteral("/resources/");
    files.append({folder + QStringLiteral("schematic.png"), schematic, {}});
    QList<QImage> windowIcons;
    for (int size : IconSizes) {
        const QImage icon = drawIcon(size);
        files.append({folder + QStringLiteral("icon-%1.png").arg(size), icon, {}});
        // Only the 16 and 32 pixel icons go into the .ico; 48 and 64 exist as PNG files alone.
        if (size <= 32)
            windowIcons.append(icon);
    }
    // The null image makes encoded() return the .ico bytes unchanged.
    files.append({folder + program + QStringLiteral(".ico"), {}, EncodeIco(windowIcons)});
}

} // namespace

QList<ArtworkFile> DrawAllArtwork()
{
    QList<ArtworkFile> files;
    AddProgram(files, QStringLiteral("filtr"), DrawFiltrSchematic(), DrawFiltrIcon);
    AddProgram(files, QStringLiteral("pentak"), DrawPentakSchematic(), DrawPentakIcon);
    return files;
}

bool WriteArtwork(const QString &root, const QList<ArtworkFile> &files, QString *error)
{
    const QDir base(root);
    for (const ArtworkFile &file : files) {
        const QString target = base.filePath(file.path);
        // mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            *error = QStringLiteral("cannot make the folder of %1").arg(target);
            return false;
        }
        QSaveFile out(target);
        // QSaveFile replaces the target only at commit, so a failed write leaves the old file
        // whole. Files finished earlier in the loop stay written.
        if (!out.open(QIODevice::WriteOnly) || out.write(file.encoded()) < 0 || !out.commit()) {
            *error = QStringLiteral("cannot write %1: %2").arg(target, out.errorString());
            return false;
        }
    }
    return true;
}

} // namespace artwork
