// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/io/rowwriter.h"

namespace lampowe {

// An array of one object a design, named by the input and result symbols: numbers as JSON
// numbers, null for a result left empty, and `notices` as an array of {title, text}. One
// object a line.
class JsonWriter : public RowWriter
{
public:
    JsonWriter(const Calculation &calculator, const LocaleNumbers &numbers, std::ostream &out);

    void begin() override;
    void write(const Design &design, const calc::CalcOutcome &outcome) override;
    void end() override;

private:
    void appendString(const QString &text);

    std::vector<std::string> m_inputKeys; // "\"Ia\":" and so on
    std::vector<std::string> m_resultKeys;
    bool m_first = true;
};

} // namespace lampowe
