// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/inputquantity.h"
#include "common/calccore/quantityorder.h"
#include "common/calccore/resultquantity.h"

#include <array>

// The control names of the amplifier window that its calculation, its window, the tests and
// the fuzz target share; every other control is named in the window's table alone.
namespace pentak {

// clang-format off
// The boxes' messages are reproduced exactly as the users of this program know them: do not
// correct them.
namespace in {
inline constexpr char VoltageMessage[] = "Wartość napięcia musi być liczbą.";
inline constexpr char CurrentMessage[] = "Wartość prądu musi być liczbą.";
inline constexpr calc::InputQuantity f{"f", "Text1", "Wartość częstotliwości musi być liczbą."}; // Hz
inline constexpr calc::InputQuantity Ua{"Ua", "Text2", VoltageMessage};                          // V
inline constexpr calc::InputQuantity S{"S", "Text3",
                                       "Wartość nachylenia charakterystyki musi być liczbą."}; // mA/V
inline constexpr calc::InputQuantity Es{"Es", "Text4", VoltageMessage};   // V, without its sign
inline constexpr calc::InputQuantity Us2{"Us2", "Text6", VoltageMessage}; // V
inline constexpr calc::InputQuantity Is2{"Is2", "Text7", CurrentMessage}; // mA
inline constexpr calc::InputQuantity Ia{"Ia", "Text8", CurrentMessage};   // mA
inline constexpr calc::InputQuantity Zgl{"Zgl", "Text10", "Wartość impedancji musi być liczbą."}; // Ohm
inline constexpr calc::InputQuantity Rs{"Rs", "Text12", "Wartość oporności musi być liczbą."};    // MOhm
} // namespace in

namespace out {
inline constexpr calc::ResultQuantity Ro{"Ro", "Label66"};     // Ohm
inline constexpr calc::ResultQuantity L{"L", "Label31"};       // H
inline constexpr calc::ResultQuantity n{"n", "Label34"};       // a ratio
inline constexpr calc::ResultQuantity Pzas{"Pzas", "Label58"}; // W
inline constexpr calc::ResultQuantity Pwy{"Pwy", "Label60"};   // W
inline constexpr calc::ResultQuantity Uwe{"Uwe", "Label61"};   // V
inline constexpr calc::ResultQuantity Rs2{"Rs2", "Label39"};   // kOhm
inline constexpr calc::ResultQuantity PRs2{"PRs2", "Label43"}; // W
inline constexpr calc::ResultQuantity Ck{"Ck", "Label46"};     // uF
inline constexpr calc::ResultQuantity UCk{"UCk", "Label50"};   // V
inline constexpr calc::ResultQuantity Cs2{"Cs2", "Label53"};   // uF
inline constexpr calc::ResultQuantity UCs2{"UCs2", "Label55"}; // V
inline constexpr calc::ResultQuantity Rk{"Rk", "Label24"};     // Ohm
inline constexpr calc::ResultQuantity PRk{"PRk", "Label28"};   // W
inline constexpr calc::ResultQuantity Cs{"Cs", "Label62"};     // nF
} // namespace out
// clang-format on

namespace button {
inline constexpr char Compute[] = "Command1";
inline constexpr char Clear[] = "Command2";
inline constexpr char Help[] = "Command4";
inline constexpr char About[] = "Command5";
} // namespace button

inline constexpr char Schematic[] = "Picture1";

// In the order ComputeAmplifier takes their texts (the order it reads them in is its own).
inline constexpr std::array Inputs{in::f,   in::Ua, in::S,   in::Es, in::Us2,
                                   in::Is2, in::Ia, in::Zgl, in::Rs};
// Every result, once, in the window's reading order, row by row. Every other order of the
// results is checked to be this one rearranged: a result it lacks fails the build, named.
inline constexpr std::array Results{out::Ro,  out::L,    out::n,    out::Pzas, out::Pwy,
                                    out::Uwe, out::Rs2,  out::PRs2, out::Ck,   out::UCk,
                                    out::Cs2, out::UCs2, out::Rk,   out::PRk,  out::Cs};
// In the order the clear command empties them.
inline constexpr std::array ClearOrder{out::Rk,   out::PRk, out::L,   out::n,   out::Rs2,
                                       out::PRs2, out::Ck,  out::UCk, out::Cs2, out::UCs2,
                                       out::Pzas, out::Pwy, out::Uwe, out::Cs,  out::Ro};
static_assert(calc::EveryQuantityOnce<calc::NotOnceIn(Results, ClearOrder)>());

} // namespace pentak
