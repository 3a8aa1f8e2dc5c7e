#pragma once

#include "common/controlspec.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace calc {

// A whole window: caption, icon images, client place and size in twips, the table of its
// controls in stacking order (later rows above earlier ones) and its tab order.
struct FormSpec
{
    QString caption;
    QStringList iconImages;
    int left, top, width, height;
    QList<ControlSpec> controls;
    QStringList tabOrder;
};

} // namespace calc
