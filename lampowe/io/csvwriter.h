// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/io/csvdialect.h"
#include "lampowe/io/rowwriter.h"

namespace lampowe {

// A header of the input and result symbols and `notice`, then one row a design: numbers
// with the dialect's decimal separator, an empty cell for a result left empty, and the text
// of any notice.
class CsvWriter : public RowWriter
{
public:
    CsvWriter(const Calculation &calculator, const LocaleNumbers &numbers, std::ostream &out,
              const CsvDialect &dialect);

    void begin() override;
    void write(const Design &design, const calc::CalcOutcome &outcome) override;

private:
    void appendField(const QString &text);

    CsvDialect m_dialect;
};

} // namespace lampowe
