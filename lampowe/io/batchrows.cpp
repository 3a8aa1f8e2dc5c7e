// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/batchrows.h"

#include "lampowe/design/errors.h"

#include <cerrno>
#include <stdexcept>

namespace lampowe {

// Keeps rows of doubles as raw bytes in a SpillBuffer, for one pass of writing and then reading:
// append(), finish(), next(). The width is held once for all rows, so their count is what tells
// next() where to stop.
BatchRows::BatchRows(qsizetype width)
    : m_width(width), m_values(qsizetype(MemoryValues * sizeof(double)))
{
}

BatchRows::~BatchRows() = default;

void BatchRows::append(const QList<double> &row)
{
    if (row.size() != m_width)
        throw std::logic_error("a batch row of another width than its header");
    // The bytes are copied unconverted, so the values come back bit for bit; a row of nine doubles
    // takes 72 bytes.
    m_values.append(reinterpret_cast<const char *>(row.constData()),
                    m_width * qsizetype(sizeof(double)));
    ++m_rows;
}

void BatchRows::finish()
{
    m_given = 0;
    m_values.finish();
}

bool BatchRows::next(QList<double> &row)
{
    if (m_given >= m_rows)
        return false;
    row.resize(m_width);
    if (!m_values.read(reinterpret_cast<char *>(row.data()), m_width * qsizetype(sizeof(double))))
        throw OutputError(OutputError::Target::TemporaryFile, EIO);
    ++m_given;
    return true;
}

} // namespace lampowe
