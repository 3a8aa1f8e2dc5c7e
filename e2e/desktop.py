# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""A private desktop for one end-to-end run: an X server of its own, a session bus and an
accessibility bus of its own, the calculator started in it, and the means a person has to
use it: the keyboard and the mouse (real input events through XTEST, by xdotool), the
screen (screenshots of the root window) and, in place of the eyes reading text, the
accessibility tree (AT-SPI).

Everything started here is ended by Desktop.close(), also when a check fails."""

import ctypes
import importlib.util
import os
import re
import secrets
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SCREEN = (1920, 1280)
BUS_LAUNCHERS = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
TOOLS = ("Xvfb", "xauth", "xdpyinfo", "xwininfo", "xdotool", "import", "identify", "locale",
         "localedef")
# ImageMagick's own convert: another program of that name may come first on the PATH.
CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"


class CheckFailed(Exception):
    """A behaviour the run expected did not happen."""


def _die_with_parent():
    """In a child, before exec: its own process group, and SIGTERM when the runner dies."""
    os.setsid()
    try:
        libc = ctypes.CDLL("libc.so.6", use_errno=True)
        libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except OSError:
        pass


def wait_for(what, probe, timeout=15.0, interval=0.05):
    """Polls probe() until it returns something true and returns that; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise CheckFailed(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


def run(argv, env=None, check=True, timeout=30, **kwargs):
    try:
        done = subprocess.run(argv, env=env, capture_output=True, text=True, timeout=timeout,
                              **kwargs)
    except subprocess.TimeoutExpired:
        raise CheckFailed(f"{' '.join(map(str, argv))} did not end within {timeout} s")
    if check and done.returncode != 0:
        raise CheckFailed(f"{' '.join(map(str, argv))} exited {done.returncode}: {done.stderr.strip()}")
    return done


def in_private_session_bus(argv):
    """Runs the calling script again inside a session bus of its own (dbus-run-session) unless
    it already is, so that parallel runs never see each other's accessibility trees."""
    if os.environ.get("E2E_PRIVATE_BUS") == str(os.getpid()):
        return
    tool = shutil.which("dbus-run-session")
    if not tool:
        sys.exit("dbus-run-session not found: install the packages of deps/e2e.txt")
    env = dict(os.environ, E2E_PRIVATE_BUS="")
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    # The shell marks the bus with its own pid, which the script keeps when the shell execs
    # it: an outer run's mark, inherited, names another process.
    os.execve(tool, [tool, "--", "/bin/sh", "-c",
                     'E2E_PRIVATE_BUS=$$ exec "$0" "$@"', sys.executable, *argv], env)


def _xauthority_entry(cookie):
    """One Xauthority record that matches every display of this host (FamilyWild, no number)."""
    def counted(data):
        return struct.pack(">H", len(data)) + data
    return (struct.pack(">H", 0xFFFF) + counted(b"") + counted(b"")
            + counted(b"MIT-MAGIC-COOKIE-1") + counted(cookie))


class Desktop:
    def __init__(self, artifacts: Path, screen=SCREEN):
        self.artifacts = artifacts
        self.screen = screen  # width and height of the X screen, device pixels
        shutil.rmtree(artifacts, ignore_errors=True)
        artifacts.mkdir(parents=True)
        self.tmp = Path(tempfile.mkdtemp(prefix="e2e-"))
        self.processes = []  # (name, Popen), ended in reverse order
        self.env = self._base_env()
        self.display = None
        self.last_shot = None
        self.locales = {}  # name -> decimal separator, once made usable
        self.launches = 0

    # ----- set-up -------------------------------------------------------------------------

    def _base_env(self):
        env = {k: v for k, v in os.environ.items()
               if not (k.startswith(("LC_", "QT_", "XDG_", "GTK_")) or k in (
                   "LANG", "LANGUAGE", "LOCPATH", "DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY",
                   "XMODIFIERS", "E2E_PRIVATE_BUS"))}
        runtime = self.tmp / "runtime"
        runtime.mkdir(mode=0o700)
        env.update(XDG_RUNTIME_DIR=str(runtime), XDG_CONFIG_HOME=str(self.tmp / "config"),
                   LANG="C.UTF-8", LC_ALL="C.UTF-8")
        return env

    def start(self):
        missing = [tool for tool in TOOLS if not shutil.which(tool)]
        for module in ("pyatspi", "Xlib", "gi"):  # looked for, not loaded before the buses
            if importlib.util.find_spec(module) is None:
                missing.append(f"the Python module {module} (for {sys.executable})")
        if missing:
            raise CheckFailed(f"missing {', '.join(missing)}: install the packages of deps/e2e.txt")
        try:
            self._start_x()
            self._start_accessibility_bus()
        except BaseException:
            self.close()
            raise

    def _spawn(self, name, argv, env=None, **kwargs):
        log = open(self.artifacts / f"{name}.log", "w")
        process = subprocess.Popen(argv, env=env or self.env, stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, preexec_fn=_die_with_parent, **kwargs)
        log.close()
        self.processes.append((name, process))
        return process

    def _start_x(self):
        # The display's number is known only once the server runs: its cookie is first given
        # for every display, then for this one by name as well, for clients that look it up so.
        auth = self.tmp / "Xauthority"
        cookie = secrets.token_bytes(16)
        auth.write_bytes(_xauthority_entry(cookie))
        read_end, write_end = os.pipe()
        width, height = self.screen
        self._spawn("Xvfb", ["Xvfb", "-displayfd", str(write_end), "-auth", str(auth),
                             "-screen", "0", f"{width}x{height}x24", "-dpi", "96",
                             "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,))
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline:
                raise CheckFailed("Xvfb did not report its display number within 20 s")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise CheckFailed(f"Xvfb ended at start: see {self.artifacts / 'Xvfb.log'}")
            number += chunk
        os.close(read_end)
        self.display = f":{number.decode().strip()}"
        self.env.update(DISPLAY=self.display, XAUTHORITY=str(auth))
        run(["xauth", "-f", str(auth), "add", self.display, "MIT-MAGIC-COOKIE-1", cookie.hex()],
            env=self.env)
        wait_for("the X server", lambda: run(["xdpyinfo"], env=self.env, check=False).returncode == 0,
                 timeout=20, interval=0.1)

    def _start_accessibility_bus(self):
        launcher = next((p for p in BUS_LAUNCHERS if os.path.exists(p)), None)
        if not launcher:
            raise CheckFailed("at-spi-bus-launcher not found: install at-spi2-core")
        self._spawn("at-spi-bus-launcher", [launcher, "--launch-immediately"])
        from gi.repository import Gio, GLib
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

        def address():
            try:
                return bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                     None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NO_AUTO_START,
                                     1000, None).unpack()[0]
            except GLib.Error:
                return None
        wait_for("the accessibility bus", address, timeout=20, interval=0.1)
        # The reading side takes the same environment: the display and the bus.
        os.environ["DISPLAY"] = self.display
        os.environ["XAUTHORITY"] = self.env["XAUTHORITY"]

    def use_locale(self, name):
        """LANG and LC_ALL for the program, generating the locale privately when the system
        lacks it. Returns the locale's decimal separator as the C library reports it."""
        if name in self.locales:
            self.env.update(LANG=name, LC_ALL=name)
            return self.locales[name]
        base, _, charset = name.partition(".")
        listed = run(["locale", "-a"]).stdout.split()
        wanted = {f"{base}.{charset}".lower(), f"{base}.{charset.lower().replace('-', '')}"}
        if not wanted & {item.lower() for item in listed}:
            target = self.tmp / "locales"
            target.mkdir(exist_ok=True)
            # localedef exits non-zero for mere warnings; the files it wrote are what count.
            run(["localedef", "-i", base, "-f", charset, str(target / name)], check=False, timeout=120)
            if not (target / name / "LC_NUMERIC").exists():
                raise CheckFailed(f"could not generate the locale {name} (install 'locales')")
            self.env["LOCPATH"] = str(target)
        self.env.update(LANG=name, LC_ALL=name)
        decimal = run(["locale", "decimal_point"], env=self.env).stdout.strip()
        wrong = run(["locale"], env=self.env).stderr.strip()
        if wrong:
            raise CheckFailed(f"locale {name} is not usable: {wrong}")
        self.locales[name] = decimal
        return decimal

    # ----- the program --------------------------------------------------------------------

    def launch(self, binary, extra_env=None):
        env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   **(extra_env or {}))
        self.launches += 1
        name = "program" if self.launches == 1 else f"program-{self.launches}"
        self.app_log = self.artifacts / f"{name}.log"
        self.app = self._spawn(name, [str(binary)], env=env)
        return self.app

    def app_output(self):
        try:
            return self.app_log.read_text(errors="replace").strip()
        except (OSError, AttributeError):
            return ""

    def window_geometry(self, caption):
        """(x, y, width, height) of the viewable top-level window named caption, or None."""
        done = run(["xwininfo", "-name", caption], env=self.env, check=False)
        if done.returncode != 0 or "IsViewable" not in done.stdout:
            return None
        field = lambda label: int(re.search(rf"{label}:\s+(-?\d+)", done.stdout).group(1))
        wid = int(re.search(r"Window id: (0x[0-9a-f]+)", done.stdout).group(1), 16)
        self.window_ids = getattr(self, "window_ids", {})
        self.window_ids[caption] = wid
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def request_close(self, caption):
        """What a window manager sends when the user closes a window: a WM_DELETE_WINDOW
        client message (ICCCM 4.2.8.1). The program decides what to do with it."""
        from Xlib import X, display, protocol
        wid = self.window_ids[caption]
        dpy = display.Display(self.display)
        errors = []
        dpy.set_error_handler(lambda error, request: errors.append(error))
        try:
            window = dpy.create_resource_object("window", wid)
            protocols = dpy.intern_atom("WM_PROTOCOLS")
            delete = dpy.intern_atom("WM_DELETE_WINDOW")
            if delete not in (window.get_wm_protocols() or []):
                raise CheckFailed("the window does not take part in WM_DELETE_WINDOW")
            event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                                 data=(32, [delete, X.CurrentTime, 0, 0, 0]))
            window.send_event(event, event_mask=X.NoEventMask)
            dpy.sync()  # a round trip: the server has taken the event, or said why not
            if errors:
                raise CheckFailed(f"the X server refused the close request: {errors}")
        finally:
            dpy.close()

    def wait_exit(self, timeout=15):
        try:
            return self.app.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise CheckFailed(f"the program still runs {timeout} s after the close request")

    # ----- keyboard and mouse -------------------------------------------------------------

    def xdotool(self, *args):
        run(["xdotool", *map(str, args)], env=self.env)

    def focus_window(self, caption):
        """Gives the window the keyboard focus, as a window manager does when it is clicked:
        there is none here."""
        wid = self.window_ids[caption]
        focused = run(["xdotool", "getwindowfocus"], env=self.env, check=False).stdout.strip()
        if focused != str(wid):
            self.xdotool("windowfocus", "--sync", wid)

    def click(self, x, y):
        self.xdotool("mousemove", "--sync", x, y)
        self.xdotool("click", "1")

    def type(self, text):
        self.xdotool("type", "--delay", "40", "--", text)

    def key(self, *keys):
        self.xdotool("key", "--delay", "40", *keys)

    # ----- the screen ---------------------------------------------------------------------

    def screenshot(self, label="screen"):
        """A picture of the whole screen; a later one of the same label replaces it."""
        path = self.artifacts / f"{label}.png"
        run(["import", "-window", "root", str(path)], env=self.env)
        self.last_shot = path
        return path

    # ----- the end ------------------------------------------------------------------------

    def close(self):
        for name, process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    continue
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait(timeout=5)
        self.processes.clear()
        shutil.rmtree(self.tmp, ignore_errors=True)


