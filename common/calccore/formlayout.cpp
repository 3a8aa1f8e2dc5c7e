// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calccore/formlayout.h"

#include <QSet>

#include <algorithm>

namespace calc {

namespace {

// Finds rows of a window's control table by name and turns the label names a row holds into
// caption text; a name that cannot be resolved ends the program through qFatal. CheckLayout
// resolves the label references and tab order entries up front, so later lookups of them on the
// unchanged table succeed. The caption lists filter the rows by kind, keep table order and pass
// each row's label names through labelText.
[[noreturn]] void Broken(const char *what, const QString &name)
{
    qFatal("Broken control table: %s \"%s\"", what, qPrintable(name));
}

QList<ControlCaption> Captions(const FormLayout &layout, ControlKind kind)
{
    QList<ControlCaption> out;
    for (const ControlRow &row : layout.controls)
        if (row.kind == kind)
            out.append({QString::fromLatin1(row.name), layout.labelText(row.sectionLabel),
                        layout.labelText(row.captionLabel), layout.labelText(row.unitLabel)});
    return out;
}

} // namespace

// Linear search; the result refers into `controls`, so it must not be kept across a change to that
// list.
const ControlRow &FormLayout::row(const QString &name) const
{
    for (const ControlRow &control : controls)
        if (QLatin1String(control.name) == name)
            return control;
    Broken("no control named", name);
}

QString FormLayout::labelText(const char *name) const
{
    // Only a null pointer means "no label"; any other name must be in the table.
    if (!name)
        return {};
    // Compared as Latin-1, as the table holds the names, without a QString for each.
    const QLatin1StringView wanted(name);
    const auto found = std::find_if(controls.cbegin(), controls.cend(), [wanted](const auto &row) {
        return QLatin1StringView(row.name) == wanted;
    });
    if (found == controls.cend())
        Broken("no control named", QString(wanted));
    const ControlRow &label = *found;
    if (label.kind != ControlKind::Label)
        Broken("not a label", label.name);
    return label.caption;
}

void CheckLayout(const FormLayout &layout)
{
    QSet<QString> names;
    for (const ControlRow &row : layout.controls) {
        const QString name = QString::fromLatin1(row.name);
        // Each earlier row added exactly one name, so the set's size is this row's index, counted
        // from 0.
        if (name.isEmpty())
            Broken("a control without a name, at row", QString::number(names.size()));
        if (names.contains(name))
            Broken("two controls named", name);
        names.insert(name);
    }
    // Called only for its checks, the text is dropped: labelText ends the program on a missing
    // name or a row that is not a label.
    for (const ControlRow &row : layout.controls)
        for (const char *label : {row.captionLabel, row.unitLabel, row.sectionLabel})
            if (label)
                layout.labelText(label);
    for (const QString &name : layout.tabOrder)
        if (!names.contains(name))
            Broken("tab order names no control", name);
}

QList<ControlCaption> FieldCaptions(const FormLayout &layout)
{
    return Captions(layout, ControlKind::Field);
}

QList<ControlCaption> ResultCaptions(const FormLayout &layout)
{
    return Captions(layout, ControlKind::Result);
}

} // namespace calc
