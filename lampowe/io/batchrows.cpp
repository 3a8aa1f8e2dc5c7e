// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/batchrows.h"

#include "lampowe/design/errors.h"

#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace lampowe {

BatchRows::BatchRows(qsizetype width) : m_width(size_t(width)) { }

BatchRows::~BatchRows() = default;

void BatchRows::writeBlock()
{
    if (!m_spill) {
        // Never asked for its name, the file is made with O_TMPFILE and has none to leave.
        m_spill = std::make_unique<QTemporaryFile>();
        errno = 0;
        if (!m_spill->open())
            throw OutputError(OutputError::Target::TemporaryFile, errno != 0 ? errno : EIO);
    }
    const qint64 bytes = qint64(m_block.size()) * qint64(sizeof(double));
    errno = 0;
    if (m_spill->write(reinterpret_cast<const char *>(m_block.data()), bytes) != bytes)
        throw OutputError(OutputError::Target::TemporaryFile, errno != 0 ? errno : EIO);
    m_block.clear();
}

void BatchRows::append(const QList<double> &row)
{
    if (size_t(row.size()) != m_width)
        throw std::logic_error("a batch row of another width than its header");
    if (m_block.size() + m_width > MemoryValues)
        writeBlock();
    m_block.insert(m_block.end(), row.cbegin(), row.cend());
    ++m_rows;
}

void BatchRows::finish()
{
    m_pos = 0;
    m_given = 0;
    if (!m_spill)
        return;
    writeBlock();
    errno = 0;
    if (!m_spill->flush() || !m_spill->seek(0))
        throw OutputError(OutputError::Target::TemporaryFile, errno != 0 ? errno : EIO);
}

bool BatchRows::readBlock()
{
    const size_t rowsPerBlock = m_width == 0 ? 1 : MemoryValues / m_width;
    const size_t values = rowsPerBlock * m_width;
    m_block.resize(values);
    const qint64 bytes = qint64(values) * qint64(sizeof(double));
    errno = 0;
    const qint64 got = m_spill->read(reinterpret_cast<char *>(m_block.data()), bytes);
    if (got < 0 || got % qint64(sizeof(double) * std::max<size_t>(m_width, 1)) != 0)
        throw OutputError(OutputError::Target::TemporaryFile, errno != 0 ? errno : EIO);
    m_block.resize(size_t(got) / sizeof(double));
    m_pos = 0;
    return got > 0;
}

bool BatchRows::next(QList<double> &row)
{
    if (m_given >= m_rows)
        return false;
    row.resize(qsizetype(m_width));
    if (m_width > 0) {
        if (m_pos + m_width > m_block.size() && (!m_spill || !readBlock()))
            throw OutputError(OutputError::Target::TemporaryFile, EIO);
        std::copy_n(m_block.begin() + qsizetype(m_pos), m_width, row.begin());
        m_pos += m_width;
    }
    ++m_given;
    return true;
}

} // namespace lampowe
