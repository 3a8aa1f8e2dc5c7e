// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "tools/artwork/pixelfont.h"

#include "tools/artwork/glyphsheets.h"

#include <QPainter>

namespace artwork {

namespace {

// Draws and measures text from glyph bitmaps that are read from the bundled sheet and kept by
// character code. Both drawing and measuring advance by a glyph's width plus this spacing, so they
// agree for text whose characters all have glyphs.
constexpr int Spacing = 1;

} // namespace

PixelFont::PixelFont(const std::vector<PixelGlyph> &sheet)
{
    // Takes the width from the first row, so a glyph must have at least one; ReadGlyphSheet
    // refuses those without.
    for (const PixelGlyph &glyph : sheet)
        m_shapes.insert(glyph.code, {glyph.top, int(glyph.rows.front().size()), glyph.rows});
}

const PixelFont &PixelFont::regular()
{
    // The sheet is read at the first call, and later calls share the same font.
    static const PixelFont font(ReadGlyphSheet(BundledGlyphSheet, QStringLiteral("regular")));
    return font;
}

const PixelFont &PixelFont::bold()
{
    static const PixelFont font(ReadGlyphSheet(BundledGlyphSheet, QStringLiteral("bold")));
    return font;
}

const PixelFont::Shape *PixelFont::shape(QChar c) const
{
    const auto found = m_shapes.constFind(c.unicode());
    return found != m_shapes.cend() ? &found.value() : nullptr;
}

// Characters without a glyph count for nothing here, whereas draw ends the program on them.
int PixelFont::width(QStringView text) const
{
    int total = 0;
    for (QChar c : text) {
        if (const Shape *s = shape(c))
            total += s->width + Spacing;
    }
    // Drops the gap after the last glyph: widths 5 and 4 give 6 + 5 - 1 = 10.
    return total > 0 ? total - Spacing : 0;
}

void PixelFont::draw(QPainter &painter, QPoint origin, QStringView text, QColor ink) const
{
    int x = origin.x();
    for (QChar c : text) {
        const Shape *s = shape(c);
        if (!s)
            qFatal("PixelFont: no glyph for U+%04X", unsigned(c.unicode()));
        for (int row = 0; row < int(s->rows.size()); ++row) {
            const std::string &bits = s->rows[std::size_t(row)];
            for (int col = 0; col < int(bits.size()); ++col)
                if (bits[std::size_t(col)] == '#')
                    painter.fillRect(x + col, origin.y() + s->top + row, 1, 1, ink);
        }
        x += s->width + Spacing;
    }
}

} // namespace artwork
