"""The text id check (tools/check_string_ids.py) over a small fixture tree: the ways the code names
an id (a number, constants of the unit and of its headers, a choice, a local variable, an array, a
helper's parameter filled by its callers), an id missing from the loopback table, a call whose id
cannot be worked out, and the calls left to data."""

import contextlib
import importlib.util
import io
import os
import tempfile
import unittest
from unittest import mock

SOURCE = os.environ.get("LM_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
_spec = importlib.util.spec_from_file_location("check_string_ids", os.path.join(SOURCE, "tools", "check_string_ids.py"))
check_string_ids = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_string_ids)

TABLE = ('inline const std::map<int, const char*>& StringTexts() {\n'
         '  static const std::map<int, const char*> texts = {\n'
         '      {5, "a"},\n      {6, "b"},\n      {7, "c"},\n      {8, "d"},\n  };\n  return texts;\n}\n')
OUTER = "LMDataManager::GetInstancePtr()->getOuterGameData()->"


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


class StringIdCheck(unittest.TestCase):
    def run_check(self, sources, from_data=None):
        """(exit status, output lines) for a tree with the fixture table and the given sources."""
        with tempfile.TemporaryDirectory() as root:
            write(root, "tests/peers/LobbyTables.h", TABLE)
            for name, text in sources.items():
                write(root, "client/" + name, text)
            out = io.StringIO()
            with contextlib.redirect_stdout(out), mock.patch.dict(check_string_ids.FROM_DATA, from_data or {}):
                code = check_string_ids.main(["--root", root])
            return code, [line for line in out.getvalue().split("\n") if line]

    def test_cases(self):
        # (what, sources, cases left to data, exit status, expected lines)
        cases = [
            ("numbers, constants (one of a list too), a choice and a cast",
             {"Ui/A.cpp": "constexpr uint32_t kStrA = 6, kStrB = 7;\n"
                          "f(" + OUTER + "getStringByID(5));\n"
                          "g(" + OUTER + "getStringByID(static_cast<uint32_t>(ok ? kStrA : kStrB)));\n"},
             {}, 0, ["3 text ids asked for, 0 failures"]),
            ("a header's constant, a local variable and an array element",
             {"Ui/B.h": "static constexpr int kStrTitle = 8;\n",
              "Ui/B.cpp": '#include "Ui/B.h"\nvoid B::show(int n) {\n  const int text = kStrTitle;\n'
                          "  const int kTips[2] = {5, 6};\n  a(" + OUTER + "getStringByID(text));\n"
                          "  b(" + OUTER + "getStringByID(kTips[n - 1]));\n}\n"},
             {}, 0, ["3 text ids asked for, 0 failures"]),
            ("a helper's parameter is filled by its calls; an id missing from the table fails",
             {"Ui/C.cpp": "constexpr int kStrGone = 9;\n"
                          "std::string Text(int id) { return " + OUTER + "getStringByID(id); }\n"
                          "void C::a() { show(Text(kStrGone)); }\nvoid C::b() { show(Text(5)); }\n"},
             {}, 1, ["text 9, asked for by client/Ui/C, is not in tests/peers/LobbyTables.h",
                     "2 text ids asked for, 1 failures"]),
            ("a helper another unit calls; id 0 (a start value) is no text",
             {"Ui/D.cpp": "void showById(int textId) { show(" + OUTER + "getStringByID(textId)); }\n",
              "Ui/E.cpp": "void E::a() {\n  int id = 0;\n  if (x) id = 7;\n  showById(id);\n}\n"},
             {}, 0, ["1 text ids asked for, 0 failures"]),
            ("an id from a server answer fails unless the unit is left to data",
             {"Ui/F.cpp": "void F::a() { show(" + OUTER + "getStringByID(param->nParam2)); }\n"},
             {}, 1, ["client/Ui/F:1: the text id of getStringByID(param->nParam2) is not worked out",
                     "0 text ids asked for, 1 failures"]),
            ("the same unit left to data",
             {"Ui/F.cpp": "void F::a() { show(" + OUTER + "getStringByID(param->nParam2)); }\n"},
             {"client/Ui/F": "the server names the text"}, 0, ["0 text ids asked for, 0 failures"]),
        ]
        for what, sources, from_data, status, lines in cases:
            with self.subTest(what):
                code, out = self.run_check(sources, from_data)
                self.assertEqual(out, lines)
                self.assertEqual(code, status)


if __name__ == "__main__":
    unittest.main()
