#!/usr/bin/env python3
"""Checks that every widget name the program's code looks up exists in the layout that code loads.

    check_layout_names.py --root REPOSITORY [--sources client] [--resources resources]

From every C++ file under the sources (a header and its source file count as one unit):
  - the layouts it loads: string literals naming a described layout (the path the program loads,
    or its end: "InGame_Playing.json" names image/UI/playing_pc/InGame_Playing.json); a literal
    handed to a layout loader that names no described layout is a fault of its own;
  - the widget names it looks up: the literal name argument of the lookups in LOOKUPS.
Each looked-up name must be a widget of one of the unit's layouts; a failure names the file,
the line, the widget and the layouts. Units that look names up without loading a layout (the
layout is handed to them) are counted and left out; names with a format ("Panel_body_%d") too.
The layout timelines the code plays and waits for are checked as well: every literal named as
a panel's appear or disappear timeline ("..._chuxian", "..._xiaoshi") must be a timeline, and
every marker widget ("Panel_donghuaguadian...", whose part of a timeline ending lets a panel act
mid-animation) must be a widget that a timeline animates, of the unit's layouts or, in a unit
that names no layout (the layout's name comes from a shared header), of any described layout.
Exit status 1 on any failure.
"""

import argparse
import importlib.util
import os
import re
import sys

# Calls that look a widget up by name; the name is their last literal argument.
LOOKUPS = ("seekWidgetByName", "getChildByName", "seekWidgetByNameEx", "getWidgetByName", "findWidgetByName",
           "seekChildByName", "getChildByNameEx")
# Calls that load a layout file; their literal argument must name a described layout.
LOADERS = ("widgetFromJsonFile", "createWidgetFromJsonFile", "parseAndLoadResource", "loadLayout",
           "createTipsDialog", "createCountdownDialog", "createCountdownTipsDialog", "createTipsDialogShowCallback")
SOURCE_SUFFIXES = (".cpp", ".h", ".hpp", ".cc")
QUICK = re.compile(r"\b(%s)\b" % "|".join(LOOKUPS + LOADERS))
LAYOUT_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*\.(?:json|ExportJson))"')
STRING = r'"((?:[^"\\\n]|\\.)*)"'
# Names of the layout timelines the code plays, and of the marker widgets it waits for.
TIMELINE_LITERAL = re.compile(r'"([A-Za-z0-9_]+_(?:chuxian|xiaoshi))"')
MARKER_LITERAL = re.compile(r'"(Panel_donghuaguadian[A-Za-z0-9_]*)"')


