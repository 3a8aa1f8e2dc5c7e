// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/csvwriter.h"

#include "lampowe/design/calculation.h"
#include "lampowe/design/designplan.h"
#include "lampowe/design/localenumbers.h"
#include "lampowe/io/batchfile.h"

namespace lampowe {

// Writes designs and their outcomes as CSV rows into m_buffer, in the given dialect. begin() must
// come first: it writes the header and builds m_labelsAt, the label columns due before each place,
// which write() then uses for its rows. Header and rows walk through inputs, results and notice in
// the same order, with appendLabels() called at the same places, and this keeps the columns
// aligned. separate() goes before a field, not after it, so a line does not end in a stray
// separator.
CsvWriter::CsvWriter(const Calculation &calculator, const LocaleNumbers &numbers, std::ostream &out,
                     const CsvDialect &dialect)
    : RowWriter(calculator, numbers, out), m_dialect(dialect)
{
}

void CsvWriter::separate()
{
    if (!m_lineStart)
        m_buffer += m_dialect.separator;
    m_lineStart = false;
}

void CsvWriter::appendLabels(qsizetype place, const QStringList &texts)
{
    for (const qsizetype label : m_labelsAt[size_t(place)]) {
        separate();
        // A text missing from the list becomes an empty field, so the later columns stay in place.
        const QString &text = texts.value(label);
        appendField(m_dialect.isPolish() ? GuardedFormula(text) : text);
    }
}

void CsvWriter::begin()
{
    const qsizetype inputCount = m_calculator.inputs.size();
    // Places count the columns a label may stand before, and `end` is the one after notice: 3
    // inputs and 4 results give end = 8, with notice at 7 and 9 lists in m_labelsAt.
    const qsizetype end = inputCount + m_calculator.results.size() + 1;
    m_labelsAt.assign(size_t(end + 1), {});
    // A place out of range is moved to the nearest end, since it is used as an index here; labels
    // at one place keep their order.
    for (qsizetype i = 0; i < m_labels.size(); ++i)
        m_labelsAt[size_t(std::clamp<qsizetype>(m_labelPlaces.value(i, 0), 0, end))].push_back(i);

    if (m_dialect.byteOrderMark)
        m_buffer += "\xEF\xBB\xBF";
    const auto symbol = [this](const QString &name, const QString &unit) {
        const QString inBrackets = m_dialect.isPolish() ? HeaderUnit(unit) : QString();
        appendField(inBrackets.isEmpty() ? name : name + QStringLiteral(" [") + inBrackets + u']');
    };
    for (qsizetype i = 0; i < inputCount; ++i) {
        appendLabels(i, m_labels);
        separate();
        symbol(m_calculator.inputs[i].symbol, m_calculator.inputs[i].unit);
    }
    for (qsizetype r = 0; r < m_calculator.results.size(); ++r) {
        appendLabels(inputCount + r, m_labels);
        separate();
        symbol(m_calculator.results[r].symbol, m_calculator.results[r].unit);
    }
    appendLabels(end - 1, m_labels);
    separate();
    m_buffer += "notice";
    appendLabels(end, m_labels);
    m_buffer += m_dialect.lineEnd;
    m_lineStart = true;
}

void CsvWriter::appendField(const QString &text)
{
    // Every separator a spreadsheet may part fields at is quoted in both dialects, so that
    // the header's dialect reads back; so is a label that starts with a byte order mark,
    // which would be taken for the file's own at its start.
    const bool quoted = text.contains(u',') || text.contains(u';') || text.contains(u'\t')
        || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r')
        || text.startsWith(QChar(0xFEFF));
    if (!quoted) {
        appendUtf8(m_buffer, text);
        return;
    }
    QString doubled = text;
    // A quote within the text is doubled, so 5" x is written as "5"" x", which CsvReader reads
    // back as it was.
    doubled.replace(u'"', QStringLiteral("\"\""));
    m_buffer += '"';
    appendUtf8(m_buffer, doubled);
    m_buffer += '"';
}

// Takes the number that runs from `start` to the end of the buffer, so it must be called right
// after the number is appended. In a dialect with a decimal comma 0.5 becomes "0,5" in quotes, as
// appendField() quotes a text with a comma; 47 has no point and stays bare.
void CsvWriter::quoteNumberFrom(size_t start)
{
    if (m_dialect.decimal != ',' || m_buffer.find('.', start) == std::string::npos)
        return;
    m_dialect.localizeNumber(m_buffer, start);
    m_buffer.insert(start, 1, '"');
    m_buffer += '"';
}

void CsvWriter::write(const Design &design, const calc::CalcOutcome &outcome)
{
    const qsizetype inputCount = m_calculator.inputs.size();
    for (qsizetype i = 0; i < inputCount; ++i) {
        appendLabels(i, design.labels);
        separate();
        const size_t start = m_buffer.size();
        m_buffer += design.dotTexts[size_t(i)];
        quoteNumberFrom(start);
    }
    const std::vector<const QString *> &results = resultsOf(outcome);
    for (size_t r = 0; r < results.size(); ++r) {
        appendLabels(inputCount + qsizetype(r), design.labels);
        separate();
        // A null result leaves its field empty; the separator is already written, so the columns
        // after it do not move.
        if (results[r]) {
            const size_t start = m_buffer.size();
            m_numbers.appendDotResult(m_buffer, *results[r]);
            quoteNumberFrom(start);
        }
    }
    // m_labelsAt has end + 1 lists, so this is the same `end` as in begin().
    const qsizetype end = qsizetype(m_labelsAt.size()) - 1;
    appendLabels(end - 1, design.labels);
    separate();
    if (!outcome.notices.isEmpty()) {
        QStringList texts;
        for (const calc::Notice &notice : outcome.notices)
            texts << notice.text;
        // Several notices share the one notice column, joined by spaces, and are quoted as one
        // field when their text needs it.
        appendField(texts.join(QStringLiteral(" ")));
    }
    appendLabels(end, design.labels);
    m_buffer += m_dialect.lineEnd;
    m_lineStart = true;
    flushWhenFull();
}

} // namespace lampowe
