// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/clearcommand.h"

#include "common/numericfield.h"
#include "common/resultlabel.h"

namespace calc {

void ClearCommand(const QList<NumericField *> &fields, const QList<ResultLabel *> &labels)
{
    for (NumericField *field : fields)
        field->setText(QString());
    for (ResultLabel *label : labels)
        label->setResult(QString());
}

} // namespace calc
