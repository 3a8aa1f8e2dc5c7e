// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// A second reference for the windows' start: one QLabel in the windows' font on an otherwise
// empty QWidget, the least that a window showing any text costs (the empty QWidget never
// starts the font machinery before its first paint).
#include "bench/firstpaintquit.h"
#include "common/calckit/appstart.h"
#include "common/calckit/formfont.h"

#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    calc::AppStart app(argc, argv, QStringLiteral("label"), QString(), QLocale::system());
    QWidget window;
    window.setFont(calc::FormFont());
    QLabel label(QStringLiteral("OBLICZ"), &window);
    // cppcheck-suppress unreadVariable ; it watches the window from its construction on
    bench::FirstPaintQuit quit(&window);
    window.show();
    return app.exec();
}
