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
import math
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
from plotfiles import SVG, panels, png_size, runs_of, tagged, to_user_units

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

    def test_notices_of_a_sweep(self):
        """Every design of this sweep has a warning: on two files they wait in buffers as the
        rows do; on one file (2>&1) each design's rows come before its warning."""
        sweep = FILTR[:5] + ["--c", "1:3:2000", "--p", "0.02"]
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "writes")
            strace = shutil.which("strace")
            self.assertIsNotNone(strace, "strace counts the writes (deps/test.txt installs it)")
            with open(os.path.join(folder, "out"), "wb") as out, \
                    open(os.path.join(folder, "err"), "wb") as err:
                prefix = [strace, "-f", "-e", "trace=write", "-o", log]
                env = environment("pl_PL.UTF-8")
                if "ASAN_OPTIONS" in env:
                    # LeakSanitizer's check at the end traces the process, which strace does.
                    env["ASAN_OPTIONS"] += ":detect_leaks=0"
                r = subprocess.run(prefix + [BINARY] + sweep, stdout=out, stderr=err, env=env,
                                   timeout=60)
            self.assertEqual(r.returncode, 0)
            with open(os.path.join(folder, "err"), encoding="utf-8") as err:
                self.assertEqual(err.read().count("OSTRZEŻENIE!"), 2000)
            with open(log) as calls:
                writes = [line for line in calls if "write(" in line]
            # About 1.1 MB of rows and 0.5 MB of warnings, 64 KiB a write.
            self.assertLess(len(writes), 40, writes[:5])
            with open(os.path.join(folder, "both"), "wb") as both:
                r = subprocess.run([BINARY] + sweep, stdout=both, stderr=both,
                                   env=environment("pl_PL.UTF-8"), timeout=60)
            self.assertEqual(r.returncode, 0)
            with open(os.path.join(folder, "both"), encoding="utf-8") as both:
                designs = both.read().split("\n\n")
        self.assertEqual(len(designs), 2000)
        for design in designs:
            lines = design.strip("\n").split("\n")
            self.assertEqual(len(lines), 6, design)
            self.assertTrue(lines[0].startswith("Ia=60; Uwe=300; C="), design)
            self.assertTrue(lines[5].startswith(lines[0] + ": OSTRZEŻENIE!: "), design)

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
        """/proc's files have content: their first line is read (tabs part its fields), and
        refused as a header."""
        r = run(["filtr", "--from", "/proc/self/status"])
        self.assertEqual(r.returncode, 2)
        self.assertEqual(r.stderr.decode(),
                         "lampowe filtr: plik /proc/self/status: nieznana kolumna „Name:”\n")

    def test_endless_devices(self):
        for device, message in (("/dev/zero", "wiersz 1: dłuższy niż 65536 bajtów\n"),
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
                self.assertTrue(out.stdout.startswith("\ufeffIa [mA];Uwe [V];C [uF];p [%];".encode()))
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


class OwnOutput(unittest.TestCase):
    def test_labelled_simulated_rows_read_back(self):
        """lampowe's widest rows: simulated, with labels of a page, a header name with a line
        break; what it writes, --from reads, to the same bytes."""
        note = "Uwagi do projektu: " + "dławik 10 H, kondensatory 2×16 µF; " * 70
        batch = ('Nazwa;Ia [mA];Uwe [V];C [µF];p;"Uwagi\r\n(dwa wiersze)"\r\n'
                 f'"Zasilacz; główny";60;300;16;0,05;"{note}"\r\n').encode()
        for fmt in ("csv-pl", "csv"):
            with self.subTest(fmt=fmt):
                out = run(["filtr", "--from", "-", "--simulate", "--format", fmt], stdin=batch)
                self.assertEqual(out.returncode, 0, out.stderr)
                self.assertGreater(max(len(line) for line in out.stdout.splitlines()), 4096)
                back = run(["filtr", "--from", "-", "--simulate", "--format", fmt],
                           stdin=out.stdout)
                self.assertEqual(back.returncode, 0, back.stderr)
                self.assertEqual(back.stdout, out.stdout)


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

    PENTAK_AT_UA = ["pentak", "--f", "5:100:30:log", "--ua", "250", "--s", "11.3", "--es", "7.3",
                    "--us2", "250", "--is2", "5.5", "--ia", "48", "--zgl", "8", "--rs", "0.3"]

    def test_notes_for_results_empty_or_constant(self):
        # Us2 = Ua: no Rs2 to drop the screen voltage, so Rs2, PRs2, Cs2 and UCs2 stay empty
        # in every row; each is a note, with no panel or legend entry.
        r, svg = self.plot(self.PENTAK_AT_UA, lang="en_US.UTF-8")
        self.assertEqual(r.returncode, 1, r.stderr)
        rows = list(csv.DictReader(io.StringIO(r.stdout.decode())))
        empty = {"Rs2", "PRs2", "Cs2", "UCs2"}
        self.assertTrue(all(row[s] == "" for row in rows for s in empty))
        self.assertEqual({value for value, _ in tagged(svg, "data-empty")}, empty)
        drawn = {c[0] for p in panels(svg) for c in p["curves"]}
        self.assertFalse(drawn & empty, drawn)
        legend = [t.text for g in ET.fromstring(svg).iter(SVG + "g") if "data-box" in g.attrib
                  for t in g.iter(SVG + "text")]
        self.assertFalse([t for t in legend if t.split(":")[0] in empty], legend)
        self.assertIn("Ro", {value for value, _ in tagged(svg, "data-constant")})

    def test_refused_rows_are_a_shaded_range_with_the_reason(self):
        # Below about 14.7 Hz Ck would be above 100 uF: those rows are refused. With Es swept
        # too, Es = 5 V is refused further up than 9 V: a range of its own, which names it.
        two = (["pentak", "--es", "5:9:2"] + self.PENTAK_AT_UA[1:7] + self.PENTAK_AT_UA[9:]
               + ["--plot-y", "Ck"])
        for args, series in ((self.PENTAK_AT_UA, None), (two, "Es")):
            with self.subTest(series=series):
                r, svg = self.plot(args, lang="en_US.UTF-8")
                self.assertEqual(r.returncode, 1, r.stderr)
                rows = list(csv.DictReader(io.StringIO(r.stdout.decode())))
                self.check_refused(svg, rows, series)

    def test_every_design_refused_is_said_so(self):
        # No C gives Umin = 5 V: each row is refused with its own range searched.
        r, svg = self.plot(["filtr", "--ia", "40:100:4", "--uwe", "300", "--p", "0,05", "--find",
                            "c", "--umin", "5"])
        self.assertEqual(r.returncode, 1, r.stderr)
        rows = list(csv.DictReader(io.StringIO(r.stdout.decode())))
        self.assertEqual(panels(svg), [])
        reasons = {a["data-refused-from"]: a["data-reason"] for _, a in tagged(svg, "data-reason")}
        self.assertEqual(reasons, {row["Ia"]: row["notice"] for row in rows})
        self.assertIn("Obliczenie odrzuciło każdy projekt zakresu".encode(), svg)

    def check_refused(self, svg, rows, series):
        """The notes and spans name the runs of f where some design was refused, each with its
        reason and, where not every series was, the series that were."""
        fs = sorted({float(row["f"]) for row in rows})
        everyone = {row[series] for row in rows} if series else {None}
        refused = {f: {row[series] if series else None for row in rows
                       if float(row["f"]) == f and row["L"] == ""} for f in fs}
        runs = []
        for i, f in enumerate(fs):
            if refused[f] and i > 0 and refused[fs[i - 1]] == refused[f]:
                runs[-1][1] = i
            elif refused[f]:
                runs.append([i, i])
        self.assertTrue(runs)
        reason = next(row["notice"] for row in rows if row["L"] == "")
        # A note of two lines is two groups with the same attributes.
        notes = list({a["data-refused-from"]: a for _, a in tagged(svg, "data-reason")
                      if a.get("class") == "note"}.values())
        self.assertEqual([(float(n["data-refused-from"]), float(n["data-refused-to"]))
                          for n in notes], [(fs[i], fs[j]) for i, j in runs])
        texts = {}
        for g in ET.fromstring(svg).iter(SVG + "g"):
            if "data-refused-from" in g.attrib:
                texts[g.attrib["data-refused-from"]] = (
                    texts.get(g.attrib["data-refused-from"], "") + " " + g[0].text)
        for note, (i, j) in zip(notes, runs):
            self.assertEqual(note["data-reason"], reason)
            named = refused[fs[i]] != everyone
            self.assertEqual("(Es = 5 V)" in texts[note["data-refused-from"]], named)
        drawn = panels(svg)
        spans = [a for _, a in tagged(svg, "data-reason") if a.get("class") == "span"]
        self.assertEqual(len(spans), len(drawn) * len(runs))
        for k, span in enumerate(spans):
            panel = drawn[k // len(runs)]
            i, j = runs[k % len(runs)]
            left = float(span["x"])
            right = left + float(span["width"])
            self.assertLessEqual(left, to_user_units(panel, fs[i], 1)[0] + 0.01)
            self.assertLess(to_user_units(panel, fs[j], 1)[0], right)
            if j + 1 < len(fs):
                self.assertLess(right, to_user_units(panel, fs[j + 1], 1)[0])

    def test_a_list_has_a_marker_on_each_value(self):
        args = FILTR[:6] + ["47", "--c", "10", "--c", "22"] + FILTR[7:] + ["0,05", "--plot-y", "k"]
        r, svg = self.plot(args)
        self.assertEqual(r.returncode, 0, r.stderr)
        rows = list(csv.DictReader(io.StringIO(r.stdout.decode())))
        [panel] = panels(svg)
        [(symbol, attributes)] = tagged(svg, "data-markers")
        self.assertEqual(symbol, "k")
        want = sorted(to_user_units(panel, float(row["C"]), float(row["k"])) for row in rows)
        got = [run[0] for run in runs_of(attributes["d"])]
        self.assertEqual(len(got), 3)
        for (gx, gy), (wx, wy) in zip(got, want):
            self.assertLessEqual(math.dist((gx, gy), (wx, wy)), 0.5)
        # The line from the lowest C to the highest, whatever order they were given in.
        [(_, _, [line])] = panel["curves"]
        self.assertEqual(line, sorted(line))

    def test_find_draws_the_input_it_found(self):
        args = ["filtr", "--ia", "40:100:4", "--uwe", "300", "--p", "0,05", "--find", "c",
                "--lfull", "10"]
        r, svg = self.plot(args)
        self.assertEqual(r.returncode, 0, r.stderr)
        rows = list(csv.DictReader(io.StringIO(r.stdout.decode())))
        [(found, attributes)] = tagged(svg, "data-found")
        self.assertEqual((found, attributes["data-symbol"]), ("Lfull = 10 H", "C"))
        panel = next(p for p in panels(svg) if p["curves"][0][0] == "C")
        [(_, _, [points])] = panel["curves"]
        self.assertEqual(len(points), len(rows))
        for (u, v), row in zip(points, rows):
            want = to_user_units(panel, float(row["Ia"]), float(row["C"]))
            self.assertLessEqual(math.dist((u, v), want), 0.5)
        # Lfull is the target and Lhalf four times it, to the last digits: notes, not panels.
        self.assertEqual({value for value, _ in tagged(svg, "data-constant")},
                         {"Umin", "Lfull", "Lhalf"})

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


class LibreOffice(unittest.TestCase):
    """csv-pl as a user opens it: LibreOffice Calc itself (deps/test.txt), with the text
    import of a fresh profile in Polish settings, which parts fields at tabs, commas and
    semicolons alike; and the files it saves, read back."""

    # Tab, comma and semicolon; double quotes; UTF-8; from line 1; Polish (1045).
    POLISH_IMPORT = "Text - txt - csv (StarCalc):44/59/9,34,76,1,,1045"
    NS = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
          "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
          "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0"}
    BATCH = ("Nazwa;Ia [mA];Uwe [V];C [µF];p;Uwagi\r\n"
             "\"Zasilacz główny, 2 × EL84\";60;300;16;0,05;\"=SUMA(1;2)\"\r\n"
             "Przedwzmacniacz;60;300;16;0,02;\"\"\"cytat\"\", µ\"\r\n").encode()

    def setUp(self):
        self.soffice = shutil.which("soffice")
        self.assertIsNotNone(self.soffice, "LibreOffice Calc: deps/test.txt installs it")
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def convert(self, source, target, infilter=None):
        """`source` converted by LibreOffice to `target` ("ods", "xlsx" or a filter), in a
        profile of its own in the test's folder; the path of the file made."""
        command = [self.soffice, f"-env:UserInstallation=file://{self.dir.name}/profile",
                   "--headless", "--convert-to", target, "--outdir", self.dir.name + "/out"]
        if infilter:
            command.insert(3, f"--infilter={infilter}")
        r = subprocess.run(command + [source], capture_output=True, timeout=180,
                           env=environment("pl_PL.UTF-8"))
        self.assertEqual(r.returncode, 0, r.stderr)
        stem = os.path.splitext(os.path.basename(source))[0]
        made = os.path.join(self.dir.name, "out", stem + "." + target.split(":")[0])
        self.assertTrue(os.path.exists(made), r.stdout + r.stderr)
        return made

    def cells(self, ods):
        """Each row of the sheet as its cells: (value type, value, formula, text)."""
        import zipfile
        with zipfile.ZipFile(ods) as archive:
            root = ET.fromstring(archive.read("content.xml"))
        t, o = "{%s}" % self.NS["table"], "{%s}" % self.NS["office"]
        rows = []
        for row in root.iter(t + "table-row"):
            cells = []
            for cell in row.findall("table:table-cell", self.NS):
                text = "\n".join("".join(p.itertext()) for p in cell.findall("text:p", self.NS))
                repeated = int(cell.get(t + "number-columns-repeated", "1"))
                cells += [(cell.get(o + "value-type"), cell.get(o + "value"),
                           cell.get(t + "formula"), text)] * min(repeated, 64)
            while cells and cells[-1] == (None, None, None, ""):
                cells.pop()
            rows.append(cells)
        return [row for row in rows if row]

    def csv_pl(self):
        r = run(["filtr", "--from", "-", "--format", "csv-pl"], stdin=self.BATCH)
        self.assertEqual(r.returncode, 0, r.stderr)
        path = os.path.join(self.dir.name, "wyniki.csv")
        with open(path, "wb") as f:
            f.write(r.stdout)
        return path

    def test_csv_pl_opens_in_columns(self):
        rows = self.cells(self.convert(self.csv_pl(), "ods", self.POLISH_IMPORT))
        header = ["Nazwa", "Ia [mA]", "Uwe [V]", "C [uF]", "p [%]", "Umin [V]", "k", "Lfull [H]",
                  "Lhalf [H]", "notice", "Uwagi"]
        self.assertEqual([cell[3] for cell in rows[0]], header)
        self.assertEqual(len(rows), 3)
        # The window's worked example: 330 V, k = 4/p = 80, 12.5 H and 50 H; at p = 0.02,
        # k = 200, and the chokes 31.25 H and 125 H.
        numbers = [[60, 300, 16, 0.05, 330, 80, 12.5, 50], [60, 300, 16, 0.02, 330, 200, 31.25, 125]]
        for row, expected in zip(rows[1:], numbers):
            self.assertEqual(len(row), len(header), row)
            self.assertEqual([(c[0], float(c[1])) for c in row[1:9]],
                             [("float", float(x)) for x in expected], row)
            self.assertTrue(all(c[2] is None for c in row), row)
        self.assertEqual(rows[1][0], ("string", None, None, "Zasilacz główny, 2 × EL84"))
        self.assertEqual(rows[1][10], ("string", None, None, "'=SUMA(1;2)"))
        self.assertEqual(rows[1][9][3], "")
        self.assertEqual(rows[2][0], ("string", None, None, "Przedwzmacniacz"))
        self.assertEqual(rows[2][10], ("string", None, None, '"cytat", µ'))
        self.assertEqual(rows[2][9][0], "string")
        self.assertTrue(rows[2][9][3].startswith("Wymagana wartość filtracji jest większa od 120."),
                        rows[2][9])

    def test_files_it_saves(self):
        ods = self.convert(self.csv_pl(), "ods", self.POLISH_IMPORT)
        plain = run(["filtr", "--from", "-", "--format", "csv"], stdin=self.BATCH)
        # Its "Unicode text": UTF-16 with a byte order mark, tabs between fields.
        text = self.convert(ods, "txt:Text - txt - csv (StarCalc):9,34,65535")
        with open(text, "rb") as f:
            self.assertTrue(f.read(2) == b"\xff\xfe")
        back = run(["filtr", "--from", text, "--format", "csv"])
        self.assertEqual(back.returncode, 0, back.stderr)
        self.assertEqual(back.stdout.replace(b"'=SUMA", b"=SUMA"), plain.stdout)
        # Its sheets are ZIP archives, not text: the user is told how to save them as CSV.
        for sheet in (ods, self.convert(ods, "xlsx")):
            with self.subTest(sheet=sheet):
                r = run(["filtr", "--from", sheet])
                self.assertEqual(r.returncode, 2)
                self.assertEqual(r.stderr.decode(), f"lampowe filtr: plik {sheet}: to plik arkusza "
                                 "(xlsx albo ods, archiwum ZIP), nie tekst CSV: zapisz go w arkuszu "
                                 "jako CSV (Plik > Zapisz jako, typ Tekst CSV) i podaj ten plik\n")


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
