// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "pentak/computeamplifier.h"

#include "common/computegate.h"
#include "common/notice.h"
#include "common/numbertext.h"
#include "pentak/amplifierformulas.h"
#include "pentak/pentakcontrols.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace pentak {

using calc::CalcOutcome;
using calc::NoticeKind;

namespace {

struct Reading
{
    size_t textIndex; // position in Inputs and in the texts
    double AmplifierInputs::*value;
};

// A text that cannot be read is reported for the first box in this order.
constexpr std::array<Reading, 9> ReadingOrder{{
    {0, &AmplifierInputs::f},
    {7, &AmplifierInputs::Zgl},
    {2, &AmplifierInputs::S},
    {1, &AmplifierInputs::Ua},
    {4, &AmplifierInputs::Us2},
    {3, &AmplifierInputs::Es},
    {6, &AmplifierInputs::Ia},
    {5, &AmplifierInputs::Is2},
    {8, &AmplifierInputs::Rs},
}};

struct LabelValue
{
    const calc::ResultQuantity &result;
    double value;
    bool shown; // false: the label is written empty
};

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
    for (const Reading &reading : ReadingOrder) {
        const auto number = calc::ReadNumber(texts.at(qsizetype(reading.textIndex)), locale);
        if (!number)
            return CalcOutcome::of(
                calc::NotANumberNotice(QString::fromUtf8(Inputs.at(reading.textIndex).message)));
        in.*reading.value = *number;
    }

    if (in.Us2 > in.Ua)
        return CalcOutcome::of(ScreenVoltageNotice());
    if (in.Ia + in.Is2 == 0 || in.Ia == 0 || in.f == 0 || in.Zgl == 0 || in.S == 0 || in.Rs == 0
        || in.Ua == 0 || in.Us2 == 0)
        return CalcOutcome::of(ZeroValueNotice());

    AmplifierResults r = AmplifierFormulasUpToCk(in);
    // Above 100 uF automatic bias is unsuitable; NaN and negative values are not above it.
    if (r.Ck > 100)
        return CalcOutcome::of(CathodeCapacitorNotice());
    AmplifierFormulasAfterCk(in, r);

    const bool withCs2 = r.Cs2 > 0;
    const std::array<LabelValue, 15> table{{
        {out::Cs2, r.Cs2, withCs2},
        {out::UCs2, r.UCs2, withCs2},
        {out::Rk, r.Rk, true},
        {out::PRk, r.PRk, true},
        {out::L, r.L, true},
        {out::n, r.n, true},
        {out::Ck, r.Ck, true},
        {out::UCk, r.UCk, true},
        {out::Pzas, r.Pzas, true},
        {out::Pwy, r.Pwy, true},
        {out::Uwe, r.Uwe, true},
        {out::Cs, r.Cs, true},
        {out::Ro, r.Ro, true},
        {out::Rs2, r.Rs2, r.Rs2 > 0},
        {out::PRs2, r.PRs2, r.PRs2 > 0},
    }};
    // A zero divisor, the root of a negative ratio or an overflow on the way leaves a value
    // that no label can show; the labels keep their texts rather than show a part.
    for (const LabelValue &row : table)
        if (row.shown && !std::isfinite(row.value))
            return CalcOutcome::of(calc::ImpossibleNotice());

    CalcOutcome outcome;
    outcome.writes.reserve(qsizetype(table.size()));
    for (const LabelValue &row : table)
        outcome.writes.append({QString::fromLatin1(row.result.label),
                               row.shown ? calc::FormatResult(row.value, locale) : QString()});
    return outcome;
}

} // namespace pentak
