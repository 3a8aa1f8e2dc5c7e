#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""One part of a unittest module, so that CTest runs its parts side by side and shows a test
that could not run as skipped:

    runpart.py --list <module.py> [module arguments...]
        one line a part: each test class, then each test marked by lampowerun.changes_user
        as CLASS.TEST
    runpart.py <module.py> CLASS|CLASS.TEST [module arguments...]
        runs that class (but for its tests marked so) or that test; exits 77 when every
        test it ran was skipped, after their reasons

The module reads its own arguments from sys.argv as it does when started alone."""
import os
import runpy
import sys
import types
import unittest


def load(path, args):
    sys.argv = [path] + args
    sys.path.insert(0, os.path.dirname(os.path.abspath(path)))
    module = types.ModuleType("module_under_test")
    module.__dict__.update(runpy.run_path(path, run_name=module.__name__))
    return module


def tests(suite):
    for test in suite:
        if isinstance(test, unittest.TestSuite):
            yield from tests(test)
        else:
            yield test


def marked(test):
    return getattr(getattr(test, test._testMethodName, None), "changes_user", False)


def main():
    if sys.argv[1] == "--list":
        module = load(sys.argv[2], sys.argv[3:])
        found = list(tests(unittest.defaultTestLoader.loadTestsFromModule(module)))
        classes = dict.fromkeys(type(t).__name__ for t in found)
        print("\n".join(list(classes) + [f"{type(t).__name__}.{t._testMethodName}"
                                         for t in found if marked(t)]))
        return 0
    path, part = sys.argv[1], sys.argv[2]
    module = load(path, sys.argv[3:])
    name, _, method = part.partition(".")
    chosen = [t for t in tests(unittest.defaultTestLoader.loadTestsFromModule(module))
              if type(t).__name__ == name
              and (t._testMethodName == method if method else not marked(t))]
    if not chosen:
        print(f"no test {part} in {path}")
        return 1
    result = unittest.TextTestRunner(verbosity=2).run(unittest.TestSuite(chosen))
    if not result.wasSuccessful():
        return 1
    if result.testsRun and len(result.skipped) == result.testsRun:
        for test, reason in result.skipped:
            print(f"skipped: {test.id()}: {reason}")
        return 77
    return 0


if __name__ == "__main__":
    sys.exit(main())
