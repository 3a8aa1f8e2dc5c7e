// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calckit/calcform.h"

#include <QStringList>

#include <memory>

namespace calc::testing {

// One program's window, opened in the Polish locale, with what the tests of both windows
// check alike: its boxes and value labels, a worked example that fills every label (pentak's
// example B gives all fifteen), its compute and clear buttons and its schematic.
struct WindowCase
{
    std::unique_ptr<CalcForm> form;
    QStringList fields;
    QStringList labels;
    QStringList example;
    const char *compute = nullptr;
    const char *clear = nullptr;
    const char *schematic = nullptr;
};

// "filtr" or "pentak"; any other name ends the test with that name.
WindowCase OpenWindow(const QString &program);
// The texts of the program's worked example, in the order of its window's FieldNames:
// filtr's 60 mA, 300 V, 16 uF, 0,05 %; pentak's example B.
QStringList Example(const QString &program);
// The same with the text of the box at `index` replaced.
QStringList ExampleWith(const QString &program, qsizetype index, const QString &text);
// The same, shown and active; a window that does not become active ends the test with the
// program's name.
WindowCase OpenActiveWindow(const QString &program);

} // namespace calc::testing
