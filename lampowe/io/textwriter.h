// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/io/rowwriter.h"

namespace lampowe {

// For a human reader: each result on its own line in the window's order, its caption, the
// value as the window shows it and its unit; the notices on standard error with their
// titles. When the inputs vary, each design starts with a line of its inputs, and a blank
// line parts it from the next. Where both streams go to one file or terminal, the rows so
// far are written before each notice, so that they show in order; elsewhere both wait in
// buffers.
class TextWriter : public RowWriter
{
public:
    // `symbols`: each caption followed by its result's symbol in brackets, "(Lfull)".
    TextWriter(const Calculation &calculator, const LocaleNumbers &numbers, bool varies,
               std::ostream &out, std::ostream &err, bool symbols = false);

    void write(const Design &design, const calc::CalcOutcome &outcome) override;
    void flush() override;

private:
    std::string inputsLine(const Design &design) const;

    void flushNotices();

    std::ostream &m_err;
    bool m_inOrder; // both streams go to one destination
    std::string m_notices;
    bool m_varies;
    bool m_first = true;
    std::vector<std::string> m_before; // for each result: the text before its value
    std::vector<std::string> m_after;  // and after it, to the end of the line
};

} // namespace lampowe
