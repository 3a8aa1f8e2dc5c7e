// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "pentak/pentaklayout.h"

#include "pentak/pentakcontrols.h"

namespace pentak {

using namespace calc;

// A table of coordinates, one control a line. The caption and every label's text are
// reproduced exactly as the users of this program know them, quirks included (double spaces,
// the spelling): do not correct them.
// clang-format off
FormLayout PentakLayout()
{
    // Describes the window as one nested value: caption, icons, four numbers, the controls, a list
    // of control names and the schematic's title. Each Field or Result row ends with the names of
    // two Label rows, its caption and its unit: in::f names Label1 and Label11. Renaming a label
    // therefore means changing both rows. Boxes, value labels and buttons take their names from
    // pentakcontrols.h, which ComputeAmplifier and Form1 use too. The name list after the controls
    // holds each box, button and the schematic once, in an order of its own: Rs follows Compute
    // and Clear.
    return {
        QStringLiteral("vorazurazo zodi r uriver U"),
        {QStringLiteral(":/pentak/icon-16.png"), QStringLiteral(":/pentak/icon-32.png")},
        195, 1095, 11760, 7860,
        {
            // Inputs, first row.
            Label("Label1", "najniższa przenoszona częstotliwość", 0, 120, 1815, 495),
            Field(in::f, 0, 600, 735, 285, "Label1", "Label11"),
            Label("Label11", "[Hz]", 840, 600, 375, 255),
            Label("Label10", "impedancja głośnika Zgł", 1920, 120, 975, 495),
            Field(in::Zgl, 1920, 600, 735, 285, "Label10", "Label12"),
            Label("Label12", "[ohm]", 2760, 600, 495, 255),
            Label("Label8", "nachylenie charakterystyki lampy", 3360, 120, 1815, 495),
            Field(in::S, 3360, 600, 735, 285, "Label8", "Label13"),
            Label("Label13", "[mA/V]", 4320, 600, 615, 255),
            Label("Label36", "zakładana wartość rezystora siatkowego Rs", 5280, 120, 1935, 495),
            Field(in::Rs, 5280, 600, 855, 285, "Label36", "Label37"),
            Label("Label37", "[Mohm]", 6240, 600, 615, 255),
            Label("Label7", "ujemne przednapięcie siatki sterującej  -Es", 7560, 0, 1455, 615),
            Label("Label23", "-", 7440, 600, 135, 255),
            Field(in::Es, 7560, 600, 855, 285, "Label7", "Label18"),
            Label("Label18", "[V]", 8520, 600, 375, 255),
            // Inputs, second row.
            Label("Label2", "napięcie anodowe lampy Ua=Ea", 0, 960, 1695, 495),
            Field(in::Ua, 0, 1560, 735, 285, "Label2", "Label14"),
            Label("Label14", "[V]", 840, 1560, 495, 255),
            Label("Label4", "napięcie siatki osłonnej Us2", 1800, 960, 1215, 495),
            Field(in::Us2, 1800, 1560, 735, 285, "Label4", "Label17"),
            Label("Label17", "[V]", 2640, 1560, 375, 255),
            Label("Label6", "prąd anodowy lampy Ia", 3360, 960, 1215, 495),
            Field(in::Ia, 3360, 1560, 735, 285, "Label6", "Label3"),
            Label("Label3", "[mA]", 4320, 1560, 375, 255),
            Label("Label19", "prąd siatki osłonnej Is2", 5160, 960, 1095, 495),
            Field(in::Is2, 5160, 1560, 975, 285, "Label19", "Label20"),
            Label("Label20", "[mA]", 6240, 1560, 375, 255),
            // Results, first row.
            Label("Label64", "optymalna oporność obciążenia lampy Ro", 0, 2160, 1575, 495),
            Result(out::Ro, 0, 2760, 855, 255, "Label64", "Label65"),
            Label("Label65", "[ohm]", 960, 2760, 495, 375),
            Label("Label30", "minimalna indukcyjność uzwojenia pierwotnego transformatora L", 1680, 2040, 1815, 615),
            Result(out::L, 1920, 2760, 495, 255, "Label30", "Label32"),
            Label("Label32", "[H]", 2520, 2760, 375, 255),
            Label("Label33", "przekładnia transformatora n1/n2", 3600, 2160, 1575, 495),
            Result(out::n, 3720, 2760, 495, 255, "Label33", "Label35"),
            Label("Label35", ":1", 4320, 2760, 255, 255),
            Label("Label57", "moc pobierana ze źródła napięcia anodowego", 5280, 2160, 1935, 495),
            Result(out::Pzas, 5640, 2760, 495, 255, "Label57", "Label59"),
            Label("Label59", "[W]", 6240, 2760, 375, 255),
            Label("Label9", "maksymalna moc wyjściowa", 7440, 2160, 1215, 495),
            Result(out::Pwy, 7800, 2760, 495, 255, "Label9", "Label16"),
            Label("Label16", "[W]", 8400, 2760, 375, 255),
            Label("Label5", "amplituda napięcia sterującego dla pełnej mocy wyjściowej Uwe", 8880, 2040, 1695, 615),
            Result(out::Uwe, 9000, 2760, 495, 255, "Label5", "Label15"),
            Label("Label15", "[V]", 9600, 2760, 375, 255),
            // Results, second row.
            Label("Label38", "rezystancja opornika Rs2", 240, 3360, 975, 375),
            Result(out::Rs2, 120, 3840, 615, 255, "Label38", "Label40"),
            Label("Label40", "[Kohm]", 720, 3840, 495, 255),
            Label("Label41", "minimalna moc opornika Rs2", 1560, 3360, 1215, 495),
            Result(out::PRs2, 1560, 3840, 615, 255, "Label41", "Label44"),
            Label("Label44", "[W]", 2280, 3840, 495, 255),
            Label("Label45", "minimalna pojemność kondensatora Ck", 3000, 3360, 1575, 375),
            Result(out::Ck, 3360, 3840, 615, 255, "Label45", "Label47"),
            Label("Label47", "[uF]", 3960, 3840, 375, 375),
            Label("Label48", "minimalne napięcie pracy kondensatora Ck", 4800, 3360, 1695, 495),
            Result(out::UCk, 5040, 3840, 615, 255, "Label48", "Label49"),
            Label("Label49", "[V]", 5760, 3840, 375, 255),
            Label("Label51", "minimalna pojemność kondensatora Cs2", 6720, 3360, 1575, 375),
            Result(out::Cs2, 7080, 3840, 735, 255, "Label51", "Label52"),
            Label("Label52", "[uF]", 7920, 3840, 375, 255),
            Label("Label54", "minimalne napięcie pracy kondensatora Cs2", 8400, 3360, 1815, 375),
            Result(out::UCs2, 8520, 3840, 855, 255, "Label54", "Label56"),
            Label("Label56", "[V]", 9480, 3840, 375, 255),
            // Results, third row, and the working voltage of Cs, which has no value.
            Label("Label25", "rezystancja opornika Rk", 120, 4320, 975, 375),
            Result(out::Rk, 120, 4920, 495, 255, "Label25", "Label26"),
            Label("Label26", "[ohm]", 720, 4920, 495, 375),
            Label("Label27", "minimalna moc opornika Rk", 1320, 4320, 1215, 495),
            Result(out::PRk, 1560, 4920, 495, 255, "Label27", "Label29"),
            Label("Label29", "[W]", 2160, 4920, 375, 255),
            Label("Label21", "minimalna pojemność kondensatora Cs", 2640, 4320, 1575, 615),
            Result(out::Cs, 2760, 4920, 735, 255, "Label21", "Label22"),
            Label("Label22", "[nF]", 3600, 4920, 375, 255),
            Label("Label63", "minimalne napięcie pracy kondensatora Cs", 4440, 4320, 1815, 495),
            Label("Label67", "zależne od napięcia zasilania stopnia sterującego.", 4440, 4920, 1815, 735),
            // Commands and the schematic.
            Button(button::Compute, "Oblicz", 120, 5520, 1815, 735),
            Button(button::Clear, "Czyść wartości", 2400, 5520, 1815, 735),
            Button(button::Help, "pomoc", 360, 6720, 1215, 375),
            Button(button::About, "o programie...", 2640, 6720, 1215, 375),
            Picture(Schematic, ":/pentak/schematic.png", 6360, 4560, 4935, 3135, true,
                    "schemat wzmacniacza",
                    "Pentoda w klasie A: wejście Uwe przez Cs na siatkę z opornikiem Rs, katoda z Rk "
                    "i Ck, siatka osłonna przez Rs2 z Cs2, anoda przez transformator n1/n2 na "
                    "głośnik Zgł."),
        },
        {in::f.box, in::Ua.box, in::S.box, in::Es.box, in::Us2.box, in::Is2.box,
         in::Ia.box, in::Zgl.box, button::Compute, button::Clear, in::Rs.box,
         Schematic, button::Help, button::About},
        // The title drawn across the schematic.
        QStringLiteral("POJEDYNCZY WZMACNIACZ LAMPOWY W KLASIE A"),
    };
}
// clang-format on

} // namespace pentak
