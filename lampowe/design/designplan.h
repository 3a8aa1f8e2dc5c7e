// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/calcoutcome.h"
#include "lampowe/design/sweeps.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLocale;

namespace lampowe {

class InputSolver;
class LocaleNumbers;
struct Calculation;

// A value of the command line, before any number is read.
struct InputValue
{
    qsizetype input; // index into the calculator's inputs
    QString text;    // as typed: a number or a range
};

// --find: the input solved for in each design (an index into the inputs; -1 for none), and the
// result (an index into the results) that must show the target, and the targets as typed,
// one or a list; with no result, a batch file's column of one result gives each row's.
struct SoughtInput
{
    qsizetype input = -1;
    qsizetype result = -1;
    QStringList targets;
};

// The rows of a batch file, opened with its header read; the rows are read when the plan asks.
class BatchSource
{
public:
    virtual ~BatchSource() = default;
    // Names the file in messages.
    virtual const QString &name() const = 0;
    // The inputs that the file gives, as indices into the calculator's inputs.
    virtual const QList<qsizetype> &inputs() const = 0;
    // The result whose column gives each row's target for --find (an index into the
    // results), -1 for none: a row's values have it after the inputs'.
    virtual qsizetype targetResult() const = 0;
    // Reads, checks and keeps every row to the end; throws UsageError for the first bad row,
    // or for the row past `limit`, and OutputError when the rows cannot be kept.
    virtual void readRows(qint64 limit) = 0;
    virtual qint64 rows() const = 0;
    // The next row's values, in the order of inputs(), and the texts of its label columns;
    // false after the last one.
    virtual bool next(QList<double> &values, QStringList &labels) = 0;
    // The names of the label columns (a name, a note: text that is neither an input nor a
    // result), in the file's order: passed through to the output as they are.
    virtual const QStringList &labels() const = 0;
    // For each label column, the column of the output it stands before, as the file has it
    // before the next column that the output has too: an input (its index), a result (the
    // inputs' count and its index), notice (the inputs' and the results' counts), or the end
    // (one more).
    virtual const QList<qsizetype> &labelPlaces() const = 0;
    // What the user is told once about the reading, after the rows are read: the rows skipped
    // as empty, the output columns ignored. One line each.
    virtual QStringList remarks() const = 0;
};
// Opens the file of --from: called once the values are checked. Throws UsageError.
using OpenBatch = std::function<std::unique_ptr<BatchSource>()>;

// One design, as the calculation gets it and as the output names it.
struct Design
{
    QStringList texts;                 // in the calculation's order, in the user's locale
    std::vector<std::string> dotTexts; // the same numbers with '.', for CSV and JSON
    std::vector<double> values;        // the same numbers; NaN for one --find found none for
    // With --find: why the input sought has no value (its texts are empty), or that the value
    // gives only the nearest result; empty otherwise.
    QList<calc::Notice> solveNotices;
    QStringList labels; // the texts of the batch file's label columns, DesignPlan::labels()
};

// The calculation of one design: its outcome, or the notice that --find found no input.
calc::CalcOutcome ComputeDesign(const Calculation &calculation, const Design &design,
                                const QLocale &locale);

// Every design of one run: the rows of the batch file, if any, each with every combination
// of the swept inputs (SweepCombinations); the file's rows vary slowest, then the swept
// options in the order given, the first slowest.
class DesignPlan
{
public:
    // Reads and checks every value, range and file row, the file (`openBatch`, when given) once
    // and to its end; throws UsageError, or OutputError when the checked rows cannot be kept.
    // An input given more than once is a list of its values.
    DesignPlan(const Calculation &calculator, const QList<InputValue> &values,
               const LocaleNumbers &numbers, const OpenBatch &openBatch,
               const SoughtInput &sought = {});
    ~DesignPlan();

    qint64 rows() const { return m_rows; }
    // Whether the inputs vary from row to row (a sweep or a file), even in a single row.
    bool varies() const { return m_batchRows || !m_sweeps.isEmpty() || m_targets.size() > 1; }
    // Whether an input is solved for (--find): each design's inputs are then worth showing.
    bool solves() const { return m_solved >= 0; }
    // The batch file's label columns, and the lines to tell the user about its reading.
    QStringList labels() const;
    QList<qsizetype> labelPlaces() const;
    QStringList remarks() const;

    // The next design; false after the last one. Only the values that changed are made anew.
    bool next(Design &design);

    // What the plots draw against: the swept inputs in the order given, and the inputs given
    // as single values, in the calculation's order, with their numbers (NaN for the others).
    const SweepCombinations &sweeps() const { return m_sweeps; }
    const QList<qsizetype> &fixedInputs() const { return m_fixedInputs; }
    double fixedValue(qsizetype input) const { return m_fixedValues[size_t(input)]; }
    bool fromFile() const { return m_batchRows != nullptr; }

private:
    void set(Design &design, qsizetype input, double value) const;
    void readTargets(const SoughtInput &sought);
    void solve(Design &design, double target);

    const Calculation &m_calculator;
    const LocaleNumbers &m_numbers;
    QStringList m_fixedTexts; // the texts of the plain values, as typed but for white space
    std::vector<std::string> m_fixedDotTexts;
    std::vector<double> m_fixedValues;
    QList<qsizetype> m_fixedInputs;
    SweepCombinations m_sweeps;
    QList<qsizetype> m_batchInputs;
    std::unique_ptr<BatchSource> m_batchRows;
    QList<double> m_batchValues;
    std::unique_ptr<InputSolver> m_solver; // for the target of the design last solved
    double m_solverTarget = 0;
    qsizetype m_solved = -1;       // the input --find solves for
    qsizetype m_soughtResult = -1; // and the result that must show the target
    QList<double> m_targets;       // the targets of the command line, in turn
    qsizetype m_target = 0;        // the one of the design last made
    bool m_targetsFromFile = false;
    qint64 m_rows = 0;
    qint64 m_done = 0;
};

} // namespace lampowe
