#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""The installed-style program itself: lampowe_cli.py <lampowe binary> <project version>.

Runs the real binary as a user's shell does, in the user's locale from the environment, and
checks what reaches standard output and standard error and the exit status."""
import csv
import functools
import io
import json
import os
import resource
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import unittest
import xml.etree.ElementTree as ET

from lampowerun import environment, run_binary
from plotfiles import SVG, panels, png_size, to_user_units

BINARY = sys.argv.pop(1)
VERSION = sys.argv.pop(1)

FILTR = ["filtr", "--ia", "60", "--uwe", "300", "--c", "16", "--p"]
PENTAK_B = ["pentak", "--f", "40", "--ua", "300", "--s", "9", "--es", "12,5", "--us2", "200",
            "--is2", "5", "--ia", "40", "--zgl", "4", "--rs", "0,5"]


run = functools.partial(run_binary, BINARY)


def filtr_rows(count):
    """A batch of `count` filtr designs, every one different."""
    return b"Ia,Uwe,C,p\n" + b"".join(b"%d,300,16,0.05\n" % (1 + i) for i in range(count))


NO_SPACE = "lampowe: nie można zapisać wyników: brak miejsca na urządzeniu\n"
CLOSED = "lampowe: nie można zapisać wyników: błędny deskryptor pliku\n"
GONE = "lampowe: nie można zapisać wyników: przerwany potok\n"
SWEEP = FILTR[:5] + ["--c", "1:1000:100000", "--p", "0.05"]


class Streams(unittest.TestCase):
    def test_computed(self):
        r = run(FILTR + ["0,05"])
        self.assertEqual(r.returncode, 0)
        self.assertEqual(r.stderr, b"")
        self.assertIn("współpraca z prostownikiem pełnookresowym, wymagana indukcyjność dławika: "
                      "12,5 [H]\n", r.stdout.decode())

    def test_warning_goes_to_standard_error(self):
        r = run(FILTR + ["0,02"])
        self.assertEqual(r.returncode, 0)
        self.assertEqual(r.stdout.decode().count("\n"), 4)
        self.assertTrue(r.stderr.decode().startswith("OSTRZEŻENIE!: Wymagana wartość filtracji"))

    def test_rejection(self):
        r = run(FILTR + ["0"])
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stdout, b"")
        self.assertEqual(r.stderr.decode(), "ASZYBKA!: Wprowadź wartość większą od zera!\n")

    def test_unusable_command_lines(self):
        for args in ([], ["filtr"], FILTR + ["abc"], FILTR + ["1:2"], FILTR + ["0,05", "--x", "1"],
                     ["pentak", "--from", "/nonexistent/plik.csv"]):
            for fmt in ("text", "csv", "json"):
                with self.subTest(args=args, fmt=fmt):
                    r = run(args + ["--format", fmt])
                    self.assertEqual(r.returncode, 2)
                    self.assertEqual(r.stdout, b"")
                    err = r.stderr.decode()
                    self.assertTrue(err.startswith("lampowe") and err.endswith("\n"), err)
                    self.assertEqual(err.count("\n"), 1, err)

    def test_batch_from_a_pipe(self):
        r = run(["pentak", "--from", "-", "--format", "csv", "--f", "40"],
                stdin=b"Ua,S,Es,Us2,Is2,Ia,Zgl,Rs\n300,9,12.5,200,5,40,4,0.5\n250,9,12.5,250,5,40,4,0.5\n")
        self.assertEqual(r.returncode, 0, r.stderr)
        rows = list(csv.DictReader(io.StringIO(r.stdout.decode())))
        self.assertEqual([row["Ro"] for row in rows], ["7500", "6250"])
        self.assertEqual([row["Rs2"] for row in rows], ["20", ""])

    def test_json_sweep(self):
        r = run(PENTAK_B[:-2] + ["--rs", "0,1:1:10:log", "--format", "json"])
        self.assertEqual(r.returncode, 0, r.stderr)
        rows = json.loads(r.stdout)
        self.assertEqual(len(rows), 10)
        self.assertEqual((rows[0]["Rs"], rows[-1]["Rs"]), (0.1, 1))
        self.assertTrue(all(row["notices"] == [] and row["Ro"] == 7500 for row in rows))


def run_to(args, stdout, preexec=None):
    """The program with its standard output on `stdout` (a file object, or None to close it)."""
    def child():
        if stdout is None:
            os.close(1)
        if preexec:
            preexec()
    target = stdout if stdout is not None else subprocess.DEVNULL
    return subprocess.run([BINARY] + args, stdout=target, stderr=subprocess.PIPE,
                          env=environment("pl_PL.UTF-8"), preexec_fn=child, timeout=60)


class FailedWrites(unittest.TestCase):
    """Every write that does not reach its file ends the run with status 3 and one line."""

    def test_full_disk_and_closed_output(self):
        cases = [(FILTR + ["0.05"], "text"), (FILTR + ["0.05", "--format", "csv"], "csv"),
                 (FILTR + ["0.05", "--format", "json"], "json"),
                 (SWEEP + ["--format", "csv"], "100000 rows, csv"),
                 (SWEEP + ["--format", "csv-pl"], "100000 rows, csv-pl"),
                 (SWEEP + ["--format", "json"], "100000 rows, json"), (SWEEP, "100000 rows, text"),
                 (["--help"], "help"), (["filtr", "--version"], "version")]
        for args, name in cases:
            for target, line in (("/dev/full", NO_SPACE), (None, CLOSED)):
                with self.subTest(name=name, target=target or "closed"):
                    if target:
                        with open(target, "wb") as full:
                            r = run_to(args, full)
                    else:
                        r = run_to(args, None)
                    self.assertEqual(r.returncode, 3)
                    self.assertEqual(r.stderr.decode(), line)

    def test_reader_gone(self):
        """Ignored or not, SIGPIPE ends neither the run silently nor only after every row."""
        ignore = lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN)
        default = lambda: signal.signal(signal.SIGPIPE, signal.SIG_DFL)
        big = FILTR[:5] + ["--c", "1:1000:1000000", "--p", "0.05"]
        for name, disposition in (("SIGPIPE ignored", ignore), ("SIGPIPE default", default)):
            for fmt in ("text", "csv", "json"):
                with self.subTest(name=name, fmt=fmt):
                    read_end, write_end = os.pipe()
                    os.close(read_end)
                    with os.fdopen(write_end, "wb") as pipe:
                        r = run_to(big + ["--format", fmt], pipe, disposition)
                    self.assertEqual(r.returncode, 3)
                    self.assertEqual(r.stderr.decode(), GONE)

    def test_reader_leaving_midway(self):
        p = subprocess.Popen([BINARY] + SWEEP + ["--format", "csv"], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, env=environment("pl_PL.UTF-8"))
        self.assertTrue(p.stdout.read(1000).startswith(b"Ia,Uwe,C,p,"))
        p.stdout.close()
        self.assertEqual(p.wait(timeout=60), 3)
        self.assertEqual(p.stderr.read().decode(), GONE)
        p.stderr.close()


    def test_temporary_file_that_cannot_be_made(self):
        """A long batch keeps its checked rows in a temporary file; a small one needs none. A
        folder of temporary files that does not exist is said so, never replaced by another."""
        missing = "/nonexistent-lampowe/tmp"
        for tmpdir, rows, status, start in (
                ("/proc", 100, 0, ""),  # no file can be made there
                ("/proc", 50000, 3, "lampowe: nie można zapisać projektów w pliku tymczasowym: "),
                (missing, 100, 0, ""),
                (missing, 50000, 2, "lampowe filtr: folder plików tymczasowych "
                 f"„{missing}” (TMPDIR) nie istnieje\n")):
            with self.subTest(tmpdir=tmpdir, rows=rows):
                env = dict(environment("pl_PL.UTF-8"), TMPDIR=tmpdir)
                r = subprocess.run([BINARY, "filtr", "--from", "-", "--format", "csv"],
                                   input=filtr_rows(rows), capture_output=True, env=env, timeout=60)
                self.assertEqual(r.returncode, status)
                if status:
                    self.assertEqual(r.stdout, b"")
                    err = r.stderr.decode()
                    self.assertTrue(err.startswith(start), err)
                    self.assertEqual(err.count("\n"), 1, err)


class BatchReadOnce(unittest.TestCase):
    """A batch is read once, as a stream, whatever it comes from."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def test_fifo(self):
        fifo = os.path.join(self.dir.name, "projekty")
        os.mkfifo(fifo)
        data = filtr_rows(3000)
        writer = threading.Thread(target=lambda: open(fifo, "wb").write(data))
        writer.start()
        r = run(["filtr", "--from", fifo, "--format", "csv"])
        writer.join()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout, run(["filtr", "--from", "-", "--format", "csv"], stdin=data).stdout)
        self.assertEqual(r.stdout.count(b"\n"), 3001)

    def test_files_that_report_size_zero(self):
        """/proc's files have content: their first line is read, and refused as a header."""
        r = run(["filtr", "--from", "/proc/self/status"])
        self.assertEqual(r.returncode, 2)
        self.assertEqual(r.stderr.decode(),
                         "lampowe filtr: plik /proc/self/status: nieznana kolumna „Name:\\tlampowe”\n")

    def test_endless_devices(self):
        for device, message in (("/dev/zero", "wiersz 1: dłuższy niż 4096 bajtów\n"),
                                ("/dev/urandom", "")):
            with self.subTest(device=device):
                r = run(["filtr", "--from", device, "--format", "json"])
                self.assertEqual(r.returncode, 2)
                self.assertEqual(r.stdout, b"")
                err = r.stderr.decode()
                self.assertTrue(err.startswith(f"lampowe filtr: plik {device}: "), err)
                self.assertTrue(err.endswith(message) and err.count("\n") == 1, err)
                self.assertLess(len(err), 300)

    def test_file_changed_after_it_was_read(self):
        """Truncated or rewritten once the program has read it, the output is still the file's."""
        data = filtr_rows(200000)
        name = os.path.join(self.dir.name, "projekty.csv")
        for change in ("truncated", "rewritten"):
            for fmt in ("csv", "json"):
                with self.subTest(change=change, fmt=fmt):
                    with open(name, "wb") as f:
                        f.write(data)
                    expected = run(["filtr", "--from", name, "--format", fmt]).stdout
                    self.assertGreater(len(expected), 1 << 20)
                    p = subprocess.Popen([BINARY, "filtr", "--from", name, "--format", fmt],
                                         stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                         env=environment("pl_PL.UTF-8"))
                    # The first bytes come only once every row was read; the rest waits in the
                    # pipe while the file changes.
                    first = p.stdout.read(4096)
                    if change == "truncated":
                        os.truncate(name, 2 << 20)
                    else:
                        with open(name, "r+b") as f:
                            f.write(b"Ia,Uwe,C,p\n" + b"x,y,z,w\n" * 1000)
                    out, err = p.communicate(timeout=60)
                    self.assertEqual(p.returncode, 0, err)
                    self.assertEqual(first + out, expected)

    def test_file_truncated_while_it_is_read(self):
        """Cut at any moment, the run refuses with nothing printed, or prints the rows it read."""
        data = filtr_rows(400000)
        name = os.path.join(self.dir.name, "projekty.csv")
        for delay in (0.02, 0.1, 0.3):
            with self.subTest(delay=delay):
                with open(name, "wb") as f:
                    f.write(data)
                p = subprocess.Popen([BINARY, "filtr", "--from", name, "--format", "csv"],
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     env=environment("pl_PL.UTF-8"))
                timer = threading.Timer(delay, lambda: os.truncate(name, 2 << 20))
                timer.start()
                out, err = p.communicate(timeout=60)
                timer.join()
                if p.returncode == 2:
                    self.assertEqual(out, b"")
                    self.assertEqual(err.count(b"\n"), 1, err)
                    continue
                # The last row read may be the start of a row (p "0.0" of "0.05", rejected).
                self.assertIn(p.returncode, (0, 1), err)
                lines, printed = data.splitlines(), out.splitlines()
                rows = len(printed) - 1
                whole = run(["filtr", "--from", "-", "--format", "csv"],
                            stdin=b"\n".join(lines[:rows]) + b"\n").stdout
                self.assertEqual(printed[:rows], whole.splitlines())
                # A row cut short is cut in its last cell: the others are whole.
                read, given = printed[-1].split(b",")[:4], lines[rows].split(b",")
                self.assertEqual([float(c) for c in read[:3]], [float(c) for c in given[:3]])
                starts = [given[3][:k] for k in range(1, len(given[3]) + 1)]
                self.assertIn(float(read[3]), [float(c) for c in starts if c != b"0."] + [0.0])


