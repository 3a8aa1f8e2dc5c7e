#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
# metainfo.sh <id.metainfo.xml>...
# Pedantic and info remarks are allowed; a warning or an error fails.
set -u
[ $# -gt 0 ] || { echo "no metainfo files given"; exit 1; }
status=0
for file in "$@"; do
  if ! appstreamcli validate --no-net --no-color "$file"; then
    echo "FAIL: $file"
    status=1
  fi
done
exit $status
