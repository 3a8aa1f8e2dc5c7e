// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/textwriter.h"

#include "lampowe/design/calculation.h"
#include "lampowe/design/designplan.h"
#include "lampowe/design/errors.h"
#include "lampowe/io/descriptoroutput.h"
#include "common/calccore/numbertext.h"
#include "lampowe/design/localenumbers.h"

#include <optional>
#include <ostream>

namespace lampowe {

namespace {

// A label as a terminal may show it: its control characters written out (OneLine), and the
// marks that turn the direction of the text after them, which would make the line read
// other than it is.
QString TerminalText(const QString &label)
{
    QString text = OneLine(label);
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const char16_t c = text[i].unicode();
        if (c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E)
            || (c >= 0x2066 && c <= 0x2069))
            text.replace(i, 1, QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0')));
    }
    return text;
}

// As much as the rows' own buffer holds.
constexpr size_t NoticesBufferSize = 1 << 16;

} // namespace

TextWriter::TextWriter(const Calculation &calculator, const LocaleNumbers &numbers, bool varies,
                       std::ostream &out, std::ostream &err, bool symbols)
    : RowWriter(calculator, numbers, out),
      m_err(err),
      m_inOrder(SameDestination(out, err)),
      m_varies(varies)
{
    for (const ResultColumn &result : calculator.results) {
        QString caption = result.caption;
        // Some captions end in a colon of their own.
        if (caption.endsWith(u':'))
            caption.chop(1);
        if (symbols)
            caption += QStringLiteral(" (") + result.symbol + u')';
        std::string before = varies ? "  " : "";
        appendUtf8(before, caption + QStringLiteral(": "));
        std::string after;
        if (!result.unit.isEmpty())
            appendUtf8(after, u' ' + result.unit);
        after += '\n';
        m_before.push_back(std::move(before));
        m_after.push_back(std::move(after));
    }
}

std::string TextWriter::inputsLine(const Design &design) const
{
    QStringList parts;
    for (qsizetype i = 0; i < m_calculator.inputs.size(); ++i)
        parts << m_calculator.inputs[i].symbol + u'=' + design.texts[i];
    std::string line;
    appendUtf8(line, parts.join(QStringLiteral("; ")));
    return line;
}

void TextWriter::write(const Design &design, const calc::CalcOutcome &outcome)
{
    std::string named; // the design as its notices name it: its labels, then its inputs
    if (!m_labels.isEmpty()) {
        // A label's control characters, escape sequences among them, would act on a terminal.
        QStringList parts;
        for (qsizetype i = 0; i < m_labels.size(); ++i)
            parts << TerminalText(m_labels[i]) + QStringLiteral(": ")
                    + TerminalText(design.labels.value(i));
        if (!m_first)
            m_buffer += '\n';
        appendUtf8(named, parts.join(QStringLiteral("; ")));
        m_buffer += named;
        m_buffer += '\n';
        m_first = true; // the design's own lines follow without a blank line
    }
    if (m_varies) {
        const std::string inputs = inputsLine(design);
        named += named.empty() ? inputs : "; " + inputs;
        if (!m_first)
            m_buffer += '\n';
        m_buffer += inputs;
        m_buffer += '\n';
    }
    m_first = false;

    const std::vector<const QString *> &results = resultsOf(outcome);
    const QString *heading = nullptr;
    for (qsizetype r : m_calculator.windowOrder) {
        if (!results[size_t(r)])
            continue;
        if (const QString &under = m_calculator.results[r].heading;
            !under.isEmpty() && (!heading || *heading != under)) {
            heading = &under;
            m_buffer += m_varies ? "  " : "";
            appendUtf8(m_buffer, under + QStringLiteral(":\n"));
        }
        m_buffer += m_before[size_t(r)];
        const int digits = m_calculator.results[r].textDigits;
        const std::optional<double> value =
            digits > 0 ? calc::ReadNumber(*results[size_t(r)], m_numbers.locale()) : std::nullopt;
        appendUtf8(m_buffer,
                   value ? LocaleNumbers::roundedResult(*value, digits, m_numbers.locale())
                         : *results[size_t(r)]);
        m_buffer += m_after[size_t(r)];
    }

    if (outcome.notices.isEmpty()) {
        flushWhenFull();
        return;
    }
    // What is printed so far comes first where both streams go to one terminal or file.
    if (m_inOrder)
        RowWriter::flush();
    for (const calc::Notice &notice : outcome.notices) {
        if (!named.empty())
            m_notices += named + ": ";
        appendUtf8(m_notices, notice.title + QStringLiteral(": ") + notice.text);
        m_notices += '\n';
    }
    if (m_inOrder || m_notices.size() >= NoticesBufferSize)
        flushNotices();
    else
        flushWhenFull();
}

void TextWriter::flush()
{
    RowWriter::flush();
    flushNotices();
}

void TextWriter::flushNotices()
{
    if (m_notices.empty())
        return;
    m_err.write(m_notices.data(), std::streamsize(m_notices.size()));
    m_err.flush();
    CheckWritten(m_err, OutputError::Target::Messages);
    m_notices.clear();
}

} // namespace lampowe
