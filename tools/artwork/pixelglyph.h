// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace artwork {

// One character of a pixel font: rows of '#' (ink) and '.' (paper), all of one width.
// Rows are counted from the top of the capitals, which is row 0; the capitals and the
// digits end on row 7, the baseline. So accents above capitals start at a negative top
// and descenders reach rows 8 and 9.
struct PixelGlyph
{
    char16_t code = 0;
    int top = 0;
    std::vector<std::string> rows;
};

} // namespace artwork
