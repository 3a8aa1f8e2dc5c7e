// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/design/sweepcombinations.h"

#include "lampowe/design/rowlimit.h"
#include "lampowe/design/usageerror.h"

namespace lampowe {

void SweepCombinations::add(qsizetype input, const InputValues &values)
{
    m_sweeps.append({input, values});
    // Both factors are at most MaxRows, so the product cannot overflow.
    m_count *= values.count();
    if (m_count > MaxRows)
        throw UsageError(TooManyRowsMessage());
}

qsizetype SweepCombinations::advance()
{
    for (qsizetype s = m_sweeps.size() - 1; s >= 0; --s) {
        Sweep &sweep = m_sweeps[s];
        if (++sweep.index < sweep.values.count())
            return s;
        sweep.index = 0;
    }
    return -1;
}

} // namespace lampowe
