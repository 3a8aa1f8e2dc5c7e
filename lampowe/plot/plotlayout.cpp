// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/plot/plotlayout.h"

#include "lampowe/plot/plotaxis.h"

#include <QLineF>
#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>

namespace lampowe {

namespace {

// Turns a plot model into a scene of groups of lines, rectangles and texts at fixed positions,
// with the page's size worked out on the way. The page is filled from top to bottom by one running
// height: title, notes, shared legend, then rows of panels. Each panel's axes are settled before
// any panel is placed, because all panels share the left margin that the widest y labels need.
// Within a panel the order of the items is the drawing order, so shading and grid come first and
// the labels of the marks last. Text is never measured with a real font, only estimated from its
// length.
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
    // The estimate depends only on the number of UTF-16 units: ten characters at size 11 count as
    // 68.2 wide, whichever letters they are. Fitting, wrapping and the left margin all rest on it,
    // so changing the factor moves them together.
    return 0.62 * size * double(text.size());
}

// Lengths of dash and gap by turns; an empty list is a solid line. The styles repeat after four,
// so 5 gives the same as 1, and a negative number falls to the solid default.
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
    // A double's shortest form takes at most 24 characters, so the buffer suffices. std::to_chars
    // ignores the locale, which keeps the decimal point even where the labels have a comma.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        throw std::logic_error("no shortest text for a double");
    // The buffer is not null-terminated, so the length has to be passed.
    return QString::fromLatin1(buffer, end - buffer);
}

// A legend entry: a short stretch of its curve's line, then its text.
void AddLegendEntry(QList<SceneItem> &items, QPointF at, const PlotLegendEntry &entry)
{
    // `at` is the start of the text's baseline; the swatch lies 4 above it, about level with the
    // middle of the letters.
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
    // The last " [" starts the unit, so a bracket earlier in a name stays with the name. Without
    // one the unit is empty and the whole title is treated as names.
    const qsizetype bracket = title.lastIndexOf(QStringLiteral(" ["));
    const QString unit = bracket >= 0 ? title.mid(bracket) : QString();
    QStringList names = (bracket >= 0 ? title.left(bracket) : title).split(QStringLiteral(", "));
    // Names go from the end until the rest fits together with ", …" and the unit. For "A, B, C
    // [V]" and a width of 70, "A, B, … [V]" is 11 characters or 81.84, still too wide, and "A, …
    // [V]" is 8 characters or 59.52, which is taken.
    while (
        !names.isEmpty()
        && TextWidth(names.join(QStringLiteral(", ")) + QStringLiteral(", …") + unit, AxisTitleSize)
            > width)
        names.removeLast();
    // Not even one name fits. This last form is not measured, so a long unit may still be wider
    // than `width`.
    if (names.isEmpty())
        return QStringLiteral("…") + unit;
    return names.join(QStringLiteral(", ")) + QStringLiteral(", …") + unit;
}

// Fills each line with as many pieces as fit before starting the next. A single word wider than
// `width` is not split: it gets a line to itself and runs over.
QStringList Wrapped(const QString &text, int size, double width)
{
    // The places a line may end: after each ", " (the comma kept), and, in a piece too wide
    // by itself (a sentence with no comma), between its words.
    QStringList pieces;
    // The split removes ", " whole. The comma is put back on every piece but the last, and the
    // space returns when pieces are joined into a line.
    const QStringList commas = text.split(QStringLiteral(", "));
    for (qsizetype i = 0; i < commas.size(); ++i) {
        const QString piece = commas[i] + (i + 1 < commas.size() ? QStringLiteral(",") : QString());
        if (TextWidth(piece, size) <= width)
            pieces << piece;
        else
            pieces << piece.split(u' ');
    }
    QStringList lines;
    QString line;
    for (const QString &piece : std::as_const(pieces)) {
        const QString longer = line.isEmpty() ? piece : line + u' ' + piece;
        // The check for an empty line keeps a too wide first piece from leaving a blank line above
        // it.
        if (!line.isEmpty() && TextWidth(longer, size) > width) {
            lines << line;
            line = piece;
        } else {
            line = longer;
        }
    }
    // An empty text reaches this point with an empty line and gives no lines at all, so the caller
    // does not move down for it.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// Starts upside down, low above high, so that the first finite value sets both ends and a range
// that took no value is recognised by `empty()`. A range of one value has equal ends and is not
// empty.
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
    // With no finite value there is still a panel to draw. The requested scale is dropped with the
    // data, since a logarithmic axis could not start at 0.
    if (range.empty())
        return {0, 1, PlotScale::Linear, true};
    return {range.low, range.high, request.scale, request.padded};
}

