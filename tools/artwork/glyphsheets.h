// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "tools/artwork/pixelglyph.h"

#include <QString>

#include <vector>

namespace artwork {

// The glyphs of one weight ("regular" or "bold") drawn in a sheet of the form of glyphs.txt.
// A sheet that cannot be read or breaks its form ends the program, naming the line: a
// picture drawn with a glyph missing or misread would be committed unnoticed.
std::vector<PixelGlyph> ReadGlyphSheet(const QString &path, const QString &weight);

// The sheet the schematics are drawn with, compiled into the program.
inline const QString BundledGlyphSheet = QStringLiteral(":/artwork/glyphs.txt");

} // namespace artwork
