#include "pentak/computeamplifier.h"

#include "common/computegate.h"
#include "common/messages.h"
#include "common/numbertext.h"
#include "pentak/amplifierformulas.h"

#include <QLocale>

#include <array>
#include <cmath>
#include <cstring>

namespace pentak {

using calc::CalcOutcome;
using calc::NoticeKind;

namespace {

struct InputField
{
    const char *name;
    const char *message;
};

// In the order of the texts that ComputeAmplifier takes.
constexpr std::array<InputField, 9> Fields{{
    {"Text1", "Wartość częstotliwości musi być liczbą."},
    {"Text2", "Wartość napięcia musi być liczbą."},
    {"Text3", "Wartość nachylenia charakterystyki musi być liczbą."},
    {"Text4", "Wartość napięcia musi być liczbą."},
    {"Text6", "Wartość napięcia musi być liczbą."},
    {"Text7", "Wartość prądu musi być liczbą."},
    {"Text8", "Wartość prądu musi być liczbą."},
    {"Text10", "Wartość impedancji musi być liczbą."},
    {"Text12", "Wartość oporności musi być liczbą."},
}};

struct Reading
{
    size_t text; // position in Fields and in the texts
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
    QString label;
    double value;
    bool shown; // false: the label is written empty
};

} // namespace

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

QStringList AmplifierFieldNames()
{
    QStringList names;
    for (const InputField &field : Fields)
        names.append(QString::fromLatin1(field.name));
    return names;
}

const char *FieldMessage(const char *fieldName)
{
    for (const InputField &field : Fields)
        if (std::strcmp(field.name, fieldName) == 0)
            return field.message;
    return "";
}

CalcOutcome ComputeAmplifier(const QStringList &texts, const QLocale &locale)
{
    Q_ASSERT(texts.size() == qsizetype(Fields.size()));
    if (!calc::ComputeGate(texts))
        return {};

    AmplifierInputs in{};
    for (const Reading &reading : ReadingOrder) {
        const auto number = calc::ReadNumber(texts.at(qsizetype(reading.text)), locale);
        if (!number)
            return CalcOutcome::of(
                calc::NotANumberNotice(QString::fromUtf8(Fields[reading.text].message)));
        in.*reading.value = *number;
    }

    if (in.Us2 > in.Ua)
        return CalcOutcome::of(ScreenVoltageNotice());
    if (in.Ia + in.Is2 == 0 || in.Ia == 0 || in.f == 0 || in.Zgl == 0 || in.S == 0
        || in.Rs == 0 || in.Ua == 0 || in.Us2 == 0)
        return CalcOutcome::of(ZeroValueNotice());

    AmplifierResults r = AmplifierFormulasUpToCk(in);
    // Above 100 uF automatic bias is unsuitable; NaN and negative values are not above it.
    if (r.Ck > 100)
        return CalcOutcome::of(CathodeCapacitorNotice());
    AmplifierFormulasAfterCk(in, r);

    const bool withCs2 = r.Cs2 > 0;
    const std::array<LabelValue, 15> table{{
        {QStringLiteral("Label53"), r.Cs2, withCs2},
        {QStringLiteral("Label55"), r.UCs2, withCs2},
        {QStringLiteral("Label24"), r.Rk, true},
        {QStringLiteral("Label28"), r.PRk, true},
        {QStringLiteral("Label31"), r.L, true},
        {QStringLiteral("Label34"), r.n, true},
        {QStringLiteral("Label46"), r.Ck, true},
        {QStringLiteral("Label50"), r.UCk, true},
        {QStringLiteral("Label58"), r.Pzas, true},
        {QStringLiteral("Label60"), r.Pwy, true},
        {QStringLiteral("Label61"), r.Uwe, true},
        {QStringLiteral("Label62"), r.Cs, true},
        {QStringLiteral("Label66"), r.Ro, true},
        {QStringLiteral("Label39"), r.Rs2, r.Rs2 > 0},
        {QStringLiteral("Label43"), r.PRs2, r.PRs2 > 0},
    }};
    // A zero divisor, the root of a negative ratio or an overflow on the way leaves a value
    // that no label can show; the labels keep their texts rather than show a part.
    for (const LabelValue &row : table)
        if (row.shown && !std::isfinite(row.value))
            return CalcOutcome::of(calc::ImpossibleNotice());

    CalcOutcome out;
    out.writes.reserve(qsizetype(table.size()));
    for (const LabelValue &row : table)
        out.writes.append({row.label, row.shown ? calc::FormatResult(row.value, locale) : QString()});
    return out;
}

} // namespace pentak
