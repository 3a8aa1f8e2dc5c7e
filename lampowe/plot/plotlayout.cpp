// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/plot/plotlayout.h"

#include "lampowe/plot/plotaxis.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace lampowe {

namespace {

constexpr int Margin = 16;
constexpr int PlotHeight = 240;
constexpr int RightMargin = 24;
constexpr int TitleSize = 15;
constexpr int HeadingSize = 13;
constexpr int LegendSize = 12;
constexpr int TickSize = 11;
constexpr int AxisTitleSize = 12;
constexpr int LegendLine = 17;
constexpr int SwatchLength = 28;
constexpr quint32 Black = 0x000000;
constexpr quint32 Ink = 0x333333;
constexpr quint32 Grid = 0xdddddd;
constexpr quint32 MarkColor = 0xb00000;
constexpr double CurveWidth = 1.8;

// Wide enough for DejaVu Sans, the font the program is laid out for, at worst a little wide.
double TextWidth(const QString &text, int size)
{
    return 0.62 * size * double(text.size());
}

QList<double> Dashes(int dash)
{
    switch (dash % 4) {
    case 1:
        return {8, 4};
    case 2:
        return {2, 3};
    case 3:
        return {8, 3, 2, 3};
    default:
        return {};
    }
}

ScenePath Line(QPointF from, QPointF to, quint32 color, double width, QList<double> dashes = {})
{
    ScenePath path;
    path.runs = {{from, to}};
    path.color = color;
    path.width = width;
    path.dashes = std::move(dashes);
    return path;
}

SceneText Text(QPointF at, const QString &text, int size, TextAnchor anchor = TextAnchor::Start,
               quint32 color = Black)
{
    SceneText t;
    t.at = at;
    t.text = text;
    t.size = size;
    t.anchor = anchor;
    t.color = color;
    return t;
}

// The shortest text with '.' that reads back as exactly `value`.
QString DotText(double value)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        throw std::logic_error("no shortest text for a double");
    return QString::fromLatin1(buffer, end - buffer);
}

// A legend entry: a short stretch of its curve's line, then its text.
void AddLegendEntry(QList<SceneItem> &items, QPointF at, const PlotLegendEntry &entry)
{
    items.append(Line({at.x(), at.y() - 4}, {at.x() + SwatchLength, at.y() - 4},
                      PlotColor(entry.style.color), CurveWidth, Dashes(entry.style.dash)));
    items.append(Text({at.x() + SwatchLength + 6, at.y()}, entry.text, LegendSize));
}

// The lines of `text` broken after ", " so that each fits `width`.
// An axis title no wider than `width`: "A, B, C [V]" keeps the names that fit, then "…", and
// always its unit (the legend names every curve).
QString FittedTitle(const QString &title, double width)
{
    if (TextWidth(title, AxisTitleSize) <= width)
        return title;
    const qsizetype bracket = title.lastIndexOf(QStringLiteral(" ["));
    const QString unit = bracket >= 0 ? title.mid(bracket) : QString();
    QStringList names = (bracket >= 0 ? title.left(bracket) : title).split(QStringLiteral(", "));
    while (
        !names.isEmpty()
        && TextWidth(names.join(QStringLiteral(", ")) + QStringLiteral(", …") + unit, AxisTitleSize)
            > width)
        names.removeLast();
    if (names.isEmpty())
        return QStringLiteral("…") + unit;
    return names.join(QStringLiteral(", ")) + QStringLiteral(", …") + unit;
}

