// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/csvreader.h"

#include <QBuffer>
#include <QList>
#include <QString>

#include <memory>

class QIODevice;

namespace lampowe {

struct Calculator;

// A batch of designs: a CSV file with a header of input symbols, in any order, and one
// design a row, numbers with '.'. Every row is checked before the first one is handed out,
// so that a bad row stops the run before anything is printed; the rows are then read again.
class BatchFile
{
public:
    // Reads from `device`, open for reading; `name` names the file in messages. Columns of
    // the calculation's results and a `notice` column, as lampowe writes them, are skipped,
    // so that its own CSV output can be read back. Throws UsageError.
    BatchFile(QIODevice *device, const QString &name, const Calculator &calculator);

    // The inputs that the file gives, as indices into the calculator's inputs.
    const QList<qsizetype> &inputs() const { return m_inputs; }
    qint64 rows() const { return m_rows; }
    // Reads every row and checks it; throws UsageError for the first bad one, or when
    // there are more than `limit` rows.
    void check(qint64 limit);

    // Back to the first row, after check().
    void rewind();
    // The next row's values, in the order of inputs(); false after the last row. Throws
    // UsageError when the file has changed since check().
    bool next(QList<double> &values);

private:
    bool readRow(QList<double> &values);

    QIODevice *m_device;
    QString m_name;
    const Calculator &m_calculator;
    std::unique_ptr<QBuffer> m_copy; // what a pipe gave, for the second reading
    std::unique_ptr<CsvReader> m_reader;
    QList<qsizetype> m_inputs;
    QList<qsizetype> m_columns; // for each of m_inputs, its column in the file
    qsizetype m_width = 0;
    qint64 m_rows = 0;
    QStringList m_fields;
};

} // namespace lampowe
