// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calccore/quantitynames.h"

namespace calc {

// Copies the control names out of tables of quantities, one string for each entry in the table's
// order, duplicates included; the names are read as Latin-1, so a UTF-8 name beyond ASCII would
// come out garbled.
QStringList BoxNames(std::span<const InputQuantity> inputs)
{
    QStringList names;
    names.reserve(qsizetype(inputs.size()));
    for (const InputQuantity &input : inputs)
        names.append(QString::fromLatin1(input.box));
    return names;
}

QStringList LabelNames(std::span<const ResultQuantity> results)
{
    QStringList names;
    names.reserve(qsizetype(results.size()));
    for (const ResultQuantity &result : results)
        names.append(QString::fromLatin1(result.label));
    return names;
}

} // namespace calc