QStringList Wrapped(const QString &text, int size, double width)
{
    const QStringList pieces = text.split(QStringLiteral(", "));
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString piece = pieces[i] + (i + 1 < pieces.size() ? QStringLiteral(",") : QString());
        const QString longer = line.isEmpty() ? piece : line + u' ' + piece;
        if (!line.isEmpty() && TextWidth(longer, size) > width) {
            lines << line;
            line = piece;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

struct Range
{
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    void add(double v)
    {
        if (!std::isfinite(v))
            return;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    bool empty() const { return low > high; }
};

PlotAxis AxisOf(const Range &range, const PlotAxisRequest &request)
{
    if (range.empty())
        return {0, 1, PlotScale::Linear, true};
    return {range.low, range.high, request.scale, request.padded};
}

double HeightAbovePlot(const PlotPanel &panel)
{
    double h = 8;
    if (!panel.heading.isEmpty())
        h += 18;
    h += LegendLine * double(panel.legend.size());
    return h + 12;
}

constexpr double HeightBelowPlot = 56;

// `above`: the room above the plot area, the same for every panel of a row.
SceneGroup LayOutPanel(const PlotPanel &panel, QPointF origin, double above, const QLocale &locale)
{
    Range xs;
    Range ys;
    for (const PlotCurve &curve : panel.curves) {
        for (const QPointF &p : curve.points) {
            // A refused row still takes its place on the x axis.
            xs.add(p.x());
            if (std::isfinite(p.x()))
                ys.add(p.y());
        }
    }
    for (const PlotMark &mark : panel.marks)
        (mark.vertical ? xs : ys).add(mark.value);
    const PlotAxis x = AxisOf(xs, panel.x);
    const PlotAxis y = AxisOf(ys, panel.y);

    QStringList yLabels;
    double widest = 0;
    for (double tick : y.ticks()) {
        yLabels << y.label(tick, locale);
        widest = std::max(widest, TextWidth(yLabels.last(), TickSize));
    }
    const double left = std::max(64.0, 30 + widest + 8);
    const QRectF box(origin.x() + left, origin.y() + above, PanelWidth - left - RightMargin,
                     PlotHeight);
    const auto px = [&](double v) { return box.left() + x.fraction(v) * box.width(); };
    const auto py = [&](double v) { return box.bottom() - y.fraction(v) * box.height(); };

    SceneGroup group;
    group.attributes = {
        {QStringLiteral("class"), QStringLiteral("panel")},
        {QStringLiteral("data-x-min"), DotText(x.min())},
        {QStringLiteral("data-x-max"), DotText(x.max())},
        {QStringLiteral("data-x-log"),
         x.logarithmic() ? QStringLiteral("true") : QStringLiteral("false")},
        {QStringLiteral("data-y-min"), DotText(y.min())},
        {QStringLiteral("data-y-max"), DotText(y.max())},
        {QStringLiteral("data-y-log"),
         y.logarithmic() ? QStringLiteral("true") : QStringLiteral("false")},
        {QStringLiteral("data-box"),
         QStringLiteral("%1 %2 %3 %4")
             .arg(DotText(box.x()), DotText(box.y()), DotText(box.width()), DotText(box.height()))},
    };
    QList<SceneItem> &items = group.items;

    double line = origin.y() + 8;
    if (!panel.heading.isEmpty()) {
        SceneText heading = Text({box.left(), line + 13}, panel.heading, HeadingSize);
        heading.bold = true;
        items.append(heading);
        line += 18;
    }
    for (const PlotLegendEntry &entry : panel.legend) {
        AddLegendEntry(items, {box.left(), line + 13}, entry);
        line += LegendLine;
    }

    // A logarithmic axis's values between its labelled ticks, marked short.
    for (const double tick : x.minorTicks())
        items.append(Line({px(tick), box.bottom()}, {px(tick), box.bottom() + 2.5}, Black, 1));
    for (const double tick : y.minorTicks())
        items.append(Line({box.left() - 2.5, py(tick)}, {box.left(), py(tick)}, Black, 1));
    for (qsizetype i = 0; i < x.ticks().size(); ++i) {
        const double at = px(x.ticks()[i]);
        items.append(Line({at, box.top()}, {at, box.bottom()}, Grid, 1));
        items.append(Line({at, box.bottom()}, {at, box.bottom() + 4}, Black, 1));
        items.append(Text({at, box.bottom() + 16}, x.label(x.ticks()[i], locale), TickSize,
                          TextAnchor::Middle, Ink));
    }
    for (qsizetype i = 0; i < y.ticks().size(); ++i) {
        const double at = py(y.ticks()[i]);
        items.append(Line({box.left(), at}, {box.right(), at}, Grid, 1));
        items.append(Line({box.left() - 4, at}, {box.left(), at}, Black, 1));
        items.append(Text({box.left() - 6, at + 4}, yLabels[i], TickSize, TextAnchor::End, Ink));
    }
    SceneRect frame;
    frame.rect = box;
    frame.stroke = Black;
    frame.strokeWidth = 1;
    items.append(frame);
    items.append(Text({box.center().x(), box.bottom() + 36},
                      FittedTitle(panel.x.title, box.width()), AxisTitleSize, TextAnchor::Middle));
    SceneText yTitle =
        Text({origin.x() + 16, box.center().y()}, FittedTitle(panel.y.title, box.height()),
             AxisTitleSize, TextAnchor::Middle);
    yTitle.vertical = true;
    items.append(yTitle);

    int verticalMarks = 0;
    for (const PlotMark &mark : panel.marks) {
        if (mark.vertical) {
            const double at = px(mark.value);
            items.append(Line({at, box.top()}, {at, box.bottom()}, MarkColor, 1.2, {6, 4}));
            // At the foot of the line, where a response that climbs to its mid-band leaves room.
            items.append(Text({at + 4, box.bottom() - 6 - 15 * verticalMarks++}, mark.label,
                              TickSize, TextAnchor::Start, MarkColor));
        } else {
            const double at = py(mark.value);
            items.append(Line({box.left(), at}, {box.right(), at}, MarkColor, 1.2, {6, 4}));
            items.append(
                Text({box.right() - 4, at - 4}, mark.label, TickSize, TextAnchor::End, MarkColor));
        }
    }

    for (const PlotCurve &curve : panel.curves) {
        ScenePath path;
        path.color = PlotColor(curve.style.color);
        path.width = CurveWidth;
        path.dashes = Dashes(curve.style.dash);
        path.attributes = {{QStringLiteral("data-symbol"), curve.symbol}};
        if (!curve.series.isEmpty())
            path.attributes.append({QStringLiteral("data-series"), curve.series});
        QList<QPointF> run;
        for (const QPointF &p : curve.points) {
            if (std::isfinite(p.x()) && std::isfinite(p.y())) {
                run.append({px(p.x()), py(p.y())});
                continue;
            }
            if (!run.isEmpty())
                path.runs.append(std::exchange(run, {}));
        }
        if (!run.isEmpty())
            path.runs.append(run);
        if (path.runs.isEmpty())
            continue;
        // A point between two gaps is a dot, large enough to be seen.
        ScenePath dots;
        dots.color = path.color;
        dots.width = 3 * CurveWidth;
        for (const QList<QPointF> &points : std::as_const(path.runs))
            if (points.size() == 1)
                dots.runs.append(points);
        items.append(path);
        if (!dots.runs.isEmpty())
            items.append(dots);
    }
    return group;
}

} // namespace

quint32 PlotColor(int index)
{
    static constexpr std::array<quint32, 10> Palette{0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e,
                                                     0x9467bd, 0x8c564b, 0xe377c2, 0x7f7f7f,
                                                     0xbcbd22, 0x17becf};
    return Palette[size_t(index) % Palette.size()];
}

PlotScene LayOutPlot(const PlotModel &model, const QLocale &locale)
{
    PlotScene scene;
    scene.title = model.title;
    scene.fontFamily = QStringLiteral("DejaVu Sans");
    const int columns = model.panels.size() > 2 ? 2 : 1;
    scene.width = 2 * Margin + columns * PanelWidth;
    const double inner = scene.width - 2 * Margin;

    SceneGroup page;
    SceneRect background;
    background.filled = true;
    page.items.append(background); // its size once the height is known
    double y = Margin;
    for (const QString &line : Wrapped(model.title, TitleSize, inner)) {
        SceneText title = Text({double(Margin), y + TitleSize}, line, TitleSize);
        title.bold = true;
        page.items.append(title);
        y += TitleSize + 6;
    }
    QList<SceneGroup> notes;
    for (const PlotNote &note : model.notes) {
        for (const QString &line : Wrapped(note.text, LegendSize, inner)) {
            SceneGroup group;
            group.attributes = {{QStringLiteral("class"), QStringLiteral("note")}};
            group.attributes.append(note.attributes);
            group.items.append(
                Text({double(Margin), y + LegendSize}, line, LegendSize, TextAnchor::Start, Ink));
            notes.append(group);
            y += LegendSize + 5;
        }
    }
    if (!model.legend.isEmpty()) {
        y += 6;
        double x = Margin;
        for (const PlotLegendEntry &entry : model.legend) {
            const double width = SwatchLength + 6 + TextWidth(entry.text, LegendSize) + 18;
            if (x > Margin && x + width > Margin + inner) {
                x = Margin;
                y += LegendLine + 2;
            }
            AddLegendEntry(page.items, {x, y + 13}, entry);
            x += width;
        }
        y += LegendLine + 2;
    }
    y += 6;

    if (model.panels.isEmpty()) {
        page.items.append(
            Text({Margin + inner / 2, y + 40}, model.emptyText, HeadingSize, TextAnchor::Middle));
        y += 80;
    }
    scene.groups.append(page);
    scene.groups.append(notes);
    for (qsizetype row = 0; row * columns < model.panels.size(); ++row) {
        const qsizetype first = row * columns;
        const qsizetype end = std::min(first + columns, model.panels.size());
        double above = 0;
        for (qsizetype p = first; p < end; ++p)
            above = std::max(above, HeightAbovePlot(model.panels[p]));
        for (qsizetype p = first; p < end; ++p)
            scene.groups.append(LayOutPanel(
                model.panels[p], {Margin + double(p - first) * PanelWidth, y}, above, locale));
        y += above + PlotHeight + HeightBelowPlot;
    }
    scene.height = int(std::ceil(y + Margin));
    std::get<SceneRect>(scene.groups.first().items.first()).rect =
        QRectF(0, 0, scene.width, scene.height);
    return scene;
}

} // namespace lampowe
