// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/rowwriter.h"

#include "lampowe/design/calculation.h"
#include "lampowe/design/errors.h"
#include "lampowe/io/csvwriter.h"
#include "lampowe/io/descriptoroutput.h"
#include "lampowe/io/jsonwriter.h"
#include "lampowe/io/textwriter.h"

#include <ostream>
#include <stdexcept>

namespace lampowe {

namespace {

// Holds what the row writers share: a text buffer, its way to the stream, and the matching of an
// outcome's label writes to the calculator's results. A writer adds a row to m_buffer and calls
// flushWhenFull(), which passes on 64 KiB or more at a time; what is left goes out with flush(),
// not with the destructor, so a run must end with that call. Both check the stream at once, so a
// failed write throws before further rows are built. MakeRowWriter() picks the writer for a
// format.
constexpr size_t BufferSize = 1 << 16;

} // namespace

RowWriter::RowWriter(const Calculation &calculator, const LocaleNumbers &numbers, std::ostream &out)
    : m_calculator(calculator),
      m_numbers(numbers),
      m_out(out),
      m_results(size_t(calculator.results.size()), nullptr)
{
    // Room for the threshold and a row of up to 4096 bytes that crosses it, so that the buffer
    // need not grow for such rows.
    m_buffer.reserve(BufferSize + 4096);
}

RowWriter::~RowWriter() = default;

void RowWriter::flush()
{
    m_out.write(m_buffer.data(), std::streamsize(m_buffer.size()));
    m_out.flush();
    CheckWritten(m_out, OutputError::Target::Results);
    m_buffer.clear();
}

void RowWriter::flushWhenFull()
{
    if (m_buffer.size() >= BufferSize) {
        m_out.write(m_buffer.data(), std::streamsize(m_buffer.size()));
        CheckWritten(m_out, OutputError::Target::Results);
        m_buffer.clear();
    }
}

void RowWriter::appendUtf8(std::string &out, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    out.append(bytes.constData(), size_t(bytes.size()));
}

const std::vector<const QString *> &RowWriter::resultsOf(const calc::CalcOutcome &outcome)
{
    // The pointers lead into the outcome's own texts, so they last no longer than the outcome, and
    // the next call refills this same vector.
    std::fill(m_results.begin(), m_results.end(), nullptr);
    // A calculation writes its labels in the same order every time, so the label of the
    // last outcome at the same place is nearly always the one.
    if (m_lastLabels.size() != size_t(outcome.writes.size())) {
        m_lastLabels.assign(size_t(outcome.writes.size()), QString());
        m_lastResults.assign(size_t(outcome.writes.size()), -1);
    }
    for (size_t w = 0; w < size_t(outcome.writes.size()); ++w) {
        const calc::LabelWrite &labelWrite = outcome.writes[qsizetype(w)];
        // Only a label that differs from the one remembered at its place is searched for; the
        // place then remembers the new one for later rows.
        if (labelWrite.label != m_lastLabels[w]) {
            qsizetype found = -1;
            for (qsizetype r = 0; r < m_calculator.results.size(); ++r)
                if (m_calculator.results[r].label == labelWrite.label)
                    found = r;
            if (found < 0)
                throw std::logic_error("the calculation wrote a label that is no result: "
                                       + labelWrite.label.toStdString());
            m_lastLabels[w] = labelWrite.label;
            m_lastResults[w] = found;
        }
        if (!labelWrite.text.isEmpty())
            m_results[size_t(m_lastResults[w])] = &labelWrite.text;
    }
    return m_results;
}

std::unique_ptr<RowWriter> MakeRowWriter(OutputFormat format, const Calculation &calculator,
                                         const LocaleNumbers &numbers, bool varies,
                                         std::ostream &out, std::ostream &err, bool symbols)
{
    switch (format) {
    case OutputFormat::Csv:
        return std::make_unique<CsvWriter>(calculator, numbers, out, CsvDialect::plain());
    case OutputFormat::PolishCsv:
        return std::make_unique<CsvWriter>(calculator, numbers, out, CsvDialect::polish());
    case OutputFormat::Json:
        return std::make_unique<JsonWriter>(calculator, numbers, out);
    // The text writer alone takes varies, err and symbols. It is made after the switch, so that
    // every path through the function returns a writer.
    case OutputFormat::Text:
        break;
    }
    return std::make_unique<TextWriter>(calculator, numbers, varies, out, err, symbols);
}

} // namespace lampowe
