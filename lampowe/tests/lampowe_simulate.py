#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""lampowe --simulate as a user runs it: lampowe_simulate.py <lampowe binary>.

The filter's figures are checked against ngspice's own command-line program on a netlist
written here by hand, and the program's streams and exit statuses around the simulator."""
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

BINARY = sys.argv.pop(1)

# The first worked example of the filter calculation: R = 3 kOhm, Lfull = 32/30 H, Lhalf 4x.
DESIGN = ["filtr", "--ia", "100", "--uwe", "300", "--c", "50", "--p", "0.1"]
PENTAK_B = ["pentak", "--f", "40", "--ua", "300", "--s", "9", "--es", "12.5", "--us2", "200",
            "--is2", "5", "--ia", "40", "--zgl", "4", "--rs", "0.5"]


def run(args, env_extra=None, timeout=120):
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANGUAGE"}
    env["LANG"] = "C.UTF-8"
    env.pop("LAMPOWE_LIBNGSPICE", None)
    env.update(env_extra or {})
    return subprocess.run([BINARY] + args, capture_output=True, env=env, timeout=timeout)


def simulated(args):
    r = run(args + ["--simulate", "--format", "json"])
    if r.returncode != 0:
        raise AssertionError(r.stderr.decode())
    return json.loads(r.stdout)


def ngspice(netlist, directory):
    """Runs `ngspice -b` on the netlist and reads the columns its wrdata wrote."""
    path = os.path.join(directory, "hand.cir")
    data = os.path.join(directory, "hand.dat")
    with open(path, "w") as f:
        f.write(netlist.replace("DATA", data))
    if os.path.exists(data):
        os.remove(data)
    # Its exit status tells nothing here: it ends with 1 when the netlist prints nothing itself.
    r = subprocess.run(["ngspice", "-b", path], capture_output=True, timeout=300)
    if not os.path.exists(data) or os.path.getsize(data) == 0:
        raise AssertionError(r.stdout.decode() + r.stderr.decode())
    rows = []
    with open(data) as f:
        for line in f:
            fields = [float(x) for x in line.split()]
            # wrdata gives time and value for each vector.
            rows.append([fields[0]] + fields[1::2])
    return rows


def measure(rows, column, start, stop, frequency):
    """The mean over [start, stop] of a uniformly sampled column and the amplitude of its
    component at `frequency`, by the trapezoidal rule."""
    total = cosine = sine = 0.0
    for a, b in zip(rows, rows[1:]):
        if a[0] < start - 1e-12 or b[0] > stop + 1e-12:
            continue
        dt = b[0] - a[0]
        for t, y in ((a[0], a[column]), (b[0], b[column])):
            total += y * dt / 2
            cosine += y * math.cos(2 * math.pi * frequency * t) * dt / 2
            sine += y * math.sin(2 * math.pi * frequency * t) * dt / 2
    length = stop - start
    return total / length, 2 * math.hypot(cosine, sine) / length


# The full-wave design by hand: a floating source with one end held to ground by 1 GOhm, the
# bridge, C1, the choke, C2 and the load, the capacitors charged to Uwe at the start, then four
# seconds (some fifteen time constants 2·R·C of the output) in steps of 10 us.
HAND_FULL_WAVE = """* by hand: full-wave bridge, C-L-C filter, 3 kOhm load
vs a b sin(0 {A} 50)
rs b c 60
rref a 0 1e9
d1 a p dsi
d2 c p dsi
d3 0 a dsi
d4 0 c dsi
c1 p 0 50u ic={ic}
l1 p out 1.0666666666666667 ic={il}
c2 out 0 50u ic={ic}
rload out 0 3000
.model dsi D(IS=7.03n RS=0.0342 N=1.81)
.tran 10u {stop} 0 10u uic
.control
run
linearize
wrdata DATA v(p) v(out) i(vs)
.endc
.end
"""


def within(test, got, expected, tolerance, what):
    test.assertLess(abs(got / expected - 1), tolerance, f"{what}: {got} against {expected}")


