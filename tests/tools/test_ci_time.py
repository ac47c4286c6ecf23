"""The CI time report (tools/ci-time) over small build folders: both passes' CPU seconds spread
over CI's two cores are judged against the limit in words, a TSan pass older than the ASan pass is
not counted, and the two test builds' folders are weighed against the disk limit."""

import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("LM_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
TOOL = os.path.join(SOURCE, "tools", "ci-time")


def write_phases(folder, **values):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "ci-time.txt"), "w") as f:
        for key, value in values.items():
            f.write(f"{key}={value}\n")


class CiTimeReport(unittest.TestCase):
    def report(self, asan, tsan=None, tsan_bytes=0):
        with tempfile.TemporaryDirectory() as top:
            write_phases(os.path.join(top, "test"), mode="asan", compiler_cache="off", **asan)
            if tsan is not None:
                write_phases(os.path.join(top, "tsan"), mode="tsan", **tsan)
                with open(os.path.join(top, "tsan", "blob"), "wb") as f:
                    f.truncate(tsan_bytes)
            run = subprocess.run([sys.executable, TOOL, os.path.join(top, "test")],
                                 capture_output=True, text=True, check=True)
            return run.stdout

    def test_both_passes_judged_from_cpu_seconds_over_two_cores(self):
        asan = dict(configure_seconds=10, build_seconds=900, build_cpu_seconds=1600, build_jobs=2,
                    test_seconds=300, test_cpu_seconds=500, test_started=100)
        cases = [
            # (TSan build CPU, TSan tests CPU, verdict): ASan 10 + 800 + 300 = 1110 s
            (1000, 400, "1810 s on 2 cores (both passes; ASan 1110 s, TSan 700 s): OVER BUDGET"),
            (980, 400, "1800 s on 2 cores (both passes; ASan 1110 s, TSan 690 s): within budget"),
        ]
        for build_cpu, test_cpu, verdict in cases:
            tsan = dict(configure_seconds=0, build_seconds=400, build_cpu_seconds=build_cpu,
                        test_seconds=100, test_cpu_seconds=test_cpu, test_started=200)
            with self.subTest(verdict=verdict):
                self.assertIn(verdict, self.report(asan, tsan))

    def test_a_tsan_pass_older_than_the_asan_pass_is_not_counted(self):
        asan = dict(configure_seconds=0, build_seconds=900, build_cpu_seconds=1800,
                    test_seconds=100, test_cpu_seconds=100, test_started=500)
        tsan = dict(build_cpu_seconds=5000, test_cpu_seconds=0, test_seconds=0, test_started=400)
        out = self.report(asan, tsan)
        self.assertIn("figures left from an earlier run, not counted", out)
        self.assertIn("1000 s on 2 cores (ASan pass only", out)

    def test_the_two_build_folders_are_weighed_against_the_disk_limit(self):
        asan = dict(build_cpu_seconds=100, test_started=1)
        tsan = dict(build_cpu_seconds=100, test_started=2)
        self.assertIn("within budget, limit 6 GB", self.report(asan, tsan, tsan_bytes=10**6))
        self.assertIn("OVER BUDGET, limit 6 GB", self.report(asan, tsan, tsan_bytes=6 * 10**9 + 1))


if __name__ == "__main__":
    unittest.main()
