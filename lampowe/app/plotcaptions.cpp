// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/app/plotcaptions.h"

#include "lampowe/design/calculation.h"
#include "lampowe/design/errors.h"
#include "lampowe/io/argumentbytes.h"
#include "lampowe/plot/plotfile.h"

namespace lampowe {

// Words the captions shared by the plots and opens and saves their files. PlotUnit strips the
// brackets from a window's unit and respells it, and both AxisTitle and PlotTitle go through it,
// so a unit reads the same on an axis and in a title. MakePlotFile turns a failure to make the
// file into a UsageError, while SavePlot reports a failed write through its error text.
QString PlotUnit(const QString &windowUnit)
{
    QString unit = windowUnit.trimmed();
    if (unit.startsWith(u'[') && unit.endsWith(u']'))
        unit = unit.mid(1, unit.size() - 2).trimmed();
    if (unit == u":1")
        return {};
    // As a designer writes them; the text format keeps the windows' own.
    static const QList<std::pair<QString, QString>> written = {
        {QStringLiteral("uF"), QStringLiteral("µF")},
        {QStringLiteral("ohm"), QStringLiteral("Ω")},
        {QStringLiteral("Kohm"), QStringLiteral("kΩ")},
        {QStringLiteral("Mohm"), QStringLiteral("MΩ")},
    };
    // The match is exact and case-sensitive: "Kohm" becomes "kΩ", while a unit not in the table,
    // such as "V", is returned as it stands.
    for (const auto &[window, designer] : written)
        if (unit == window)
            return designer;
    return unit;
}

QString AxisTitle(const QStringList &symbols, const QString &windowUnit)
{
    const QString unit = PlotUnit(windowUnit);
    const QString names = symbols.join(QStringLiteral(", "));
    return unit.isEmpty() ? names : names + QStringLiteral(" [") + unit + u']';
}

QString PlotTitle(const Calculation &calculator, const QList<qsizetype> &inputs,
                  const QStringList &texts, const QString &after)
{
    QStringList given;
    for (qsizetype input : inputs) {
        // texts is looked up by the input's index, not by its place in inputs, so it must reach
        // the highest index listed there, even if the entries between go unused.
        QString text = calculator.inputs[input].symbol + QStringLiteral(" = ") + texts[input];
        if (const QString unit = PlotUnit(calculator.inputs[input].unit); !unit.isEmpty())
            text += u' ' + unit;
        given << text;
    }
    QString title = QStringLiteral("lampowe ") + calculator.name + after;
    if (!given.isEmpty())
        title += QStringLiteral(": ") + given.join(QStringLiteral(", "));
    return title;
}

namespace {

// A path is named whole, not cut as a bad cell is: the user must be able to find the file.
QString QuotedPath(const QString &path)
{
    return u'„' + OneLine(path) + u'”';
}

} // namespace

std::unique_ptr<PlotFile> MakePlotFile(const QString &path)
{
    // RunLampowe catches only OutputError, and RunChecked catches UsageError while it sets up, so
    // a PlotFileError has to be converted here to end as an unusable command line.
    try {
        return std::make_unique<PlotFile>(ArgumentBytes(path));
    } catch (const PlotFileError &e) {
        throw UsageError(
            QStringLiteral("--plot %1: %2").arg(QuotedPath(path), OneLine(e.reason())));
    }
}

bool SavePlot(PlotFile &file, const PlotModel &model, const QLocale &locale, QString *error)
{
    // On failure write() leaves its reason in *error, which is then wrapped with the path; error
    // must therefore not be null.
    if (file.write(model, locale, error))
        return true;
    *error = QStringLiteral("nie zapisano wykresu %1: %2").arg(QuotedPath(file.path()), *error);
    return false;
}

} // namespace lampowe
