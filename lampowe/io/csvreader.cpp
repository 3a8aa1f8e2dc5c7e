// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/csvreader.h"

#include "lampowe/design/rowlimit.h"
#include "lampowe/design/usageerror.h"

namespace lampowe {

CsvReader::CsvReader(QIODevice *device, std::optional<CsvDialect> dialect)
    : m_lines(device, MaxLineBytes), m_dialect(dialect)
{
}

bool CsvReader::readLine(QString &line)
{
    if (!m_lines.next(m_bytes))
        return false;
    // A spreadsheet's "Unicode text" is UTF-16: its byte order mark, or the zero bytes of its
    // ASCII letters, would otherwise be read as letters of their own.
    if (m_lines.number() == 1
        && (m_bytes.startsWith("\xFF\xFE") || m_bytes.startsWith("\xFE\xFF")
            || m_bytes.contains('\0')))
        throw UsageError(QStringLiteral("zapisany w UTF-16 (tekst Unicode), a czytany jest "
                                        "UTF-8: zapisz go jako CSV UTF-8 albo CSV "
                                        "(rozdzielany średnikami)"));
    // A quoted field may run over lines; the record as a whole stays within the limit.
    m_recordBytes += m_bytes.size() + 1;
    if (m_recordBytes > MaxLineBytes + 1)
        throw UsageError(
            QStringLiteral("wiersz %1: dłuższy niż %2 bajtów").arg(m_recordLine).arg(MaxLineBytes));
    line = QString::fromUtf8(m_bytes);
    return true;
}

bool CsvReader::next(QStringList &fields)
{
    QString text;
    do {
        m_recordBytes = 0;
        m_recordLine = m_lines.number() + 1;
        if (!readLine(text))
            return false;
    } while (text.trimmed().isEmpty());
    m_recordLine = m_lines.number();
    if (!m_dialect)
        m_dialect = CsvDialect::ofHeader(text);
    const QChar separator = QLatin1Char(m_dialect->separator);

    fields.clear();
    QString field;
    qsizetype pos = 0;
    for (;;) {
        // One field, starting at `pos`.
        field.clear();
        while (pos < text.size() && text[pos] == u' ')
            ++pos;
        if (pos < text.size() && text[pos] == u'"') {
            ++pos;
            for (;;) {
                if (pos == text.size()) {
                    field += u'\n';
                    if (!readLine(text))
                        throw UsageError(
                            QStringLiteral("wiersz %1: niezamknięty cudzysłów").arg(m_recordLine));
                    pos = 0;
                    continue;
                }
                if (text[pos] == u'"') {
                    if (pos + 1 < text.size() && text[pos + 1] == u'"') {
                        field += u'"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                field += text[pos++];
            }
            while (pos < text.size() && text[pos] == u' ')
                ++pos;
            if (pos < text.size() && text[pos] != separator)
                throw UsageError(QStringLiteral("wiersz %1: tekst za cudzysłowem zamykającym")
                                     .arg(m_lines.number()));
        } else {
            const qsizetype found = text.indexOf(separator, pos);
            const qsizetype end = found < 0 ? text.size() : found;
            field = text.mid(pos, end - pos);
            pos = end;
        }
        fields.append(field);
        if (pos >= text.size())
            return true;
        ++pos; // the separator
    }
}

} // namespace lampowe
