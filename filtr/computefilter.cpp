#include "filtr/computefilter.h"

#include "common/computegate.h"
#include "common/messages.h"
#include "common/numbertext.h"
#include "filtr/filterformulas.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace filtr {

using calc::NoticeKind;

calc::Notice InvalidValueNotice()
{
    return {QStringLiteral("Wprowadź wartość większą od zera!"), calc::WarningTitle(), NoticeKind::Plain};
}

calc::Notice FiltrationWarning()
{
    return {QStringLiteral("Wymagana wartość filtracji jest większa od 120.Wobec tego układ filtru "
                           "jednostopniowego może być nieodpowiedni, o ile wymagana indukcyjność "
                           "przekroczyła kilkanaście henrów.Więcej informacji w pomocy."),
            QStringLiteral("OSTRZEŻENIE!"), NoticeKind::OkCancel};
}

calc::Notice NotANumber()
{
    return calc::NotANumberNotice(QStringLiteral("WPROWADŹ LICZBĘ"));
}

calc::CalcOutcome ComputeFilter(const QStringList &texts, const QLocale &locale)
{
    Q_ASSERT(texts.size() == 4);
    if (!calc::ComputeGate(texts))
        return {};

    std::array<double, 4> value{};
    for (size_t i = 0; i < value.size(); ++i) {
        const auto number = calc::ReadNumber(texts.at(qsizetype(i)), locale);
        if (!number)
            return calc::CalcOutcome::of(NotANumber());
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

    calc::CalcOutcome out;
    out.writes = {{QStringLiteral("Label6"), calc::FormatResult(r.Umin, locale)},
                  {QStringLiteral("Label14"), calc::FormatResult(r.k, locale)},
                  {QStringLiteral("Label17"), calc::FormatResult(r.Lfull, locale)},
                  {QStringLiteral("Label20"), calc::FormatResult(r.Lhalf, locale)}};
    if (r.k > 120)
        out.notices.append(FiltrationWarning());
    return out;
}

} // namespace filtr
