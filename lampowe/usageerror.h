#pragma once

#include <QString>

#include <exception>

namespace lampowe {

// A command line that cannot be used: its one line of explanation goes to standard error, and
// the program ends with status 2 before it prints anything on standard output.
class UsageError : public std::exception
{
public:
    explicit UsageError(QString message) : m_message(std::move(message)) {}

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return "unusable command line"; }

private:
    QString m_message;
};

} // namespace lampowe
