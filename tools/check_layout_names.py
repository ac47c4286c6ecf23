#!/usr/bin/env python3
"""Checks that every widget name the program's code looks up exists in the layout that code loads.

    check_layout_names.py --root REPOSITORY [--sources client] [--resources resources]

From every C++ file under the sources (a header and its source file count as one unit):
  - the layouts it loads: string literals naming a described layout (the path the program loads,
    or its end: "InGame_Playing.json" names image/UI/playing_pc/InGame_Playing.json); a literal
    handed to a layout loader that names no described layout is a fault of its own;
  - the lookups it makes: calls of the engine's lookups (LOOKUPS) and of every lookup helper of
    the program, found from the code itself: a function or named lambda that hands one of its
    string parameters on to a lookup as the name is a helper, with that parameter as its name
    and the widget it starts from (a parameter, or a widget its own code names, such as a
    member root) as its start (NDisplay::FindNamedWidget, FindWidgetOrLog, a unit's own
    setText(parent, name, text) over them, ...). A helper is seen by the units that include its
    header; a function a unit defines itself hides another unit's helper of that name.
Each lookup of a literal name (or of a constant "kName" of the unit or its headers) is checked
against the layouts of the widget it starts from: a variable set from a layout loader or a
layout path, from a lookup in such a widget, from a getter that returns one, or a parameter of
the unit's own function that the unit calls with one. A lookup in a widget the unit is handed
(a parameter of a function called from other units, a root set by a base class) is counted and
left out; names with a format ("Panel_body_%d") too. A name the unit itself gives a widget it
makes (setName) is found; RUNTIME_NAMES and RUNTIME_LAYOUTS name, with the reason, the few names
and units whose widgets or layouts are chosen at run time. A failure names the file, the line,
the widget and the layouts.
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

# The engine's calls that look a widget up by name: the name is their last argument, the widget
# they start from the first of two or the object they are called on.
LOOKUPS = ("seekWidgetByName", "getChildByName", "getOffspringByName", "seekWidgetByNameEx", "getWidgetByName",
           "findWidgetByName", "seekChildByName", "getChildByNameEx")
# Calls that load a layout file; their literal argument must name a described layout.
LOADERS = ("widgetFromJsonFile", "createWidgetFromJsonFile", "parseAndLoadResource", "loadLayout",
           "createTipsDialog", "createCountdownDialog", "createCountdownTipsDialog", "createTipsDialogShowCallback")
# Widget names the code gives widgets it makes at run time and looks up later, with the reason
# (a literal the unit itself hands to setName needs no entry).
RUNTIME_NAMES = {
    "Panel_root_jiazaishibai": "the load-failure panel: the root of its own layout, added under a list's holder "
                               "when the list first fails to load",
}
# Units whose layout is chosen at run time, with the reason: their lookups count as handed to them.
RUNTIME_LAYOUTS = {
    "Source/GUI/TipsDialog": "the layout is the one the opener names; the literal is only its default",
}
SOURCE_SUFFIXES = (".cpp", ".h", ".hpp", ".cc")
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
    """(layouts, timelines, faults) of one unit: the layouts it names, its timelines and markers as
    (file, line, name), a timeline's kind told by its name, and its loaders' faults."""
    layouts, timelines, faults = set(), [], []
    for path in files:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        # Most files name no layout: only those that do are read closely.
        if ".json" not in text and ".ExportJson" not in text and \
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
    return layouts, timelines, faults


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


# ---------------------------------------------------------------------------- C++ reading

# Words followed by a parenthesis that open no function.
NOT_FUNCTIONS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "alignof", "decltype",
                 "static_assert", "defined", "new", "delete", "throw", "typeid", "noexcept", "co_return"}
IDENT = re.compile(r"[A-Za-z_]\w*")
CALL = re.compile(r"\b([A-Za-z_]\w*)\s*\(")
LITERAL = re.compile(r'^"((?:[^"\\\n]|\\.)*)"$')
CONSTANT = re.compile(r'\b([A-Za-z_]\w*)\s*(?:\[\s*\])?\s*=\s*"((?:[^"\\\n]|\\.)*)"\s*;')
ASSIGNMENT = re.compile(r"(?<![=!<>+\-*/&|^%])\b([A-Za-z_]\w*)\s*=(?!=)")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
STRING_TYPE = re.compile(r"\bchar\b|\bstring\b|\bstring_view\b")


def skip_literal(text, i):
    """The offset after the string or character literal starting at `i`."""
    quote, i = text[i], i + 1
    while i < len(text) and text[i] != quote and text[i] != "\n":
        i += 2 if text[i] == "\\" else 1
    return i + 1


def closing(text, start, opening="(", close=")"):
    """The offset of the bracket closing the one at `start` (literals skipped), or len(text)."""
    depth, i = 0, start
    while i < len(text):
        c = text[i]
        if c in "\"'":
            i = skip_literal(text, i)
            continue
        if c == opening:
            depth += 1
        elif c == close:
            depth -= 1
            if depth == 0:
                return i
        i += 1
    return len(text)


def split_arguments(text):
    """The arguments of a call's argument text, split at its top-level commas, stripped."""
    args, depth, i, start = [], 0, 0, 0
    while i < len(text):
        c = text[i]
        if c in "\"'":
            i = skip_literal(text, i)
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "<" and re.match(r"[\w:]*\s*[*&]?\s*>|\w", text[i + 1:i + 40] or " ") and \
                re.search(r"\w$", text[:i]):
            # a template argument list (std::vector<int, int>): commas inside it split nothing
            end = text.find(">", i)
            if end > 0 and "(" not in text[i:end] and ";" not in text[i:end]:
                i = end + 1
                continue
        elif c == "," and depth == 0:
            args.append(text[start:i].strip())
            start = i + 1
        i += 1
    last = text[start:].strip()
    if last or args:
        args.append(last)
    return args


