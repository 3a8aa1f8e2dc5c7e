// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

namespace calc {
class CalcForm;
}

namespace calc::testing {

// Sets the texts of the named boxes one by one, as the user or the program would.
void FillFields(CalcForm *form, const QStringList &names, const QStringList &texts);
QStringList ResultTexts(const CalcForm *form, const QStringList &names);
void ClickButton(CalcForm *form, const char *name);

} // namespace calc::testing
