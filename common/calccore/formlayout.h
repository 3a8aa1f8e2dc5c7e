// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "common/calccore/controlcaption.h"
#include "common/calccore/controlrow.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace calc {

// A whole window: caption, icon images, client place and size in twips, the table of its
// controls in stacking order (later rows above earlier ones), its tab order, and the heading
// that names what it computes in words a reader understands (the caption is a name). The
// table lists the controls in the window's reading order.
struct FormLayout
{
    QString caption;
    QStringList iconImages;
    int left, top, width, height;
    QList<ControlRow> controls;
    QStringList tabOrder;
    QString heading;

    // The row of that name; a name the table lacks ends the program with that name.
    const ControlRow &row(const QString &name) const;
    // The caption text of the label of that name; empty for no name.
    QString labelText(const char *name) const;
};

// Ends the program, naming what broke, when two rows share a name, a row refers to a label
// the table lacks, or the tab order names a control the table lacks.
void CheckLayout(const FormLayout &layout);

// Every box and every value label with its section, caption and unit, in reading order.
QList<ControlCaption> FieldCaptions(const FormLayout &layout);
QList<ControlCaption> ResultCaptions(const FormLayout &layout);

} // namespace calc
