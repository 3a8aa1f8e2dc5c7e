#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# testing-off.sh <source tree>
# Configures the tree with testing off, as a distribution builds it, and checks that it looks
# for nothing but Qt and gzip: no test tool (Google Benchmark, clang, libFuzzer, Python, Qt
# Test...) may be needed to build the programs; ccache is used when it is there.
set -u
src=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! cmake -S "$src" -B "$tmp/build" -G Ninja -DBUILD_TESTING=OFF --trace-expand \
     --trace-redirect="$tmp/trace" >"$tmp/log" 2>&1; then
  cat "$tmp/log"
  echo "FAIL: configuring with testing off"
  exit 1
fi
# The calls made from the tree's own files, not from the modules of CMake or Qt.
calls=$(grep -E "^$src/[^(]*\([0-9]+\): +find_(package|program|library|path|file)\(" "$tmp/trace" |
  sed -E "s|^$src/||; s/ +/ /g")
status=0
grep -q "find_package(Qt6 " <<<"$calls" || { echo "FAIL: the trace shows no find_package(Qt6)"; status=1; }
while IFS= read -r call; do
  [ -n "$call" ] || continue
  case "${call#*: }" in
    "find_package(Qt6 "*" COMPONENTS Core Gui Widgets )" | "find_program(LAMPOWE_GZIP gzip )") ;;
    # ccache, used when it is there (cmake/Ccache.cmake), and never required.
    "find_program(CALC_CCACHE_PROGRAM ccache )" | "find_program(CALC_ENV_PROGRAM env )") ;;
    *) echo "FAIL: testing off still looks for: $call"; status=1 ;;
  esac
done <<<"$calls"
[ $status -eq 0 ] && echo "ok: with testing off the tree looks only for Qt Core, Gui, Widgets, gzip (and ccache)"
exit $status