def object_before(text, at):
    """The expression a member call at `at` is made on ("m_pRoot" of "m_pRoot->find("), or ""."""
    i = at
    j = i
    while j > 0 and text[j - 1] in " \t\n":
        j -= 1
    if text[j - 2:j] == "->":
        end = j - 2
    elif text[j - 1:j] == "." and not text[j - 2:j - 1].isdigit():
        end = j - 1
    else:
        return ""
    k = end
    while k > 0:
        while k > 0 and text[k - 1] in " \t":
            k -= 1
        if text[k - 1] in ")]":
            opening = "(" if text[k - 1] == ")" else "["
            depth, m = 0, k - 1
            while m >= 0:
                if text[m] in ")]":
                    depth += 1
                elif text[m] in "([":
                    depth -= 1
                    if depth == 0:
                        break
                m -= 1
            k = m
            continue
        m = k
        while m > 0 and (text[m - 1].isalnum() or text[m - 1] == "_"):
            m -= 1
        if m == k:
            break
        k = m
        if text[k - 2:k] in ("->", "::"):
            k -= 2
        elif text[k - 1:k] == ".":
            k -= 1
        else:
            break
    return text[k:end].strip()


def parameters(text):
    """[(type, name)] of a parameter list's text (defaults dropped)."""
    out = []
    for p in split_arguments(text):
        p = p.split("=")[0].strip()
        names = IDENT.findall(p)
        if len(names) >= 2:
            out.append((p[:p.rfind(names[-1])], names[-1]))
    return out


class Function:
    """A function or named lambda defined in a file: its name, parameters, body (its offsets in
    the file) and the variables it declares (its parameters among them)."""
    def __init__(self, name, params, text, start, end, lambda_):
        self.name, self.params, self.start, self.end, self.is_lambda = name, params, start, end, lambda_
        self.body = text[start:end + 1]
        self.locals = {n for _, n in params} | set(DECLARATION.findall(self.body))


