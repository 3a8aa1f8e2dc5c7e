// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/csvwriter.h"

#include "lampowe/design/calculation.h"
#include "lampowe/design/designplan.h"
#include "lampowe/design/localenumbers.h"

namespace lampowe {

CsvWriter::CsvWriter(const Calculation &calculator, const LocaleNumbers &numbers, std::ostream &out,
                     const CsvDialect &dialect)
    : RowWriter(calculator, numbers, out), m_dialect(dialect)
{
}

void CsvWriter::begin()
{
    if (m_dialect.byteOrderMark)
        m_buffer += "\xEF\xBB\xBF";
    for (const QString &label : std::as_const(m_labels)) {
        appendField(label);
        m_buffer += m_dialect.separator;
    }
    for (const InputColumn &input : m_calculator.inputs) {
        appendUtf8(m_buffer, input.symbol);
        m_buffer += m_dialect.separator;
    }
    for (const ResultColumn &result : m_calculator.results) {
        appendUtf8(m_buffer, result.symbol);
        m_buffer += m_dialect.separator;
    }
    m_buffer += "notice";
    m_buffer += m_dialect.lineEnd;
}

void CsvWriter::appendField(const QString &text)
{
    // A ';' in a plain CSV is quoted too, so that the header's dialect reads back.
    const bool quoted = text.contains(QLatin1Char(m_dialect.separator)) || text.contains(u';')
        || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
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
    for (qsizetype i = 0; i < m_labels.size(); ++i) {
        appendField(design.labels.value(i));
        m_buffer += m_dialect.separator;
    }
    for (const std::string &text : design.dotTexts) {
        const size_t start = m_buffer.size();
        m_buffer += text;
        m_dialect.localizeNumber(m_buffer, start);
        m_buffer += m_dialect.separator;
    }
    for (const QString *text : resultsOf(outcome)) {
        if (text) {
            const size_t start = m_buffer.size();
            m_numbers.appendDotResult(m_buffer, *text);
            m_dialect.localizeNumber(m_buffer, start);
        }
        m_buffer += m_dialect.separator;
    }
    if (!outcome.notices.isEmpty()) {
        QStringList texts;
        for (const calc::Notice &notice : outcome.notices)
            texts << notice.text;
        appendField(texts.join(QStringLiteral(" ")));
    }
    m_buffer += m_dialect.lineEnd;
    flushWhenFull();
}

} // namespace lampowe
