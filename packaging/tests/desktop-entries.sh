#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# desktop-entries.sh <entry.desktop>...
# desktop-file-validate exits 0 on some errors, so anything it prints is a failure.
set -u
[ $# -gt 0 ] || { echo "no desktop entries given"; exit 1; }
out=$(desktop-file-validate "$@" 2>&1)
rc=$?
if [ $rc -ne 0 ] || [ -n "$out" ]; then
  printf '%s\n' "$out"
  echo "FAIL: desktop-file-validate (exit $rc) on: $*"
  exit 1
fi
echo "ok: $# desktop entries valid"
