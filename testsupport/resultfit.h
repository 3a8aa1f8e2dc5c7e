// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

class QWidget;

namespace calc {
class CalcForm;
}

namespace calc::testing {

// Every value label of the window whose painting misstates its value, one line each: ink in
// its last pixel column (a cut glyph), a shown text that is not its whole text rounded to the
// digits it shows, a dropped exponent, or a shortened text where the whole one would fit.
QStringList FitProblems(const CalcForm *form);

// Pops up the control's context menu, as a right click does, and chooses the item of that
// text (access key marks and shortcut left aside). False when the menu has no such item, or
// it is disabled.
bool ChooseFromContextMenu(QWidget *control, const QString &item);

} // namespace calc::testing
