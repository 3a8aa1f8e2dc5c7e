#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# build-deb.sh <source tree> <output dir>
# Builds the Debian packages of debian/ with dpkg-buildpackage, from a copy of the tree in a
# temporary folder (dpkg-buildpackage writes beside the tree it builds, which must not be the
# checkout), and leaves the .deb files, .buildinfo and .changes in <output dir>, which it
# empties first.
set -u
src=$1 out=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rm -rf "$out"
mkdir -p "$out" "$tmp/lampowe-kalkulatory"

# The files of the checkout as they are now, changes not yet committed included; a tree that
# is no git checkout is copied whole but for its build trees.
if git -C "$src" rev-parse --show-toplevel >/dev/null 2>&1; then
  (cd "$src" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf -) | tar -xf - -C "$tmp/lampowe-kalkulatory"
else
  (cd "$src" && tar --exclude='./build*' --exclude=./.git -cf - .) |
    tar -xf - -C "$tmp/lampowe-kalkulatory"
fi

jobs=${DEB_BUILD_JOBS:-4}
if ! (cd "$tmp/lampowe-kalkulatory" &&
      DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1; then
  tail -n 60 "$out/build.log"
  echo "FAIL: dpkg-buildpackage -us -uc -b"
  exit 1
fi
mv "$tmp"/*.deb "$tmp"/*.buildinfo "$tmp"/*.changes "$out"/
echo "ok: built $(cd "$out" && echo *.deb)"
