#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""lampowe --simulate as a user runs it: lampowe_simulate.py <lampowe binary>.

The filter's figures are checked against ngspice's own command-line program on a netlist
written here by hand, and the program's streams and exit statuses around the simulator."""
import concurrent.futures
import csv
import fcntl
import io
import json
import math
import os
import pty
import pwd
import re
import resource
import select
import signal
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest
import xml.etree.ElementTree as ET

from lampowerun import as_user, becoming, changes_user, one_test_as
from plotfiles import SVG, marks, panels, png_size, tagged, to_user_units

BINARY = sys.argv.pop(1)
# The stand-in for the ngspice library (tests/standin/), told what to do by LAMPOWE_STANDIN_PLAN.
STANDIN = sys.argv.pop(1) if len(sys.argv) > 1 and sys.argv[1].endswith(".so") else None

# The first worked example of the filter calculation: R = 3 kOhm, Lfull = 32/30 H, Lhalf 4x.
DESIGN = ["filtr", "--ia", "100", "--uwe", "300", "--c", "50", "--p", "0.1"]
PENTAK_B = ["pentak", "--f", "40", "--ua", "300", "--s", "9", "--es", "12.5", "--us2", "200",
            "--is2", "5", "--ia", "40", "--zgl", "4", "--rs", "0.5"]


def run(args, env_extra=None, timeout=120, cwd=None, prefix=()):
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANGUAGE"}
    env["LANG"] = "C.UTF-8"
    env.pop("LAMPOWE_LIBNGSPICE", None)
    env.update(env_extra or {})
    return subprocess.run(list(prefix) + [BINARY] + args, capture_output=True, env=env,
                          timeout=timeout, cwd=cwd)


def simulated(args):
    r = run(args + ["--simulate", "--format", "json"])
    if r.returncode != 0:
        raise AssertionError(r.stderr.decode())
    return json.loads(r.stdout)


def ngspice(netlist, directory, with_output=False):
    """Runs `ngspice -b` on the netlist and reads the columns its wrdata wrote; with
    `with_output`, also what it printed."""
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
    return (rows, r.stdout.decode()) if with_output else rows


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


def short_text(value):
    """`value` with 4 significant digits, as the text format writes a simulated figure."""
    return f"{float(f'{value:.4g}'):.15g}"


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
        # Until the output has settled; this design's peak is its overshoot.
        rows = ngspice(HAND_FULL_WAVE.format(A=self.row["A_full"], ic=0, il=0,
                                             stop=self.row["tOn_full"]), self.directory)
        within(self, self.row["UoutOn_full"], max(r[2] for r in rows), 0.005, "switch-on peak")
        within(self, self.row["UC1On_full"], max(r[1] for r in rows), 0.005, "C1 at switch-on")
        self.assertLess(abs(rows[-1][2] / self.row["Uout_full"] - 1), 0.01)

    def test_figures_of_the_closed_form(self):
        within(self, self.row["f0_full"], 1 / (2 * math.pi * math.sqrt(32 / 30 * 50e-6)), 1e-12,
               "f0")
        within(self, self.row["f0_half"], self.row["f0_full"] / 2, 1e-12, "f0 half-wave")
        # Half-wave: about twice the ripple at C1, so the one choke size misses p.
        self.assertGreater(self.row["humC1_half"], 1.7 * self.row["humC1_full"])
        self.assertGreater(self.row["humOut_half"], 0.1)
        self.assertTrue(any("humOut_half" in n["text"] for n in self.row["notices"]))


# Any filtr design by hand, as a plain transient of ngspice's own program: the source (full-wave:
# floating, with the bridge; half-wave: one diode), C1, the choke, C2 and, when loaded, the
# load, 1 GOhm from every node to ground; every capacitor and the choke from `ic`, `il`, in steps
# of at most 20 us (a thousand a mains period). The highest voltages over the whole run by
# ngspice's own measurement; the data from `start` on, every `every` seconds.
HAND_SOURCE = {
    True: """vs a b sin(0 {A} 50)
rs b c {rs}
d1 a p dsi
d2 c p dsi
d3 0 a dsi
d4 0 c dsi
""",
    False: """vs a 0 sin(0 {A} 50)
rs a c {rs}
d1 c p dsi
"""}
HAND_FILTER = """vc1 p q 0
c1 q 0 {C}u ic={ic}
l1 p out {L} ic={il}
c2 out 0 {C}u ic={ic}
{load}
.model dsi D(IS=7.03n RS=0.0342 N=1.81)
.options rshunt=1e9
.tran {every} {stop} {start} 20u uic
.control
run
meas tran highC1 max v(p)
meas tran highOut max v(out)
linearize
wrdata DATA v(p) v(out) i(vs) i(l1) i(vc1)
.endc
.end
"""


def hand_design(design, row, full, ic, il, stop, start=0, every=0.01, loaded=True):
    ia, uwe, c, p = design
    kind = "full" if full else "half"
    return ("* by hand\n" + HAND_SOURCE[full].format(A=row["A_" + kind], rs=uwe / ia * 1000 / 50)
            + HAND_FILTER.format(C=c, L=row["Lfull" if full else "Lhalf"], ic=ic, il=il,
                                 load=f"rload out 0 {uwe / ia * 1000}" if loaded else "",
                                 start=start, stop=stop, every=every))


def run_hand(netlist):
    """The data rows (time, v(p), v(out), i(vs), i(l1), i(vc1)) and what ngspice printed."""
    directory = tempfile.mkdtemp()
    try:
        return ngspice(netlist, directory, with_output=True)
    finally:
        shutil.rmtree(directory)


def rms(rows, column, start, stop, transform=lambda x: x):
    total = 0.0
    for a, b in zip(rows, rows[1:]):
        if a[0] < start - 1e-12 or b[0] > stop + 1e-12:
            continue
        total += (transform(a[column]) ** 2 + transform(b[column]) ** 2) / 2 * (b[0] - a[0])
    return math.sqrt(total / (stop - start))


# Designs across the range, each with the seconds its plain transient takes to settle from the
# estimate (found by running it longer until the hum stayed put to 0.1 %): the second worked
# example; a large C whose input network rings at twice the ripple and decays for half a
# minute; one with the ripple on that network's resonance (k = 2); a choke far too small to
# filter (k = 0.05); two where C1 is too small to hold the peaks, so that A is several times
# Uwe; and a heavy load with a large choke.
# The ripple current through C1 of a network that rings fast (f0in of 200 Hz and more) is
# mostly that ringing, whose amplitude ngspice's own transient gives to within several per cent
# only (a step of 20 us against one of 5 us): it is left out there.
TABLE = [((60, 300, 16, 0.05), 4, False), ((11.72, 267, 403.8, 0.069), 40, True),
         ((19.27, 544.6, 240.9, 0.023), 40, False), ((42.45, 256.4, 283.3, 1.47), 4, True),
         ((114, 499.7, 24.5, 1.5), 4, False), ((500, 100, 4.7, 2), 6, False),
         ((282, 195.9, 6.49, 0.0599), 10, False)]
DESIGNS = [design for design, _, _ in TABLE]


def design_args(design):
    ia, uwe, c, p = design
    return ["filtr", "--ia", str(ia), "--uwe", str(uwe), "--c", str(c), "--p", str(p)]


class Designs(unittest.TestCase):
    """Each design of TABLE and both rectifiers against plain transients written here: the
    steady state from the capacitors at Uwe and the choke at Ia, run until it has settled; the
    switch-on from discharged capacitors with the load for tOn, and without it for 30 s."""

    @classmethod
    def setUpClass(cls):
        with concurrent.futures.ThreadPoolExecutor(4) as pool:
            cls.rows = list(pool.map(lambda d: simulated(design_args(d) + ["--jobs", "1"])[0],
                                     DESIGNS))
            jobs = {}
            for (design, stop, _), row in zip(TABLE, cls.rows):
                ia, uwe = design[0], design[1]
                for full in (True, False):
                    kind = "full" if full else "half"
                    ton = row["tOn_" + kind]
                    jobs[design, kind, "steady"] = pool.submit(run_hand, hand_design(
                        design, row, full, uwe, ia / 1000, stop, stop - 0.2, 20e-6))
                    jobs[design, kind, "on"] = pool.submit(run_hand, hand_design(
                        design, row, full, 0, 0, ton))
                    # The cold start over half a minute, as valves take 10-30 s to heat.
                    jobs[design, kind, "cold"] = pool.submit(run_hand, hand_design(
                        design, row, full, 0, 0, 30, loaded=False))
            cls.hand = {key: job.result() for key, job in jobs.items()}

    def highest(self, log, name):
        return float(re.search(name.lower() + r"\s*=\s*(\S+)", log.lower()).group(1))

    def test_steady_state(self):
        for (design, _, rings), row in zip(TABLE, self.rows):
            uwe = design[1]
            for kind, ripple in (("full", 100), ("half", 50)):
                with self.subTest(design=design, kind=kind):
                    rows, _ = self.hand[design, kind, "steady"]
                    stop = rows[-1][0]
                    start = stop - 10 / ripple
                    meanC1, rippleC1 = measure(rows, 1, start, stop, ripple)
                    meanOut, rippleOut = measure(rows, 2, start, stop, ripple)
                    # The amplitude found holds v(C1) at Uwe.
                    within(self, meanC1, uwe, 0.001, "mean v(C1) with the amplitude found")
                    within(self, row["humC1_" + kind], 100 * rippleC1 / meanC1, 0.01, "humC1")
                    within(self, row["humOut_" + kind], 100 * rippleOut / meanOut, 0.01,
                           "humOut")
                    # The ratings: the source's RMS current, one diode's, C1's ripple current
                    # (through its own 0 V source).
                    within(self, row["IsecRms_" + kind], 1000 * rms(rows, 3, start, stop), 0.01,
                           "IsecRms")
                    one = rms(rows, 3, start, stop, lambda i: max(0.0, -i))
                    within(self, row["IdRms_" + kind], 1000 * one, 0.01, "IdRms")
                    if not rings:
                        within(self, row["IC1rms_" + kind], 1000 * rms(rows, 5, start, stop),
                               0.01, "IC1rms")
                    self.assertAlmostEqual(row["Usec_" + kind], row["A_" + kind] / math.sqrt(2),
                                           places=9)

    def test_switch_on_and_cold_start(self):
        for design, row in zip(DESIGNS, self.rows):
            for kind in ("full", "half"):
                with self.subTest(design=design, kind=kind):
                    _, on = self.hand[design, kind, "on"]
                    steady, _ = self.hand[design, kind, "steady"]
                    # From switch-on on: the run until settled, then the steady state.
                    for symbol, name, column in (("UC1On_", "highC1", 1),
                                                 ("UoutOn_", "highOut", 2)):
                        want = max(self.highest(on, name), max(r[column] for r in steady))
                        within(self, row[symbol + kind], want, 0.02, symbol)
                    # The cold start goes on past tOn, to where nothing rises any more, and
                    # counts the unloaded limit the capacitors creep up to: never under what the
                    # circuit reaches in half a minute (within the 2 % of the plain run's own
                    # steps), never above both that and A.
                    _, cold = self.hand[design, kind, "cold"]
                    for symbol, name in (("UC1Cold_", "highC1"), ("UoutCold_", "highOut")):
                        high = self.highest(cold, name)
                        self.assertGreaterEqual(row[symbol + kind], high * 0.98, symbol)
                        self.assertLessEqual(row[symbol + kind],
                                             max(high, row["A_" + kind]) * 1.001, symbol)

    def test_slow_switch_on_reaches_the_steady_state(self):
        # A large C and a light load: the output still rises after 6 s; the switch-on goes on
        # until it has settled, so its peak is no lower than the steady output's mean.
        (row,) = simulated(design_args((10, 600, 470, 0.1)))
        for kind in ("full", "half"):
            self.assertGreater(row["tOn_" + kind], 6)
            self.assertGreaterEqual(row["UoutOn_" + kind], row["Uout_" + kind])
            self.assertGreaterEqual(row["UC1On_" + kind], row["Uout_" + kind])

    def test_resonance_warnings(self):
        # k = 1 puts f0 = 1/(2π·√(2.5·1e-6)) = 100.7 Hz on the 100 Hz ripple (and the half-wave
        # choke's 50.3 Hz on its 50 Hz); k = 2 puts the input network's √2·f0 there.
        def notices(p):
            (row,) = simulated(design_args((60, 300, 16, p)))
            return row, " ".join(n["text"] for n in row["notices"])
        row, text = notices(4)
        self.assertIn("Częstotliwość tętnień z prostownikiem pełnookresowym (100 Hz) leży w "
                      "granicach 25 % od rezonansu filtra (f0_full = 100.7 Hz)", text)
        self.assertIn("(f0_half = 50.33 Hz)", text)
        self.assertLess(row["kSim_full"], 1)
        self.assertIn("Filtr z prostownikiem pełnookresowym wzmacnia przydźwięk", text)
        _, text = notices(2)
        self.assertIn("(f0in_full = 100.7 Hz)", text)
        self.assertNotIn("f0_full =", text)
        row, text = notices(0.05)
        self.assertGreater(row["kSim_full"], 1)
        self.assertNotIn("rezonansu", text)
        self.assertNotIn("wzmacnia", text)


