#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# install.sh <build dir> <file relative to the prefix>...
# Installs the build into a private DESTDIR with the prefix /usr, checks that every listed file
# is there and nothing lands outside the prefix, and that the pieces of each desktop program
# name one another: the entry's Exec an installed program, its Icon the application id with an
# image of the right size in every icon folder, the metainfo the same id, entry and program,
# and the program a man page; every installed program has a man page.
set -u
build=$1
shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; status=1; }
status=0

if ! DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >"$tmp/log" 2>&1; then
  cat "$tmp/log"
  echo "FAIL: cmake --install"
  exit 1
fi
usr=$tmp/root/usr

for file in "$@"; do
  [ -f "$usr/$file" ] || fail "not installed: /usr/$file"
done
outside=$(find "$tmp/root" -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "installed outside the prefix: $outside"

entries=("$usr"/share/applications/*.desktop)
[ -e "${entries[0]}" ] || fail "no desktop entry installed"
for entry in "${entries[@]}"; do
  [ -e "$entry" ] || continue
  id=$(basename "$entry" .desktop)
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -n "$program" ] && [ -x "$usr/bin/$program" ] ||
    fail "$id: Exec=$program is not an installed program"
  [ "$(sed -n 's/^Icon=//p' "$entry")" = "$id" ] || fail "$id: Icon= is not the application id"
  for size in 16 32 48 64; do
    png=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    file -b "$png" | grep -q "^PNG image data, $size x $size," ||
      fail "$id: $png is not a $size x $size PNG: $(file -b "$png")"
  done
  metainfo=$usr/share/metainfo/$id.metainfo.xml
  grep -q "<id>$id</id>" "$metainfo" || fail "$id: metainfo has another id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "$id: metainfo does not launch $id.desktop"
  grep -q "<binary>$program</binary>" "$metainfo" || fail "$id: metainfo does not provide $program"
  man=$usr/share/man/man1/$program.1.gz
  gzip -dc "$man" 2>/dev/null | grep -q "^\.TH ${program^^} 1 " ||
    fail "$id: no man page $man"
done

# Every installed program, for the desktop or the command line, has its man page.
for program in "$usr"/bin/*; do
  name=$(basename "$program")
  gzip -dc "$usr/share/man/man1/$name.1.gz" 2>/dev/null | grep -q "^\.TH ${name^^} 1 " ||
    fail "$name: no man page"
done

[ $status -eq 0 ] && echo "ok: $# files installed, ${#entries[@]} desktop programs consistent"
exit $status
