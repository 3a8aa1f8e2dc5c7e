#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# dev-run.sh <source tree>
# `./dev run PROGRAM` on a machine where nothing is installed yet: which packages it asks
# apt-get for. lampowe gets the simulation library it loads for --simulate (libngspice0)
# besides what building needs; filtr and pentak get what building needs alone. dpkg-query,
# apt-get, sudo and cmake are stand-ins that record their calls, and the "built" program is
# a script, so nothing on the machine changes.
set -u
src=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/tree" "$tmp/bin" "$tmp/build"
cp "$src/dev" "$tmp/tree/"
cp -r "$src/deps" "$tmp/tree/"
cat >"$tmp/bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$tmp/bin/apt-get" <<'STUB'
#!/bin/sh
[ "$1" = install ] && shift && printf '%s\n' "$@" >>"$DEV_RUN_LOG"
exit 0
STUB
cat >"$tmp/bin/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
cat >"$tmp/bin/cmake" <<'STUB'
#!/bin/sh
exit 0
STUB
chmod +x "$tmp/bin/"*
touch "$tmp/build/CMakeCache.txt"
build_packages=$(sed -e 's/#.*//' "$src/deps/build.txt" | tr -s ' \n' '\n' | grep -v '^$' | sort -u)

status=0
for prog in filtr pentak lampowe; do
  mkdir -p "$tmp/build/$prog"
  printf '#!/bin/sh\necho "started %s $*"\n' "$prog" >"$tmp/build/$prog/$prog"
  chmod +x "$tmp/build/$prog/$prog"
  log="$tmp/$prog.log"
  : >"$log"
  out=$(PATH="$tmp/bin:$PATH" BUILD_DIR="$tmp/build" DEV_RUN_LOG="$log" \
    "$tmp/tree/dev" run "$prog" --x 2>"$tmp/$prog.err")
  if [ "$out" != "started $prog --x" ]; then
    echo "FAIL: ./dev run $prog printed on standard output: $out"
    cat "$tmp/$prog.err"
    status=1
  fi
  asked=$(grep -v '^-' "$log" | sort -u)
  missing=$(comm -23 <(echo "$build_packages") <(echo "$asked"))
  [ -z "$missing" ] || { echo "FAIL: ./dev run $prog does not install: $missing"; status=1; }
  extra=$(comm -13 <(echo "$build_packages") <(echo "$asked") | tr '\n' ' ')
  if [ "$prog" = lampowe ]; then
    [ "$extra" = "libngspice0 " ] ||
      { echo "FAIL: ./dev run lampowe installs beyond deps/build.txt: '$extra', not libngspice0"; status=1; }
  else
    [ -z "$extra" ] || { echo "FAIL: ./dev run $prog installs beyond deps/build.txt: $extra"; status=1; }
  fi
done
[ $status -eq 0 ] && echo "ok: ./dev run lampowe installs libngspice0 too, filtr and pentak deps/build.txt alone"
exit $status
