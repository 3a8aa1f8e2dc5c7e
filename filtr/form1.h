// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/notice.h"
#include "common/calckit/calcform.h"

namespace filtr {

// The window of the supply-filter calculator. Form1 is the name this program's window has
// always had; the library that holds it is filtrwindow, its test tst_filtrwindow.
class Form1 : public calc::CalcForm
{
    Q_OBJECT
public:
    explicit Form1(const QLocale &locale, QWidget *parent = nullptr);

    // The boxes in the order the calculation takes their texts, and the value labels in the
    // order the clear command empties them.
    static const QStringList FieldNames;
    static const QStringList ResultNames;
};

calc::Notice HelpNotice();
calc::Notice HumLevelNotice();

} // namespace filtr
