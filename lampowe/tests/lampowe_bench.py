#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""lampowe for the parts on the bench, as a shell runs it: lampowe_bench.py <lampowe binary>.

--find, value lists, spreadsheets as they are saved, and the symbols a user sees. Expected
values are worked out by hand from the formulas: filtr's k = 320 Ia / (Uwe C p),
Lfull = 2,5 k / C; pentak's Ro = Ua / Ia, n = sqrt(Ro / Zgl), Rk = Es / (Ia + Is2),
Ck = 200000 / (Rk f)."""
import csv
import functools
import io
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

from lampowerun import environment, run_binary
from plotfiles import SVG

BINARY = sys.argv.pop(1)

FILTR = ["filtr", "--ia", "60", "--uwe", "300"]
PENTAK = ["pentak", "--ua", "300", "--s", "9", "--es", "12,5", "--us2", "200", "--is2", "5",
          "--ia", "40", "--zgl", "4", "--rs", "0,5"]


run = functools.partial(run_binary, BINARY)


def rows(result):
    """The CSV of a run as dictionaries, the numbers as floats (empty cells as None)."""
    out = []
    for row in csv.DictReader(io.StringIO(result.stdout.decode())):
        out.append({k: (float(v) if v and k != "notice" else v or None) for k, v in row.items()})
    return out


class Find(unittest.TestCase):
    def test_the_capacitance_that_a_choke_needs(self):
        # Lfull = 160 / (C^2 p): 10 H at p = 0,05 % needs C = sqrt(320).
        for lang, p, c in (("pl_PL.UTF-8", "0,05", "17,8885438199983"),
                           ("C", "0.05", "17.8885438199983")):
            with self.subTest(lang=lang):
                r = run(FILTR + ["--p", p, "--find", "c", "--lfull", "10"], lang)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual(r.stderr, b"")
                lines = r.stdout.decode().splitlines()
                self.assertEqual(lines[0], f"Ia=60; Uwe=300; C={c}; p={p}")
                self.assertIn("  współpraca z prostownikiem pełnookresowym, wymagana "
                              "indukcyjność dławika: 10 [H]", lines)
        design = rows(run(FILTR + ["--p", "0.05", "--find", "C", "--lfull", "10",
                                   "--format", "csv"]))
        self.assertEqual(len(design), 1)
        self.assertAlmostEqual(design[0]["C"], math.sqrt(320), delta=1e-13)
        self.assertEqual(design[0]["Lfull"], 10)

    def test_the_hum_of_a_pair_on_the_bench(self):
        # 47 uF and 10 H: k = 10 * 47 / 2,5 = 188, and p = 320 * 120 / (350 * 47) / 188.
        r = run(["filtr", "--ia", "120", "--uwe", "350", "--c", "47", "--find", "p",
                 "--lfull", "10", "--format", "json"])
        self.assertEqual(r.returncode, 0, r.stderr)
        design, = json.loads(r.stdout)
        self.assertAlmostEqual(design["p"], 320 * 120 / (350 * 47) / 188, delta=1e-16)
        self.assertEqual(design["Lfull"], 10)

    def test_the_frequency_at_which_ck_reaches_its_limit(self):
        # Rk = 12,5 / 0,045 and Ck = 200000 / (Rk f) = 100 at f = 7,2: the last f before the
        # calculation refuses a Ck above 100.
        design = rows(run(PENTAK + ["--find", "f", "--ck", "100", "--format", "csv"]))
        self.assertEqual(design[0]["f"], 7.2)
        self.assertEqual(design[0]["Ck"], 100)
        self.assertEqual(design[0]["notice"], None)

    def test_one_solve_a_row_of_a_sweep(self):
        # C = sqrt(16 / p) for every p.
        r = run(FILTR + ["--p", "0,05:0,2:4", "--p", "0,5", "--find", "c", "--lfull", "10",
                         "--format", "csv"])
        self.assertEqual(r.returncode, 0, r.stderr)
        designs = rows(r)
        self.assertEqual([d["p"] for d in designs], [0.05, 0.1, 0.15000000000000002, 0.2, 0.5])
        for d in designs:
            self.assertAlmostEqual(d["C"], math.sqrt(16 / d["p"]), delta=1e-13 * d["C"])
            self.assertEqual(d["Lfull"], 10)

    def test_simulated_and_drawn(self):
        # The design found goes on as any design does: into the simulator, onto the plot.
        design, = rows(run(FILTR + ["--p", "0.05", "--find", "c", "--lfull", "10", "--simulate",
                                    "--format", "csv"]))
        self.assertAlmostEqual(design["C"], math.sqrt(320), delta=1e-13)
        self.assertGreater(design["A_full"], 300)
        with tempfile.TemporaryDirectory() as work:
            plot = os.path.join(work, "c.svg")
            r = run(FILTR + ["--p", "0.05:0.2:4", "--find", "c", "--lfull", "10", "--plot", plot])
            self.assertEqual(r.returncode, 0, r.stderr)
            curves = {p.get("data-symbol") for p in ET.parse(plot).getroot().iter(SVG + "path")}
            self.assertIn("k", curves)

    def test_out_of_reach_and_reached_everywhere(self):
        # Umin = 1,1 Uwe = 330 whatever C is: 500 for no C, 330 for every one.
        for target, words in (("500", "jest poza zasięgiem: dla C od "),
                              ("330", "wychodzi dla każdej wartości C od ")):
            with self.subTest(target=target):
                r = run(FILTR + ["--p", "0,05", "--find", "c", "--umin", target])
                self.assertEqual(r.returncode, 1)
                self.assertEqual(r.stdout.decode(), "Ia=60; Uwe=300; C=; p=0,05\n")
                err = r.stderr.decode()
                self.assertEqual(err.count("\n"), 1, err)
                self.assertTrue(err.startswith(
                    f"Ia=60; Uwe=300; C=; p=0,05: BRAK ROZWIĄZANIA: Umin = {target} [V] {words}"),
                    err)
        r = run(PENTAK + ["--find", "f", "--ck", "150", "--format", "csv"])
        self.assertEqual(r.returncode, 1)
        design, = rows(r)
        self.assertIsNone(design["f"])
        self.assertIn("Ck = 150 [uF] jest poza zasięgiem: dla f od 7,2 do ", design["notice"])
        # The input left empty is null in JSON.
        r = run(PENTAK + ["--find", "f", "--ck", "150", "--format", "json"])
        self.assertEqual(r.returncode, 1)
        design, = json.loads(r.stdout)
        self.assertIsNone(design["f"])
        self.assertEqual(design["notices"][0]["title"], "BRAK ROZWIĄZANIA")

    def test_unusable_finds(self):
        for args, message in (
                (["--p", "1", "--find", "c"], "--find C wymaga wyniku, który ma dać, np. --umin WARTOŚĆ"),
                (["--p", "1", "--c", "1", "--lfull", "10"], "--lfull to wynik: podaje się go z "
                                                            "--find WEJŚCIE, które ma go dać"),
                (["--p", "1", "--c", "1", "--find", "c", "--lfull", "10"],
                 "C jest szukane (--find), więc nie podaje się --c"),
                (["--p", "1", "--find", "x", "--lfull", "10"],
                 "--find: nieznane wejście „x”; wejścia: Ia, Uwe, C, p"),
                (["--p", "1", "--find", "c", "--lfull", "1:2:2"],
                 "--lfull „1:2:2”: wynik, który --find ma dać, to jedna liczba"),
                (["--p", "1", "--find", "c", "--lfull", "10", "--k", "2"],
                 "--find szuka jednego wyniku, a podano Lfull i k"),
                (["--p", "1", "--find", "c", "--lfull", "10", "--lfull", "5", "--plot", "a.svg"],
                 "--plot rysuje szukanie jednej wartości --lfull, nie listy")):
            with self.subTest(args=args):
                r = run(FILTR + args)
                self.assertEqual(r.returncode, 2)
                self.assertEqual(r.stdout, b"")
                self.assertEqual(r.stderr.decode(), f"lampowe filtr: {message}\n")


class Lists(unittest.TestCase):
    def test_an_input_given_again(self):
        r = run(PENTAK + ["--f", "40", "--zgl", "8", "--zgl", "16", "--format", "csv"])
        self.assertEqual(r.returncode, 0, r.stderr)
        designs = rows(r)
        self.assertEqual([d["Zgl"] for d in designs], [4, 8, 16])
        for d in designs:
            self.assertAlmostEqual(d["n"], math.sqrt(7500 / d["Zgl"]), delta=1e-12)

    def test_lists_with_ranges_and_each_other(self):
        # The input first given varies slowest; a range in a list stands for its points.
        r = run(FILTR + ["--c", "10", "--p", "0,05", "--c", "20:40:3", "--p", "0,1",
                         "--format", "csv"])
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual([(d["C"], d["p"]) for d in rows(r)],
                         [(c, p) for c in (10, 20, 30, 40) for p in (0.05, 0.1)])

    def test_a_list_element_that_is_not_a_number(self):
        r = run(FILTR + ["--p", "0,05", "--c", "10", "--c", "x"])
        self.assertEqual(r.returncode, 2)
        self.assertEqual(r.stderr.decode(), "lampowe filtr: --c „x”: WPROWADŹ LICZBĘ\n")


# A sheet as a spreadsheet in Polish settings saves it: a name and a note beside the inputs,
# units in the headers, rows left empty.
SHEET = ("\ufeffNazwa;Ia [mA];Uwe [V];C [µF];Uwagi\r\n"
         "Zasilacz 1;60;300;16;\"pierwszy; z próbą\"\r\n"
         ";;;;\r\n"
         "  ; ;;;\r\n"
         "Zasilacz 2;100;300;50;\r\n").encode()


class Spreadsheets(unittest.TestCase):
    def sheet(self, fmt, stdin=SHEET, args=("--p", "0,05")):
        return run(["filtr", "--from", "-", "--format", fmt, *args], stdin=stdin)

    def test_names_notes_units_and_empty_rows(self):
        # Lfull = 2,5 * 320 Ia / (Uwe C^2 p): 12,5 H and 1,0667 H.
        r = self.sheet("csv")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stderr.decode(),
                         "lampowe filtr: plik (standardowe wejście): pominięte puste wiersze: 2\n")
        records = list(csv.reader(io.StringIO(r.stdout.decode())))
        # The labels where the sheet has them: Uwagi after the last input, so last.
        self.assertEqual(records[0][:3], ["Nazwa", "Ia", "Uwe"])
        self.assertEqual(records[0][-2:], ["notice", "Uwagi"])
        self.assertEqual([[row[0], row[-1]] for row in records[1:]],
                         [["Zasilacz 1", "pierwszy; z próbą"], ["Zasilacz 2", ""]])
        self.assertEqual(float(records[1][records[0].index("Lfull")]), 12.5)
        self.assertAlmostEqual(float(records[2][records[0].index("Lfull")]),
                               2.5 * 320 * 100 / (300 * 50 * 50 * 0.05), delta=1e-13)
        polish = self.sheet("csv-pl").stdout.decode("utf-8-sig").split("\r\n")
        self.assertTrue(polish[1].startswith('Zasilacz 1;60;300;16;"0,05";'), polish[1])
        self.assertTrue(polish[1].endswith(';"pierwszy; z próbą"'), polish[1])
        designs = json.loads(self.sheet("json").stdout)
        self.assertEqual([d["labels"] for d in designs],
                         [{"Nazwa": "Zasilacz 1", "Uwagi": "pierwszy; z próbą"},
                          {"Nazwa": "Zasilacz 2", "Uwagi": ""}])
        text = self.sheet("text").stdout.decode().split("\n")
        self.assertEqual(text[:2], ["Nazwa: Zasilacz 1; Uwagi: pierwszy; z próbą",
                                    "Ia=60; Uwe=300; C=16; p=0,05"])
        self.assertIn("Nazwa: Zasilacz 2; Uwagi: ", text)
        # Without label columns the output is as ever.
        self.assertNotIn(b"labels", run(["filtr", "--from", "-", "--p", "0.05", "--format",
                                         "json"], stdin=b"Ia,Uwe,C\n60,300,16\n").stdout)

    def test_refused_headers(self):
        for header, message in (
                ("Ia,Uwe,C [nF]", "kolumna „C [nF]”: C podaje się w uF"),
                ("Ia [A],Uwe,C", "kolumna „Ia [A]”: Ia podaje się w mA"),
                ("Ia,Uew,C", "nieznana kolumna „Uew”"),
                ("Ia,Uwe,C,A_full", "nieznana kolumna „A_full”: to wynik symulacji, pomijany "
                                    "tylko z --simulate"),
                ("Ia,Uwe,C,Rs", "nieznana kolumna „Rs”"),
                ("Nazwa,Uwagi", "nieznana kolumna „Nazwa”")):
            with self.subTest(header=header):
                r = run(["filtr", "--from", "-", "--p", "1"], stdin=f"{header}\n1,2,3,4\n".encode())
                self.assertEqual((r.returncode, r.stdout), (2, b""))
                self.assertEqual(r.stderr.decode(),
                                 f"lampowe filtr: plik (standardowe wejście): {message}\n")
        for unit in ("uF", "µF", "μF"):
            r = run(["filtr", "--from", "-", "--p", "0.05"],
                    stdin=f"Ia [mA],Uwe [V],C [{unit}]\n60,300,16\n".encode())
            self.assertEqual(r.returncode, 0, r.stderr)

    def test_a_simulated_csv_reads_back(self):
        args = ["filtr", "--ia", "60", "--uwe", "300", "--c", "16", "--p", "0.05", "--simulate",
                "--format", "csv"]
        written = run(args)
        self.assertEqual(written.returncode, 0, written.stderr)
        back = run(["filtr", "--from", "-", "--simulate", "--format", "csv"], stdin=written.stdout)
        self.assertEqual(back.returncode, 0, back.stderr)
        self.assertEqual(back.stdout, written.stdout)
        err = back.stderr.decode()
        self.assertEqual(err.count("\n"), 1, err)
        self.assertTrue(err.startswith("lampowe filtr: plik (standardowe wejście): pominięte "
                                       "kolumny wyników: Umin, k, Lfull, Lhalf, A_full, "), err)
        self.assertTrue(err.endswith(", f0_half, f0in_half, notice\n"), err)

    def test_utf16_is_read(self):
        # A spreadsheet's "Unicode text": with its byte order mark, and without one.
        for encoding in ("utf-16", "utf-16-be"):
            with self.subTest(encoding=encoding):
                r = run(["filtr", "--from", "-", "--p", "0.05", "--format", "csv"],
                        stdin="Ia\tUwe\tC\r\n60\t300\t16\r\n".encode(encoding))
                self.assertEqual((r.returncode, r.stderr), (0, b""))
                self.assertEqual(r.stdout.decode().splitlines()[1], "60,300,16,0.05,330,80,12.5,50,")


class Symbols(unittest.TestCase):
    def test_help_lists_every_result_with_its_unit(self):
        help_text = run(["--help"]).stdout.decode()
        self.assertIn("Wyniki (symbole --find, --plot-y i nagłówka CSV):\n"
                      "  Umin [V], k, Lfull [H], Lhalf [H]\n", help_text)
        for program, args in (("filtr", FILTR + ["--c", "16", "--p", "0.05"]),
                              ("pentak", PENTAK + ["--f", "40"])):
            header = run(args + ["--format", "csv"]).stdout.decode().splitlines()[0].split(",")
            section = help_text.split(f"lampowe {program}: ")[1].split("\n\n")[0]
            listed = section.split("nagłówka CSV):\n")[1]
            for symbol in header[len(header) - 1 - (4 if program == "filtr" else 15):-1]:
                with self.subTest(symbol=symbol):
                    self.assertRegex(listed, rf"(^|\s){symbol}( \[[^]]+\])?(,|$)")
        self.assertIn("Ck [uF]", help_text)
        self.assertIn("Rs2 [Kohm]", help_text)

    def test_symbols_after_the_captions_only_when_asked(self):
        args = FILTR + ["--c", "16", "--p", "0,05"]
        plain = run(args).stdout.decode()
        named = run(args + ["--symbols"]).stdout.decode()
        self.assertIn("wymagana wartość filtracji: 80\n", plain)
        self.assertNotIn("(k)", plain)
        self.assertIn("wymagana wartość filtracji (k): 80\n", named)
        self.assertIn("współpraca z prostownikiem półokresowym, wymagana indukcyjność dławika "
                      "(Lhalf): 50 [H]\n", named)
        self.assertEqual(named.count("\n"), plain.count("\n"))

    def test_zgl_with_its_polish_letter(self):
        ascii_csv = run(PENTAK + ["--f", "40", "--format", "csv"]).stdout
        polish = [a.replace("--zgl", "--zgł") for a in PENTAK]
        self.assertEqual(run(polish + ["--f", "40", "--format", "csv"]).stdout, ascii_csv)
        without = [a for i, a in enumerate(PENTAK) if a != "--zgl" and PENTAK[i - 1] != "--zgl"]
        for header in ("Zgł", "ZGŁ", "Zgl"):
            with self.subTest(header=header):
                r = run(without + ["--f", "40", "--from", "-", "--format", "csv"],
                        stdin=f"{header}\n4\n".encode())
                self.assertEqual((r.returncode, r.stdout), (0, ascii_csv), r.stderr)
        # n = sqrt(Ro / Zgl) = 30 with Ro = 7500.
        design, = rows(run(without + ["--f", "40", "--find", "Zgł", "--n", "30",
                                      "--format", "csv"]))
        self.assertAlmostEqual(design["Zgl"], 7500 / 900, delta=1e-13)

    def test_negative_es_as_the_window_computes_it(self):
        # Rk = -13,5 / 0,045 = -300, PRk = 2 * 0,045^2 * Rk = -1,215, Ck = 200000 / (Rk 40)
        # = -16,67, UCk = 1,3 Es = -17,55; Ro = 7500 does not depend on Es.
        args = [a if a != "12,5" else "-13,5" for a in PENTAK] + ["--f", "40"]
        r = run(args + ["--format", "csv"])
        self.assertEqual(r.returncode, 0, r.stderr)
        design, = rows(r)
        self.assertEqual((design["Rk"], design["PRk"], design["UCk"], design["Ro"]),
                         (-300, -1.215, -17.55, 7500))
        self.assertAlmostEqual(design["Ck"], -200000 / 12000, delta=1e-12)
        self.assertIn("ujemne wejście Es, więc ujemne wychodzą też Rk, PRk, Ck, UCk",
                      design["notice"])
        self.assertIn("bez minusa", design["notice"])
        r = run(args)
        self.assertEqual(r.returncode, 0)
        self.assertIn("minimalna pojemność kondensatora Ck: -16,6666666666667 [uF]\n",
                      r.stdout.decode())
        self.assertTrue(r.stderr.decode().startswith("UJEMNE WEJŚCIE: ujemne wejście Es,"),
                        r.stderr)
        self.assertEqual(r.stderr.decode().count("\n"), 1)
        self.assertEqual(run(PENTAK + ["--f", "40"]).stderr, b"")


class Plots(unittest.TestCase):
    def plot(self, args):
        with tempfile.TemporaryDirectory() as work:
            name = os.path.join(work, "plot.svg")
            r = run(args + ["--plot", name])
            self.assertIn(r.returncode, (0, 1), r.stderr)
            return ET.parse(name).getroot()

    def test_a_constant_result_is_a_note(self):
        # Umin = 1,1 Uwe = 330 V whatever C is.
        sweep = FILTR + ["--c", "5:100:20", "--p", "0,05"]
        root = self.plot(sweep)
        notes = [g for g in root.iter(SVG + "g") if g.get("class") == "note"]
        self.assertEqual([(g.get("data-constant"), float(g.get("data-value"))) for g in notes],
                         [("Umin", 330.0)])
        self.assertEqual([t.text for t in notes[0].iter(SVG + "text")],
                         ["Umin = 330 V w całym zakresie (stały, bez wykresu)"])
        drawn = {p.get("data-symbol") for p in root.iter(SVG + "path")} - {None}
        self.assertEqual(drawn, {"k", "Lfull", "Lhalf"})
        # Asked for, it is drawn.
        root = self.plot(sweep + ["--plot-y", "Umin,k"])
        self.assertEqual([g for g in root.iter(SVG + "g") if g.get("class") == "note"], [])
        self.assertIn("Umin", {p.get("data-symbol") for p in root.iter(SVG + "path")})

    def test_units_as_a_designer_writes_them_and_curves_that_coincide(self):
        # L = Ro / (6,28 f) does not depend on Zgl, n = sqrt(Ro / Zgl) does.
        root = self.plot(["pentak", "--zgl", "4", "--zgl", "8", "--f", "20:100:5:log"]
                         + PENTAK[1:-4] + PENTAK[-2:] + ["--plot-y", "L,n,Ck,Rk"])
        texts = [t.text for t in root.iter(SVG + "text")]
        self.assertIn("Ck [µF]", texts)
        self.assertIn("Rk [Ω]", texts)
        self.assertTrue([t for t in texts if t.startswith("lampowe pentak:") and "S = 9 mA/V" in t
                         and "Rs = 0,5 MΩ" in t], texts)
        self.assertIn("Zgl = 8 Ω", texts)
        legend = [t for t in texts if t.startswith(("L:", "n:"))]
        self.assertEqual([t.endswith("(ta sama krzywa dla każdego Zgl)") for t in legend],
                         [True, False])
        colours = {}
        for p in root.iter(SVG + "path"):
            if p.get("data-symbol"):
                colours.setdefault(p.get("data-symbol"), set()).add(p.get("stroke"))
        self.assertEqual(len(colours["L"]), 1)
        self.assertEqual(len(colours["n"]), 2)


SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def man_examples(page):
    """The commands of a man page's examples, as a shell reads them."""
    with open(os.path.join(SOURCE, "packaging", page), encoding="utf-8") as f:
        text = f.read()
    commands = []
    for block in text.split(".EX\n")[1:]:
        block = block.split(".EE\n")[0].replace("\\-", "-").replace("\\e", "\\")
        commands += shell_lines(block.splitlines())
    return commands


