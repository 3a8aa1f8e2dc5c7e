// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/descriptoroutput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>

namespace lampowe {

// Writes a stream's bytes straight to a file descriptor and remembers why a write failed, so that
// code holding only the stream can still report the errno. A short write goes on from where it
// stopped and an interrupted one is tried again; any other failure is kept in m_error, after which
// nothing more is written. The free functions reach that buffer through the stream's rdbuf().
std::streamsize DescriptorOutput::xsputn(const char *data, std::streamsize size)
{
    if (m_error != 0)
        return 0;
    std::streamsize done = 0;
    while (done < size) {
        const ssize_t written = ::write(m_descriptor, data + done, size_t(size - done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            m_error = errno;
            break;
        }
        if (written == 0) {
            m_error = EIO;
            break;
        }
        done += written;
    }
    return done;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c)
{
    // A call with eof has no byte to write; not_eof gives a value that means success, where eof
    // itself would mean failure.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

bool SameDestination(const std::ostream &a, const std::ostream &b)
{
    const auto *first = dynamic_cast<const DescriptorOutput *>(a.rdbuf());
    const auto *second = dynamic_cast<const DescriptorOutput *>(b.rdbuf());
    // A stream over another kind of buffer, such as a string stream, has no descriptor to compare
    // and counts as a separate destination.
    if (!first || !second)
        return false;
    struct stat one = {};
    struct stat other = {};
    // Where either cannot be looked at, keep the order as if they were one.
    if (::fstat(first->descriptor(), &one) != 0 || ::fstat(second->descriptor(), &other) != 0)
        return true;
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

void CheckWritten(const std::ostream &stream, OutputError::Target target)
{
    if (stream.good())
        return;
    const auto *descriptor = dynamic_cast<const DescriptorOutput *>(stream.rdbuf());
    throw OutputError(target, descriptor && descriptor->error() != 0 ? descriptor->error() : EIO);
}

} // namespace lampowe
