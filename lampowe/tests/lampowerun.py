# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""Running the real lampowe as a user's shell does, in the locale that LANG names."""
import os
import subprocess


def environment(lang):
    """The test's environment with LANG set to `lang` and no LC_* or LANGUAGE over it."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANGUAGE"}
    env["LANG"] = lang
    return env


def run_binary(binary, args, lang="pl_PL.UTF-8", stdin=None):
    return subprocess.run([binary] + args, input=stdin, capture_output=True, env=environment(lang),
                          timeout=60)