class AgainstNgspice(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.row = simulated(DESIGN)[0]
        cls.directory = tempfile.mkdtemp()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.directory)

    def test_steady_state(self):
        rows = ngspice(HAND_FULL_WAVE.format(A=self.row["A_full"], ic=300, il=0.1, stop=4),
                       self.directory)
        # The last ten ripple periods of 100 Hz.
        meanC1, rippleC1 = measure(rows, 1, 3.9, 4.0, 100)
        meanOut, rippleOut = measure(rows, 2, 3.9, 4.0, 100)
        within(self, meanC1, 300, 0.005, "mean v(C1) with the amplitude found")
        within(self, self.row["humC1_full"], 100 * rippleC1 / meanC1, 0.005, "hum at C1")
        within(self, self.row["humOut_full"], 100 * rippleOut / meanOut, 0.005, "output hum")
        within(self, self.row["Uout_full"], meanOut, 0.005, "mean output")
        within(self, self.row["kSim_full"], (rippleC1 / meanC1) / (rippleOut / meanOut), 0.005,
               "filtration")
        peak = max(abs(r[3]) for r in rows if r[0] >= 3.9) * 1000
        within(self, self.row["IdPeak_full"], peak, 0.005, "diode peak")

    def test_switch_on(self):
        rows = ngspice(HAND_FULL_WAVE.format(A=self.row["A_full"], ic=0, il=0, stop=2),
                       self.directory)
        within(self, self.row["UoutOn_full"], max(r[2] for r in rows), 0.005, "switch-on peak")

    def test_figures_of_the_closed_form(self):
        within(self, self.row["f0_full"], 1 / (2 * math.pi * math.sqrt(32 / 30 * 50e-6)), 1e-12,
               "f0")
        within(self, self.row["f0_half"], self.row["f0_full"] / 2, 1e-12, "f0 half-wave")
        # Half-wave: about twice the ripple at C1, so the one choke size misses p.
        self.assertGreater(self.row["humC1_half"], 1.7 * self.row["humC1_full"])
        self.assertGreater(self.row["humOut_half"], 0.1)
        self.assertTrue(any("humOut_half" in n["text"] for n in self.row["notices"]))


