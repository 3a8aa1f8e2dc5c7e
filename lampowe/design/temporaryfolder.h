// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace lampowe {

// The folder of a run's temporary files (the private folder of --simulate, the rows of a long
// batch): $TMPDIR where it is set and not empty, else /tmp. Throws UsageError when that folder
// does not exist, so that no file goes to another folder in its place.
QByteArray TemporaryFolder();

} // namespace lampowe
