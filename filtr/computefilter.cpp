// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "filtr/computefilter.h"

#include "common/computegate.h"
#include "common/notice.h"
#include "common/numbertext.h"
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

calc::CalcOutcome ComputeFilter(const QStringList &texts, const QLocale &locale)
{
    if (texts.size() != qsizetype(Inputs.size()))
        qFatal("ComputeFilter takes %d texts, not %d", int(Inputs.size()), int(texts.size()));
    if (!calc::ComputeGate(texts))
        return {};

    std::array<double, 4> value{};
    for (size_t i = 0; i < value.size(); ++i) {
        const auto number = calc::ReadNumber(texts.at(qsizetype(i)), locale);
        if (!number)
            return calc::CalcOutcome::of(NotANumberNotice());
        value[i] = *number;
    }
    const FilterInputs in{value[0], value[1], value[2], value[3]};
    if (!(in.Ia > 0 && in.Uwe > 0 && in.C > 0 && in.p > 0))
        return calc::CalcOutcome::of(InvalidValueNotice());

    const FilterResults r = FilterFormulas(in);
    // With every input above zero every result is above zero too: zero, a subnormal or an
    // infinity means an overflow or underflow on the way, and the digits would be nonsense
    // (a full-wave choke of 0 beside a half-wave one of 1E-323).
    const bool inRange = std::isnormal(r.Umin) && std::isnormal(r.k) && std::isnormal(r.Lfull)
        && std::isnormal(r.Lhalf);
    if (!inRange)
        return calc::CalcOutcome::of(calc::ImpossibleNotice());

    calc::CalcOutcome outcome;
    const auto write = [&locale](const calc::ResultQuantity &result, double number) {
        return calc::LabelWrite{QString::fromLatin1(result.label),
                                calc::FormatResult(number, locale)};
    };
    outcome.writes = {write(out::Umin, r.Umin), write(out::k, r.k), write(out::Lfull, r.Lfull),
                      write(out::Lhalf, r.Lhalf)};
    if (r.k > 120)
        outcome.notices.append(FiltrationWarningNotice());
    return outcome;
}

} // namespace filtr