// Has to add up the same steps that LayOutPanel takes for the heading and the legend, or the
// legend would run into the plot area. A heading and two entries need 8 + 18 + 34 + 12 = 72.
double HeightAbovePlot(const PlotPanel &panel)
{
    double h = 8;
    if (!panel.heading.isEmpty())
        h += 18;
    h += LegendLine * double(panel.legend.size());
    return h + 12;
}

// Holds the tick labels, 16 below the plot area, and the x axis title, 36 below it.
constexpr double HeightBelowPlot = 56;
constexpr double MinLeft = 64;
// At the smallest left margin the plot area is exactly PlotAreaColumns wide. Wider y labels make
// it narrower, as the panel's own width is fixed.
static_assert(PanelWidth - MinLeft - RightMargin == PlotAreaColumns);
// A mark's label above its line needs this much of the plot area above the line.
constexpr double LabelRoom = 18;
constexpr quint32 SpanFill = 0xebebeb;
constexpr double MarkerWidth = 7;

// A panel's axes and the room its y labels take left of the plot area.
struct PanelAxes
{
    PlotAxis x;
    PlotAxis y;
    // One label for each of `y.ticks()`, in the same order; LayOutPanel looks them up by index.
    QStringList yLabels;
    double left = MinLeft;
};

// A horizontal line at the top of the panel would have its label on the frame: the axis
// reaches a little further.
bool WidenedForMarks(const PlotPanel &panel, const PlotAxis &y, Range &ys)
{
    bool widened = false;
    for (const PlotMark &mark : panel.marks) {
        // NAN drops vertical marks at the test below, together with values that have no place on
        // the axis.
        const double fraction = mark.vertical ? NAN : y.fraction(mark.value);
        if (!std::isfinite(fraction) || (1 - fraction) * PlotHeight >= LabelRoom)
            continue;
        // Asks for one and a half times the room. On a linear axis from 0 to 10 a mark at 9.8 has
        // 4.8 above it, so 9.8 + 0.1125 * 10 = 10.925 joins the range, and the mark then has about
        // 24.7. On a logarithmic axis the same share is taken as a power of the ratio of the ends.
        const double share = 1.5 * LabelRoom / PlotHeight;
        ys.add(y.logarithmic() ? mark.value * std::pow(y.max() / y.min(), share)
                               : mark.value + share * (y.max() - y.min()));
        widened = true;
    }
    return widened;
}

// Gathers everything that must be visible, builds the axes, and only then measures the y labels,
// since the ticks depend on the final range.
PanelAxes AxesOf(const PlotPanel &panel, const QLocale &locale)
{
    Range xs;
    Range ys;
    for (const PlotCurve &curve : panel.curves) {
        for (const QPointF &p : curve.points) {
            // A refused row still takes its place on the x axis.
            xs.add(p.x());
            // A point without a finite x is not drawn, so its y must not stretch the axis.
            if (std::isfinite(p.x()))
                ys.add(p.y());
        }
    }
    // Marks and spans count as data here, so that their lines and shading fall inside the plot
    // area even where no curve reaches.
    for (const PlotMark &mark : panel.marks)
        (mark.vertical ? xs : ys).add(mark.value);
    for (const PlotSpan &span : panel.spans) {
        xs.add(span.from);
        xs.add(span.to);
    }
    // The y axis is provisional: how near a mark is to the top can only be asked of a finished
    // axis. If one is too near, `ys` has grown and the axis is built again from it.
    PanelAxes axes{AxisOf(xs, panel.x), AxisOf(ys, panel.y), {}, MinLeft};
    if (WidenedForMarks(panel, axes.y, ys))
        axes.y = AxisOf(ys, panel.y);
    double widest = 0;
    for (double tick : axes.y.ticks()) {
        axes.yLabels << axes.y.label(tick, locale);
        widest = std::max(widest, TextWidth(axes.yLabels.last(), TickSize));
    }
    // Leaves 30 for the vertical title and 8 between labels and plot area. Labels of three
    // characters (20.46) stay within MinLeft; four (27.28) push the margin to 65.28.
    axes.left = std::max(MinLeft, 30 + widest + 8);
    return axes;
}

