// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/calcoutcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

class QLocale;

namespace lampowe {

class LocaleNumbers;

// An input as the command line and the files name it, with what its window shows around it.
struct InputColumn
{
    QString symbol;     // the CSV column; the option is "--" and the symbol in lower case
    QString notANumber; // the message of the window's box
    QString caption;    // the box's caption
    QString unit;       // the unit beside the box
    // The symbol as the caption and the schematic write it, where that differs from the
    // ASCII symbol (Zgł beside Zgl): accepted as an option and as a column as well.
    QStringList spellings = {};

    // Whether `name` is the symbol or one of its spellings, in any case.
    bool isNamed(QStringView name) const;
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
    // Significant digits in the text format, for a simulated figure whose own tolerance is
    // coarser than the calculation's digits; 0: the text as the calculation wrote it.
    int textDigits = 0;
};

// One of the two calculations, as the command line offers it: a table of its columns and the
// function that computes a design. The quantities come from the program's control names, the
// captions and units from its window's table.
struct Calculation
{
    QString name;                 // the subcommand
    QList<InputColumn> inputs;    // in the order the calculation takes their texts
    QList<ResultColumn> results;  // in the order of the CSV columns
    QList<qsizetype> windowOrder; // indices of results in the order the window shows them
    calc::CalcOutcome (*compute)(const QStringList &texts, const QLocale &locale);
    // The same computation on the numbers the texts read as, in the order of `inputs`, to
    // the value each label is written from (NaN for a label written empty), in the
    // calculation's own order: `valuePlaces` gives each of its own results' place in it (a
    // table that adds columns, as --simulate does, adds no places). False where `compute`
    // writes no label. Null where the calculation has none.
    bool (*computeValues)(std::span<const double> inputs, std::span<double> values) = nullptr;
    QList<qsizetype> valuePlaces = {};
    // Declared of both calculations and checked on random designs by the tests: along any
    // one input, the others fixed, each result as its label shows it never turns back
    // (it rises, falls or stays), and the calculation gives it over one interval of the
    // input. (A result computed from its input twice, PRk from Ia, may step back by a
    // rounding in its last bit between neighbouring doubles; the solver compares points of
    // its scan that lie a binary exponent apart, where no such step can show.)
    bool monotone = false;

    QString option(qsizetype input) const;
    // The input whose option (or whose symbol, for `byOption` false) `name` is, in any of its
    // spellings; -1 for none.
    qsizetype inputNamed(QStringView name, bool byOption) const;
    // The numbers of the outcome's results, each text read once, in the order of `results`;
    // NaN for a result that the outcome writes empty or not at all.
    std::vector<double> resultNumbers(const calc::CalcOutcome &outcome,
                                      const LocaleNumbers &numbers) const;
};

// The two calculations; circuits/ pairs each with what --simulate adds to it.
const Calculation &FiltrCalculation();
const Calculation &PentakCalculation();

} // namespace lampowe
