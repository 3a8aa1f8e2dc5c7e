// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/simulationfolder.h"

#include "common/calccore/systemerrortext.h"
#include "lampowe/design/errors.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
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

// The signals that end a run from outside. Their handler can only reach what a static holds:
// the folder's names, written before it is installed, and the handling it replaced.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
char FolderName[4096];
char StartFileName[4096];
struct sigaction Previous[std::size(EndingSignals)];

void RemoveAndEnd(int signal)
{
    // Only calls that a signal handler may make; then the signal ends the program as it would
    // have, with its status.
    ::unlink(StartFileName);
    ::rmdir(FolderName);
    for (size_t i = 0; i < std::size(EndingSignals); ++i)
        if (EndingSignals[i] == signal)
            ::sigaction(signal, &Previous[i], nullptr);
    ::raise(signal);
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
    if (size_t(start.size()) >= sizeof StartFileName)
        return;
    std::memcpy(FolderName, m_path.constData(), size_t(m_path.size()) + 1);
    std::memcpy(StartFileName, start.constData(), size_t(start.size()) + 1);
    m_handling = true;
    for (size_t i = 0; i < std::size(EndingSignals); ++i) {
        struct sigaction action = {};
        action.sa_handler = RemoveAndEnd;
        sigemptyset(&action.sa_mask);
        ::sigaction(EndingSignals[i], nullptr, &Previous[i]);
        // A signal that the caller ignores (a job started in the background) stays so.
        if (Previous[i].sa_handler != SIG_IGN)
            ::sigaction(EndingSignals[i], &action, nullptr);
    }
}

SimulationFolder::~SimulationFolder()
{
    for (size_t i = 0; m_handling && i < std::size(EndingSignals); ++i)
        ::sigaction(EndingSignals[i], &Previous[i], nullptr);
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
