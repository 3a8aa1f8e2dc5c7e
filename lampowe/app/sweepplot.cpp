// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/app/sweepplot.h"

#include "lampowe/app/commandline.h"
#include "lampowe/app/plotcaptions.h"
#include "lampowe/circuits/circuit.h"
#include "lampowe/design/calculation.h"
#include "lampowe/design/designplan.h"
#include "lampowe/design/errors.h"
#include "lampowe/design/limits.h"
#include "lampowe/design/localenumbers.h"
#include "lampowe/design/sweeps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace lampowe {

namespace {

// Gathers the designs of a sweep of one or two inputs and turns them into a plot with a panel for
// each unit. The constructor checks the ranges and picks which input runs along x and which tells
// the curves apart; add() must then be called once a row, in the order of the sweep, since a row's
// place is worked out by counting. model() builds everything from the stored points when asked: it
// leaves out empty and constant results, groups the rest into panels, and last shades the refused
// stretches over the finished panels.
QString Symbols(const Calculation &calculator)
{
    QStringList symbols;
    for (const ResultColumn &result : calculator.results)
        symbols << result.symbol;
    return symbols.join(QStringLiteral(", "));
}

} // namespace

// Keeps references to the circuit, the calculation and numbers, which must outlive the plot. Every
// refusal of the command line is thrown before the file is made.
SweepPlot::SweepPlot(const CommandLine &line, const DesignPlan &plan, const LocaleNumbers &numbers)
    : m_circuit(*line.circuit), m_calculation(line.calculation()), m_numbers(numbers)
{
    if (plan.fromFile())
        throw UsageError(QStringLiteral(
            "--plot rysuje zakres jednej albo dwóch wielkości, nie projekty z pliku --from"));
    QList<qsizetype> swept;
    QList<InputValues> ranges;
    const SweepCombinations &sweeps = plan.sweeps();
    for (qsizetype s = 0; s < sweeps.size(); ++s) {
        swept << sweeps.input(s);
        ranges << sweeps.values(s);
    }
    m_fixed = plan.fixedInputs();
    // Both lists have a place for every input, so they can be indexed by input. NaN marks an input
    // that is not fixed, and addLimit() tests for it.
    m_fixedTexts.resize(m_calculation.inputs.size());
    m_fixedValues.fill(std::numeric_limits<double>::quiet_NaN(), m_calculation.inputs.size());
    for (const qsizetype input : std::as_const(m_fixed)) {
        m_fixedTexts[input] = numbers.roundTripText(plan.fixedValue(input));
        m_fixedValues[input] = plan.fixedValue(input);
    }

    if (swept.isEmpty())
        throw UsageError(
            QStringLiteral("--plot wymaga zakresu START:STOP:LICZBA jednej albo dwóch wielkości"));
    if (swept.size() > 2)
        throw UsageError(QStringLiteral("--plot rysuje zakres najwyżej dwóch wielkości"));
    // The last swept input runs along x and the first, if there are two, gives a curve for each of
    // its values. add() relies on the last one changing fastest from row to row.
    m_xInput = swept.last();
    m_xLog = ranges.last().logarithmic();
    m_xList = ranges.last().isList();
    m_xCount = ranges.last().count();
    qint64 rows = m_xCount;
    if (swept.size() == 2) {
        m_seriesInput = swept.first();
        if (ranges.first().count() > MaxPlotSeries)
            throw UsageError(QStringLiteral("--plot: zakres %1, z którego każdy punkt ma swoją "
                                            "krzywą, może mieć najwyżej %2 punktów")
                                 .arg(m_calculation.option(m_seriesInput))
                                 .arg(MaxPlotSeries));
        // The series count has already been held to MaxPlotSeries when it is multiplied in. For
        // example, 4 series of 50 points make 200 rows to compare with MaxPlotRows.
        rows *= ranges.first().count();
    }
    if (rows > MaxPlotRows)
        throw UsageError(
            QStringLiteral("--plot: najwyżej %1 projektów na jednym wykresie").arg(MaxPlotRows));

    // Remembered because results chosen with --plot-y are drawn even when they are constant;
    // addUndrawn() drops constant ones only from the default choice.
    m_chosen = line.plotY.has_value();
    if (line.plotY) {
        for (const QString &symbol : line.plotY->split(u',')) {
            qsizetype found = -1;
            for (qsizetype r = 0; r < m_calculation.results.size(); ++r)
                if (m_calculation.results[r].symbol == symbol.trimmed())
                    found = r;
            if (found < 0)
                throw UsageError(QStringLiteral("--plot-y: nieznany wynik %1; wyniki: %2")
                                     .arg(Quoted(symbol), Symbols(m_calculation)));
            // A symbol given twice is shown once, at its first place, so "Lfull, Lhalf, Lfull"
            // gives two results. The order of m_shown is the order typed and decides the order of
            // panels and curves.
            if (!m_shown.contains(found))
                m_shown << found;
        }
    } else {
        for (qsizetype r = 0; r < m_calculation.results.size(); ++r)
            m_shown << r;
    }
    // The found input changes from row to row, so it gets a panel of its own, drawn by
    // foundPanel(), instead of a place in the title.
    if (line.find.input >= 0 && line.find.result >= 0) {
        m_found = line.find.input;
        const ResultColumn &target = m_calculation.results[line.find.result];
        const QString unit = PlotUnit(target.unit);
        m_foundFor = target.symbol + QStringLiteral(" = ") + line.find.targets.value(0).trimmed()
            + (unit.isEmpty() ? QString() : u' ' + unit);
    }
    if (line.simulation.enabled) {
        m_titleAfter = QStringLiteral(" --simulate (ngspice)");
        // An empty list of input values is passed, because a sweep has no single design whose
        // values would hold for the whole title.
        const QStringList conditions =
            m_circuit.simulationConditions({}, line.simulation, numbers.locale());
        if (!conditions.isEmpty())
            m_titleEnd = QStringLiteral("; ") + conditions.join(QStringLiteral(", "));
    }
    m_file = MakePlotFile(*line.plot);
}

