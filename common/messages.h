#pragma once

#include "common/notice.h"

#include <QString>

namespace calc {

inline QString WarningTitle() { return QStringLiteral("ASZYBKA!"); }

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
