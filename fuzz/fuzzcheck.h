// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/calcoutcome.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>

// What the fuzz targets share: turning bytes into box texts, and the checks that end the run
// with a message when a rule is broken.
namespace calc::fuzz {

// The two ways a target reads its bytes as text: UTF-8 (invalid sequences become U+FFFD)
// and UTF-16LE taken as it stands, lone surrogates included (an odd last byte is dropped).
QString DecodeUtf8(const uint8_t *data, size_t size);
QString DecodeUtf16(const uint8_t *data, size_t size);
QList<QString> BothDecodings(const uint8_t *data, size_t size);

// The text of `count` boxes: split at line feeds, the last box taking the rest, line feeds
// included; boxes past the end of the text stay empty.
QStringList SplitBoxes(const QString &text, qsizetype count);

// The locales every target checks: Polish and English.
const QList<QLocale> &TargetLocales();

// Ends the run: prints what broke and the case, then aborts so that the fuzzer keeps the input.
[[noreturn]] void Broken(const char *rule, const QString &detail);

// The text of a case for the log, made only when a rule is broken.
using Context = std::function<QString()>;

// `detail` gives the text of the case; it is only called when the rule is broken, so that
// the checks cost little while they hold.
template<typename Detail>
void Require(bool holds, const char *rule, const Detail &detail)
{
    if (!holds)
        Broken(rule, detail());
}

// A text for the log: at most `limit` characters, everything outside printable ASCII escaped.
QString Escaped(const QString &text, qsizetype limit = 120);
QString Describe(const QStringList &texts, const QLocale &locale, const CalcOutcome &outcome);

// A text that only the locale's own number rules could have written: ASCII digits, its
// decimal separator and minus sign, 'E' and the exponent's sign.
bool OnlyLocaleNumberCharacters(const QString &text, const QLocale &locale);

// A label text is empty, or the one text FormatResult gives for the value that ReadNumber
// reads from it.
void CheckLabelText(const LabelWrite &write, const Context &context, const QLocale &locale);

// The labels of the writes, in their order.
QStringList WrittenLabels(const CalcOutcome &outcome);

} // namespace calc::fuzz
