#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""Prints a source file as the compiler sees it after preprocessing, with the flags its entry
in compile_commands.json gives, followed by those flags: what clang-tidy's findings on that
file depend on, so that run-clang-tidy.sh can skip a file whose findings cannot have changed.
The build folder and the source folder are written as <build> and <source> wherever they
appear, so that the same sources give the same text in a clone anywhere.

    preprocess.py <compile_commands.json> <source file> <source folder> <build folder>
"""
import json
import os
import re
import shlex
import subprocess
import sys


def main():
    commands, source, root, build = sys.argv[1:5]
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
    result = subprocess.run(kept + ["-E"], cwd=entry["directory"], stdout=subprocess.PIPE)
    text = result.stdout + "\n".join(kept).encode() + b"\n"
    # The longer first: the build folder is often inside the source folder.
    for folder, name in sorted(((os.path.realpath(build), b"<build>"),
                                (os.path.realpath(root), b"<source>"),
                                (build, b"<build>"), (root, b"<source>")),
                               key=lambda pair: -len(pair[0])):
        text = re.sub(re.escape(folder.rstrip("/").encode()) + rb'(?=[/"\s]|$)', name, text)
    sys.stdout.buffer.write(text)
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