# One rectifier by hand for the figures of each part's rating: C1 through a 0 V source of its
# own (vc1), so that its current is measured, not inferred; ngspice's tolerance a tenth of its
# default; steps of at most `step`; the highest voltages and the settled state's extremes and
# currents by ngspice's own measurements over the last `window` seconds.
HAND_RATED = """* by hand, rated
{source}vc1 p q 0
c1 q 0 {C}u ic={ic}
l1 p out {L} ic={il}
c2 out 0 {C}u ic={ic2}
{load}
.model dsi D(IS=7.03n RS=0.0342 N=1.81)
.options rshunt=1e9 reltol=1e-4
.save v(p) v(out) i(vs) i(vc1)
.tran {step} {stop} 0 {step} uic
.control
run
meas tran highC1 max v(p)
meas tran highOut max v(out)
meas tran maxOut max v(out) from={since} to={stop}
meas tran minOut min v(out) from={since} to={stop}
meas tran meanOut avg v(out) from={since} to={stop}
meas tran rmsC1 rms i(vc1) from={since} to={stop}
meas tran maxSource max i(vs) from={since} to={stop}
meas tran minSource min i(vs) from={since} to={stop}
.endc
.end
"""


def hand_rated(design, row, full, stop, step, window=0.1, cold=False, ic=None, ic2=None):
    """The measurements of HAND_RATED for the design's rectifier: from discharged capacitors
    (`ic` 0, the switch-on; with `cold`, without the load) or from `ic`, `ic2` and the load
    current in the choke, as ngspice printed them."""
    ia, uwe, c, p = design
    kind = "full" if full else "half"
    source = HAND_SOURCE[full].format(A=row["A_" + kind], rs=uwe / ia * 1000 / 50)
    netlist = HAND_RATED.format(
        source=source, C=c, L=row["Lfull" if full else "Lhalf"], ic=ic or 0,
        ic2=ic2 if ic2 is not None else (ic or 0), il=ia / 1000 if ic else 0,
        load="" if cold else f"rload out 0 {uwe / ia * 1000}", step=step, stop=stop,
        since=stop - window)
    directory = tempfile.mkdtemp()
    try:
        path = os.path.join(directory, "rated.cir")
        with open(path, "w") as f:
            f.write(netlist)
        out = subprocess.run(["ngspice", "-b", path], capture_output=True, timeout=300,
                             cwd=directory).stdout.decode()
    finally:
        shutil.rmtree(directory)
    found = dict(re.findall(r"^(\w+)\s*=\s*(\S+)", out, re.M))
    return {name: float(found[name.lower()]) for name in
            ("highC1", "highOut", "maxOut", "minOut", "meanOut", "rmsC1", "maxSource",
             "minSource")}


class RatedFigures(unittest.TestCase):
    """The figures a part is rated by, each against a plain ngspice run written here, on the
    designs where they went wrong: a cold start that stopped too early, hum at the ripple's
    harmonics, C1's ripple current, the diode's peak and a switch-on that ran at coarse steps."""

    COLD = [((5.20733, 304.303, 297.694, 0.0273438), False), ((14.1549, 193.344, 191.793,
                                                                0.0126496), True)]
    # The ringing of these networks (Q in the thousands, on a harmonic of the ripple) takes tens
    # of seconds to settle and some 20,000 steps a period to resolve: too long a run for here.
    # Their expected figures are those of a plain-ngspice reference run elsewhere (a state
    # accepted when it repeats over 40 periods, 20,000 steps a period): the 300 Hz component
    # alone of the output's ripple, 5.19 V of 764.7 V; C1's ripple current.
    RINGING_HUM = ((10.6063, 764.696, 83.9506, 0.236203), True, 100 * 5.19 / 764.696)
    RINGING_CURRENT = [((68.4589, 461.203, 176.392, 4.79485), 1329.8),
                       ((60.6675, 674.438, 422.432, 1.63632), 489.3)]
    # Designs that settle within a second from near their state, by hand here.
    HUM = [((60, 300, 16, 8), False)]
    # All four diodes of the bridge conduct at once here.
    RIPPLE_CURRENT = [((609.648, 82.5742, 3.12675, 0.0429611), True)]
    PEAK = ((502.777, 115.246, 2.77033, 0.126837), True)
    SWITCH_ON = ((10.6063, 764.696, 83.9506, 0.236203), True)

    @classmethod
    def setUpClass(cls):
        designs = {d for d, _ in cls.COLD + cls.HUM + cls.RIPPLE_CURRENT + cls.RINGING_CURRENT
                   + [cls.PEAK, cls.SWITCH_ON]}
        with concurrent.futures.ThreadPoolExecutor(6) as pool:
            rows = dict(zip(designs, pool.map(
                lambda d: simulated(design_args(d) + ["--jobs", "1"])[0], designs)))
            cls.rows = rows
            jobs = {}
            # The unloaded charge after half a minute and after ten seconds (the valves' heating
            # time): no figure may be lower.
            for (design, full), stop in zip(cls.COLD, (30, 10)):
                jobs["cold", design] = pool.submit(hand_rated, design, rows[design], full, stop,
                                                   "100u", cold=True)
            # From the capacitors at Uwe and Uout and the load current in the choke, until the
            # ripple's shape has settled (the mean hardly moves from there).
            for design, full in cls.HUM + cls.RIPPLE_CURRENT + [cls.PEAK]:
                kind = "full" if full else "half"
                row = rows[design]
                jobs["steady", design, full] = pool.submit(
                    hand_rated, design, row, full, 1, "5u", ic=design[1],
                    ic2=row["Uout_" + kind])
            design, full = cls.SWITCH_ON
            jobs["on"] = pool.submit(hand_rated, design, rows[design], full,
                                     rows[design]["tOn_full"], "5u")
            cls.hand = {key: job.result() for key, job in jobs.items()}

    def test_cold_start_reaches_the_unloaded_charge(self):
        for design, full in self.COLD:
            kind = "full" if full else "half"
            with self.subTest(design=design):
                row = self.rows[design]
                hand = self.hand["cold", design]
                # Never under what the circuit reaches, never above the source's peak.
                self.assertGreaterEqual(row["UC1Cold_" + kind], hand["highC1"])
                self.assertGreaterEqual(row["UoutCold_" + kind], hand["highOut"])
                self.assertLessEqual(row["UC1Cold_" + kind], row["A_" + kind])
        # 14.1549 mA: the unloaded charge tops Umin = 212.7 V, which the early stop hid.
        row = self.rows[self.COLD[1][0]]
        self.assertGreater(self.hand["cold", self.COLD[1][0]]["highC1"], row["Umin"])
        self.assertTrue(any("UC1Cold_full" in n["text"] for n in row["notices"]))

    def test_hum_with_every_harmonic(self):
        design, _, component = self.RINGING_HUM
        row = self.rows[design]
        self.assertGreater(row["humOutPk_full"], component)
        self.assertLess(row["humOutPk_full"], 1.1 * component)
        self.assertTrue(any("humOutPk_full = " in n["text"] for n in row["notices"]))
        for design, full in self.HUM:
            kind = "full" if full else "half"
            with self.subTest(design=design, kind=kind):
                row = self.rows[design]
                hand = self.hand["steady", design, full]
                pk = 100 * (hand["maxOut"] - hand["minOut"]) / 2 / hand["meanOut"]
                within(self, row["humOutPk_" + kind], pk, 0.02, "humOutPk")
                # Far above the ripple-frequency component, above p, and the warning says so.
                self.assertGreater(row["humOutPk_" + kind], 2 * row["humOut_" + kind])
                self.assertGreater(row["humOutPk_" + kind], design[3])
                self.assertTrue(any(f"humOutPk_{kind} = " in n["text"] and "przekracza" in
                                    n["text"] for n in row["notices"]), row["notices"])

    def test_ripple_current_of_c1_itself(self):
        for design, full in self.RIPPLE_CURRENT:
            kind = "full" if full else "half"
            with self.subTest(design=design):
                hand = self.hand["steady", design, full]
                within(self, self.rows[design]["IC1rms_" + kind], 1000 * hand["rmsC1"], 0.01,
                       "IC1rms")
        for design, expected in self.RINGING_CURRENT:
            with self.subTest(design=design):
                within(self, self.rows[design]["IC1rms_full"], expected, 0.01, "IC1rms")

    def test_resonance_at_the_ripples_harmonics(self):
        # f0 = 1/(2π·√(L·C)) = 424.7 Hz and f0in = √2·f0 = 600.7 Hz: the 4th harmonic of the
        # 100 Hz ripple (400 Hz) lies within 25 % of f0, the 5th (500 Hz) of both; the ripple
        # itself and the 2nd and 3rd of neither.
        design = self.RINGING_CURRENT[0][0]
        row = self.rows[design]
        within(self, row["f0_full"], 424.7, 1e-3, "f0")
        text = " ".join(n["text"] for n in row["notices"])
        self.assertIn("4. harmoniczna tętnień z prostownikiem pełnookresowym (400 Hz) leży w "
                      "granicach 25 % od rezonansu filtra (f0_full = 424.7 Hz): filtr może "
                      "wzmacniać przydźwięk.", text)
        self.assertIn("5. harmoniczna tętnień z prostownikiem pełnookresowym (500 Hz) leży w "
                      "granicach 25 % od rezonansu filtra (f0_full = 424.7 Hz i f0in_full = "
                      "600.7 Hz)", text)
        for absent in ("Częstotliwość tętnień z prostownikiem pełnookresowym", "2. harmoniczna",
                       "3. harmoniczna"):
            self.assertNotIn(absent, text)

    def test_diode_peak(self):
        design, full = self.PEAK
        hand = self.hand["steady", design, full]
        peak = 1000 * max(hand["maxSource"], -hand["minSource"])
        within(self, self.rows[design]["IdPeak_full"], peak, 0.005, "IdPeak")

    def test_switch_on_at_fine_steps(self):
        design, _ = self.SWITCH_ON
        row = self.rows[design]
        hand = self.hand["on"]
        within(self, row["UoutOn_full"], hand["highOut"], 0.01, "UoutOn")
        within(self, row["UC1On_full"], hand["highC1"], 0.01, "UC1On")