def readme_examples():
    """The README's commands for lampowe, `./dev run lampowe` as the installed `lampowe`."""
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        lines = f.read().splitlines()
    starts = ("./dev run lampowe", "$ ./dev run lampowe", "printf '")
    lines = [line.strip() for line in lines if line.startswith("    ")]
    commands = []
    for i, line in enumerate(lines):
        if line.startswith(starts) and not (i > 0 and lines[i - 1].endswith(("\\", "|"))):
            commands += shell_lines(lines[i:])[:1]
    return [c.removeprefix("$ ").replace("./dev run lampowe", "lampowe") for c in commands]


def shell_lines(lines):
    """Lines joined where a backslash or a pipe carries a command on."""
    commands, current = [], ""
    for line in lines:
        current += line.strip() + " "
        if not line.rstrip().endswith(("\\", "|")):
            commands.append(current.replace("\\ ", "").strip())
            current = ""
    return [c for c in commands if c]


class Documentation(unittest.TestCase):
    def test_every_simulation_option_in_the_man_pages_and_the_readme(self):
        # --help lists the circuits' tables of simulation options; the pages, written by hand,
        # must name each of them too.
        help_text = run(["--help"]).stdout.decode().split("\n--simulate ")[1]
        options = re.findall(r"^  (--[a-z0-9-]+) ", help_text.split("\n--help")[0], re.M)
        self.assertIn("--piv-max", options)
        pages = {}
        for page in ("lampowe.1.in", "lampowe.pl.1.in"):
            with open(os.path.join(SOURCE, "packaging", page), encoding="utf-8") as f:
                pages[page] = f.read().replace("\\-", "-")
        with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
            pages["README.md"] = f.read()
        for page, text in pages.items():
            for option in options:
                with self.subTest(page=page, option=option):
                    self.assertRegex(text, rf"{option}\b")

    def test_every_example_works_as_written(self):
        examples = {"README.md": readme_examples(), "lampowe.1": man_examples("lampowe.1.in"),
                    "lampowe.pl.1": man_examples("lampowe.pl.1.in")}
        for page, commands in examples.items():
            self.assertGreater(len(commands), 8, page)
            for needed in ("--find", "--zgl 4 --zgl 8", "--symbols", "--zgł", "C [µF]"):
                self.assertTrue([c for c in commands if needed in c], (page, needed))
        bin_dir = os.path.dirname(os.path.abspath(BINARY))
        with tempfile.TemporaryDirectory() as work:
            os.mkdir(os.path.join(work, "docs"))
            with open(os.path.join(work, "projekty.csv"), "wb") as f:
                f.write(b"Ia,Uwe,C\n60,300,16\n100,300,50\n")
            for lang in ("pl_PL.UTF-8", "C"):
                env = environment(lang)
                env["PATH"] = bin_dir + os.pathsep + env["PATH"]
                for page, commands in examples.items():
                    for command in commands:
                        with self.subTest(lang=lang, page=page, command=command):
                            r = subprocess.run(["bash", "-o", "pipefail", "-c", command],
                                               capture_output=True, cwd=work, env=env,
                                               timeout=120)
                            self.assertIn(r.returncode, (0, 1), r.stderr.decode())
                            written = command.split(" > ")[1:] + [
                                a for a in command.split("--plot ")[1:2]]
                            if written:
                                name = os.path.join(work, written[0].split()[0])
                                self.assertGreater(os.path.getsize(name), 0)
                                os.remove(name)
                            else:
                                self.assertTrue(r.stdout)


if __name__ == "__main__":
    unittest.main(verbosity=2)
