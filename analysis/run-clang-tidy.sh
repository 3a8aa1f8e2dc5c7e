#!/usr/bin/env bash
# clang-tidy, with the checks of the root .clang-tidy, over every source of ours in the
# build's compile_commands.json and the headers they include. Any warning fails the run.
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
export tidy build ours out
# One log per source, so that parallel runs do not mix their lines.
printf '%s\0' "${files[@]}" | xargs -0 -P "${JOBS:-$(nproc)}" -I{} bash -c \
  'log=$out/$(printf %s "$1" | tr / _).log
   "$tidy" -p "$build" --quiet --header-filter="$ours" --warnings-as-errors="*" "$1" >"$log" 2>&1 ||
     echo "$1" >>"$out/failed"' _ {}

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
echo "clang-tidy: ${#files[@]} sources clean"
