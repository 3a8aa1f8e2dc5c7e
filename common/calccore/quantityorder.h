// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>

namespace calc {

// A quantity's symbol held by value, so that a check at compile time can name it: the
// compiler shows it in the template argument of EveryQuantityOnce.
struct QuantitySymbol
{
    char text[16]{};

    explicit constexpr QuantitySymbol(const char *symbol)
    {
        for (std::size_t i = 0; symbol[i] != 0 && i + 1 < sizeof text; ++i)
            text[i] = symbol[i];
    }
};

constexpr bool SameSymbol(const char *a, const char *b)
{
    for (; *a != 0 || *b != 0; ++a, ++b)
        if (*a != *b)
            return false;
    return true;
}

// The symbol of the first quantity of `all` that `order` does not hold exactly once, else of
// the first one of `order` that `all` lacks; "" when `order` is `all` in another order.
template<typename Quantity, std::size_t N, std::size_t M>
constexpr QuantitySymbol NotOnceIn(const std::array<Quantity, N> &all,
                                   const std::array<Quantity, M> &order)
{
    for (const Quantity &quantity : all) {
        int count = 0;
        for (const Quantity &entry : order)
            count += SameSymbol(quantity.symbol, entry.symbol) ? 1 : 0;
        if (count != 1)
            return QuantitySymbol(quantity.symbol);
    }
    for (const Quantity &entry : order) {
        bool listed = false;
        for (const Quantity &quantity : all)
            listed = listed || SameSymbol(quantity.symbol, entry.symbol);
        if (!listed)
            return QuantitySymbol(entry.symbol);
    }
    return QuantitySymbol("");
}

// static_assert(EveryQuantityOnce<NotOnceIn(list, order)>()) fails the build, naming the
// quantity, when an order that must be a list's own in another order is not.
template<QuantitySymbol Wrong>
constexpr bool EveryQuantityOnce()
{
    static_assert(Wrong.text[0] == 0,
                  "an order lacks the quantity named in EveryQuantityOnce<...> above, holds it "
                  "twice, or holds one that its list lacks");
    return true;
}

// The quantities of a table of rows that each name one, in the table's order.
template<typename Row, std::size_t N, typename Quantity>
constexpr std::array<Quantity, N> QuantitiesOf(const std::array<Row, N> &rows,
                                               Quantity Row::*member)
{
    std::array<Quantity, N> quantities{};
    for (std::size_t i = 0; i < N; ++i)
        quantities[i] = rows[i].*member;
    return quantities;
}

// Where each of `quantities` stands in `list` (the list's size for one it lacks).
template<typename Quantity, std::size_t N, std::size_t M>
constexpr std::array<std::size_t, M> PositionsIn(const std::array<Quantity, N> &list,
                                                 const std::array<Quantity, M> &quantities)
{
    std::array<std::size_t, M> positions{};
    for (std::size_t i = 0; i < M; ++i) {
        positions[i] = N;
        for (std::size_t j = 0; j < N; ++j)
            if (SameSymbol(list[j].symbol, quantities[i].symbol))
                positions[i] = j;
    }
    return positions;
}

} // namespace calc
