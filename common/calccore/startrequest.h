// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace calc {

enum class StartAction { OpenWindow, ShowHelp, ShowVersion, RejectArgument };

// What a program's command line asks for, read before the application object exists.
struct StartRequest
{
    StartAction action = StartAction::OpenWindow;
    // The first argument that neither the program nor Qt takes (RejectArgument only).
    QString argument;
};

// Reads the arguments after the program's name: -h/--help and -v/--version are the programs'
// own; Qt's own options (with their values) are left for QApplication; the first other
// argument is rejected. The first of the program's own options or of the rejected ones wins.
StartRequest ReadStartRequest(const QStringList &arguments);

} // namespace calc
