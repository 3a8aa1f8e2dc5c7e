// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/plot/plotfile.h"

#include "common/calccore/systemerrortext.h"
#include "lampowe/plot/plotlayout.h"
#include "lampowe/plot/svgplot.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// What a name that a plot must not replace is, or empty for a regular file.
QString NotAFile(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISLNK(mode))
        return QStringLiteral("dowiązanie symboliczne");
    if (S_ISDIR(mode))
        return QStringLiteral("folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("potok nazwany (FIFO)");
    if (S_ISSOCK(mode))
        return QStringLiteral("gniazdo");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("urządzenie");
    return QStringLiteral("plik specjalny");
}

QByteArray FolderOf(const QByteArray &name)
{
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : name.left(slash);
}

// A new file beside the plot's name, open in `descriptor`: its name, or -1 in `descriptor`
// with errno set.
QByteArray TemporaryName(const QByteArray &folder, int *descriptor)
{
    for (int attempt = 0;; ++attempt) {
        QByteArray name = folder + "/.lampowe-plot-"
            + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        *descriptor =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (*descriptor >= 0)
            return name;
        if (errno != EEXIST || attempt >= 100)
            return {};
    }
}

// Gives the file of no name open in `descriptor` a new name beside the plot's; errno is set
// when it cannot.
QByteArray LinkNameless(const QByteArray &folder, int descriptor)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(descriptor);
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = folder + "/.lampowe-plot-"
            + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0
            || ::linkat(descriptor, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0)
            return name;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

bool WriteAll(int descriptor, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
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

PlotFile::PlotFile(const QByteArray &name) : m_path(QString::fromUtf8(name)), m_name(name)
{
    const QString suffix = QFileInfo(m_path).suffix().toLower();
    if (suffix != u"svg" && suffix != u"png")
        throw PlotFileError(QStringLiteral("nazwa pliku musi się kończyć na .svg albo .png"));
    const auto cannot = [](int error) {
        return PlotFileError(
            QStringLiteral("nie można zapisać pliku: %1").arg(calc::SystemErrorText(error)));
    };
    // No name of the system's has a NUL: the part before it would be another file's.
    if (m_name.contains('\0'))
        throw cannot(EINVAL);
    struct stat existing = {};
    const bool exists = ::lstat(m_name.constData(), &existing) == 0;
    if (!exists && errno != ENOENT)
        throw cannot(errno);
    if (exists) {
        if (const QString what = NotAFile(existing.st_mode); !what.isEmpty())
            throw PlotFileError(QStringLiteral("to %1, a wykres zapisuje się tylko do zwykłego "
                                               "pliku albo pod nową nazwą")
                                    .arg(what));
    }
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

    // A file of no name yet in the same folder, so that nothing is left behind whenever the
    // program ends, and the rename at the end replaces the old file in one step; with the
    // mode a new file gets (0666 less the umask), or the old one's. Where the file system
    // has no such files, one of a name of its own.
    const QByteArray folder = FolderOf(m_name);
    m_descriptor = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_descriptor < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        throw cannot(errno);
    if (m_descriptor < 0) {
        m_temporary = TemporaryName(folder, &m_descriptor);
        if (m_descriptor < 0)
            throw cannot(errno);
    }
    if (exists && ::fchmod(m_descriptor, existing.st_mode & 07777) != 0) {
        const int error = errno;
        discard();
        throw cannot(error);
    }
}

PlotFile::~PlotFile()
{
    discard();
}

void PlotFile::discard()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
}

bool PlotFile::write(const PlotModel &model, const QLocale &locale, QString *error)
{
    const PlotScene scene = LayOutPlot(model, locale);
    QByteArray bytes;
    bool written = m_descriptor >= 0;
    if (!written) {
        *error = calc::SystemErrorText(EBADF);
    } else if (m_writePng) {
        // Drawn into memory, where a write cannot fail: the file's errors are this program's
        // to tell, in its own words, and none of the PNG library's reach the user.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        written = m_writePng(scene, &buffer, error);
    } else {
        bytes = SvgPlot(scene);
    }
    if (written) {
        int failure = 0;
        if (!WriteAll(m_descriptor, bytes) || ::fsync(m_descriptor) != 0)
            failure = errno != 0 ? errno : EIO;
        if (failure == 0 && m_temporary.isEmpty()) {
            m_temporary = LinkNameless(FolderOf(m_name), m_descriptor);
            if (m_temporary.isEmpty())
                failure = errno != 0 ? errno : EIO;
        }
        if (::close(m_descriptor) != 0 && failure == 0)
            failure = errno;
        m_descriptor = -1;
        if (failure == 0 && ::rename(m_temporary.constData(), m_name.constData()) != 0)
            failure = errno;
        written = failure == 0;
        if (written)
            m_temporary.clear();
        else
            *error = calc::SystemErrorText(failure);
    }
    if (!written)
        discard();
    return written;
}

} // namespace lampowe
