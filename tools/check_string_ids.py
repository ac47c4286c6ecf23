#!/usr/bin/env python3
"""Checks that the loopback world's string table holds every text id the program's code asks for.

    check_string_ids.py --root REPOSITORY [--sources client] [--table tests/peers/LobbyTables.h]

The program reads its texts by id from the string table ("StringInfo"), through
getStringByID(<id>). From every C++ file under the sources (a header and its source file count
as one unit) each call's id is worked out:
  - a number, or a constant of the unit ("kStrX = 316", also in a list "kA = 1, kB = 2") or of
    the sources when only one value goes by that name; a qualified name by its last part;
  - each branch of a choice ("done ? kStrA : kStrB"), casts left out;
  - a local variable: each value it is given before the call;
  - an element of an array of constants: each of its values;
  - a parameter of the function the call is in: the arguments at that place of the unit's calls
    of the function (a helper such as "Text(int id)" or "showTips(uint32_t id, int key)"), or of
    the other units' calls when the unit has none; constants of the headers a unit includes count
    as its own;
  - a call of a function of the unit: the numbers and constants its body returns.
A unit that looks its ids up in a table of its own is named in TABLED with where the table is; a
call whose id comes from data (a server answer) is named in FROM_DATA with the reason; any other
call whose id cannot be worked out is a failure, so the check stays complete as code is added.
A function that returns an entry of a map of its own ("stepText(n)") stands for the map's values. Every id found but 0 (no text: a variable's start value) must have a
text in the loopback table (StringTexts() of LobbyTables.h); a failure names the id and the units
that ask for it. Exit status 1 on any failure.
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".cpp", ".h")
CALL = re.compile(r"\bgetStringByID\s*\(")
# "kName = 12" or "kName{12}", ended by a separator; the value may carry an integer suffix.
CONSTANT = re.compile(r"\b([A-Za-z_]\w*)\s*(?:=|\{)\s*(\d+)[uUlL]*\s*[,;}]")
TOKEN = re.compile(r"[A-Za-z_]\w*(?:::\w+)*|\d+")
CAST = re.compile(r"\b(?:static|reinterpret|const)_cast\s*<[^<>]*>")
# How constants are named: "kStrTitle", "eStrTitle", "STR_TITLE".
CONSTANT_NAME = re.compile(r"^(?:[ke][A-Z]\w*|[A-Z][A-Z0-9_]+)$")
# A parameter as a definition or declaration names it: a type and a name.
DECLARED = re.compile(r"^\s*(?:[\w:<>]+\s+)*[\w:<>]+[\s*&]+\w+\s*(?:=[^,]*)?$")
TABLE_ENTRY = re.compile(r'^\s*\{(\d+),\s*"', re.M)
# Words of an id expression that are no value: types and casts.
NOT_VALUES = {"uint32_t", "int32_t", "int", "unsigned", "size_t", "int64_t", "uint16_t", "int16_t"}

# Units (path without suffix, from the root) whose ids come from data, with the reason.
FROM_DATA = {
    "client/Display/InGameMain/RecipientInRoomNotices": "the server's notice names the text id",
    "client/Display/CommonRecipient/RecipientTreasurePackage": "a failure's text id is a base plus the server's result",
    "client/bindings/DataPlayerBindings": "the script's call names the text id",
}
# Units that look their ids up in a table of their own: where the table starts and the pattern of
# an id in it (the table ends at the first "};").
TABLED = {
    "client/Display/CommonRecipient/RecipientCommonTips": ("QueryErrorTexts() {", r"\{\s*\d+\s*,\s*(\d+)\s*\}"),
    "client/Display/InGameMain/RecipientTopTotalTimer": ("kTimerStates[", r",\s*(\d+)\s*\}"),
}


def read_units(root, sources):
    units = {}
    for folder, _, files in os.walk(os.path.join(root, sources)):
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(folder, name)
                stem = os.path.relpath(os.path.splitext(path)[0], root)
                with open(path, encoding="utf-8", errors="replace") as f:
                    units[stem] = units.get(stem, "") + f.read() + "\n"
    return units


def balanced(text, start):
    """The text from start up to the parenthesis that closes an open one before start."""
    depth, i = 1, start
    while depth and i < len(text):
        depth += {"(": 1, ")": -1}.get(text[i], 0)
        i += 1
    return text[start:i - 1]


def split_top(expr, sep):
    parts, depth, last = [], 0, 0
    for i, c in enumerate(expr):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == sep and depth == 0:
            parts.append(expr[last:i])
            last = i + 1
    parts.append(expr[last:])
    return parts


def ternary(expr):
    """The two branches of a choice at the top of expr, or None."""
    depth, question = 0, -1
    for i, c in enumerate(expr):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif depth == 0 and c == "?" and question < 0:
            question = i
        elif depth == 0 and c == ":" and question >= 0 and expr[i - 1] != ":" and expr[i + 1:i + 2] != ":":
            return [expr[question + 1:i], expr[i + 1:]]
    return None


def assignments(text, name, pos):
    """The values a local variable is given before pos in its function (empty for none)."""
    start = text.rfind("\n}", 0, pos)
    body = text[start if start >= 0 else 0:pos]
    return [m.group(1) for m in re.finditer(r"\b%s\s*=\s*([^;=][^;]*);" % re.escape(name), body)]


def constants(text):
    found = {}
    for m in CONSTANT.finditer(text):
        found.setdefault(m.group(1), set()).add(int(m.group(2)))
    return found


def enclosing_function(text, pos):
    """The name and parameter names of the function whose body holds pos, or None."""
    depth, i = 0, pos
    while i > 0:
        i -= 1
        if text[i] == "}":
            depth += 1
        elif text[i] == "{":
            if depth == 0:
                head = text[max(0, i - 400):i]
                m = re.search(r"(\w+)\s*\(([^()]*)\)\s*(?:const\s*)?(?:override\s*)?$", head)
                if m and m.group(1) not in ("if", "for", "while", "switch", "catch"):
                    params = [p.strip().split()[-1].lstrip("*&") for p in m.group(2).split(",") if p.strip()]
                    return m.group(1), [p.split("=")[0].strip() for p in params]
                if not m:
                    return None
                # A block of a statement: the function is further out.
            else:
                depth -= 1
    return None


class Resolver:
    def __init__(self, units, sources):
        self.units = units
        self.sources = sources
        self.shared = {}
        for text in units.values():
            for name, values in constants(text).items():
                self.shared.setdefault(name, set()).update(values)

    def local(self, stem):
        """The constants of the unit and of the program's headers it includes."""
        found = constants(self.units[stem])
        for include in re.findall(r'#include "([^"]+)\.h"', self.units[stem]):
            for other in (os.path.join(self.sources, include), include):
                if other in self.units and other != stem:
                    for name, values in constants(self.units[other]).items():
                        found.setdefault(name, set()).update(values)
        return found

    def ids(self, stem, expr, pos, seen=frozenset()):
        """The ids expr may stand for at pos of the unit, and whether all of it was worked out."""
        text = self.units[stem]
        expr = CAST.sub("", expr).strip()
        while expr.startswith("(") and balanced(expr, 1) == expr[1:-1]:
            expr = expr[1:-1].strip()
        choice = ternary(expr)
        if choice:
            ids, ok = set(), True
            for branch in choice:
                more, good = self.ids(stem, branch, pos, seen)
                ids |= more
                ok = ok and good
            return ids, ok
        local = self.local(stem)
        ids, ok = set(), True
        # An element of an array: any of the array's values (the index is no id).
        expr = re.sub(r"\[[^\[\]]*\]", "[]", expr)
        for m in TOKEN.finditer(expr):
            token = m.group(0)
            if token.isdigit():
                ids.add(int(token))
                continue
            name = token.split("::")[-1]
            if name in NOT_VALUES:
                continue
            if expr[m.end():].lstrip().startswith("[]"):
                values = re.search(r"\b%s\s*\[\w*\]\s*=\s*\{([^{}]*)\}" % re.escape(name), text)
                more, good = self.ids(stem, values.group(1).replace(",", " "), pos, seen) if values else (set(), False)
                ids |= more
                ok = ok and good
                continue
            called = expr[m.end():].lstrip().startswith("(")
            if called:
                more, good = self.returned(stem, name, seen)
                ids |= more
                ok = ok and good
                break  # the call's own arguments are no ids
            found = enclosing_function(text, pos)
            values = [] if CONSTANT_NAME.match(name) else assignments(text, name, pos)
            if values and (stem, name, pos) not in seen:
                more, good = set(), True
                for value in values:
                    found_ids, found_ok = self.ids(stem, value, pos, seen | {(stem, name, pos)})
                    more, good = more | found_ids, good and found_ok
            elif found and name in found[1]:
                more, good = self.parameter(stem, name, pos, seen)
            elif CONSTANT_NAME.match(name) and name in local:
                more, good = local[name], True
            elif CONSTANT_NAME.match(name) and len(self.shared.get(name, ())) == 1:
                more, good = self.shared[name], True
            else:
                more, good = set(), False
            ids |= more
            ok = ok and good
        return ids, ok

    def returned(self, stem, function, seen):
        text = self.units[stem]
        key = (stem, function, "return")
        if key in seen:
            return set(), True
        m = re.search(r"\b%s\s*\([^()]*\)\s*(?:const\s*)?\{" % re.escape(function), text)
        if not m:
            return set(), False
        body = block(text, m.end())
        ids, ok = set(), True
        # A function that looks its id up in a table of its own: the table's values.
        for table in re.finditer(r"std::map<int,\s*int>\s+(\w+)\s*=\s*\{(.*?)\};", body, re.S):
            if re.search(r"\breturn\s+\w+\(\s*%s\b" % table.group(1), body):
                return {int(v) for v in re.findall(r"\{\s*\d+\s*,\s*(\d+)\s*\}", table.group(2))}, True
        for r in re.finditer(r"\breturn\s+([^;]+);", body):
            more, good = self.ids(stem, r.group(1), m.end() + r.start(), seen | {key})
            ids |= more
            ok = ok and good
        return ids, ok and bool(ids)

    def parameter(self, stem, name, pos, seen):
        text = self.units[stem]
        found = enclosing_function(text, pos)
        if not found or name not in found[1]:
            return set(), False
        function, params = found
        key = (stem, function)
        if key in seen:
            return set(), True
        index = params.index(name)
        ids, calls = set(), 0
        # The unit's own calls; a function it shares (no call of its own) by the other units' calls.
        for caller in [stem] + [other for other in sorted(self.units) if other != stem]:
            if caller != stem and calls:
                break
            caller_text = self.units[caller]
            for m in re.finditer(r"\b%s\s*\(" % re.escape(function), caller_text):
                args = split_top(balanced(caller_text, m.end()), ",")
                if all(DECLARED.match(a) for a in args if a.strip()):
                    continue  # the definition or a declaration: parameters, no arguments
                if len(args) <= index:
                    continue
                more, good = self.ids(caller, args[index], m.start(), seen | {key})
                if not good:
                    return ids, False
                ids |= more
                calls += 1
        return ids, calls > 0


