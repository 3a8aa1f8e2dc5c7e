// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/outputerror.h"

#include "common/calccore/systemerrortext.h"
#include "lampowe/io/descriptoroutput.h"

#include <cerrno>
#include <ostream>

namespace lampowe {

// Turns a failed write into the line a user reads: what could not be written, chosen by the
// target, then the system's text for the errno. The exception carries only those two values, so
// the text is made when it is asked for.
QString OutputError::message() const
{
    QString failed;
    // There is no default, so that a compiler can warn when a new target has no text here.
    switch (m_target) {
    case Target::Results:
        failed = QStringLiteral("nie można zapisać wyników");
        break;
    case Target::Messages:
        failed = QStringLiteral("nie można zapisać komunikatów");
        break;
    case Target::TemporaryFile:
        failed = QStringLiteral("nie można zapisać projektów w pliku tymczasowym");
        break;
    }
    return failed + QStringLiteral(": ") + calc::SystemErrorText(m_error);
}

void CheckWritten(const std::ostream &stream, OutputError::Target target)
{
    if (stream.good())
        return;
    const auto *descriptor = dynamic_cast<const DescriptorOutput *>(stream.rdbuf());
    throw OutputError(target, descriptor && descriptor->error() != 0 ? descriptor->error() : EIO);
}

} // namespace lampowe
