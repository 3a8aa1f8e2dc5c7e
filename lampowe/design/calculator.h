// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/calcoutcome.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLocale;

namespace lampowe {

// An input as the command line and the files name it, with what its window shows around it.
struct InputColumn
{
    QString symbol;     // the CSV column; the option is "--" and the symbol in lower case
    QString notANumber; // the message of the window's box
    QString caption;    // the box's caption
    QString unit;       // the unit beside the box
};

// A result as the outputs name it.
struct ResultColumn
{
    QString symbol;  // the CSV column and JSON name
    QString label;   // the value label the calculation writes
    QString caption; // its caption, after its section heading where the window has one
    QString unit;    // the unit beside the label; empty where the window shows none
    // A line that the text format prints above the first result under it.
    QString heading = {};
};

// One of the two calculations, as the command line offers it: the quantities come from the
// program's control names, the captions and units from its window's table.
struct Calculator
{
    QString name;                 // the subcommand
    QList<InputColumn> inputs;    // in the order the calculation takes their texts
    QList<ResultColumn> results;  // in the order of the CSV columns
    QList<qsizetype> windowOrder; // indices of results in the order the window shows them
    calc::CalcOutcome (*compute)(const QStringList &texts, const QLocale &locale);

    QString option(qsizetype input) const;
};

const QList<Calculator> &Calculators();
const Calculator *FindCalculator(const QString &name);

} // namespace lampowe
