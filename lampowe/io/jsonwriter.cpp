// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/jsonwriter.h"

#include "lampowe/design/calculation.h"
#include "lampowe/design/designplan.h"
#include "lampowe/design/localenumbers.h"

#include <cstdio>

namespace lampowe {

// Builds a JSON array as text in the row buffer, one design at a time. begin() opens the array,
// write() adds one object and passes a full buffer on, and end() closes the array; they must be
// called in that order, since each adds only its own piece of the syntax. The quoted keys are made
// once here, in the calculator's order, which is the order write() takes the values in.
JsonWriter::JsonWriter(const Calculation &calculator, const LocaleNumbers &numbers,
                       std::ostream &out)
    : RowWriter(calculator, numbers, out)
{
    for (const InputColumn &input : calculator.inputs)
        m_inputKeys.push_back('"' + input.symbol.toStdString() + "\":");
    for (const ResultColumn &result : calculator.results)
        m_resultKeys.push_back('"' + result.symbol.toStdString() + "\":");
}

void JsonWriter::begin()
{
    m_buffer += '[';
}

void JsonWriter::appendString(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    m_buffer += '"';
    for (const char c : bytes) {
        // Where char is signed, the bytes of a UTF-8 letter are negative and would fall under 0x20
        // below; this way ż stays as its two bytes.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            m_buffer += '\\';
            m_buffer += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            m_buffer += escaped;
        } else {
            m_buffer += c;
        }
    }
    m_buffer += '"';
}

void JsonWriter::write(const Design &design, const calc::CalcOutcome &outcome)
{
    // The separator goes before an object, not after it, so that no comma is left before the
    // closing bracket.
    m_buffer += m_first ? "\n{" : ",\n{";
    m_first = false;
    for (size_t i = 0; i < m_inputKeys.size(); ++i) {
        m_buffer += m_inputKeys[i];
        // Empty where --find found no value for it.
        m_buffer += design.dotTexts[i].empty() ? std::string("null") : design.dotTexts[i];
        // The comma is right after the last value too, because the notices array follows in every
        // object, even when empty.
        m_buffer += ',';
    }
    const std::vector<const QString *> &results = resultsOf(outcome);
    for (size_t r = 0; r < m_resultKeys.size(); ++r) {
        m_buffer += m_resultKeys[r];
        if (results[r])
            m_numbers.appendDotResult(m_buffer, *results[r]);
        else
            m_buffer += "null";
        m_buffer += ',';
    }
    if (!m_labels.isEmpty()) {
        m_buffer += "\"labels\":{";
        for (qsizetype i = 0; i < m_labels.size(); ++i) {
            if (i > 0)
                m_buffer += ',';
            appendString(m_labels[i]);
            m_buffer += ':';
            appendString(design.labels.value(i));
        }
        m_buffer += "},";
    }
    m_buffer += "\"notices\":[";
    for (qsizetype n = 0; n < outcome.notices.size(); ++n) {
        if (n > 0)
            m_buffer += ',';
        m_buffer += "{\"title\":";
        appendString(outcome.notices[n].title);
        m_buffer += ",\"text\":";
        appendString(outcome.notices[n].text);
        m_buffer += '}';
    }
    m_buffer += "]}";
    flushWhenFull();
}

void JsonWriter::end()
{
    m_buffer += "\n]\n";
}

} // namespace lampowe
