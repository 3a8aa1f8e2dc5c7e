// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/inputquantity.h"
#include "common/calccore/resultquantity.h"

#include <QString>

namespace calc {

enum class ControlKind { Label, Field, Result, Button, Picture };

// One row of a window's table of controls. Geometry is in twips from the client area's
// top-left corner. A field or result row names the labels around it, so that what a screen
// reader announces and what is copied come from the same table as what is shown.
struct ControlRow
{
    ControlKind kind;
    const char *name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString caption = {};               // label, button: the text it shows; picture: its name
    QString message = {};               // field: its not-a-number message
    QString resource = {};              // picture: the image it shows
    const char *captionLabel = nullptr; // field, result: the label that names it
    const char *unitLabel = nullptr;    // field, result: the label of its unit, if any
    const char *sectionLabel = nullptr; // result: the heading of its group, if any
    bool framed = false;                // picture: the toolkit's sunken frame
    QString description = {};           // picture: what it shows, in one line
};

namespace detail {
// What every row has: its kind, its name and its place.
inline ControlRow Placed(ControlKind kind, const char *name, int l, int t, int w, int h)
{
    return {.kind = kind, .name = name, .left = l, .top = t, .width = w, .height = h};
}
} // namespace detail

inline ControlRow Label(const char *name, const char *caption, int l, int t, int w, int h)
{
    ControlRow row = detail::Placed(ControlKind::Label, name, l, t, w, h);
    row.caption = QString::fromUtf8(caption);
    return row;
}

inline ControlRow Field(const InputQuantity &input, int l, int t, int w, int h,
                        const char *captionLabel, const char *unitLabel)
{
    ControlRow row = detail::Placed(ControlKind::Field, input.box, l, t, w, h);
    row.message = QString::fromUtf8(input.message);
    row.captionLabel = captionLabel;
    row.unitLabel = unitLabel;
    return row;
}

inline ControlRow Result(const ResultQuantity &result, int l, int t, int w, int h,
                         const char *captionLabel, const char *unitLabel,
                         const char *sectionLabel = nullptr)
{
    ControlRow row = detail::Placed(ControlKind::Result, result.label, l, t, w, h);
    row.captionLabel = captionLabel;
    row.unitLabel = unitLabel;
    row.sectionLabel = sectionLabel;
    return row;
}

inline ControlRow Button(const char *name, const char *caption, int l, int t, int w, int h)
{
    ControlRow row = detail::Placed(ControlKind::Button, name, l, t, w, h);
    row.caption = QString::fromUtf8(caption);
    return row;
}

// `caption` and `description` are what a screen reader announces for the picture.
inline ControlRow Picture(const char *name, const char *resource, int l, int t, int w, int h,
                          bool framed, const char *caption, const char *description)
{
    ControlRow row = detail::Placed(ControlKind::Picture, name, l, t, w, h);
    row.caption = QString::fromUtf8(caption);
    row.resource = QString::fromUtf8(resource);
    row.framed = framed;
    row.description = QString::fromUtf8(description);
    return row;
}

} // namespace calc
