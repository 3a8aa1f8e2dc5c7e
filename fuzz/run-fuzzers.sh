#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# Builds the fuzz targets in a clang tree of their own, then runs them side by side, each for a
# bounded time from a fresh copy of its corpus. A crash, a sanitizer report or a broken check
# fails the run, and the input that caused it is printed as hex and text.
#
#   run-fuzzers.sh <source dir> <tree> <clang++> <generator> <seconds> <target>...
set -euo pipefail
src=$1 tree=$2 cxx=$3 generator=$4 seconds=$5
shift 5
if [ -z "$cxx" ] || ! command -v "$cxx" >/dev/null; then
  echo "no clang++ found: install the packages of deps/analysis.txt" >&2
  exit 1
fi

cmake -S "$src" -B "$tree" -G "$generator" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER="$cxx" -DCALC_FUZZ=ON -DBUILD_TESTING=OFF >"$tree.configure.log" 2>&1 ||
  { cat "$tree.configure.log"; exit 1; }
cmake --build "$tree" --target "$@"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_stack_use_after_return=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# fuzz_one <target>: one target from a fresh copy of its corpus; its report goes to
# <tree>/runs/<target>/report, so that the targets can run side by side.
fuzz_one() {
  local target=$1 work=$tree/runs/$1
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  cp -R "$src/fuzz/corpus/$target/." "$work/corpus/"
  # The number pieces for every target, and a target's own words where it has them.
  cat "$src/fuzz/numbers.dict" >"$work/dict"
  if [ -f "$src/fuzz/$target.dict" ]; then cat "$src/fuzz/$target.dict" >>"$work/dict"; fi
  local log=$work/fuzz.log report=$work/report
  if (cd "$work" && "$tree/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=4096 -print_final_stats=1 -dict="$work/dict" \
        -artifact_prefix=artifacts/ corpus) >"$log" 2>&1
  then
    echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs in ${seconds} s, no failure" >"$report"
    return 0
  fi
  {
    echo "===== $target failed; the end of its log:"
    tail -n 60 "$log"
    for input in "$work"/artifacts/*; do
      [ -f "$input" ] || continue
      echo "===== $target: the input that failed, $(basename "$input"), $(stat -c %s "$input") bytes:"
      head -c 4096 "$input" | od -A d -t x1z -v
      echo "===== replay it with: $tree/fuzz/$target $input"
    done
  } >"$report"
  return 1
}

# Each libFuzzer run is one process on one core: all targets at once.
pids=()
for target in "$@"; do
  fuzz_one "$target" &
  pids+=($!)
done
failed=()
i=0
for target in "$@"; do
  wait "${pids[$i]}" || failed+=("$target")
  cat "$tree/runs/$target/report" 2>/dev/null || echo "$target: ended before its report"
  i=$((i + 1))
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing failed: ${failed[*]}"
  exit 1
fi
