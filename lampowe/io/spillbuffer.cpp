// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/spillbuffer.h"

#include "lampowe/design/errors.h"
#include "lampowe/design/temporaryfolder.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace lampowe {

namespace {

// Keeps bytes in one memory block and moves it to a temporary file when the next append would not
// fit. The order is append(), then finish() once, then read() until it gives false; m_block serves
// first for writing and then for reading. If no file was needed, read() takes the bytes straight
// from that block. Otherwise finish() writes out the last part and rewinds, and refill() brings
// the bytes back a block at a time. File failures are thrown with their errno, or EIO where none
// was set.
[[noreturn]] void TemporaryFileFailed()
{
    throw OutputError(OutputError::Target::TemporaryFile, errno != 0 ? errno : EIO);
}

// A file without a name in the folder of temporary files, so that none is left behind however
// the run ends; where that folder's file system makes none such, one named and unlinked at once.
int UnnamedFile(const QByteArray &folder)
{
    const int descriptor = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // EOPNOTSUPP comes from a file system without O_TMPFILE and EISDIR from a kernel that does not
    // know the flag; after any other failure no named file is tried.
    if (descriptor >= 0 || (errno != EOPNOTSUPP && errno != EISDIR))
        return descriptor;
    QByteArray name = folder + "/lampowe-batch-XXXXXX";
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(name.constData());
    return named;
}

} // namespace

SpillBuffer::SpillBuffer(qsizetype memoryBytes) : m_memory(memoryBytes) { }

SpillBuffer::~SpillBuffer() = default;

void SpillBuffer::spill()
{
    if (!m_file) {
        const QByteArray folder = TemporaryFolder();
        // Cleared so that an errno left by an earlier call is not reported as the cause.
        errno = 0;
        const int descriptor = UnnamedFile(folder);
        if (descriptor < 0)
            TemporaryFileFailed();
        m_file = std::make_unique<QFile>();
        if (!m_file->open(descriptor, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
            ::close(descriptor);
            TemporaryFileFailed();
        }
    }
    errno = 0;
    if (m_file->write(m_block) != m_block.size())
        TemporaryFileFailed();
    m_block.clear();
}

void SpillBuffer::append(const char *data, qsizetype size)
{
    // An append is not split between file and block: with a bound of 100, 90 bytes held and 20
    // more to come, the 90 go to the file first. One larger than the bound is taken whole into the
    // empty block.
    if (m_block.size() + size > m_memory && !m_block.isEmpty())
        spill();
    m_block.append(data, size);
}

void SpillBuffer::finish()
{
    m_pos = 0;
    if (!m_file)
        return;
    spill();
    errno = 0;
    if (!m_file->flush() || !m_file->seek(0))
        TemporaryFileFailed();
}

bool SpillBuffer::refill()
{
    if (!m_file)
        return false;
    m_block.resize(m_memory);
    errno = 0;
    const qint64 got = m_file->read(m_block.data(), m_memory);
    if (got < 0)
        TemporaryFileFailed();
    m_block.resize(qsizetype(got));
    m_pos = 0;
    return got > 0;
}

bool SpillBuffer::read(char *to, qsizetype size)
{
    qsizetype done = 0;
    while (done < size) {
        if (m_pos == m_block.size() && !refill()) {
            if (done == 0)
                return false;
            // The bytes may end only between two reads; running out inside one means that fewer
            // were stored than the caller counts on.
            errno = EIO;
            TemporaryFileFailed();
        }
        const qsizetype part = std::min(size - done, m_block.size() - m_pos);
        std::memcpy(to + done, m_block.constData() + m_pos, size_t(part));
        m_pos += part;
        done += part;
    }
    return true;
}

} // namespace lampowe
