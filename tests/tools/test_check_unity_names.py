"""The unity-batch name check (tools/check_unity_names.py) over small fixture batches: overloads and
macros two sources of one target share are reported, in one batch or two; names in other scopes or
targets are not."""

import contextlib
import importlib.util
import io
import os
import tempfile
import unittest

SOURCE = os.environ.get("LM_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
_spec = importlib.util.spec_from_file_location("check_unity_names",
                                               os.path.join(SOURCE, "tools", "check_unity_names.py"))
check_unity_names = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_unity_names)

ROUND_CARDS = "namespace {\n\nint Cards(int n) { return n; }\n\n}  // namespace\n"
TEXT_CARDS = ("#include <string>\n\nnamespace {\n\n// Faces of a hand.\nstd::string Cards(const char* faces) {\n"
              "  return faces;\n}\n\n}  // namespace\n")


class UnityNameCheck(unittest.TestCase):
    def run_check(self, batches):
        """(exit status, report lines) for a build folder holding the given batches, each a list of
        (file name, text) of the sources the batch includes in order, or a (target, that list)
        pair for a batch of another target than "lib"."""
        with tempfile.TemporaryDirectory() as root:
            for index, sources in enumerate(batches):
                target, sources = sources if isinstance(sources, tuple) else ("lib", sources)
                unity = os.path.join(root, "build", target + ".dir", "Unity")
                os.makedirs(unity, exist_ok=True)
                lines = []
                for name, text in sources:
                    path = os.path.join(root, "src", name)
                    os.makedirs(os.path.dirname(path), exist_ok=True)
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(text)
                    lines.append(f'/* generated */\n#include "{path}"\n')
                with open(os.path.join(unity, f"unity_src_{index}_cxx.cxx"), "w", encoding="utf-8") as f:
                    f.write("".join(lines))
            errors, out = io.StringIO(), io.StringIO()
            with contextlib.redirect_stderr(errors), contextlib.redirect_stdout(out):
                code = check_unity_names.main(["--build", os.path.join(root, "build")])
            return code, [line for line in errors.getvalue().split("\n") if line]

    def test_cases(self):
        # (what, batches, exit status, expected report lines)
        cases = [
            ("an overload of another signature in the same batch, with both lines",
             [[("A.cpp", ROUND_CARDS), ("B.cpp", TEXT_CARDS)]], 1,
             ["lib: Cards(): A.cpp:3 B.cpp:6"]),
            ("file-level static functions and macros left defined",
             [[("A.cpp", "static void Tick() {}\n#define LM_SIDE 1\n"),
               ("B.cpp", "static int Tick(int a) { return a; }\n#define LM_SIDE 1\n")]], 1,
             ["lib: Tick(): A.cpp:1 B.cpp:1", "lib: macro LM_SIDE: A.cpp:2 B.cpp:2"]),
            ("the same names in two batches of one target, which a larger target puts together",
             [[("A.cpp", ROUND_CARDS)], [("B.cpp", TEXT_CARDS)]], 1, ["lib: Cards(): A.cpp:3 B.cpp:6"]),
            ("the same names in two targets",
             [("lm_one", [("A.cpp", ROUND_CARDS)]), ("one_tests", [("B.cpp", TEXT_CARDS)])], 0, []),
            ("unnamed namespaces inside different named namespaces",
             [[("A.cpp", "namespace one {\n" + ROUND_CARDS + "}  // namespace one\n"),
               ("B.cpp", "namespace two {\n" + TEXT_CARDS + "}  // namespace two\n")]], 0, []),
            ("a macro undefined again, names not local to the file, macro uses and calls",
             [[("A.cpp", "#define LM_SIDE 1\n#undef LM_SIDE\nint Shared(int a) { return a; }\n"
                         "TEST_F(Fixture, Case) {}\n"),
               ("B.cpp", "#define LM_SIDE 2\nint Shared(long a) { return 0; }\nTEST_F(Fixture, Other) {\n"
                         "  Cards(1);\n}\n")]], 0, []),
        ]
        for what, batches, status, reports in cases:
            with self.subTest(what):
                code, lines = self.run_check(batches)
                self.assertEqual(sorted(lines), sorted(reports))
                self.assertEqual(code, status)


if __name__ == "__main__":
    unittest.main()
