// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/design/errors.h"

#include <iosfwd>
#include <streambuf>

namespace lampowe {

// An unbuffered stream buffer over a file descriptor that keeps the errno of a failed write,
// which std::cout forgets; the writers buffer the rows themselves.
class DescriptorOutput : public std::streambuf
{
public:
    explicit DescriptorOutput(int descriptor) : m_descriptor(descriptor) { }

    int descriptor() const { return m_descriptor; }
    // The errno of the first write that failed; 0 while none has.
    int error() const { return m_error; }

protected:
    std::streamsize xsputn(const char *data, std::streamsize size) override;
    int_type overflow(int_type c) override;

private:
    int m_descriptor;
    int m_error = 0;
};

// Whether both streams write to one file, pipe or terminal (the same device and inode under
// their descriptors), where the order of what each of them writes shows.
bool SameDestination(const std::ostream &a, const std::ostream &b);

// Throws OutputError when `stream` has failed; the errno is the DescriptorOutput's under it,
// or EIO for a stream of any other kind.
void CheckWritten(const std::ostream &stream, OutputError::Target target);

} // namespace lampowe
