#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# deb.sh <file relative to /usr>...
# Builds the Debian package and checks that it holds every listed file, that its relations
# name the libraries found by dpkg-shlibdeps and the packages loaded at run time, and that
# lintian finds no error and no warning in it.
set -u
here=$(dirname "$0")
. "$here/build-deb.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; status=1; }
status=0

build_deb "$tmp"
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
grep -qE "(^|, )qt6-translations-l10n( |,|$)" <<<"$(dpkg-deb -f "$deb" Recommends)" ||
  fail "Recommends lacks qt6-translations-l10n"
grep -qE "(^|, )libngspice0( |,|$)" <<<"$(dpkg-deb -f "$deb" Recommends)" ||
  fail "Recommends lacks libngspice0 (lampowe --simulate)"

# Info and pedantic tags are allowed.
lintian --fail-on error,warning --display-info "$deb" || fail "lintian"

[ $status -eq 0 ] && echo "ok: package holds $# files, lintian clean"
exit $status
