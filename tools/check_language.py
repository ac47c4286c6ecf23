#!/usr/bin/env python3
"""Fails on a text a player reads that is written in English rather than the client's language.

    check_language.py --root SOURCE_ROOT

Read: every `text "..."` and `label ...` of the layout descriptions (resources/layouts), every
picture's `label` of resources/pictures.desc and of the pictures the loopback world serves
(resources/served.desc), every value of the text tables the client ships (resources/tables)
and every text of the loopback world's string table (tests/peers/LobbyTables.h), the texts the
screens show. A text fails when it holds a
Latin word (two letters or more) that is not on the list below of words players of this client
read as they are (VIP tiers, the level's "LV.", a versus board's "VS"). Numbers, signs and
single letters pass. Exit status 1 with one line per text: "file:line: text".
"""

import argparse
import os
import re
import sys

# Latin words shown as they are, each with why.
KEPT_WORDS = {
    "VIP": "the membership tiers are named so (VIP1, SVIP3)",
    "SVIP": "the higher membership tiers",
    "LV": "the level's caption, LV.12",
    "VS": "the versus board between two players",
}
WORD = re.compile(r"[A-Za-z]{2,}")
LAYOUT_TEXT = re.compile(r'\b(?:text|label)\s+("(?:[^"\\]|\\.)*"|\S+)')
STRING_ROW = re.compile(r'\{\s*\d+\s*,\s*"((?:[^"\\]|\\.)*)"\s*\}')


def latin_words(text):
    """The words of the text that are Latin and not kept; a word glued to digits counts by its
    letters (VIP8 is VIP)."""
    return [w for w in WORD.findall(text) if w not in KEPT_WORDS]


def unquote(value):
    if len(value) >= 2 and value[0] == value[-1] == '"':
        return value[1:-1]
    return value


def layout_texts(path):
    """(line, text) of every text and label of a layout or picture description."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            stripped = line.strip()
            if not stripped or stripped.startswith("#"):
                continue
            for value in LAYOUT_TEXT.findall(stripped):
                yield number, unquote(value)


def string_table_texts(path):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            for value in STRING_ROW.findall(line):
                yield number, value


def table_texts(path):
    """(line, value) of a shipped text table: the value after a key's "=" (key=value) or after
    its first blank (key value); sections and comments are not shown."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            stripped = line.strip()
            if not stripped or stripped[0] in "#;[":
                continue
            key, sep, value = stripped.partition("=")
            if not sep:
                key, _, value = stripped.partition(" ")
            yield number, value.strip()


def sources(root):
    """(path, reader) of every description the screens' texts come from."""
    for base, dirs, files in os.walk(os.path.join(root, "resources", "layouts")):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(".layout"):
                yield os.path.join(base, name), layout_texts
    for name in ("pictures.desc", "served.desc"):
        path = os.path.join(root, "resources", name)
        if os.path.exists(path):
            yield path, layout_texts
    for base, dirs, files in os.walk(os.path.join(root, "resources", "tables")):
        dirs.sort()
        for name in sorted(files):
            yield os.path.join(base, name), table_texts
    table = os.path.join(root, "tests", "peers", "LobbyTables.h")
    if os.path.exists(table):
        yield table, string_table_texts


def check(root):
    problems = []
    for path, reader in sources(root):
        for number, text in reader(path):
            if latin_words(text):
                problems.append(f"{os.path.relpath(path, root)}:{number}: {text}")
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", required=True)
    args = parser.parse_args(argv)
    problems = check(os.path.abspath(args.root))
    for line in problems:
        print(line)
    if problems:
        print(f"check_language: {len(problems)} text(s) in English on screen", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
