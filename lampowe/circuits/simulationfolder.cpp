// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/simulationfolder.h"

#include "common/calccore/systemerrortext.h"
#include "lampowe/design/errors.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

extern char **environ; // NOLINT(readability-redundant-declaration): POSIX declares it nowhere

namespace lampowe {

namespace {

constexpr char StartFile[] = ".spiceinit";
constexpr char StartText[] = "* lampowe: no command of the user's ngspice set-up runs here\n";

// The variables through which ngspice 39 finds its start-up script, scripts, inputs and the
// precision of its measurements.
bool IsNgspiceVariable(const char *entry)
{
    return std::strncmp(entry, "SPICE_", 6) == 0 || std::strncmp(entry, "NGSPICE_", 8) == 0;
}

int RemoveEntry(const char *path, const struct stat *, int type, struct FTW *)
{
    if (type == FTW_DP)
        ::rmdir(path);
    else
        ::unlink(path);
    return 0;
}

} // namespace

SimulationFolder::SimulationFolder()
{
    // In the folder of temporary files, as the batch's temporary file; mkdtemp makes it with
    // mode 0700, so that no one else can put a file there.
    const char *temporary = std::getenv("TMPDIR");
    QByteArray pattern =
        temporary != nullptr && *temporary != 0 ? QByteArray(temporary) : QByteArray("/tmp");
    pattern += "/lampowe-ngspice-XXXXXX";
    const auto fail = [](int error) {
        return UsageError(QStringLiteral("nie można utworzyć folderu dla symulacji: %1")
                              .arg(calc::SystemErrorText(error)));
    };
    if (!::mkdtemp(pattern.data()))
        throw fail(errno);
    m_path = pattern;
    const QByteArray start = m_path + '/' + StartFile;
    const int descriptor = ::open(start.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const auto length = qsizetype(sizeof StartText - 1);
    const bool written =
        descriptor >= 0 && ::write(descriptor, StartText, size_t(length)) == length;
    const int error = errno;
    if (descriptor >= 0)
        ::close(descriptor);
    if (!written) {
        ::unlink(start.constData());
        ::rmdir(m_path.constData());
        throw fail(error != 0 ? error : EIO);
    }
}

SimulationFolder::~SimulationFolder()
{
    // Whatever ngspice left there goes too; links are removed, never followed.
    ::nftw(m_path.constData(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

int SimulationFolder::enter() const
{
    if (::chdir(m_path.constData()) != 0)
        return errno;
    std::vector<std::string> dropped;
    for (char **entry = environ; *entry; ++entry)
        if (IsNgspiceVariable(*entry))
            dropped.emplace_back(*entry, std::strcspn(*entry, "="));
    for (const std::string &name : dropped)
        ::unsetenv(name.c_str());
    ::unsetenv("USERPROFILE");
    if (::setenv("HOME", m_path.constData(), 1) != 0)
        return errno;
    return 0;
}

} // namespace lampowe
