// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QLocale>
#include <QTranslator>

#include <optional>

namespace calc {

// Answers -h/--help (the usage text, with the program's summary of what it computes),
// -v/--version and any argument that neither the program nor Qt takes, before the
// application object exists and so without a display. Returns the exit status, or nothing
// when the window is to open.
std::optional<int> AnswerCommandLine(int argc, char **argv, const char *program,
                                     const char *summary);

// The application object of either program, with the toolkit's own texts (the buttons of
// the notices) in the user's language and the windows' face (FormFont) as its font, and what
// every window of the process relies on installed once, before any window exists. desktopId
// names the program's desktop entry (none for a process without one).
class AppStart
{
public:
    AppStart(int &argc, char **argv, const QString &name, const QString &desktopId,
             const QLocale &locale);

    const QLocale &locale() const { return m_locale; }
    int exec() { return QApplication::exec(); }

private:
    QApplication m_app;
    QLocale m_locale;
    QTranslator m_translator;
};

} // namespace calc
