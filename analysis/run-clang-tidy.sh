#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# clang-tidy, with the checks of the root .clang-tidy, over every source of ours in the
# build's compile_commands.json and the headers they include. Any warning fails the run.
# A source found clean is remembered under a hash of what its findings depend on: the source
# as preprocessed with its flags (the clone's and the build's folders written relative), the
# tool's version, its checks and the folders linted. A run in any clone skips it while that
# hash stays the same. The memory holds only "clean" (an empty file named by the hash) and
# lives in ${XDG_CACHE_HOME:-~/.cache}/lampowe/clang-tidy: a wrong or stale entry can make a
# run lint again, never pass a source whose text has changed. Entries unused for 60 days go.
#
#   run-clang-tidy.sh <clang-tidy> <source dir> <build dir> <folders, as a|b|c>
set -euo pipefail
tidy=$1 src=$2 build=$3 folders=$4
if [ -z "$tidy" ] || ! command -v "$tidy" >/dev/null; then
  echo "clang-tidy not found: install the packages of deps/analysis.txt" >&2
  exit 1
fi
commands=$build/compile_commands.json
[ -f "$commands" ] || { echo "no $commands: configure with CMAKE_EXPORT_COMPILE_COMMANDS=ON" >&2; exit 1; }

root=$(printf '%s' "$src" | sed 's/[][\.*^$+?(){}|]/\\&/g')
ours="^$root/($folders)/"
mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$commands" | grep -E "$ours" | sort -u)
[ ${#files[@]} -gt 0 ] || { echo "none of our sources in $commands" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cache_home=${XDG_CACHE_HOME:-}
[[ $cache_home == /* ]] || cache_home=${HOME:-}/.cache
cache=$cache_home/lampowe/clang-tidy
# Without a writable cache every source is linted, and none remembered.
mkdir -p "$cache" 2>/dev/null && [ -w "$cache" ] || cache=
here=$(cd "$(dirname "$0")" && pwd)
salt=$({ "$tidy" --version; cat "$src/.clang-tidy"; printf '%s\n' "$folders"; } | sha256sum | cut -d' ' -f1)
export tidy src build ours out cache here salt commands
# One log per source, so that parallel runs do not mix their lines. Without a key (the
# preprocessing failed) the source is linted and not remembered.
printf '%s\0' "${files[@]}" | xargs -0 -P "${JOBS:-$(nproc)}" -I{} bash -c \
  'set -o pipefail
   log=$out/$(printf %s "$1" | tr / _).log
   key=
   if [ -n "$cache" ]; then
     key=$({ echo "$salt"; python3 "$here/preprocess.py" "$commands" "$1" "$src" "$build" 2>/dev/null; } |
       sha256sum | cut -d" " -f1) || key=
   fi
   if [ -n "$key" ] && [ -e "$cache/$key" ]; then
     touch "$cache/$key"
     echo "$1" >>"$out/unchanged"
     exit 0
   fi
   if "$tidy" -p "$build" --quiet --header-filter="$ours" --warnings-as-errors="*" "$1" >"$log" 2>&1
   then [ -z "$key" ] || touch "$cache/$key"
   else echo "$1" >>"$out/failed"
   fi' _ {}

if [ -f "$out/failed" ]; then
  # A header's findings come once for every source that includes it.
  cat "$out"/*.log | grep -E ': (warning|error): ' | sort -u
  echo
  echo "clang-tidy failed on $(wc -l <"$out/failed") of ${#files[@]} sources; their full output:"
  while read -r file; do
    grep -v ' warnings\{0,1\} generated\.$' "$out/$(printf %s "$file" | tr / _).log"
  done <"$out/failed"
  exit 1
fi
[ -z "$cache" ] || find "$cache" -type f -mtime +60 -delete 2>/dev/null || true
unchanged=0
[ -f "$out/unchanged" ] && unchanged=$(wc -l <"$out/unchanged")
echo "clang-tidy: ${#files[@]} sources clean ($unchanged unchanged since they were found so)"
