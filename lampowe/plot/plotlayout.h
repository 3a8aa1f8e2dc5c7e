// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/plot/plotmodel.h"
#include "lampowe/plot/plotscene.h"

class QLocale;

namespace lampowe {

// The width of a panel, px; its plot area is narrower, so no curve has more pixel columns.
inline constexpr int PanelWidth = 720;

// The page of a plot: the title, the legend of the series, then the panels one or two
// abreast, each with its legend, frame, grid, ticks in `locale`, axis titles, marks and
// curves. Each panel's group carries its axes as data-x-min, data-x-max, data-x-log (and the
// same for y) and its plot area as data-box="x y width height", so that a reader can map
// every point back to its values.
// Stacked panels share their left edge, so that their x ticks line up. A curve that turns
// more often than its pixel columns can show (a switch-on ringing for seconds) is drawn as
// the light band between its lowest and highest value in each column, with the line
// through the band's middle; the band is a path with data-envelope, the line keeps
// data-symbol.
PlotScene LayOutPlot(const PlotModel &model, const QLocale &locale);

// The widest a panel's plot area is, in user units (pixels of the PNG): a curve reduced to
// this many columns, with the lowest and the highest of its samples in each, is drawn as it
// would be whole.
inline constexpr int PlotAreaColumns = 632;

// The colour of a curve of the given style.
quint32 PlotColor(int index);

} // namespace lampowe
