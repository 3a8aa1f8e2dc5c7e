#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""Prints a source file as the compiler sees it after preprocessing, with the flags its entry
in compile_commands.json gives, followed by those flags: what clang-tidy's findings on that
file depend on, so that run-clang-tidy.sh can skip a file whose findings cannot have changed.

    preprocess.py <compile_commands.json> <source file>
"""
import json
import shlex
import subprocess
import sys


def main():
    commands, source = sys.argv[1], sys.argv[2]
    with open(commands, encoding="utf-8") as f:
        entry = next(e for e in json.load(f) if e["file"] == source)
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    kept, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif arg not in ("-c", "-MD", "-MMD"):
            kept.append(arg)
    sys.stdout.flush()
    result = subprocess.run(kept + ["-E"], cwd=entry["directory"], stdout=sys.stdout.buffer)
    print("\n".join(kept))
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
