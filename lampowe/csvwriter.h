// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/rowwriter.h"

namespace lampowe {

// A header of the input and result symbols and `notice`, then one row a design: numbers
// with '.', an empty cell for a result left empty, and the text of any notice.
class CsvWriter : public RowWriter
{
public:
    using RowWriter::RowWriter;

    void begin() override;
    void write(const Design &design, const calc::CalcOutcome &outcome) override;

private:
    void appendField(const QString &text);
};

} // namespace lampowe
