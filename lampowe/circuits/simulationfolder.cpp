// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/simulationfolder.h"

#include "common/calccore/systemerrortext.h"
#include "lampowe/design/errors.h"
#include "lampowe/design/temporaryfolder.h"

#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

extern char **environ; // NOLINT(readability-redundant-declaration): POSIX declares it nowhere

namespace lampowe {

namespace {

constexpr char StartFile[] = ".spiceinit";
constexpr char StartText[] = "* lampowe: no command of the user's ngspice set-up runs here\n";
constexpr int NameTries = 100;

// The variables through which ngspice 39 finds its start-up script, scripts, inputs and the
// precision of its measurements.
bool IsNgspiceVariable(const char *entry)
{
    return std::strncmp(entry, "SPICE_", 6) == 0 || std::strncmp(entry, "NGSPICE_", 8) == 0;
}

// The signals whose default ends the program, from outside (a user, a job control, a limit)
// or from within (abort, a fault): each removes the folder first. Their handler can only reach
// what a static holds: the descriptors, the folder's name and identity, written before it is
// installed, and the handling it replaced.
constexpr int EndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,
                                 SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE,
                                 SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
                                 SIGPROF, SIGIO,   SIGPWR,    SIGSYS};
struct sigaction Previous[std::size(EndingSignals)];
bool Handled[std::size(EndingSignals)];
int ParentDescriptor = -1;
int FolderDescriptor = -1;
char FolderName[64];
dev_t FolderDevice = 0;
ino_t FolderInode = 0;
pid_t Owner = 0; // the program, not a worker that inherited the handler

// The entries of the folder `descriptor`, one after the other, with calls that a signal
// handler may make; stops early when `each` returns true.
template<typename Each>
void ForEachEntry(int descriptor, Each each)
{
    alignas(dirent64) char buffer[2048];
    ::lseek(descriptor, 0, SEEK_SET);
    for (;;) {
        const long got = ::syscall(SYS_getdents64, descriptor, buffer, sizeof buffer);
        if (got <= 0)
            return;
        for (long at = 0; at < got;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(buffer + at);
            at += entry->d_reclen;
            const char *name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            if (each(name, entry->d_ino))
                return;
        }
    }
}

// Whatever ngspice left in the folder and the folder itself, wherever it was renamed to in
// the folder of temporary files; links are removed, never followed.
void RemoveFolder(int parent, int folder, const char *name, dev_t device, ino_t inode)
{
    for (int pass = 0; pass < 3; ++pass)
        ForEachEntry(folder, [folder](const char *entry, ino_t) {
            if (::unlinkat(folder, entry, 0) != 0 && errno == EISDIR)
                ::unlinkat(folder, entry, AT_REMOVEDIR);
            return false;
        });
    const auto ours = [&](const char *entry) {
        struct stat status = {};
        return ::fstatat(parent, entry, &status, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISDIR(status.st_mode) && status.st_dev == device && status.st_ino == inode;
    };
    if (ours(name)) {
        ::unlinkat(parent, name, AT_REMOVEDIR);
        return;
    }
    ForEachEntry(parent, [&](const char *entry, ino_t entryInode) {
        if (entryInode != inode || !ours(entry))
            return false;
        ::unlinkat(parent, entry, AT_REMOVEDIR);
        return true;
    });
}

void RemoveAndEnd(int signal)
{
    const int saved = errno;
    if (::getpid() == Owner)
        RemoveFolder(ParentDescriptor, FolderDescriptor, FolderName, FolderDevice, FolderInode);
    // Then the signal ends the program as it would have, with its status, once this returns
    // (a fault happens again).
    for (size_t i = 0; i < std::size(EndingSignals); ++i)
        if (EndingSignals[i] == signal)
            ::sigaction(signal, &Previous[i], nullptr);
    errno = saved;
    ::raise(signal);
}

UsageError Failed(int error)
{
    return UsageError(QStringLiteral("nie można utworzyć folderu dla symulacji: %1")
                          .arg(calc::SystemErrorText(error != 0 ? error : EIO)));
}

QByteArray RandomName()
{
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name("lampowe-ngspice-");
    for (int i = 0; i < 10; ++i)
        name += Letters[QRandomGenerator::system()->bounded(int(sizeof Letters - 1))];
    return name;
}

bool WriteStartFile(int folder)
{
    const int descriptor =
        ::openat(folder, StartFile, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const auto length = qsizetype(sizeof StartText - 1);
    const bool written =
        descriptor >= 0 && ::write(descriptor, StartText, size_t(length)) == length;
    const int error = errno;
    if (descriptor >= 0 && ::close(descriptor) != 0 && written)
        return false;
    errno = error;
    return written;
}

// What takeFolder() gives for a folder that another user took away from under its name.
bool TakenAway(int error)
{
    return error == ENOENT || error == ELOOP || error == ENOTDIR || error == EPERM;
}

// The ending signals that come from outside (not a fault of this process, which cannot wait):
// held from the folder's making until its handlers are there, so that a Ctrl-C in between
// finds them and leaves no folder behind. Gives the mask to put back.
sigset_t HoldOutsideSignals()
{
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : EndingSignals)
        if (signal != SIGILL && signal != SIGTRAP && signal != SIGBUS && signal != SIGFPE
            && signal != SIGSEGV && signal != SIGSYS)
            sigaddset(&held, signal);
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &held, &before);
    return before;
}

} // namespace

