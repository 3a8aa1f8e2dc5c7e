// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "filtr/filtrlayout.h"

#include "filtr/filtrcontrols.h"

namespace filtr {

using namespace calc;

// A table of coordinates, one control a line. The caption and every label's text are
// reproduced exactly as the users of this program know them, quirks included (double spaces,
// the spelling): do not correct them.
// clang-format off
FormLayout FiltrLayout()
{
    // The entries refer to one another by name, also to labels further down: the box of Ia names
    // Label3 for its caption and Label7 for its unit "[mA]", so renaming a label means changing
    // each entry that names it. The ratio k has no unit and passes nullptr. Lfull and Lhalf have
    // nearly the same caption, so each also names the line that tells the rectifier, Label5 or
    // Label19. The name list after the controls holds each box and button once, in an order of its
    // own: p comes after Compute and Clear, unlike in Inputs.
    FormLayout layout{
        QStringLiteral("Daziv arodizizo"),
        {QStringLiteral(":/filtr/icon-16.png"), QStringLiteral(":/filtr/icon-32.png")},
        840, 1830, 9330, 6675,
        {
            Label("Label1", "OBLICZANIE  FILTRU ZASILACZA ANODOWEGO", 360, 120, 4095, 255),
            Label("Label3", "pobierany prąd anodowy Ia", 1560, 480, 1095, 375),
            Field(in::Ia, 1560, 960, 1095, 375, "Label3", "Label7"),
            Label("Label7", "[mA]", 3000, 1080, 375, 375),
            Label("Label4", "wyprostowane napięcie anodowe Uwe", 3480, 480, 1695, 375),
            Field(in::Uwe, 3720, 960, 1095, 375, "Label4", "Label8"),
            Label("Label8", "[V]", 4920, 1080, 375, 255),
            Label("Label2", "pojemność kondensatorów C1=C2", 5520, 480, 1695, 375),
            Field(in::C, 5760, 960, 975, 375, "Label2", "Label9"),
            Label("Label9", "uF", 6840, 1080, 255, 255),
            Label("Label12", "dopuszczalna wartość przydźwięku", 7440, 240, 1095, 615),
            Field(in::p, 7440, 960, 1095, 375, "Label12", "Label13"),
            Label("Label13", "%", 8640, 1080, 255, 255),
            Label("Label10", "minimalne wymagane napięcie pracy kondensatorów", 360, 1560, 2655, 375),
            Result(out::Umin, 360, 2040, 855, 255, "Label10", "Label11"),
            Label("Label11", "[V]", 1320, 2040, 375, 255),
            Label("Label15", "wymagana wartość filtracji:", 4080, 1560, 1095, 375),
            Result(out::k, 4080, 2040, 975, 255, "Label15", nullptr),
            Label("Label5", "współpraca z prostownikiem pełnookresowym", 120, 2520, 3495, 255),
            Label("Label16", "wymagana indukcyjność dławika:", 360, 2880, 1695, 375),
            Result(out::Lfull, 360, 3360, 855, 255, "Label16", "Label18", "Label5"),
            Label("Label18", "[H]", 1320, 3360, 255, 255),
            Label("Label19", "współpraca z prostownikiem półokresowym", 120, 3840, 3255, 255),
            Label("Label21", "wymagana indukcyjność dławika", 360, 4200, 1695, 495),
            Result(out::Lhalf, 360, 4800, 855, 375, "Label21", "Label22", "Label19"),
            Label("Label22", "[H]", 1320, 4800, 375, 255),
            Button(button::HumLevels, "przydźwięki dopuszczalne", 6600, 1560, 2655, 495),
            Button(button::Compute, "OBLICZ", 8040, 2160, 1215, 495),
            Button(button::Clear, "RESETUJ WARTOŚCI", 8040, 2760, 1215, 495),
            Button(button::Help, "POMOC", 8040, 3360, 1215, 495),
            Picture(Schematic, ":/filtr/schematic.png", 3600, 2640, 4275, 3975, false,
                    "schemat filtru zasilacza",
                    "Jednoczłonowy filtr C-L-C: napięcie Uwe na kondensatorze C1, dławik L, "
                    "kondensator C2 i napięcie wyjściowe Ea, pod nim przebieg tętnień ΔU."),
        },
        {in::Ia.box, in::Uwe.box, in::C.box, button::Compute, button::Clear, in::p.box,
         button::Help, button::HumLevels},
        {},
    };
    // The window's own heading line.
    layout.heading = layout.labelText("Label1");
    // The heading is filled in after the table is built, because labelText looks Label1 up among
    // the controls that the initializer has just put there. Taking it from the label keeps the
    // wording in one place: a change to Label1's text reaches the heading too, while renaming
    // Label1 means changing the lookup as well.
    return layout;
}
// clang-format on

} // namespace filtr