# The full-wave supplies of DESIGN by hand, each rectifier as the README describes it: the
# winding's source(s) of amplitude A (each half of a centre-tapped one), 60 ohm (1/50 of the
# load) in each conducting path, from the capacitors at Uwe and the load current in the choke
# for four seconds in steps of 10 us; v(C1), v(C2), the currents of the winding's sources
# (into the first's positive end, out of the second's: each sign a path's) and the reverse
# voltage of each diode or anode. (wrdata joins "a -b" into one expression: no minus signs.)
HAND_SUPPLY = """* by hand: {what}
{parts}
c1 p 0 50u ic=300
l1 p out 1.0666666666666667 ic=0.1
c2 out 0 50u ic=300
rload out 0 3000
.model dsi D(IS=7.03n RS=0.0342 N=1.81)
.options rshunt=1e9 reltol=1e-4
.tran 10u 4 0 10u uic
.control
run
linearize
wrdata DATA v(p) v(out) {currents} {reverse}
.endc
.end
"""
CENTRE_TAP = """vs a 0 sin(0 {A} 50)
vs2 0 b sin(0 {A} 50)
rs a aa 60
rs2 b bb 60
"""
# 58 V at 225 mA per anode: P = 0.225 / 58^1.5 = 0.225 / 441.7148 = 5.09378e-4 A/V^1.5.
PERVEANCE = 0.225 / 441.7148
HAND_RECTIFIERS = {
    "valve": (["--rectifier", "lampa", "--drop", "58@225"], CENTRE_TAP
              + f"b1 aa p I = {PERVEANCE}*pow(max(V(aa,p),0),1.5)\n"
              + f"b2 bb p I = {PERVEANCE}*pow(max(V(bb,p),0),1.5)",
              "i(vs) i(vs2)", "v(p)-v(aa) v(p)-v(bb)"),
    "silicon, centre tap": (["--winding", "ct"], CENTRE_TAP + "d1 aa p dsi\nd2 bb p dsi",
                            "i(vs) i(vs2)", "v(p)-v(aa) v(p)-v(bb)"),
    "silicon, bridge": ([], "vs a b sin(0 {A} 50)\nrs b c 60\nd1 a p dsi\nd2 c p dsi\n"
                        "d3 0 a dsi\nd4 0 c dsi", "i(vs) i(vs)",
                        "v(p)-v(a) v(p)-v(c) v(a) v(c)"),
}


class Rectifiers(unittest.TestCase):
    """The full-wave rectifiers --rectifier and --winding build, against ngspice on the
    circuits written here, and the data-sheet limits checked on them."""

    @classmethod
    def setUpClass(cls):
        def both(item):
            kind, (options, parts, currents, reverse) = item
            row = simulated(DESIGN + options + ["--jobs", "1"])[0]
            directory = tempfile.mkdtemp()
            try:
                netlist = HAND_SUPPLY.format(what=kind, parts=parts.format(A=row["A_full"]),
                                             currents=currents, reverse=reverse)
                return kind, (row, ngspice(netlist, directory))
            finally:
                shutil.rmtree(directory)
        with concurrent.futures.ThreadPoolExecutor(3) as pool:
            cls.runs = dict(pool.map(both, HAND_RECTIFIERS.items()))

    def test_steady_state_against_the_circuit_by_hand(self):
        for kind, (row, rows) in self.runs.items():
            with self.subTest(kind=kind):
                meanC1, _ = measure(rows, 1, 3.9, 4.0, 100)
                meanOut, rippleOut = measure(rows, 2, 3.9, 4.0, 100)
                within(self, meanC1, 300, 0.005, "mean v(C1) with the amplitude found")
                within(self, row["Uout_full"], meanOut, 0.005, "mean output")
                within(self, row["humOut_full"], 100 * rippleOut / meanOut, 0.005, "output hum")
                last = [r for r in rows if r[0] >= 3.9]
                peak = 1000 * max(max(-r[3], r[4]) for r in last)
                within(self, row["IdPeak_full"], peak, 0.005, "peak per anode or diode")
                # The winding's RMS current: each half's on a centre-tapped one.
                within(self, row["IsecRms_full"], 1000 * rms(rows, 3, 3.9, 4.0), 0.005,
                       "RMS current of the winding")
                # PIV is the settled state's and the switch-on's: never under the former, and
                # never above what C1's highest voltage over the source's lowest gives.
                reverse = max(max(r[5:]) for r in last)
                self.assertGreaterEqual(row["PIV_full"], reverse * 0.995)
                bound = row["UC1Cold_full"] + row["A_full"] * (1 if "bridge" in kind else 2)
                self.assertLessEqual(row["PIV_full"], bound * 1.005)

    def test_valve_drops_more_than_silicon(self):
        # Two anodes of 58 V at 225 mA take tens of volts more of the winding than two diodes.
        valve = self.runs["valve"][0]["A_full"]
        silicon = self.runs["silicon, centre tap"][0]["A_full"]
        self.assertGreater(valve - silicon, 20)

    def test_what_the_notice_says(self):
        text = " ".join(n["text"] for n in self.runs["valve"][0]["notices"])
        # The P fitted by hand above: 0.5094 mA/V^1.5.
        self.assertIn("z P = 0.5094 mA/V^1.5 dopasowanym do --drop 58 V przy 225 mA, bez "
                      "żarzenia, bez ograniczenia emisji i bez nagrzewania", text)
        self.assertIn("dwie anody na uzwojeniu z odczepem", text)
        self.assertIn("lampa prostownicza symulowana od razu gorąca", text)
        text = " ".join(n["text"] for n in self.runs["silicon, centre tap"][0]["notices"])
        self.assertIn("dwie diody krzemowe na uzwojeniu z odczepem", text)
        self.assertNotIn("od razu gorąca", text)

    def test_data_sheet_limits(self):
        row = self.runs["valve"][0]
        base = DESIGN + HAND_RECTIFIERS["valve"][0] + ["--simulate", "--format", "json"]
        # Each limit just under its figure (warned) and just over it (not), the warning naming
        # the figure, the limit and the rectifier.
        cases = [("--c1-max", 50, "C", " µF", True), ("--idc-max", 100, "Ia", " mA", True),
                 ("--peak-max", row["IdPeak_full"], "IdPeak_full", " mA", True),
                 ("--piv-max", row["PIV_full"], "PIV_full", " V", True),
                 ("--rt-min", 60, "--r-source", " Ω", False)]

        def notices(option, limit):
            r = run(base + [option, short_text(limit)])
            self.assertEqual(r.returncode, 0, r.stderr)
            return " ".join(n["text"] for n in json.loads(r.stdout)[0]["notices"])
        jobs = {}
        with concurrent.futures.ThreadPoolExecutor(4) as pool:
            for option, figure, *_ in cases:
                for factor in (0.9, 1.1):
                    jobs[option, factor] = pool.submit(notices, option, figure * factor)
        for option, figure, symbol, unit, largest in cases:
            with self.subTest(option=option):
                under, over = jobs[option, 0.9].result(), jobs[option, 1.1].result()
                warned, quiet = (under, over) if largest else (over, under)
                verb = "przekracza" if largest else "jest poniżej"
                limit = short_text(figure * (0.9 if largest else 1.1))
                rectifier = ("Z prostownikiem pełnookresowym, lampa prostownicza (dwie anody, "
                             "uzwojenie z odczepem): ")
                self.assertIn(f"{rectifier}{symbol} = {short_text(figure)}{unit} {verb} "
                              f"{option} {limit}{unit} z katalogu.", warned)
                self.assertNotIn(rectifier + symbol, quiet)
        # Without a limit, nothing is checked.
        self.assertFalse([n for n in row["notices"] if "z katalogu" in n["text"]])


