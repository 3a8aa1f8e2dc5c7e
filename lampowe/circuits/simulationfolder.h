// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace lampowe {

// The folder that the simulation processes of one run work in. ngspice runs the commands of a
// `.spiceinit` in its current folder, or where there is none of that name, of the one in the
// home folder that the password database names (not $HOME); and it finds its other start-up
// files through variables named SPICE_* and NGSPICE_*. So the folder is made empty and private,
// with a `.spiceinit` of lampowe's own that holds no command, and the workers start ngspice
// there: nothing from where the user ran the program, nor from their own ngspice set-up, runs
// or changes a figure. Names of files that the user gave are resolved by the program itself,
// which never leaves its own folder. The folder goes with the object, and with the program
// when SIGINT, SIGTERM or SIGHUP ends it meanwhile (the workers end with it).
class SimulationFolder
{
public:
    // Throws UsageError when the folder cannot be made.
    SimulationFolder();
    ~SimulationFolder();
    SimulationFolder(const SimulationFolder &) = delete;
    SimulationFolder &operator=(const SimulationFolder &) = delete;

    // In a worker, before ngspice starts: the folder becomes the current one and the home one,
    // and the variables that would lead ngspice to other files are dropped. Returns the errno
    // of a step that failed, 0 when all went well.
    int enter() const;

    const QByteArray &path() const { return m_path; }

private:
    QByteArray m_path;
    bool m_handling = false; // of the ending signals, until the end
};

} // namespace lampowe
