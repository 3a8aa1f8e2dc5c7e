# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""Reading lampowe's plots back: the panels of an SVG with their axes from the data-*
attributes, and the size of a PNG."""
import math
import re
import struct
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"


def panels(svg_bytes):
    """Each panel of a plot: its axes and box from its data-* attributes, its curves, each as
    (symbol, series, [runs of (x, y) in user units]), and the bands a ringing curve is drawn
    over, by symbol, each a run of two points (low and high) per pixel column."""
    root = ET.fromstring(svg_bytes)
    out = []
    for g in root.iter(SVG + "g"):
        if "data-box" not in g.attrib:
            continue
        curves = []
        bands = {}
        for path in g.iter(SVG + "path"):
            if "data-symbol" not in path.attrib and "data-envelope" not in path.attrib:
                continue
            runs = []
            for command, x, y in re.findall(r"([ML])([-\d.]+),([-\d.]+)", path.attrib["d"]):
                if command == "M":
                    runs.append([])
                runs[-1].append((float(x), float(y)))
            if "data-envelope" in path.attrib:
                bands[path.attrib["data-envelope"]] = runs
                continue
            curves.append((path.attrib["data-symbol"], path.attrib.get("data-series"), runs))
        out.append({"box": [float(v) for v in g.attrib["data-box"].split()],
                    "x": (float(g.attrib["data-x-min"]), float(g.attrib["data-x-max"]),
                          g.attrib["data-x-log"] == "true"),
                    "y": (float(g.attrib["data-y-min"]), float(g.attrib["data-y-max"]),
                          g.attrib["data-y-log"] == "true"),
                    "curves": curves, "bands": bands})
    return out


def to_user_units(panel, x, y):
    """Where the value (x, y) lies in the panel, mapped through its data-* attributes alone."""
    def fraction(v, axis):
        lo, hi, log = axis
        if log:
            return (math.log10(v) - math.log10(lo)) / (math.log10(hi) - math.log10(lo))
        return (v - lo) / (hi - lo)
    bx, by, bw, bh = panel["box"]
    return bx + fraction(x, panel["x"]) * bw, by + bh - fraction(y, panel["y"]) * bh


def png_size(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n", data[:8]
    return struct.unpack(">II", data[16:24])


def marks(svg_bytes):
    """The labels of the marked lines, by panel, with the line each belongs to: (label, path d).
    The lines come before the curves and their labels after them, both in the marks' order."""
    found = []
    for g in ET.fromstring(svg_bytes).iter(SVG + "g"):
        if "data-box" not in g.attrib:
            continue
        lines = [p.attrib["d"] for p in g.iter(SVG + "path")
                 if p.attrib.get("stroke") == "#b00000" and "stroke-dasharray" in p.attrib]
        labels = [t.text for t in g.iter(SVG + "text") if t.attrib.get("fill") == "#b00000"]
        assert len(lines) == len(labels), (lines, labels)
        found.append(dict(zip(labels, lines)))
    return found


def tagged(svg_bytes, attribute):
    """The elements that carry `attribute`, in the order written: (its value, the attributes)."""
    return [(e.attrib[attribute], e.attrib) for e in ET.fromstring(svg_bytes).iter()
            if attribute in e.attrib]


def runs_of(d):
    """The runs of a path's d, each a list of (x, y) in user units."""
    runs = []
    for command, x, y in re.findall(r"([ML])([-\d.]+),([-\d.]+)", d):
        if command == "M":
            runs.append([])
        runs[-1].append((float(x), float(y)))
    return runs
