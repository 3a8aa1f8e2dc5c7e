#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# Brings the whole tree to the form the analysis tests check: adds the two licence lines to
# every source that lacks them, then formats every C++ source with the root .clang-format.
# Running it again changes nothing.
#
#   tools/format-tree.sh [clang-format]
set -euo pipefail
cd "$(dirname "$(realpath "$0")")/.."
format=${1:-clang-format-14}

holder="2026 The Lampowe Kalkulatory developers"
# Written in two pieces, so that licence checkers do not read them as this file's own tags.
spdx=SPDX
text_tag="$spdx-FileCopyrightText:" licence_tag="$spdx-License-Identifier:"

# Adds the copyright and licence tags, as comments, at the top of a file (after its #! line,
# if any) unless its first lines carry a licence tag already.
add_licence() {
  local file=$1 comment=$2
  head -n 5 "$file" | grep -qF "$licence_tag" && return
  local tmp
  tmp=$(mktemp)
  {
    if head -n 1 "$file" | grep -q '^#!'; then
      head -n 1 "$file"
      printf '%s %s %s\n%s %s MIT\n' "$comment" "$text_tag" "$holder" "$comment" "$licence_tag"
      tail -n +2 "$file"
    else
      printf '%s %s %s\n%s %s MIT\n' "$comment" "$text_tag" "$holder" "$comment" "$licence_tag"
      cat "$file"
    fi
  } >"$tmp"
  chmod --reference="$file" "$tmp"
  mv "$tmp" "$file"
}

cxx=()
while IFS= read -r -d '' file; do
  case $file in
    *.cpp | *.h) add_licence "$file" '//'; cxx+=("$file") ;;
    *.py | *.sh | *.cmake | CMakeLists.txt | */CMakeLists.txt) add_licence "$file" '#' ;;
    *)
      # Scripts without an extension: those that start with #!.
      if [ -f "$file" ] && head -n 1 "$file" | grep -q '^#!'; then
        add_licence "$file" '#'
      fi
      ;;
  esac
done < <(git ls-files -z)

"$format" -i --style=file "${cxx[@]}"
