// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// The baseline for the windows' start: the same application object and the same libraries
// as the programs, showing one empty QWidget.
#include "bench/firstpaintquit.h"
#include "common/calckit/appstart.h"

#include <QWidget>

int main(int argc, char *argv[])
{
    calc::AppStart app(argc, argv, QStringLiteral("empty"), QString(), QLocale::system());
    QWidget window;
    // cppcheck-suppress unreadVariable ; it watches the window from its construction on
    bench::FirstPaintQuit quit(&window);
    window.show();
    return app.exec();
}
