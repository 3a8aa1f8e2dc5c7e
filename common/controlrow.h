#pragma once

#include <QString>

namespace calc {

enum class ControlKind { Label, Field, Result, Button, Picture };

// One row of a window's table of controls. Geometry is in twips from the client area's
// top-left corner. `caption` is the label's or button's text, a field's not-a-number
// message, or a picture's resource path; `captionLabel` names the caption label that a
// field or result label is announced by; `framed` gives a picture the toolkit's frame.
struct ControlRow
{
    ControlKind kind;
    const char *name;
    QString caption;
    int left, top, width, height;
    const char *captionLabel = nullptr;
    bool framed = false;
};

inline ControlRow Label(const char *name, const char *caption, int l, int t, int w, int h)
{
    return {ControlKind::Label, name, QString::fromUtf8(caption), l, t, w, h};
}

inline ControlRow Field(const char *name, int l, int t, int w, int h, const char *captionLabel,
                         const QString &message)
{
    return {ControlKind::Field, name, message, l, t, w, h, captionLabel};
}

inline ControlRow Result(const char *name, int l, int t, int w, int h, const char *captionLabel)
{
    return {ControlKind::Result, name, {}, l, t, w, h, captionLabel};
}

inline ControlRow Button(const char *name, const char *caption, int l, int t, int w, int h)
{
    return {ControlKind::Button, name, QString::fromUtf8(caption), l, t, w, h};
}

inline ControlRow Picture(const char *name, const char *resource, int l, int t, int w, int h,
                           bool framed)
{
    return {ControlKind::Picture, name, QString::fromUtf8(resource), l, t, w, h, nullptr, framed};
}

} // namespace calc
