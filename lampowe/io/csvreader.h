// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/io/csvdialect.h"
#include "lampowe/io/textdecoder.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

class QIODevice;

namespace lampowe {
// The lines of a device's text, read once, in order and in chunks, whatever the device is: a
// file, a pipe, a FIFO, a device, a file that reports its size as 0; in UTF-8, whatever the
// file's encoding (TextDecoder). A line longer than the limit is refused as soon as the limit
// is passed, so that no more than the limit and one chunk is ever held, whatever the input.
class LineStream
{
public:
    LineStream(QIODevice *device, qsizetype maxLength, TextEncoding encoding = {});

    // The next line, without its LF or CR LF; false at the end. Throws UsageError for a line
    // over the limit, a failed read or a byte that is no character.
    bool next(QByteArray &line);
    // The number of the line last returned, counted from 1.
    qint64 number() const { return m_number; }
    // Whether the line last returned ended in CR LF.
    bool endedInCrLf() const { return m_crlf; }
    const TextDecoder &decoder() const { return m_decoder; }

private:
    bool fill();

    QIODevice *m_device;
    qsizetype m_maxLength;
    TextDecoder m_decoder;
    QByteArray m_raw;
    QByteArray m_chunk;
    qsizetype m_pos = 0;
    bool m_ended = false;
    bool m_crlf = false;
    qint64 m_number = 0;
};

// Records of a CSV text, read once as a stream: fields separated by the dialect's separator,
// a field in double quotes may hold separators, line breaks (kept as the file has them, LF or
// CR LF) and doubled quotes; lines end in LF or CR LF; blank lines are skipped. A field is its
// text as it stands, spaces and all. No record may be longer than MaxRecordBytes (in UTF-8),
// line breaks in quotes included.
class CsvReader
{
public:
    // Without a dialect, the first record decides it (CsvDialect::ofHeader), its quoted line
    // breaks and all.
    explicit CsvReader(QIODevice *device, std::optional<CsvDialect> dialect = std::nullopt,
                       TextEncoding encoding = {});

    // The next record; false at the end. Throws UsageError for a quote left open, stray text
    // after a closing quote, a record over the limit, a failed read or a byte that is no
    // character of the file's encoding.
    bool next(QStringList &fields);
    // The line on which the last record began, counted from 1.
    qint64 line() const { return m_recordLine; }
    // The dialect, once the first record is read.
    const CsvDialect &dialect() const { return *m_dialect; }
    // The encoding read by, and whether it was chosen for a file that is not UTF-8.
    const TextDecoder &decoder() const { return m_lines.decoder(); }

private:
    bool readLine(QString &line);
    bool readRecord(QString &record);
    void split(const QString &record, QStringList &fields) const;

    LineStream m_lines;
    std::optional<CsvDialect> m_dialect;
    QByteArray m_bytes;
    qint64 m_recordLine = 0;
    qsizetype m_recordBytes = 0;
};

} // namespace lampowe
