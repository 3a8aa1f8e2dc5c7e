// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/descriptoroutput.h"

#include <unistd.h>

#include <cerrno>
#include <ostream>

namespace lampowe {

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
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

void CheckWritten(const std::ostream &stream, OutputError::Target target)
{
    if (stream.good())
        return;
    const auto *descriptor = dynamic_cast<const DescriptorOutput *>(stream.rdbuf());
    throw OutputError(target, descriptor && descriptor->error() != 0 ? descriptor->error() : EIO);
}

} // namespace lampowe
