// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/io/csvdialect.h"
#include "lampowe/io/linestream.h"

#include <QStringList>

#include <optional>

class QIODevice;

namespace lampowe {

// Records of a CSV text in UTF-8, read once as a stream: fields separated by the dialect's
// separator, a field in double quotes may hold separators, line breaks and doubled quotes;
// lines end in LF or CR LF; a byte order mark at the start and blank lines are skipped. No
// record may be longer than MaxLineBytes, line breaks in quotes included. A text in UTF-16 is
// refused, saying so.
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
