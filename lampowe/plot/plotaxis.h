// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/plot/plotmodel.h"

#include <QList>
#include <QString>

class QLocale;

namespace lampowe {

// One axis of a panel: its ends, linear or logarithmic, and the values it is ticked at.
class PlotAxis
{
public:
    // The axis that shows every value from `low` to `high` (finite, low <= high).
    PlotAxis(double low, double high, PlotScale scale, bool padded);

    bool logarithmic() const { return m_log; }
    double min() const { return m_min; }
    double max() const { return m_max; }
    // Where `value` lies: 0 at min(), 1 at max().
    double fraction(double value) const;
    // The labelled ticks; a logarithmic axis is labelled at both ends too.
    const QList<double> &ticks() const { return m_ticks; }
    // The unlabelled ones of a logarithmic axis: each 1 to 9 times a power of ten (each
    // power of ten, over many decades) that is no labelled tick. Empty on a linear axis.
    const QList<double> &minorTicks() const { return m_minorTicks; }
    // A tick's text with the locale's decimal separator, as many decimals as the ticks need.
    QString label(double tick, const QLocale &locale) const;

private:
    void linear(double low, double high, bool padded);
    void logarithmic(double low, double high, bool padded);

    bool m_log = false;
    double m_min = 0;
    double m_max = 1;
    double m_from = 0; // min and max as they are mapped: the values or their logarithms
    double m_to = 1;
    double m_step = 0; // between linear ticks; 0 on a logarithmic axis
    QList<double> m_ticks;
    QList<double> m_minorTicks;
};

} // namespace lampowe