class BatchOptions(unittest.TestCase):
    """Simulation options as columns of --from, each row its own, the option filling the rows
    whose cell is empty: the same figures as the same designs with the options."""

    def batch(self, command, text, options):
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "rows.csv")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            return run([command, "--from", path, "--simulate", "--format", "json"] + options)

    def same(self, got, expected):
        simulated = [k for k in expected if k.endswith(("_full", "_half")) or k in
                     ("gainMid", "gainAtF", "f3dB")]
        self.assertTrue(simulated)
        for key in simulated:
            self.assertEqual(got[key], expected[key], key)

    def test_rows_with_their_own_options(self):
        design = ["--ia", "60", "--uwe", "300", "--c", "16", "--p", "0.05"]
        cases = [
            ("filtr", "Ia,Uwe,C,p,r-choke [Ω],rectifier,drop\n60,300,16,0.05,100,,\n"
             "60,300,16,0.05,,,\n60,300,16,0.05,,lampa,58@225\n", ["--r-choke", "300"],
             [["filtr"] + design + ["--r-choke", "100"], ["filtr"] + design + ["--r-choke", "300"],
              ["filtr"] + design + ["--r-choke", "300", "--rectifier", "lampa", "--drop",
                                    "58@225"]]),
            ("pentak", "f,ra [kΩ]\n40,30\n40,50\n", PENTAK_B[3:],
             [PENTAK_B + ["--ra", "30"], PENTAK_B + ["--ra", "50"]]),
        ]
        for command, text, options, alone in cases:
            with self.subTest(command=command):
                r = self.batch(command, text, options)
                self.assertEqual(r.returncode, 0, r.stderr)
                rows = json.loads(r.stdout)
                self.assertEqual(len(rows), len(alone))
                for row, args in zip(rows, alone):
                    self.same(row, simulated(args)[0])
        # Each row's notice says what it was simulated with.
        r = self.batch(*cases[0][:3])
        notes = [" ".join(n["text"] for n in row["notices"]) for row in json.loads(r.stdout)]
        self.assertIn("dławik o rezystancji 100 Ω (--r-choke)", notes[0])
        self.assertIn("dławik o rezystancji 300 Ω (--r-choke)", notes[1])
        self.assertIn("--drop 58 V przy 225 mA", notes[2])

    def test_a_cell_that_is_no_option_refuses_its_row(self):
        # Options that do not go together, and no column to mend them: before any row.
        r = self.batch("filtr", "Ia,Uwe,C,p\n60,300,16,0.05\n", ["--rectifier", "lampa"])
        self.assertEqual((r.returncode, r.stdout), (2, b""))
        self.assertIn("--drop", r.stderr.decode())
        # The valve's --drop from a column of the file, --rectifier from the command line.
        r = self.batch("filtr", "Ia,Uwe,C,p,drop\n60,300,16,0.05,58@225\n",
                       ["--rectifier", "lampa"])
        self.assertEqual(r.returncode, 0, r.stderr)
        self.same(json.loads(r.stdout)[0],
                  simulated(["filtr", "--ia", "60", "--uwe", "300", "--c", "16", "--p", "0.05",
                             "--rectifier", "lampa", "--drop", "58@225"])[0])
        r = self.batch("filtr", "Ia,Uwe,C,p,r-choke,winding\n60,300,16,0.05,-1,\n"
                       "60,300,16,0.05,100,\n60,300,16,0.05,,star\n", [])
        self.assertEqual(r.returncode, 1, r.stderr)
        self.assertIn("obliczenie odrzuciło 2 z 3 projektów", r.stderr.decode())
        rows = json.loads(r.stdout)
        for row, refused in zip(rows, ("kolumna r-choke", None, "kolumna winding")):
            notices = " ".join(n["text"] for n in row["notices"])
            if refused:
                # As the calculation refuses a design: no result at all.
                self.assertIn(refused, notices)
                self.assertIsNone(row["A_full"])
                self.assertIsNone(row["Umin"])
            else:
                self.assertIsNotNone(row["A_full"])

    def test_a_column_in_another_unit(self):
        r = self.batch("filtr", "Ia,Uwe,C,p,r-choke [mH]\n60,300,16,0.05,1\n", [])
        self.assertEqual((r.returncode, r.stdout), (2, b""))
        err = r.stderr.decode()
        self.assertEqual(err.count("\n"), 1, err)
        self.assertIn("r-choke [mH]", err)


class Streams(unittest.TestCase):
    def test_ngspice_says_nothing(self):
        r = run(DESIGN + ["--simulate", "--format", "csv"])
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stderr, b"")
        lines = r.stdout.decode().splitlines()
        self.assertEqual(len(lines), 2)
        self.assertTrue(lines[0].endswith(",f0_half,f0in_half,notice"))
        self.assertIn(",A_full,humC1_full,humOut_full,humC1Pk_full,humOutPk_full,kSim_full,"
                      "Uout_full,Usec_full,"
                      "IsecRms_full,IC1rms_full,IdPeak_full,IdRms_full,PIV_full,UoutOn_full,"
                      "UC1On_full,"
                      "tOn_full,UoutCold_full,UC1Cold_full,f0_full,f0in_full,A_half,", lines[0])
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

    def test_text_gives_simulated_figures_four_digits(self):
        # The simulation's own tolerance is about 0.1 %: its figures in text with 4 significant
        # digits, the numbers of its warnings too, and so f0 and f0in in their block; the
        # closed-form results with all of theirs; CSV with every digit of the simulated figures.
        args = ["filtr", "--ia", "60", "--uwe", "300", "--c", "16", "--p", "0.05", "--simulate"]
        text = run(args)
        self.assertEqual(text.returncode, 0, text.stderr)
        out = text.stdout.decode()
        self.assertIn("współpraca z prostownikiem pełnookresowym, wymagana indukcyjność dławika: "
                      "12.5 [H]\n", out)
        # 1 / (2 pi sqrt(12.5 H * 16 uF)) = 11.2539... Hz
        self.assertIn("częstotliwość rezonansowa dławika i kondensatora C f0: 11.25 [Hz]\n", out)
        simulated = out[out.index("symulacja z prostownikiem pełnookresowym"):]
        figures = re.findall(r"^(.*): (-?[\d.]+(?:E[-+]\d+)?)(?: \[.*\])?$", simulated, re.M)
        self.assertGreater(len(figures), 25)
        for caption, number in figures:
            digits = number.split("E")[0].replace("-", "").replace(".", "").strip("0")
            self.assertLessEqual(len(digits), 4, caption + ": " + number)
        self.assertIn("średnie napięcie wyjściowe: 300 [V]\n", simulated)
        err = text.stderr.decode()
        self.assertIn("(humOut_half = 0.1001 %)", err)
        # The switch-on takes C1 and the output above Umin, a cold start both capacitors, for
        # the reason the warning gives.
        self.assertRegex(err, r"Po włączeniu z prostownikiem pełnookresowym napięcia na "
                              r"kondensatorze C1 \(UC1On_full = [\d.]+ V\) i na wyjściu "
                              r"\(UoutOn_full = [\d.]+ V\) przekraczają napięcie pracy "
                              r"kondensatorów Umin = 330 V\.")
        self.assertRegex(err, r"Przy zimnym starcie z prostownikiem półokresowym napięcia na "
                              r"kondensatorze C1 \(UC1Cold_half = [\d.]+ V\) i na wyjściu "
                              r"\(UoutCold_half = [\d.]+ V\) przekraczają napięcie pracy "
                              r"kondensatorów Umin = 330 V: lampy nie pobierają prądu, dopóki się "
                              r"nagrzewają")
        (row,) = csv.DictReader(io.StringIO(run(args + ["--format", "csv"]).stdout.decode()))
        self.assertGreater(len(row["humOut_full"].replace(".", "").strip("0")), 8)
        self.assertAlmostEqual(float(row["f0_full"]), 1 / (2 * math.pi * math.sqrt(12.5 * 16e-6)),
                               places=10)
        self.assertEqual(short_text(float(row["humOut_full"])), re.search(
            r"przydźwięk na wyjściu: (\S+)", simulated).group(1))

    def test_what_was_simulated_is_said(self):
        # The source resistance by default 1/50 of the load: 300 V / 60 mA / 50 = 100 ohm; the
        # choke ideal unless --r-choke gives its resistance; the pentode's plate resistance
        # infinite unless --ra gives it.
        filtr = ["filtr", "--ia", "60", "--uwe", "300", "--c", "16", "--p", "0.05", "--simulate"]
        pentak = PENTAK_B + ["--simulate"]
        for args, extra, note in (
                (filtr, [], "Symulowano źródło o rezystancji 100 Ω na każdą przewodzącą ścieżkę "
                 "(przyjętej bez --r-source) i dławik idealny, bez rezystancji uzwojenia "
                 "(--r-choke 0)."),
                (filtr, ["--r-source", "20", "--r-choke", "0"], "Symulowano źródło o rezystancji "
                 "20 Ω na każdą przewodzącą ścieżkę (--r-source) i dławik idealny, bez "
                 "rezystancji uzwojenia (--r-choke 0)."),
                (filtr, ["--r-source", "20", "--r-choke", "100"],
                 "Symulowano źródło o rezystancji 20 Ω na każdą przewodzącą ścieżkę (--r-source) "
                 "i dławik o rezystancji 100 Ω (--r-choke)."),
                (pentak, [], "Symulowano lampę o nieskończonej rezystancji wewnętrznej (idealne "
                 "źródło prądu; podaje ją --ra)."),
                (pentak, ["--ra", "30"], None)):
            with self.subTest(args=args[0], extra=extra):
                text = run(args + extra)
                self.assertEqual(text.returncode, 0, text.stderr)
                (row,) = csv.DictReader(io.StringIO(run(args + extra + ["--format", "csv"])
                                                    .stdout.decode()))
                if note is None:
                    self.assertNotIn("MODEL SYMULACJI", text.stderr.decode())
                    self.assertNotIn("Symulowano", row["notice"])
                    continue
                self.assertIn(f"MODEL SYMULACJI: {note}\n", text.stderr.decode())
                self.assertTrue(row["notice"].startswith(note + " "), row["notice"])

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
        # 10^21 H. The bridge holds C1 and the choke keeps its current for ever, which is a
        # periodic state, but one that no switch-on reaches in a minute; the half-wave
        # rectifier's C1 swings without bound and has no steady state at all.
        r = run(["filtr", "--ia", "100", "--uwe", "300", "--c", "1e-9", "--p", "0.1",
                 "--simulate", "--format", "json"])
        self.assertEqual(r.returncode, 1)
        (row,) = json.loads(r.stdout)
        texts = [n["text"] for n in row["notices"]]
        self.assertTrue(any(t.startswith("Symulacja z prostownikiem półokresowym nie powiodła "
                                         "się: nie znaleziono stanu ustalonego") for t in texts),
                        texts)
        self.assertTrue(any("nie ustaliło się w ciągu 60 s" in t for t in texts), texts)
        self.assertEqual(row["tOn_full"], 60)
        # The closed-form results and f0 stay, the half-wave's simulated figures are empty.
        halves = [k for k in row if k.endswith("_half")]
        self.assertEqual([k for k in halves if row[k] is not None], ["f0_half", "f0in_half"])
        self.assertIsNotNone(row["A_full"])
        self.assertIn("symulacja nie powiodła się dla 1 z 1 projektów", r.stderr.decode())

    def test_pentak(self):
        row = simulated(PENTAK_B)[0]
        self.assertAlmostEqual(row["gainMid"], 20 * math.log10(9e-3 * 7500), places=9)
        self.assertLess(row["gainAtF"], -3)
        self.assertGreater(row["f3dB"], 40)
        self.assertAlmostEqual(row["fcCs"], 3.141 * 40 / (2 * math.pi * 2.5), places=9)
        self.assertAlmostEqual(row["fcL"], 40 * 6.28 / (2 * math.pi), places=9)
        # The cathode carries Ia + Is2: its transconductance is S·(40 + 5)/40.
        self.assertAlmostEqual(row["fcCk"],
                               (1 + 9e-3 * 45 / 40 * 2500 / 9) * 40 / (2 * math.pi * 0.2),
                               places=9)
        self.assertAlmostEqual(row["lossCs"] + row["lossL"] + row["lossCk"], row["gainAtF"],
                               places=9)
        # What was simulated (an infinite plate resistance), then the warning.
        model, notice = row["notices"]
        self.assertEqual(model["title"], "MODEL SYMULACJI")
        self.assertRegex(notice["text"], r"^Wzmocnienie przy f = 40 Hz \(gainAtF = -[\d.]+ dB\) "
                                         r"jest niższe niż -3 dB")
        # The plate resistance, in kOhm, loads the anode: mid-band S·(Ro ∥ ra).
        with_ra = simulated(PENTAK_B + ["--ra", "30"])[0]
        self.assertAlmostEqual(with_ra["gainMid"],
                               20 * math.log10(9e-3 * 7500 * 30e3 / (7500 + 30e3)), places=9)