class PolishSpreadsheets(unittest.TestCase):
    def test_round_trip(self):
        saved = "\ufeffIa;Uwe;C;p\r\n60;300;16;0,05\r\n100;300;50;0,1\r\n".encode()
        for lang in ("C", "C.UTF-8", "en_US.UTF-8", "pl_PL.UTF-8"):
            with self.subTest(lang=lang):
                out = run(["filtr", "--from", "-", "--format", "csv-pl"], lang, saved)
                self.assertEqual(out.returncode, 0, out.stderr)
                text = out.stdout.decode("utf-8-sig")
                rows = list(csv.reader(io.StringIO(text, newline=""), delimiter=";"))
                self.assertEqual(rows[1], ["60", "300", "16", "0,05", "330", "80", "12,5", "50", ""])
                self.assertTrue(out.stdout.startswith("\ufeffIa;Uwe;C;p;".encode()))
                self.assertEqual(out.stdout.count(b"\r\n"), 3)
                back = run(["filtr", "--from", "-", "--format", "csv-pl"], lang, out.stdout)
                self.assertEqual(back.stdout, out.stdout)


    def test_one_column(self):
        """With no separator in the header, the rows tell: a ',' is a Polish decimal one."""
        for data, c in ((b"C\r\n16,5\r\n", "16.5"), (b"\xef\xbb\xbfC\r\n16,5\r\n", "16.5"),
                        (b"C\n16.5\n", "16.5"), (b"C\n16\n", "16")):
            with self.subTest(data=data):
                r = run(FILTR[:5] + ["--p", "0.05", "--from", "-", "--format", "csv"], "C.UTF-8",
                        data)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual(r.stdout.splitlines()[1].split(b",")[2].decode(), c)


