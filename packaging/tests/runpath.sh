#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# runpath.sh <build dir>
# No program or library of the build tree, nor of an install of it, looks for libraries in a
# folder that depends on where it is run from: every RUNPATH or RPATH entry is an absolute
# folder or one under $ORIGIN, and none is empty (an empty one is the current folder).
set -u
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
checked=0

check_tree() {
  local file entries entry
  while IFS= read -r -d '' file; do
    # Only what the dynamic loader starts or maps: executables and shared objects.
    readelf -h "$file" 2>/dev/null | grep -Eq 'Type:[[:space:]]+(EXEC|DYN)' || continue
    checked=$((checked + 1))
    entries=$(readelf -d "$file" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
    [ -n "$entries" ] || continue
    # A trailing ':' is an empty entry too: read it as one.
    IFS=: read -r -a list <<<"$entries:"
    if [[ $entries == :* || $entries == *: || $entries == *::* ]]; then
      echo "FAIL: $file: an empty RUNPATH entry in [$entries]"
      status=1
    fi
    for entry in "${list[@]}"; do
      [ -z "$entry" ] && continue
      if [[ $entry != /* && $entry != '$ORIGIN' && $entry != '$ORIGIN/'* ]]; then
        echo "FAIL: $file: relative RUNPATH entry $entry in [$entries]"
        status=1
      fi
    done
  done < <(find "$1" -type f \( -perm -u+x -o -name '*.so*' \) ! -name '*.o' -print0)
}

check_tree "$build"
built=$checked
[ "$built" -gt 0 ] || { echo "FAIL: no binary found in $build"; status=1; }

if ! DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >"$tmp/log" 2>&1; then
  cat "$tmp/log"
  echo "FAIL: cmake --install"
  exit 1
fi
checked=0
check_tree "$tmp/root"
[ "$checked" -ge 4 ] || { echo "FAIL: only $checked binaries installed"; status=1; }
echo "checked $built built and $checked installed binaries"
exit $status
