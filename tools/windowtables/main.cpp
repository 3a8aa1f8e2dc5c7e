// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calccore/formlayout.h"
#include "common/calckit/twips.h"
#include "filtr/filtrcontrols.h"
#include "filtr/filtrlayout.h"
#include "pentak/pentakcontrols.h"
#include "pentak/pentaklayout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <span>

namespace {

// Writes the window layouts of two programs as one JSON file, at the path given on the command
// line. main hands each program's layout and its tables of inputs, results and buttons to Window,
// which checks the layout and then assembles the window's object. Control turns one named layout
// row into JSON, and Window adds what the row does not hold: a symbol for inputs and results, a
// role as the key for buttons. Rect converts the measures of controls and windows alike.
struct NamedButton
{
    // The role becomes the button's key in the output, while the name finds its row in the layout.
    // Neither string is owned here.
    const char *role;
    const char *name;
};

QJsonArray Rect(int left, int top, int width, int height)
{
    const QRect r = calc::TwipsToRect(left, top, width, height);
    return {r.x(), r.y(), r.width(), r.height()};
}

QJsonObject Control(const calc::FormLayout &layout, const char *name)
{
    const calc::ControlRow &row = layout.row(QString::fromLatin1(name));
    QJsonObject out{{"name", QString::fromLatin1(row.name)},
                    {"rect", Rect(row.left, row.top, row.width, row.height)}};
    // A separate caption label wins over the control's own caption. With neither, the key is left
    // out, so readers of the file must treat "caption" as optional, and "message" likewise.
    if (row.captionLabel)
        out.insert("caption", layout.labelText(row.captionLabel));
    else if (!row.caption.isEmpty())
        out.insert("caption", row.caption);
    if (!row.message.isEmpty())
        out.insert("message", row.message);
    // Only pictures carry these two keys; "framed" is written even when false.
    if (row.kind == calc::ControlKind::Picture) {
        out.insert("resource", row.resource);
        out.insert("framed", row.framed);
    }
    return out;
}

// One window: its caption and client rect, its boxes in the order the calculation takes their
// texts, its value labels in the window's reading order, its buttons by what they do, its
// schematic, and its tab order.
QJsonObject Window(const calc::FormLayout &layout, std::span<const calc::InputQuantity> inputs,
                   std::span<const calc::ResultQuantity> results,
                   std::span<const NamedButton> buttons, const char *schematic)
{
    calc::CheckLayout(layout);
    QJsonArray boxes;
    // Inputs and results go into arrays because their order carries meaning and must survive in
    // the file.
    for (const calc::InputQuantity &input : inputs) {
        QJsonObject box = Control(layout, input.box);
        box.insert("symbol", QString::fromLatin1(input.symbol));
        boxes.append(box);
    }
    QJsonArray labels;
    for (const calc::ResultQuantity &result : results) {
        QJsonObject label = Control(layout, result.label);
        label.insert("symbol", QString::fromLatin1(result.symbol));
        labels.append(label);
    }
    QJsonObject byRole;
    // QJsonObject sorts its keys, so the order of the button table does not reach the file. Roles
    // must be unique within a window, since a repeated one would replace the earlier entry.
    for (const NamedButton &button : buttons)
        byRole.insert(QString::fromLatin1(button.role), Control(layout, button.name));
    return {{"caption", layout.caption},
            {"client", Rect(layout.left, layout.top, layout.width, layout.height)},
            {"inputs", boxes},
            {"results", labels},
            {"buttons", byRole},
            {"schematic", Control(layout, schematic)},
            {"tabOrder", QJsonArray::fromStringList(layout.tabOrder)}};
}

} // namespace

int main(int argc, char *argv[])
{
    // A wrong call exits with 2 and a failed write with 1, so a calling script can tell them
    // apart.
    if (argc != 2) {
        std::fprintf(stderr, "usage: windowtables <output.json>\n");
        return 2;
    }
    using namespace filtr;
    // The unqualified names here and in the first Window call below come from filtr through the
    // using directive; those of pentak are spelled out. The two windows share three roles and
    // differ in the fourth.
    const NamedButton filtrButtons[] = {{"Compute", button::Compute},
                                        {"Clear", button::Clear},
                                        {"Help", button::Help},
                                        {"HumLevels", button::HumLevels}};
    const NamedButton pentakButtons[] = {{"Compute", pentak::button::Compute},
                                         {"Clear", pentak::button::Clear},
                                         {"Help", pentak::button::Help},
                                         {"About", pentak::button::About}};
    // Both windows are built before the file is opened, so an existing output is not truncated
    // until its replacement is ready.
    const QJsonObject windows{
        {"filtr", Window(FiltrLayout(), Inputs, Results, filtrButtons, Schematic)},
        {"pentak",
         Window(pentak::PentakLayout(), pentak::Inputs, pentak::Results, pentakButtons,
                pentak::Schematic)}};
    QFile file(QString::fromLocal8Bit(argv[1]));
    // The write is tried only after a successful open, and a negative count means it failed.
    // Truncating keeps the tail of a longer earlier output from staying behind the new text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(QJsonDocument(windows).toJson()) < 0) {
        std::fprintf(stderr, "windowtables: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