class BlankLines(unittest.TestCase):
    def test_blank_lines_are_no_rows(self):
        """Blank lines are skipped without counting toward the limit of a million rows."""
        blank = b"\n" * 600000 + b"  \r\n" * 600000
        r = run(["filtr", "--from", "-", "--format", "csv"], "C.UTF-8",
                blank + b"Ia,Uwe,C,p\n" + blank + b"60,300,16,0.05\n" + blank)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout.count(b"\n"), 2)
        r = run(["filtr", "--from", "-"], "C.UTF-8", blank)
        self.assertEqual(r.returncode, 2)
        self.assertIn("brak wiersza nagłówka", r.stderr.decode())


class Locales(unittest.TestCase):
    def test_polish_and_english(self):
        pl = run(PENTAK_B + ["--format", "csv"], "pl_PL.UTF-8")
        en = run([a.replace(",", ".") for a in PENTAK_B] + ["--format", "csv"], "en_US.UTF-8")
        self.assertEqual((pl.returncode, en.returncode), (0, 0))
        self.assertEqual(pl.stdout, en.stdout)
        self.assertIn("Wartość napięcia", run(PENTAK_B, "en_US.UTF-8").stderr.decode())
        self.assertIn(": 4,8 [W]\n", run(PENTAK_B, "pl_PL.UTF-8").stdout.decode())
        english = [a.replace(",", ".") for a in PENTAK_B]
        self.assertIn(": 4.8 [W]\n", run(english, "en_US.UTF-8").stdout.decode())

    def test_separator_of_the_locale(self):
        for lang, name in (("C", "C"), ("C.UTF-8", "C"), ("en_US.UTF-8", "en_US")):
            with self.subTest(lang=lang):
                r = run(FILTR + ["0,05"], lang)
                self.assertEqual(r.returncode, 2)
                self.assertEqual(r.stderr.decode(),
                                 "lampowe filtr: --p „0,05”: WPROWADŹ LICZBĘ (liczba z przecinkiem, "
                                 f"a ustawienia regionalne {name} używają kropki)\n")


