// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace calc {

// How a window presents one box or value label: the heading of its group (empty where it
// has none), the caption above it and the text of its unit label (empty where it has none).
struct ControlCaption
{
    QString name;
    QString section;
    QString caption;
    QString unit;

    friend bool operator==(const ControlCaption &, const ControlCaption &) = default;
};

// The section heading where there is one, then the caption: "grupa, podpis pola".
inline QString HeadedCaption(const ControlCaption &control)
{
    return control.section.isEmpty() ? control.caption
                                     : control.section + QStringLiteral(", ") + control.caption;
}

} // namespace calc
