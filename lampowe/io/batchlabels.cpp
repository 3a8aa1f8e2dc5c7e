// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/batchlabels.h"

#include "lampowe/design/errors.h"

#include <QByteArray>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace lampowe {

// Keeps rows of label texts as one run of bytes in a SpillBuffer and gives them back in the order
// they came. Rows are appended first, then finish() turns to reading, then next() hands them out
// until m_given has caught up with m_rows.
BatchLabels::BatchLabels(qsizetype width) : m_width(width), m_texts(MemoryBytes) { }

BatchLabels::~BatchLabels() = default;

void BatchLabels::append(const QStringList &row)
{
    // The bytes carry no mark between rows: next() takes m_width texts for a row, so a row of
    // another width would shift the rows after it.
    if (row.size() != m_width)
        throw std::logic_error("a row of labels of another width than its header");
    for (const QString &text : row) {
        const QByteArray bytes = text.toUtf8();
        const auto size = quint32(bytes.size());
        char length[sizeof size];
        // The length is copied in the machine's own byte order, as next() copies it back: "żar" is
        // stored as the length 4 and 4 bytes of UTF-8.
        std::memcpy(length, &size, sizeof size);
        m_texts.append(length, sizeof size);
        m_texts.append(bytes.constData(), bytes.size());
    }
    ++m_rows;
}

void BatchLabels::finish()
{
    m_given = 0;
    m_texts.finish();
}

bool BatchLabels::next(QStringList &row)
{
    if (m_given >= m_rows)
        return false;
    row.resize(m_width);
    QByteArray bytes;
    for (QString &text : row) {
        quint32 size = 0;
        char length[sizeof size];
        if (!m_texts.read(length, sizeof size))
            throw OutputError(OutputError::Target::TemporaryFile, EIO);
        std::memcpy(&size, length, sizeof size);
        bytes.resize(qsizetype(size));
        if (!m_texts.read(bytes.data(), qsizetype(size)))
            throw OutputError(OutputError::Target::TemporaryFile, EIO);
        text = QString::fromUtf8(bytes);
    }
    ++m_given;
    return true;
}

} // namespace lampowe