class Plots(unittest.TestCase):
    PENTAK_GAP = PENTAK_B[:12] + ["-5:5:5"] + PENTAK_B[13:]  # Is2 = 0 is refused, mid-sweep

    def setUp(self):
        self.dir = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.dir)

    def plot(self, args, name="plot.svg", lang="pl_PL.UTF-8", binary=None, stdin=b""):
        path = os.path.join(self.dir, name)
        env = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
        env["LANG"] = lang
        r = subprocess.run([binary or BINARY] + args + ["--format", "csv", "--plot", path],
                           input=stdin, capture_output=True, env=env, timeout=60)
        if not os.path.exists(path):
            return r, None
        with open(path, "rb") as f:
            return r, f.read()

    def check_against_csv(self, args, x_symbol, series_symbol=None):
        """Every point of every curve is its CSV row's value, within half a user unit, and
        the rows without a value are gaps between the runs of their curve."""
        r, svg = self.plot(args)
        self.assertIn(r.returncode, (0, 1), r.stderr)
        rows = list(csv.DictReader(io.StringIO(r.stdout.decode())))
        drawn = panels(svg)
        self.assertTrue(drawn)
        curves = 0
        for panel in drawn:
            for symbol, series, runs in panel["curves"]:
                curves += 1
                mine = [row for row in rows
                        if series_symbol is None or float(row[series_symbol]) == float(series)]
                expected_runs, run = [], []
                for row in mine:
                    if row[symbol] == "":
                        if run:
                            expected_runs.append(run)
                        run = []
                    else:
                        run.append(to_user_units(panel, float(row[x_symbol]), float(row[symbol])))
                if run:
                    expected_runs.append(run)
                self.assertEqual([len(r) for r in runs], [len(r) for r in expected_runs], symbol)
                for got_run, want_run in zip(runs, expected_runs):
                    for (gx, gy), (wx, wy) in zip(got_run, want_run):
                        self.assertLessEqual(abs(gx - wx), 0.5, (symbol, gx, wx))
                        self.assertLessEqual(abs(gy - wy), 0.5, (symbol, gy, wy))
        return drawn, curves, rows

    def test_one_input_matches_the_csv(self):
        drawn, curves, rows = self.check_against_csv(FILTR[:6] + ["0:100:21"] + FILTR[7:] + ["0,05"],
                                                      "C")
        # The plain ratio k and H: one panel a unit (Umin, the same for every C, is a note);
        # Lfull and Lhalf span three decades.
        self.assertEqual([sorted(c[0] for c in p["curves"]) for p in drawn],
                         [["k"], ["Lfull", "Lhalf"]])
        self.assertEqual([(p["x"][2], p["y"][2]) for p in drawn],
                         [(False, False), (False, True)])
        self.assertEqual(drawn[0]["x"][:2], (0, 100))  # the refused C = 0 keeps its place

    def test_a_refused_row_mid_sweep_is_a_gap(self):
        drawn, curves, rows = self.check_against_csv(self.PENTAK_GAP + ["--plot-y", "Rk,Ck"], "Is2")
        self.assertEqual(curves, 2)
        for panel in drawn:
            for symbol, series, runs in panel["curves"]:
                self.assertEqual([len(r) for r in runs], [2, 2], symbol)

    def test_two_inputs_and_a_log_sweep(self):
        args = ["filtr", "--ia", "40:100:3", "--uwe", "300", "--c", "5:500:25:log", "--p", "0,05",
                "--plot-y", "Lhalf,k"]
        drawn, curves, rows = self.check_against_csv(args, "C", "Ia")
        self.assertEqual(curves, 6)
        self.assertEqual(sorted({c[1] for p in drawn for c in p["curves"]}), ["100", "40", "70"])
        self.assertTrue(all(p["x"][2] for p in drawn))
        self.assertEqual([p["curves"][0][0] for p in drawn], ["Lhalf", "k"])

    def test_the_limit_of_k_and_the_title(self):
        r, svg = self.plot(FILTR[:6] + ["20:100:5"] + FILTR[7:] + ["0,05", "--plot-y", "k"])
        self.assertEqual(r.returncode, 0, r.stderr)
        root = ET.fromstring(svg)
        texts = [t.text for t in root.iter(SVG + "text")]
        self.assertIn("k = 120", texts)
        self.assertIn("lampowe filtr: Ia = 60 mA, Uwe = 300 V, p = 0,05 %", texts)
        self.assertIn("C [µF]", texts)
        self.assertIn("k: wymagana wartość filtracji", texts)  # the window's caption
        # k runs from 64 down to 12.8, and the axis reaches up to the limit line.
        [panel] = panels(svg)
        self.assertGreaterEqual(panel["y"][1], 120)

    def test_tick_labels_in_the_locale(self):
        args = FILTR[:6] + ["1:2:5"] + FILTR[7:]
        for lang, p, tick in (("pl_PL.UTF-8", "0,05", "1,2"), ("en_US.UTF-8", "0.05", "1.2")):
            with self.subTest(lang=lang):
                r, svg = self.plot(args + [p, "--plot-y", "Umin"], lang=lang)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertIn(tick, [t.text for t in ET.fromstring(svg).iter(SVG + "text")])

    def test_same_bytes_for_the_same_command(self):
        args = PENTAK_B[:2] + ["10:100:30:log"] + PENTAK_B[3:]
        first = self.plot(args, "a.svg")[1]
        second = self.plot(args, "b.svg")[1]
        self.assertEqual(first, second)
        self.assertTrue(first.startswith(b"<?xml"), first[:40])

    def test_png_is_the_size_that_rsvg_draws_the_svg(self):
        args = FILTR[:6] + ["0:100:21"] + FILTR[7:] + ["0,05"]
        r, svg = self.plot(args, "plot.svg")
        r_png, png = self.plot(args, "plot.png")
        self.assertEqual(r_png.returncode, r.returncode, r_png.stderr)
        self.assertEqual(r_png.stdout, r.stdout)
        self.assertNotIn(b"Qt", r_png.stderr)
        rsvg = subprocess.run(["rsvg-convert"], input=svg, capture_output=True, check=True)
        self.assertEqual(png_size(png), png_size(rsvg.stdout))
        root = ET.fromstring(svg)
        self.assertEqual(png_size(png), (int(root.attrib["width"]), int(root.attrib["height"])))

    def test_the_program_links_qtcore_alone(self):
        needed = subprocess.run(["readelf", "-d", BINARY], capture_output=True, text=True).stdout
        self.assertIn("libQt6Core", needed)
        self.assertNotIn("libQt6Gui", needed)

    def test_without_the_png_library(self):
        alone = os.path.join(self.dir, "lampowe")
        shutil.copy(BINARY, alone)
        args = FILTR[:6] + ["10:100:10"] + FILTR[7:] + ["0,05"]
        r, svg = self.plot(args, "plot.svg", binary=alone)
        self.assertEqual(r.returncode, 0, r.stderr)
        r, png = self.plot(args, "plot.png", binary=alone)
        self.assertEqual((r.returncode, r.stdout, png), (2, b"", None))
        self.assertIn("liblampowepng.so", r.stderr.decode())

    def test_unusable_plots(self):
        sweep = FILTR[:6] + ["10:100:10"] + FILTR[7:] + ["0,05"]
        for args, name in ((FILTR + ["0,05"], "plot.svg"),                          # no sweep
                           (["filtr", "--ia", "1:2:2", "--uwe", "1:2:2", "--c", "1:2:2",
                             "--p", "0,05"], "plot.svg"),                           # three
                           (["filtr", "--ia", "1:20:11", "--uwe", "300", "--c", "1:2:2",
                             "--p", "0,05"], "plot.svg"),                           # 11 curves
                           (FILTR[:6] + ["1:100:10001"] + FILTR[7:] + ["0,05"], "plot.svg"),
                           (["filtr", "--from", "-", "--p", "0,05"], "plot.svg"),
                           (sweep + ["--plot-y", "k,Lpół"], "plot.svg"),
                           (sweep, "plot.pdf"),
                           (sweep + ["--plot", "other.svg"], "plot.svg"),     # twice
                           (sweep, "missing/plot.svg")):
            with self.subTest(args=args, name=name):
                r, data = self.plot(args, name, stdin=b"Ia,Uwe,C\n60,300,16\n")
                self.assertEqual((r.returncode, r.stdout, data), (2, b"", None))
                self.assertEqual(r.stderr.decode().count("\n"), 1, r.stderr)
        r = run(sweep + ["--plot-y", "k"])
        self.assertEqual((r.returncode, r.stdout), (2, b""))
        self.assertEqual(os.listdir(self.dir), [])


