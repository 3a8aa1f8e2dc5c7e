# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""One program in its private desktop, used as a person uses it, with the checks of what it
shows. A run goes on past a check that fails when the next steps do not depend on it, and
stops at the first step that cannot be done; then it prints every failure, the program's
accessibility tree and a screenshot taken at the first failure, and the program's own
output, and exits 1."""

import argparse
import re
import signal
import sys
import time
import traceback
from pathlib import Path

import captions
import screenreader
import windows
from desktop import SCREEN, CheckFailed, Desktop, Image, in_private_session_bus, wait_for

NOTICE_ROLES = ("alert", "dialog")
# What a result label's description ends with while the boxes hold other texts than its value
# was computed from.
OUT_OF_DATE = ", nieaktualny"


def reachable_place(stored, available):
    """Where a window whose client area is stored at stored (x, y, w, h) must open within
    available: at its place when it fits, moved just enough when it does not, at the area's
    corner and cut down to it when it is larger either way."""
    x, y, w, h = stored
    ax, ay, aw, ah = available
    if ax <= x and ay <= y and x + w <= ax + aw and y + h <= ay + ah:
        return stored
    if w > aw or h > ah:
        return (ax, ay, min(w, aw), min(h, ah))
    return (min(max(x, ax), ax + aw - w), min(max(y, ay), ay + ah - h), w, h)


class Session:
    def __init__(self, name, window, artifacts, screen=SCREEN):
        self.name = name              # the application's name on the accessibility bus
        self.win = window             # the window's table (windows.Window)
        self.caption = window.caption
        self.client = window.client   # client place and size, logical pixels
        self.desk = Desktop(artifacts, screen)
        self.failures = []
        self.evidence = None
        self.started = False
        self.decimal = None

    # ----- checks -------------------------------------------------------------------------

    def check(self, ok, message):
        if not ok:
            self.fail(message)
        return ok

    def fail(self, message):
        """Records a failure, with what the program showed at the first one."""
        self.failures.append(message)
        if self.evidence is None and self.started:
            self.evidence = {"tree": None, "shot": None}
            try:
                app = screenreader.application(self.name)
                self.evidence["tree"] = app.dump() if app else None
            except Exception as error:  # the report must not hide the failures
                self.evidence["tree"] = f"(could not read the tree: {error})"
            try:
                self.evidence["shot"] = self.desk.screenshot("at-failure")
            except Exception:
                pass

    def expect_equal(self, what, seen, wanted):
        if isinstance(wanted, dict) and isinstance(seen, dict):  # only what differs
            seen_ = {k: v for k, v in seen.items() if wanted.get(k) != v}
            wanted = {k: v for k, v in wanted.items() if seen.get(k) != v}
            seen = seen_
        return self.check(seen == wanted, f"{what}: shows {seen!r}, expected {wanted!r}")

    # ----- the program --------------------------------------------------------------------

    def open(self, binary, lang, scale=1):
        """Starts the program and waits for its window; checks its place and size."""
        if not self.started:
            self.desk.start()
            self.started = True
        self.decimal = self.desk.use_locale(lang)
        extra = {"QT_SCALE_FACTOR": str(scale)} if scale != 1 else {}
        self.desk.launch(binary, extra)
        self.scale = scale

        def mapped():
            if self.desk.app.poll() is not None:
                raise CheckFailed(f"the program ended at start with status {self.desk.app.returncode}")
            return self.desk.window_geometry(self.caption)
        geometry = wait_for(f"a window with the caption {self.caption!r}", mapped, timeout=30)
        width, height = self.desk.screen
        logical = reachable_place(self.client, (0, 0, width // scale, height // scale))
        wanted = tuple(v * scale for v in logical)
        self.check(geometry == wanted,
                   f"window {self.caption!r} at scale {scale}: client place and size {geometry}, "
                   f"expected {wanted}")
        self.geometry = geometry
        wait_for("the window on the accessibility bus", self._main_window, timeout=30)
        return geometry

    def _main_window(self):
        app = screenreader.application(self.name)
        if not app:
            return None
        found = [w for w in app.children if w.name == self.caption and w.role not in NOTICE_ROLES]
        return found[0] if found else None

    def window(self):
        found = self._main_window()
        if not found:
            raise CheckFailed(f"the window {self.caption!r} is not on the accessibility bus")
        return found

    def notices(self):
        app = screenreader.application(self.name)
        return [w for w in (app.children if app else []) if w.role in NOTICE_ROLES]

    def close_window(self):
        """Closes the window as a window manager does on the user's request; the program
        must end by itself, with status 0."""
        self.desk.request_close(self.caption)
        status = self.desk.wait_exit()
        self.expect_equal("exit status after the window's close request", status, 0)

    # ----- reading ------------------------------------------------------------------------

    def box(self, caption, window=None):
        return (window or self.window()).one(role="text", name=caption)

    def box_texts(self, captions_):
        window = self.window()
        return {c: self.box(c, window).text for c in captions_}

    def result_label(self, description, window=None):
        """The result label announced by description, up to date or not."""
        found = [n for n in (window or self.window()).find(role="label")
                 if n.description in (description, description + OUT_OF_DATE)]
        if len(found) != 1:
            raise CheckFailed(f"expected one label described {description!r}, found {len(found)}")
        return found[0]

    def results(self, descriptions):
        """The texts of the result labels, each found by the caption that announces it."""
        window = self.window()
        return {d: self.result_label(d, window).name for d in descriptions}

    def out_of_date(self, descriptions):
        """Which result labels a screen reader announces as out of date."""
        window = self.window()
        return {d: self.result_label(d, window).description.endswith(OUT_OF_DATE)
                for d in descriptions}

    def darkest_ink(self, descriptions, label):
        """The darkest luminance that each result label paints, from a settled screenshot."""
        shot = self.settled_screenshot(label)
        window = self.window()
        darkest = {}
        for d in descriptions:
            node = self.result_label(d, window)
            x, y, w, h = self.on_screen(node.extents, window)
            w = self.free_width(node, window, (x, y, w, h))
            darkest[d] = min(shot.luminance((x, y, w, h)))
        return darkest

    def free_width(self, label, window, rect):
        """The width of the label's screen rect left of any control that reaches into it (a
        unit label may reach into a value label's last columns)."""
        x, y, w, h = rect
        for other in window.children:
            ox, oy, ow, oh = self.on_screen(other.extents, window)
            if other is not label and x < ox < x + w and oy < y + h and y < oy + oh:
                w = ox - x
        return w

    def expect_out_of_date(self, descriptions, fresh_ink, when):
        """Every result label keeps its value, is announced out of date and is painted grey:
        its darkest ink lighter than it was while up to date (fresh_ink, darkest_ink())."""
        self.expect_equal(f"{when}: the results announced out of date", self.out_of_date(descriptions),
                          dict.fromkeys(descriptions, True))
        grey = self.darkest_ink(descriptions, "out-of-date")
        for d in descriptions:
            self.check(grey[d] > fresh_ink[d] + 60,
                       f"{when}: the result {d!r} is not painted grey: darkest luminance {grey[d]}, "
                       f"{fresh_ink[d]} while up to date (see {self.desk.last_shot})")

    def visible_area(self, window=None):
        """What the window shows of its client area on the screen: all of it, or what its
        scroll bars leave."""
        window = window or self.window()
        gx, gy, gw, gh = self.geometry
        right, bottom = gx + gw, gy + gh
        for bar in window.find(role="scroll bar"):
            bx, by, bw, bh = self.on_screen(bar.extents, window)
            if bh > bw:
                right = min(right, bx)
            else:
                bottom = min(bottom, by)
        return gx, gy, right, bottom

    def expect_none_cut(self, descriptions, when):
        """No result label that the edge of the visible area cuts shows digits: in what shows
        of it, ink stands at most where an ellipsis at its left would."""
        shot = self.settled_screenshot("cut")
        window = self.window()
        left, top, right, bottom = self.visible_area(window)
        factor = self.geometry[2] / window.extents[2]
        for d in descriptions:
            label = self.result_label(d, window)
            x, y, w, h = self.on_screen(label.extents, window)
            inside = left <= x and top <= y and x + w <= right and y + h <= bottom
            if not label.name or inside or x >= right or y >= bottom or x + w <= left or y + h <= top:
                continue
            vx, vy = max(x, left), max(y, top)
            vw, vh = min(x + w, right) - vx, min(y + h, bottom) - vy
            background = shot.luminance((right - 1, bottom - 1, 1, 1))[0]
            pixels = shot.luminance((vx, vy, vw, vh))
            inked = [vx + i % vw for i, v in enumerate(pixels) if v < background - 40]
            allowed = x + round(12 * factor)
            self.check(not inked or max(inked) <= allowed,
                       f"{when}: the result {d!r} ({label.name!r}) is cut by the edge of the view "
                       f"and shows ink up to x {max(inked) if inked else None}, beyond an ellipsis "
                       f"(see {self.desk.last_shot})")

    def on_screen(self, extents, window=None):
        """A control's extents as the bus gives them, in screen pixels: the bus may give
        logical pixels while the screen has device ones."""
        wx, wy, ww, _ = (window or self.window()).extents
        gx, gy, gw, _ = self.geometry
        factor = gw / ww
        return (gx + round((extents[0] - wx) * factor), gy + round((extents[1] - wy) * factor),
                round(extents[2] * factor), round(extents[3] * factor))

    def expect_results_whole(self, descriptions, when):
        """Every result label that shows a value leaves its last pixel column background: no
        glyph runs out of it, cut."""
        shot = self.settled_screenshot("results")
        window = self.window()
        gx, gy, right, bottom = self.visible_area(window)
        for d in descriptions:
            label = self.result_label(d, window)
            if not label.name:
                continue
            x, y, w, h = self.on_screen(label.extents, window)
            if x < gx or y < gy or x + w > right or y + h > bottom:
                continue  # scrolled out of sight, wholly or in part
            # A unit label may reach into the label's last columns: the last one left free.
            w = self.free_width(label, window, (x, y, w, h))
            column = shot.luminance((x + w - 1, y, 1, h))
            background = shot.luminance((x + w - 1, y + h - 1, 1, 1))[0]
            inked = sum(1 for v in column if v != background)
            self.check(inked == 0, f"{when}: the result {d!r} ({label.name!r}) has ink in its "
                                   f"last pixel column at x {x + w - 1} (see {self.desk.last_shot})")
            first = shot.luminance((x, y, max(1, w // 3), h))
            self.check(any(v < captions.TRACE for v in first),
                       f"{when}: the result {d!r} ({label.name!r}) shows nothing at its left")

    def focus_by_tab(self, name, role="push button", presses=30):
        """Presses Tab until the control of that name has the focus; returns it."""
        self.desk.focus_window(self.caption)
        for _ in range(presses):
            self.desk.key("Tab")
            try:
                found = wait_for(f"the focus to settle", lambda: [n for n in self.window().walk() if n.focused],
                                 timeout=5)
            except CheckFailed:
                continue
            if found[0].role == role and found[0].name == name:
                return found[0]
        raise CheckFailed(f"{presses} presses of Tab never brought the focus to the {role} {name!r}")

    # ----- keyboard and mouse -------------------------------------------------------------

    def screen_point(self, rect):
        """The middle of a control, rect in logical client pixels (scale 1 only), on the
        screen where the window is."""
        x, y, w, h = rect
        return self.geometry[0] + x + w // 2, self.geometry[1] + y + h // 2

    def click_control(self, rect):
        self.desk.click(*self.screen_point(rect))

    def number(self, value):
        """A number as typed and shown under the program's locale."""
        return value.replace(".", self.decimal)

    def type_into(self, caption, text, keys_before=()):
        """Presses keys_before (Tab, say), types text and waits until the box announced by
        caption holds it: the keys went where a person would expect."""
        self.desk.focus_window(self.caption)
        if keys_before:
            self.desk.key(*keys_before)
        self.desk.type(text)
        try:
            wait_for(f"{text!r} in the box {caption!r}",
                     lambda: not self.notices() and self.box(caption).text == text, timeout=10)
        except CheckFailed:
            open_notices = [(n.name, [l.name for l in n.find(role="label") if l.name]) for n in self.notices()]
            keys = "+".join(keys_before)
            raise CheckFailed(f"{keys + ' and ' if keys else ''}typing {text!r} was to fill the box "
                              f"{caption!r}, but the boxes hold "
                              f"{self.box_texts([b.name for b in self.window().find(role='text')])}"
                              f"{'; notices open: ' + repr(open_notices) if open_notices else ''}")

    # ----- notices ------------------------------------------------------------------------

    def expect_notice(self, title, text, buttons):
        """Waits for the one open notice and checks its title, its text and its buttons."""
        notices = wait_for(f"the notice {title!r}", self.notices, timeout=10)
        if len(notices) != 1:
            raise CheckFailed(f"{len(notices)} notices open: {[n.name for n in notices]}")
        notice = notices[0]
        self.expect_equal("the notice's title", notice.name, title)
        texts = [label.name for label in notice.find(role="label") if label.name]
        self.expect_equal(f"the text of the notice {title!r}", texts, [text])
        shown = sorted(b.name for b in notice.find(role="push button"))
        self.expect_equal(f"the buttons of the notice {title!r}", shown, sorted(buttons))
        return notice

    def expect_notice_on_screen(self, notice):
        """The notice and its OK button lie wholly on the screen."""
        factor = self.geometry[2] / self.window().extents[2]
        width, height = self.desk.screen
        for what, node in (("notice", notice), ("OK button", notice.one(role="push button", name="OK"))):
            x, y, w, h = (round(v * factor) for v in node.extents)
            self.check(0 <= x and 0 <= y and x + w <= width and y + h <= height,
                       f"the {what} of {notice.name!r} at {(x, y, w, h)} lies off the "
                       f"{width}x{height} screen")

    def answer_notice(self, notice, button):
        """Clicks a button of the notice and waits for the notice to close."""
        target = notice.one(role="push button", name=button)
        # The bus may give logical pixels while the screen has device ones.
        factor = self.geometry[2] / self.window().extents[2]
        x, y, w, h = target.extents
        self.desk.click(round((x + w / 2) * factor), round((y + h / 2) * factor))
        wait_for(f"the notice {notice.name!r} to close after {button!r}",
                 lambda: not self.notices(), timeout=10)

    def expect_letter_kept(self, rect, caption, holding, letter, message):
        """Clicks the box at rect, which holds holding, and types letter at the end: the box's
        notice opens with one OK button, and once it is closed the letter is still there."""
        self.desk.focus_window(self.caption)
        self.click_control(rect)
        self.desk.key("End")
        self.desk.type(letter)
        notice = self.expect_notice("ASZYBKA!", message, ["OK"])
        self.answer_notice(notice, "OK")
        self.expect_equal("the box after the letter", self.box(caption).text, holding + letter)

    def expect_cleared(self, boxes, results):
        """After the clear button: every box and result label empty, and no notice. The
        labels are emptied after the boxes, so once they are empty a notice that emptying a
        box brought would be open already."""
        def cleared():
            return (all(v == "" for v in self.box_texts(boxes).values())
                    and all(v == "" for v in self.results(results).values()))
        try:
            wait_for("every box and result label empty", lambda: self.notices() or cleared(),
                     timeout=10)
        except CheckFailed:
            pass  # the checks below tell what is left
        self.expect_no_notice("the clear button")
        self.expect_equal("the boxes after clearing", self.box_texts(boxes), dict.fromkeys(boxes, ""))
        self.expect_equal("the results after clearing", self.results(results),
                          dict.fromkeys(results, ""))

    def expect_no_notice(self, after):
        open_ = self.notices()
        self.check(not open_, f"after {after}: notices open: {[n.name for n in open_]}")

    # ----- the screen ---------------------------------------------------------------------

    def check_bitmap(self, resource, at):
        """The program's bitmap stands at client point at, pixel for pixel: neither scaled
        nor cut. Waits for the window to be painted."""
        expected = Image(resource)
        if not self.check(expected.translucent_pixels() == 0,
                          f"{resource} has translucent pixels: what shows depends on the background"):
            return
        x, y = self.geometry[0] + at[0], self.geometry[1] + at[1]
        region = (x, y, expected.width, expected.height)
        seen = {}

        def matches():
            shot = self.desk.screenshot("schematic")
            seen["diff"] = Image(shot, crop=region).differences(expected)
            return seen["diff"] == 0
        try:
            wait_for("the schematic on the screen", matches, timeout=10, interval=0.2)
        except CheckFailed:
            self.check(False, f"the screen at {region} differs from {resource} in {seen['diff']} "
                              f"of {expected.width * expected.height} pixels (see {self.desk.last_shot})")

    def settled_screenshot(self, label):
        """A screenshot once two in a row show the window alike: it is painted."""
        region = self.geometry
        previous = {}

        def settled():
            shot = self.desk.screenshot(label)
            pixels = Image(shot, crop=region)
            same = previous.get("rgba") == pixels.rgba
            previous["rgba"] = pixels.rgba
            previous["image"] = pixels
            return same
        wait_for("the window to be painted", settled, timeout=15, interval=0.2)
        return previous["image"]

    def measure_captions(self, label):
        """captions.measure() of every static caption and button caption of the window."""
        shot = self.settled_screenshot(label)
        window = self.window()
        gx, gy, gw, _ = self.geometry
        wx, wy, ww, _ = window.extents
        factor = gw / ww  # the bus may give logical pixels while the screen has device ones

        def on_screen(e):
            return (gx + round((e[0] - wx) * factor), gy + round((e[1] - wy) * factor),
                    round(e[2] * factor), round(e[3] * factor))
        controls = [("button" if n.role == "push button" else "label", n.name, n.extents,
                     on_screen(n.extents))
                    for n in window.children
                    if n.role in ("label", "push button") and n.name and not n.description]
        covers = [on_screen(n.extents) for n in window.children if n.role != "label"]
        return captions.measure(shot, controls, covers, factor), len(controls)

    # ----- the end ------------------------------------------------------------------------

    def report(self):
        if not self.failures:
            return 0
        print(f"FAILED: {len(self.failures)} check(s) of {self.name}:", file=sys.stderr)
        for failure in self.failures:
            print(f"  - {failure}", file=sys.stderr)
        evidence = self.evidence or {}
        print("Accessibility tree of the program at the first failure:", file=sys.stderr)
        print(evidence.get("tree") or "  (the program was not on the bus)", file=sys.stderr)
        print(f"Screenshot at the first failure: {evidence.get('shot') or '(none taken)'}",
              file=sys.stderr)
        output = self.desk.app_output()
        if output:
            print("Program output:", output, sep="\n", file=sys.stderr)
        print(f"Everything kept in {self.desk.artifacts}", file=sys.stderr)
        return 1


def scaled(t, args):
    """The window at QT_SCALE_FACTOR=2: twice the size, and every caption whole, as at
    scale 1 (captions.py tells how that is seen)."""
    t.open(args.binary, args.lang)
    reference, count = t.measure_captions("scale-1")
    t.close_window()
    t.open(args.binary, args.lang, scale=2)
    large, _ = t.measure_captions("scale-2")
    t.check(len(large) == count, f"{count} captions at scale 1, {len(large)} at scale 2")
    print(f"text at scale 2 measures {captions.scaling(reference, large):.3f} times its "
          "length at scale 1, in logical pixels")
    for problem in captions.problems(reference, large):
        t.check(False, f"at scale 2: {problem}")
    t.close_window()


def reachable(t, args, program):
    """On a small screen (--screen, --scale) the window opens within it; Tab brings every
    button into view, on the screen, and a click on it does what the button does (Enter on the
    compute button, after which no result cut by the edge of the view shows digits); each
    notice and its OK button lie on the screen."""
    t.open(args.binary, args.lang, scale=args.scale)
    program.fill(t)
    for button, effect in program.buttons:
        node = t.focus_by_tab(button)
        x, y, w, h = t.on_screen(node.extents)
        gx, gy, gw, gh = t.geometry
        width, height = t.desk.screen
        t.check(0 <= x and 0 <= y and x + w <= width and y + h <= height,
                f"the button {button!r} at {(x, y, w, h)} lies off the {width}x{height} screen")
        if not t.check(gx <= x and gy <= y and x + w <= gx + gw and y + h <= gy + gh,
                       f"the button {button!r} at {(x, y, w, h)} lies outside the window's "
                       f"visible area {t.geometry}"):
            continue
        if effect == "compute":
            # Enter on the focused button: the view brings the results in as far as they fit.
            t.desk.key("Return")
            wait_for(f"results after {button!r}", lambda: t.notices() or all(t.results(program.results).values()),
                     timeout=10)
            t.expect_no_notice(f"the button {button!r}")
            t.expect_results_whole(program.results, f"scale {args.scale}, after {button!r}")
            t.expect_none_cut(program.results, f"scale {args.scale}, after Enter on {button!r}")
            continue
        t.desk.click(x + w // 2, y + h // 2)
        if effect == "clear":
            t.expect_cleared(program.boxes, program.results)
        else:
            notices = wait_for(f"the notice {effect!r} after {button!r}", t.notices, timeout=10)
            t.expect_equal(f"the notice of {button!r}", [n.name for n in notices], [effect])
            t.expect_notice_on_screen(notices[0])
            t.answer_notice(notices[0], "OK")
    t.close_window()


def main(scenarios, name, program=None):
    """Command line of a program's end-to-end scenarios:
    <scenario> --binary PATH --artifacts DIR --windows JSON [--lang LOCALE] [--schematic PNG]
               [--screen WIDTHxHEIGHT] [--scale N]
    program describes what the reachable scenario fills in and presses."""
    scenarios = dict(scenarios, scaled=scaled)
    if program:
        scenarios["reachable"] = lambda t, args: reachable(t, args, program)
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=sorted(scenarios))
    parser.add_argument("--binary", required=True, type=Path)
    parser.add_argument("--artifacts", required=True, type=Path)
    parser.add_argument("--lang", default="pl_PL.UTF-8")
    parser.add_argument("--schematic", type=Path)
    parser.add_argument("--windows", required=True, type=Path,
                        help="the windows' tables, as tools/windowtables writes them")
    parser.add_argument("--screen", default=f"{SCREEN[0]}x{SCREEN[1]}")
    parser.add_argument("--scale", type=int, default=1)
    args = parser.parse_args()
    in_private_session_bus(sys.argv)
    # Stopped from outside (a test runner's timeout): end what was started, then go.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped from outside (SIGTERM)"))
    screen = tuple(int(v) for v in args.screen.split("x"))
    session = Session(name, windows.load(args.windows, name), args.artifacts, screen)
    started = time.monotonic()
    try:
        try:
            scenarios[args.scenario](session, args)
        except CheckFailed as failure:
            session.fail(f"stopped: {failure}")
        except Exception:
            session.fail("stopped by an error of the test itself:\n" + traceback.format_exc())
        status = session.report()
    finally:
        session.desk.close()
    if status == 0:
        print(f"{name} {args.scenario} ({args.lang}): all checks passed in "
              f"{time.monotonic() - started:.1f} s")
    sys.exit(status)


def decimal_text(text, decimal):
    """The number a result label shows, read with the locale's separator, or None when the
    text is not such a plain number."""
    pattern = rf"-?\d+(?:{re.escape(decimal)}\d+)?"
    if not re.fullmatch(pattern, text or ""):
        return None
    return float(text.replace(decimal, "."))
