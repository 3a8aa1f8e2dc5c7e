// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

class QLocale;

namespace calc {

// A number as a user types it: optional sign, ASCII digits with the locale's decimal
// separator (or '.' where the locale neither uses nor groups with it), an optional
// exponent, white space around. No grouping, no hexadecimal, no inf or nan, and only
// values a double can hold.
std::optional<double> ReadNumber(const QString &text, const QLocale &locale);
bool IsNumberText(const QString &text, const QLocale &locale);

// At most 15 significant digits, trailing zeros dropped, exponent form below 1E-04 and
// from 1E+15 up, the locale's decimal separator, no grouping. Only for finite values.
QString FormatResult(double value, const QLocale &locale);

} // namespace calc
