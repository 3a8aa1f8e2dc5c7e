#pragma once

#include "common/calcoutcome.h"

#include <QStringList>

class QLocale;

namespace filtr {

calc::Notice InvalidValueNotice();
calc::Notice FiltrationWarning();
calc::Notice NotANumber();

// The compute command: the texts of Text1..Text4 (Ia, Uwe, C, p) to the labels
// Label6, Label14, Label17, Label20 and the notices.
calc::CalcOutcome ComputeFilter(const QStringList &texts, const QLocale &locale);

} // namespace filtr
