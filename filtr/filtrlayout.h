// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/formlayout.h"

namespace filtr {

// The filter window as its table of controls, on QtCore alone, so that programs without a
// window can read its captions and units.
calc::FormLayout FiltrLayout();

} // namespace filtr
