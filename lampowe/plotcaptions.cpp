// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/plotcaptions.h"

#include "lampowe/calculator.h"

namespace lampowe {

// Builds a plot's captions from a calculator's symbols, units and input texts. AxisTitle() and
// PlotTitle() both pass units through PlotUnit(), so an empty unit leaves neither empty brackets
// nor a trailing space.
QString PlotUnit(const QString &windowUnit)
{
    QString unit = windowUnit.trimmed();
    // Brackets go only as a pair, so a unit already without them passes unchanged.
    if (unit.startsWith(u'[') && unit.endsWith(u']'))
        unit = unit.mid(1, unit.size() - 2).trimmed();
    if (unit == u":1")
        return {};
    return unit;
}

QString AxisTitle(const QStringList &symbols, const QString &windowUnit)
{
    const QString unit = PlotUnit(windowUnit);
    const QString names = symbols.join(QStringLiteral(", "));
    return unit.isEmpty() ? names : names + QStringLiteral(" [") + unit + u']';
}

QString PlotTitle(const Calculator &calculator, const QList<qsizetype> &inputs,
                  const QStringList &texts, const QString &after)
{
    QStringList given;
    for (qsizetype input : inputs) {
        // One index serves both lists, so `texts` must reach every index in `inputs`, not hold
        // just the chosen texts.
        QString text = calculator.inputs[input].symbol + QStringLiteral(" = ") + texts[input];
        if (const QString unit = PlotUnit(calculator.inputs[input].unit); !unit.isEmpty())
            text += u' ' + unit;
        given << text;
    }
    QString title = QStringLiteral("lampowe ") + calculator.name + after;
    // With no inputs chosen the title ends after `after`, without a colon.
    if (!given.isEmpty())
        title += QStringLiteral(": ") + given.join(QStringLiteral(", "));
    return title;
}

} // namespace lampowe