// Whether the segment from `a` to `b` touches `rect`.
bool Crosses(QPointF a, QPointF b, const QRectF &rect)
{
    // Needed as well as the edge test: a segment wholly inside the rectangle crosses none of its
    // edges. It also covers a segment whose two ends are the same point.
    if (rect.contains(a) || rect.contains(b))
        return true;
    const QLineF segment(a, b);
    const std::array<QLineF, 4> edges{
        QLineF(rect.topLeft(), rect.topRight()), QLineF(rect.topRight(), rect.bottomRight()),
        QLineF(rect.bottomRight(), rect.bottomLeft()), QLineF(rect.bottomLeft(), rect.topLeft())};
    return std::ranges::any_of(edges, [&](const QLineF &edge) {
        // Only a bounded intersection lies on both segments; an unbounded one is where their
        // extensions would meet.
        return segment.intersects(edge, nullptr) == QLineF::BoundedIntersection;
    });
}

// Counts segments rather than curves, so a curve that winds through the rectangle weighs more than
// one that passes once.
qsizetype Crossings(const QList<QList<QPointF>> &lines, const QRectF &rect)
{
    qsizetype n = 0;
    for (const QList<QPointF> &run : lines) {
        // The last point is paired with itself, which lets a run of a single point be tested too.
        for (qsizetype i = 0; i < run.size(); ++i)
            if (Crosses(run[i], run[std::min(i + 1, run.size() - 1)], rect))
                ++n;
    }
    return n;
}

// `first` and `last` follow the order along the curve, `low` and `high` are the extremes. The
// difference between the two spreads shows whether the curve turned back.
struct Column
{
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    double first = 0;
    double last = 0;
    int count = 0;

