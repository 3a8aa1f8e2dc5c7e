// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace lampowe {

// A command-line argument is bytes, most often UTF-8; a file's name may be any bytes but '/'
// and NUL. Its text keeps every byte that is not part of a UTF-8 character as a code unit of
// its own (U+DC80 + the byte, which no valid UTF-8 gives), so that a name read from the
// command line opens the very file the user named; in messages such a byte shows as "?".
QString ArgumentText(QByteArrayView bytes);
// The bytes of a text that ArgumentText made, for the system's calls.
QByteArray ArgumentBytes(const QString &text);

} // namespace lampowe
