#pragma once

#include <QString>

namespace lampowe {

// What --help prints: the subcommands with their options, the formats, sweeps, batches,
// the exit status and examples.
QString HelpText();
// What --version prints.
QString VersionText();

} // namespace lampowe