class Image:
    """The RGBA pixels of a PNG file, or of a part of it, read through ImageMagick. Points
    are given in the file's coordinates also for a part."""

    def __init__(self, path, crop=None):
        path = str(path)
        size = run(["identify", "-format", "%w %h", path]).stdout.split()
        x, y, width, height = 0, 0, int(size[0]), int(size[1])
        argv = [CONVERT, path]
        if crop:
            x, y, width, height = crop
            argv += ["-crop", f"{width}x{height}+{x}+{y}", "+repage"]
        argv += ["-depth", "8", "rgba:-"]
        data = subprocess.run(argv, capture_output=True, check=True, timeout=60).stdout
        if len(data) != width * height * 4:
            raise CheckFailed(f"{path}: {len(data)} bytes of pixels for {width}x{height} at {x},{y}")
        self.path, self.origin, self.width, self.height = path, (x, y), width, height
        self.rgba = data
        self._lum = None

    def luminance(self, area=None):
        """One byte a pixel, row by row, 0.299 R + 0.587 G + 0.114 B, of area (x, y, w, h) or
        of the whole image."""
        if self._lum is None:
            d = self.rgba
            self._lum = bytes((d[i] * 299 + d[i + 1] * 587 + d[i + 2] * 114) // 1000
                              for i in range(0, len(d), 4))
        if area is None:
            return self._lum
        x, y, w, h = area
        x -= self.origin[0]
        y -= self.origin[1]
        if x < 0 or y < 0 or x + w > self.width or y + h > self.height:
            raise CheckFailed(f"{area} lies outside the picture taken of {self.origin} "
                              f"{self.width}x{self.height}")
        return b"".join(self._lum[(y + row) * self.width + x:(y + row) * self.width + x + w]
                        for row in range(h))

    def translucent_pixels(self):
        return sum(1 for a in self.rgba[3::4] if a != 255)

    def differences(self, other):
        """Pixels whose colour differs (alpha left aside), or None when the sizes differ."""
        if (self.width, self.height) != (other.width, other.height):
            return None
        a, b = self.rgba, other.rgba
        return sum(1 for i in range(0, len(a), 4) if a[i:i + 3] != b[i:i + 3])
