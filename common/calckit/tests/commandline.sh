#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# commandline.sh <program> <version>
# The answers of a window program that need no window: --help and --version on standard output
# with status 0, an argument it does not take on one line of standard error with status 2. No
# display is given, so an answer that reaches Qt's platform start fails.
set -u
program=$1 version=$2 name=$(basename "$1")
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
status=0
fail() { echo "FAIL: $name $*"; status=1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" >"$out" 2>"$err"; }

for option in -h --help "-platform offscreen --help"; do
  # shellcheck disable=SC2086 ; the Qt option and its value are two words
  run $option; code=$?
  [ $code -eq 0 ] || fail "$option: status $code: $(cat "$err")"
  head -n 1 "$out" | grep -qx "Użycie: $name \[opcje Qt\]" || fail "$option: no usage line: $(head -n 1 "$out")"
  grep -q -- '-v, --version' "$out" || fail "$option: --version not listed"
  [ ! -s "$err" ] || fail "$option: wrote to standard error: $(cat "$err")"
done

for option in -v --version; do
  run "$option"; code=$?
  [ $code -eq 0 ] || fail "$option: status $code: $(cat "$err")"
  [ "$(cat "$out")" = "$name $version" ] || fail "$option: printed '$(cat "$out")'"
  [ ! -s "$err" ] || fail "$option: wrote to standard error: $(cat "$err")"
done

# Text that could not be written is a failure, with its one line on standard error.
for option in --help --version; do
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$option" >/dev/full 2>"$err"; code=$?
  [ $code -eq 3 ] || fail "$option > /dev/full: status $code, not 3"
  grep -qx "$name: nie można zapisać tekstu: brak miejsca na urządzeniu" "$err" \
    || fail "$option > /dev/full: $(cat "$err")"
done

for argument in --verbose -x plik; do
  run "$argument"; code=$?
  [ $code -eq 2 ] || fail "$argument: status $code, not 2"
  [ ! -s "$out" ] || fail "$argument: wrote to standard output: $(cat "$out")"
  [ "$(wc -l <"$err")" -eq 1 ] || fail "$argument: not one line on standard error: $(cat "$err")"
  grep -qF "„$argument”" "$err" || fail "$argument: the message does not name it: $(cat "$err")"
  grep -qF "$name --help" "$err" || fail "$argument: no hint at --help: $(cat "$err")"
done

[ $status -eq 0 ] && echo "$name: --help, --version and unknown arguments answered without a display"
exit $status
