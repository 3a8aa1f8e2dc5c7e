#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# clang-format with the root .clang-format over every C++ source of ours, changing nothing:
# any line that it would format otherwise fails the run. tools/format-tree.sh formats them.
#
#   run-clang-format.sh <clang-format> <source dir> <folders, as a|b|c>
set -euo pipefail
format=$1 src=$2 folders=$3
if [ -z "$format" ] || ! command -v "$format" >/dev/null; then
  echo "clang-format not found: install the packages of deps/analysis.txt" >&2
  exit 1
fi
cd "$src"
mapfile -t files < <(find ${folders//|/ } -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
[ ${#files[@]} -gt 0 ] || { echo "no C++ sources under $folders" >&2; exit 1; }
if ! "$format" --dry-run -Werror --style=file "${files[@]}"; then
  echo "clang-format would change the lines above; run tools/format-tree.sh"
  exit 1
fi
echo "clang-format: ${#files[@]} sources formatted"