class StartFiles(unittest.TestCase):
    """ngspice's start-up files of the user's folder, home or set-up never run: a marker
    command in them leaves no file, and a changed option no figure changed."""
    # The second worked example: A_full is 335.573 instead of 335.912 with temp=150.
    ARGS = ["filtr", "--ia", "60", "--uwe", "300", "--c", "16", "--p", "0.05", "--simulate",
            "--format", "csv"]

    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.marker = os.path.join(self.dir, "RAN")
        self.tmp = self.folder("tmp")
        self.clean = self.run_in(self.folder("clean"), self.folder("cleanhome"))
        self.assertEqual(self.clean.returncode, 0, self.clean.stderr)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def folder(self, name):
        path = os.path.join(self.dir, name)
        os.makedirs(path, exist_ok=True)
        return path

    def start_file(self, folder, name=".spiceinit"):
        with open(os.path.join(folder, name), "w") as f:
            f.write(f"*\nshell touch {self.marker}\noption temp=150\n")
        return folder

    def run_in(self, cwd, home, env=None, prefix=()):
        return run(self.ARGS, {"HOME": home, "TMPDIR": self.tmp, **(env or {})}, cwd=cwd,
                   prefix=prefix)

    def assert_untouched(self, r):
        ran = os.path.exists(self.marker)
        if ran:
            os.remove(self.marker)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertFalse(ran, "a start-up file's command ran")
        self.assertEqual(r.stdout, self.clean.stdout)
        # The private folder of the run goes with it.
        self.assertEqual(os.listdir(self.tmp), [])

    def test_folder_home_and_variables(self):
        scripts = self.start_file(self.folder("lib/scripts"), "spinit")
        for what, cwd, home, env in (
                ("current folder", self.start_file(self.folder("here")), self.folder("h1"), {}),
                ("HOME", self.folder("there"), self.start_file(self.folder("h2")), {}),
                ("SPICE_LIB_DIR", self.folder("y"), self.folder("h4"),
                 {"SPICE_LIB_DIR": os.path.dirname(scripts), "SPICE_SCRIPTS": scripts})):
            with self.subTest(what=what):
                self.assert_untouched(self.run_in(cwd, home, env))

    def test_home_of_the_password_database(self):
        # ngspice 39 reads the home that getpwuid names, whatever $HOME says: a private mount
        # namespace puts a start file there without touching the real one (as root, or as the
        # root of a namespace of one's own).
        namespace = ["unshare", "--mount", "--propagation", "private"]
        if os.getuid() != 0:
            namespace[1:1] = ["--user", "--map-root-user"]
        home = pwd.getpwuid(0).pw_dir
        fake = self.start_file(self.folder("pwhome"))
        bind = 'mount --bind "$0" "$1" && exec "$2" "${@:3}"'
        if shutil.which("unshare") is None or subprocess.run(
                namespace + ["bash", "-c", bind, fake, home, "true"],
                capture_output=True).returncode != 0:
            self.skipTest("no private mount namespace here")
        self.assert_untouched(self.run_in(self.folder("w"), self.folder("h"),
                                          prefix=namespace + ["bash", "-c", bind, fake, home]))

    @unittest.skipUnless(os.getuid() == 0, "needs another user (nobody) to swap the folder")
    @changes_user
    def test_folder_swapped_by_another_user(self):
        # The folder of temporary files writable by all, without the sticky bit: nobody renames
        # the private folder and puts one of theirs, or a link, under its name. The run works
        # on in its own folder, which then goes too, wherever it was renamed to.
        try:
            nobody = pwd.getpwnam("nobody")
        except KeyError:
            self.skipTest("no user nobody")
        base = folder_for_nobody()
        if base is None:
            self.skipTest("no folder that nobody may enter")
        # The system's Python, which nobody may run (this one may be in a home of root's).
        python = "/usr/bin/python3"
        if not os.access(python, os.X_OK):
            self.skipTest("no /usr/bin/python3 for nobody")
        self.addCleanup(shutil.rmtree, base)
        tmp = os.path.join(base, "tmp")
        os.mkdir(tmp)
        os.chmod(tmp, 0o777)
        root_only = os.path.join(base, "root-only")
        os.mkdir(root_only, 0o700)
        self.start_file(root_only)

        # 120 pentak designs in one worker at a time: a new worker after every 50 enters the
        # folder long after it was swapped.
        sweep = ["pentak", "--f", "20:80:120"] + PENTAK_B[3:] + ["--simulate", "--format",
                                                                 "csv", "--jobs", "1"]
        clean = run(sweep, {"TMPDIR": self.tmp})
        self.assertEqual(clean.returncode, 0, clean.stderr)
        self.enterContext(one_test_as("nobody"))
        for how in ("start file", "link"):
            with self.subTest(how=how):
                attacker = subprocess.Popen(
                    [python, "-c", ATTACKER, tmp, how.split()[0], root_only],
                    stdout=subprocess.PIPE, preexec_fn=becoming(nobody), cwd=base)
                self.addCleanup(attacker.kill)
                self.assertEqual(attacker.stdout.readline(), b"ready\n")
                if how == "link":
                    # Ended while it runs, the run empties its own folder, not the link's.
                    p = subprocess.Popen([BINARY] + sweep[:2] + ["20:80:10000"] + sweep[3:],
                                         env={**os.environ, "LANG": "C.UTF-8", "TMPDIR": tmp},
                                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                    self.addCleanup(p.kill)
                    attacker.stdout.readline()
                    p.send_signal(signal.SIGINT)
                    self.assertEqual(p.wait(timeout=30), -signal.SIGINT, p.stderr.read())
                    p.stderr.close()
                else:
                    r = run(sweep, {"TMPDIR": tmp})
                    self.assertEqual((r.returncode, r.stdout), (0, clean.stdout), r.stderr)
                attacker.kill()
                swapped = attacker.stdout.read()
                attacker.wait()
                attacker.stdout.close()
                self.assertTrue(how == "link" or swapped, "the folder was never swapped")
                self.assertTrue(os.path.exists(os.path.join(root_only, ".spiceinit")))
                self.assertFalse(os.path.exists(self.marker), "a start file of nobody's ran")
                self.assertFalse(os.path.exists(os.path.join(base, "PWNED_ID")),
                                 "nobody's start file ran")
                # Nothing of the run's is left: what is there is nobody's, but for a folder
                # renamed in the moment between its making and its opening, which the run
                # then leaves empty for another.
                for entry in os.listdir(tmp):
                    path = os.path.join(tmp, entry)
                    if os.lstat(path).st_uid != nobody.pw_uid:
                        self.assertTrue(os.path.isdir(path) and not os.path.islink(path)
                                        and os.listdir(path) == [], entry)
                    subprocess.run(["rm", "-rf", path], check=True)

    def test_names_are_the_users_folders(self):
        here = self.start_file(self.folder("designs"))
        with open(os.path.join(here, "b.csv"), "w") as f:
            f.write("C\n16\n")
        r = run(self.ARGS[:5] + ["--p", "0.05", "--from", "b.csv", "--simulate", "--format", "csv"],
                {"TMPDIR": self.tmp}, cwd=here)
        self.assert_untouched(r)
        r = run(self.ARGS[:-2] + ["--plot", "p.svg"], {"TMPDIR": self.tmp}, cwd=here)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertTrue(os.path.isfile(os.path.join(here, "p.svg")))
        self.assertFalse(os.path.exists(self.marker))


def pty_chunks(master):
    """What a pseudo-terminal's other side writes, until it closes (Linux then reads EIO)."""
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:
            return
        if not chunk:
            return
        yield chunk


def folder_for_nobody():
    """A new folder that `nobody` may enter (every folder above it lets others through), or
    None where there is none: the clone may live in a folder of its owner's alone."""
    for root in (tempfile.gettempdir(), "/tmp", "/var/tmp", "/dev/shm"):
        path = os.path.realpath(root)
        above = [path]
        while above[-1] != "/":
            above.append(os.path.dirname(above[-1]))
        if os.path.isdir(path) and all(os.stat(p).st_mode & 0o001 for p in above):
            folder = tempfile.mkdtemp(dir=path)
            os.chmod(folder, 0o755)
            return folder
    return None


# The other user's side: each private folder that appears in the folder of temporary files is
# renamed, and in its place comes a folder of theirs whose .spiceinit runs a command, or with
# "link", a link to a folder that only root may write.
ATTACKER = """
import os, sys, time
tmp, how, target = sys.argv[1:]
pwned = os.path.join(os.path.dirname(tmp), "PWNED_ID")
done = set()
end = time.monotonic() + 60
print("ready", flush=True)
while time.monotonic() < end:
    for name in os.listdir(tmp):
        if not name.startswith("lampowe-ngspice-") or name in done:
            continue
        try:
            os.rename(os.path.join(tmp, name), os.path.join(tmp, "moved-" + name))
        except OSError:
            continue
        done.add(name)
        if how == "link":
            os.symlink(target, os.path.join(tmp, name))
        else:
            os.mkdir(os.path.join(tmp, name))
            with open(os.path.join(tmp, name, ".spiceinit"), "w") as f:
                f.write(f"*\\nshell id > {pwned}\\n")
        print(name, flush=True)
    time.sleep(0.001)
"""


def children(pid):
    """The processes whose parent is `pid`."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            found.append(int(entry))
    return found


class Workers(unittest.TestCase):
    def test_as_many_as_the_cores_it_may_use(self):
        allowed = sorted(os.sched_getaffinity(0))
        args = [BINARY, "filtr", "--ia", "60", "--uwe", "300", "--c", "10:40:8", "--p", "0.05",
                "--simulate", "--format", "csv"]
        for cores in ({allowed[0]}, set(allowed[:2])):
            with self.subTest(cores=len(cores)):
                p = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     preexec_fn=lambda: os.sched_setaffinity(0, cores))
                most = 0
                while p.poll() is None:
                    most = max(most, len(children(p.pid)))
                out, err = p.communicate()
                self.assertEqual(p.returncode, 0, err)
                self.assertEqual(most, len(cores))


def gone(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except OSError:
        return True


# Three filtr designs: C = 16 uF is "c1 p 0 1.6e-05 " in the netlist, 18 and 20 uF the others.
THREE = ["filtr", "--ia", "60", "--uwe", "300", "--c", "16:20:3", "--p", "0.05", "--simulate"]
FIRST = "c1 p 0 1.6e-05 "


@unittest.skipIf(STANDIN is None, "no stand-in library given")
class AroundTheWorkers(unittest.TestCase):
    """The run and its workers, with a stand-in simulator that answers, sleeps or exits."""

    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.tmp = os.path.join(self.dir, "tmp")
        os.mkdir(self.tmp)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def env(self, plan):
        env = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
        env.update(LANG="C.UTF-8", LAMPOWE_LIBNGSPICE=STANDIN, LAMPOWE_STANDIN_PLAN=plan,
                   TMPDIR=self.tmp)
        return env

    def start(self, args, plan, **streams):
        return subprocess.Popen([BINARY] + args, env=self.env(plan), **streams)

    def strays(self):
        """The processes of this test's runs still there: they alone have its TMPDIR."""
        mark = f"TMPDIR={self.tmp}".encode()
        found = []
        for entry in os.listdir("/proc"):
            try:
                with open(f"/proc/{entry}/environ", "rb") as f:
                    if mark in f.read().split(b"\0") and not gone(entry):
                        found.append(entry)
            except OSError:
                pass
        return found

    def wait_for_workers(self, p, count):
        deadline = time.monotonic() + 10
        while len(children(p.pid)) < count:
            self.assertLess(time.monotonic(), deadline, "the workers did not start")
            time.sleep(0.01)
        return children(p.pid)

    def test_a_failed_write_ends_the_run_at_once(self):
        # The first design is answered at once, the others take a minute; the first row's
        # warning cannot be written (text format), or the reader has gone.
        plan = f"{FIRST}=answer;*=sleep:60"
        with open("/dev/full", "w") as full:
            for what, streams in (("standard error on /dev/full",
                                   dict(stdout=subprocess.DEVNULL, stderr=full)),
                                  ("a reader that has gone", dict(stdout=subprocess.PIPE,
                                                                  stderr=subprocess.PIPE))):
                with self.subTest(what=what):
                    began = time.monotonic()
                    p = self.start(THREE, plan, **streams)
                    if p.stdout:
                        p.stdout.close()
                    self.assertEqual(p.wait(timeout=30), 3)
                    self.assertLess(time.monotonic() - began, 2)
                    self.assertEqual(self.strays(), [])
                    if p.stderr:
                        self.assertIn("przerwany potok", p.stderr.read().decode())
                        p.stderr.close()
                    self.assertEqual(os.listdir(self.tmp), [])

    def test_signals_end_the_run_and_its_workers(self):
        plot = os.path.join(self.dir, "plot.svg")
        # Those whose default ends the program, a core dump too (none is made here).
        no_core = lambda: resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGQUIT, signal.SIGUSR1,
                    signal.SIGALRM, signal.SIGXCPU, signal.SIGABRT, signal.SIGKILL):
            with self.subTest(signal=sig):
                p = self.start(THREE + ["--plot", plot], "*=sleep:60", stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, preexec_fn=no_core)
                workers = self.wait_for_workers(p, 3)
                p.send_signal(sig)
                self.assertEqual(p.wait(timeout=5), -sig)
                # A worker ends with its parent, whatever ended that: SIGKILL too.
                deadline = time.monotonic() + 1
                while not all(gone(w) for w in workers) and time.monotonic() < deadline:
                    time.sleep(0.01)
                self.assertTrue(all(gone(w) for w in workers))
                self.assertEqual(self.strays(), [])
                p.stdout.close()
                p.stderr.close()
                # Nothing is left behind, but the private folder after a SIGKILL.
                self.assertEqual(os.listdir(self.dir), ["tmp"])
                if sig != signal.SIGKILL:
                    self.assertEqual(os.listdir(self.tmp), [])
                for left in os.listdir(self.tmp):
                    shutil.rmtree(os.path.join(self.tmp, left))

    def test_a_row_shows_as_soon_as_it_is_done(self):
        # The first design is answered at once, the two after it take a minute: its row is
        # read while the run goes on, and an interrupted run keeps it.
        plan = f"{FIRST}=answer;*=sleep:60"
        out_file = os.path.join(self.dir, "rows.csv")
        with open(out_file, "wb") as out:
            p = self.start(THREE + ["--format", "csv"], plan, stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL)
            q = self.start(THREE + ["--format", "csv"], plan, stdout=out,
                           stderr=subprocess.DEVNULL)
            try:
                self.assertTrue(p.stdout.readline().startswith(b"Ia,Uwe,C,p,"))
                self.assertTrue(p.stdout.readline().startswith(b"60,300,16,0.05,"))
                self.assertIsNone(p.poll())
                deadline = time.monotonic() + 20
                while open(out_file, "rb").read().count(b"\n") < 2:
                    self.assertLess(time.monotonic(), deadline, "no row in the file")
                    time.sleep(0.05)
                self.assertIsNone(q.poll())
                q.send_signal(signal.SIGINT)
                self.assertEqual(q.wait(timeout=5), -signal.SIGINT)
            finally:
                for run in (p, q):
                    if run.poll() is None:
                        run.kill()
                    run.wait()
                p.stdout.close()
        with open(out_file, "rb") as rows:
            lines = rows.read().split(b"\n")
        self.assertEqual(len(lines), 3, lines)
        self.assertTrue(lines[1].startswith(b"60,300,16,0.05,"))
        self.assertEqual(lines[2], b"")

    def test_a_worker_that_leaves_fails_no_other_design(self):
        sweep = ["filtr", "--ia", "60", "--uwe", "300", "--c", "16:75:60", "--p", "0.05",
                 "--simulate", "--format", "json", "--jobs", "1"]
        # Sixty designs for one worker: it is renewed after fifty; and ngspice of the first
        # design asks to be unloaded, so its worker ends after answering.
        for plan, failing in (("*=answer", []), (f"{FIRST}=exit;*=answer", [0])):
            with self.subTest(plan=plan):
                r = subprocess.run([BINARY] + sweep, env=self.env(plan), capture_output=True,
                                   timeout=120)
                rows = json.loads(r.stdout)
                self.assertEqual(len(rows), 60)
                failed = [i for i, row in enumerate(rows)
                          if any("nie powiodła się" in n["text"] for n in row["notices"])]
                self.assertEqual(failed, failing, r.stderr)
                self.assertNotIn(b"proces symulacji", r.stdout)

    @changes_user
    def test_a_limit_on_processes(self):
        # The limit counts every process of the user, so another run as that user (the
        # sanitized suite's, side by side with this one) would move it: as_user runs one at a
        # time.
        with as_user("nobody", BINARY, STANDIN) as nobody:
            self.limit_on_processes(nobody)

    def limit_on_processes(self, nobody):
        twenty = ["filtr", "--ia", "60", "--uwe", "300", "--c", "16:35:20", "--p", "0.05",
                  "--simulate", "--format", "csv", "--jobs", "4"]

        def run_as_nobody(more):
            # Counted at the last moment: processes of nobody's that no test here started
            # come and go.
            processes = nobody.processes() + more
            # Long enough for many attempts at the other workers (one each 0.1 s), which fail.
            env = self.env("*=sleep:0.002")
            env.update(LAMPOWE_LIBNGSPICE=nobody.loaded[0], TMPDIR=nobody.folder)
            # In a sanitized build, LeakSanitizer's check at the end needs a process of its
            # own, which the limit leaves no room for.
            if "ASAN_OPTIONS" in env:
                env["ASAN_OPTIONS"] += ":detect_leaks=0"
            return nobody.run(twenty, limits={resource.RLIMIT_NPROC: processes}, env=env,
                              capture_output=True, timeout=120)
        clean = subprocess.run([BINARY] + twenty, env=self.env("*=answer"), capture_output=True,
                               timeout=120)
        # Room for the program and one worker: every design is simulated, by that one.
        r = run_as_nobody(2)
        self.assertEqual((r.returncode, r.stdout, r.stderr),
                         (clean.returncode, clean.stdout, clean.stderr))
        # No room for a worker at all: one line, status 2, nothing printed.
        r = run_as_nobody(1)
        self.assertEqual((r.returncode, r.stdout), (2, b""))
        self.assertEqual(r.stderr.decode(), "lampowe filtr: nie można uruchomić procesu "
                         "symulacji: zasoby chwilowo niedostępne\n")

    def test_progress_line_on_a_terminal(self):
        # A design is some 80 analyses of the stand-in: 4 ms each makes it last about 0.3 s,
        # longer than the line's 0.1 s between updates, so each design done shows.
        master, slave = pty.openpty()
        p = self.start(["filtr", "--ia", "60", "--uwe", "300", "--c", "16:20:5", "--p", "0.05",
                        "--simulate", "--format", "csv", "--jobs", "1"], "*=sleep:0.004",
                       stdout=subprocess.PIPE, stderr=slave)
        os.close(slave)
        out = p.stdout.read()
        p.stdout.close()
        self.assertEqual(p.wait(timeout=60), 0)
        seen = b"".join(pty_chunks(master))
        os.close(master)
        self.assertEqual(out.count(b"\n"), 6)
        text = seen.decode()
        lines = [line for line in text.split("\r") if line]
        self.assertTrue(lines, repr(text))
        self.assertRegex(lines[0], r"^symulacja: 0 z 5 projektów\x1b\[K$")
        later = [line for line in lines if re.match(r"^symulacja: [1-4] z 5 ", line)]
        self.assertTrue(later, repr(text))
        for line in later:
            self.assertRegex(line, r"^symulacja: \d z 5 projektów, \d+\.\d (proj\./s|s/proj\.), "
                             r"zostało ok\. \d+ s\x1b\[K$")
        # Cleared at the end, the terminal's line as it was.
        self.assertTrue(text.endswith("\r\x1b[K"), repr(text))

    def progress_lines(self, plan, count, widths):
        """The progress line's drawings of a run of `count` designs on a terminal of
        widths[0] columns, resized to widths[-1] after the first three: those read before and
        those read after."""
        master, slave = pty.openpty()

        def columns(n):
            fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 24, n, 0, 0))
        columns(widths[0])
        # A filtr design runs some 90 analyses, each as long as the plan says.
        p = self.start(["filtr", "--ia", "60", "--uwe", "300", "--c", f"16:20:{count}", "--p",
                        "0.05", "--simulate", "--format", "csv", "--jobs", "1"], plan,
                       stdout=subprocess.DEVNULL, stderr=slave)
        os.close(slave)
        seen = b""
        before = None  # how much was read before the resizing
        for chunk in pty_chunks(master):
            seen += chunk
            if before is None and seen.count(b"\r") >= 3:
                before = len(seen)
                columns(widths[-1])
        os.close(master)
        self.assertEqual(p.wait(timeout=60), 0)

        def lines(data):
            return [line.removesuffix("\x1b[K") for line in data.decode().split("\r")
                    if line.removesuffix("\x1b[K")]
        return lines(seen[:before]), lines(seen[before:])

    def test_progress_line_within_a_narrow_terminal(self):
        # Each drawing fits the width the terminal has then, with a column to spare, so that
        # none wraps and leaves its first part on the screen.
        narrow, wider = self.progress_lines("*=sleep:0.002", 20, (40, 60))
        self.assertEqual(narrow[0], "symulacja: 0 z 20 projektów")
        for line in narrow:
            self.assertLess(len(line), 40, line)
        for line in wider:
            self.assertLess(len(line), 60, line)
        # What 40 columns had no room for, 60 have.
        self.assertTrue(any(re.fullmatch(r"symulacja: \d+ z 20 projektów, \d+\.\d proj\./s, "
                                         r"zostało ok\. \d+ s", line) for line in wider), wider)

    def test_progress_line_of_slow_designs(self):
        # Designs of more than a second show seconds a design, never "0.0 proj./s".
        lines = sum(self.progress_lines("*=sleep:0.02", 2, (100,)), [])
        self.assertIn("symulacja: 0 z 2 projektów", lines)
        self.assertTrue(any(re.fullmatch(r"symulacja: 1 z 2 projektów, \d+\.\d s/proj\., "
                                         r"zostało ok\. \d+ s", line) for line in lines), lines)

    def test_progress_line_follows_a_terminal_narrowed_during_a_design(self):
        # The first design is answered at once, the second sleeps far longer than the test:
        # narrowed from 80 to 40 columns meanwhile, the terminal gets a line that fits it while
        # that design still runs, and then no other while nothing changes.
        master, slave = pty.openpty()

        def columns(n):
            fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 24, n, 0, 0))
        columns(80)
        p = self.start(["filtr", "--ia", "60", "--uwe", "300", "--c", "16:18:2", "--p", "0.05",
                        "--simulate", "--format", "csv", "--jobs", "1"],
                       f"{FIRST}=answer;*=sleep:60", stdout=subprocess.DEVNULL, stderr=slave)
        os.close(slave)
        seen = b""

        def drawings(until, wait=10):
            """The lines drawn whole (each ends by clearing the rest of its line), read until
            `until` holds for them or `wait` seconds have passed."""
            nonlocal seen
            deadline = time.monotonic() + wait
            while True:
                # Its last part may be a drawing not yet read to its end.
                lines = [part.removesuffix("\x1b[K")
                         for part in seen.decode(errors="replace").split("\r")[1:]
                         if part.endswith("\x1b[K") and part != "\x1b[K"]
                left = deadline - time.monotonic()
                if until(lines) or left <= 0:
                    return lines
                if select.select([master], [], [], left)[0]:
                    seen += os.read(master, 65536)
        try:
            wide = drawings(lambda lines: any(line.startswith("symulacja: 1 z 2 projektów, ")
                                              for line in lines))
            self.assertTrue(any(len(line) >= 40 for line in wide), wide)
            columns(40)
            narrow = drawings(lambda lines: any(len(line) < 40 for line in lines[len(wide):]))
            self.assertIn("symulacja: 1 z 2 projektów", narrow[len(wide):], narrow)
            self.assertIsNone(p.poll())
            self.assertEqual(drawings(lambda lines: False, wait=1)[len(narrow):], [])
            self.assertIsNone(p.poll())
        finally:
            p.terminate()
            p.wait(timeout=10)
            os.close(master)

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
                     PENTAK_B + ["--simulate", "--rectifier", "lampa"],
                     ["filtr", "--ia", "1:2:101", "--uwe", "1:2:100", "--c", "1", "--p", "1",
                      "--simulate"]):
            with self.subTest(args=args):
                r = run(args)
                self.assertEqual(r.returncode, 2)
                self.assertEqual(r.stdout, b"")
                self.assertEqual(r.stderr.decode().count("\n"), 1, r.stderr)

    def test_rectifier_options(self):
        # Each refused before any row, in one line that names the option.
        sim = DESIGN + ["--simulate"]
        for args, option in ((sim + ["--rectifier", "lampa", "--drop", "58"], "--drop"),
                             (sim + ["--rectifier", "lampa", "--drop", "0@225"], "--drop"),
                             (sim + ["--rectifier", "lampa", "--drop", "58@-1"], "--drop"),
                             (sim + ["--rectifier", "lampa", "--drop", "58@"], "--drop"),
                             (sim + ["--rectifier", "lampa", "--drop", "1e-300@1"], "--drop"),
                             (sim + ["--rectifier", "lampa"], "--drop"),
                             (sim + ["--drop", "58@225"], "--rectifier lampa"),
                             (sim + ["--rectifier", "lampa", "--drop", "58@225", "--winding",
                                     "bridge"], "--winding bridge"),
                             (sim + ["--rectifier", "ge"], "--rectifier"),
                             (sim + ["--winding", "star"], "--winding"),
                             (sim + ["--piv-max", "0"], "--piv-max"),
                             (sim + ["--peak-max", "1", "--peak-max", "2"], "--peak-max"),
                             (DESIGN + ["--rt-min", "100"], "--rt-min"),
                             (DESIGN + ["--c1-max", "40"], "--c1-max"),
                             (DESIGN + ["--rectifier", "si"], "--rectifier")):
            with self.subTest(args=args[len(DESIGN):]):
                r = run(args)
                self.assertEqual((r.returncode, r.stdout), (2, b""))
                err = r.stderr.decode()
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn(option, err)


    def test_folder_of_temporary_files_that_does_not_exist(self):
        # Said so, never a private folder somewhere else; with it there, the run works.
        missing = "/nonexistent-lampowe/tmp"
        for fmt in ("text", "csv"):
            with self.subTest(fmt=fmt):
                r = run(DESIGN + ["--simulate", "--format", fmt], {"TMPDIR": missing})
                self.assertEqual((r.returncode, r.stdout), (2, b""))
                self.assertEqual(r.stderr.decode(), "lampowe filtr: folder plików tymczasowych "
                                 f"„{missing}” (TMPDIR) nie istnieje\n")


