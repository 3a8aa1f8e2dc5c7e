// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/calcoutcome.h"

#include <QStringList>

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace lampowe {

class LocaleNumbers;
struct Calculation;
struct Design;

// PolishCsv: CSV as a spreadsheet in Polish settings opens it (CsvDialect::polish).
enum class OutputFormat { Text, Csv, Json, PolishCsv };

// Writes the designs and their outcomes as they come, a row at a time, through a buffer
// of its own: nothing waits for the last row.
class RowWriter
{
public:
    RowWriter(const Calculation &calculator, const LocaleNumbers &numbers, std::ostream &out);
    virtual ~RowWriter();

    // The names of the batch file's label columns, which each row carries
    // (Design::labels) and the writer passes through, and their places among the columns
    // (BatchSource::labelPlaces; none: before the first); set before begin().
    void setLabels(const QStringList &names, const QList<qsizetype> &places = {})
    {
        m_labels = names;
        m_labelPlaces = places;
    }

    virtual void begin() { }
    virtual void write(const Design &design, const calc::CalcOutcome &outcome) = 0;
    virtual void end() { }
    // Writes out what waits in the buffers.
    virtual void flush();

protected:
    // The texts of the outcome's label writes by result, in the order of the calculator's
    // results; nullptr for a result that the outcome writes empty or not at all. Throws
    // std::logic_error for a label that is not one of the calculator's results.
    const std::vector<const QString *> &resultsOf(const calc::CalcOutcome &outcome);
    void flushWhenFull();
    static void appendUtf8(std::string &out, const QString &text);

    const Calculation &m_calculator;
    const LocaleNumbers &m_numbers;
    QStringList m_labels;
    QList<qsizetype> m_labelPlaces;
    std::string m_buffer;

private:
    std::ostream &m_out;
    std::vector<const QString *> m_results;
    std::vector<QString> m_lastLabels; // the labels of the last outcome, and their results
    std::vector<qsizetype> m_lastResults;
};

std::unique_ptr<RowWriter> MakeRowWriter(OutputFormat format, const Calculation &calculator,
                                         const LocaleNumbers &numbers, bool varies,
                                         std::ostream &out, std::ostream &err,
                                         bool symbols = false);

} // namespace lampowe
