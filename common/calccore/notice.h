// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace calc {

// A modal message of either program: its kind, its text and title, and the notices both
// programs share.
//
// The values are the style codes of the message boxes these notices stand for: the sum of a
// buttons code (0: a lone OK button, 1: OK and Cancel) and an icon code (0: no icon, 64: the
// information icon). So Plain is OK alone without an icon, OkCancel is OK and Cancel without
// an icon, and Information is OK alone with the information icon; ShowNotice shows each so.
enum class NoticeKind { Plain = 0, OkCancel = 1, Information = 64 };

struct Notice
{
    QString text;
    QString title;
    NoticeKind kind = NoticeKind::Plain;

    friend bool operator==(const Notice &, const Notice &) = default;
};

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
