# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""pentak, started for real and used as a person would use it.

session: the window's place, the schematic, the computation of example B, then example C,
         whose cathode-capacitor notice leaves B's results on the screen, grey and announced
         out of date, a letter typed into a box, the clear button and closing the window.
         Results too long for their labels show shorter and whole.
scaled:  the window at QT_SCALE_FACTOR=2 is twice the size and still shows every caption
         whole; compared with the same window at scale 1.
reachable: on a small screen, every button brought into view by Tab and pressed.

The controls' places, the window's caption and client area come from the window's own
table (windows.py); the names a screen reader hears are the expected values."""

from types import SimpleNamespace

import session as s
from desktop import wait_for
from session import decimal_text


# The boxes, announced by their captions and units.
F = "najniższa przenoszona częstotliwość [Hz]"              # Text1
UA = "napięcie anodowe lampy Ua=Ea [V]"                      # Text2
S = "nachylenie charakterystyki lampy [mA/V]"                # Text3
ES = "ujemne przednapięcie siatki sterującej  -Es [V]"       # Text4
US2 = "napięcie siatki osłonnej Us2 [V]"                     # Text6
IS2 = "prąd siatki osłonnej Is2 [mA]"                        # Text7
IA = "prąd anodowy lampy Ia [mA]"                            # Text8
ZGL = "impedancja głośnika Zgł [ohm]"                        # Text10
RS = "zakładana wartość rezystora siatkowego Rs [Mohm]"      # Text12
# Tab order: Text1, Text2, Text3, Text4, Text6, Text7, Text8, Text10, Command1, Command2, Text12.
IN_TAB_ORDER = (F, UA, S, ES, US2, IS2, IA, ZGL, RS)
TABS_BEFORE = {RS: 3}  # past "Oblicz" and "Czyść wartości"


# The fifteen result labels, described by their captions and units.
RO = "optymalna oporność obciążenia lampy Ro [ohm]"
L = "minimalna indukcyjność uzwojenia pierwotnego transformatora L [H]"
N = "przekładnia transformatora n1/n2 :1"
PZAS = "moc pobierana ze źródła napięcia anodowego [W]"
PWY = "maksymalna moc wyjściowa [W]"
UWE = "amplituda napięcia sterującego dla pełnej mocy wyjściowej Uwe [V]"
RS2 = "rezystancja opornika Rs2 [Kohm]"
PRS2 = "minimalna moc opornika Rs2 [W]"
CK = "minimalna pojemność kondensatora Ck [uF]"
UCK = "minimalne napięcie pracy kondensatora Ck [V]"
CS2 = "minimalna pojemność kondensatora Cs2 [uF]"
UCS2 = "minimalne napięcie pracy kondensatora Cs2 [V]"
RK = "rezystancja opornika Rk [ohm]"
PRK = "minimalna moc opornika Rk [W]"
CS = "minimalna pojemność kondensatora Cs [nF]"
SCHEMATIC = "schemat wzmacniacza"
RESULTS = (RO, L, N, PZAS, PWY, UWE, RS2, PRS2, CK, UCK, CS2, UCS2, RK, PRK, CS)

# Example B, in tab order: f 40, Ua 300, S 9, Es 12.5, Us2 200, Is2 5, Ia 40, Zgl 4, Rs 0.5.
EXAMPLE_B = ("40", "300", "9", "12.5", "200", "5", "40", "4", "0.5")
# Its results: the exact texts where the value is short, six significant digits elsewhere.
B_EXACT = {RO: "7500", RS2: "20", PRS2: "1", CS2: "0.25", UCS2: "360", UCK: "16.25",
           PZAS: "13.5", PWY: "4.8"}
B_ROUNDED = {RK: 277.778, CK: 18, PRK: 1.125, L: 29.8567, N: 43.3013, UWE: 4.44444,
             CS: 39.7962}
# Example C: as A but f 10 Hz, so that Ck = 146.575 uF, above 100.
EXAMPLE_C = ("10", "250", "11.3", "7.3", "250", "5.5", "48", "8", "0.3")
CATHODE = ("Wartość pojemności kondensatora katodowego wypadła duża.Ten układ wzmacniacza z "
           "posiadaną lampą nie jest odpowiedni do twoich celów.Użyj układu ze sztywną "
           "polaryzacją siatki")


def type_example(t, values):
    """Types the values box by box, Tab between them. The first box must have the focus;
    Tab into a box selects its text, so typing replaces what it held."""
    for index, (box, value) in enumerate(zip(IN_TAB_ORDER, values)):
        tabs = 0 if index == 0 else TABS_BEFORE.get(box, 1)
        t.type_into(box, t.number(value), ["Tab"] * tabs)


def check_example_b(t, when):
    shown = t.results(RESULTS)
    for label, text in B_EXACT.items():
        t.expect_equal(f"{when}: {label}", shown[label], t.number(text))
    for label, value in B_ROUNDED.items():
        number = decimal_text(shown[label], t.decimal)
        t.check(number is not None and float(f"{number:.6g}") == value,
                f"{when}: {label}: shows {shown[label]!r}, expected {value:g} to six digits "
                f"written with {t.decimal!r}")


def session(t, args):
    t.open(args.binary, args.lang)
    t.check_bitmap(args.schematic, t.win.schematic_at())
    t.expect_equal("the boxes at start", t.box_texts(IN_TAB_ORDER), dict.fromkeys(IN_TAB_ORDER, ""))
    t.expect_equal("the results at start", t.results(RESULTS), dict.fromkeys(RESULTS, ""))
    schematic = t.window().one(name=SCHEMATIC)
    t.check(schematic.description.startswith("Pentoda w klasie A"),
            f"the schematic's description: {schematic.description!r}")

    # Example B: the focus starts in the first box.
    type_example(t, EXAMPLE_B)
    t.click_control(t.win.button_rect("Compute"))
    wait_for("the results of example B", lambda: t.notices() or t.results([RO])[RO], timeout=10)
    t.expect_no_notice("computing example B")
    check_example_b(t, "example B")
    # Rk, L, n, Uwe and Cs have more digits than their labels hold.
    t.expect_results_whole(RESULTS, "example B")
    fresh = t.darkest_ink(RESULTS, "example-b")

    # Example C over it, from a click into the first box: the notice, and B stays.
    t.desk.focus_window(t.caption)
    t.click_control(t.win.box_rect("f"))
    t.desk.key("ctrl+a")
    type_example(t, EXAMPLE_C)
    t.click_control(t.win.button_rect("Compute"))
    notice = t.expect_notice("ASZYBKA POJEMNOŚCI KONDENSATORA KATODOWEGO", CATHODE, ["OK"])
    check_example_b(t, "while the notice of example C is open")
    t.answer_notice(notice, "OK")
    check_example_b(t, "after the notice of example C")
    t.expect_out_of_date(RESULTS, fresh, "after the notice of example C")

    # A letter: the box's own notice, and the letter stays.
    t.expect_letter_kept(t.win.box_rect("S"), S, t.number("11.3"), "a",
                         "Wartość nachylenia charakterystyki musi być liczbą.")

    # Clearing, with a letter in a box.
    t.click_control(t.win.button_rect("Clear"))
    t.expect_cleared(IN_TAB_ORDER, RESULTS)

    t.close_window()


# What the reachable scenario fills in and presses: example B, then the buttons.
PROGRAM = SimpleNamespace(
    fill=lambda t: type_example(t, EXAMPLE_B), boxes=IN_TAB_ORDER, results=RESULTS,
    buttons=[("Oblicz", "compute"), ("pomoc", "POMOC"), ("o programie...", "INFORMACJA O PROGRAMIE"),
             ("Czyść wartości", "clear")])


if __name__ == "__main__":
    s.main({"session": session}, "pentak", PROGRAM)
