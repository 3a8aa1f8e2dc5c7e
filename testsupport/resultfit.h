// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

#include <functional>

class QMenu;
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
// The same for the menu that `open` pops up (a key, say); `shown`, when given, runs with the
// menu open, before the item is chosen.
bool ChooseFromMenu(const std::function<void()> &open, const QString &item,
                    const std::function<void(QMenu *)> &shown = {});

} // namespace calc::testing
