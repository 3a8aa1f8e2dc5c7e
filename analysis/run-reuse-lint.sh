#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# reuse lint: every file of the tree names its copyright and licence, in its own first lines
# or in .reuse/dep5 (images, test inputs, data files), and the licence text is in LICENSES/.
# tools/format-tree.sh adds the lines to sources that lack them.
#
#   run-reuse-lint.sh <reuse> <source dir>
set -euo pipefail
reuse=$1 src=$2
if [ -z "$reuse" ] || ! command -v "$reuse" >/dev/null; then
  echo "reuse not found: install the packages of deps/analysis.txt" >&2
  exit 1
fi
cd "$src"
"$reuse" lint