int SimulationFolder::takeFolder()
{
    // The folder made a moment ago, or one swapped in for it meanwhile: only a folder of this
    // user, no link, is taken (and emptied when that fails), and it is private whatever the
    // umask made of it.
    m_folder =
        ::openat(m_parent, m_name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status = {};
    if (m_folder < 0 || ::fstat(m_folder, &status) != 0)
        return errno;
    if (status.st_uid != ::geteuid())
        return EPERM;
    m_device = status.st_dev;
    m_inode = status.st_ino;
    if (::fchmod(m_folder, 0700) != 0 || !WriteStartFile(m_folder))
        return errno != 0 ? errno : EIO;
    return 0;
}

void SimulationFolder::make()
{
    const QByteArray temporary = TemporaryFolder();
    m_parent = ::open(temporary.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_parent < 0)
        throw Failed(errno);
    int error = EEXIST;
    for (int attempt = 0; attempt < NameTries && error != 0; ++attempt) {
        m_name = RandomName();
        if (::mkdirat(m_parent, m_name.constData(), 0700) != 0) {
            error = errno;
            if (error == EEXIST)
                continue;
            break;
        }
        error = takeFolder();
        if (!TakenAway(error))
            break;
        // Renamed before it could be opened, a link or another's folder in its place: it is
        // beyond reach, and another name is tried.
        if (m_folder >= 0)
            ::close(m_folder);
        m_folder = -1;
    }
    if (error != 0) {
        if (m_folder >= 0 && m_inode != 0)
            RemoveFolder(m_parent, m_folder, m_name.constData(), m_device, m_inode);
        if (m_folder >= 0)
            ::close(m_folder);
        ::close(m_parent);
        throw Failed(error);
    }
}

SimulationFolder::SimulationFolder()
{
    const sigset_t before = HoldOutsideSignals();
    try {
        make();
    } catch (...) {
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        throw;
    }
    ParentDescriptor = m_parent;
    FolderDescriptor = m_folder;
    std::memcpy(FolderName, m_name.constData(), size_t(m_name.size()) + 1);
    FolderDevice = m_device;
    FolderInode = m_inode;
    Owner = ::getpid();
    for (size_t i = 0; i < std::size(EndingSignals); ++i) {
        struct sigaction action = {};
        action.sa_handler = RemoveAndEnd;
        // A second ending signal waits until the first has removed the folder: two removals
        // at once would share the descriptors' offsets.
        sigfillset(&action.sa_mask);
        ::sigaction(EndingSignals[i], nullptr, &Previous[i]);
        // A signal that the caller ignores (a job started in the background), or that
        // something else handles, stays so.
        Handled[i] = Previous[i].sa_handler == SIG_DFL;
        if (Handled[i])
            ::sigaction(EndingSignals[i], &action, nullptr);
    }
    // A signal that came meanwhile is handled now, the folder with it.
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

SimulationFolder::~SimulationFolder()
{
    // Removed before the handling goes, so that a signal meanwhile leaves nothing either.
    RemoveFolder(m_parent, m_folder, m_name.constData(), m_device, m_inode);
    for (size_t i = 0; i < std::size(EndingSignals); ++i)
        if (Handled[i])
            ::sigaction(EndingSignals[i], &Previous[i], nullptr);
    ::close(m_folder);
    ::close(m_parent);
}

int SimulationFolder::enter() const
{
    for (size_t i = 0; i < std::size(EndingSignals); ++i)
        if (Handled[i])
            ::sigaction(EndingSignals[i], &Previous[i], nullptr);
    if (::fchdir(m_folder) != 0)
        return errno;
    std::vector<std::string> dropped;
    for (char **entry = environ; *entry; ++entry)
        if (IsNgspiceVariable(*entry))
            dropped.emplace_back(*entry, std::strcspn(*entry, "="));
    for (const std::string &name : dropped)
        ::unsetenv(name.c_str());
    ::unsetenv("USERPROFILE");
    // The current folder, whatever name it goes by now.
    if (::setenv("HOME", ".", 1) != 0)
        return errno;
    return 0;
}

} // namespace lampowe
