// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/io/spillbuffer.h"

#include <QStringList>

namespace lampowe {

// The texts of a batch's label columns (a name, a note), row by row beside BatchRows:
// in memory up to MemoryBytes, beyond that in an unnamed temporary file, so that memory stays
// bounded whatever the number of rows.
class BatchLabels
{
public:
    static constexpr qsizetype MemoryBytes = qsizetype(1) << 20;

    explicit BatchLabels(qsizetype width);
    ~BatchLabels();

    // Throws OutputError when the temporary file cannot take it.
    void append(const QStringList &row);
    // Ends the appending; next() gives the rows from the first.
    void finish();
    // The next row; false after the last one. Throws OutputError for a failed read.
    bool next(QStringList &row);

private:
    qsizetype m_width;
    qint64 m_rows = 0;
    qint64 m_given = 0;
    SpillBuffer m_texts; // each text as its UTF-8 length (4 bytes) and its bytes
};

} // namespace lampowe
