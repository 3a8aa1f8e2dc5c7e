// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "tools/artwork/filtrschematic.h"

#include "tools/artwork/sketch.h"

#include <iterator>

namespace artwork {

namespace {

// The two rails and the columns that the parts hang on.
constexpr int InputX = 46;
constexpr int OutputX = 186;
constexpr int UpperY = 57;
// C1 and C2 both span from UpperY to LowerY, so moving either rail stretches the capacitor leads;
// the plates stay at their own fixed rows.
constexpr int LowerY = 110;
constexpr int C1X = 73;
constexpr int C2X = 128;

// The choke: arches stand on ChokeFootY, each ArchPitch wide.
constexpr int ChokeTopY = 38;
// The arch stamp has seven rows, so its last row falls on 38 + 6 = 44. A change to the stamp's
// height has to be matched here, or the choke's leads no longer meet its feet.
constexpr int ChokeFootY = 44;
constexpr int ArchCount = 11;
// The division has to come out whole: (128 - 73) / 11 = 5. With a remainder the last arch would
// end short of C2X and leave a gap in the winding.
constexpr int ArchPitch = (C2X - C1X) / ArchCount;
constexpr int CoreY = 35;

// The capacitor plates.
constexpr int PlateTopY = 74;
constexpr int PlateBottomY = 78;
constexpr int PlateHalfWidth = 6;

// The ripple diagram.
constexpr int VoltAxisX = 86;
constexpr int VoltAxisTopY = 141;
constexpr int VoltAxisBottomY = 197;
constexpr int TimeAxisY = 187;
constexpr int TimeAxisLeftX = 68;
constexpr int TimeAxisRightX = 185;
constexpr int RippleY = 165;
// Five waves of 13 samples take 65 pixels from the volt axis, so the curve ends at x = 151, well
// before the arrowhead of the time axis.
constexpr int RippleWaves = 5;
constexpr int U0ArrowX = 79;
// One period of the ripple, upward as negative y.
constexpr int RippleShape[] = {0, -1, -2, -3, -3, -2, -1, 1, 2, 3, 3, 2, 1};

void DrawTerminals(Sketch &s)
{
    for (int x : {InputX, OutputX})
        for (int y : {UpperY, LowerY})
            s.terminal({x, y});
    s.text({20, 80}, u"Uwe");
    s.plus({193, UpperY});
    s.hline(191, 195, LowerY);
    s.text({197, 80}, u"Ea");
}

void DrawRails(Sketch &s)
{
    // A terminal reaches two pixels from its centre, so a wire that starts three pixels away
    // touches the box without running into it.
    s.hline(InputX + 3, OutputX - 3, LowerY);
    s.junction({C1X, LowerY});
    s.junction({C2X, LowerY});

    // The upper rail is left open between C1X and C2X; DrawChoke bridges that stretch.
    s.hline(InputX + 3, C1X, UpperY);
    s.junction({C1X, UpperY});
    s.hline(C2X, OutputX - 3, UpperY);
    s.junction({C2X, UpperY});
}

void DrawChoke(Sketch &s)
{
    s.vline(C1X, ChokeFootY, UpperY);
    s.vline(C2X, ChokeFootY, UpperY);
    // Neighbouring arches share their feet.
    for (int i = 0; i < ArchCount; ++i)
        s.stamp({C1X + i * ArchPitch, ChokeTopY},
                {"..##..", ".#..#.", "#....#", "#....#", "#....#", "#....#", "#....#"});
    // The span of 52 pixels holds eight periods of 4 + 2 and one more dash, so the core ends on a
    // full dash.
    s.dashedH(C1X + 2, C2X - 2, CoreY, 4, 2);
    s.text({84, 17}, u"dł(L)");
}

// Both capacitors share this shape and differ only in column and name. The leads stop at the
// plates, leaving rows 75 to 77 blank between them.
void DrawCapacitor(Sketch &s, int x, QStringView name)
{
    s.vline(x, UpperY, PlateTopY);
    s.hline(x - PlateHalfWidth, x + PlateHalfWidth, PlateTopY);
    s.hline(x - PlateHalfWidth, x + PlateHalfWidth, PlateBottomY);
    s.vline(x, PlateBottomY, LowerY);
    s.plus({x + PlateHalfWidth, PlateTopY - 5});
    s.text({x + PlateHalfWidth + 4, 73}, name);
}

void DrawRippleDiagram(Sketch &s)
{
    s.vline(VoltAxisX, VoltAxisTopY, VoltAxisBottomY);
    s.arrowhead({VoltAxisX, VoltAxisTopY}, Sketch::Heading::Up);
    s.hline(TimeAxisLeftX, TimeAxisRightX, TimeAxisY);
    s.arrowhead({TimeAxisRightX, TimeAxisY}, Sketch::Heading::Right);
    s.text({159, 207}, u"t");

    QList<QPoint> ripple;
    const int period = int(std::size(RippleShape));
    // The bound is inclusive: the 66th point takes index 65 % 13 = 0 and brings the curve back to
    // its middle line.
    for (int i = 0; i <= RippleWaves * period; ++i)
        ripple.append({VoltAxisX + i, RippleY + RippleShape[i % period]});
    s.polyline(ripple);

    // The arrow measures from the ripple's middle line to the time axis and stays one pixel clear
    // of both, covering rows 166 to 186.
    s.vline(U0ArrowX, RippleY + 1, TimeAxisY - 1);
    s.arrowhead({U0ArrowX, RippleY + 1}, Sketch::Heading::Up);
    s.arrowhead({U0ArrowX, TimeAxisY - 1}, Sketch::Heading::Down);
    s.text({65, 172}, u"U0");

    s.text({45, 152}, u"ΔU");
    s.line({61, 160}, {VoltAxisX - 1, RippleY});
}

} // namespace

QImage DrawFiltrSchematic()
{
    Sketch s({285, 265});
    DrawTerminals(s);
    DrawRails(s);
    DrawChoke(s);
    DrawCapacitor(s, C1X, u"C1");
    DrawCapacitor(s, C2X, u"C2");
    DrawRippleDiagram(s);
    s.text({35, 236}, u"JEDNOCZŁONOWY UKŁAD FILTRU ZASILACZA", PixelFont::bold());
    return s.image();
}

} // namespace artwork
