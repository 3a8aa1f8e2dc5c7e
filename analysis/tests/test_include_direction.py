#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
# SPDX-License-Identifier: MIT
"""check-include-direction.py on small trees: each wrong direction fails, naming the file."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                     "check-include-direction.py")


class IncludeDirection(unittest.TestCase):
    def check(self, files):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)

    def test_down_the_layers_passes(self):
        r = self.check({
            "lampowe/main.cpp": '#include "lampowe/app/run.h"\n',
            "lampowe/app/run.cpp": '#include "lampowe/circuits/circuit.h"\n'
                                   '#include "lampowe/io/rowwriter.h"\n',
            "lampowe/circuits/filtr/filtrcircuit.cpp": '#include "lampowe/spice/ngspicelibrary.h"\n'
                                                       '#include "lampowe/plot/plotmodel.h"\n'
                                                       '#include "filtr/filterformulas.h"\n',
            "lampowe/io/batchfile.cpp": '#include "lampowe/design/designplan.h"\n',
            "lampowe/plot/png/pngplotlibrary.cpp": '#include "lampowe/plot/plotscene.h"\n',
            "lampowe/app/tests/tst_app.cpp": '#include "lampowe/tests/capturedrun.h"\n',
            "common/calckit/calcform.cpp": '#include "common/calccore/numbertext.h"\n',
        })
        self.assertEqual(r.returncode, 0, r.stdout)

    def test_each_wrong_direction_fails(self):
        cases = {
            "lampowe/io/rowwriter.h": '#include "lampowe/app/commandline.h"\n',
            "lampowe/design/designplan.cpp": '#include "lampowe/io/batchfile.h"\n',
            "lampowe/circuits/simulationrun.cpp": '#include "lampowe/io/rowwriter.h"\n',
            "lampowe/spice/simulationpool.h": '#include "lampowe/circuits/simulatedrow.h"\n',
            "lampowe/plot/plotlayout.cpp": '#include "lampowe/design/localenumbers.h"\n',
            "lampowe/plot/png/pngplotlibrary.cpp": '#include "lampowe/design/errors.h"\n',
            "lampowe/plot/svgplot.cpp": '#include "filtr/computefilter.h"\n',
            "lampowe/app/run.cpp": '#include "lampowe/tests/capturedrun.h"\n',
            "lampowe/app/sweepplot.cpp": '#include "common/calckit/calcform.h"\n',
            "lampowe/extra/thing.cpp": '#include "lampowe/design/limits.h"\n',
            "common/calccore/numbertext.h": '#include "common/calckit/numericfield.h"\n',
        }
        for path, text in cases.items():
            with self.subTest(path):
                files = {path: text, "common/calckit/numericfield.h": ""}
                r = self.check(files)
                self.assertEqual(r.returncode, 1, r.stdout)
                self.assertIn(path + ":", r.stdout)


if __name__ == "__main__":
    unittest.main()
