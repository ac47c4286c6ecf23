"""The on-screen language check (tools/check_language.py) over a small fixture tree: English words in a
layout's texts and labels, a picture's label and the world's string table fail; Chinese texts,
numbers, single letters and the kept words (VIP tiers, LV., VS) pass. The world's served pictures'
labels and the client's shipped text tables count as well."""

import contextlib
import importlib.util
import io
import os
import tempfile
import unittest

SOURCE = os.environ.get("LM_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
_spec = importlib.util.spec_from_file_location("check_language", os.path.join(SOURCE, "tools", "check_language.py"))
check_language = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_language)

CLEAN = {
    "resources/layouts/ui/a.layout": ('layout 400 300\nLayout Panel_root size 400 300\n'
                                      '  Label Lab_lv size 60 20 text "LV.12" fontsize 14\n'
                                      '  Label Lab_vip size 60 20 text "VIP8 会员" fontsize 14\n'
                                      '  Button Btn_go size 60 20 text "前往" picture go.png label X\n'
                                      '  # An English comment: not on screen\n'
                                      '  Label Lab_vs size 60 20 text "VS" fontsize 14\n'),
    "resources/pictures.desc": "picture ui/bean.png 40 40 icon label 豆 10\npicture ui/tier.png 40 40 icon label SVIP3\n",
    "tests/peers/LobbyTables.h": 'const Row kRows[] = {\n      {187, "版本"},\n      {12, "第 3 局"},\n};\n',
    "resources/served.desc": "# English comment\npicture notice.png 720 480 backdrop label 欢迎\n",
    "resources/tables/Config/Units.ini": "# The units\n[units]\n10000 万\nname=亿\n",
}


class LanguageCheck(unittest.TestCase):
    def run_check(self, changes):
        files = dict(CLEAN)
        files.update(changes)
        with tempfile.TemporaryDirectory() as root:
            for rel, text in files.items():
                path = os.path.join(root, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
            out, err = io.StringIO(), io.StringIO()
            with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
                code = check_language.main(["--root", root])
            return code, [line for line in out.getvalue().split("\n") if line]

    def test_cases(self):
        # (what, changed files, exit status, report lines)
        cases = [
            ("Chinese texts, numbers, single letters and the kept words", {}, 0, []),
            ("an English label of a layout",
             {"resources/layouts/ui/b.layout": 'layout 400 300\nLayout Panel_root size 400 300\n'
                                               '  ImageView Img_tab size 100 40 picture tab.png label "Activities"\n'},
             1, ["resources/layouts/ui/b.layout:3: Activities"]),
            ("an English text beside Chinese",
             {"resources/layouts/ui/b.layout": 'layout 400 300\nLayout Panel_root size 400 300\n'
                                               '  Label Lab_base size 100 40 text "Table 底分10"\n'},
             1, ["resources/layouts/ui/b.layout:3: Table 底分10"]),
            ("an unquoted English picture label",
             {"resources/pictures.desc": "picture ui/gift.png 40 40 icon label gift\n"},
             1, ["resources/pictures.desc:1: gift"]),
            ("an English text of the world's string table",
             {"tests/peers/LobbyTables.h": 'const Row kRows[] = {\n      {187, "Version"},\n};\n'},
             1, ["tests/peers/LobbyTables.h:2: Version"]),
            ("an English label of a served picture",
             {"resources/served.desc": "picture notice.png 720 480 backdrop label Welcome\n"},
             1, ["resources/served.desc:1: Welcome"]),
            ("English values of a shipped table, after a blank or an equals sign",
             {"resources/tables/Config/Units.ini": "[units]\n10000 ten thousand\nname=hundred million\n"},
             1, ["resources/tables/Config/Units.ini:2: ten thousand",
                 "resources/tables/Config/Units.ini:3: hundred million"]),
        ]
        for what, changes, code, lines in cases:
            with self.subTest(what):
                self.assertEqual(self.run_check(changes), (code, lines))


if __name__ == "__main__":
    unittest.main()
