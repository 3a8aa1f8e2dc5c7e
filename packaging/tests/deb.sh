#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# deb.sh <folder of the built packages> <file relative to /usr>...
# Checks that the package built from debian/ (build-deb.sh) holds every listed file, that its
# relations name the libraries found by dpkg-shlibdeps and the packages loaded at run time, and
# that lintian finds no error and no warning in what was built.
set -u
debs=$1
shift
deb=$(ls "$debs/${DEB_PACKAGE}"_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "FAIL: no $DEB_PACKAGE package in $debs"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; status=1; }
status=0

echo "package: $(basename "$deb")"

dpkg-deb -c "$deb" | awk '{print $NF}' >"$tmp/contents"
for file in "$@"; do
  grep -qxF "./usr/$file" "$tmp/contents" || fail "not in the package: /usr/$file"
done

[ "$(dpkg-deb -f "$deb" Package)" = "$DEB_PACKAGE" ] || fail "package name is not $DEB_PACKAGE"
depends=$(dpkg-deb -f "$deb" Depends)
for wanted in libc6 libqt6widgets6 qt6-qpa-plugins fonts-dejavu-extra; do
  grep -qE "(^|, )$wanted( |,|$)" <<<"$depends" || fail "Depends lacks $wanted: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for wanted in qt6-translations-l10n libngspice0; do
  grep -qE "(^|, )$wanted( |,|$)" <<<"$recommends" || fail "Recommends lacks $wanted: $recommends"
done

# Every package of the build, the debug symbols too; info and pedantic tags are allowed.
changes=("$debs"/*.changes)
lintian --fail-on error,warning --display-info "${changes[0]}" || fail "lintian"

[ $status -eq 0 ] && echo "ok: package holds $# files, lintian clean"
exit $status
