// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/simulationplot.h"

#include <QLocale>

#include <algorithm>

namespace lampowe {

namespace {

// The trace's points, its x scaled by `xScale` (s to ms); a length that differs is cut short.
QList<QPointF> Points(const Trace &trace, double xScale = 1)
{
    QList<QPointF> points;
    // Bounding by the shorter list keeps both indexings below in range; an empty trace gives a
    // curve without points.
    const size_t n = std::min(trace.x.size(), trace.y.size());
    points.reserve(qsizetype(n));
    for (size_t i = 0; i < n; ++i)
        points.append({trace.x[i] * xScale, trace.y[i]});
    return points;
}

PlotCurve Curve(const Trace &trace, int color, double xScale = 1)
{
    PlotCurve curve;
    curve.symbol = trace.symbol;
    // The legends below repeat this pair by hand, {0, 0} or {1, 0}, so a colour changed in one
    // place must change in the other.
    curve.style = {color, 0};
    curve.points = Points(trace, xScale);
    return curve;
}

QString Short(double value, const QLocale &locale)
{
    // Four significant digits: 453.27 becomes 453.3 and 12000 takes the exponent form. Without the
    // option a value such as 1234 would get a group separator in some locales.
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'g', 4);
}

PlotPanel SteadyState(const QString &heading, const Trace &c1, const Trace &out)
{
    PlotPanel panel;
    panel.heading = heading;
    panel.legend = {{{0, 0}, QStringLiteral("v(C1): napięcie na kondensatorze C1")},
                    {{1, 0}, QStringLiteral("v(C2): napięcie wyjściowe, na kondensatorze C2")}};
    panel.x = {QStringLiteral("t [ms], ostatnie pięć okresów tętnień"), PlotScale::Linear, false};
    panel.y = {QStringLiteral("v [V]"), PlotScale::Linear, true};
    // The trace's times are in seconds and the axis is labelled in ms, so 0.02 is drawn at 20.
    // Both curves need the same factor to stay aligned.
    constexpr double Milliseconds = 1000;
    panel.curves = {Curve(c1, 0, Milliseconds), Curve(out, 1, Milliseconds)};
    return panel;
}

} // namespace

PlotModel FilterSimulationPlot(const FilterTraces &traces, double minVoltage, const QString &title,
                               const QLocale &locale)
{
    PlotModel model;
    model.title = title;
    // The two panels differ only in heading and traces; sharing SteadyState keeps their colours
    // and axes alike, so that they can be compared.
    model.panels.append(
        SteadyState(QStringLiteral("Stan ustalony: prostownik pełnookresowy, dławik Lfull"),
                    traces.c1Full, traces.outFull));
    model.panels.append(
        SteadyState(QStringLiteral("Stan ustalony: prostownik półokresowy, dławik Lhalf"),
                    traces.c1Half, traces.outHalf));

    PlotPanel switchOn;
    switchOn.heading =
        QStringLiteral("Włączenie: napięcie wyjściowe przez 2 s od rozładowanych kondensatorów");
    switchOn.legend = {{{0, 0}, QStringLiteral("prostownik pełnookresowy, dławik Lfull")},
                       {{1, 0}, QStringLiteral("prostownik półokresowy, dławik Lhalf")}};
    switchOn.x = {QStringLiteral("t [s]"), PlotScale::Linear, false};
    switchOn.y = {QStringLiteral("Uout [V]"), PlotScale::Linear, true};
    // Colour tells the rectifiers apart here, 0 for full-wave and 1 for half-wave, whereas in the
    // panels above it tells C1 from the output. The times stay in seconds, as the axis says, so no
    // scale is passed.
    switchOn.curves = {Curve(traces.switchOnFull, 0), Curve(traces.switchOnHalf, 1)};
    // The leading false places the mark at a value of the vertical axis, here a voltage; the
    // amplifier's plot uses true for its frequencies.
    switchOn.marks = {
        {false, minVoltage, QStringLiteral("Umin = %1 V").arg(Short(minVoltage, locale))}};
    model.panels.append(switchOn);
    return model;
}

PlotModel AmplifierSimulationPlot(const AmplifierTraces &traces, double f, double f3dB,
                                  const QString &title, const QLocale &locale)
{
    PlotModel model;
    model.title = title;
    PlotPanel panel;
    panel.heading = QStringLiteral("Wzmocnienie w zakresie małych częstotliwości");
    panel.legend = {{{0, 0}, QStringLiteral("wzmocnienie względem pasma średnich częstotliwości")}};
    // A logarithmic axis has no place for zero or less, so the trace's frequencies and both
    // frequency marks need to be positive.
    panel.x = {QStringLiteral("f [Hz]"), PlotScale::Log, false};
    panel.y = {QStringLiteral("wzmocnienie względne [dB]"), PlotScale::Linear, true};
    panel.curves = {Curve(traces.relativeGain, 0)};
    // f3dB is the caller's figure and is not looked up in the trace: where its line and the -3 dB
    // line cross on the curve, the figure and the curve agree.
    panel.marks = {{true, f, QStringLiteral("f = %1 Hz").arg(Short(f, locale))},
                   {true, f3dB, QStringLiteral("f3dB = %1 Hz").arg(Short(f3dB, locale))},
                   {false, -3, QStringLiteral("-3 dB")}};
    model.panels.append(panel);
    return model;
}

} // namespace lampowe
