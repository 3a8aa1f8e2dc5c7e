#pragma once

#include "common/calcoutcome.h"

#include <QStringList>

class QLocale;

namespace pentak {

calc::Notice ScreenVoltageNotice();
calc::Notice ZeroValueNotice();
calc::Notice CathodeCapacitorNotice();

// The nine input boxes in the order ComputeAmplifier takes their texts:
// Text1, Text2, Text3, Text4, Text6, Text7, Text8, Text10, Text12 (f, Ua, S, Es, Us2, Is2,
// Ia, Zgl, Rs).
QStringList AmplifierFieldNames();

// The not-a-number message of an input box, as UTF-8; empty for a name not in
// AmplifierFieldNames().
const char *FieldMessage(const char *fieldName);

// The compute command: the texts of the boxes of AmplifierFieldNames(), in that order, to
// the fifteen result labels or one notice.
calc::CalcOutcome ComputeAmplifier(const QStringList &texts, const QLocale &locale);

} // namespace pentak
