// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "pentak/form1.h"

#include "common/calccore/quantitynames.h"
#include "common/calckit/clearcommand.h"
#include "common/calckit/shownotice.h"
#include "pentak/computeamplifier.h"
#include "pentak/pentakcontrols.h"
#include "pentak/pentaklayout.h"

namespace pentak {

using namespace calc;

// Builds the calculator window and ties its four buttons to their commands. CalcForm lays the
// window out from PentakLayout(), and the constructor then only registers handlers. Compute passes
// the texts of the boxes in FieldNames through ComputeAmplifier, and applyOutcome takes the label
// writes or the single notice that comes back. FieldNames must keep the order and length of
// Inputs, since ComputeAmplifier picks texts by position and aborts on a different count.
const QStringList Form1::FieldNames = BoxNames(Inputs);
// Taken from ClearOrder, separate from the order in which ComputeAmplifier writes the labels.
const QStringList Form1::ResultNames = LabelNames(ClearOrder);

// The texts below are reproduced exactly as the users of this program know them, quirks
// included (double spaces, no space after a full stop, the spelling): do not correct them.
Notice HelpNotice()
{
    return {QStringLiteral(
                "Program służy do obliczania wartości elementów pentodowego wzmacniacza mocy. "
                "Dopuszczalny spadek wzmocnienia dla najniższej częstotliwości może wynieść 3 "
                "dB.Parametrami są dane katalogowe lampy.Użytkownik musi jedynie ustalić wartość "
                "najniższej przenoszonej częstotliwości,impedancję głośników i wartość opornika "
                "siatkowego.W większości przypadków wartość oporności siatkowej zawiera się w "
                "przedziale od dziesiatych części megaoma do pojedynczych megaomów.Zdarza się ,że "
                "tą wartość można znaleźć w katalogu lamp.Jeżeli obliczona wartość mocy wyjściowej "
                "okaże się niewystarczająca należy dobrać lampę o innych parametrach (przede "
                "wszystkim większy prąd i napięcie anodowe) lub zbudować wzmacniacz w klasie AB ."),
            QStringLiteral("POMOC"), NoticeKind::Plain};
}

Notice AboutNotice()
{
    return {QString(), QStringLiteral("INFORMACJA O PROGRAMIE"), NoticeKind::Information};
}

Form1::Form1(const QLocale &locale, QWidget *parent) : CalcForm(PentakLayout(), locale, parent)
{
    // The texts and the locale are fetched at each click. The one locale serves both to read the
    // numbers and to format the results, and a refused input yields a notice without any label
    // writes.
    onClick(button::Compute,
            [this] { applyOutcome(ComputeAmplifier(texts(FieldNames), numberLocale())); });
    onClick(button::Clear, [this] { ClearCommand(fields(FieldNames), results(ResultNames)); });
    onClick(button::Help, [this] { ShowNotice(HelpNotice(), this); });
    onClick(button::About, [this] { ShowNotice(AboutNotice(), this); });
}

} // namespace pentak