SweepPlot::~SweepPlot() = default;

void SweepPlot::add(const Design &design, const std::vector<double> &results,
                    const QString &refusal)
{
    // With m_row counted from 0 and 5 points along x, rows 0 to 4 belong to series 0 and row 5
    // opens series 1.
    const qint64 series = m_row / m_xCount;
    if (series >= m_points.size()) {
        // The per-series lists grow together, so one series index is valid in each of them.
        m_points.append(QList<QList<QPointF>>(m_shown.size()));
        m_foundPoints.append(QList<QPointF>());
        m_refused.append(QStringList());
        if (m_seriesInput >= 0) {
            // Two spellings of the same value are kept: the one with a dot identifies the curve in
            // the model, and the one as written goes into legends and notes.
            m_seriesValues << QString::fromStdString(design.dotTexts[size_t(m_seriesInput)]);
            m_seriesTexts << design.texts[m_seriesInput];
        }
    }
    const double x = design.values[size_t(m_xInput)];
    // The x values are recorded from the first series alone; the later ones are taken to run
    // through the same values in the same order.
    if (series == 0)
        m_xValues << x;
    // An entry is stored for every row, empty where the design was computed. This keeps the list
    // in step with m_xValues, which refusalAt() needs, and lets anyComputed() look for an empty
    // string.
    m_refused[series] << refusal;
    if (m_found >= 0)
        m_foundPoints[series].append({x, design.values[size_t(m_found)]});
    // The second index is the place in m_shown, not in the calculation's results; results itself
    // is indexed through m_shown.
    for (qsizetype s = 0; s < m_shown.size(); ++s)
        m_points[series][s].append({x, results[size_t(m_shown[s])]});
    ++m_row;
}