def load_generator(root):
    path = os.path.join(root, "tools", "gen_resources.py")
    spec = importlib.util.spec_from_file_location("gen_resources", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class Described:
    """A described layout: its widget names, its timelines, and the widgets they animate."""
    def __init__(self, layout):
        self.widgets = {w.name for w in layout.widgets()}
        self.timelines = {a["name"] for a in layout.actions}
        tags = {n["ActionTag"] for a in layout.actions for n in a["actionnodelist"]}
        self.animated = {w.name for w in layout.widgets() if w.options.get("actiontag") in tags}


def described_layouts(root, resources):
    """{target path: Described} from the layout descriptions."""
    gen = load_generator(root)
    kinds, _ = gen.read_option_table(os.path.join(root, "engine", "ui", "reader", "LayoutOptions.def"))
    layouts, _, _, _ = gen.read_descriptions(resources, kinds)
    return {layout.target: Described(layout) for layout in layouts}


def strip_comments(text):
    """Comments blanked out (newlines kept, so line numbers stay), string literals kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            j = i + 1
            while j < n and text[j] != '"' and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def resolve(literal, targets):
    """The described layouts a literal names: the path itself, or every path that ends with it."""
    name = literal.replace("\\\\", "/").replace("\\", "/")
    if name in targets:
        return [name]
    return sorted(t for t in targets if t.endswith("/" + name.lstrip("/")))


def call_arguments(text, start):
    """The text between the parentheses of the call whose '(' is at `start` (nested ones kept)."""
    depth, i = 0, start
    while i < len(text):
        c = text[i]
        if c == '"':
            i += 1
            while i < len(text) and text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        elif c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                return text[start + 1:i]
        i += 1
    return text[start + 1:]


def scan_unit(files, targets):
    """(layouts, lookups, timelines, faults) of one unit; lookups and timelines as (file, line,
    name), a timeline's kind told by its name."""
    layouts, lookups, timelines, faults = set(), [], [], []
    for path in files:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        # Most files name no layout and look nothing up: only those that do are read closely.
        if ".json" not in text and ".ExportJson" not in text and not QUICK.search(text) and \
                "_chuxian" not in text and "_xiaoshi" not in text and "Panel_donghuaguadian" not in text:
            continue
        text = strip_comments(text)
        for pattern in (TIMELINE_LITERAL, MARKER_LITERAL):
            for m in pattern.finditer(text):
                timelines.append((path, line_of(text, m.start()), m.group(1)))
        for m in LAYOUT_LITERAL.finditer(text):
            layouts.update(resolve(m.group(1), targets))
        for call in re.finditer(r"\b(%s)\s*\(" % "|".join(LOADERS), text):
            for literal in re.findall(STRING, call_arguments(text, call.end() - 1)):
                if re.search(r"\.(json|ExportJson)$", literal) and not resolve(literal, targets):
                    faults.append(f"{path}:{line_of(text, call.start())}: layout {literal!r} has no description "
                                  f"under resources/layouts")
        for call in re.finditer(r"\b(%s)\s*\(" % "|".join(LOOKUPS), text):
            literals = re.findall(STRING, call_arguments(text, call.end() - 1))
            if not literals:
                continue
            name = literals[-1]
            if "%" in name or not name:
                continue
            lookups.append((path, line_of(text, call.start()), name))
    return layouts, lookups, timelines, faults


def units(sources):
    """Source files grouped by folder and stem: Foo.h with Foo.cpp."""
    grouped = {}
    for folder, dirs, files in os.walk(sources):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                stem = os.path.join(folder, os.path.splitext(name)[0])
                grouped.setdefault(stem, []).append(os.path.join(folder, name))
    return [grouped[k] for k in sorted(grouped)]


def check_timelines(timelines, layouts, targets):
    """Faults of the unit's timelines and markers against its layouts, or against every described
    layout when it names none."""
    scope = sorted(layouts) if layouts else sorted(targets)
    where = f"the layout {' or '.join(scope)}" if layouts else "any described layout"
    played = set().union(set(), *(targets[t].timelines for t in scope))
    animated = set().union(set(), *(targets[t].animated for t in scope))
    faults = []
    for path, line, name in timelines:
        if MARKER_LITERAL.fullmatch(f'"{name}"'):
            if name not in animated:
                faults.append(f"{path}:{line}: marker {name!r} is no widget a timeline animates in {where}")
        elif name not in played:
            faults.append(f"{path}:{line}: timeline {name!r} is not in {where}")
    return faults


def check(sources, targets):
    faults, unbound = [], 0
    for files in units(sources):
        layouts, lookups, timelines, unit_faults = scan_unit(files, targets)
        faults.extend(unit_faults)
        faults.extend(check_timelines(timelines, layouts, targets))
        if not lookups:
            continue
        if not layouts:
            unbound += 1
            continue
        names = set().union(*(targets[t].widgets for t in layouts))
        for path, line, name in lookups:
            if name not in names:
                faults.append(f"{path}:{line}: widget {name!r} is not in the layout "
                              f"{' or '.join(sorted(layouts))}")
    return faults, unbound


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--sources", default="client")
    parser.add_argument("--resources", default="resources")
    args = parser.parse_args(argv)
    sources = os.path.join(args.root, args.sources)
    resources = os.path.join(args.root, args.resources)
    try:
        targets = described_layouts(args.root, resources)
    except Exception as e:  # a description the generator refuses: its own message says where
        print(f"check_layout_names: {e}", file=sys.stderr)
        return 1
    faults, unbound = check(sources, targets)
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"check_layout_names: {len(targets)} layouts described, {len(faults)} faults, "
          f"{unbound} units look names up in layouts handed to them")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
