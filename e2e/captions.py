# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""Does every caption show whole at a larger scale? Read from screenshots, caption by caption.

A caption that does not fit its box is cut in one of two ways:

- a line or a word cut through: ink on the box's last row of pixels (a line cut at the
  bottom) or its last column (a word running out at the right; for a button, whose caption
  is centred, on any edge of the area inside its frame). Text that fits leaves these rows
  and columns background. This is the edge check.
- whole lines that fall below the box: nothing of them is drawn, so no edge shows them.
  Seen from the screen alone such a caption looks like one that fits, so it is compared with
  the same caption at scale 1, where it shows whole (the window was laid out for that scale,
  and the edge check holds there too): scaled up it must show as much text, measured as the
  summed length of its lines of ink in logical pixels, within a rounding allowance and a
  space for each line that a different wrapping adds. A missing line takes at least one word
  and the space before it away. Should text run wider or narrower at the larger scale, the
  captions tell by how much (scaling()), and the lengths are compared in that proportion.

The part of a box that another control covers (text boxes lie above the labels that reach
into them) is left out, as a person cannot see it either."""

DARK = 140          # the body of a glyph: black text, antialiased
TRACE = 200         # anything drawn at all on the light background of a window or a button
BUTTON_FRAME = 2    # logical pixels of a button's frame and the least margin inside it
ROUNDING = 1.5      # logical pixels of rounding in the length of a line, plus 1 % of it all
SPACE = 3.0         # logical pixels of a space in the window's 10-pixel font


def _region_minus(rect, covers):
    """The largest part of rect left when each rect of covers that overlaps it is cut off
    from the one side (top, bottom, left or right) that costs the least."""
    x0, y0 = rect[0], rect[1]
    x1, y1 = x0 + rect[2], y0 + rect[3]
    for cx, cy, cw, ch in covers:
        cx1, cy1 = cx + cw, cy + ch
        if cx >= x1 or cx1 <= x0 or cy >= y1 or cy1 <= y0:
            continue
        cuts = [(x0, y0, x1, cy), (x0, cy1, x1, y1), (x0, y0, cx, y1), (cx1, y0, x1, y1)]
        x0, y0, x1, y1 = max(cuts, key=lambda r: max(0, r[2] - r[0]) * max(0, r[3] - r[1]))
    return (x0, y0, max(0, x1 - x0), max(0, y1 - y0))


def _components(ink, width, height):
    """Connected groups (8-neighbourhood) of ink pixels, as bounding boxes [x0, y0, x1, y1]."""
    seen = bytearray(width * height)
    boxes = []
    for start in range(width * height):
        if not ink[start] or seen[start]:
            continue
        seen[start] = 1
        stack = [start]
        x0, y0, x1, y1 = width, height, -1, -1
        while stack:
            i = stack.pop()
            px, py = i % width, i // width
            x0, y0, x1, y1 = min(x0, px), min(y0, py), max(x1, px), max(y1, py)
            for ny in (py - 1, py, py + 1):
                if 0 <= ny < height:
                    for nx in (px - 1, px, px + 1):
                        if 0 <= nx < width:
                            j = ny * width + nx
                            if ink[j] and not seen[j]:
                                seen[j] = 1
                                stack.append(j)
        boxes.append([x0, y0, x1, y1])
    return boxes


def text_lines(lum, width, height):
    """The lines of text in a box's pixels, as (top, bottom, left, right). Lines are found
    from the letters' own height: accents and dots, which stand apart above their letters,
    join the line their middle falls in."""
    ink = bytearray(1 if v < DARK else 0 for v in lum)
    boxes = _components(ink, width, height)
    if not boxes:
        return []
    tallest = max(b[3] - b[1] for b in boxes)
    bands = []
    for top, bottom in sorted((b[1], b[3]) for b in boxes if b[3] - b[1] >= 0.4 * tallest):
        if bands and top <= bands[-1][1] + 1:
            bands[-1][1] = max(bands[-1][1], bottom)
        else:
            bands.append([top, bottom])
    lines = []
    for top, bottom in bands:
        members = [b for b in boxes if top <= (b[1] + b[3]) / 2 <= bottom]
        lines.append((top, bottom, min(b[0] for b in members), max(b[2] for b in members)))
    return lines


def measure(shot, controls, covers, scale):
    """For each caption: its lines, its length in logical pixels and the edges its ink
    reaches, keyed by (kind, text, place). controls are (kind, text, place, rect), kind
    "label" or "button", place the caption's rect in logical pixels (the same at every
    scale) and rect the one on the screen; covers are the screen rects of the controls that
    lie above labels."""
    found = {}
    for kind, text, place, rect in controls:
        if kind == "button":
            inset = round(BUTTON_FRAME * scale)
            x, y, w, h = rect
            area = (x + inset, y + inset, w - 2 * inset, h - 2 * inset)
        else:
            area = _region_minus(rect, [c for c in covers if c != rect])
        pixels = shot.luminance(area)
        x, y, w, h = area
        edges = {"bottom": pixels[(h - 1) * w:], "right": pixels[w - 1::w]}
        if kind == "button":
            edges.update(top=pixels[:w], left=pixels[0::w])
        lines = text_lines(pixels, w, h)
        found[(kind, text, place)] = {
            "area": area,
            "cut": [side for side, line in edges.items() if line and min(line) < TRACE],
            "lines": len(lines),
            "length": sum(right - left + 1 for _, _, left, right in lines) / scale,
        }
    return found


def _median(values):
    values = sorted(values)
    middle = len(values) // 2
    return values[middle] if len(values) % 2 else (values[middle - 1] + values[middle]) / 2


def scaling(reference, scaled):
    """How much longer a caption's text measures at the larger scale than at scale 1, in
    logical pixels: the median ratio over the captions that show as many lines at both
    scales, cut at neither, and are long enough (20 px) for the rounding of their ends not
    to count. A caption that lost text is one of few; the median does not follow it. 1 when
    there are none."""
    ratios = [big["length"] / small["length"]
              for key, big in scaled.items()
              for small in [reference.get(key)]
              if small and small["lines"] == big["lines"] and small["length"] >= 20
              and not small["cut"] and not big["cut"]]
    return _median(ratios) if ratios else 1.0


def problems(reference, scaled):
    """What shows less at the larger scale than at scale 1, one line per caption. Both are
    measure() results keyed alike (the key's rect in logical pixels)."""
    ratio = scaling(reference, scaled)
    found = []
    for key, big in scaled.items():
        kind, text, _ = key
        small = reference.get(key)
        where = f"{kind} {text!r} in {big['area']}"
        if small is None:
            found.append(f"{where}: not in the window at scale 1")
        elif small["cut"]:
            found.append(f"{kind} {text!r}: cut at scale 1 already, at its {'/'.join(small['cut'])} edge")
        elif big["cut"]:
            found.append(f"{where}: text cut at the {'/'.join(big['cut'])} edge")
        else:
            # A line more at the larger scale is a break more: the space it replaces leaves
            # the length.
            extra = big["lines"] - small["lines"]
            expected = ratio * (small["length"] - SPACE * max(0, extra))
            allowance = ROUNDING * max(big["lines"], small["lines"]) + 0.01 * expected
            if big["length"] < expected - allowance:
                found.append(f"{where}: {big['lines']} lines {big['length']:.1f} px long show, "
                             f"{small['lines']} lines {small['length']:.1f} px long at scale 1, "
                             f"which makes {expected:.1f} px at this scale: text is missing")
    return found