// Builds the model afresh on each call and changes nothing stored. The steps have an order:
// addUndrawn() must run before the grouping, which skips what it marked, and addRefused() after
// the panels exist, as it adds its shading to each of them.
PlotModel SweepPlot::model() const
{
    PlotModel model;
    model.title = PlotTitle(m_calculation, m_fixed, m_fixedTexts, m_titleAfter) + m_titleEnd;

    if (m_seriesInput >= 0) {
        const InputColumn &input = m_calculation.inputs[m_seriesInput];
        const QString unit = PlotUnit(input.unit);
        // The legend entry for series s uses colour s, the same number the curves of that series
        // get below.
        for (qsizetype s = 0; s < m_seriesTexts.size(); ++s)
            model.legend.append({{int(s), 0},
                                 input.symbol + QStringLiteral(" = ") + m_seriesTexts[s]
                                     + (unit.isEmpty() ? QString() : u' ' + unit)});
    }

    QList<bool> undrawn;
    addUndrawn(model, undrawn);
    if (m_found >= 0)
        model.panels.append(foundPanel());

    // One panel a unit, in the order of the first result in it; a simulation's figures a panel
    // a heading as well, so that the full-wave and the half-wave rectifier have their own.
    const qsizetype own = m_circuit.calculation().results.size();
    QStringList keys;
    QStringList units;
    QStringList headings;
    // Runs parallel to keys, units and headings: the same index names the same panel in all four.
    QList<QList<qsizetype>> members; // indices into m_shown
    for (qsizetype s = 0; s < m_shown.size(); ++s) {
        if (undrawn[s])
            continue;
        const ResultColumn &result = m_calculation.results[m_shown[s]];
        const QString unit = PlotUnit(result.unit);
        // Results from index own onwards come from the simulation. The calculation's own results
        // get an empty heading here, so unit alone groups them.
        const QString heading = m_shown[s] >= own ? result.heading : QString();
        // The line break keeps unit and heading apart in the key, so two different pairs do not
        // run together into the same text. Two results in "V" with different simulation headings
        // get two panels.
        const QString key = unit + u'\n' + heading;
        qsizetype panel = keys.indexOf(key);
        if (panel < 0) {
            panel = keys.size();
            keys << key;
            units << unit;
            headings << heading;
            members.append(QList<qsizetype>());
        }
        // Stores the place in m_shown, which also indexes the inner lists of m_points.
        members[panel] << s;
    }

    for (qsizetype p = 0; p < units.size(); ++p) {
        PlotPanel panel;
        const bool simulated = !headings[p].isEmpty();
        if (simulated)
            panel.heading = headings[p].left(1).toUpper() + headings[p].mid(1);
        panel.x = xAxis();
        QStringList symbols;
        for (qsizetype m = 0; m < members[p].size(); ++m) {
            const qsizetype s = members[p][m];
            const ResultColumn &result = m_calculation.results[m_shown[s]];
            symbols << result.symbol;
            // One input: a colour a result. Two: a colour a series, a dash a result. A
            // simulation's figures often coincide (an unloaded C1 and C2 alike): a dash each
            // too, so that one over the other shows both.
            // (Red, the colour of the marked lines, is left out there.)
            const PlotStyle style = m_seriesInput >= 0 ? PlotStyle{7, int(m)}
                : simulated                            ? PlotStyle{m == 0 ? 0 : int(m) + 1, int(m)}
                                                       : PlotStyle{int(m), 0};
            QString caption = result.caption;
            while (caption.endsWith(u':') || caption.endsWith(u' '))
                caption.chop(1);
            // Curves of every series on top of each other (L does not depend on Zgl) would show
            // the last colour alone: they are drawn in the legend's grey, and the legend says so.
            bool coincide = m_seriesInput >= 0 && m_points.size() > 1;
            // Each series is compared with the first, and the loop stops at the first difference.
            // Both coordinates must match exactly, except that two missing values (NaN) count as
            // equal; a plain comparison would call them different and split curves that share a
            // gap.
            for (qsizetype series = 1; coincide && series < m_points.size(); ++series) {
                const QList<QPointF> &a = m_points[0][s];
                const QList<QPointF> &b = m_points[series][s];
                coincide = a.size() == b.size()
                    && std::equal(a.cbegin(), a.cend(), b.cbegin(), [](QPointF p, QPointF q) {
                               return p.x() == q.x()
                                   && (p.y() == q.y() || (std::isnan(p.y()) && std::isnan(q.y())));
                           });
            }
            QString text = result.symbol + QStringLiteral(": ") + caption;
            if (coincide)
                text += QStringLiteral(" (ta sama krzywa dla każdego %1)")
                            .arg(m_calculation.inputs[m_seriesInput].symbol);
            panel.legend.append({style, text});
            // One curve a series. With two swept inputs the colour follows the series and the dash
            // follows the result's place in the panel, unless the curves coincide and all take
            // colour 7.
            for (qsizetype series = 0; series < m_points.size(); ++series) {
                PlotCurve curve;
                curve.symbol = result.symbol;
                if (m_seriesInput >= 0) {
                    curve.series = m_seriesValues[series];
                    curve.style = {coincide ? 7 : int(series), int(m)};
                } else {
                    curve.style = style;
                }
                curve.points = ordered(m_points[series][s]);
                curve.markers = m_xList;
                panel.curves.append(curve);
            }
            // The circuit's marks go in before addLimit(), which looks through them and leaves out
            // a limit already marked with the same label.
            panel.marks.append(m_circuit.resultMarks(result));
            addLimit(panel, result);
        }
        panel.y = {AxisTitle(symbols, units[p]), PlotScale::Auto, true};
        model.panels.append(panel);
    }
    // Must come after the last panel is appended, or that panel would miss the shading.
    addRefused(model);
    const bool computed = anyComputed();
    // Panels of nothing but shading would say no more than the notes.
    if (!computed && !m_refused.isEmpty()) {
        // The notes written by addRefused() stay in the model, and the empty text points to them.
        // A plot that was given no rows has no refusals stored and falls to the other message.
        model.panels.clear();
        model.emptyText =
            QStringLiteral("Obliczenie odrzuciło każdy projekt zakresu: powody pod tytułem.");
    } else if (model.panels.isEmpty()) {
        model.emptyText = QStringLiteral("Żaden wynik nie ma wartości w tym zakresie.");
    }
    return model;
}

