// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calckit/appstart.h"
#include "filtr/form1.h"

// Answers the command line first and, unless that gives an exit status, starts the application and
// shows the filter window until the event loop ends.
int main(int argc, char *argv[])
{
    if (const std::optional<int> status = calc::AnswerCommandLine(
            argc, argv, "filtr",
            "Oblicza jednostopniowy filtr wygładzający C-L-C zasilacza anodowego\n"
            "wzmacniacza lampowego: najmniejsze napięcie pracy kondensatorów, wymagany\n"
            "współczynnik filtracji i indukcyjność dławika przy prostowniku\n"
            "dwupołówkowym i jednopołówkowym."))
        return *status;
    calc::AppStart app(argc, argv, QStringLiteral("filtr"), QStringLiteral(FILTR_DESKTOP_ID),
                       QLocale::system());
    // Declared after app, so it is destroyed before app.
    filtr::Form1 window(app.locale());
    window.show();
    return app.exec();
}
