"""The check that every test and fuzz source runs under CTest (tools/check_test_programs.py), over a
small fixture tree and build folder: a source in a program CTest runs passes, directly or through a
unity batch; a source compiled nowhere, a program CTest does not run, a program not built and a
Python test no command names are each reported."""

import contextlib
import importlib.util
import io
import json
import os
import tempfile
import unittest

SOURCE = os.environ.get("LM_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
_spec = importlib.util.spec_from_file_location("check_test_programs",
                                               os.path.join(SOURCE, "tools", "check_test_programs.py"))
check_test_programs = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_test_programs)


class TestProgramCheck(unittest.TestCase):
    def run_check(self, drop=()):
        """(exit status, report lines) for the fixture, with the named parts left out: "compile" (the
        plain test source's compile entry), "unity" (the batch's include of the unity-built test),
        "ctest" (the CTest test of the cards program), "binary" (its built file), "fuzz" (the replay's
        compile entry of the fuzz target), "python" (the Python test's command)."""
        with tempfile.TemporaryDirectory() as top:
            root, build = os.path.join(top, "src"), os.path.join(top, "build")
            files = ["tests/Data/CardTest.cpp", "tests/Data/HandTest.cpp", "fuzz/targets/cards.cpp",
                     "tests/tools/test_gen.py", "tests/support/Helper.cpp"]
            for rel in files:
                os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
                open(os.path.join(root, rel), "w").close()
            unity = os.path.join(build, "tests/CMakeFiles/Data_tests.dir/Unity/unity_0_cxx.cxx")
            os.makedirs(os.path.dirname(unity))
            with open(unity, "w") as f:
                f.write(f'/* generated */\n#include "{root}/tests/support/Helper.cpp"\n')
                if "unity" not in drop:
                    f.write(f'#include "{root}/tests/Data/HandTest.cpp"\n')
            entries = [{"directory": build, "file": unity,
                        "output": "tests/CMakeFiles/Data_tests.dir/Unity/unity_0_cxx.cxx.o"}]
            if "compile" not in drop:
                entries.append({"directory": build, "file": os.path.join(root, "tests/Data/CardTest.cpp"),
                                "output": "tests/CMakeFiles/Data_tests.dir/Data/CardTest.cpp.o"})
            if "fuzz" not in drop:
                entries.append({"directory": build, "file": os.path.join(root, "fuzz/targets/cards.cpp"),
                                "command": "c++ -c cards.cpp -o tests/fuzz/CMakeFiles/fuzz_replay_tests.dir/"
                                           "__/fuzz/targets/cards.cpp.o"})
            with open(os.path.join(build, "compile_commands.json"), "w") as f:
                json.dump(entries, f)
            programs = {"Data_tests": os.path.join(build, "tests/Data_tests"),
                        "fuzz_replay_tests": os.path.join(build, "tests/fuzz/fuzz_replay_tests")}
            for name, path in programs.items():
                if name == "Data_tests" and "binary" in drop:
                    continue
                os.makedirs(os.path.dirname(path), exist_ok=True)
                open(path, "w").close()
            tests = [{"name": "fuzz_replay_tests", "command": [programs["fuzz_replay_tests"], "--gtest_output=x"]}]
            if "ctest" not in drop:
                tests.append({"name": "Data_tests.0", "command": ["/src/cmake/RunTest.sh", programs["Data_tests"]]})
            if "python" not in drop:
                tests.append({"name": "Gen", "command": ["/usr/bin/python3", "-m", "unittest", "-q", "test_gen"]})
            # As CMake writes them: the replay's test in a folder of its own, the rest at the top.
            for folder, names in ((build, ("Data_tests.0", "Gen")), (os.path.join(build, "tests/fuzz"),
                                                                   ("fuzz_replay_tests",))):
                os.makedirs(folder, exist_ok=True)
                with open(os.path.join(folder, "CTestTestfile.cmake"), "w") as f:
                    f.write("# CMake generated Testfile\nsubdirs(\"tests/fuzz\")\n")
                    for test in tests:
                        if test["name"] in names:
                            words = " ".join(f'"{w}"' for w in test["command"])
                            f.write(f"add_test([=[{test['name']}]=] {words})\n"
                                    f"set_tests_properties([=[{test['name']}]=] PROPERTIES  LABELS \"x\")\n")
            out, errors = io.StringIO(), io.StringIO()
            with contextlib.redirect_stdout(out), contextlib.redirect_stderr(errors):
                code = check_test_programs.main(["--root", root, "--build", build])
            return code, [line for line in out.getvalue().split("\n") if line]

    def test_cases(self):
        # (what is left out, exit status, expected report lines)
        cases = [
            ((), 0, []),
            (("compile",), 1, ["tests/Data/CardTest.cpp: test compiled into no program"]),
            (("unity",), 1, ["tests/Data/HandTest.cpp: test compiled into no program"]),
            (("ctest",), 1, ["tests/Data/CardTest.cpp: test built into Data_tests, which no CTest test runs",
                             "tests/Data/HandTest.cpp: test built into Data_tests, which no CTest test runs"]),
            (("fuzz",), 1, ["fuzz/targets/cards.cpp: fuzz target compiled into no program"]),
            (("python",), 1, ["tests/tools/test_gen.py: Python test named by no CTest test"]),
        ]
        for drop, code, lines in cases:
            with self.subTest(drop=drop):
                got_code, got_lines = self.run_check(drop)
                self.assertEqual(got_code, code)
                self.assertEqual(got_lines, lines)

    def test_program_not_built(self):
        code, lines = self.run_check(("binary",))
        self.assertEqual(code, 1)
        self.assertEqual(len(lines), 2)
        self.assertTrue(all("program Data_tests is not built" in line for line in lines), lines)


if __name__ == "__main__":
    unittest.main()
