// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/plot/plotfile.h"
#include "lampowe/plot/plotmodel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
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
    // (Calculation::resultNumbers).
    void add(const Design &design, const std::vector<double> &results);
    PlotModel model() const;
    // Writes the plot; false with `error` set.
    bool save(QString *error);

private:
    // The input that limits `result` (filtr's p for the output hum), drawn in its panel: a line
    // where the input is fixed, the line y = x where it is swept along x.
    void addLimit(PlotPanel &panel, const ResultColumn &result) const;

    const Circuit &m_circuit;
    const Calculation &m_calculation;
    const LocaleNumbers &m_numbers;
    QList<qsizetype> m_shown; // the results drawn, as indices into the calculator's results
    bool m_chosen = false;    // by --plot-y, constant ones too
    QList<qsizetype> m_fixed; // the inputs given as single values, and their texts
    QStringList m_fixedTexts;
    QList<double> m_fixedValues; // NaN for an input that is not fixed
    QString m_titleAfter;        // after the program's name: that the figures include a simulation
    qsizetype m_xInput = -1;
    qsizetype m_seriesInput = -1; // -1 for a sweep of one input
    bool m_xLog = false;
    qint64 m_xCount = 0;
    qint64 m_row = 0;
    QStringList m_seriesValues; // the slower input's values, '.' and locale texts
    QStringList m_seriesTexts;
    QList<QList<QList<QPointF>>> m_points; // by series, then by shown result
    std::unique_ptr<PlotFile> m_file;
};

} // namespace lampowe
