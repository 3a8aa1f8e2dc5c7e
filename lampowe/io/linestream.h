// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class QIODevice;

namespace lampowe {

// The lines of a device, read once, in order and in chunks, whatever the device is: a file,
// a pipe, a FIFO, a device, a file that reports its size as 0. A line longer than the limit
// is refused as soon as the limit is passed, so that no more than the limit and one chunk is
// ever held, whatever the input.
class LineStream
{
public:
    LineStream(QIODevice *device, qsizetype maxLength);

    // The next line, without its LF or CR LF, and without a byte order mark on the first;
    // false at the end. Throws UsageError for a line over the limit or a failed read.
    bool next(QByteArray &line);
    // The number of the line last returned, counted from 1.
    qint64 number() const { return m_number; }

private:
    bool fill();

    QIODevice *m_device;
    qsizetype m_maxLength;
    QByteArray m_chunk;
    qsizetype m_pos = 0;
    bool m_ended = false;
    qint64 m_number = 0;
};

} // namespace lampowe
