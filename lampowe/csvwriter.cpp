// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/csvwriter.h"

#include "lampowe/calculator.h"
#include "lampowe/designplan.h"
#include "lampowe/localenumbers.h"

namespace lampowe {

// Every symbol brings its own comma, so `notice` closes the line without one. write() must put out
// its cells in this same sequence: inputs, results, notice.
void CsvWriter::begin()
{
    for (const InputColumn &input : m_calculator.inputs) {
        appendUtf8(m_buffer, input.symbol);
        m_buffer += ',';
    }
    for (const ResultColumn &result : m_calculator.results) {
        appendUtf8(m_buffer, result.symbol);
        m_buffer += ',';
    }
    m_buffer += "notice\n";
}

void CsvWriter::appendField(const QString &text)
{
    // Only these characters could break a row apart. A text such as `a "b"` becomes `"a ""b"""`.
    const bool quoted =
        text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
    if (!quoted) {
        appendUtf8(m_buffer, text);
        return;
    }
    QString doubled = text;
    doubled.replace(u'"', QStringLiteral("\"\""));
    m_buffer += '"';
    appendUtf8(m_buffer, doubled);
    m_buffer += '"';
}

void CsvWriter::write(const Design &design, const calc::CalcOutcome &outcome)
{
    for (const std::string &text : design.dotTexts) {
        m_buffer += text;
        m_buffer += ',';
    }
    for (const QString *text : resultsOf(outcome)) {
        // A null pointer stands for a result left empty. Its comma is still written, so the later
        // cells stay under their headings.
        if (text)
            m_numbers.appendDotResult(m_buffer, *text);
        m_buffer += ',';
    }
    // Several notices share the one last cell, joined by spaces. Without any, the row ends in the
    // last result's comma, which leaves that cell empty.
    if (!outcome.notices.isEmpty()) {
        QStringList texts;
        for (const calc::Notice &notice : outcome.notices)
            texts << notice.text;
        appendField(texts.join(QStringLiteral(" ")));
    }
    m_buffer += '\n';
    flushWhenFull();
}

} // namespace lampowe
