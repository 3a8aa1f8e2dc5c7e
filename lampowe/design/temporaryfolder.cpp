// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/design/temporaryfolder.h"

#include "lampowe/design/errors.h"

#include <QString>

#include <cerrno>
#include <cstdlib>

#include <sys/stat.h>

namespace lampowe {

// Takes the path from the environment or the fallback and asks stat whether it exists. Only ENOENT
// and ENOTDIR raise the error; after another failure, such as a denied permission, the path is
// returned unchanged. The message mentions TMPDIR only when the path came from it.
QByteArray TemporaryFolder()
{
    const char *variable = std::getenv("TMPDIR");
    const bool set = variable != nullptr && *variable != 0;
    QByteArray folder = set ? QByteArray(variable) : QByteArrayLiteral("/tmp");
    struct stat status = {};
    if (::stat(folder.constData(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR))
        throw UsageError(QStringLiteral("folder plików tymczasowych „%1”%2 nie istnieje")
                             .arg(OneLine(QString::fromLocal8Bit(folder)),
                                  set ? QStringLiteral(" (TMPDIR)") : QString()));
    return folder;
}

} // namespace lampowe
