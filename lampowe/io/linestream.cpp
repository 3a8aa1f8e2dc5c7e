// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/linestream.h"

#include "common/calccore/systemerrortext.h"
#include "lampowe/design/usageerror.h"

#include <QIODevice>

#include <cerrno>

namespace lampowe {

namespace {

// Cuts a device's bytes into lines without asking for its size or needing it to seek. next()
// copies from the current chunk up to a line feed and calls fill() for another chunk when that one
// is used up, so a line may span several chunks. A read that gives nothing is the end, and fill()
// reads no more after it. m_number counts the lines returned, so errors name m_number + 1, the
// line being read.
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
            // Text without a final line feed is still a line, while a file that ends in a line
            // feed gives no empty line after it.
            if (!any)
                return false;
            break;
        }
        any = true;
        const qsizetype newline = m_chunk.indexOf('\n', m_pos);
        const qsizetype end = newline < 0 ? m_chunk.size() : newline;
        // With a limit of 10, ten bytes and a CR pass here as 11 and are measured again below
        // without the CR. Testing inside the loop stops a line without end before it fills the
        // memory.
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
    // The mark is taken off after the length was checked, so its three bytes count towards the
    // limit.
    if (m_number == 0 && line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    ++m_number;
    return true;
}

} // namespace lampowe
