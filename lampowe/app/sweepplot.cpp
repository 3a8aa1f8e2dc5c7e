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

namespace lampowe {

namespace {

QString Symbols(const Calculation &calculator)
{
    QStringList symbols;
    for (const ResultColumn &result : calculator.results)
        symbols << result.symbol;
    return symbols.join(QStringLiteral(", "));
}

} // namespace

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
    m_xInput = swept.last();
    m_xLog = ranges.last().logarithmic();
    m_xCount = ranges.last().count();
    qint64 rows = m_xCount;
    if (swept.size() == 2) {
        m_seriesInput = swept.first();
        if (ranges.first().count() > MaxPlotSeries)
            throw UsageError(QStringLiteral("--plot: zakres %1, z którego każdy punkt ma swoją "
                                            "krzywą, może mieć najwyżej %2 punktów")
                                 .arg(m_calculation.option(m_seriesInput))
                                 .arg(MaxPlotSeries));
        rows *= ranges.first().count();
    }
    if (rows > MaxPlotRows)
        throw UsageError(
            QStringLiteral("--plot: najwyżej %1 projektów na jednym wykresie").arg(MaxPlotRows));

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
            if (!m_shown.contains(found))
                m_shown << found;
        }
    } else {
        for (qsizetype r = 0; r < m_calculation.results.size(); ++r)
            m_shown << r;
    }
    if (line.simulation.enabled)
        m_titleAfter = QStringLiteral(" --simulate (ngspice)");
    m_file = MakePlotFile(*line.plot);
}

SweepPlot::~SweepPlot() = default;

void SweepPlot::add(const Design &design, const std::vector<double> &results)
{
    const qint64 series = m_row / m_xCount;
    if (series >= m_points.size()) {
        m_points.append(QList<QList<QPointF>>(m_shown.size()));
        if (m_seriesInput >= 0) {
            m_seriesValues << QString::fromStdString(design.dotTexts[size_t(m_seriesInput)]);
            m_seriesTexts << design.texts[m_seriesInput];
        }
    }
    const double x = design.values[size_t(m_xInput)];
    for (qsizetype s = 0; s < m_shown.size(); ++s)
        m_points[series][s].append({x, results[size_t(m_shown[s])]});
    ++m_row;
}

PlotModel SweepPlot::model() const
{
    PlotModel model;
    model.title = PlotTitle(m_calculation, m_fixed, m_fixedTexts, m_titleAfter);
    const InputColumn &xInput = m_calculation.inputs[m_xInput];

    if (m_seriesInput >= 0) {
        const InputColumn &input = m_calculation.inputs[m_seriesInput];
        const QString unit = PlotUnit(input.unit);
        for (qsizetype s = 0; s < m_seriesTexts.size(); ++s)
            model.legend.append({{int(s), 0},
                                 input.symbol + QStringLiteral(" = ") + m_seriesTexts[s]
                                     + (unit.isEmpty() ? QString() : u' ' + unit)});
    }

    // A result that stays the same over the whole sweep is a line of the note, not a panel,
    // unless --plot-y asked for it (or every result does).
    QList<bool> constant(m_shown.size(), false);
    QList<double> constantValue(m_shown.size(), 0);
    for (qsizetype s = 0; s < m_shown.size() && !m_chosen; ++s) {
        qint64 seen = 0;
        bool same = true;
        for (const QList<QList<QPointF>> &series : m_points)
            for (const QPointF &p : series[s]) {
                if (!std::isfinite(p.y()))
                    continue;
                same = same && (seen == 0 || p.y() == constantValue[s]);
                constantValue[s] = p.y();
                ++seen;
            }
        constant[s] = same && seen > 1;
    }
    if (!constant.contains(false))
        constant.fill(false);
    for (qsizetype s = 0; s < m_shown.size(); ++s) {
        if (!constant[s])
            continue;
        const ResultColumn &result = m_calculation.results[m_shown[s]];
        const QString unit = PlotUnit(result.unit);
        std::string dot;
        LocaleNumbers::appendDotText(dot, constantValue[s]);
        model.notes.append({QStringLiteral("%1 = %2%3 w całym zakresie (stały, bez wykresu)")
                                .arg(result.symbol, m_numbers.roundTripText(constantValue[s]),
                                     unit.isEmpty() ? QString() : u' ' + unit),
                            {{QStringLiteral("data-constant"), result.symbol},
                             {QStringLiteral("data-value"), QString::fromStdString(dot)}}});
    }

    // One panel a unit, in the order of the first result in it; a simulation's figures a panel
    // a heading as well, so that the full-wave and the half-wave rectifier have their own.
    const qsizetype own = m_circuit.calculation().results.size();
    QStringList keys;
    QStringList units;
    QStringList headings;
    QList<QList<qsizetype>> members; // indices into m_shown
    for (qsizetype s = 0; s < m_shown.size(); ++s) {
        if (constant[s])
            continue;
        const ResultColumn &result = m_calculation.results[m_shown[s]];
        const QString unit = PlotUnit(result.unit);
        const QString heading = m_shown[s] >= own ? result.heading : QString();
        const QString key = unit + u'\n' + heading;
        qsizetype panel = keys.indexOf(key);
        if (panel < 0) {
            panel = keys.size();
            keys << key;
            units << unit;
            headings << heading;
            members.append(QList<qsizetype>());
        }
        members[panel] << s;
    }

    for (qsizetype p = 0; p < units.size(); ++p) {
        PlotPanel panel;
        const bool simulated = !headings[p].isEmpty();
        if (simulated)
            panel.heading = headings[p].left(1).toUpper() + headings[p].mid(1);
        panel.x = {AxisTitle({xInput.symbol}, xInput.unit),
                   m_xLog ? PlotScale::Log : PlotScale::Auto, false};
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
            for (qsizetype series = 0; series < m_points.size(); ++series) {
                PlotCurve curve;
                curve.symbol = result.symbol;
                if (m_seriesInput >= 0) {
                    curve.series = m_seriesValues[series];
                    curve.style = {coincide ? 7 : int(series), int(m)};
                } else {
                    curve.style = style;
                }
                curve.points = m_points[series][s];
                panel.curves.append(curve);
            }
            panel.marks.append(m_circuit.resultMarks(result));
            addLimit(panel, result);
        }
        panel.y = {AxisTitle(symbols, units[p]), PlotScale::Auto, true};
        model.panels.append(panel);
    }
    return model;
}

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
    if (std::isfinite(m_fixedValues.value(input))) {
        const QString label = symbol + QStringLiteral(" = ") + m_fixedTexts[input]
            + (unit.isEmpty() ? QString() : u' ' + unit);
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
        for (const QPointF &point : m_points.first().first())
            curve.points.append({point.x(), point.x()});
        panel.legend.append({curve.style, symbol + QStringLiteral(": ") + limit.caption});
        panel.curves.append(curve);
    }
}

bool SweepPlot::save(QString *error)
{
    return SavePlot(*m_file, model(), m_numbers.locale(), error);
}

} // namespace lampowe
