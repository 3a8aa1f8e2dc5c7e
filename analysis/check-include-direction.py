#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""Fails on an include that points the wrong way between the layers of ARCHITECTURE.md.

lampowe/: each folder may include its own headers and those of the folders below it, never
those above. common/: calccore (QtCore) never includes calckit (QtWidgets), where those
folders exist. A source file in a folder the rules do not know fails as well, so that a new
folder gets its place in the rules.

    check-include-direction.py <source dir>
"""
import os
import re
import sys

# What the files of each folder of lampowe/ may include of lampowe/, besides their own folder.
LAMPOWE = {
    "lampowe": {"app", "circuits", "io", "plot", "plot/png", "spice", "design"},  # main.cpp
    "lampowe/app": {"circuits", "io", "plot", "design"},
    "lampowe/circuits": {"spice", "plot", "design"},
    "lampowe/io": {"design"},
    "lampowe/design": set(),
    "lampowe/spice": set(),
    "lampowe/plot": set(),
    "lampowe/plot/png": {"plot"},
}
# The calculations' folders, which the layers that know no calculation never include.
CALCULATIONS = ("filtr/", "pentak/")
WITHOUT_CALCULATIONS = {"lampowe/spice", "lampowe/plot", "lampowe/plot/png"}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SOURCE = (".h", ".cpp")


def layer_of(folder):
    """The layer a folder of lampowe/ belongs to: circuits/filtr is circuits."""
    best = None
    for layer in LAMPOWE:
        if folder == layer or folder.startswith(layer + "/"):
            if best is None or len(layer) > len(best):
                best = layer
    return best


def short(layer):
    """A layer's name in LAMPOWE's sets: "io" for lampowe/io, "" for lampowe itself."""
    return layer[len("lampowe/"):] if layer != "lampowe" else ""


def sources(root, top):
    for folder, dirs, files in os.walk(os.path.join(root, top)):
        dirs[:] = [d for d in dirs if d != "tests"]
        for name in files:
            if name.endswith(SOURCE):
                yield os.path.relpath(os.path.join(folder, name), root)


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as f:
        return INCLUDE.findall(f.read())


def check_lampowe(root):
    problems = []
    for path in sources(root, "lampowe"):
        folder = os.path.dirname(path)
        layer = layer_of(folder)
        if layer is None or (layer == "lampowe" and folder != "lampowe"):
            problems.append(f"{path}: folder {folder} is no layer of lampowe "
                            "(add it to analysis/check-include-direction.py and ARCHITECTURE.md)")
            continue
        allowed = LAMPOWE[layer] | {short(layer)}
        for name in includes(root, path):
            if name.startswith("lampowe/"):
                if name.startswith("lampowe/tests/"):
                    problems.append(f"{path}: includes {name}, a test's header")
                    continue
                target = layer_of(os.path.dirname(name))
                if target is None or short(target) not in allowed:
                    problems.append(f"{path}: includes {name}, which {layer}/ must not see")
            elif name.startswith(CALCULATIONS) and layer in WITHOUT_CALCULATIONS:
                problems.append(f"{path}: includes {name}, a calculation, which {layer}/ "
                                "must not see")
            elif name.startswith("common/calckit/"):
                problems.append(f"{path}: includes {name}: lampowe links QtCore alone")
    return problems


def check_common(root):
    if not (os.path.isdir(os.path.join(root, "common/calccore"))
            and os.path.isdir(os.path.join(root, "common/calckit"))):
        return []
    problems = []
    for path in sources(root, "common/calccore"):
        for name in includes(root, path):
            if name.startswith("common/calckit/"):
                problems.append(f"{path}: includes {name}: calccore must not see calckit")
    return problems


def main():
    root = sys.argv[1]
    problems = check_lampowe(root) + check_common(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} includes point the wrong way (ARCHITECTURE.md)")
        return 1
    print("every include points down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
