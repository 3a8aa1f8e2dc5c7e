// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "tools/artwork/pentakschematic.h"

#include "tools/artwork/sketch.h"

#include <algorithm>
#include <iterator>

namespace artwork {

namespace {

// The input line runs straight from the terminal into the control grid.
constexpr int InputY = 108;
constexpr int GridResistorX = 84;

// The tube: envelope, the column of the anode and cathode, and its electrodes.
constexpr int TubeLeft = 130;
constexpr int TubeTop = 67;
constexpr int TubeRight = 164;
constexpr int TubeBottom = 121;
// The middle of the envelope, (130 + 164) / 2, and of the grids, (136 + 158) / 2. Move these
// together to keep the tube symmetrical.
constexpr int TubeX = 147;
constexpr int AnodeY = 76;
constexpr int SuppressorY = 85;
constexpr int ScreenY = 94;
constexpr int ControlY = InputY;
constexpr int CathodeY = 115;
constexpr int GridLeft = 136;
constexpr int GridRight = 158;
// Lies between the grids' right end at 158 and the envelope at 164, so the link to the cathode
// stays inside the tube.
constexpr int SuppressorLinkX = 160;

// Leads and parts around the tube.
constexpr int TopY = 14;
constexpr int CathodeJunctionY = 130;
constexpr int CathodeReturnY = 172;
constexpr int RkX = 126;
constexpr int ScreenJunctionX = 178;
constexpr int SupplyX = 247;

// The output transformer and the loudspeaker.
constexpr int PrimaryTop = 20;
constexpr int PrimaryLoops = 8;
// The eight loops end at 20 + 8 * 6 = 68; this row has to stay at or below that.
constexpr int PrimaryBottomY = 72;
constexpr int CoreX = 257;
constexpr int SecondaryX = 267;
constexpr int SecondaryTop = 29;
constexpr int SecondaryLoops = 5;
// One less than the seven rows of a loop stamp, so neighbouring loops share a row and the winding
// has no breaks.
constexpr int LoopPitch = 6;
constexpr int SpeakerLeadX = 283;

void DrawInput(Sketch &s)
{
    s.terminal({42, InputY});
    s.text({14, 103}, u"Uwe");
    s.hline(45, 56, InputY);
    // The two plates leave columns 57 and 58 blank, and the wire resumes at the second plate.
    s.vline(56, InputY - 6, InputY + 6);
    s.vline(59, InputY - 6, InputY + 6);
    s.text({51, 89}, u"Cs");
    // Runs on through the envelope's left side at x = 130 and ends where the dashed control grid
    // begins.
    s.hline(59, GridLeft, InputY);
    s.junction({GridResistorX, InputY});

    s.vline(GridResistorX, InputY, 121);
    // The lead above ends one row before the frame and the one below starts one row after it, so
    // no wire shows inside the resistor.
    s.frame(GridResistorX - 3, 122, GridResistorX + 3, 150);
    s.vline(GridResistorX, 151, 160);
    s.ground({GridResistorX, 161}, 6);
    s.text({89, 144}, u"Rs");
    s.text({107, 96}, u"-Es");
}

// Builds the outline from straight runs, drawing the top and its mirrored bottom together. The
// lengths follow from the Inset table, whose last entry is 0 so that the curve runs into the
// straight sides.
void DrawEnvelope(Sketch &s)
{
    // How far the rounded ends stand in from the straight sides, row by row from the
    // very top (and, mirrored, from the very bottom).
    static constexpr int Inset[] = {11, 8, 6, 4, 3, 2, 1, 1, 0};
    const int rows = int(std::size(Inset));
    s.hline(TubeLeft + Inset[0], TubeRight - Inset[0], TubeTop);
    s.hline(TubeLeft + Inset[0], TubeRight - Inset[0], TubeBottom);
    for (int row = 1; row < rows; ++row) {
        // Each row's run reaches over to the row above so that the outline stays closed.
        const int outer = Inset[row];
        // In row 1 the insets 8 and 11 give a run from 8 to 10, which touches the top edge
        // starting at 11. Where two rows have the same inset, the maximum keeps the run one pixel
        // long instead of reversing it.
        const int inner = std::max(Inset[row], Inset[row - 1] - 1);
        for (int y : {TubeTop + row, TubeBottom - row}) {
            s.hline(TubeLeft + outer, TubeLeft + inner, y);
            s.hline(TubeRight - inner, TubeRight - outer, y);
        }
    }
    // The last curved rows are 75 and 113, so the sides fill rows 76 to 112.
    s.vline(TubeLeft, TubeTop + rows, TubeBottom - rows);
    s.vline(TubeRight, TubeTop + rows, TubeBottom - rows);
}

void DrawElectrodes(Sketch &s)
{
    s.hline(TubeX - 7, TubeX + 7, AnodeY);
    // The 23 pixels hold four periods of 3 + 2 and a final dash, so each grid ends in ink at
    // GridRight, where the suppressor and screen leads attach.
    for (int y : {SuppressorY, ScreenY, ControlY})
        s.dashedH(GridLeft, GridRight, y, 3, 2);
    // The suppressor grid is tied to the cathode by this link, drawn down the inside of the tube.
    s.hline(GridRight, SuppressorLinkX, SuppressorY);
    s.vline(SuppressorLinkX, SuppressorY, CathodeY);
    s.hline(TubeX, SuppressorLinkX, CathodeY);
    s.junction({TubeX, CathodeY});
    s.text({128, 54}, u"Ua");
}

void DrawAnodeCircuit(Sketch &s)
{
    // One stroke from the top lead through the envelope to the anode. The cross only marks the
    // current on it.
    s.vline(TubeX, TopY, AnodeY);
    s.cross({TubeX, 40});
    s.text({154, 36}, u"Ia");
    s.hline(TubeX, SupplyX, TopY);
}

void DrawCathodeNetwork(Sketch &s)
{
    // The cathode lead leaves the tube and splits at the junction: the resistor branch goes left,
    // the capacitor branch straight down. They meet again at CathodeReturnY above a common ground.
    s.vline(TubeX, CathodeY, CathodeJunctionY);
    s.junction({TubeX, CathodeJunctionY});
    s.hline(RkX, TubeX, CathodeJunctionY);

    s.vline(RkX, CathodeJunctionY, 138);
    s.frame(RkX - 3, 139, RkX + 3, 165);
    s.vline(RkX, 166, CathodeReturnY);
    s.text({109, 152}, u"Rk");

    s.vline(TubeX, CathodeJunctionY, 152);
    s.hline(TubeX - 5, TubeX + 5, 152);
    s.hline(TubeX - 5, TubeX + 5, 156);
    s.vline(TubeX, 156, CathodeReturnY);
    s.text({155, 153}, u"Ck");

    s.hline(RkX, TubeX, CathodeReturnY);
    s.junction({TubeX, CathodeReturnY});
    s.vline(TubeX, CathodeReturnY, 177);
    s.ground({TubeX, 178}, 6);
}

// Follows the screen grid's lead out of the tube to a junction, where the capacitor drops to
// ground and the resistor leads on to the supply column.
void DrawScreenSupply(Sketch &s)
{
    s.hline(GridRight, ScreenJunctionX, ScreenY);
    s.junction({ScreenJunctionX, ScreenY});
    s.text({170, 74}, u"Us2");

    s.vline(ScreenJunctionX, ScreenY, 117);
    s.hline(ScreenJunctionX - 6, ScreenJunctionX + 6, 117);
    s.hline(ScreenJunctionX - 6, ScreenJunctionX + 6, 121);
    s.vline(ScreenJunctionX, 121, 134);
    s.ground({ScreenJunctionX, 135}, 6);
    s.text({192, 116}, u"Cs2");

    s.hline(ScreenJunctionX, 189, ScreenY);
    s.frame(190, ScreenY - 3, 212, ScreenY + 3);
    s.text({193, 74}, u"Rs2");
    s.hline(213, SupplyX, ScreenY);
    s.cross({229, ScreenY});
    s.text({223, 73}, u"Is2");
    // DrawTransformer brings the lower end of the primary down to this point, so the supply feeds
    // both the primary and the screen resistor.
    s.junction({SupplyX, ScreenY});

    s.vline(SupplyX, ScreenY, 114);
    s.frame(SupplyX - 2, 115, SupplyX + 2, 119);
    s.text({240, 128}, u"+Ea");
}

void DrawTransformer(Sketch &s)
{
    s.vline(SupplyX, TopY, PrimaryTop);
    // The loops bulge right towards the core, with their open ends on SupplyX; the leads above and
    // below continue that column.
    for (int i = 0; i < PrimaryLoops; ++i)
        s.stamp({SupplyX, PrimaryTop + i * LoopPitch},
                {"#...", ".##.", "...#", "...#", "...#", ".##.", "#..."});
    s.vline(SupplyX, PrimaryTop + PrimaryLoops * LoopPitch, PrimaryBottomY);
    s.vline(SupplyX, PrimaryBottomY, ScreenY);
    s.text({234, 31}, u"Ro");
    s.text({239, 47}, u"L");

    s.dashedV(CoreX, 18, 70, 3, 2);

    // Mirrored loops that bulge left towards the core. The stamp is four pixels wide, so starting
    // three to the left puts the open ends on SecondaryX.
    for (int i = 0; i < SecondaryLoops; ++i)
        s.stamp({SecondaryX - 3, SecondaryTop + i * LoopPitch},
                {"...#", ".##.", "#...", "#...", "#...", ".##.", "...#"});
    s.text({249, 3}, u"n1/n2");
}

void DrawLoudspeaker(Sketch &s)
{
    // The row where the last loop ends, 29 + 5 * 6 = 59; the lower lead starts here.
    const int secondaryBottom = SecondaryTop + SecondaryLoops * LoopPitch;
    s.hline(SecondaryX, SpeakerLeadX, SecondaryTop);
    s.vline(SpeakerLeadX, SecondaryTop, 41);
    s.hline(SpeakerLeadX, 287, 41);
    s.hline(SecondaryX, SpeakerLeadX, secondaryBottom);
    s.vline(SpeakerLeadX, 49, secondaryBottom);
    // The leads enter at rows 41 and 49, each four pixels in from an end of the speaker's frame.
    s.hline(SpeakerLeadX, 287, 49);

    s.frame(287, 37, 291, 53);
    s.line({291, 37}, {299, 29});
    s.line({291, 53}, {299, 61});
    s.vline(299, 29, 61);
    s.text({304, 44}, u"Zgł");
}

} // namespace

QImage DrawPentakSchematic()
{
    Sketch s({324, 205});
    // The parts may be drawn in any order, because the sketch only adds black ink and nothing
    // erases what is there.
    DrawInput(s);
    DrawEnvelope(s);
    DrawElectrodes(s);
    DrawAnodeCircuit(s);
    DrawCathodeNetwork(s);
    DrawScreenSupply(s);
    DrawTransformer(s);
    DrawLoudspeaker(s);
    s.text({22, 190}, u"POJEDYNCZY WZMACNIACZ LAMPOWY W KLASIE A", PixelFont::bold());
    return s.image();
}

} // namespace artwork
