// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/fieldchangerule.h"

#include "common/messages.h"
#include "common/numbertext.h"
#include "common/shownotice.h"

#include <QLocale>

namespace calc {

// Returns nothing, so the caller does not learn whether the text was refused.
void FieldChangeRule(const QString &text, const QString &message, const QLocale &locale,
                     QWidget *parent)
{
    // Empty passes first: ClearCommand empties field after field, and each would otherwise raise a
    // notice.
    if (!text.isEmpty() && !IsNumberText(text, locale))
        ShowNotice(NotANumberNotice(message), parent);
}

} // namespace calc
