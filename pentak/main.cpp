// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calckit/appstart.h"
#include "pentak/form1.h"

// Runs the pentode calculator, as a command-line answer or as a window. The app object comes
// before the window, which takes its locale, and is destroyed after it.
int main(int argc, char *argv[])
{
    // Tests whether a status is present, not its value: a status of 0 also ends the program here,
    // before any window is made.
    if (const std::optional<int> status = calc::AnswerCommandLine(
            argc, argv, "pentak",
            "Oblicza jednokońcówkowy stopień mocy klasy A z pentodą: optymalną rezystancję\n"
            "obciążenia anody, indukcyjność i przekładnię transformatora wyjściowego,\n"
            "elementy obwodów katody i siatki ekranującej, kondensator sprzęgający, moc\n"
            "pobieraną z zasilacza, moc wyjściową i amplitudę napięcia sterującego."))
        return *status;
    calc::AppStart app(argc, argv, QStringLiteral("pentak"), QStringLiteral(PENTAK_DESKTOP_ID),
                       QLocale::system());
    pentak::Form1 window(app.locale());
    window.show();
    return app.exec();
}
