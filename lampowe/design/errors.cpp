// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/design/errors.h"

#include "common/calccore/systemerrortext.h"

namespace lampowe {

// Words the one-line messages for failed writes and for user text quoted in errors.
// OutputError::message names what could not be written and adds the system's reason; Quoted builds
// on Excerpt, and Excerpt on OneLine.
QString OutputError::message() const
{
    QString failed;
    switch (m_target) {
    case Target::Results:
        failed = QStringLiteral("nie można zapisać wyników");
        break;
    case Target::Messages:
        failed = QStringLiteral("nie można zapisać komunikatów");
        break;
    case Target::TemporaryFile:
        failed = QStringLiteral("nie można zapisać projektów w pliku tymczasowym");
        break;
    }
    return failed + QStringLiteral(": ") + calc::SystemErrorText(m_error);
}

QString OneLine(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
                 || c == QChar::ParagraphSeparator)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString Excerpt(const QString &text)
{
    if (text.size() <= MaxQuoted)
        return OneLine(text);
    // Cutting before escaping keeps an escape from being split, so the result can exceed
    // MaxQuoted: 41 tabs give 40 times \t, 80 characters, and the ellipsis.
    return OneLine(text.left(MaxQuoted)) + u'…';
}

QString Quoted(const QString &text)
{
    return u'„' + Excerpt(text) + u'”';
}

} // namespace lampowe
