// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/plot/plotscene.h"

#include <QByteArray>

namespace lampowe {

// The scene as an SVG 1.1 document in UTF-8: the same bytes for the same scene, coordinates
// to a hundredth of a user unit.
QByteArray SvgPlot(const PlotScene &scene);

} // namespace lampowe