PlotAxisRequest SweepPlot::xAxis() const
{
    const InputColumn &xInput = m_calculation.inputs[m_xInput];
    return {AxisTitle({xInput.symbol}, xInput.unit), m_xLog ? PlotScale::Log : PlotScale::Auto,
            false};
}

QList<qsizetype> SweepPlot::xOrder() const
{
    QList<qsizetype> order(m_xValues.size());
    // Starts as the order of the run: 0, 1, 2 and so on. For a list given as 10, 5, 20 the sort
    // makes it 1, 0, 2; being stable, it keeps equal values in the order given.
    std::iota(order.begin(), order.end(), 0);
    // A list is drawn from its lowest value to its highest, not in the order it was given.
    if (m_xList)
        std::stable_sort(order.begin(), order.end(),
                         [this](qsizetype a, qsizetype b) { return m_xValues[a] < m_xValues[b]; });
    return order;
}

QList<QPointF> SweepPlot::ordered(const QList<QPointF> &points) const
{
    if (!m_xList)
        return points;
    QList<QPointF> out;
    // The order covers every x of the first series. The size test skips places that a shorter
    // series does not have.
    for (const qsizetype i : xOrder())
        if (i < points.size())
            out << points[i];
    return out;
}

bool SweepPlot::anyComputed() const
{
    // An empty refusal stands for a computed design, so one in any series is enough. With no rows
    // at all the answer is false.
    return std::ranges::any_of(
        m_refused, [](const QStringList &series) { return series.contains(QString()); });
}