# A variable declared with a value ("Widget* root =", "auto made =", "const char* name =").
DECLARATION = re.compile(r"(?<![\w.>])(?!return\b|else\b|case\b|delete\b)(?:[A-Za-z_][\w:]*\s*(?:<[^;{}()]*>)?"
                         r"\s*[*&]*\s+|[A-Za-z_][\w:]*\s*(?:<[^;{}()]*>)?\s*[*&]+\s*)([A-Za-z_]\w*)\s*=(?!=)")


def functions(text):
    """Every function definition and every lambda bound to a name in the text."""
    out = []
    for m in CALL.finditer(text):
        name = m.group(1)
        if name in NOT_FUNCTIONS:
            continue
        close = closing(text, m.end() - 1)
        after = re.match(r"\s*(?:(?:const|override|final|noexcept|mutable)\s*)*(?:->\s*[\w:<>*&\s]+?)?\s*\{",
                         text[close + 1:close + 200])
        if not after or text[:m.start()].rstrip().endswith("]"):
            continue
        body_start = close + 1 + after.end() - 1
        out.append(Function(name, parameters(text[m.end():close]), text, body_start,
                            closing(text, body_start, "{", "}"), False))
    for m in re.finditer(r"\b([A-Za-z_]\w*)\s*=\s*\[", text):
        capture_end = closing(text, m.end() - 1, "[", "]")
        rest = re.match(r"\s*\(", text[capture_end + 1:])
        if not rest:
            continue
        open_ = capture_end + 1 + rest.end() - 1
        close = closing(text, open_)
        after = re.match(r"\s*(?:mutable\s*)?(?:->\s*[\w:<>*&\s]+?)?\s*\{", text[close + 1:close + 200])
        if not after:
            continue
        body_start = close + 1 + after.end() - 1
        out.append(Function(m.group(1), parameters(text[open_ + 1:close]), text, body_start,
                            closing(text, body_start, "{", "}"), True))
    return sorted(out, key=lambda f: f.start)


# ---------------------------------------------------------------------------- lookups

class Lookup:
    """A call that looks a widget up by name: which argument is the name (None: the last), and
    where it starts, as alternatives: ("engine",) the first of two arguments or the object of
    the call, ("arg", i) an argument, or ("fixed", expression, unit, file, offset) a widget the
    helper's own code names."""
    def __init__(self, name_index, starts):
        self.name_index, self.starts = name_index, tuple(starts)

    def key(self):
        return self.name_index, self.starts


ENGINE_LOOKUP = Lookup(None, [("engine",)])
STRIP_NAME = re.compile(r"^(?:std::string\s*\(\s*(\w+)\s*\)|(\w+)\s*(?:\.|->)\s*(?:c_str|data)\s*\(\s*\))$")
# Constants: kName or NAME.
CONSTANT_NAME = re.compile(r"^(?:k[A-Z0-9]\w*|[A-Z][A-Z0-9_]+)$")
LAYOUT_NAME = re.compile(r"\.(json|ExportJson)$")


def plain_name(expr):
    """The variable an argument passes on as it is ("szName", "name.c_str()"), or None."""
    expr = expr.strip()
    if IDENT.fullmatch(expr):
        return expr
    m = STRIP_NAME.match(expr)
    return (m.group(1) or m.group(2)) if m else None


class Unit:
    """A header and its source file: their texts, the files they include, their constants, their
    functions, and what their variables hold."""
    def __init__(self, key, files):
        self.key, self.files = key, files
        self.texts = {}
        self.includes = set()
        for path in files:
            with open(path, encoding="utf-8", errors="replace") as f:
                raw = f.read()
            self.includes.update(INCLUDE.findall(raw))
            self.texts[path] = strip_comments(raw)
        self.constants = {}
        for text in self.texts.values():
            for m in CONSTANT.finditer(text):
                if CONSTANT_NAME.match(m.group(1)):
                    self.constants.setdefault(m.group(1), m.group(2))
        self.functions = {path: functions(text) for path, text in self.texts.items()}
        self.bindings = {}

    def scope(self, path, offset, ident):
        """The key of a variable named at a place: (file, function start, name) for one the
        innermost function around it (or one around that) declares, else the name."""
        for func in reversed(self.functions.get(path, ())):
            if func.start <= offset <= func.end and ident in func.locals:
                return (path, func.start, ident)
        return ident


