// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/io/csvreader.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <memory>

class QIODevice;

namespace lampowe {

class BatchSource;
class BatchRows;
struct Calculation;

// A batch of designs: a CSV file with a header of input symbols, in any order, and one
// design a row; in the plain dialect numbers have '.', in the Polish one (';' between
// fields) ',' or '.'. The file is read once, as a stream; every row is checked and kept
// before the first design is computed, so that a bad row stops the run before anything is
// printed and nothing the file does later can change the output.
class BatchFile
{
public:
    // Reads the header from `device`, open for reading; `name` names the file in messages.
    // Columns of the calculation's results and a `notice` column, as lampowe writes them, are
    // skipped, so that its own CSV output can be read back. Throws UsageError.
    BatchFile(QIODevice *device, const QString &name, const Calculation &calculator);

    // The inputs that the file gives, as indices into the calculator's inputs.
    const QList<qsizetype> &inputs() const { return m_inputs; }
    // Reads every row to the end, checks it and keeps its values, in the order of inputs(),
    // in `designs`; throws UsageError for the first bad row, or for the row past `limit`.
    void readRows(qint64 limit, BatchRows &designs);

private:
    bool readRow(QList<double> &values);

    QString m_name;
    const Calculation &m_calculator;
    CsvReader m_reader;
    QList<qsizetype> m_inputs;
    QList<qsizetype> m_columns; // for each of m_inputs, its column in the file
    qsizetype m_width = 0;
    QLocale m_locale; // the dialect's rules for numbers
    QStringList m_fields;
};

// The file of --from `from` ("-" for `standardInput`), open and its header read, for the plan to
// read its rows. Throws UsageError.
std::unique_ptr<BatchSource> OpenBatchFile(const QString &from, QIODevice *standardInput,
                                           const Calculation &calculator);

} // namespace lampowe