class Streams(unittest.TestCase):
    def test_ngspice_says_nothing(self):
        r = run(DESIGN + ["--simulate", "--format", "csv"])
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stderr, b"")
        lines = r.stdout.decode().splitlines()
        self.assertEqual(len(lines), 2)
        self.assertTrue(lines[0].endswith(",f0_half,notice"))
        self.assertIn(",A_full,humC1_full,humOut_full,kSim_full,Uout_full,IdPeak_full,"
                      "UoutOn_full,f0_full,A_half,", lines[0])
        # The half-wave warning is the row's notice.
        self.assertIn("humOut_half", lines[1])

    def test_text_has_the_two_headings(self):
        r = run(DESIGN + ["--simulate"])
        self.assertEqual(r.returncode, 0)
        out = r.stdout.decode()
        full = out.index("symulacja z prostownikiem pełnookresowym (ngspice):\n")
        half = out.index("symulacja z prostownikiem półokresowym (ngspice):\n")
        self.assertLess(full, half)
        self.assertIn("przydźwięk na wyjściu: ", out[half:])
        self.assertIn("OSTRZEŻENIE SYMULACJI!: Symulowany przydźwięk na wyjściu z prostownikiem "
                      "półokresowym", r.stderr.decode())

    def test_rows_in_order_with_several_workers(self):
        args = ["filtr", "--ia", "60", "--uwe", "300", "--c", "20:200:7:log", "--p", "0.05",
                "--simulate", "--format", "csv"]
        one = run(args + ["--jobs", "1"])
        three = run(args + ["--jobs", "3"])
        self.assertEqual(one.returncode, 0, one.stderr)
        self.assertEqual(three.returncode, 0, three.stderr)
        self.assertEqual(one.stdout, three.stdout)
        self.assertEqual(len(one.stdout.decode().splitlines()), 8)
        # No progress line where standard error is no terminal.
        self.assertEqual(three.stderr, b"")

    def test_rejected_design_is_not_simulated(self):
        r = run(["filtr", "--ia", "100", "--uwe", "300", "--c", "0:50:2", "--p", "0.1",
                 "--simulate", "--format", "json"])
        self.assertEqual(r.returncode, 1)
        rows = json.loads(r.stdout)
        self.assertIsNone(rows[0]["A_full"])
        self.assertIsNotNone(rows[1]["A_full"])

    def test_small_source_resistance(self):
        # Pulses of amperes, narrow enough to need finer steps; the steady state still holds
        # Uwe at C1 and the figures stay close to those of 1 Ohm.
        rows = simulated(DESIGN + ["--r-source", "0.1"]) + simulated(DESIGN + ["--r-source", "1"])
        for a, b in (("humC1_full", 0.01), ("humOut_half", 0.01), ("Uout_full", 0.002)):
            within(self, rows[0][a], rows[1][a], b, a)

    def test_no_steady_state_is_a_notice(self):
        # A capacitance of a femtofarad: a filtration factor of a trillion and a choke of
        # 10^21 H, a circuit with nothing to settle into.
        r = run(["filtr", "--ia", "100", "--uwe", "300", "--c", "1e-9", "--p", "0.1",
                 "--simulate", "--format", "csv"])
        self.assertEqual(r.returncode, 1)
        header, row = r.stdout.decode().splitlines()
        self.assertIn("Symulacja z prostownikiem pełnookresowym nie powiodła się: ", row)
        self.assertIn("Symulacja z prostownikiem półokresowym nie powiodła się: ", row)
        # The closed-form results and f0 stay, the simulated figures are empty.
        cells = row.split(",")
        self.assertEqual(cells[8:15], [""] * 7)
        self.assertNotEqual(cells[15], "")
        self.assertEqual(r.stderr.decode().count("\n"), 1)
        self.assertIn("symulacja nie powiodła się dla 1 z 1 projektów", r.stderr.decode())

    def test_pentak(self):
        row = simulated(PENTAK_B)[0]
        self.assertAlmostEqual(row["gainMid"], 20 * math.log10(9e-3 * 7500), places=9)
        self.assertLess(row["gainAtF"], -3)
        self.assertGreater(row["f3dB"], 40)
        self.assertAlmostEqual(row["fcCs"], 3.141 * 40 / (2 * math.pi * 2.5), places=9)
        self.assertAlmostEqual(row["fcL"], 40 * 6.28 / (2 * math.pi), places=9)
        self.assertAlmostEqual(row["fcCk"], (1 + 9e-3 * 2500 / 9) * 40 / (2 * math.pi * 0.2),
                               places=9)
        self.assertEqual(row["notices"], [])


class Unusable(unittest.TestCase):
    def test_missing_library(self):
        for fmt in ("text", "csv", "json"):
            with self.subTest(fmt=fmt):
                r = run(DESIGN + ["--simulate", "--format", fmt],
                        {"LAMPOWE_LIBNGSPICE": "/nonexistent/libngspice.so.0"})
                self.assertEqual(r.returncode, 2)
                self.assertEqual(r.stdout, b"")
                err = r.stderr.decode()
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn("zainstaluj pakiet libngspice0", err)
        # Without --simulate the library is never looked for.
        r = run(DESIGN, {"LAMPOWE_LIBNGSPICE": "/nonexistent/libngspice.so.0"})
        self.assertEqual(r.returncode, 0)

    def test_options(self):
        for args in (DESIGN + ["--mains", "60"], DESIGN + ["--simulate", "--mains", "0"],
                     DESIGN + ["--simulate", "--mains", "5000"],
                     DESIGN + ["--simulate", "--r-source", "-1"],
                     DESIGN + ["--simulate", "--jobs", "1.5"], DESIGN + ["--simulate", "--jobs"],
                     DESIGN + ["--simulate", "--simulate"], DESIGN + ["--simulate=1"],
                     PENTAK_B + ["--simulate", "--r-choke", "1"],
                     ["filtr", "--ia", "1:2:101", "--uwe", "1:2:100", "--c", "1", "--p", "1",
                      "--simulate"]):
            with self.subTest(args=args):
                r = run(args)
                self.assertEqual(r.returncode, 2)
                self.assertEqual(r.stdout, b"")
                self.assertEqual(r.stderr.decode().count("\n"), 1, r.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
