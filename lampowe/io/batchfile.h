// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/io/csvreader.h"

#include <memory>

#include <QList>
#include <QLocale>
#include <QString>

class QIODevice;

namespace lampowe {

class BatchSource;
class BatchRows;
class BatchLabels;
struct Calculation;

// A batch of designs: a CSV file with a header of input symbols, in any order, and one
// design a row; in the plain dialect numbers have '.', in the Polish one (';' between
// fields) ',' or '.'. The file is read once, as a stream; every row is checked and kept
// before the first design is computed, so that a bad row stops the run before anything is
// printed and nothing the file does later can change the output.
class BatchFile
{
public:
    // Reads the header from `device`, open for reading, in `encoding`; `name` names the file
    // in messages. A column is an input (its symbol in any case and spelling, with or without
    // its unit: "Ia [mA]", "C [µF]"), an output of the run (a result of `calculator`, with or
    // without its unit, `notice`), ignored so that lampowe's own CSV reads back, or a label
    // column of text (a name, a note), passed through as it is. A header close to a symbol but
    // none of these (a typo of an input or a result, another calculation's symbol, one of
    // `outputs` that this run does not write, such as a simulated figure without --simulate),
    // an input with another unit, and two label columns of one name are refused. With
    // `targetColumn` (--find without a target on the command line), the file's one result
    // column gives each row's target instead of being skipped. Throws UsageError.
    BatchFile(QIODevice *device, const QString &name, const Calculation &calculator,
              const QStringList &outputs = {}, TextEncoding encoding = {},
              bool targetColumn = false);

    // The inputs that the file gives, as indices into the calculator's inputs.
    const QList<qsizetype> &inputs() const { return m_inputs; }
    // The result whose column gives each row's target, -1 for none (BatchSource).
    qsizetype targetResult() const { return m_targetResult; }
    // The names of the label columns, in the file's order, and where each stands among the
    // output's columns (BatchSource::labelPlaces).
    const QStringList &labels() const { return m_labels; }
    const QList<qsizetype> &labelPlaces() const { return m_labelPlaces; }
    // Reads every row to the end, checks it and keeps its values, in the order of inputs()
    // and then its target, in `designs`, and its labels in `labels`; a row of nothing but
    // separators and spaces is skipped. Throws UsageError for the first bad row, or for the row
    // past `limit`.
    void readRows(qint64 limit, BatchRows &designs, BatchLabels &labels);
    // The lines to tell the user once the rows are read: the encoding chosen for a file that is
    // not UTF-8, the empty rows skipped, the output columns ignored.
    QStringList remarks() const;

private:
    bool readRow(QList<double> &values, QStringList &labels);
    void readHeader(const QStringList &header, const QStringList &outputs);
    void placeLabels(const QList<qsizetype> &places);
    void takeTargetColumn();
    double readNumber(qsizetype column, const QString &symbol, const QString &notANumber) const;

    QString m_name;
    const Calculation &m_calculator;
    CsvReader m_reader;
    QList<qsizetype> m_inputs;
    QList<qsizetype> m_columns; // for each of m_inputs, its column in the file
    QStringList m_labels;
    QList<qsizetype> m_labelColumns;
    QList<qsizetype> m_labelPlaces;
    QList<qsizetype> m_unnamedColumns; // columns without a header, empty in every row
    QStringList m_outputs;             // the output columns ignored
    QList<qsizetype> m_resultColumns;  // for each of m_outputs, its result (-1 for notice)
    QList<qsizetype> m_outputColumns;  // and its column in the file
    qsizetype m_targetResult = -1;
    qsizetype m_targetColumn = -1;
    qint64 m_emptyRows = 0;
    qsizetype m_width = 0;
    QLocale m_locale; // the dialect's rules for numbers
    QStringList m_fields;
};

// The file of --from `from` ("-" for `standardInput`), open and its header read, for the plan to
// read its rows; `outputs` as BatchFile takes them. Throws UsageError.
std::unique_ptr<BatchSource> OpenBatchFile(const QString &from, QIODevice *standardInput,
                                           const Calculation &calculator,
                                           const QStringList &outputs = {},
                                           TextEncoding encoding = {}, bool targetColumn = false);

// A unit beside a box or a value label as a header gives it in brackets: "mA" of "[mA]", "uF",
// "V" of "-Es [V]"; empty for none and for a ratio's ":1".
QString HeaderUnit(const QString &unit);

// A label as csv-pl writes it: one that a spreadsheet would take for a formula (it starts with
// '=', '+', '-' or '@', after any apostrophes) with an apostrophe before it; and as such a
// file reads back, without it.
QString GuardedFormula(const QString &label);
QString UnguardedFormula(const QString &label);

} // namespace lampowe
