// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

#include <iosfwd>

class QIODevice;
class QLocale;

namespace lampowe {

enum ExitStatus { AllComputed = 0, SomeRejected = 1, UnusableCommandLine = 2, WriteFailed = 3 };

// The whole program: `arguments` without the program's name, numbers in `locale`,
// `standardInput` read only for "--from -". Returns the exit status; a write to `out` or `err`
// that fails ends the run with WriteFailed and one line on `err`, and so does a plot file that
// cannot be written.
int RunLampowe(const QStringList &arguments, QIODevice *standardInput, std::ostream &out,
               std::ostream &err, const QLocale &locale);

} // namespace lampowe