    void add(double y)
    {
        if (count++ == 0)
            first = y;
        last = y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
};

// The pixel columns of a curve's runs (in user units), each with the values it passes
// through; and whether the curve turns back within so many of them that a line would be a
// solid band.
std::pair<std::map<int, Column>, bool> Columns(const QList<QList<QPointF>> &runs, double left)
{
    std::map<int, Column> columns;
    for (const QList<QPointF> &run : runs) {
        // No clamped column number equals this, so the first point of a run always counts as
        // entering a new column.
        int previous = std::numeric_limits<int>::min();
        for (qsizetype i = 0; i < run.size(); ++i) {
            // Clamped: a double past the range of int is no column.
            const int at = int(std::clamp(std::floor(run[i].x() - left), -1e6, 1e6));
            Column &column = columns[at];
            // The line from the column before runs through this one too.
            if (at != previous && i > 0)
                column.add(run[i - 1].y());
            column.add(run[i].y());
            previous = at;
        }
    }
    // A curve that only rises or only falls in a column has equal spreads and adds nothing. Values
    // 100, 140, 105 spread over 40 but end only 5 from the start; the 35 left over is more than 2,
    // so the column counts as turning.
    qsizetype turning = 0;
    for (const auto &[at, column] : columns)
        if (column.count >= 3
            && column.high - column.low - std::abs(column.last - column.first) > 2)
            ++turning;
    // More than a fifth of the columns must turn, and there must be at least ten of them: of ten,
    // three are enough (15 > 10) and two are not.
    const bool ringing = columns.size() >= 10 && turning * 5 > qsizetype(columns.size());
    return {std::move(columns), ringing};
}

// Moves each of the three colour channels 62 % of the way to white: 0x1f (31) becomes 170, and
// 0xff stays as it is.
quint32 Lighter(quint32 rgb)
{
    quint32 out = 0;
    for (int shift : {0, 8, 16}) {
        const auto c = double((rgb >> shift) & 0xff);
        out |= quint32(std::lround(c + (255 - c) * 0.62)) << shift;
    }
    return out;
}

// The line, the markers and the band of one curve carry the same symbol, each under its own
// attribute name, so the shapes can be told apart and still be matched.
SceneAttributes CurveAttributes(const PlotCurve &curve, const QString &name)
{
    SceneAttributes attributes{{name, curve.symbol}};
    if (!curve.series.isEmpty())
        attributes.append({QStringLiteral("data-series"), curve.series});
    return attributes;
}

// A curve as drawn: the shapes in the order they are drawn, band first, and its lines in
// user units, which a mark's label keeps clear of.
struct DrawnCurve
{
    QList<ScenePath> under; // the band of a curve that rings
    QList<ScenePath> over;  // its line, the dots between gaps and the markers
    QList<QList<QPointF>> lines;
};

// Cuts the points into runs at every gap, then draws either those runs or, for a curve that rings,
// a pale band with its middle line. `map` turns a point's values into user units.
DrawnCurve DrawCurve(const PlotCurve &curve, const std::function<QPointF(QPointF)> &map,
                     const QRectF &box)
{
    DrawnCurve drawn;
    ScenePath path;
    path.color = PlotColor(curve.style.color);
    path.width = CurveWidth;
    path.dashes = Dashes(curve.style.dash);
    path.attributes = CurveAttributes(curve, QStringLiteral("data-symbol"));
    path.attributes.append(curve.attributes);
    QList<QPointF> run;
    for (const QPointF &p : curve.points) {
        if (std::isfinite(p.x()) && std::isfinite(p.y())) {
            run.append(map(p));
            continue;
        }
        // Several gaps in a row close only one run; the exchange leaves `run` empty for the next.
        if (!run.isEmpty())
            path.runs.append(std::exchange(run, {}));
    }
    if (!run.isEmpty())
        path.runs.append(run);
    // A curve with no drawable point adds no shapes at all, and Columns is not called for it.
    if (path.runs.isEmpty())
        return drawn;
    // Taken from the runs before a band may replace them, so markers stay on the curve's own
    // points and not on the middle line. Each marker is a run of one point.
    ScenePath markers;
    markers.color = path.color;
    markers.width = MarkerWidth;
    markers.attributes = CurveAttributes(curve, QStringLiteral("data-markers"));
    if (curve.markers)
        for (const QList<QPointF> &points : std::as_const(path.runs))
            for (const QPointF &p : points)
                markers.runs.append({p});

    if (const auto [columns, ringing] = Columns(path.runs, box.left()); ringing) {
        ScenePath band;
        band.color = Lighter(path.color);
        band.width = 1;
        band.attributes = CurveAttributes(curve, QStringLiteral("data-envelope"));
        QList<QPointF> middle;
        for (const auto &[at, column] : columns) {
            // The half puts the stroke in the middle of its column, so strokes one unit wide in
            // neighbouring columns meet without a seam.
            const double x = box.left() + at + 0.5;
            band.runs.append({{x, column.low}, {x, column.high}});
            middle.append({x, (column.low + column.high) / 2});
        }
        path.runs = {middle};
        // A mark's label has to keep clear of the whole band, not just of the middle line.
        drawn.lines = band.runs;
        drawn.under.append(band);
    } else {
        drawn.lines = path.runs;
    }
    // A point between two gaps is a dot, large enough to be seen.
    ScenePath dots;
    // A band's middle line has at least ten points, so dots arise only for curves drawn as they
    // are.
    dots.color = path.color;
    dots.width = 3 * CurveWidth;
    for (const QList<QPointF> &points : std::as_const(path.runs))
        if (points.size() == 1)
            dots.runs.append(points);
    drawn.over.append(path);
    if (!dots.runs.isEmpty())
        drawn.over.append(dots);
    if (!markers.runs.isEmpty())
        drawn.over.append(markers);
    return drawn;
}

// A horizontal mark's label: at the first of a few places along its line, above it or below
// it inside the plot area, that no curve crosses; failing that where the fewest do, on a
// white ground.
void AddMarkLabel(QList<SceneItem> &items, const PlotMark &mark, double at, const QRectF &box,
                  const QList<QList<QPointF>> &lines)
{
    const double width = TextWidth(mark.label, TickSize);
    struct Place
    {
        double x;
        TextAnchor anchor;
        double left;
    };
    // In order of preference: right end, left end, middle, three quarters, one quarter. `x` and
    // `anchor` place the text, `left` is where the estimated text begins.
    const QList<Place> along{{box.right() - 4, TextAnchor::End, box.right() - 4 - width},
                             {box.left() + 4, TextAnchor::Start, box.left() + 4},
                             {box.center().x(), TextAnchor::Middle, box.center().x() - width / 2},
                             {box.left() + box.width() * 0.75, TextAnchor::Middle,
                              box.left() + box.width() * 0.75 - width / 2},
                             {box.left() + box.width() * 0.25, TextAnchor::Middle,
                              box.left() + box.width() * 0.25 - width / 2}};
    QPointF best;
    TextAnchor bestAnchor = TextAnchor::End;
    QRectF bestRect;
    qsizetype fewest = std::numeric_limits<qsizetype>::max();
    for (const Place &place : along) {
        // Above the line is tried before below. With the rectangle reaching 10 above the baseline
        // and 3 below, it ends 1 short of the line or starts 3 under it, so it never covers the
        // mark's own line.
        for (const double baseline : {at - 4, at + 13}) {
            const QRectF rect(place.left - 2, baseline - 10, width + 4, 13);
            if (rect.top() < box.top() || rect.bottom() > box.bottom())
                continue;
            const qsizetype n = Crossings(lines, rect);
            // Strictly fewer, so among equal places the earlier and preferred one stays.
            if (n < fewest) {
                fewest = n;
                best = {place.x, baseline};
                bestAnchor = place.anchor;
                bestRect = rect;
            }
            if (n == 0)
                break;
        }
        if (fewest == 0)
            break;
    }
    // No place lay inside the plot area. The label goes to the right end above the line
    // regardless, and since `fewest` is still the maximum it gets a ground too.
    if (fewest == std::numeric_limits<qsizetype>::max()) {
        best = {box.right() - 4, at - 4};
        bestRect = QRectF(box.right() - 6 - width, at - 14, width + 4, 13);
    }
    if (fewest > 0) {
        SceneRect ground;
        ground.rect = bestRect;
        ground.filled = true;
        // Has to come before the text: it covers the curves drawn so far, and the label is then
        // written on it.
        items.append(ground);
    }
    items.append(Text(best, mark.label, TickSize, bestAnchor, MarkColor));
}

// A label cut to `width` with "…".
QString Cut(const QString &text, int size, double width)
{
    QString cut = text;
    // The "…" is counted from the start, so a text stays whole only if there is room for one more
    // character. At size 11 and a width of 228 that is up to 32 characters.
    while (!cut.isEmpty() && TextWidth(cut + QStringLiteral("…"), size) > width)
        cut.chop(1);
    return cut.size() == text.size() ? text : cut + QStringLiteral("…");
}

// Shades each span beyond its ends, half way to the neighbouring values, so that a span of a
// single value still has a width.
void AddSpans(QList<SceneItem> &items, const PlotPanel &panel, const QRectF &box,
              const std::function<double(double)> &px)
{
    for (const PlotSpan &span : panel.spans) {
        const double from = px(span.from);
        const double to = px(span.to);
        // Off a logarithmic axis (no value of it is 0 or less): nowhere to shade.
        if (!std::isfinite(from) || !std::isfinite(to))
            continue;
        // With `from` at 100 and the value before it at 90, the shade starts 5 earlier, at 95.
        double before = std::isfinite(span.before) ? (from - px(span.before)) / 2 : NAN;
        double after = std::isfinite(span.after) ? (px(span.after) - to) / 2 : NAN;
        // A side without a neighbour borrows the other side's half width; with none on either side
        // both get 3.
        if (!std::isfinite(before))
            before = std::isfinite(after) ? after : 3;
        if (!std::isfinite(after))
            after = before;
        const double left = std::max(box.left(), from - before);
        const double right = std::min(box.right(), to + after);
        SceneRect shade;
        // A span cut off by the plot area's edges could come out with a negative width; it is held
        // at 0.
        shade.rect = QRectF(left, box.top(), std::max(0.0, right - left), box.height());
        shade.fill = SpanFill;
        shade.filled = true;
        shade.attributes = {{QStringLiteral("class"), QStringLiteral("span")}};
        shade.attributes.append(span.attributes);
        items.append(shade);
        // The label is written across if it fits with 4 to spare on each side; otherwise it is
        // turned and cut to the height of the plot area.
        if (TextWidth(span.label, TickSize) + 8 <= right - left) {
            items.append(
                Text({left + 4, box.top() + 14}, span.label, TickSize, TextAnchor::Start, Ink));
        } else {
            SceneText text =
                Text({(left + right) / 2 + 4, box.top() + 6},
                     Cut(span.label, TickSize, box.height() - 12), TickSize, TextAnchor::End, Ink);
            text.vertical = true;
            items.append(text);
        }
    }
}

// `above`: the room above the plot area, the same for every panel of a row; `left`: the room
// left of it, the same for every panel.
SceneGroup LayOutPanel(const PlotPanel &panel, const PanelAxes &axes, QPointF origin, double above,
                       double left, const QLocale &locale)
{
    const PlotAxis &x = axes.x;
    const PlotAxis &y = axes.y;
    const QRectF box(origin.x() + left, origin.y() + above, PanelWidth - left - RightMargin,
                     PlotHeight);
    const auto px = [&](double v) { return box.left() + x.fraction(v) * box.width(); };
    // Scene y grows downwards, so the fraction is taken up from the bottom.
    const auto py = [&](double v) { return box.bottom() - y.fraction(v) * box.height(); };

    SceneGroup group;
    // The ends, the kind of scale and the box together are enough to turn a position in the
    // drawing back into a value. They are written with DotText, independent of `locale`.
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

    // Heading and legend start at the top of the panel, not just above the plot area. In a row
    // with unequal legends the shorter one leaves a gap, and the plot areas still line up.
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

    // First of all, so that the grid, the marks and the curves lie on the shading.
    AddSpans(items, panel, box, px);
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
        items.append(
            Text({box.left() - 6, at + 4}, axes.yLabels[i], TickSize, TextAnchor::End, Ink));
    }
    // After the grid, whose outermost lines it may cover.
    SceneRect frame;
    frame.rect = box;
    frame.stroke = Black;
    frame.strokeWidth = 1;
    items.append(frame);
    items.append(Text({box.center().x(), box.bottom() + 36},
                      FittedTitle(panel.x.title, box.width()), AxisTitleSize, TextAnchor::Middle));
    // The title runs vertically, so it is fitted to the height of the plot area, not its width.
    SceneText yTitle =
        Text({origin.x() + 16, box.center().y()}, FittedTitle(panel.y.title, box.height()),
             AxisTitleSize, TextAnchor::Middle);
    yTitle.vertical = true;
    items.append(yTitle);

