// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/io/csvdialect.h"
#include "lampowe/io/rowwriter.h"

#include <vector>

namespace lampowe {

// A header of the input and result symbols and `notice` (in the Polish dialect with their
// units, "Ia [mA]"), then one row a design: numbers with the dialect's decimal separator, an
// empty cell for a result left empty, and the text of any notice. The label columns stand
// where the batch file has them. In the Polish dialect, made to be opened by a double click,
// a field with a ',' is quoted, since a spreadsheet may part fields at commas too, and a
// label that a spreadsheet would take for a formula starts with an apostrophe.
class CsvWriter : public RowWriter
{
public:
    CsvWriter(const Calculation &calculator, const LocaleNumbers &numbers, std::ostream &out,
              const CsvDialect &dialect);

    void begin() override;
    void write(const Design &design, const calc::CalcOutcome &outcome) override;

private:
    void appendField(const QString &text);
    void appendLabels(qsizetype place, const QStringList &texts);
    // The number from `start` on with the dialect's decimal separator, quoted where it is ','.
    void quoteNumberFrom(size_t start);
    void separate();

    CsvDialect m_dialect;
    std::vector<std::vector<qsizetype>> m_labelsAt; // the labels before each column
    bool m_lineStart = true;
};

} // namespace lampowe