// Appends one flag to left for each entry of m_shown, true where the result gets no curve, and
// adds a note to the model for each of those. left must come in empty, as model() then indexes it
// by the place in m_shown.
void SweepPlot::addUndrawn(PlotModel &model, QList<bool> &left) const
{
    const bool computed = anyComputed();
    QList<bool> empty(m_shown.size(), false);
    QList<bool> constant(m_shown.size(), false);
    QList<double> value(m_shown.size(), 0);
    for (qsizetype s = 0; s < m_shown.size(); ++s) {
        // Infinities the wrong way round, so that the first finite value replaces both. Values
        // that are not finite are passed over: a result with gaps can still count as constant over
        // the designs that have it.
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        qint64 seen = 0;
        for (const QList<QList<QPointF>> &series : m_points)
            for (const QPointF &p : series[s]) {
                if (!std::isfinite(p.y()))
                    continue;
                low = std::min(low, p.y());
                high = std::max(high, p.y());
                ++seen;
            }
        // A result with no value in any design that was computed (pentak's Rs2 where Us2 = Ua)
        // would be an empty panel.
        empty[s] = seen == 0 && computed;
        // The same to the calculation's last digits (Lhalf of a --find for Lfull) is the same.
        constant[s] =
            !m_chosen && seen > 1 && high - low <= 1e-12 * std::max(std::abs(low), std::abs(high));
        // Where the values differ only in their last digits, their middle is rounded to 12
        // significant digits: 10 and 10.000000000005 differ by less than the 1e-11 allowed at that
        // size, and are noted as 10.
        value[s] = low == high ? low : QString::number((low + high) / 2, 'g', 12).toDouble();
    }
    // Unless every result is: then they are the plot.
    bool drawn = false;
    // Looks for at least one result that would still be drawn. If there is none, the constant ones
    // are put back, but the empty ones stay out.
    for (qsizetype s = 0; s < m_shown.size(); ++s)
        drawn = drawn || (!empty[s] && !constant[s]);
    if (!drawn)
        constant.fill(false);
    for (qsizetype s = 0; s < m_shown.size(); ++s) {
        left << (empty[s] || constant[s]);
        const ResultColumn &result = m_calculation.results[m_shown[s]];
        if (empty[s]) {
            model.notes.append({QStringLiteral("%1: brak wartości w całym zakresie (obliczenie nie "
                                               "podaje tego wyniku, bez wykresu)")
                                    .arg(result.symbol),
                                {{QStringLiteral("data-empty"), result.symbol}}});
            continue;
        }
        if (!constant[s])
            continue;
        const QString unit = PlotUnit(result.unit);
        std::string dot;
        LocaleNumbers::appendDotText(dot, value[s]);
        model.notes.append({QStringLiteral("%1 = %2%3 w całym zakresie (stały, bez wykresu)")
                                .arg(result.symbol, m_numbers.roundTripText(value[s]),
                                     unit.isEmpty() ? QString() : u' ' + unit),
                            {{QStringLiteral("data-constant"), result.symbol},
                             {QStringLiteral("data-value"), QString::fromStdString(dot)}}});
    }
}

// Gives the refusal at one x, counted in the order of the run, as a reason and the series values
// it applies to. An empty reason means that no series was refused there. Where series were refused
// for different reasons, the first one found is given.
std::pair<QString, QStringList> SweepPlot::refusalAt(qsizetype x) const
{
    QString reason;
    QStringList series;
    qsizetype refused = 0;
    for (qsizetype s = 0; s < m_refused.size(); ++s) {
        if (x >= m_refused[s].size() || m_refused[s][x].isEmpty())
            continue;
        if (reason.isEmpty())
            reason = m_refused[s][x];
        ++refused;
        // With one swept input m_seriesTexts is empty, so no series is named and only the count
        // goes up.
        if (s < m_seriesTexts.size()) {
            const InputColumn &input = m_calculation.inputs[m_seriesInput];
            const QString unit = PlotUnit(input.unit);
            series << input.symbol + QStringLiteral(" = ") + m_seriesTexts[s]
                    + (unit.isEmpty() ? QString() : u' ' + unit);
        }
    }
    // Refused for every value of the series input: no need to name them.
    if (refused == m_refused.size())
        series.clear();
    return {reason, series};
}

