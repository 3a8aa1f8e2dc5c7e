// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "tools/artwork/glyphsheets.h"

#include <QFile>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace artwork {

namespace {

// Nothing above the acute accents of the capitals or below the descenders.
constexpr int HighestTop = -3;
// An exclusive end: row 9 is the last that may hold ink, which is why the message below subtracts
// one.
constexpr int LowestRowEnd = 10;

[[noreturn]] void Broken(const QString &path, int line, const QString &what)
{
    qFatal("%s:%d: %s", qPrintable(path), line, qPrintable(what));
}

bool IsRow(const QString &line)
{
    // The test for emptiness is needed because all_of holds for an empty line, and a blank line
    // has to end a glyph.
    return !line.isEmpty()
        && std::ranges::all_of(line, [](QChar c) { return c == u'#' || c == u'.'; });
}

} // namespace

// Walks the sheet once, taking a header line and then the rows under it. Glyphs of the other
// weight go through the same checks of form before they are dropped, so a fault in either weight
// stops both readings.
std::vector<PixelGlyph> ReadGlyphSheet(const QString &path, const QString &weight)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        Broken(path, 0, file.errorString());
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');

    std::vector<PixelGlyph> sheet;
    QSet<char16_t> seen;
    int number = 0;
    while (number < lines.size()) {
        const QString &line = lines[number++];
        if (line.isEmpty() || line.startsWith(u"//"))
            continue;
        // Empty parts are kept, so a doubled space makes four parts and is refused.
        const QStringList head = line.split(u' ');
        if (head.size() != 3 || (head[0] != u"regular" && head[0] != u"bold"))
            Broken(path, number, QStringLiteral("expected \"<regular|bold> <character> <top>\""));
        // A space separates the fields and cannot stand for itself, hence the word.
        const QString character = head[1] == u"space" ? QStringLiteral(" ") : head[1];
        bool topIsNumber = false;
        const int top = head[2].toInt(&topIsNumber);
        // The size counts UTF-16 units, so a character that needs a surrogate pair is refused; the
        // glyph's code holds a single unit.
        if (character.size() != 1 || !topIsNumber)
            Broken(path, number, QStringLiteral("expected one character and a whole top"));

        PixelGlyph glyph;
        glyph.code = character.front().unicode();
        glyph.top = top;
        // The counter was advanced when the header was fetched, so it is already the 1-based line
        // number. It is kept because reading the rows moves the counter on.
        const int headLine = number;
        while (number < lines.size() && IsRow(lines[number])) {
            const QString &row = lines[number++];
            if (!glyph.rows.empty() && row.size() != qsizetype(glyph.rows.front().size()))
                Broken(path, number, QStringLiteral("a row of another width than the first"));
            glyph.rows.push_back(row.toStdString());
        }
        if (glyph.rows.empty())
            Broken(path, headLine, QStringLiteral("a glyph without rows"));
        // With a top of -3, 13 rows end exactly at 10 and pass; a 14th is refused.
        if (top < HighestTop || top + int(glyph.rows.size()) > LowestRowEnd)
            Broken(path, headLine,
                   QStringLiteral("rows outside %1 to %2").arg(HighestTop).arg(LowestRowEnd - 1));
        // Skipped only now, since the rows must be consumed first or they would be taken for
        // headers.
        if (head[0] != weight)
            continue;
        if (seen.contains(glyph.code))
            Broken(path, headLine, QStringLiteral("the character is drawn twice"));
        seen.insert(glyph.code);
        sheet.push_back(std::move(glyph));
    }
    if (sheet.empty())
        Broken(path, number, QStringLiteral("no glyph of weight %1").arg(weight));
    return sheet;
}

} // namespace artwork
