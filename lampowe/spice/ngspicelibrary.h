// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <complex>
#include <string>
#include <vector>

namespace lampowe {

// The ngspice shared library, loaded when it is first needed so that everything else works
// without it. It holds one circuit for the whole process; its own printing is caught, and only
// its first error line is kept for a message.
class NgspiceLibrary
{
public:
    // The package that brings the library, for the message when it is missing.
    static constexpr const char *Package = "libngspice0";
    // The environment variable that names another file to load in place of libngspice.so.0.
    static constexpr const char *PathVariable = "LAMPOWE_LIBNGSPICE";

    // Whether the library can be loaded, without starting it; `why` gets the loader's reason.
    static bool available(QString *why = nullptr);
    // The process's one instance, loaded and started; nullptr when it cannot be loaded.
    static NgspiceLibrary *instance();

    NgspiceLibrary(const NgspiceLibrary &) = delete;
    NgspiceLibrary &operator=(const NgspiceLibrary &) = delete;

    // Replaces the circuit by the netlist of `lines` (a title line first, ".end" last).
    bool load(const std::vector<std::string> &lines);
    // One command of ngspice's own language; false when ngspice reports an error.
    bool command(const std::string &text);
    // The real data of a vector of the last analysis; empty when it has none of that name.
    std::vector<double> real(const char *name) const;
    std::vector<std::complex<double>> complex(const char *name) const;
    // ngspice's first error line since clearError(), for one line of message; empty when it
    // printed none.
    const QString &lastError() const { return m_lastError; }
    // The reason a run gave no usable solution: ngspice's error line, or a general one where it
    // printed none.
    QString failure() const;
    void clearError();
    // Whether ngspice has asked to be unloaded after a fatal error: no more circuits then.
    bool broken() const { return m_broken; }

private:
    NgspiceLibrary() = default;
    bool start();
    static int sendChar(char *text, int id, void *self);
    static int sendStat(char *text, int id, void *self);
    static int controlledExit(int status, bool unload, bool quit, int id, void *self);

    void *m_handle = nullptr;
    int (*m_circ)(char **) = nullptr;
    int (*m_command)(char *) = nullptr;
    void *(*m_vectorInfo)(char *) = nullptr;
    QString m_lastError;
    bool m_errorIsReason = false; // m_lastError is an error, not a warning
    bool m_broken = false;
};

} // namespace lampowe
