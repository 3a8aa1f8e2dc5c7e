// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "filtr/form1.h"

#include "common/calccore/quantitynames.h"
#include "common/calckit/clearcommand.h"
#include "common/calckit/shownotice.h"
#include "filtr/computefilter.h"
#include "filtr/filtrcontrols.h"
#include "filtr/filtrlayout.h"

namespace filtr {

using namespace calc;

// Builds the filter window and ties its four buttons to commands. Compute hands the box texts to
// ComputeFilter and applies the outcome to the form, clear works on the same boxes and on the
// result labels, and the other two buttons show fixed notices. The two name lists are made from
// Inputs and Results, so the texts reach ComputeFilter in the order it reads them, by position.
const QStringList Form1::FieldNames = BoxNames(Inputs);
const QStringList Form1::ResultNames = LabelNames(Results);

// The texts below are reproduced exactly as the users of this program know them, quirks
// included (double spaces, no space after a full stop, the spelling): do not correct them.
Notice HelpNotice()
{
    return {QStringLiteral("Program umożliwia obliczanie elementów pojedynczego filtru zasilacza.W "
                           "przypadku ,gdy filtracja jest >120 łączy się dwa filtry pojedyncze o "
                           "mniejszej filtracji ,otrzymując filtr dwustopniowy.Filtracja wypadkowa "
                           "jest iloczynem filtracji składowych .Rysunek pokazuje schemat "
                           "jednoczłonowego filtru zasilacza."),
            QStringLiteral("POMOC"), NoticeKind::Plain};
}

Notice HumLevelNotice()
{
    return {
        QStringLiteral("W zależności od rodzaju obwodu dopuszcza się inne poziomy przydźwięków. "
                       "Dla lampowych wzmacniaczy akustycznych dopuszcza się tętnienia 0,5% dla "
                       "przeciwsobnych stopni końcowych i 0,02%-0,05% dla stopni sterujących.W "
                       "innych układach dopuszcza się zazwyczaj tętnienia 0,02% do 0,1%."),
        QStringLiteral("DOPUSZCZALNE WARTOŚCI PRZYDŹWIĘKÓW"), NoticeKind::Information};
}

// The base class is constructed from the layout before this body runs, so the handlers are
// attached to a form that already has its table of controls.
Form1::Form1(const QLocale &locale, QWidget *parent) : CalcForm(FiltrLayout(), locale, parent)
{
    // Texts and locale are fetched at each click, not when the handler is made. ComputeFilter
    // aborts on a wrong number of texts; FieldNames has one name for each entry of Inputs.
    onClick(button::Compute,
            [this] { applyOutcome(ComputeFilter(texts(FieldNames), numberLocale())); });
    onClick(button::Clear, [this] { ClearCommand(fields(FieldNames), results(ResultNames)); });
    onClick(button::Help, [this] { ShowNotice(HelpNotice(), this); });
    onClick(button::HumLevels, [this] { ShowNotice(HumLevelNotice(), this); });
}

} // namespace filtr
