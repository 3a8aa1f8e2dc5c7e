// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QStringList>

#include <memory>

class QTemporaryFile;

namespace lampowe {

// The texts of a batch's label columns (a name, a note), row by row beside CheckedDesigns:
// in memory up to MemoryBytes, beyond that in an unnamed temporary file, so that memory stays
// bounded whatever the number of rows.
class CheckedLabels
{
public:
    static constexpr qsizetype MemoryBytes = qsizetype(1) << 20;

    explicit CheckedLabels(qsizetype width);
    ~CheckedLabels();

    // Throws OutputError when the temporary file cannot take it.
    void append(const QStringList &row);
    // Ends the appending; next() gives the rows from the first.
    void finish();
    // The next row; false after the last one. Throws OutputError for a failed read.
    bool next(QStringList &row);

private:
    void writeBlock();
    bool readBytes(char *to, qint64 count);

    qsizetype m_width;
    qint64 m_rows = 0;
    qint64 m_given = 0;
    QByteArray m_block; // each text as its UTF-8 length (4 bytes) and its bytes
    qsizetype m_pos = 0;
    std::unique_ptr<QTemporaryFile> m_spill;
};

} // namespace lampowe
