#pragma once

#include <QString>

namespace calc {

// The style codes are those of the message boxes the notices stand for.
enum class NoticeKind { Plain = 0, OkCancel = 1, Information = 64 };

struct Notice
{
    QString text;
    QString title;
    NoticeKind kind = NoticeKind::Plain;

    friend bool operator==(const Notice &, const Notice &) = default;
};

} // namespace calc
