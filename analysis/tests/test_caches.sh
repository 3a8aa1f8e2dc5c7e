#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# The suite's caches cost time when wrong, never a failure, and are found from a clone anywhere:
# run-clang-tidy.sh's memory of clean sources and ccache as the build's launcher drives it, on
# two small clones of one tree at different places.
#
#   test_caches.sh <run-clang-tidy.sh> <clang-tidy> <c++ compiler> <source dir> [<launcher>...]
# The launcher is the build's (cmake/Ccache.cmake), which names the source dir: the test's
# clones stand in for it there.
set -u
script=$1 tidy=$2 cxx=$3 source=$4
shift 4
launcher=("$@")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# clone <folder>: the tree, with its compile commands written for where it is.
clone() {
  mkdir -p "$1/common" "$1/build"
  printf "Checks: '-*,modernize-use-nullptr'\n" >"$1/.clang-tidy"
  printf '#include "common/a.h"\nint *f() { return g(); }\n' >"$1/common/a.cpp"
  printf 'inline int *g() { return nullptr; }\n' >"$1/common/a.h"
  printf '[\n{\n  "directory": "%s/build",\n  "command": "%s -std=c++17 -I%s -c %s/common/a.cpp -o a.o",\n  "file": "%s/common/a.cpp"\n}\n]\n' \
    "$1" "$cxx" "$1" "$1" "$1" >"$1/build/compile_commands.json"
}
# tidy <clone>: run-clang-tidy.sh there, its output in $tmp/out, its memory in $tmp/cache.
tidy() {
  XDG_CACHE_HOME=$tmp/cache JOBS=2 "$script" "$tidy" "$1" "$1/build" common >"$tmp/out" 2>&1
}
entries() { find "$tmp/cache/lampowe/clang-tidy" -type f | wc -l; }

clone "$tmp/one"
tidy "$tmp/one" || fail "a clean source: $(cat "$tmp/out")"
grep -q '(0 unchanged' "$tmp/out" || fail "the first run found a memory: $(cat "$tmp/out")"
[ "$(entries)" -eq 1 ] || fail "$(entries) entries after one clean source"

# Another clone, elsewhere: nothing linted again.
clone "$tmp/two/deeper"
tidy "$tmp/two/deeper" || fail "the second clone: $(cat "$tmp/out")"
grep -q '(1 unchanged' "$tmp/out" || fail "the second clone linted again: $(cat "$tmp/out")"

# A lint error in the header, then in the source, with the clean entry and stray ones there:
# each is linted and fails, and is not remembered, so it fails again.
touch "$tmp/cache/lampowe/clang-tidy/"{0000,ffff,"$(printf x | sha256sum | cut -d' ' -f1)"}
before=$(entries)
printf 'inline int *g() { return 0; }\n' >"$tmp/two/deeper/common/a.h"
for try in 1 2; do
  if tidy "$tmp/two/deeper" || ! grep -q 'a.h:1:.*modernize-use-nullptr' "$tmp/out"; then
    fail "a lint error in the header passed (run $try): $(cat "$tmp/out")"
  fi
done
printf 'inline int *g() { return nullptr; }\n' >"$tmp/two/deeper/common/a.h"
printf '#include "common/a.h"\nint *f() { return 0; }\n' >"$tmp/two/deeper/common/a.cpp"
tidy "$tmp/two/deeper" && fail "a lint error in the source passed: $(cat "$tmp/out")"
[ "$(entries)" -eq "$before" ] || fail "a failing source was remembered"

# Another check turned on: the clean source is linted again, and fails.
clone "$tmp/three"
printf "Checks: '-*,modernize-use-nullptr,readability-else-after-return'\n" >"$tmp/three/.clang-tidy"
printf '#include "common/a.h"\nint *f(int x) { if (x) { return g(); } else { return g(); } }\n' \
  >"$tmp/three/common/a.cpp"
printf "Checks: '-*,modernize-use-nullptr'\n" >"$tmp/three/.clang-tidy"
tidy "$tmp/three" || fail "the source with an else after return, the check off: $(cat "$tmp/out")"
printf "Checks: '-*,modernize-use-nullptr,readability-else-after-return'\n" >"$tmp/three/.clang-tidy"
tidy "$tmp/three" && fail "a check turned on was not run: $(cat "$tmp/out")"

# ccache, as the build's launcher runs it, in a cache of the test's own: the second clone's
# compile is a hit, and a failing one there is never replaced by the first clone's object.
if [ ${#launcher[@]} -gt 0 ]; then
  export CCACHE_DIR=$tmp/ccache
  unset CCACHE_BASEDIR CCACHE_NOHASHDIR
  compile() {
    (cd "$1/build" && "${launcher[@]//"$source"/$1}" "$cxx" -std=c++17 -I"$1" -c \
      "$1/common/a.cpp" -o a.o) >"$tmp/out" 2>&1
  }
  printf 'inline int *g() { return nullptr; }\n' >"$tmp/two/deeper/common/a.h"
  printf '#include "common/a.h"\nint *f() { return g(); }\n' >"$tmp/two/deeper/common/a.cpp"
  compile "$tmp/one" || fail "ccache: the first clone: $(cat "$tmp/out")"
  ccache -z >/dev/null
  compile "$tmp/two/deeper" || fail "ccache: the second clone: $(cat "$tmp/out")"
  ccache --print-stats | grep -Eq '^(direct|preprocessed)_cache_hit\s+1$' ||
    fail "ccache: the second clone's compile was no hit: $(ccache --print-stats | grep -E 'hit|miss')"
  printf 'inline int *g() { static_assert(sizeof(int) == 0, "broken"); return nullptr; }\n' \
    >"$tmp/two/deeper/common/a.h"
  compile "$tmp/two/deeper" && fail "ccache: a header that does not compile gave an object"
  grep -q broken "$tmp/out" || fail "ccache: not the compiler's error: $(cat "$tmp/out")"
else
  echo "note: the build compiles without ccache (CALC_CCACHE off, or ccache installed after the" \
    "tree was configured), so only clang-tidy's cache was checked"
fi

[ $status -eq 0 ] && echo "ok: both caches found from another clone, and no failure hidden"
exit $status
