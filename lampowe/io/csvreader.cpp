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

// Reads CSV text from a device in layers. LineStream::fill() decodes raw bytes into a chunk of
// UTF-8, and LineStream::next() cuts lines from it. CsvReader::readRecord() joins lines while
// QuoteScan finds a quote open, and split() then parts the finished record into fields. The first
// record settles the dialect if none was given, and it must be settled before split() runs. Both
// line and record lengths are checked while reading, so an endless line or an unclosed quote
// cannot fill the memory.
constexpr qsizetype ChunkSize = 1 << 16;
// What the decoder sees of the file before it decides its encoding: a pipe may give less.
constexpr qint64 FirstBytes = 4096;

// Whether a line break in a record's text is inside quotes, the text fed a line at a time:
// the record's end is known before the dialect is, so a quote opens a field after any of the
// separators it may have.
class QuoteScan
{
public:
    explicit QuoteScan(QString separators) : m_separators(std::move(separators)) { }

    // The state lasts from one call to the next, so a field may span several calls. The rules must
    // agree with split(): spaces before a quote still leave the field at its start, while a quote
    // inside an unquoted field is plain text.
    void feed(QStringView text)
    {
        for (const QChar c : text) {
            const bool separator = m_separators.contains(c);
            switch (m_state) {
            case State::FieldStart:
                if (c == u'"')
                    m_state = State::Quoted;
                else if (!separator && c != u' ')
                    m_state = State::Unquoted;
                break;
            case State::Unquoted:
                if (separator)
                    m_state = State::FieldStart;
                break;
            case State::Quoted:
                if (c == u'"')
                    m_state = State::QuoteInQuoted;
                break;
            case State::QuoteInQuoted:
                // The meaning of a quote inside quotes depends on the character after it: a second
                // quote is a doubled one and the field goes on, a separator ends the field. Other
                // text is left for split() to judge.
                m_state = c == u'"' ? State::Quoted
                    : separator     ? State::FieldStart
                                    : State::Unquoted;
                break;
            }
        }
    }
    // A text that ends right after a closing quote is in QuoteInQuoted, which counts as closed, so
    // the record ends with that line.
    bool open() const { return m_state == State::Quoted; }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
    QString m_separators;
    State m_state = State::FieldStart;
};

} // namespace

LineStream::LineStream(QIODevice *device, qsizetype maxLength, TextEncoding encoding)
    : m_device(device), m_maxLength(maxLength), m_decoder(encoding)
{
}

bool LineStream::fill()
{
    m_chunk.clear();
    m_pos = 0;
    // Decoding may yield no text for the bytes read, so reading goes on until there is some or the
    // device has ended. After true, next() can count on a chunk that is not empty.
    while (m_chunk.isEmpty()) {
        if (m_ended)
            return false;
        m_raw.resize(ChunkSize);
        qint64 total = 0;
        do {
            // A device's end is only where a read gives nothing: atEnd() and size() are 0 for
            // the files of /proc, which have content.
            errno = 0;
            const qint64 got = m_device->read(m_raw.data() + total, ChunkSize - total);
            if (got < 0) {
                const int error = errno;
                throw UsageError(QStringLiteral("błąd odczytu w wierszu %1: %2")
                                     .arg(m_number + 1)
                                     .arg(error != 0
                                              ? calc::SystemErrorText(error)
                                              : QStringLiteral("urządzenie nie podaje danych")));
            }
            m_ended = got == 0;
            // Until the decoder has started, short reads are gathered to FirstBytes: a pipe giving
            // 1000 bytes at a time is read five times, to 5000. Afterwards one read is enough for
            // a round.
            total += got;
        } while (!m_ended && !m_decoder.started() && total < FirstBytes);
        // Called at the end too, with m_ended set, so that the decoder knows that no more bytes
        // follow; text it still gives is returned before fill() reports the end.
        m_decoder.decode(m_raw.constData(), total, m_ended, m_chunk);
    }
    return true;
}

