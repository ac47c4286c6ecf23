"""The layout name check (tools/check_layout_names.py) over a small fixture tree: names found,
names missing from their layout, layouts without a description, timelines and markers the code
waits for, and what it leaves out."""

import contextlib
import importlib.util
import io
import os
import tempfile
import unittest

from resource_test_support import write

SOURCE = os.environ.get("LM_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
_spec = importlib.util.spec_from_file_location("check_layout_names",
                                               os.path.join(SOURCE, "tools", "check_layout_names.py"))
check_layout_names = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_layout_names)

LAYOUT = ("layout 960 640\nLayout Panel_root\n  Button Btn_OK actiontag 5\n  Layout Panel_inner\n    Label Label_text\n"
          "  Layout Panel_donghuaguadian_01 size 2 2 actiontag 6\n  Layout Panel_donghuaguadian_02 size 2 2\n"
          "action Panel_root_xiaoshi 0.1\n  node 5\n    fade 0 255\n  node 6\n    move 0 0 0\n")

# The program's own lookup helpers, as the client defines them.
HELPERS = {
    "Display/Functional/FunctionalHelpers.h":
        "Widget* FindNamedWidget(Widget* pParent, const char* szName);\n"
        "Widget* FindWidgetOrLog(Widget* pParent, const char* szName);\n",
    "Display/Functional/FunctionalHelpers.cpp":
        '#include "Display/Functional/FunctionalHelpers.h"\n'
        "Widget* FindNamedWidget(Widget* pParent, const char* szName) {\n"
        "  if (Widget* child = pParent->getChildByName(szName)) return child;\n"
        "  return pParent->getOffspringByName(szName);\n}\n"
        "Widget* FindWidgetOrLog(Widget* pParent, const char* szName) {\n"
        "  Widget* widget = FindNamedWidget(pParent, szName);\n  return widget;\n}\n",
}
INCLUDE = '#include "Display/Functional/FunctionalHelpers.h"\n'


