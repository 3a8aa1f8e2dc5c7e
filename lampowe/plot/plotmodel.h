// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <utility>

namespace lampowe {

// What a plot shows, in the values of the quantities; LayOutPlot places it on the page.

enum class PlotScale { Auto, Linear, Log }; // Auto: logarithmic where the values span > 100:1

struct PlotAxisRequest
{
    QString title; // "C [uF]"
    PlotScale scale = PlotScale::Auto;
    bool padded = true; // widened to whole ticks; false ends the axis at the values' ends
};

// How a curve or a legend's swatch is drawn: a colour of the palette and a dash pattern.
struct PlotStyle
{
    int color = 0;
    int dash = 0; // 0 solid
};

struct PlotCurve
{
    QString symbol; // the result's symbol, written as data-symbol
    QString series; // the slower input's value ('.' decimals) in a sweep of two; else empty
    PlotStyle style;
    QList<QPointF> points; // a point with a coordinate that is not finite is a gap
    bool markers = false;  // a marker on each point: the values of a list, not of a range
    // Attributes of the path as well, such as the input --find found.
    QList<std::pair<QString, QString>> attributes;
};

// A straight line across the panel at a value of one axis, with its label.
struct PlotMark
{
    bool vertical = false; // at an x value; otherwise at a y value
    double value = 0;
    QString label; // "k = 120"
};

// A range of x shaded across the panel, such as the designs the calculation refused: from
// `from` to `to`, widened half way to the values beside it (`before`, `after`; NaN where the
// range is at an end), with a short label inside it.
struct PlotSpan
{
    double from = 0;
    double to = 0;
    double before = 0;
    double after = 0;
    QString label;
    QList<std::pair<QString, QString>> attributes; // written into the SVG as they are
};

struct PlotLegendEntry
{
    PlotStyle style;
    QString text;
};

struct PlotPanel
{
    QString heading; // above the legend; may be empty
    QList<PlotLegendEntry> legend;
    PlotAxisRequest x;
    PlotAxisRequest y;
    QList<PlotCurve> curves;
    QList<PlotMark> marks; // the axes reach far enough to show each of them
    QList<PlotSpan> spans;
};

// A line under the title, such as a result that stays the same over the whole sweep and is
// left out of the panels; its attributes go into the SVG as they are.
struct PlotNote
{
    QString text;
    QList<std::pair<QString, QString>> attributes;
};

struct PlotModel
{
    QString title;
    QList<PlotNote> notes;
    QList<PlotLegendEntry> legend; // for every panel at once: the series of a sweep of two
    QList<PlotPanel> panels;
    QString emptyText; // shown instead when there is no panel
};

} // namespace lampowe