def block(text, start):
    """The text of the brace block opened just before start."""
    depth, i = 1, start
    while depth and i < len(text):
        depth += {"{": 1, "}": -1}.get(text[i], 0)
        i += 1
    return text[start:i - 1]


def table_ids(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start = text.find("StringTexts()")
    end = text.find("return texts;", start)
    if start < 0 or end < 0:
        raise SystemExit("%s: no StringTexts() table" % path)
    return {int(m.group(1)) for m in TABLE_ENTRY.finditer(text[start:end])}


def check(root, sources, table):
    units = read_units(root, sources)
    resolver = Resolver(units, sources)
    asked, failures = {}, []
    for stem, text in sorted(units.items()):
        for m in CALL.finditer(text):
            if text[:m.start()].rstrip().endswith("::") or re.search(r"\bstd::string\s+\w*::?$", text[:m.start()]):
                continue
            line = text.count("\n", 0, m.start()) + 1
            expr = balanced(text, m.end())
            if DECLARED.match(expr):
                continue  # the look-up's own declaration
            ids, ok = resolver.ids(stem, expr, m.start())
            if not ok and stem in TABLED:
                anchor, pattern = TABLED[stem]
                start = text.find(anchor)
                own = text[start:text.find("};", start)] if start >= 0 else ""
                ids = {int(i) for i in re.findall(pattern, own)}
                ok = bool(ids)
            if not ok and stem not in FROM_DATA:
                failures.append("%s:%d: the text id of getStringByID(%s) is not worked out" %
                                (stem, line, " ".join(expr.split())))
            for i in ids:
                asked.setdefault(i, set()).add(stem)
    have = table_ids(os.path.join(root, table))
    # 0 names no text: the start value of a variable every branch then sets.
    asked.pop(0, None)
    for i in sorted(asked):
        if i not in have:
            failures.append("text %d, asked for by %s, is not in %s" % (i, ", ".join(sorted(asked[i])), table))
    return asked, failures


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--sources", default="client")
    parser.add_argument("--table", default="tests/peers/LobbyTables.h")
    args = parser.parse_args(argv)
    asked, failures = check(args.root, args.sources, args.table)
    for failure in failures:
        print(failure)
    print("%d text ids asked for, %d failures" % (len(asked), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
