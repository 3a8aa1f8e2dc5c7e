// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/csvreader.h"

#include "common/calccore/systemerrortext.h"
#include "lampowe/design/errors.h"
#include "lampowe/design/limits.h"

#include <QIODevice>

#include <cerrno>

namespace lampowe {
namespace {

constexpr qsizetype ChunkSize = 1 << 16;

} // namespace

LineStream::LineStream(QIODevice *device, qsizetype maxLength)
    : m_device(device), m_maxLength(maxLength)
{
}

bool LineStream::fill()
{
    if (m_ended)
        return false;
    m_chunk.resize(ChunkSize);
    m_pos = 0;
    // A device's end is only where a read gives nothing: atEnd() and size() are 0 for the
    // files of /proc, which have content.
    errno = 0;
    const qint64 got = m_device->read(m_chunk.data(), ChunkSize);
    if (got < 0) {
        const int error = errno;
        throw UsageError(QStringLiteral("błąd odczytu w wierszu %1: %2")
                             .arg(m_number + 1)
                             .arg(error != 0 ? calc::SystemErrorText(error)
                                             : QStringLiteral("urządzenie nie podaje danych")));
    }
    m_chunk.resize(got);
    m_ended = got == 0;
    return !m_ended;
}

bool LineStream::next(QByteArray &line)
{
    line.clear();
    bool any = false;
    for (;;) {
        if (m_pos >= m_chunk.size() && !fill()) {
            if (!any)
                return false;
            break;
        }
        any = true;
        const qsizetype newline = m_chunk.indexOf('\n', m_pos);
        const qsizetype end = newline < 0 ? m_chunk.size() : newline;
        if (line.size() + (end - m_pos) > m_maxLength + 1) // room for a CR before the LF
            throw UsageError(QStringLiteral("wiersz %1: dłuższy niż %2 bajtów")
                                 .arg(m_number + 1)
                                 .arg(m_maxLength));
        line.append(m_chunk.constData() + m_pos, end - m_pos);
        m_pos = end;
        if (newline >= 0) {
            ++m_pos;
            break;
        }
    }
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.size() > m_maxLength)
        throw UsageError(
            QStringLiteral("wiersz %1: dłuższy niż %2 bajtów").arg(m_number + 1).arg(m_maxLength));
    if (m_number == 0 && line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    ++m_number;
    return true;
}

CsvReader::CsvReader(QIODevice *device, std::optional<CsvDialect> dialect)
    : m_lines(device, MaxRecordBytes), m_dialect(dialect)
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
    if (m_recordBytes > MaxRecordBytes + 1)
        throw UsageError(QStringLiteral("wiersz %1: dłuższy niż %2 bajtów")
                             .arg(m_recordLine)
                             .arg(MaxRecordBytes));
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
