#include "lampowe/csvreader.h"

#include "lampowe/usageerror.h"

#include <QIODevice>

namespace lampowe {

CsvReader::CsvReader(QIODevice *device) : m_device(device) {}

bool CsvReader::readLine(QString &line)
{
    if (m_device->atEnd())
        return false;
    QByteArray bytes = m_device->readLine();
    if (bytes.isEmpty() && m_device->atEnd())
        return false;
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    if (m_line == 0 && bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    ++m_line;
    line = QString::fromUtf8(bytes);
    return true;
}

bool CsvReader::next(QStringList &fields)
{
    QString line;
    do {
        if (!readLine(line))
            return false;
    } while (line.trimmed().isEmpty());
    m_recordLine = m_line;

    fields.clear();
    QString field;
    qsizetype pos = 0;
    for (;;) {
        // One field, starting at `pos`.
        field.clear();
        while (pos < line.size() && line[pos] == u' ')
            ++pos;
        if (pos < line.size() && line[pos] == u'"') {
            ++pos;
            for (;;) {
                if (pos == line.size()) {
                    field += u'\n';
                    if (!readLine(line))
                        throw UsageError(QStringLiteral("wiersz %1: niezamknięty cudzysłów").arg(m_recordLine));
                    pos = 0;
                    continue;
                }
                if (line[pos] == u'"') {
                    if (pos + 1 < line.size() && line[pos + 1] == u'"') {
                        field += u'"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                field += line[pos++];
            }
            while (pos < line.size() && line[pos] == u' ')
                ++pos;
            if (pos < line.size() && line[pos] != u',')
                throw UsageError(QStringLiteral("wiersz %1: tekst za cudzysłowem zamykającym")
                                     .arg(m_line));
        } else {
            const qsizetype comma = line.indexOf(u',', pos);
            const qsizetype end = comma < 0 ? line.size() : comma;
            field = line.mid(pos, end - pos);
            pos = end;
        }
        fields.append(field);
        if (pos >= line.size())
            return true;
        ++pos; // the comma
    }
}

} // namespace lampowe
