// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <utility>
#include <variant>

namespace lampowe {

// A plot laid out on its page, in user units (one a pixel of the PNG), from the top-left
// corner: what both writers draw, shape by shape. The PNG writer is a library of its own and
// gets this, so that nothing but these plain structs passes between them.

using SceneAttributes = QList<std::pair<QString, QString>>; // written into the SVG as they are

struct SceneRect
{
    QRectF rect;
    quint32 fill = 0xffffff; // 0xRRGGBB
    bool filled = false;
    quint32 stroke = 0;
    double strokeWidth = 0; // 0: no outline
    SceneAttributes attributes;
};

// Open lines: each run a polyline of its own, a run of one point a dot.
struct ScenePath
{
    QList<QList<QPointF>> runs;
    quint32 color = 0;
    double width = 1;
    QList<double> dashes; // lengths in user units, on and off; empty for solid
    SceneAttributes attributes;
};

enum class TextAnchor { Start, Middle, End };

struct SceneText
{
    QPointF at; // the start, middle or end of the baseline
    QString text;
    int size = 12; // pixels
    TextAnchor anchor = TextAnchor::Start;
    bool bold = false;
    bool vertical = false; // turned a quarter left about `at`, read from bottom to top
    quint32 color = 0;
};

using SceneItem = std::variant<SceneRect, ScenePath, SceneText>;

struct SceneGroup
{
    SceneAttributes attributes;
    QList<SceneItem> items; // in the order they are drawn
};

struct PlotScene
{
    int width = 0;
    int height = 0;
    QString title;
    QString fontFamily;
    QList<SceneGroup> groups;
};

} // namespace lampowe
