#!/usr/bin/env python3
"""Checks that the program parses JSON only through its bounded iterative reader.

    check_json_reads.py --root REPOSITORY

RapidJSON's default parser recurses once per nesting level, so a text from outside of some
100,000 nested arrays ends the program. Every call of a parse member (Parse, ParseInsitu,
ParseStream, with or without template flags) in a C++ file under client/, platform/ or engine/
is a fault, except in the reader itself (platform/JsonRead.h) and on an object the file declares
as an XML document or node (tinyxml2::XMLDocument, TiXml...), whose parsers bound their own depth.
A receiver the file does not declare counts as JSON: the check fails rather than guess.
Exit status 1 on any fault; each names the file, the line and the call.
"""

import argparse
import os
import re
import sys

TREES = ("client", "platform", "engine")
READER = "platform/JsonRead.h"
SOURCE_SUFFIXES = (".cpp", ".h", ".hpp", ".cc", ".inl", ".mm")
# receiver, then . or ->, the member, optional template arguments, the opening parenthesis.
CALL = re.compile(r"([A-Za-z_][A-Za-z0-9_]*)\s*(?:\.|->)\s*(?:template\s+)?(Parse(?:Insitu|Stream)?)\s*(<[^;(){}]*>)?\s*\(")
XML_TYPES = r"(?:tinyxml2::)?XMLDocument|TiXml[A-Za-z]+"
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'"(?:[^"\\\n]|\\.)*"')


def blank(match):
    """The match with everything but its line breaks blanked, so line numbers stay."""
    return re.sub(r"[^\n]", " ", match.group(0))


def xml_names(text):
    """Names the file declares as XML documents (variables, members, parameters, pointers)."""
    names = set(re.findall(r"\b(?:%s)\s*[*&]?\s*(?:const\s+)?([A-Za-z_][A-Za-z0-9_]*)" % XML_TYPES, text))
    names.update(re.findall(r"\b([A-Za-z_][A-Za-z0-9_]*)\s*=\s*new\s+(?:%s)\b" % XML_TYPES, text))
    return names


def faults_of(path, text):
    code = STRING.sub(blank, COMMENT.sub(blank, text))
    xml = xml_names(code)
    faults = []
    for m in CALL.finditer(code):
        if m.group(1) in xml:
            continue
        line = code.count("\n", 0, m.start()) + 1
        call = "%s.%s%s(" % (m.group(1), m.group(2), m.group(3) or "")
        faults.append("%s:%d: %s parses JSON past the bounded reader (use lm::ReadJson, %s)" %
                      (path, line, call, READER))
    return faults


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", required=True)
    args = parser.parse_args(argv)
    faults = []
    files = 0
    for tree in TREES:
        top = os.path.join(args.root, tree)
        for folder, dirs, names in os.walk(top):
            dirs.sort()
            for name in sorted(names):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                full = os.path.join(folder, name)
                rel = os.path.relpath(full, args.root).replace(os.sep, "/")
                if rel == READER:
                    continue
                with open(full, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                files += 1
                faults.extend(faults_of(rel, text))
    for fault in faults:
        print(fault)
    print("%d files read, %d parses past the bounded reader" % (files, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
