// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

namespace calc {

// Makes every CalcForm announce itself as a window to screen readers (Qt announces a plain
// top-level QWidget as a filler). Once per process, before the first window: AppStart does it.
void InstallAccessibleForm();

} // namespace calc
