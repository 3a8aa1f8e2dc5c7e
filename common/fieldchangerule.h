// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

class QLocale;
class QString;
class QWidget;

namespace calc {

// Shows the field's not-a-number notice when its text is neither empty nor a number.
void FieldChangeRule(const QString &text, const QString &message, const QLocale &locale,
                     QWidget *parent);

} // namespace calc
