// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/spillbuffer.h"

#include "lampowe/design/errors.h"

#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace lampowe {

namespace {

[[noreturn]] void TemporaryFileFailed()
{
    throw OutputError(OutputError::Target::TemporaryFile, errno != 0 ? errno : EIO);
}

} // namespace

SpillBuffer::SpillBuffer(qsizetype memoryBytes) : m_memory(memoryBytes) { }

SpillBuffer::~SpillBuffer() = default;

void SpillBuffer::spill()
{
    if (!m_file) {
        // Never asked for its name, the file is made with O_TMPFILE and has none to leave.
        m_file = std::make_unique<QTemporaryFile>();
        errno = 0;
        if (!m_file->open())
            TemporaryFileFailed();
    }
    errno = 0;
    if (m_file->write(m_block) != m_block.size())
        TemporaryFileFailed();
    m_block.clear();
}

void SpillBuffer::append(const char *data, qsizetype size)
{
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
