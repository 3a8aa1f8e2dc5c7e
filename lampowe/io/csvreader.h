// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/io/csvdialect.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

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

// Records of a CSV text in UTF-8, read once as a stream: fields separated by the dialect's
// separator, a field in double quotes may hold separators, line breaks and doubled quotes;
// lines end in LF or CR LF; a byte order mark at the start and blank lines are skipped. No
// record may be longer than MaxRecordBytes, line breaks in quotes included. A text in UTF-16
// is refused, saying so.
class CsvReader
{
public:
    // Without a dialect, the first record's line decides it (CsvDialect::ofHeader).
    explicit CsvReader(QIODevice *device, std::optional<CsvDialect> dialect = std::nullopt);

    // The next record; false at the end. Throws UsageError for a quote left open, stray text
    // after a closing quote, a record over the limit or a failed read.
    bool next(QStringList &fields);
    // The line on which the last record began, counted from 1.
    qint64 line() const { return m_recordLine; }
    // The dialect, once the first record is read.
    const CsvDialect &dialect() const { return *m_dialect; }

private:
    bool readLine(QString &line);

    LineStream m_lines;
    std::optional<CsvDialect> m_dialect;
    QByteArray m_bytes;
    qint64 m_recordLine = 0;
    qsizetype m_recordBytes = 0;
};

} // namespace lampowe
