# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""What the accessibility bus tells about the program: its windows and, in each, the
controls with their role, name, description, text and place on the screen. Every read is a
fresh walk of the tree, so that it shows the program as it is now."""

from dataclasses import dataclass, field

from desktop import CheckFailed


def _atspi():
    import pyatspi  # only once the accessibility bus is up
    return pyatspi


@dataclass
class Node:
    role: str
    name: str
    description: str
    extents: tuple  # x, y, width, height in the coordinates the bus reports
    text: str = None  # the text of an editable box
    focused: bool = False
    children: list = field(default_factory=list)

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def find(self, role=None, name=None, description=None):
        return [n for n in self.walk()
                if (role is None or n.role == role) and (name is None or n.name == name)
                and (description is None or n.description == description)]

    def one(self, role=None, name=None, description=None):
        found = self.find(role, name, description)
        if len(found) != 1:
            wanted = " ".join([role or "control"] + ([f"named {name!r}"] if name is not None else [])
                              + ([f"described {description!r}"] if description is not None else []))
            raise CheckFailed(f"expected one {wanted}, found {len(found)}")
        return found[0]

    def dump(self, indent=0):
        line = f"{'  ' * indent}[{self.role}] name={self.name!r}"
        if self.description:
            line += f" description={self.description!r}"
        if self.text is not None:
            line += f" text={self.text!r}"
        if self.focused:
            line += " focused"
        line += f" at {self.extents}"
        return "\n".join([line] + [c.dump(indent + 1) for c in self.children])


def _node(acc, depth=0):
    pyatspi = _atspi()
    try:
        role = acc.getRoleName()
        name, description = acc.name or "", acc.description or ""
    except Exception:  # gone while being read
        return None
    try:
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        extents = (e.x, e.y, e.width, e.height)
    except Exception:
        extents = None
    text = None
    if role in ("text", "password text", "entry"):
        try:
            text = acc.queryText().getText(0, -1)
        except Exception:
            text = None
    try:
        focused = acc.getState().contains(pyatspi.STATE_FOCUSED)
    except Exception:
        focused = False
    node = Node(role, name, description, extents, text, focused=focused)
    if depth < 12:
        try:
            children = list(acc)
        except Exception:
            children = []
        for child in children:
            if child is not None:
                sub = _node(child, depth + 1)
                if sub:
                    node.children.append(sub)
    return node


def application(name):
    """The tree of the running application called name, or None while it is not on the bus."""
    pyatspi = _atspi()
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        apps = [app for app in desktop if app is not None and app.name == name]
    except Exception:
        return None
    return _node(apps[0]) if apps else None
