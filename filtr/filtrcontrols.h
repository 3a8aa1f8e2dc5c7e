// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/inputquantity.h"
#include "common/calccore/resultquantity.h"

#include <array>

// The control names of the filter window that its calculation, its window, the tests and
// the fuzz target share; every other control is named in the window's table alone.
namespace filtr {

// clang-format off
// The boxes' messages are reproduced exactly as the users of this program know them: do not
// correct them.
namespace in {
inline constexpr char NotANumberMessage[] = "WPROWADŹ LICZBĘ";
inline constexpr calc::InputQuantity Ia{"Ia", "Text1", NotANumberMessage};   // mA
inline constexpr calc::InputQuantity Uwe{"Uwe", "Text2", NotANumberMessage}; // V
inline constexpr calc::InputQuantity C{"C", "Text3", NotANumberMessage};     // uF
inline constexpr calc::InputQuantity p{"p", "Text4", NotANumberMessage};     // %
} // namespace in

namespace out {
inline constexpr calc::ResultQuantity Umin{"Umin", "Label6"};   // V
inline constexpr calc::ResultQuantity k{"k", "Label14"};        // a ratio
inline constexpr calc::ResultQuantity Lfull{"Lfull", "Label17"}; // H
inline constexpr calc::ResultQuantity Lhalf{"Lhalf", "Label20"}; // H
} // namespace out
// clang-format on

namespace button {
inline constexpr char Compute[] = "Command1";
inline constexpr char Clear[] = "Command2";
inline constexpr char Help[] = "Command3";
inline constexpr char HumLevels[] = "Command4";
} // namespace button

inline constexpr char Schematic[] = "Image1";

// In the order ComputeFilter takes their texts.
inline constexpr std::array Inputs{in::Ia, in::Uwe, in::C, in::p};
// In the order ComputeFilter writes them and the clear command empties them.
inline constexpr std::array Results{out::Umin, out::k, out::Lfull, out::Lhalf};

} // namespace filtr
