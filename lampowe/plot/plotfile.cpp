// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/plot/plotfile.h"

#include "common/systemerrortext.h"
#include "lampowe/plot/plotlayout.h"
#include "lampowe/plot/svgplot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QSaveFile>

#include <cerrno>

namespace lampowe {

namespace {

constexpr char LibraryName[] = "liblampowepng.so";

QString ProgramDirectory()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // lampowe makes no application object; Linux names the running program here.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// Qt's own text of a file error is English; the errno that the failed call left behind gives
// the system's reason in Polish, as every other message of the program is.
QString FileErrorText(const QFileDevice &file, int error)
{
    return error != 0 ? calc::SystemErrorText(error) : file.errorString();
}

} // namespace

QString PlotFile::pngLibraryPath()
{
    const QDir program(ProgramDirectory());
    // Installed: in its own folder under the library folder; built: beside the program.
    for (const QString &candidate :
         {program.filePath(QStringLiteral(LAMPOWE_PNG_LIBRARY_FROM_PROGRAM)),
          program.filePath(QLatin1String(LibraryName))}) {
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    }
    return {};
}

PlotFile::PlotFile(const QString &path) : m_path(path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != u"svg" && suffix != u"png")
        throw PlotFileError(QStringLiteral("nazwa pliku musi się kończyć na .svg albo .png"));
    if (suffix == u"png") {
        const QString library = pngLibraryPath();
        if (library.isEmpty())
            throw PlotFileError(QStringLiteral("brak biblioteki %1, która zapisuje PNG "
                                               "(SVG zapisuje się bez niej)")
                                    .arg(QLatin1String(LibraryName)));
        m_library = std::make_unique<QLibrary>(library);
        m_writePng = reinterpret_cast<WritePngPlotFunction>(m_library->resolve(WritePngPlotSymbol));
        if (!m_writePng)
            throw PlotFileError(QStringLiteral("nie można wczytać biblioteki %1: %2")
                                    .arg(library, m_library->errorString()));
    }
    m_file = std::make_unique<QSaveFile>(path);
    errno = 0;
    if (!m_file->open(QIODevice::WriteOnly)) {
        const int error = errno;
        throw PlotFileError(
            QStringLiteral("nie można zapisać pliku: %1").arg(FileErrorText(*m_file, error)));
    }
}

PlotFile::~PlotFile() = default;

bool PlotFile::write(const PlotModel &model, const QLocale &locale, QString *error)
{
    const PlotScene scene = LayOutPlot(model, locale);
    bool written = false;
    if (m_writePng) {
        written = m_writePng(scene, m_file.get(), error);
    } else {
        const QByteArray svg = SvgPlot(scene);
        errno = 0;
        written = m_file->write(svg) == svg.size();
        if (!written)
            *error = FileErrorText(*m_file, errno);
    }
    if (written) {
        errno = 0;
        if (!m_file->commit()) {
            written = false;
            *error = FileErrorText(*m_file, errno);
        }
    }
    if (!written)
        m_file->cancelWriting();
    return written;
}

} // namespace lampowe
