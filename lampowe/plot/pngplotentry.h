// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

class QIODevice;
class QString;

namespace lampowe {

struct PlotScene;

// lampowe links QtCore alone; its PNG writer, which needs QtGui's painter, is a library of its
// own (liblampowepng.so) that is loaded only for --plot FILE.png. Its one entry point writes
// the scene into `device`, one pixel a user unit; false with `error` set when it cannot. The
// number in the name changes with PlotScene.
using WritePngPlotFunction = bool (*)(const PlotScene &scene, QIODevice *device, QString *error);
inline constexpr char WritePngPlotSymbol[] = "LampoweWritePngPlot2";

} // namespace lampowe
