// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace calc {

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

} // namespace calc
