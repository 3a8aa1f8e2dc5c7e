// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "filtr/computefilter.h"

#include "common/calccore/computegate.h"
#include "common/calccore/notice.h"
#include "common/calccore/numbertext.h"
#include "common/calccore/quantityorder.h"
#include "filtr/filterformulas.h"
#include "filtr/filtrcontrols.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace filtr {

using calc::NoticeKind;

// The texts below are reproduced exactly as the users of this program know them, quirks
// included (double spaces, no space after a full stop, the spelling): do not correct them.
calc::Notice InvalidValueNotice()
{
    return {QStringLiteral("Wprowadź wartość większą od zera!"), calc::WarningTitle(),
            NoticeKind::Plain};
}

calc::Notice FiltrationWarningNotice()
{
    return {QStringLiteral("Wymagana wartość filtracji jest większa od 120.Wobec tego układ filtru "
                           "jednostopniowego może być nieodpowiedni, o ile wymagana indukcyjność "
                           "przekroczyła kilkanaście henrów.Więcej informacji w pomocy."),
            QStringLiteral("OSTRZEŻENIE!"), NoticeKind::OkCancel};
}

calc::Notice NotANumberNotice()
{
    return calc::NotANumberNotice(QString::fromUtf8(in::NotANumberMessage));
}

namespace {

struct Reading
{
    calc::InputQuantity input;
    double FilterInputs::*value;
};

// In the order of Inputs: a text that cannot be read gives the same notice for every box.
constexpr std::array<Reading, 4> ReadingOrder{{
    {in::Ia, &FilterInputs::Ia},
    {in::Uwe, &FilterInputs::Uwe},
    {in::C, &FilterInputs::C},
    {in::p, &FilterInputs::p},
}};

constexpr auto ReadInputs = calc::QuantitiesOf(ReadingOrder, &Reading::input);
static_assert(calc::EveryQuantityOnce<calc::NotOnceIn(Inputs, ReadInputs)>());
// The position of each text read, in the texts.
constexpr auto ReadBoxes = calc::PositionsIn(Inputs, ReadInputs);

struct Written
{
    calc::ResultQuantity result;
    double FilterResults::*value;
};

// The order the labels are written in, which is also the order the clear command empties them.
constexpr std::array<Written, 4> WriteOrder{{
    {out::Umin, &FilterResults::Umin},
    {out::k, &FilterResults::k},
    {out::Lfull, &FilterResults::Lfull},
    {out::Lhalf, &FilterResults::Lhalf},
}};

static_assert(calc::EveryQuantityOnce<
              calc::NotOnceIn(Results, calc::QuantitiesOf(WriteOrder, &Written::result))>());

// The position of each result written, in Results.
constexpr auto WrittenPlaces =
    calc::PositionsIn(Results, calc::QuantitiesOf(WriteOrder, &Written::result));

enum class Refusal { None, NotPositive, OutOfRange };

Refusal Formulas(const FilterInputs &in, FilterResults &r)
{
    if (!(in.Ia > 0 && in.Uwe > 0 && in.C > 0 && in.p > 0))
        return Refusal::NotPositive;
    r = FilterFormulas(in);
    // With every input above zero every result is above zero too: zero, a subnormal or an
    // infinity means an overflow or underflow on the way, and the digits would be nonsense
    // (a full-wave choke of 0 beside a half-wave one of 1E-323).
    const bool inRange = std::isnormal(r.Umin) && std::isnormal(r.k) && std::isnormal(r.Lfull)
        && std::isnormal(r.Lhalf);
    return inRange ? Refusal::None : Refusal::OutOfRange;
}

} // namespace

calc::CalcOutcome ComputeFilter(const QStringList &texts, const QLocale &locale)
{
    if (texts.size() != qsizetype(Inputs.size()))
        qFatal("ComputeFilter takes %d texts, not %d", int(Inputs.size()), int(texts.size()));
    if (!calc::ComputeGate(texts))
        return {};

    FilterInputs in{};
    for (std::size_t i = 0; i < ReadingOrder.size(); ++i) {
        const Reading &reading = ReadingOrder[i];
        const auto number = calc::ReadNumber(texts.at(qsizetype(ReadBoxes[i])), locale);
        if (!number)
            return calc::CalcOutcome::of(NotANumberNotice());
        in.*reading.value = *number;
    }
    FilterResults r{};
    switch (Formulas(in, r)) {
    case Refusal::NotPositive:
        return calc::CalcOutcome::of(InvalidValueNotice());
    case Refusal::OutOfRange:
        return calc::CalcOutcome::of(calc::ImpossibleNotice());
    case Refusal::None:
        break;
    }

    calc::CalcOutcome outcome;
    outcome.writes.reserve(qsizetype(WriteOrder.size()));
    for (const Written &row : WriteOrder)
        outcome.writes.append(
            {QString::fromLatin1(row.result.label), calc::FormatResult(r.*row.value, locale)});
    if (r.k > FiltrationLimit)
        outcome.notices.append(FiltrationWarningNotice());
    return outcome;
}

bool ComputeFilterValues(std::span<const double> inputs, std::span<double> results)
{
    if (inputs.size() != Inputs.size() || results.size() != Results.size())
        qFatal("ComputeFilterValues takes %d values and %d results", int(Inputs.size()),
               int(Results.size()));
    FilterInputs in{};
    for (std::size_t i = 0; i < ReadingOrder.size(); ++i)
        in.*ReadingOrder[i].value = inputs[ReadBoxes[i]];
    FilterResults r{};
    if (Formulas(in, r) != Refusal::None)
        return false;
    for (std::size_t i = 0; i < WriteOrder.size(); ++i)
        results[WrittenPlaces[i]] = r.*WriteOrder[i].value;
    return true;
}

} // namespace filtr
