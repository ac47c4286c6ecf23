"""The JSON read check (tools/check_json_reads.py) over small fixture trees: a planted recursive
parse fails, and so do an iterative one past the reader, a parse in a header, one through a
pointer and one through a rapidjson::Reader; calls of the reader itself, XML parses, parses in
comments and strings and parses outside the program's trees pass."""

import contextlib
import importlib.util
import io
import os
import tempfile
import unittest

SOURCE = os.environ.get("LM_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
_spec = importlib.util.spec_from_file_location("check_json_reads", os.path.join(SOURCE, "tools", "check_json_reads.py"))
check_json_reads = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_json_reads)

READER = ("template <unsigned kFlags, class Document>\n"
          "JsonRead ReadJson(Document* doc, const char* text, size_t size, int limit) {\n"
          "  doc->template Parse<kFlags | rapidjson::kParseIterativeFlag>(text, size);\n}\n")


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


class JsonReadCheck(unittest.TestCase):
    def run_check(self, sources):
        """(exit status, output lines) for a tree with the reader and the given sources."""
        with tempfile.TemporaryDirectory() as root:
            write(root, check_json_reads.READER, READER)
            for name, text in sources.items():
                write(root, name, text)
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                code = check_json_reads.main(["--root", root])
            return code, [line for line in out.getvalue().split("\n") if line]

    def test_cases(self):
        fault = "%s parses JSON past the bounded reader (use lm::ReadJson, platform/JsonRead.h)"
        # (what, sources, exit status, expected lines)
        cases = [
            ("a planted recursive parse of a reply",
             {"client/Logic/Reply.cpp": "int Fill(const std::string& json) {\n  rapidjson::Document doc;\n"
                                        "  doc.Parse(json.data(), json.size());\n  return 0;\n}\n"},
             1, ["client/Logic/Reply.cpp:3: " + fault % "doc.Parse(", "1 files read, 1 parses past the bounded reader"]),
            ("iterative flags past the reader, in a header, through a pointer; an insitu parse",
             {"platform/A.h": "inline void A(rapidjson::Document* d, char* t) {\n"
                              "  d->Parse<rapidjson::kParseIterativeFlag>(t);\n  d->ParseInsitu(t);\n}\n"},
             1, ["platform/A.h:2: " + fault % "d.Parse<rapidjson::kParseIterativeFlag>(",
                 "platform/A.h:3: " + fault % "d.ParseInsitu(", "1 files read, 2 parses past the bounded reader"]),
            ("a SAX reader over a stream, and a receiver the file does not declare",
             {"engine/ui/B.cpp": "void B() {\n  rapidjson::Reader reader;\n  reader.Parse(stream, handler);\n"
                                 "  m_doc.ParseStream(stream);\n}\n"},
             1, ["engine/ui/B.cpp:3: " + fault % "reader.Parse(", "engine/ui/B.cpp:4: " + fault % "m_doc.ParseStream(",
                 "1 files read, 2 parses past the bounded reader"]),
            ("the reader's calls, XML documents and nodes, comments, strings and free functions pass",
             {"client/C.cpp": "void C(const std::string& s, TiXmlDocument* legacy) {\n"
                              "  rapidjson::Document doc;\n  lm::ReadJson(&doc, s.data(), s.size());\n"
                              "  tinyxml2::XMLDocument xml;\n  xml.Parse(s.data(), s.size());\n"
                              "  legacy->Parse(s.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);\n"
                              "  auto* decl = new TiXmlDeclaration();\n  decl->Parse(s.c_str(), nullptr, 0);\n"
                              "  // doc.Parse(s.c_str()) would recurse\n  Log(\"doc.Parse(\");\n"
                              "  Parse(s);\n  config.ParseLine(s);\n}\n"},
             0, ["1 files read, 0 parses past the bounded reader"]),
            ("trees outside the program's code are not read",
             {"tests/D.cpp": "void D() { doc.Parse(text); }\n", "fuzz/E.cpp": "void E() { doc.Parse(text); }\n"},
             0, ["0 files read, 0 parses past the bounded reader"]),
        ]
        for what, sources, status, lines in cases:
            with self.subTest(what):
                code, out = self.run_check(sources)
                self.assertEqual(out, lines)
                self.assertEqual(code, status)


if __name__ == "__main__":
    unittest.main()
