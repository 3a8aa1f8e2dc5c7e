// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace lampowe {

// The most designs one run computes, sweeps and batch rows together.
inline constexpr qint64 MaxRunRows = 1'000'000;
// The most designs one run simulates.
inline constexpr qint64 MaxSimulatedRows = 10'000;
// The most designs one plot takes, and the most values of the slower of two swept inputs.
inline constexpr qint64 MaxPlotRows = 10'000;
inline constexpr qint64 MaxPlotSeries = 10;
// The longest record of a batch file, in bytes of UTF-8, line breaks in quotes included:
// lampowe's own widest row, a simulated one with its notices and labels, takes about 4200;
// 64 KiB leaves notes of a page or more room, and keeps a record and the chunk it is read in
// well within a megabyte, whatever the file.
inline constexpr qsizetype MaxRecordBytes = 65536;
// The longest cell that a batch file's input may have: the shortest text of any double has at
// most 24 characters.
inline constexpr qsizetype MaxNumberCell = 100;

inline QString TooManyRowsMessage()
{
    return QStringLiteral("za dużo wierszy: najwyżej %1 w jednym uruchomieniu").arg(MaxRunRows);
}

} // namespace lampowe
