#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# cppcheck over every source of ours in the build's compile_commands.json. Any finding fails
# the run; a false positive is suppressed inline (cppcheck-suppress) with its reason.
#
#   run-cppcheck.sh <cppcheck> <source dir> <build dir> <folders, as a|b|c>
set -euo pipefail
cppcheck=$1 src=$2 build=$3 folders=$4
if [ -z "$cppcheck" ] || ! command -v "$cppcheck" >/dev/null; then
  echo "cppcheck not found: install the packages of deps/analysis.txt" >&2
  exit 1
fi
commands=$build/compile_commands.json
[ -f "$commands" ] || { echo "no $commands: configure with CMAKE_EXPORT_COMPILE_COMMANDS=ON" >&2; exit 1; }

filters=()
for folder in ${folders//|/ }; do
  filters+=("--file-filter=$src/$folder/*")
done
work=$build/cppcheck
mkdir -p "$work"
# Without the folders of moc's output: cppcheck does not read Qt's headers, so the generated
# code only stops it with errors, and the sources that include a .moc go unchecked.
sed 's# -I[^ ]*_autogen/include##g' "$commands" >"$work/compile_commands.json"

"$cppcheck" --project="$work/compile_commands.json" "${filters[@]}" --cppcheck-build-dir="$work" \
  --library=qt --std=c++20 --enable=warning,style,performance,portability --inline-suppr \
  --suppressions-list="$src/analysis/cppcheck.supp" --suppress=missingIncludeSystem \
  --error-exitcode=1 -j "${JOBS:-$(nproc)}" --quiet \
  --template='{file}:{line}:{column}: {severity}: {message} [{id}]'
echo "cppcheck: clean"