    for (const PlotMark &mark : panel.marks) {
        if (mark.vertical) {
            const double at = px(mark.value);
            items.append(Line({at, box.top()}, {at, box.bottom()}, MarkColor, 1.2, {6, 4}));
        } else {
            const double at = py(mark.value);
            items.append(Line({box.left(), at}, {box.right(), at}, MarkColor, 1.2, {6, 4}));
        }
    }

    // All curves are worked out before any is drawn: a mark's label must know the lines of every
    // curve, and the bands of all curves must lie under all lines, or a later curve's band would
    // hide an earlier curve.
    QList<DrawnCurve> curves;
    QList<QList<QPointF>> lines;
    const auto map = [&](QPointF p) { return QPointF(px(p.x()), py(p.y())); };
    for (const PlotCurve &curve : panel.curves) {
        curves.append(DrawCurve(curve, map, box));
        lines.append(curves.last().lines);
    }
    for (const DrawnCurve &curve : std::as_const(curves))
        for (const ScenePath &path : curve.under)
            items.append(path);
    for (const DrawnCurve &curve : std::as_const(curves))
        for (const ScenePath &path : curve.over)
            items.append(path);
    // The labels over the curves, in the order of the marks' lines.
    int verticalMarks = 0;
    for (const PlotMark &mark : panel.marks) {
        if (!mark.vertical) {
            AddMarkLabel(items, mark, py(mark.value), box, lines);
            continue;
        }
        // At the foot of the line, where a response that climbs to its mid-band leaves room.
        items.append(Text({px(mark.value) + 4, box.bottom() - 6 - 15 * verticalMarks++}, mark.label,
                          TickSize, TextAnchor::Start, MarkColor));
    }
    return group;
}

} // namespace

