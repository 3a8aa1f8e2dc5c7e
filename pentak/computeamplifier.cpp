// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "pentak/computeamplifier.h"

#include "common/calccore/computegate.h"
#include "common/calccore/notice.h"
#include "common/calccore/numbertext.h"
#include "common/calccore/quantityorder.h"
#include "pentak/amplifierformulas.h"
#include "pentak/pentakcontrols.h"

#include <QLocale>

#include <array>
#include <cmath>
#include <limits>

namespace pentak {

using calc::CalcOutcome;
using calc::NoticeKind;

namespace {

struct Reading
{
    calc::InputQuantity input;
    double AmplifierInputs::*value;
};

// A text that cannot be read is reported for the first box in this order.
constexpr std::array<Reading, 9> ReadingOrder{{
    {in::f, &AmplifierInputs::f},
    {in::Zgl, &AmplifierInputs::Zgl},
    {in::S, &AmplifierInputs::S},
    {in::Ua, &AmplifierInputs::Ua},
    {in::Us2, &AmplifierInputs::Us2},
    {in::Es, &AmplifierInputs::Es},
    {in::Ia, &AmplifierInputs::Ia},
    {in::Is2, &AmplifierInputs::Is2},
    {in::Rs, &AmplifierInputs::Rs},
}};

constexpr auto ReadInputs = calc::QuantitiesOf(ReadingOrder, &Reading::input);
static_assert(calc::EveryQuantityOnce<calc::NotOnceIn(Inputs, ReadInputs)>());
// The position of each text read, in the texts.
constexpr auto ReadBoxes = calc::PositionsIn(Inputs, ReadInputs);

using R = AmplifierResults;

struct Written
{
    calc::ResultQuantity result;
    double R::*value;
    // The label is written empty unless this value is above zero; none: always shown.
    double R::*shownWhenPositive;
};

// The order the labels are written in.
constexpr std::array<Written, 15> WriteOrder{{
    {out::Cs2, &R::Cs2, &R::Cs2},
    {out::UCs2, &R::UCs2, &R::Cs2},
    {out::Rk, &R::Rk, nullptr},
    {out::PRk, &R::PRk, nullptr},
    {out::L, &R::L, nullptr},
    {out::n, &R::n, nullptr},
    {out::Ck, &R::Ck, nullptr},
    {out::UCk, &R::UCk, nullptr},
    {out::Pzas, &R::Pzas, nullptr},
    {out::Pwy, &R::Pwy, nullptr},
    {out::Uwe, &R::Uwe, nullptr},
    {out::Cs, &R::Cs, nullptr},
    {out::Ro, &R::Ro, nullptr},
    {out::Rs2, &R::Rs2, &R::Rs2},
    {out::PRs2, &R::PRs2, &R::PRs2},
}};

static_assert(calc::EveryQuantityOnce<
              calc::NotOnceIn(Results, calc::QuantitiesOf(WriteOrder, &Written::result))>());

// The position of each result written, in Results.
constexpr auto WrittenPlaces =
    calc::PositionsIn(Results, calc::QuantitiesOf(WriteOrder, &Written::result));

bool Shown(const R &r, const Written &row)
{
    return row.shownWhenPositive == nullptr || r.*row.shownWhenPositive > 0;
}

enum class Refusal { None, ScreenVoltage, ZeroValue, CathodeCapacitor, Impossible };

Refusal Formulas(const AmplifierInputs &in, R &r)
{
    if (in.Us2 > in.Ua)
        return Refusal::ScreenVoltage;
    if (in.Ia + in.Is2 == 0 || in.Ia == 0 || in.f == 0 || in.Zgl == 0 || in.S == 0 || in.Rs == 0
        || in.Ua == 0 || in.Us2 == 0)
        return Refusal::ZeroValue;

    r = AmplifierFormulasUpToCk(in);
    // Above 100 uF automatic bias is unsuitable; NaN and negative values are not above it.
    if (r.Ck > 100)
        return Refusal::CathodeCapacitor;
    AmplifierFormulasAfterCk(in, r);

    // A zero divisor, the root of a negative ratio or an overflow on the way leaves a value
    // that no label can show; the labels keep their texts rather than show a part.
    for (const Written &row : WriteOrder)
        if (Shown(r, row) && !std::isfinite(r.*row.value))
            return Refusal::Impossible;
    return Refusal::None;
}

} // namespace

// The texts below are reproduced exactly as the users of this program know them, quirks
// included (double spaces, no space after a full stop, the spelling): do not correct them.
calc::Notice ScreenVoltageNotice()
{
    return {QStringLiteral("Napięcie siatki drugiej nie może być wyższe od napięcia anodowego!"),
            calc::WarningTitle(), NoticeKind::Plain};
}

calc::Notice ZeroValueNotice()
{
    return {QStringLiteral("Wpisana wartość musi być różna od zera!"), calc::WarningTitle(),
            NoticeKind::Plain};
}

calc::Notice CathodeCapacitorNotice()
{
    return {QStringLiteral("Wartość pojemności kondensatora katodowego wypadła duża.Ten układ "
                           "wzmacniacza z posiadaną lampą nie jest odpowiedni do twoich "
                           "celów.Użyj układu ze sztywną polaryzacją siatki"),
            QStringLiteral("ASZYBKA POJEMNOŚCI KONDENSATORA KATODOWEGO"), NoticeKind::Plain};
}

CalcOutcome ComputeAmplifier(const QStringList &texts, const QLocale &locale)
{
    if (texts.size() != qsizetype(Inputs.size()))
        qFatal("ComputeAmplifier takes %d texts, not %d", int(Inputs.size()), int(texts.size()));
    if (!calc::ComputeGate(texts))
        return {};

    AmplifierInputs in{};
    for (std::size_t i = 0; i < ReadingOrder.size(); ++i) {
        const Reading &reading = ReadingOrder[i];
        const auto number = calc::ReadNumber(texts.at(qsizetype(ReadBoxes[i])), locale);
        if (!number)
            return CalcOutcome::of(
                calc::NotANumberNotice(QString::fromUtf8(reading.input.message)));
        in.*reading.value = *number;
    }

    AmplifierResults r;
    switch (Formulas(in, r)) {
    case Refusal::ScreenVoltage:
        return CalcOutcome::of(ScreenVoltageNotice());
    case Refusal::ZeroValue:
        return CalcOutcome::of(ZeroValueNotice());
    case Refusal::CathodeCapacitor:
        return CalcOutcome::of(CathodeCapacitorNotice());
    case Refusal::Impossible:
        return CalcOutcome::of(calc::ImpossibleNotice());
    case Refusal::None:
        break;
    }

    CalcOutcome outcome;
    outcome.writes.reserve(qsizetype(WriteOrder.size()));
    for (const Written &row : WriteOrder)
        outcome.writes.append(
            {QString::fromLatin1(row.result.label),
             Shown(r, row) ? calc::FormatResult(r.*row.value, locale) : QString()});
    return outcome;
}

bool ComputeAmplifierValues(std::span<const double> inputs, std::span<double> results)
{
    if (inputs.size() != Inputs.size() || results.size() != Results.size())
        qFatal("ComputeAmplifierValues takes %d values and %d results", int(Inputs.size()),
               int(Results.size()));
    AmplifierInputs in{};
    for (std::size_t i = 0; i < ReadingOrder.size(); ++i)
        in.*ReadingOrder[i].value = inputs[ReadBoxes[i]];
    AmplifierResults r;
    if (Formulas(in, r) != Refusal::None)
        return false;
    for (std::size_t i = 0; i < WriteOrder.size(); ++i)
        results[WrittenPlaces[i]] = Shown(r, WriteOrder[i])
            ? r.*WriteOrder[i].value
            : std::numeric_limits<double>::quiet_NaN();
    return true;
}

} // namespace pentak