// Joins neighbouring x values with the same refusal into one numbered stretch, with a note under
// the title and a shaded span in every panel. If the second and third of five points are refused
// alike, they make one span from the second to the third, with the first and fourth as its
// neighbours.
void SweepPlot::addRefused(PlotModel &model) const
{
    const QList<qsizetype> order = xOrder();
    const InputColumn &xInput = m_calculation.inputs[m_xInput];
    const QString unit = PlotUnit(xInput.unit);
    const QString after = unit.isEmpty() ? QString() : u' ' + unit;
    constexpr double None = std::numeric_limits<double>::quiet_NaN();
    int number = 0;
    auto next = order.isEmpty() ? std::pair<QString, QStringList>() : refusalAt(order[0]);
    for (qsizetype i = 0; i < order.size();) {
        const auto refusal = next;
        qsizetype j = i;
        // next is assigned inside the condition on purpose: when the loop stops at a different
        // refusal, next already holds the one that opens the following stretch, so each x is
        // worked out once. Reason and series must both be equal, so a change in which series are
        // refused also starts a new stretch.
        while (j + 1 < order.size() && (next = refusalAt(order[j + 1])) == refusal)
            ++j;
        // Computed stretches are passed over, and so are those whose ends are not finite and could
        // not be placed on the axis. The number is raised only further down, so the notes count 1,
        // 2, 3 without gaps.
        if (refusal.first.isEmpty() || !std::isfinite(m_xValues[order[i]])
            || !std::isfinite(m_xValues[order[j]])) {
            i = j + 1;
            continue;
        }
        PlotSpan span;
        span.from = m_xValues[order[i]];
        span.to = m_xValues[order[j]];
        // The nearest x outside the stretch on each side, or NaN where the stretch reaches the end
        // of the range.
        span.before = i > 0 ? m_xValues[order[i - 1]] : None;
        span.after = j + 1 < order.size() ? m_xValues[order[j + 1]] : None;
        span.label = QStringLiteral("odrzucone (%1)").arg(++number);
        std::string from;
        std::string to;
        LocaleNumbers::appendDotText(from, span.from);
        LocaleNumbers::appendDotText(to, span.to);
        span.attributes = {{QStringLiteral("data-refused-from"), QString::fromStdString(from)},
                           {QStringLiteral("data-refused-to"), QString::fromStdString(to)},
                           {QStringLiteral("data-reason"), refusal.first}};
        // Four digits tell the ends of a range apart; data-refused-* have every digit.
        const QLocale &locale = m_numbers.locale();
        const QString where = span.from == span.to
            ? QStringLiteral("%1 = %2%3").arg(xInput.symbol, ShortNumber(span.from, locale), after)
            : QStringLiteral("%1 od %2 do %3%4")
                  .arg(xInput.symbol, ShortNumber(span.from, locale), ShortNumber(span.to, locale),
                       after);
        const QString which = refusal.second.isEmpty()
            ? QString()
            : QStringLiteral(" (") + refusal.second.join(QStringLiteral(", ")) + u')';
        // An empty list of series means that all of them were refused, so the full count is used:
        // 2 x values in 3 series make 6 designs. The number only chooses between the singular and
        // the plural word.
        const qsizetype designs =
            (j - i + 1) * (refusal.second.isEmpty() ? m_refused.size() : refusal.second.size());
        model.notes.append(
            {QStringLiteral("(%1) %2%3: obliczenie odrzuciło %4: %5")
                 .arg(number)
                 .arg(where, which,
                      designs == 1 ? QStringLiteral("projekt") : QStringLiteral("projekty"),
                      refusal.first),
             span.attributes});
        for (PlotPanel &panel : model.panels)
            panel.spans.append(span);
        i = j + 1;
    }
}

