# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""Both windows as their own tables describe them: caption, client area and the places of
the controls in logical pixels, read from the JSON that the build writes with
tools/windowtables, so that no twips and no place is copied here."""

import json

# The toolkit's sunken frame around a framed picture, in logical pixels.
FRAME = 2


class Window:
    def __init__(self, table):
        self.caption = table["caption"]
        self.client = tuple(table["client"])
        self.inputs = {box["symbol"]: box for box in table["inputs"]}
        self.buttons = table["buttons"]
        self.schematic = table["schematic"]

    def rect(self, control):
        return tuple(control["rect"])

    def box_rect(self, symbol):
        return self.rect(self.inputs[symbol])

    def button_rect(self, role):
        return self.rect(self.buttons[role])

    def schematic_at(self):
        """Where the schematic's first pixel stands, in logical client pixels."""
        x, y, _, _ = self.schematic["rect"]
        inset = FRAME if self.schematic["framed"] else 0
        return x + inset, y + inset


def load(path, program):
    with open(path, encoding="utf-8") as file:
        return Window(json.load(file)[program])
