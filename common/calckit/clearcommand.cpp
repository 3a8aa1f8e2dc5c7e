// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calckit/clearcommand.h"

#include "common/calckit/numericfield.h"
#include "common/calckit/resultlabel.h"

namespace calc {

void ClearCommand(const QList<NumericField *> &fields, const QList<ResultLabel *> &labels)
{
    for (NumericField *field : fields)
        field->setText(QString());
    for (ResultLabel *label : labels)
        label->setResult(QString());
}

} // namespace calc
