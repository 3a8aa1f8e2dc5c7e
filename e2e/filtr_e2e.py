# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""filtr, started for real and used as a person would use it.

session: the window's place, the schematic, a computation that ends in the filtration
         warning, a letter typed into a box (the results then grey and announced out of
         date), the clear button and closing the window.
         Then results too long for their labels, which show them shorter and whole.
scaled:  the window at QT_SCALE_FACTOR=2 is twice the size and still shows every caption
         whole; compared with the same window at scale 1.
reachable: on a small screen, every button brought into view by Tab and pressed.

The controls' places, the window's caption and client area come from the window's own
table (windows.py); the names a screen reader hears are the expected values."""

from types import SimpleNamespace

import session as s

# The boxes, announced by their captions and units, in the window's tab order.
IA, UWE, C, P = ("pobierany prąd anodowy Ia [mA]", "wyprostowane napięcie anodowe Uwe [V]",
                 "pojemność kondensatorów C1=C2 uF", "dopuszczalna wartość przydźwięku %")
BOXES = (IA, UWE, C, P)

# The result labels, described by their section headings, captions and units.
UMIN, K, LFULL, LHALF = (
    "minimalne wymagane napięcie pracy kondensatorów [V]", "wymagana wartość filtracji:",
    "współpraca z prostownikiem pełnookresowym, wymagana indukcyjność dławika: [H]",
    "współpraca z prostownikiem półokresowym, wymagana indukcyjność dławika [H]")
SCHEMATIC = "schemat filtru zasilacza"
RESULTS = (UMIN, K, LFULL, LHALF)

WARNING = ("Wymagana wartość filtracji jest większa od 120.Wobec tego układ filtru "
           "jednostopniowego może być nieodpowiedni, o ile wymagana indukcyjność przekroczyła "
           "kilkanaście henrów.Więcej informacji w pomocy.")
CANCEL = {"pl_PL.UTF-8": "Anuluj", "en_US.UTF-8": "Cancel"}


def session(t, args):
    t.open(args.binary, args.lang)
    t.check_bitmap(args.schematic, t.win.schematic_at())
    t.expect_equal("the boxes at start", t.box_texts(BOXES), dict.fromkeys(BOXES, ""))
    t.expect_equal("the results at start", t.results(RESULTS), dict.fromkeys(RESULTS, ""))
    schematic = t.window().one(name=SCHEMATIC)
    t.check(schematic.description.startswith("Jednoczłonowy filtr"),
            f"the schematic's description: {schematic.description!r}")

    # Ia = 60 mA, Uwe = 300 V, C = 16 uF, p = 0.02 %: k = 200, above 120. The focus starts in
    # the first box; Text4 comes after the two buttons in the tab order.
    t.type_into(IA, "60")
    t.type_into(UWE, "300", ["Tab"])
    t.type_into(C, "16", ["Tab"])
    t.type_into(P, t.number("0.02"), ["Tab", "Tab", "Tab"])
    t.click_control(t.win.button_rect("Compute"))
    computed = {UMIN: "330", K: "200", LFULL: t.number("31.25"), LHALF: "125"}
    warning = t.expect_notice("OSTRZEŻENIE!", WARNING, ["OK", CANCEL[args.lang]])
    t.expect_equal("the results while the warning is open", t.results(RESULTS), computed)
    t.answer_notice(warning, CANCEL[args.lang])
    t.expect_equal("the results after Cancel", t.results(RESULTS), computed)
    t.expect_equal("the results announced out of date after Cancel", t.out_of_date(RESULTS),
                   dict.fromkeys(RESULTS, False))
    fresh = t.darkest_ink(RESULTS, "up-to-date")

    # A letter: the notice, and the letter stays. The results, of the earlier p, stay too and
    # look out of date.
    t.expect_letter_kept(t.win.box_rect("p"), P, t.number("0.02"), "x", "WPROWADŹ LICZBĘ")
    t.expect_equal("the results after a letter in p", t.results(RESULTS), computed)
    t.expect_out_of_date(RESULTS, fresh, "after a letter in p")

    # Clearing, with a letter in a box.
    t.click_control(t.win.button_rect("Clear"))
    t.expect_cleared(BOXES, RESULTS)

    # Ia = 1 mA, Uwe = 300 V, C = 10000 uF, p = 10 %: three results with an exponent, too
    # long for their labels. The bus reads the whole texts; the screen shows no cut glyph.
    t.desk.focus_window(t.caption)
    t.click_control(t.win.box_rect("Ia"))
    t.type_into(IA, "1")
    t.type_into(UWE, "300", ["Tab"])
    t.type_into(C, "10000", ["Tab"])
    t.type_into(P, "10", ["Tab", "Tab", "Tab"])
    t.click_control(t.win.button_rect("Compute"))
    tiny = {UMIN: "330", K: t.number("1.06666666666667E-05"), LFULL: t.number("2.66666666666667E-09"),
            LHALF: t.number("1.06666666666667E-08")}
    s.wait_for("the tiny chokes", lambda: t.notices() or t.results([LHALF])[LHALF], timeout=10)
    t.expect_no_notice("computing the tiny chokes")
    t.expect_equal("the tiny chokes' results", t.results(RESULTS), tiny)
    t.expect_results_whole(RESULTS, "the tiny chokes")

    t.close_window()


def fill(t):
    t.type_into(IA, "60")
    t.type_into(UWE, "300", ["Tab"])
    t.type_into(C, "16", ["Tab"])
    t.type_into(P, t.number("0.05"), ["Tab", "Tab", "Tab"])


# What the reachable scenario fills in and presses, in the tab order of the buttons after Text4.
PROGRAM = SimpleNamespace(
    fill=fill, boxes=BOXES, results=RESULTS,
    buttons=[("POMOC", "POMOC"), ("przydźwięki dopuszczalne", "DOPUSZCZALNE WARTOŚCI PRZYDŹWIĘKÓW"),
             ("OBLICZ", "compute"), ("RESETUJ WARTOŚCI", "clear")])


if __name__ == "__main__":
    s.main({"session": session}, "filtr", PROGRAM)