// The colours repeat after ten, so 12 gives the same as 2. The cast to an unsigned type keeps the
// index within the table for a negative number too.
quint32 PlotColor(int index)
{
    static constexpr std::array<quint32, 10> Palette{0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e,
                                                     0x9467bd, 0x8c564b, 0xe377c2, 0x7f7f7f,
                                                     0xbcbd22, 0x17becf};
    return Palette[size_t(index) % Palette.size()];
}

// Runs down the page with `y` as the next free height. Every block must move `y` by what it used,
// since the panels' places and the page's height follow from it.
PlotScene LayOutPlot(const PlotModel &model, const QLocale &locale)
{
    PlotScene scene;
    scene.title = model.title;
    scene.fontFamily = QStringLiteral("DejaVu Sans");
    // One or two panels stand under each other; from three on they go side by side in pairs.
    const int columns = model.panels.size() > 2 ? 2 : 1;
    scene.width = 2 * Margin + columns * PanelWidth;
    const double inner = scene.width - 2 * Margin;

    SceneGroup page;
    SceneRect background;
    background.filled = true;
    // Must stay the first item of the first group, because the size is filled in there at the end.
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
            // One group for each line: a note that wraps repeats its attributes on every line.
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
            // An entry that does not fit moves to the next line, but never from the start of a
            // line, so one too wide by itself leaves no empty line.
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
    // The page goes in first, so its background lies under the notes and panels.
    scene.groups.append(page);
    scene.groups.append(notes);
    QList<PanelAxes> axes;
    // The largest margin any panel needs is given to all of them, which keeps the plot areas in a
    // column aligned. This takes a full pass over the panels before the first is laid out.
    double left = MinLeft;
    for (const PlotPanel &panel : model.panels) {
        axes.append(AxesOf(panel, locale));
        left = std::max(left, axes.last().left);
    }
    for (qsizetype row = 0; row * columns < model.panels.size(); ++row) {
        const qsizetype first = row * columns;
        // The last row may be short: three panels in two columns end with a row of one.
        const qsizetype end = std::min(first + columns, model.panels.size());
        // The room above is shared only within a row, so a long legend in one row does not push
        // the others apart.
        double above = 0;
        for (qsizetype p = first; p < end; ++p)
            above = std::max(above, HeightAbovePlot(model.panels[p]));
        for (qsizetype p = first; p < end; ++p)
            scene.groups.append(LayOutPanel(model.panels[p], axes[p],
                                            {Margin + double(p - first) * PanelWidth, y}, above,
                                            left, locale));
        // With 72 above the plot area a row takes 72 + 240 + 56 = 368.
        y += above + PlotHeight + HeightBelowPlot;
    }
    // Rounded up, so that a fraction of a unit never cuts into the bottom margin.
    scene.height = int(std::ceil(y + Margin));
    std::get<SceneRect>(scene.groups.first().items.first()).rect =
        QRectF(0, 0, scene.width, scene.height);
    return scene;
}

} // namespace lampowe
