#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# show-windows.sh <marker file> <program:window title>...
# Run inside an X server (xvfb-run). Starts each program from /usr/bin and waits, for at most
# SHOW_WINDOWS_TIMEOUT seconds, until a window with its title exists; then ends the programs.
# Touches <marker> first, so that the caller can tell an X server that did not start from a
# program that failed.
set -u
: >"$1"
shift
timeout=${SHOW_WINDOWS_TIMEOUT:-60}
names=() titles=() pids=() shown=()
trap 'kill "${pids[@]}" 2>/dev/null; wait' EXIT
for pair in "$@"; do
  names+=("${pair%%:*}")
  titles+=("${pair#*:}")
  env -u QT_QPA_PLATFORM "/usr/bin/${pair%%:*}" &
  pids+=($!)
done

deadline=$((SECONDS + timeout))
while :; do
  tree=$(xwininfo -root -tree 2>&1)
  waiting=0
  for i in "${!names[@]}"; do
    [ "${shown[i]:-}" = 1 ] && continue
    if grep -qF "\"${titles[i]}\":" <<<"$tree"; then
      shown[i]=1
      echo "ok: ${names[i]} shows its window \"${titles[i]}\""
    elif ! kill -0 "${pids[i]}" 2>/dev/null; then
      wait "${pids[i]}"
      echo "FAIL: ${names[i]} ended (exit $?) before showing \"${titles[i]}\""
      exit 1
    else
      waiting=1
    fi
  done
  [ $waiting -eq 1 ] || exit 0
  if [ $SECONDS -ge $deadline ]; then
    printf '%s\n' "$tree"
    echo "FAIL: a window did not show within ${timeout}s"
    exit 1
  fi
  sleep 0.2
done
