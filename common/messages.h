// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/notice.h"

#include <QString>

namespace calc {

// The texts below are reproduced exactly as the users of both programs know them, quirks
// included ("ASZYBKA!"): do not correct them.
inline QString WarningTitle()
{
    return QStringLiteral("ASZYBKA!");
}

// For inputs valid by every rule whose results still leave the range of a double.
inline Notice ImpossibleNotice()
{
    return {QStringLiteral("Dla podanych wartości obliczenie nie jest możliwe."), WarningTitle(),
            NoticeKind::Plain};
}

inline Notice NotANumberNotice(const QString &message)
{
    return {message, WarningTitle(), NoticeKind::Plain};
}

} // namespace calc
