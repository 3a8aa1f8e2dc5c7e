// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/csvreader.h"

#include "lampowe/usageerror.h"

#include <QIODevice>

namespace lampowe {

CsvReader::CsvReader(QIODevice *device) : m_device(device) { }

bool CsvReader::readLine(QString &line)
{
    if (m_device->atEnd())
        return false;
    QByteArray bytes = m_device->readLine();
    // A read that brings nothing at the end is no line. A blank line in the text still brings its
    // line break and so is counted.
    if (bytes.isEmpty() && m_device->atEnd())
        return false;
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    // Tested after the LF is gone, since only then is the CR of a CR LF the last byte.
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    // The count is still 0 only for the first line, so the same bytes at the start of a later line
    // stay as text.
    if (m_line == 0 && bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    ++m_line;
    line = QString::fromUtf8(bytes);
    return true;
}

bool CsvReader::next(QStringList &fields)
{
    QString text;
    do {
        if (!readLine(text))
            return false;
    } while (text.trimmed().isEmpty());
    // Kept apart from `m_line`, which runs on when a quoted field spans several lines. An open
    // quote is reported at the line where its record began.
    m_recordLine = m_line;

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
                // The line ended inside the quotes. The field gets a plain LF whatever the text
                // ended its lines with, and goes on at the start of the next line. Blank lines
                // count here, because readLine() does not skip them.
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
            if (pos < text.size() && text[pos] != u',')
                throw UsageError(
                    QStringLiteral("wiersz %1: tekst za cudzysłowem zamykającym").arg(m_line));
        } else {
            // Without an opening quote the field is taken as it stands up to the comma, with any
            // quotes inside it and any spaces at its end.
            const qsizetype comma = text.indexOf(u',', pos);
            const qsizetype end = comma < 0 ? text.size() : comma;
            field = text.mid(pos, end - pos);
            pos = end;
        }
        fields.append(field);
        // Tested after the field is stored, so a comma at the end of the line opens one more,
        // empty field: `a,b,` gives three.
        if (pos >= text.size())
            return true;
        ++pos; // the comma
    }
}

} // namespace lampowe
