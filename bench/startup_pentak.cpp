// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// The amplifier program's start, as its main() does it, up to the window's first paint.
#include "bench/firstpaintquit.h"
#include "common/calckit/appstart.h"
#include "pentak/form1.h"

int main(int argc, char *argv[])
{
    calc::AppStart app(argc, argv, QStringLiteral("pentak"), QStringLiteral(PENTAK_DESKTOP_ID),
                       QLocale::system());
    pentak::Form1 window(app.locale());
    // cppcheck-suppress unreadVariable ; it watches the window from its construction on
    bench::FirstPaintQuit quit(&window);
    window.show();
    return app.exec();
}
