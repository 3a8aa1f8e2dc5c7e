// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/app/run.h"
#include "lampowe/io/argumentbytes.h"
#include "lampowe/io/descriptoroutput.h"

#include <QFile>
#include <QLocale>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ostream>

namespace {

// A standard stream closed by the caller (">&-") keeps its number taken by /dev/null opened for
// reading alone: a file opened later cannot take the number and receive the results, and a
// write there fails with EBADF, as it would have.
void HoldClosedStandardStreams()
{
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF)
            continue;
        const int held = ::open("/dev/null", O_RDONLY);
        if (held >= 0 && held != descriptor)
            ::close(held);
    }
}

void DropQtMessage(QtMsgType, const QMessageLogContext &, const QString &) { }

} // namespace

int main(int argc, char *argv[])
{
    HoldClosedStandardStreams();
    // A reader that has gone shows as EPIPE, which ends the run with status 3 and its one line.
    std::signal(SIGPIPE, SIG_IGN);
    // Every message of ours is a Polish line of its own; none of Qt's reaches the user.
    qInstallMessageHandler(DropQtMessage);

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << lampowe::ArgumentText(argv[i]);
    QFile standardInput;
    // Read only for "--from -"; a closed standard input reads as empty.
    standardInput.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered);
    lampowe::DescriptorOutput outBuffer(STDOUT_FILENO);
    lampowe::DescriptorOutput errBuffer(STDERR_FILENO);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    return lampowe::RunLampowe(arguments, &standardInput, out, err, QLocale::system());
}
