#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# private-clone.sh <source tree> <label> <target>...
# The tests of <label> (those that run a program as another user) from a copy of the tree in a
# folder that only its owner may enter, as `mktemp -d` makes and as root's home is: they pass
# there as they do anywhere, none failed or skipped for where the clone lives. Builds only the
# targets those tests need (through ccache, as every tree does). Skipped (77) without root,
# which those tests need.
set -u
src=$(cd "$1" && pwd) label=$2
shift 2
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: running a program as another user needs root"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
chmod 700 "$tmp"
clone=$tmp/lampowe
mkdir "$clone"

# The files of the checkout as they are now, changes not yet committed included; a tree that
# is no git checkout is copied whole but for its build trees.
if git -C "$src" rev-parse --show-toplevel >/dev/null 2>&1; then
  (cd "$src" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf -) | tar -xf - -C "$clone"
else
  (cd "$src" && tar --exclude='./build*' --exclude=./.git -cf - .) | tar -xf - -C "$clone"
fi

if ! { cmake -S "$clone" -B "$clone/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
         -DBUILD_TESTING=ON && cmake --build "$clone/build" --target "$@"; } >"$tmp/build.log" 2>&1
then
  tail -n 40 "$tmp/build.log"
  echo "FAIL: configuring and building $* in $clone"
  exit 1
fi
ctest --test-dir "$clone/build" -L "^$label\$" --output-on-failure >"$tmp/ctest.log" 2>&1
rc=$?
cat "$tmp/ctest.log"
grep -q 'tests passed' "$tmp/ctest.log" || { echo "FAIL: no test labelled $label"; exit 1; }
[ $rc -eq 0 ] || { echo "FAIL: the tests labelled $label, from a clone in a private folder"; exit 1; }
if grep -q '(Skipped)\|\*\*\*Skipped' "$tmp/ctest.log"; then
  echo "FAIL: a test labelled $label skipped in a private folder"
  exit 1
fi
echo "ok: the tests labelled $label pass from a clone in a private folder"
