// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "tools/artwork/pixelglyph.h"

#include <vector>

namespace artwork {

// The hand-drawn sheets of the two weights. The bold sheet holds the capitals, digits and
// signs only; any other character is set in bold by emboldening its regular glyph.
const std::vector<PixelGlyph> &RegularGlyphs();
const std::vector<PixelGlyph> &BoldGlyphs();

} // namespace artwork
