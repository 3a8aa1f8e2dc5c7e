// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/io/spillbuffer.h"

#include <QList>

namespace lampowe {

// The checked rows of a batch, kept from the one reading of the file until they are computed:
// the parsed doubles, in memory while they fit in one block of MemoryValues, then in an
// unnamed temporary file written and read a block at a time (SpillBuffer). Its memory stays one
// block whatever the number of rows (a million rows of nine doubles are 72 MB).
class BatchRows
{
public:
    static constexpr size_t MemoryValues = size_t(1) << 17; // 1 MiB of doubles

    explicit BatchRows(qsizetype width);
    ~BatchRows();

    qint64 rows() const { return m_rows; }
    // Throws OutputError when the temporary file cannot take it.
    void append(const QList<double> &row);
    // Ends the appending; next() gives the rows from the first.
    void finish();
    // The next row; false after the last one. Throws OutputError for a failed read.
    bool next(QList<double> &row);

private:
    qsizetype m_width;
    qint64 m_rows = 0;
    qint64 m_given = 0;
    SpillBuffer m_values;
};

} // namespace lampowe
