#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# deb-install.sh <folder of the built packages> <windowtables program> <desktop program>...
# Installs the package built from debian/ (build-deb.sh) with apt-get, starts each installed
# program in a virtual X server and waits for its window, runs each command-line program of DEB_COMMANDS,
# then removes the package and checks that none of its files is left. Needs root or
# password-less sudo, and exits 77 (skipped) without them or when the package is already
# installed here (the test leaves such a copy alone).
set -u
here=$(cd "$(dirname "$0")" && pwd)
built=$(ls "$1/${DEB_PACKAGE}"_*.deb 2>/dev/null | head -n 1)
windowtables=$2
shift 2
[ -n "$built" ] || { echo "FAIL: no $DEB_PACKAGE package built"; exit 1; }

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo=(sudo -n)
  else
    echo "skipped: installing a package needs root or password-less sudo"
    exit 77
  fi
fi
apt() {
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get -y -q -o DPkg::Lock::Timeout=600 "$@" >>"$tmp/apt.log" 2>&1
}
installed() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$DEB_PACKAGE" 2>/dev/null)" = installed ]
}

tmp=$(mktemp -d)
# apt reads a local package as its unprivileged _apt user.
chmod 755 "$tmp"
cleanup() {
  if [ -n "${ours:-}" ] && installed; then apt remove "$DEB_PACKAGE"; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

# apt reads a local package as its unprivileged _apt user, so from a folder it may enter.
deb=$tmp/$(basename "$built")
cp "$built" "$deb"
chmod 644 "$deb"

# One run at a time on this machine, whichever build tree it comes from.
lock=${TMPDIR:-/tmp}/$DEB_PACKAGE-install-test.lock
exec 9>>"$lock" 2>/dev/null || exec 9<"$lock"
flock -w 1200 9 || { echo "FAIL: another install test holds $lock"; exit 1; }

if installed; then
  echo "skipped: $DEB_PACKAGE is installed on this machine already"
  exit 77
fi
ours=1

dpkg-deb -c "$deb" | awk '$1 ~ /^-/ {sub(/^\./, "", $NF); print $NF}' >"$tmp/files"
if ! apt install "$deb"; then
  cat "$tmp/apt.log"
  echo "FAIL: apt-get install $deb"
  exit 1
fi
installed || { cat "$tmp/apt.log"; echo "FAIL: $DEB_PACKAGE not installed"; exit 1; }
status=0
while read -r file; do
  [ -f "$file" ] || { echo "FAIL: not installed: $file"; status=1; }
done <"$tmp/files"

# Each program's window title, as its table of controls has it.
if ! "$windowtables" "$tmp/windows.json"; then
  echo "FAIL: $windowtables"
  exit 1
fi
windows=()
for program in "$@"; do
  title=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]]["caption"])' \
    "$tmp/windows.json" "$program") || { echo "FAIL: no table of $program"; exit 1; }
  windows+=("$program:$title")
done

# xvfb-run -a can lose the race for a display number to another X server starting at the same
# time; the marker tells that case from a program that failed, and only that case is retried.
for try in 1 2 3; do
  rm -f "$tmp/ran"
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$here/show-windows.sh" "$tmp/ran" "${windows[@]}"
  rc=$?
  [ -e "$tmp/ran" ] && break
  echo "no X server on try $try"
done
[ $rc -eq 0 ] && [ -e "$tmp/ran" ] || status=1

# The command-line programs (DEB_COMMANDS) run from /usr/bin without a display.
for command in ${DEB_COMMANDS:-}; do
  version=$(env -u DISPLAY "/usr/bin/$command" --version 2>&1)
  if [[ $version == "$command "* ]]; then
    echo "ok: $command runs: $version"
  else
    echo "FAIL: /usr/bin/$command --version: $version"
    status=1
  fi
done

if ! apt remove "$DEB_PACKAGE"; then
  cat "$tmp/apt.log"
  echo "FAIL: apt-get remove $DEB_PACKAGE"
  exit 1
fi
if installed || [ "$(dpkg-query -W -f='${db:Status-Status}' "$DEB_PACKAGE" 2>/dev/null)" = config-files ]; then
  echo "FAIL: $DEB_PACKAGE still known to dpkg after removal"
  status=1
fi
while read -r file; do
  [ ! -e "$file" ] || { echo "FAIL: left after removal: $file"; status=1; }
done <"$tmp/files"
[ ! -e "/usr/share/doc/$DEB_PACKAGE" ] || { echo "FAIL: left after removal: /usr/share/doc/$DEB_PACKAGE"; status=1; }

[ $status -eq 0 ] && echo "ok: installed $(wc -l <"$tmp/files") files, windows shown, removed cleanly"
exit $status
