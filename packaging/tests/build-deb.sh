# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# Sourced by the package tests. build_deb <dir>: builds the package into <dir> with cpack and
# sets $deb to it. Needs CPACK_CONFIG, the CPackConfig.cmake of the build.
build_deb() {
  if ! cpack --config "$CPACK_CONFIG" -G DEB -B "$1" >"$1/cpack.log" 2>&1; then
    cat "$1/cpack.log"
    echo "FAIL: cpack -G DEB"
    exit 1
  fi
  local debs=("$1"/*.deb)
  if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    cat "$1/cpack.log"
    echo "FAIL: cpack made ${#debs[@]} packages: ${debs[*]}"
    exit 1
  fi
  deb=${debs[0]}
}
