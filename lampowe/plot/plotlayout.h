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
PlotScene LayOutPlot(const PlotModel &model, const QLocale &locale);

// The colour of a curve of the given style.
quint32 PlotColor(int index);

} // namespace lampowe
