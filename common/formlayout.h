#pragma once

#include "common/controlrow.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace calc {

// A whole window: caption, icon images, client place and size in twips, the table of its
// controls in stacking order (later rows above earlier ones) and its tab order.
struct FormLayout
{
    QString caption;
    QStringList iconImages;
    int left, top, width, height;
    QList<ControlRow> controls;
    QStringList tabOrder;
};

} // namespace calc
