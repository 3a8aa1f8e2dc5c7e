// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

class QIODevice;

namespace lampowe {

// Records of a CSV text in UTF-8: fields separated by commas, a field in double quotes may
// hold commas, line breaks and doubled quotes; lines end in LF or CR LF; a byte order mark
// at the start and blank lines are skipped.
class CsvReader
{
public:
    explicit CsvReader(QIODevice *device);

    // The next record; false at the end. Throws UsageError for a quote left open or stray
    // text after a closing quote.
    bool next(QStringList &fields);
    // The line on which the last record began, counted from 1.
    qint64 line() const { return m_recordLine; }

private:
    bool readLine(QString &line);

    QIODevice *m_device;
    qint64 m_line = 0;
    qint64 m_recordLine = 0;
};

} // namespace lampowe
