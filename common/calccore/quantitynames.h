// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/inputquantity.h"
#include "common/calccore/resultquantity.h"

#include <QStringList>

#include <span>

namespace calc {

QStringList BoxNames(std::span<const InputQuantity> inputs);
QStringList LabelNames(std::span<const ResultQuantity> results);

} // namespace calc
