#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer in a tree of
# its own and runs its unit and widget suite there, then the end-to-end sessions against the
# sanitized programs. A failing test or any sanitizer report fails the run; the report is in
# the test's output.
#
#   run-sanitized-suite.sh <source dir> <tree> <c++ compiler> <generator>
set -euo pipefail
src=$1 tree=$2 cxx=$3 generator=$4

cmake -S "$src" -B "$tree" -G "$generator" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER="$cxx" -DCALC_SANITIZE=ON >"$tree.configure.log" 2>&1 ||
  { cat "$tree.configure.log"; exit 1; }
cmake --build "$tree"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:strict_init_order=1}
# In the unit and widget tests LeakSanitizer runs with no suppressions: Qt frees, or keeps
# reachable, all that they make it allocate.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The unit and widget tests and the end-to-end sessions, in one run: not the robustness tests,
# nor the analysis, benchmarks or packaging, which the flags do not change or which install
# things. The sessions' allowances for two system libraries are theirs alone (e2e/).
log=$tree.ctest.log
status=0
ctest --test-dir "$tree" --output-on-failure -j "${JOBS:-$(nproc)}" -L '^(unit|widgets|e2e)$' \
  >"$log" 2>&1 || status=$?
cat "$log"

# A report that some test's own exit code hid still fails the run.
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log"; then
  echo "sanitizer reports in the suite's output (above)"
  status=1
fi
exit $status