class Program:
    """Every unit of the sources, the lookup helpers they define, and what they can see."""
    def __init__(self, sources, targets):
        self.sources, self.targets = sources, targets
        self.units = [Unit(os.path.splitext(files[0])[0], files) for files in units(sources)]
        self.by_key = {u.key: u for u in self.units}
        self.by_file = {}
        for unit in self.units:
            for path in unit.files:
                self.by_file[os.path.relpath(path, sources)] = unit
        self.visible = {}
        self.helpers = {}  # name -> [(unit, lambda file or None, Lookup)]
        self.find_helpers()

    def seen_units(self, unit):
        """The units whose headers the unit includes, itself and transitively."""
        if unit.key in self.visible:
            return self.visible[unit.key]
        seen, todo = {unit.key}, [unit]
        while todo:
            u = todo.pop()
            for inc in u.includes:
                other = self.by_file.get(inc) or self.by_file.get(
                    os.path.relpath(os.path.join(os.path.dirname(u.files[0]), inc), self.sources))
                if other and other.key not in seen:
                    seen.add(other.key)
                    todo.append(other)
        self.visible[unit.key] = seen
        return seen

    def lookups_in(self, unit, path):
        """{name: [Lookup]} the file of the unit can call."""
        table = {name: [ENGINE_LOOKUP] for name in LOOKUPS}
        seen = self.seen_units(unit)
        # a function the unit defines itself hides another unit's helper of that name
        own = {f.name for funcs in unit.functions.values() for f in funcs if not f.is_lambda}
        for name, defs in self.helpers.items():
            mine = any(owner is unit for owner, _, _ in defs)
            for owner, lambda_file, lookup in defs:
                if lambda_file:
                    if lambda_file == path:
                        table.setdefault(name, []).append(lookup)
                elif owner.key in seen and (owner is unit or not (name in own and not mine)):
                    table.setdefault(name, []).append(lookup)
        return table

    @staticmethod
    def calls(text, table, base=0):
        """(offset, arguments, object, Lookup) of every lookup call of the text."""
        pattern = re.compile(r"\b(%s)\s*\(" % "|".join(sorted(table, key=len, reverse=True)))
        for m in pattern.finditer(text):
            close = closing(text, m.end() - 1)
            args = split_arguments(text[m.end():close])
            obj = object_before(text, m.start())
            for lookup in table[m.group(1)]:
                yield base + m.start(), args, obj, lookup

    def find_helpers(self):
        """Every function whose name parameter goes on to a lookup, until no new one is found."""
        known = set()
        for _ in range(8):
            found = False
            for unit in self.units:
                for path, funcs in unit.functions.items():
                    table = self.lookups_in(unit, path)
                    quick = re.compile(r"\b(%s)\s*\(" % "|".join(table))
                    for func in funcs:
                        strings = {n: i for i, (t, n) in enumerate(func.params) if STRING_TYPE.search(t)}
                        if not strings or not quick.search(func.body):
                            continue
                        widgets = {n: i for i, (t, n) in enumerate(func.params) if n not in strings}
                        aliases = {}
                        for m in ASSIGNMENT.finditer(func.body):
                            aliases.setdefault(m.group(1), func.body[m.end():func.body.find(";", m.end())])
                        for _, args, obj, lookup in self.calls(func.body, table):
                            index = len(args) - 1 if lookup.name_index is None else lookup.name_index
                            if index < 0 or index >= len(args):
                                continue
                            name = plain_name(args[index])
                            if name not in strings:
                                continue
                            starts = set()
                            for expr in self.start_expressions(lookup, args, obj):
                                expanded = self.expand(expr, aliases)
                                for ident in set(IDENT.findall(expanded)):
                                    if ident in widgets:
                                        starts.add(("arg", widgets[ident]))
                                # the widget the helper falls back on, when the call names none
                                fixed = IDENT.sub(lambda m: "" if m.group(0) in widgets else m.group(0), expanded)
                                starts.add(("fixed", fixed, unit.key, path, func.start))
                            starts.update(alt for alt in lookup.starts if alt[0] == "fixed")
                            helper = Lookup(strings[name], sorted(starts))
                            mark = (unit.key, func.name, path if func.is_lambda else None, helper.key())
                            if mark in known:
                                continue
                            known.add(mark)
                            self.helpers.setdefault(func.name, []).append(
                                (unit, path if func.is_lambda else None, helper))
                            found = True
            if not found:
                return

    @staticmethod
    def expand(expr, aliases, depth=3):
        """The expression with the local variables it names replaced by what they were set to."""
        for _ in range(depth):
            if not any(i in aliases for i in IDENT.findall(expr)):
                break
            expr = IDENT.sub(lambda m: "(" + aliases[m.group(0)] + ")" if m.group(0) in aliases else m.group(0),
                             expr)
        return expr

    @staticmethod
    def start_expressions(lookup, args, obj):
        """The expressions a call's start alternatives name at the call (no fixed ones)."""
        out = []
        for alt in lookup.starts:
            if alt[0] == "engine":
                out.append(args[0] if len(args) >= 2 else obj)
            elif alt[0] == "arg":
                out.append(args[alt[1]] if alt[1] < len(args) else None)
        return [e for e in out if e]

    def constant(self, unit, ident):
        """The text of a constant of the unit or of a header it includes, or None."""
        if ident in unit.constants:
            return unit.constants[ident]
        for key in self.seen_units(unit):
            if ident in self.by_key[key].constants:
                return self.by_key[key].constants[ident]
        return None

    def layouts_of(self, expr, unit, path, offset):
        """The described layouts an expression's widget comes from, as far as the unit tells."""
        found = set()
        for literal in re.findall(STRING, expr):
            if LAYOUT_NAME.search(literal):
                found.update(resolve(literal, self.targets))
        for ident in set(IDENT.findall(expr)):
            found.update(unit.bindings.get(unit.scope(path, offset, ident), ()))
            value = self.constant(unit, ident) if CONSTANT_NAME.match(ident) else None
            if value and LAYOUT_NAME.search(value):
                found.update(resolve(value, self.targets))
        return found

    def bind(self, unit):
        """What the unit's variables hold, from its assignments and the arguments its own
        functions are called with."""
        bindings = unit.bindings
        own = [f for funcs in unit.functions.values() for f in funcs if f.params and not f.is_lambda]
        by_name = {}
        for f in own:
            by_name.setdefault(f.name, []).append(f)
        calls = re.compile(r"\b(%s)\s*\(" % "|".join(sorted(by_name))) if by_name else None
        for _ in range(6):
            before = sum(len(v) for v in bindings.values())
            for path, text in unit.texts.items():
                for m in ASSIGNMENT.finditer(text):
                    end = text.find(";", m.end())
                    found = self.layouts_of(text[m.end():end], unit, path, m.start())
                    if found:
                        bindings.setdefault(unit.scope(path, m.start(), m.group(1)), set()).update(found)
                for func in unit.functions[path]:
                    if func.is_lambda:
                        continue
                    for m in re.finditer(r"\breturn\b([^;]*);", func.body):
                        found = self.layouts_of(m.group(1), unit, path, func.start + m.start())
                        if found:
                            bindings.setdefault(func.name, set()).update(found)
                if not calls:
                    continue
                for m in calls.finditer(text):
                    args = split_arguments(text[m.end():closing(text, m.end() - 1)])
                    for func in by_name[m.group(1)]:
                        if func.start - 400 < m.start() < func.start:
                            continue  # its own definition
                        for (_, param), arg in zip(func.params, args):
                            found = self.layouts_of(arg, unit, path, m.start())
                            if found:
                                bindings.setdefault((path_of(unit, func), func.start, param), set()).update(found)
            if sum(len(v) for v in bindings.values()) == before:
                break

    def name_of(self, expr, unit):
        """The widget name an argument gives: a literal, or a constant of the unit or its headers."""
        expr = expr.strip()
        m = LITERAL.match(expr)
        if m:
            return m.group(1)
        if CONSTANT_NAME.match(expr):
            return self.constant(unit, expr)
        return None

    def starts_of(self, lookup, args, obj, unit, path, offset):
        """The layouts a call's lookup starts in: its start argument's, else its helper's own."""
        found = set()
        for expr in self.start_expressions(lookup, args, obj):
            found |= self.layouts_of(expr, unit, path, offset)
        if not found and not self.start_expressions(lookup, args, obj):
            for alt in lookup.starts:
                if alt[0] == "fixed":
                    found |= self.layouts_of(alt[1], self.by_key[alt[2]], alt[3], alt[4])
        return found

    def lookups(self, unit):
        """(file, line, name, layouts) of every lookup of a literal name the unit makes; layouts
        empty when the widget it starts from is handed to the unit."""
        out = []
        for path, text in unit.texts.items():
            table = self.lookups_in(unit, path)
            merged = {}
            for offset, args, obj, lookup in self.calls(text, table):
                index = len(args) - 1 if lookup.name_index is None else lookup.name_index
                if index < 0 or index >= len(args):
                    continue
                name = self.name_of(args[index], unit)
                if not name or "%" in name or LAYOUT_NAME.search(name):
                    continue
                entry = merged.setdefault((offset, name), [set(), False])
                entry[0].update(self.starts_of(lookup, args, obj, unit, path, offset))
                entry[1] = entry[1] or self.handed(lookup, args, obj, unit, path, offset)
            for (offset, name), (layouts, handed) in sorted(merged.items()):
                out.append((path, line_of(text, offset), name, layouts, handed))
        return out

    def handed(self, lookup, args, obj, unit, path, offset):
        """Whether the widget a call starts from is a parameter of the function around it."""
        for expr in self.start_expressions(lookup, args, obj):
            for ident in IDENT.findall(expr):
                key = unit.scope(path, offset, ident)
                if not isinstance(key, str):
                    func = next(f for f in unit.functions[path] if f.start == key[1])
                    if ident in {n for _, n in func.params}:
                        return True
        return False


