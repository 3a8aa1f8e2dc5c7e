// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace lampowe {

// What --help prints: the subcommands with their options, the formats, sweeps, batches,
// the exit status and examples.
QString HelpText();
// What --version prints.
QString VersionText();

} // namespace lampowe