// Draws the values that --find settled on against x, one curve a series. It is called only where
// m_found is an input's index.
PlotPanel SweepPlot::foundPanel() const
{
    const InputColumn &input = m_calculation.inputs[m_found];
    PlotPanel panel;
    panel.heading =
        QStringLiteral("Znalezione przez --find: %1, przy którym %2").arg(input.symbol, m_foundFor);
    QString caption = input.caption;
    while (caption.endsWith(u':') || caption.endsWith(u' '))
        caption.chop(1);
    // With two swept inputs the entry takes the neutral colour 7, because the curves have a colour
    // for each series; with one, it has colour 0 like the single curve.
    panel.legend.append(
        {{m_seriesInput >= 0 ? 7 : 0, 0}, input.symbol + QStringLiteral(": ") + caption});
    panel.x = xAxis();
    panel.y = {AxisTitle({input.symbol}, input.unit), PlotScale::Auto, true};
    for (qsizetype series = 0; series < m_foundPoints.size(); ++series) {
        PlotCurve curve;
        curve.symbol = input.symbol;
        if (m_seriesInput >= 0)
            curve.series = m_seriesValues[series];
        curve.style = {int(series), 0};
        curve.points = ordered(m_foundPoints[series]);
        curve.markers = m_xList;
        curve.attributes = {{QStringLiteral("data-found"), m_foundFor}};
        panel.curves.append(curve);
    }
    return panel;
}

// Adds to a panel the input that bounds the given result, if the circuit names one. It is called
// for each result after its curves are in the panel, so the checks below also see what earlier
// results added.
void SweepPlot::addLimit(PlotPanel &panel, const ResultColumn &result) const
{
    const QString symbol = m_circuit.limitInput(result);
    if (symbol.isEmpty())
        return;
    qsizetype input = -1;
    for (qsizetype i = 0; i < m_calculation.inputs.size(); ++i)
        if (m_calculation.inputs[i].symbol == symbol)
            input = i;
    if (input < 0)
        return;
    const InputColumn &limit = m_calculation.inputs[input];
    const QString unit = PlotUnit(limit.unit);
    // A fixed limit is a level mark at its value, and a limit swept along x is a curve. A limit
    // that is the series input fits neither case and adds nothing.
    if (std::isfinite(m_fixedValues.value(input))) {
        const QString label = symbol + QStringLiteral(" = ") + m_fixedTexts[input]
            + (unit.isEmpty() ? QString() : u' ' + unit);
        // Two results in one panel can share a limit; the label, made of symbol, value and unit,
        // tells that it is already marked.
        for (const PlotMark &mark : std::as_const(panel.marks))
            if (mark.label == label)
                return;
        panel.marks.append({false, m_fixedValues[input], label});
    } else if (input == m_xInput && !m_points.isEmpty()) {
        // The limit swept along x: the line y = x, in grey.
        for (const PlotCurve &curve : std::as_const(panel.curves))
            if (curve.symbol == symbol)
                return;
        PlotCurve curve;
        curve.symbol = symbol;
        curve.style = {7, 2};
        // The first shown result is used only for its x values, and its y values are dropped. So
        // the line covers the same range as the other curves, and in rising order for a list.
        for (const QPointF &point : ordered(m_points.first().first()))
            curve.points.append({point.x(), point.x()});
        panel.legend.append({curve.style, symbol + QStringLiteral(": ") + limit.caption});
        panel.curves.append(curve);
    }
}

// Builds the model from the rows added so far, so it belongs after the last add().
bool SweepPlot::save(QString *error)
{
    return SavePlot(*m_file, model(), m_numbers.locale(), error);
}

} // namespace lampowe
