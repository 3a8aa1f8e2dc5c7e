// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace calc {

struct Notice;

// A modal message box with the buttons and icon of the notice's kind; the answer is dropped.
void ShowNotice(const Notice &notice, QWidget *parent);

} // namespace calc
