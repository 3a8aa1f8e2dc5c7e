// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

class QFont;

namespace calc {

// The face every caption is measured in: DejaVu Sans Condensed at 10 pixels, found on
// almost every Linux desktop; elsewhere the default face, condensed, at the same size.
QFont FormFont();

} // namespace calc
