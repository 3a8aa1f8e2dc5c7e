// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <exception>
#include <iosfwd>

namespace lampowe {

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

// Throws OutputError when `stream` has failed; the errno is the DescriptorOutput's under it,
// or EIO for a stream of any other kind.
void CheckWritten(const std::ostream &stream, OutputError::Target target);

} // namespace lampowe
