// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// The one-QLabel reference at a program's window size (STARTUP_LABEL_LAYOUT names that
// program's table): what any window of that size costs, its backing store above all, with
// one text to paint. Built as startup_label_filtrsize and startup_label_pentaksize.
#include "bench/firstpaintquit.h"
#include "common/calckit/appstart.h"
#include "common/calckit/formfont.h"
#include "common/calckit/twips.h"
#include "filtr/filtrlayout.h"
#include "pentak/pentaklayout.h"

#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    calc::AppStart app(argc, argv, QStringLiteral("label"), QString(), QLocale::system());
    const calc::FormLayout layout = STARTUP_LABEL_LAYOUT();
    QWidget window;
    window.setFont(calc::FormFont());
    const QRect place = calc::TwipsToRect(layout.left, layout.top, layout.width, layout.height);
    window.setFixedSize(place.size());
    window.setGeometry(place);
    QLabel label(QStringLiteral("OBLICZ"), &window);
    // cppcheck-suppress unreadVariable ; it watches the window from its construction on
    bench::FirstPaintQuit quit(&window);
    window.show();
    return app.exec();
}
