// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <memory>

class QFile;

namespace lampowe {

// Bytes written once and read back once from the first: in memory up to a bound, beyond it in
// an unnamed temporary file written and read a block of that size at a time, so that memory
// stays one block whatever goes through.
class SpillBuffer
{
public:
    explicit SpillBuffer(qsizetype memoryBytes);
    ~SpillBuffer();

    // Throws OutputError when the temporary file cannot take it, UsageError when the folder of
    // temporary files does not exist (TemporaryFolder).
    void append(const char *data, qsizetype size);
    // Ends the appending; read() goes on from the first byte.
    void finish();
    // Exactly `size` bytes; false when nothing is left. Throws OutputError for a failed or short
    // read.
    bool read(char *to, qsizetype size);

private:
    void spill();
    bool refill();

    qsizetype m_memory;
    QByteArray m_block;
    qsizetype m_pos = 0;
    std::unique_ptr<QFile> m_file;
};

} // namespace lampowe