def fourier(points, frequency):
    """The mean and the amplitude at `frequency` of a curve given as (x, y) over whole periods
    of it, by the trapezoidal rule."""
    total = cosine = sine = 0.0
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        dx = x1 - x0
        for x, y in ((x0, y0), (x1, y1)):
            total += y * dx / 2
            cosine += y * math.cos(2 * math.pi * frequency * x) * dx / 2
            sine += y * math.sin(2 * math.pi * frequency * x) * dx / 2
    length = points[-1][0] - points[0][0]
    return total / length, 2 * math.hypot(cosine, sine) / length


def from_user_units(panel, u, v):
    """The value (x, y) at the point (u, v) of the panel, through its data-* attributes."""
    def value(t, axis):
        lo, hi, log = axis
        if log:
            return 10 ** (math.log10(lo) + t * (math.log10(hi) - math.log10(lo)))
        return lo + t * (hi - lo)
    bx, by, bw, bh = panel["box"]
    return value((u - bx) / bw, panel["x"]), value((by + bh - v) / bh, panel["y"])


class Plots(unittest.TestCase):
    """--simulate --plot: the curves that the simulation measured its figures on, drawn."""

    def setUp(self):
        self.dir = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.dir)

    def plot(self, args, name="plot.svg"):
        path = os.path.join(self.dir, name)
        r = run(args + ["--simulate", "--format", "csv", "--plot", path])
        data = None
        if os.path.exists(path):
            with open(path, "rb") as f:
                data = f.read()
        return r, list(csv.DictReader(io.StringIO(r.stdout.decode()))), data

    def test_filter_design(self):
        r, rows, svg = self.plot(DESIGN)
        self.assertEqual(r.returncode, 0, r.stderr)
        row = {k: float(v) for k, v in rows[0].items() if k != "notice"}
        drawn = panels(svg)
        self.assertEqual([sorted(c[0] for c in p["curves"]) for p in drawn],
                         [["vC1_full", "vC1_half"], ["vOut_full", "vOut_half"],
                          ["vC1Cold_full", "vC1On_full", "vOutCold_full", "vOutOn_full"],
                          ["vC1Cold_half", "vC1On_half", "vOutCold_half", "vOutOn_half"]])
        # The cold start's legend gives its figures, which count the unloaded limit that the
        # curve may end below.
        texts = [t.text for t in ET.fromstring(svg).iter(SVG + "text")]
        for kind in ("full", "half"):
            for symbol in ("UC1Cold_", "UoutCold_"):
                label = f"({symbol[:-1]} = {row[symbol + kind]:.4g} V)"
                self.assertEqual(sum(label in (t or "") for t in texts), 1, label)
        # Five ripple periods, in ms: 100 Hz full-wave, 50 Hz half-wave at 50 Hz mains; v(C1) in
        # V, the output's ripple in mV about its mean on a scale of its own.
        for panel, at_c1 in ((drawn[0], True), (drawn[1], False)):
            for symbol, series, runs in panel["curves"]:
                kind = symbol[-4:]
                ripple = 100 if kind == "full" else 50
                self.assertEqual(len(runs), 1, symbol)
                points = [from_user_units(panel, u, v) for u, v in runs[0]]
                self.assertAlmostEqual(points[0][0], 0, delta=0.05)
                self.assertAlmostEqual(points[-1][0], 5 * 1000 / ripple, delta=0.05)
                mean, amplitude = fourier(points, ripple / 1000)
                # The hum was measured over four ripple periods and these are the last five (the
                # one before them checked with them): at the output what is left of the filter's
                # own ringing (f0) weighs a little differently in five, a few per cent of a hum
                # twenty times smaller than C1's.
                if at_c1:
                    within(self, 100 * amplitude / mean, row["humC1_" + kind], 0.01, symbol)
                else:
                    self.assertLess(abs(mean), 0.01 * amplitude, symbol)
                    within(self, 100 * amplitude / 1000 / row["Uout_" + kind],
                           row["humOut_" + kind], 0.05, symbol)
        labels = marks(svg)
        self.assertEqual([list(m) for m in labels], [[], [], ["Umin = 330 V"], ["Umin = 330 V"]])
        for switch_on, kind, mark in ((drawn[2], "full", labels[2]), (drawn[3], "half", labels[3])):
            for symbol, series, runs in switch_on["curves"]:
                # A curve that rings faster than the pixels is drawn over a band of its lowest
                # and highest voltage in each pixel column: the band holds its samples.
                if symbol in switch_on["bands"]:
                    runs = [[p for run in switch_on["bands"][symbol] for p in run]]
                points = [from_user_units(switch_on, u, v) for u, v in runs[0]]
                # From discharged capacitors, over the time the switch-on took to settle (the
                # cold start, which rings on here, at least as long), and through the row's peak.
                pixel = (switch_on["x"][1] - switch_on["x"][0]) / switch_on["box"][2]
                self.assertAlmostEqual(points[0][0], 0, delta=pixel)
                self.assertEqual(min(v for u, v in points[:2]), 0)
                if "Cold" in symbol:
                    self.assertGreaterEqual(points[-1][0], row["tOn_" + kind] - 0.02)
                    self.assertLessEqual(points[-1][0], 60)
                else:
                    self.assertAlmostEqual(points[-1][0], row["tOn_" + kind], delta=0.02)
                name = {"vC1On": "UC1On_", "vOutOn": "UoutOn_", "vC1Cold": "UC1Cold_",
                        "vOutCold": "UoutCold_"}[symbol[:-5]]
                peak = min(v for u, v in runs[0])  # the highest voltage is the smallest y
                _, want = to_user_units(switch_on, 1, row[name + kind])
                self.assertLessEqual(abs(peak - want), 0.5, symbol)
            # Umin across the switch-on panel, at its value and with it.
            left, right = [tuple(map(float, xy[1:].split(",")))
                           for xy in mark["Umin = 330 V"].split()]
            _, want = to_user_units(switch_on, 1, row["Umin"])
            for u, v in (left, right):
                self.assertLessEqual(abs(v - want), 0.5)
            self.assertEqual((left[0], right[0]), (switch_on["box"][0],
                                                   switch_on["box"][0] + switch_on["box"][2]))
        # Where two curves coincide both show: each of a panel's four has a pattern of its own.
        root = ET.fromstring(svg)
        for g in [g for g in root.iter(SVG + "g") if "data-box" in g.attrib][2:]:
            dashes = [p.attrib.get("stroke-dasharray") for p in g.iter(SVG + "path")
                      if "data-symbol" in p.attrib]
            self.assertEqual(len(set(dashes)), 4, dashes)

    def test_amplifier_design(self):
        r, rows, svg = self.plot(PENTAK_B)
        self.assertEqual(r.returncode, 0, r.stderr)
        row = rows[0]
        (panel,) = panels(svg)
        self.assertTrue(panel["x"][2])
        ((symbol, series, (points,)),) = panel["curves"]
        self.assertEqual(symbol, "gainRel")
        f, f3db, at_f = float(row["f"]), float(row["f3dB"]), float(row["gainAtF"])
        # From f/10 to 100·f, climbing to the mid-band's 0 dB.
        for (u, v), x in ((points[0], f / 10), (points[-1], 100 * f)):
            self.assertLessEqual(abs(u - to_user_units(panel, x, 1)[0]), 0.5)
        self.assertLessEqual(abs(points[-1][1] - to_user_units(panel, f, 0)[1]), 0.5)
        # The curve passes gainAtF at f and -3 dB at f3dB, where their marks stand.
        labels = marks(svg)[0]
        for label, x, y in ((f"f = {row['f']} Hz", f, at_f),
                            (f"f3dB = {f3db:.4g} Hz", f3db, -3)):
            line = labels[label].split()
            u = float(line[0][1:].split(",")[0])
            self.assertLessEqual(abs(u - to_user_units(panel, x, 1)[0]), 0.5, label)
            before = max(p for p in points if p[0] <= u)
            after = min(p for p in points if p[0] > u)
            v = before[1] + (u - before[0]) / (after[0] - before[0]) * (after[1] - before[1])
            self.assertLessEqual(abs(v - to_user_units(panel, x, y)[1]), 0.5, label)
        self.assertIn("-3 dB", labels)

    def test_sweep_draws_the_simulated_columns(self):
        args = DESIGN[:6] + ["20:100:3"] + DESIGN[7:]
        r, rows, svg = self.plot(args + ["--plot-y", "k,kSim_full,humOut_half"])
        self.assertEqual(r.returncode, 0, r.stderr)
        drawn = panels(svg)
        # The simulated figures in panels of their own, the full-wave and the half-wave apart.
        self.assertEqual([sorted(c[0] for c in p["curves"]) for p in drawn],
                         [["k"], ["kSim_full"], ["humOut_half"]])
        self.assertEqual(ET.fromstring(svg).find(SVG + "title").text,
                         "lampowe filtr --simulate (ngspice): Ia = 100 mA, Uwe = 300 V, p = 0.1 %; "
                         "sieć 50 Hz, rezystancja źródła 1/50 obciążenia, "
                         "dławik idealny, bez rezystancji (--r-choke 0)")
        # p on the hum's panel, at its value.
        labels = marks(svg)
        self.assertEqual([list(m) for m in labels], [["k = 120"], [], ["p = 0.1 %"]])
        hum = drawn[2]
        for xy in labels[2]["p = 0.1 %"].split():
            self.assertLessEqual(abs(float(xy[1:].split(",")[1]) - to_user_units(hum, 50, 0.1)[1]),
                                 0.5)
        for panel in drawn:
            for symbol, series, (points,) in panel["curves"]:
                self.assertEqual(len(points), len(rows))
                for (u, v), row in zip(points, rows):
                    want = to_user_units(panel, float(row["C"]), float(row[symbol]))
                    self.assertLessEqual(math.dist((u, v), want), 0.5, symbol)

    def test_a_whole_simulated_sweep(self):
        # Every figure: the two rectifiers' panels apart and headed, each curve of a panel in
        # a pattern of its own (UoutCold and UC1Cold lie on one another), no axis title wider
        # than its panel, p on both hum panels; p swept along x is the line y = x.
        args = DESIGN[:6] + ["20:100:3"] + DESIGN[7:]
        r, rows, svg = self.plot(args)
        self.assertEqual(r.returncode, 0, r.stderr)
        root = ET.fromstring(svg)
        groups = [g for g in root.iter(SVG + "g") if "data-box" in g.attrib]
        drawn = panels(svg)
        full = [set(c[0] for c in p["curves"]) for p in drawn if any(
            c[0].endswith("_full") for c in p["curves"])]
        half = [set(c[0] for c in p["curves"]) for p in drawn if any(
            c[0].endswith("_half") for c in p["curves"])]
        self.assertTrue(full and half)
        for group in full + half:
            self.assertEqual(len({s[-5:] for s in group}), 1, group)
        self.assertLessEqual({"UoutCold_full", "UC1Cold_full"},
                             next(g for g in full if "A_full" in g))
        titles = 0
        for g, panel in zip(groups, drawn):
            dashes = [(p.attrib.get("stroke"), p.attrib.get("stroke-dasharray"))
                      for p in g.iter(SVG + "path") if "data-symbol" in p.attrib]
            self.assertEqual(len(set(dashes)), len(dashes), dashes)
            box = panel["box"]
            for text in g.iter(SVG + "text"):
                if "rotate" in text.attrib.get("transform", ""):
                    # The layout's own measure: 0.62 of the 12 px size a character.
                    self.assertLessEqual(0.62 * 12 * len(text.text), box[3], text.text)
                    titles += 1
        self.assertEqual(titles, len(drawn))
        self.assertTrue(any("…" in t.text for t in root.iter(SVG + "text")))
        self.assertEqual(sum("p = 0.1 %" in m for m in marks(svg)), 2)
        r, rows, svg = self.plot(DESIGN[:8] + ["0.05:0.2:3"], "p.svg")
        self.assertEqual(r.returncode, 0, r.stderr)
        (hum,) = [p for p in panels(svg) if any(c[0] == "humOut_full" for c in p["curves"])]
        ((points,),) = [runs for symbol, _, runs in hum["curves"] if symbol == "p"]
        for (u, v), row in zip(points, rows):
            p = float(row["p"])
            self.assertLessEqual(math.dist((u, v), to_user_units(hum, p, p)), 0.5)

    def test_the_title_says_what_was_simulated(self):
        # 300 V at 100 mA: a 3 kΩ load, 1/50 of it 60 Ω; no --r-choke is an ideal choke.
        for args, tail in (
                (DESIGN, "; sieć 50 Hz, rezystancja źródła 60 Ω (1/50 obciążenia), "
                         "dławik idealny, bez rezystancji (--r-choke 0)"),
                (DESIGN + ["--mains", "60", "--r-source", "20", "--r-choke", "100"],
                 "; sieć 60 Hz, rezystancja źródła 20 Ω, rezystancja dławika 100 Ω"),
                (DESIGN[:5] + DESIGN[7:] + ["--find", "c", "--lfull", "10"],
                 "; C znalezione przez --find dla Lfull = 10 H, sieć 50 Hz, rezystancja źródła "
                 "60 Ω (1/50 obciążenia), dławik idealny, bez rezystancji (--r-choke 0)"),
                (PENTAK_B, "; lampa jako idealne źródło prądu, ra nieskończona (bez --ra)"),
                (PENTAK_B + ["--ra", "50"], "; rezystancja wewnętrzna lampy ra = 50 kΩ")):
            with self.subTest(args=args):
                r, rows, svg = self.plot(args)
                self.assertEqual(r.returncode, 0, r.stderr)
                title = ET.fromstring(svg).find(SVG + "title").text
                self.assertTrue(title.endswith(tail), title)

    def test_same_bytes_and_the_png(self):
        _, _, first = self.plot(DESIGN)
        _, _, second = self.plot(DESIGN)
        self.assertEqual(first, second)
        r, _, png = self.plot(DESIGN, "plot.png")
        self.assertEqual(r.returncode, 0, r.stderr)
        root = ET.fromstring(first)
        self.assertEqual(png_size(png), (int(root.attrib["width"]), int(root.attrib["height"])))

    @unittest.skipIf("ASAN_OPTIONS" in os.environ,
                     "a sanitized build's memory (shadow, quarantine) is not the program's")
    def test_a_long_switch_on_within_64_mb(self):
        # A minute of switch-on, sampled a hundred thousand times and more: the worker sends
        # the curves at the plot's resolution, so no process of the run (the largest of them
        # is what getrusage gives of a child's whole tree) holds every sample.
        design = ["filtr", "--ia", "1", "--uwe", "300", "--c", "1000", "--p", "0.05",
                  "--simulate", "--format", "csv"]
        measure = ("import resource, subprocess, sys\n"
                   "r = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL)\n"
                   "print(r.returncode, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")
        cases = [(mains, kind) for mains in ("50", "100", "200") for kind in ("svg", "png")]

        def peak(case):
            mains, kind = case
            path = os.path.join(self.dir, f"long{mains}.{kind}")
            r = run(design + ["--mains", mains, "--plot", path], timeout=240,
                    prefix=[sys.executable, "-c", measure])
            status, kilobytes = map(int, r.stdout.split())
            return status, kilobytes, path
        with concurrent.futures.ThreadPoolExecutor(len(cases)) as pool:
            for case, (status, kilobytes, path) in zip(cases, pool.map(peak, cases)):
                with self.subTest(case=case):
                    self.assertEqual(status, 0)
                    self.assertLess(kilobytes, 64 * 1024)
                    if path.endswith(".svg"):
                        with open(path, "rb") as f:
                            drawn = panels(f.read())
                        # The lowest and highest sample of each of a panel's 720 columns.
                        for panel in drawn:
                            for symbol, _, runs in panel["curves"]:
                                self.assertLessEqual(sum(map(len, runs)), 2 * 720 + 2, symbol)

    def test_a_design_not_simulated_and_a_plot_that_cannot_be(self):
        r, rows, svg = self.plot(DESIGN[:-1] + ["0"])  # p = 0 is refused
        self.assertEqual(r.returncode, 1, r.stderr)
        self.assertEqual(panels(svg), [])
        self.assertIn("Projektu nie udało się obliczyć".encode(), svg)
        for n, extra in enumerate((["--plot-y", "Umin"], ["--from", "-"])):
            with self.subTest(extra=extra):
                r, rows, svg = self.plot(DESIGN + extra, f"refused{n}.svg")
                self.assertEqual((r.returncode, r.stdout, svg), (2, b"", None))
                self.assertEqual(r.stderr.decode().count("\n"), 1, r.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