def path_of(unit, func):
    """The file of the unit that defines the function."""
    for path, funcs in unit.functions.items():
        if func in funcs:
            return path
    return None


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
    """(faults, lookups checked, lookups left out: their widget is handed to the unit)."""
    faults, checked, handed = [], 0, 0
    program = Program(sources, targets)
    for unit in program.units:
        program.bind(unit)
    for unit in program.units:
        layouts, timelines, unit_faults = scan_unit(unit.files, targets)
        faults.extend(unit_faults)
        faults.extend(check_timelines(timelines, layouts, targets))
        # names the unit's code gives the widgets it makes
        made = {program.name_of(n, unit) for text in unit.texts.values()
                for n in re.findall(r"\bsetName\s*\(\s*(\"(?:[^\"\\\n]|\\.)*\"|\w+)\s*\)", text)}
        runtime = os.path.relpath(unit.key, sources) in RUNTIME_LAYOUTS
        for path, line, name, where, _ in program.lookups(unit):
            if not where or runtime:
                handed += 1
                continue
            checked += 1
            if name in RUNTIME_NAMES or name in made:
                continue
            if not any(name in targets[t].widgets for t in where):
                faults.append(f"{path}:{line}: widget {name!r} is not in the layout {' or '.join(sorted(where))}")
    return faults, checked, handed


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
    faults, checked, handed = check(sources, targets)
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"check_layout_names: {len(targets)} layouts described, {len(faults)} faults, "
          f"{checked} lookups checked, {handed} look names up in widgets handed to their unit")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
