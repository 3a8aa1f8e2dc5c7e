// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

class QLocale;

namespace calc {

// The text a result label paints for `full`, a text of FormatResult: `full` itself when
// `fits` takes it, otherwise the same value rounded to the most significant digits that fit,
// in FormatResult's form (the exponent kept when `full` has one, and taken when not even the
// integer digits fit). When no form fits, the shortest one. A text of no such form, and the
// empty text, come back as they are.
QString FittedResult(const QString &full, const QLocale &locale,
                     const std::function<bool(const QString &)> &fits);

} // namespace calc