bool LineStream::next(QByteArray &line)
{
    line.clear();
    bool any = false;
    for (;;) {
        // The end of the device closes a last line that has no LF; after a final LF there is no
        // further, empty line.
        if (m_pos >= m_chunk.size() && !fill()) {
            if (!any)
                return false;
            break;
        }
        any = true;
        const qsizetype newline = m_chunk.indexOf('\n', m_pos);
        const qsizetype end = newline < 0 ? m_chunk.size() : newline;
        // Tested before the append, so the line does not grow past the limit by more than one
        // byte. With a limit of 10, 11 bytes pass here, and the check below refuses them unless
        // the last was a CR.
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
    // Looked for in the assembled line, not in the chunk, because the CR and its LF may fall into
    // different chunks.
    m_crlf = line.endsWith('\r');
    if (m_crlf)
        line.chop(1);
    if (line.size() > m_maxLength)
        throw UsageError(
            QStringLiteral("wiersz %1: dłuższy niż %2 bajtów").arg(m_number + 1).arg(m_maxLength));
    ++m_number;
    return true;
}

CsvReader::CsvReader(QIODevice *device, std::optional<CsvDialect> dialect, TextEncoding encoding)
    : m_lines(device, MaxRecordBytes, encoding), m_dialect(dialect)
{
}

bool CsvReader::readLine(QString &line)
{
    if (!m_lines.next(m_bytes))
        return false;
    // A quoted field may run over lines; the record as a whole stays within the limit.
    m_recordBytes += m_bytes.size() + 1;
    if (m_recordBytes > MaxRecordBytes + 1)
        throw UsageError(QStringLiteral("wiersz %1: dłuższy niż %2 bajtów")
                             .arg(m_recordLine)
                             .arg(MaxRecordBytes));
    line = QString::fromUtf8(m_bytes);
    return true;
}

bool CsvReader::readRecord(QString &record)
{
    // A line of spaces is blank; one of tabs is a row of empty fields where tabs part them.
    const auto blank = [this](const QString &line) {
        return line.trimmed().isEmpty()
            && !(m_dialect && m_dialect->separator == '\t' && line.contains(u'\t'));
    };
    do {
        m_recordBytes = 0;
        // Set ahead of the read, so that a message from readLine() names the line being read.
        m_recordLine = m_lines.number() + 1;
        if (!readLine(record))
            return false;
    } while (blank(record));
    m_recordLine = m_lines.number();
    // Once the dialect is known, its separator alone starts a field: with ';', the quote in a,"b
    // is plain text and the record ends with its line.
    QuoteScan scan(m_dialect ? QString(QLatin1Char(m_dialect->separator)) : QStringLiteral(",;\t"));
    scan.feed(record);
    QString more;
    while (scan.open()) {
        const QString lineBreak =
            m_lines.endedInCrLf() ? QStringLiteral("\r\n") : QStringLiteral("\n");
        if (!readLine(more))
            throw UsageError(QStringLiteral("wiersz %1: niezamknięty cudzysłów").arg(m_recordLine));
        // readLine() has taken the break off; inside quotes it belongs to the field, so it is put
        // back as the file had it.
        record += lineBreak;
        record += more;
        scan.feed(lineBreak);
        scan.feed(more);
    }
    return true;
}

void CsvReader::split(const QString &record, QStringList &fields) const
{
    const QChar separator = QLatin1Char(m_dialect->separator);
    const qsizetype size = record.size();
    const auto lineAt = [&](qsizetype pos) {
        return m_recordLine + QStringView(record).left(pos).count(u'\n');
    };
    fields.clear();
    qsizetype pos = 0;
    for (;;) {
        // Spaces before an opening quote are passed over, but pos stays put, so that an unquoted
        // field keeps its leading spaces.
        qsizetype quote = pos;
        while (quote < size && record[quote] == u' ')
            ++quote;
        if (quote < size && record[quote] == u'"') {
            QString field;
            pos = quote + 1;
            for (;;) {
                if (pos == size)
                    throw UsageError(
                        QStringLiteral("wiersz %1: niezamknięty cudzysłów").arg(m_recordLine));
                if (record[pos] == u'"') {
                    if (pos + 1 < size && record[pos + 1] == u'"') {
                        field += u'"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                field += record[pos++];
            }
            while (pos < size && record[pos] == u' ')
                ++pos;
            if (pos < size && record[pos] != separator)
                throw UsageError(
                    QStringLiteral("wiersz %1: tekst za cudzysłowem zamykającym").arg(lineAt(pos)));
            fields.append(field);
        } else {
            const qsizetype found = record.indexOf(separator, pos);
            const qsizetype end = found < 0 ? size : found;
            fields.append(record.mid(pos, end - pos));
            pos = end;
        }
        if (pos >= size)
            return;
        // A separator at the very end leaves pos at size, and the next round adds an empty field:
        // "a;" gives two fields with ';'.
        ++pos; // the separator
    }
}

bool CsvReader::next(QStringList &fields)
{
    QString record;
    if (!readRecord(record))
        return false;
    if (!m_dialect)
        m_dialect = CsvDialect::ofHeader(record);
    split(record, fields);
    return true;
}

} // namespace lampowe