class LayoutNameCheck(unittest.TestCase):
    def run_check(self, sources, layouts=None):
        """(exit status, fault lines) for a tree with the fixture layout (and more layouts) and the
        given sources."""
        with tempfile.TemporaryDirectory() as root:
            for sub in ("tools/gen_resources.py", "engine/ui/reader/LayoutOptions.def"):
                with open(os.path.join(SOURCE, sub), encoding="utf-8") as f:
                    write(root, sub, f.read())
            write(root, "resources/layouts/image/UI/Demo/Demo.layout", LAYOUT)
            for name, text in (layouts or {}).items():
                write(root, "resources/layouts/" + name, text)
            paths = {name: write(root, "client/" + name, text) for name, text in sources.items()}
            errors, out = io.StringIO(), io.StringIO()
            with contextlib.redirect_stderr(errors), contextlib.redirect_stdout(out):
                code = check_layout_names.main(["--root", root])
            text = errors.getvalue().replace(root + "/", "")
            return code, [line for line in text.split("\n") if line], out.getvalue()

    def test_cases(self):
        # (what, sources, exit status, expected fault lines)
        cases = [
            ("names found, by full path and by file name",
             {"Ui/Demo.cpp": 'auto* r = reader->widgetFromJsonFile("image/UI/Demo/Demo.json");\n'
                             'seekWidgetByName(r, "Btn_OK");\nr->getChildByName("Label_text");\n',
              "Ui/Other.cpp": 'load("Demo.json");\nseekWidgetByName(root, "Panel_inner");\n'},
             0, []),
            ("a name missing from its layout fails with both names",
             {"Ui/Demo.cpp": 'r = widgetFromJsonFile("image/UI/Demo/Demo.json");\n\nseekWidgetByName(r, "Btn_Gone");\n'},
             1, ["client/Ui/Demo.cpp:3: widget 'Btn_Gone' is not in the layout image/UI/Demo/Demo.json"]),
            ("the header's layout serves its source file",
             {"Ui/Panel.h": 'const char* const kLayout = "image/UI/Demo/Demo.json";\n',
              "Ui/Panel.cpp": '#include "Panel.h"\nseekWidgetByName(load(kLayout), "Btn_Nope");\n'},
             1, ["client/Ui/Panel.cpp:2: widget 'Btn_Nope' is not in the layout image/UI/Demo/Demo.json"]),
            ("a loaded layout without a description fails",
             {"Ui/New.cpp": 'x = createWidgetFromJsonFile(\n  "image/UI/New/New.json");\n'},
             1, ["client/Ui/New.cpp:1: layout 'image/UI/New/New.json' has no description under resources/layouts"]),
            ("comments, formats and units without a layout are left out",
             {"Ui/Demo.cpp": 'widgetFromJsonFile("image/UI/Demo/Demo.json");\n// seekWidgetByName(r, "Btn_Old");\n'
                             '/* getChildByName("Gone") */\nsprintf(n, "Panel_body_%d", i); seekWidgetByName(r, n);\n'
                             'seekWidgetByName(r, "Panel_body_%d");\n',
              "Ui/Handed.cpp": 'seekWidgetByName(handed, "Anything");\n'},
             0, []),
            ("timelines and markers of the unit's layout, or of any layout when it names none",
             {"Ui/Demo.cpp": 'load("Demo.json");\nplay("Panel_root_xiaoshi");\nwait("Panel_donghuaguadian_01");\n',
              "Ui/Shared.h": 'const char* const kHide = "Panel_root_xiaoshi";\n'},
             0, []),
            ("a timeline missing, a marker no timeline animates, a marker that is no widget",
             {"Ui/Demo.cpp": 'load("Demo.json");\nplay("Panel_root_chuxian");\nwait("Panel_donghuaguadian_02");\n',
              "Ui/Shared.h": '// "Panel_gone_xiaoshi"\nconst char* const kMark = "Panel_donghuaguadian_09";\n'},
             1, ["client/Ui/Demo.cpp:2: timeline 'Panel_root_chuxian' is not in the layout image/UI/Demo/Demo.json",
                 "client/Ui/Demo.cpp:3: marker 'Panel_donghuaguadian_02' is no widget a timeline animates in the "
                 "layout image/UI/Demo/Demo.json",
                 "client/Ui/Shared.h:2: marker 'Panel_donghuaguadian_09' is no widget a timeline animates in any "
                 "described layout"]),
        ]
        for what, sources, status, faults in cases:
            with self.subTest(what):
                code, lines, summary = self.run_check(sources)
                self.assertEqual(code, status, lines)
                self.assertEqual(lines, faults)
                self.assertIn("1 layouts described", summary)

    def test_lookups_through_the_programs_helpers(self):
        # The program's own helpers, as the client defines them: a planted name the layout lacks
        # fails through each; the same call with a name it has passes.
        calls = [
            ("NDisplay::FindNamedWidget", 'NDisplay::FindNamedWidget(m_pRoot, "{}");'),
            ("FindWidgetOrLog", 'FindWidgetOrLog(m_pRoot, "{}");'),
            ("Widget::getOffspringByName", 'm_pRoot->getOffspringByName("{}");'),
            ("a helper of the unit over a helper", 'setText(m_pRoot, "{}", "x");'),
            ("a lambda of the file", 'find("{}");'),
            ("a member helper with the unit's root", 'ctrl("{}");'),
        ]
        unit = ('#include "Display/Functional/FunctionalHelpers.h"\n'
                "void setText(Widget* pParent, const char* name, const std::string& text) {\n"
                "  if (auto* l = FindNamedWidget(pParent, name)) l->setText(text);\n}\n"
                "Widget* Demo::ctrl(const char* szName) const { return FindWidgetOrLog(m_pRoot, szName); }\n"
                "void Demo::init() {\n"
                '  m_pRoot = reader->widgetFromJsonFile("image/UI/Demo/Demo.json");\n'
                "  auto find = [this](const char* name) { return FindNamedWidget(m_pRoot, name); };\n"
                "  {}\n}}\n")
        for what, call in calls:
            for name, status in (("Label_text", 0), ("Btn_Planted", 1)):
                with self.subTest(what, name=name):
                    sources = dict(HELPERS)
                    sources["Ui/Demo.cpp"] = unit.replace("{}\n}}", call.format(name) + "\n}")
                    code, lines, _ = self.run_check(sources)
                    self.assertEqual(code, status, lines)
                    if status:
                        self.assertEqual(lines, ["client/Ui/Demo.cpp:9: widget 'Btn_Planted' is not in the layout "
                                                 "image/UI/Demo/Demo.json"])

    def test_a_lookup_is_scoped_to_the_layout_of_the_widget_it_starts_from(self):
        second = "layout 960 640\nLayout Panel_other\n  Button Btn_Other\n"
        # (what, source, expected faults): a unit that loads two layouts; a widget handed in
        cases = [
            ("each root is checked against its own layout",
             'm_pA = load("image/UI/Demo/Demo.json");\nm_pB = load("image/UI/Demo/Other.json");\n'
             'FindNamedWidget(m_pA, "Btn_OK");\nFindNamedWidget(m_pB, "Btn_Other");\n', []),
            ("a name of the other layout fails",
             'm_pA = load("image/UI/Demo/Demo.json");\nm_pB = load("image/UI/Demo/Other.json");\n'
             'FindNamedWidget(m_pA, "Btn_Other");\n',
             ["client/Ui/Demo.cpp:4: widget 'Btn_Other' is not in the layout image/UI/Demo/Demo.json"]),
            ("a widget found in a root keeps that root's layout",
             'm_pB = load("image/UI/Demo/Other.json");\nWidget* panel = FindNamedWidget(m_pB, "Btn_Other");\n'
             'FindNamedWidget(panel, "Label_text");\n',
             ["client/Ui/Demo.cpp:4: widget 'Label_text' is not in the layout image/UI/Demo/Other.json"]),
            ("a function's parameter takes the layouts it is called with",
             'void fill(Widget* pRoot) { FindNamedWidget(pRoot, "Btn_OK"); }\n'
             'void init() { fill(load("image/UI/Demo/Other.json")); }\n',
             ["client/Ui/Demo.cpp:2: widget 'Btn_OK' is not in the layout image/UI/Demo/Other.json"]),
            ("a widget handed in by another unit is left out, a name the code gives a widget passes",
             'load("image/UI/Demo/Other.json");\nvoid fill(Widget* pHanded) { FindNamedWidget(pHanded, "Gone"); }\n'
             'm_pB = load("image/UI/Demo/Other.json");\nmade->setName("Panel_made");\n'
             'FindNamedWidget(m_pB, "Panel_made");\n', []),
        ]
        for what, source, faults in cases:
            with self.subTest(what):
                code, lines, summary = self.run_check(dict(HELPERS, **{"Ui/Demo.cpp": INCLUDE + source}),
                                                      {"image/UI/Demo/Other.layout": second})
                self.assertEqual(lines, faults)
                self.assertEqual(code, 1 if faults else 0)

    def test_a_malformed_description_fails_the_check_with_its_place(self):
        with tempfile.TemporaryDirectory() as root:
            for sub in ("tools/gen_resources.py", "engine/ui/reader/LayoutOptions.def"):
                with open(os.path.join(SOURCE, sub), encoding="utf-8") as f:
                    write(root, sub, f.read())
            bad = write(root, "resources/layouts/x.layout", "layout 1 1\nLayout a shiny\n")
            os.makedirs(os.path.join(root, "client"))
            errors = io.StringIO()
            with contextlib.redirect_stderr(errors), contextlib.redirect_stdout(io.StringIO()):
                self.assertEqual(check_layout_names.main(["--root", root]), 1)
            self.assertIn(f"{bad}:2:", errors.getvalue())


if __name__ == "__main__":
    unittest.main()
