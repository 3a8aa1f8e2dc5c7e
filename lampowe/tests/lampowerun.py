# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""Running the real lampowe as a user's shell does, in the locale that LANG names, and as
another user (as_user)."""
import contextlib
import fcntl
import os
import pwd
import re
import resource
import shutil
import subprocess
import tempfile
import unittest


def environment(lang):
    """The test's environment with LANG set to `lang` and no LC_* or LANGUAGE over it."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANGUAGE"}
    env["LANG"] = lang
    return env


def run_binary(binary, args, lang="pl_PL.UTF-8", stdin=None):
    return subprocess.run([binary] + args, input=stdin, capture_output=True, env=environment(lang),
                          timeout=60)


def changes_user(test):
    """Marks a test that runs something as another user (through as_user): it is registered
    with CTest as a test of its own, which CTest shows as skipped where no other user can be
    had (runpart.py)."""
    test.changes_user = True
    return test


def becoming(entry, limits=None):
    """A preexec_fn that sets the resource limits given ({resource: value}) and becomes the
    user of the password database's `entry`."""
    def become():
        for which, value in (limits or {}).items():
            resource.setrlimit(which, (value, value))
        os.setgid(entry.pw_gid)
        os.setgroups([])
        os.setuid(entry.pw_uid)
    return become


class OtherUser:
    """What as_user gives a test: copies of the binary and of the files it loads, in a folder
    the user may enter, and a way to start them as that user."""

    def __init__(self, entry, binary, loaded, folder):
        self.entry = entry
        self.binary = binary    # the copy of the binary
        self.loaded = loaded    # the copies of the other files, in the order given
        self.folder = folder    # a folder of the user's own, for its current folder and TMPDIR

    def demote(self, limits=None):
        """A preexec_fn that sets the resource limits given ({resource: value}) and becomes
        the user."""
        return becoming(self.entry, limits)

    def run(self, args, limits=None, **kwargs):
        """Runs the copy of the binary with `args` as the user, in its folder unless `cwd`."""
        kwargs.setdefault("cwd", self.folder)
        return subprocess.run([self.binary] + list(args), preexec_fn=self.demote(limits),
                              **kwargs)

    def processes(self):
        """How many processes the user has now."""
        count = 0
        for entry in os.listdir("/proc"):
            try:
                count += entry.isdigit() and os.stat(f"/proc/{entry}").st_uid == self.entry.pw_uid
            except OSError:
                pass
        return count

    def unreadable(self, paths):
        """Those of `paths` that the user cannot read (ACLs and every folder above counted)."""
        check = 'for p; do [ -r "$p" ] || printf "%s\\n" "$p"; done'
        r = subprocess.run(["/bin/sh", "-c", check, "sh"] + list(paths), capture_output=True,
                           preexec_fn=self.demote(), cwd="/", check=True)
        return r.stdout.decode().splitlines()


def loaded_libraries(binary):
    """The shared libraries that `binary` loads, as ldd finds them from where it is."""
    r = subprocess.run(["ldd", binary], capture_output=True, check=True)
    return [m.group(1) for m in re.finditer(r"=> (/\S+)", r.stdout.decode())]


@contextlib.contextmanager
def one_test_as(name):
    """Holds, for the machine, the right to start processes as user `name`: some tests limit or
    count that user's processes, so a test that starts one of them waits for the others."""
    # The name the earlier copies of the limit test lock too.
    lock_path = os.path.join(tempfile.gettempdir(), f"lampowe-{name}-processes.lock")
    with open(lock_path, "a") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        yield


@contextlib.contextmanager
def as_user(name, binary, *loaded):
    """Gives user `name` what it needs to run `binary`: a copy of it and of `loaded` (files it
    is told to load, such as a stand-in library), beside them every library they link that the
    user could not read where it is (RUNPATH $ORIGIN finds them there), all in a temporary
    folder that the user may enter and that is removed afterwards. So a test does not depend on
    where the clone lives: a clone in a private folder (mode 0700, as root's home or `mktemp
    -d`) is out of the user's reach. Processes of that user started through this are one test
    at a time on the machine (their number is what some tests limit). Skips the test where no
    other user can be had: not root, or no such user."""
    if os.getuid() != 0:
        raise unittest.SkipTest(f"running a program as {name} needs root")
    try:
        entry = pwd.getpwnam(name)
    except KeyError:
        raise unittest.SkipTest(f"no user {name} on this machine") from None
    with one_test_as(name), tempfile.TemporaryDirectory(prefix="lampowe-as-user-") as top:
        os.chmod(top, 0o755)
        work = os.path.join(top, "work")
        os.mkdir(work)
        os.chown(work, entry.pw_uid, entry.pw_gid)
        user = OtherUser(entry, None, [], work)
        copies = []
        for original in [binary] + list(loaded):
            copy = os.path.join(top, os.path.basename(original))
            shutil.copy2(original, copy)
            os.chmod(copy, 0o755)
            copies.append(copy)
        libraries = {lib for original in [binary] + list(loaded)
                     for lib in loaded_libraries(original)}
        for lib in user.unreadable(sorted(libraries)):
            shutil.copy2(lib, os.path.join(top, os.path.basename(lib)))
            os.chmod(os.path.join(top, os.path.basename(lib)), 0o755)
        user.binary, user.loaded = copies[0], copies[1:]
        out_of_reach = user.unreadable(copies)
        if out_of_reach:
            raise unittest.SkipTest(f"{name} cannot reach the temporary folder {top}: set TMPDIR "
                                    "to a folder that others may enter")
        # What the loader of the copies finds as that user, not as the test's.
        for copy in copies:
            found = subprocess.run(["ldd", copy], capture_output=True, preexec_fn=user.demote(),
                                   cwd=work).stdout.decode()
            if "not found" in found:
                raise unittest.SkipTest(f"{name} cannot load what {copy} links, even copied "
                                        f"beside it:\n{found}")
        yield user
