// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/checkedlabels.h"

#include "lampowe/design/errors.h"

#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace lampowe {

// Gathers label texts in a memory block and moves the block to a temporary file when it outgrows
// MemoryBytes. After finish(), next() rebuilds the rows through readBytes(), which reads from the
// file if there is one and else from the block. So m_spill decides where the data is, and it must
// not change between finish() and the last next().
CheckedLabels::CheckedLabels(qsizetype width) : m_width(width) { }

CheckedLabels::~CheckedLabels() = default;

void CheckedLabels::writeBlock()
{
    if (!m_spill) {
        // Never asked for its name, the file is made with O_TMPFILE and has none to leave.
        m_spill = std::make_unique<QTemporaryFile>();
        // Cleared so that an old error is not reported for this call; EIO stands in when the call
        // fails without setting errno.
        errno = 0;
        if (!m_spill->open())
            throw OutputError(OutputError::Target::TemporaryFile, errno != 0 ? errno : EIO);
    }
    errno = 0;
    if (m_spill->write(m_block) != m_block.size())
        throw OutputError(OutputError::Target::TemporaryFile, errno != 0 ? errno : EIO);
    m_block.clear();
}

void CheckedLabels::append(const QStringList &row)
{
    if (row.size() != m_width)
        throw std::logic_error("a row of labels of another width than its header");
    for (const QString &text : row) {
        const QByteArray bytes = text.toUtf8();
        const auto size = quint32(bytes.size());
        char length[sizeof size];
        std::memcpy(length, &size, sizeof size);
        m_block.append(length, sizeof size);
        m_block.append(bytes);
    }
    // Checked after a whole row, so the block can pass MemoryBytes by up to one row before it is
    // written.
    if (m_block.size() > MemoryBytes)
        writeBlock();
    ++m_rows;
}

void CheckedLabels::finish()
{
    m_pos = 0;
    m_given = 0;
    if (!m_spill)
        return;
    // The rows since the last full block are still in memory and must follow the others into the
    // file, since readBytes() looks at the file alone once it exists.
    writeBlock();
    errno = 0;
    if (!m_spill->flush() || !m_spill->seek(0))
        throw OutputError(OutputError::Target::TemporaryFile, errno != 0 ? errno : EIO);
}

bool CheckedLabels::readBytes(char *to, qint64 count)
{
    if (m_spill) {
        errno = 0;
        if (m_spill->read(to, count) != count)
            throw OutputError(OutputError::Target::TemporaryFile, errno != 0 ? errno : EIO);
        return true;
    }
    if (m_pos + count > m_block.size())
        return false;
    std::memcpy(to, m_block.constData() + m_pos, size_t(count));
    m_pos += count;
    return true;
}

bool CheckedLabels::next(QStringList &row)
{
    if (m_given >= m_rows)
        return false;
    row.resize(m_width);
    QByteArray bytes;
    for (QString &text : row) {
        quint32 size = 0;
        char length[sizeof size];
        if (!readBytes(length, sizeof size))
            throw OutputError(OutputError::Target::TemporaryFile, EIO);
        std::memcpy(&size, length, sizeof size);
        bytes.resize(qsizetype(size));
        // An empty text has a length of 0 and no bytes after it, so there is nothing to read.
        if (size > 0 && !readBytes(bytes.data(), size))
            throw OutputError(OutputError::Target::TemporaryFile, EIO);
        text = QString::fromUtf8(bytes);
    }
    ++m_given;
    return true;
}

} // namespace lampowe
