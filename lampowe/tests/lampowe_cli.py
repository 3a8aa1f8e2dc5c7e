#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""The installed-style program itself: lampowe_cli.py <lampowe binary> <project version>.

Runs the real binary as a user's shell does, in the user's locale from the environment, and
checks what reaches standard output and standard error and the exit status."""
import csv
import io
import json
import os
import subprocess
import sys
import unittest

BINARY = sys.argv.pop(1)
VERSION = sys.argv.pop(1)

FILTR = ["filtr", "--ia", "60", "--uwe", "300", "--c", "16", "--p"]
PENTAK_B = ["pentak", "--f", "40", "--ua", "300", "--s", "9", "--es", "12,5", "--us2", "200",
            "--is2", "5", "--ia", "40", "--zgl", "4", "--rs", "0,5"]


def run(args, lang="pl_PL.UTF-8", stdin=None):
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANGUAGE"}
    env["LANG"] = lang
    return subprocess.run([BINARY] + args, input=stdin, capture_output=True, env=env, timeout=60)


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


class HelpAndVersion(unittest.TestCase):
    def test_help(self):
        r = run(["--help"])
        self.assertEqual(r.returncode, 0)
        self.assertTrue(r.stdout.decode().startswith("Użycie: lampowe"))

    def test_version(self):
        self.assertEqual(run(["--version"]).stdout.decode(), f"lampowe {VERSION}\n")


if __name__ == "__main__":
    unittest.main(verbosity=2)
