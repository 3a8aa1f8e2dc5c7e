// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "tools/artwork/pixelfont.h"

#include "tools/artwork/glyphsheets.h"

#include <QPainter>

#include <algorithm>

namespace artwork {

namespace {

constexpr int Spacing = 1;

} // namespace

PixelFont::PixelFont(const std::vector<PixelGlyph> &sheet, const PixelFont *emboldenFrom)
{
    for (const PixelGlyph &glyph : sheet) {
        Shape glyphShape;
        glyphShape.top = glyph.top;
        glyphShape.width = glyph.rows.empty() ? 0 : int(glyph.rows.front().size());
        for (std::string_view row : glyph.rows)
            glyphShape.rows.emplace_back(row);
        m_shapes.insert(glyph.code, glyphShape);
    }
    if (!emboldenFrom)
        return;
    // Overstriking one pixel to the right is how a bold weight is faked on screen; it
    // keeps the hand-drawn bold sheet down to the characters that titles use.
    for (auto thin = emboldenFrom->m_shapes.cbegin(); thin != emboldenFrom->m_shapes.cend();
         ++thin) {
        if (m_shapes.contains(thin.key()))
            continue;
        Shape thick;
        thick.top = thin->top;
        thick.width = thin->width + 1;
        for (const std::string &row : thin->rows) {
            std::string wide = row + '.';
            for (std::size_t i = 0; i < row.size(); ++i)
                if (row[i] == '#')
                    wide[i + 1] = '#';
            thick.rows.push_back(wide);
        }
        m_shapes.insert(thin.key(), thick);
    }
}

const PixelFont &PixelFont::regular()
{
    static const PixelFont font(RegularGlyphs(), nullptr);
    return font;
}

const PixelFont &PixelFont::bold()
{
    static const PixelFont font(BoldGlyphs(), &regular());
    return font;
}

const PixelFont::Shape *PixelFont::shape(QChar c) const
{
    const auto found = m_shapes.constFind(c.unicode());
    return found != m_shapes.cend() ? &found.value() : nullptr;
}

bool PixelFont::covers(QStringView text) const
{
    return std::ranges::all_of(text, [this](QChar c) { return shape(c) != nullptr; });
}

int PixelFont::width(QStringView text) const
{
    int total = 0;
    for (QChar c : text) {
        if (const Shape *s = shape(c))
            total += s->width + Spacing;
    }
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
