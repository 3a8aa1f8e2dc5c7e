// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QLocale;

namespace lampowe {

class PlotFile;
struct Calculation;
struct PlotModel;

// A unit as a plot writes it, as a designer does: the window's "[V]" as "V", "uF" as "µF",
// "[Kohm]" as "kΩ"; empty for a plain ratio (":1").
QString PlotUnit(const QString &windowUnit);
// "C [uF]", "Lfull, Lhalf [H]", "k".
QString AxisTitle(const QStringList &symbols, const QString &windowUnit);
// "lampowe filtr: Ia = 60 mA, Uwe = 300 V, p = 0,05 %": the program, then the inputs given
// by index with their texts (in the calculation's order of inputs, in the user's locale).
QString PlotTitle(const Calculation &calculator, const QList<qsizetype> &inputs,
                  const QStringList &texts, const QString &after = {});

// The file of --plot `path`, made at once. Throws UsageError naming it where it cannot be made.
std::unique_ptr<PlotFile> MakePlotFile(const QString &path);
// Writes `model` into `file`; false with `error` naming the file where it was not written whole.
bool SavePlot(PlotFile &file, const PlotModel &model, const QLocale &locale, QString *error);

} // namespace lampowe
