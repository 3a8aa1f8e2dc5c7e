// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QLocale;

namespace lampowe {

// For a number text that `locale` refused only for its decimal separator, what to add to the
// message: " (liczba z przecinkiem, a ustawienia regionalne C używają kropki)"; empty for any
// other text. `whose` names the rules, with its verb ("ustawienia regionalne C używają").
QString SeparatorHint(const QString &text, const QLocale &locale, const QString &whose);
// The same, with the rules named by the locale's name.
QString SeparatorHint(const QString &text, const QLocale &locale);

} // namespace lampowe
