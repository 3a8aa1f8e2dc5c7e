// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/plot/plotfile.h"
#include "lampowe/plot/plotmodel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace lampowe {

class Circuit;
class DesignPlan;
class LocaleNumbers;
struct Calculation;
struct CommandLine;
struct Design;
struct ResultColumn;

// The plot of a sweep (--plot): every design's results as it is computed, then the curves
// against the swept input, or against the faster of two with one curve per value of the
// slower one, one panel a unit.
class SweepPlot
{
public:
    // Checks that the plan is a sweep of one or two inputs and reads --plot-y; then makes
    // the file. Throws UsageError.
    SweepPlot(const CommandLine &line, const DesignPlan &plan, const LocaleNumbers &numbers);
    ~SweepPlot();

    // The designs in the order of the run, each with its result numbers
    // (Calculation::resultNumbers) and, for a design the calculation refused, the reason
    // (empty for one it computed).
    void add(const Design &design, const std::vector<double> &results, const QString &refusal = {});
    PlotModel model() const;
    // Writes the plot; false with `error` set.
    bool save(QString *error);

private:
    // The input that limits `result` (filtr's p for the output hum), drawn in its panel: a line
    // where the input is fixed, the line y = x where it is swept along x.
    void addLimit(PlotPanel &panel, const ResultColumn &result) const;
    // The results that are the same over the whole sweep, or that have no value in it, as
    // notes; each marked true in `left`, the others false.
    // Whether any design of the sweep was computed (m_refused holds an empty reason for it).
    bool anyComputed() const;
    void addUndrawn(PlotModel &model, QList<bool> &left) const;
    // The ranges of x where the calculation refused the designs, as notes and as spans of
    // every panel.
    void addRefused(PlotModel &model) const;
    // With --find: the input found for each design, a panel of its own.
    PlotPanel foundPanel() const;
    // The x input's values in increasing order, as indices of the designs of one series.
    QList<qsizetype> xOrder() const;
    // `points` of one series in the order of xOrder().
    QList<QPointF> ordered(const QList<QPointF> &points) const;
    // Why the designs at the x input's `x`-th value were refused (empty where they were
    // computed), and the series refused there when not all of them were.
    std::pair<QString, QStringList> refusalAt(qsizetype x) const;
    PlotAxisRequest xAxis() const;

    const Circuit &m_circuit;
    const Calculation &m_calculation;
    const LocaleNumbers &m_numbers;
    QList<qsizetype> m_shown; // the results drawn, as indices into the calculator's results
    bool m_chosen = false;    // by --plot-y, constant ones too
    QList<qsizetype> m_fixed; // the inputs given as single values, and their texts
    QStringList m_fixedTexts;
    QList<double> m_fixedValues; // NaN for an input that is not fixed
    QString m_titleAfter;        // after the program's name: that the figures include a simulation
    QString m_titleEnd;          // after the inputs: what the simulation assumed
    qsizetype m_xInput = -1;
    qsizetype m_seriesInput = -1; // -1 for a sweep of one input
    bool m_xLog = false;
    bool m_xList = false;                // the x input given as a list of values: a marker on each
    qsizetype m_found = -1;              // the input --find solves for
    QString m_foundFor;                  // "Lfull = 10 H", the result that input gives
    QList<QList<QPointF>> m_foundPoints; // by series
    QList<QStringList> m_refused;        // by series and x: why the design was refused
    QList<double> m_xValues;             // of the first series
    qint64 m_xCount = 0;
    qint64 m_row = 0;
    QStringList m_seriesValues; // the slower input's values, '.' and locale texts
    QStringList m_seriesTexts;
    QList<QList<QList<QPointF>>> m_points; // by series, then by shown result
    std::unique_ptr<PlotFile> m_file;
};

} // namespace lampowe