class PlotTargets(unittest.TestCase):
    """A plot goes to a new name or replaces a regular file, whole; any other kind of name is
    refused before a row is printed, and left as it was."""
    SWEEP = FILTR[:6] + ["10:100:10"] + FILTR[7:] + ["0,05"]

    def setUp(self):
        self.dir = tempfile.mkdtemp().encode()

    def tearDown(self):
        shutil.rmtree(self.dir)

    def path(self, name):
        return os.path.join(self.dir, name)

    def plot(self, name, args=None, preexec=None):
        return subprocess.run([BINARY] + (args or self.SWEEP) + ["--format", "csv", "--plot",
                                                                 self.path(name)],
                              capture_output=True, env=environment("pl_PL.UTF-8"), timeout=60,
                              preexec_fn=preexec)

    def state(self, name):
        st = os.lstat(self.path(name))
        content = None
        if os.path.islink(self.path(name)):
            content = os.readlink(self.path(name))
        elif os.path.isfile(self.path(name)):
            with open(self.path(name), "rb") as f:
                content = f.read()
        return stat.S_IFMT(st.st_mode), st.st_ino, content

    def test_names_that_are_no_regular_file(self):
        with open(self.path(b"target"), "wb") as f:
            f.write(b"mine\n")
        os.symlink(b"target", self.path(b"file-link.svg"))
        os.symlink(b"/dev/null", self.path(b"device-link.svg"))
        os.mkfifo(self.path(b"fifo.svg"))
        os.mkdir(self.path(b"folder.svg"))
        server = socket.socket(socket.AF_UNIX)
        server.bind(self.path(b"socket.svg"))
        server.close()
        for name, what in ((b"file-link.svg", "dowiązanie symboliczne"),
                           (b"device-link.svg", "dowiązanie symboliczne"),
                           (b"fifo.svg", "potok nazwany (FIFO)"), (b"folder.svg", "folder"),
                           (b"socket.svg", "gniazdo")):
            with self.subTest(name=name):
                before = self.state(name), self.state(b"target")
                r = self.plot(name)
                self.assertEqual((r.returncode, r.stdout), (2, b""))
                err = r.stderr.decode()
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn(f": to {what}, a wykres zapisuje się tylko do zwykłego pliku", err)
                self.assertEqual((self.state(name), self.state(b"target")), before)
        self.assertEqual(sorted(os.listdir(self.dir)),
                         sorted([b"target", b"file-link.svg", b"device-link.svg", b"fifo.svg",
                                 b"folder.svg", b"socket.svg"]))

    def test_new_and_regular_files(self):
        old = self.path(b"old.svg")
        with open(old, "wb") as f:
            f.write(b"old plot\n")
        os.chmod(old, 0o640)
        os.link(old, self.path(b"second-name"))
        inode = os.stat(old).st_ino
        for name in (b"old.svg", b"a\xff\xfe.svg", "wykres ż.svg".encode()):
            with self.subTest(name=name):
                r = self.plot(name)
                self.assertEqual(r.returncode, 0, r.stderr)
                kind, _, content = self.state(name)
                self.assertEqual(kind, stat.S_IFREG)
                self.assertEqual(ET.fromstring(content).tag, SVG + "svg")
        # A new file took the old one's place: its other name keeps what it had, and the
        # permissions stay.
        self.assertNotEqual(os.stat(old).st_ino, inode)
        self.assertEqual(stat.S_IMODE(os.stat(old).st_mode), 0o640)
        with open(self.path(b"second-name"), "rb") as f:
            self.assertEqual(f.read(), b"old plot\n")
        self.assertEqual(sorted(os.listdir(self.dir)),
                         sorted([b"old.svg", b"second-name", b"a\xff\xfe.svg",
                                 "wykres ż.svg".encode()]))

    def test_batch_file_of_a_name_that_is_no_utf8(self):
        name = self.path(b"wej\xb3cie.csv")
        with open(name, "wb") as f:
            f.write(b"C\n16\n")
        r = subprocess.run([BINARY] + FILTR[:5] + ["--p", "0.05", "--from", name, "--format",
                                                   "csv"], capture_output=True, timeout=60)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout.splitlines()[1].split(b",")[2], b"16")

    def test_a_png_that_cannot_be_written(self):
        def small_files():
            resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        r = self.plot(b"plot.png", preexec=small_files)
        self.assertEqual(r.returncode, 3)
        self.assertEqual(r.stderr.decode().splitlines()[-1],
                         f"lampowe filtr: nie zapisano wykresu „{self.path(b'plot.png').decode()}”"
                         ": plik zbyt duży")
        self.assertNotIn(b"libpng", r.stderr)
        self.assertEqual(os.listdir(self.dir), [])


