// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace lampowe {

// One fact of what a circuit was simulated with where it is idealised or not given, worded
// once for each text that states it: the plot's title (Circuit::simulationConditions) and the
// row's notice (Circuit::simulatedModel). Written side by side, so that an option is not said
// in one and forgotten in the other; a wording is empty only where its text leaves the fact
// out on purpose.
struct SimulatedCondition
{
    QString title;
    QString notice;
};

} // namespace lampowe
