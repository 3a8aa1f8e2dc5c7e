// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <exception>

namespace lampowe {

// A command line that cannot be used: its one line of explanation goes to standard error, and
// the program ends with status 2 before it prints anything on standard output.
class UsageError : public std::exception
{
public:
    explicit UsageError(QString message) : m_message(std::move(message)) { }

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return "unusable command line"; }

private:
    QString m_message;
};

// A write that did not reach its file: the run ends at once with its one line on standard
// error and status 3, whatever it has printed before.
class OutputError : public std::exception
{
public:
    enum class Target {
        Results,      // standard output
        Messages,     // standard error
        TemporaryFile // the checked rows of a long batch
    };

    OutputError(Target target, int error) : m_target(target), m_error(error) { }

    // "nie można zapisać wyników: brak miejsca na urządzeniu"
    QString message() const;
    const char *what() const noexcept override { return "a write failed"; }

private:
    Target m_target;
    int m_error;
};

// A text of the user's in a message, with line breaks and other control characters written
// out (\n, \t, \u0001), so that the message stays one line.
QString OneLine(const QString &text);
// The same cut to its first MaxQuoted characters, with "…" for the rest: a bad cell or option
// of any length makes a message of one short line. Quoted puts it in Polish quotes.
inline constexpr qsizetype MaxQuoted = 40;
QString Excerpt(const QString &text);
QString Quoted(const QString &text);

} // namespace lampowe