class HelpAndVersion(unittest.TestCase):
    def test_help(self):
        r = run(["--help"])
        self.assertEqual(r.returncode, 0)
        self.assertTrue(r.stdout.decode().startswith("Użycie: lampowe"))
        self.assertIn("\n3 zapis się nie udał", r.stdout.decode())

    def test_examples_work_in_every_locale(self):
        help_text = run(["--help"]).stdout.decode()
        examples = [line.strip() for line in help_text.split("Przykłady:\n")[1].splitlines()
                    if line.strip()]
        self.assertEqual(len(examples), 9)
        with tempfile.TemporaryDirectory() as work:
            with open(os.path.join(work, "projekty.csv"), "wb") as f:
                f.write(b"Ia,Uwe,C\n60,300,16\n100,300,50\n")
            for lang in ("C", "C.UTF-8", "en_US.UTF-8", "pl_PL.UTF-8"):
                for example in examples:
                    with self.subTest(lang=lang, example=example):
                        args = example.split(" > ")[0].split()[1:]
                        r = subprocess.run([BINARY] + args, capture_output=True, cwd=work,
                                           env=environment(lang), timeout=60)
                        self.assertIn(r.returncode, (0, 1), r.stderr)
                        self.assertTrue(r.stdout)
                        if "--plot" in args:
                            plot = os.path.join(work, args[args.index("--plot") + 1])
                            self.assertTrue([p for p in ET.parse(plot).getroot().iter(SVG + "path")
                                             if "data-symbol" in p.attrib])
                            os.remove(plot)

    def test_version(self):
        self.assertEqual(run(["--version"]).stdout.decode(), f"lampowe {VERSION}\n")


if __name__ == "__main__":
    unittest.main(verbosity=2)
