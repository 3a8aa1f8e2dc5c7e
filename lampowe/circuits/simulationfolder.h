// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <sys/types.h>

namespace lampowe {

// The folder that the simulation processes of one run work in. ngspice runs the commands of a
// `.spiceinit` in its current folder, or where there is none of that name, of the one in the
// home folder that the password database names (not $HOME); and it finds its other start-up
// files through variables named SPICE_* and NGSPICE_*. So the folder is made empty and private,
// with a `.spiceinit` of lampowe's own that holds no command, and the workers start ngspice
// there: nothing from where the user ran the program, nor from their own ngspice set-up, runs
// or changes a figure. Names of files that the user gave are resolved by the program itself,
// which never leaves its own folder.
//
// The folder is held by a descriptor from the moment it is made, and every later step goes
// through it (a worker enters it with fchdir, its files are made and removed with openat and
// unlinkat): where another user may rename entries of the folder of temporary files (one
// writable by all without the sticky bit), a folder swapped in under the same name, or a link,
// is never entered, written or emptied. Removing it once entered is no way out, as ngspice
// then reads the `.spiceinit` of the home folder instead. The folder goes with the object, and
// with the program when a signal whose default would end it arrives meanwhile (the workers end
// with it).
class SimulationFolder
{
public:
    // Throws UsageError when the folder cannot be made.
    SimulationFolder();
    ~SimulationFolder();
    SimulationFolder(const SimulationFolder &) = delete;
    SimulationFolder &operator=(const SimulationFolder &) = delete;

    // In a worker just forked, before ngspice starts and before the worker closes what it
    // inherited: the folder becomes the current one and the home one, the variables that
    // would lead ngspice to other files are dropped, and the signals are handled as before the
    // folder was made. Returns the errno of a step that failed, 0 when all went well.
    int enter() const;

private:
    // Opens and checks the folder just made under m_name; its errno, 0 when it is the one.
    int takeFolder();
    // Makes the folder under a new name and takes it, or throws.
    void make();

    int m_parent = -1; // the folder of temporary files
    int m_folder = -1;
    QByteArray m_name;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

} // namespace lampowe
