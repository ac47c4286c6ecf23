#!/usr/bin/env python3
"""Fails when two sources of one library or test program define a function or a macro of one name.

    check_unity_names.py --build BUILD_FOLDER

The build compiles the sources of a target together (cmake/LMBuild.cmake, docs/LAYOUT.md): the
unity files CMake writes (<target>.dir/Unity/*.cxx) include them one after the other, so a name
local to one file is seen by the files after it; which of a target's files share a batch follows
from a hash and the target's size, so the names are checked over all the target's batches. A type, a variable or a function defined twice
with one signature is a redefinition error the compiler reports; what it does not report is a
function of the same name with another signature, which a call in a later file may pick instead
of its own (an overload), and a macro, which leaks into every later file. Reported, as
"target: name: first.cpp:line second.cpp:line", are the functions two sources of one target define
at file level in the same named namespace (a line starting with the declaration, inside an
unnamed namespace or starting with "static", the forms clang-format keeps) and the macros two
sources define without undefining them again. Exit status 1 on any report: name the file-local
function after the file's subject, or share one declared in a header.
"""

import argparse
import collections
import os
import re
import sys

INCLUDE = re.compile(r'^#include\s+"([^"]+)"', re.M)
# A function declared at the start of a line: a return type, then its name and "(". A line
# that starts with the name (a macro's use: TEST_F(...)) declares nothing.
FUNCTION = re.compile(r"^[\w:<>,\s\*&]*?[\s\*&](?<![:\w])(\w+)\s*\(")
NAMED_OPEN = re.compile(r"^(?:inline\s+)?namespace\s+([\w:]+)\s*\{\s*$")
NAMED_CLOSE = re.compile(r"^\}\s*//\s*namespace\s+([\w:]+)\s*$")
NOT_NAMES = {"operator", "if", "for", "while", "switch", "return", "sizeof", "decltype", "static_assert"}


def file_local_names(text):
    """{"scope::name()" or "macro NAME": line number} of the functions and macros a source
    keeps to itself."""
    names = {}
    scope = []
    in_unnamed = False
    for number, line in enumerate(text.split("\n"), 1):
        if re.match(r"^namespace\s*\{", line):
            in_unnamed = True
            continue
        if in_unnamed and re.match(r"^\}\s*//\s*namespace\s*$", line):
            in_unnamed = False
            continue
        opened = NAMED_OPEN.match(line)
        if opened:
            scope.append(opened.group(1))
            continue
        closed = NAMED_CLOSE.match(line)
        if closed and scope:
            scope.pop()
            continue
        macro = re.match(r"^#\s*define\s+(\w+)", line)
        if macro:
            names.setdefault("macro " + macro.group(1), number)
            continue
        undef = re.match(r"^#\s*undef\s+(\w+)", line)
        if undef:
            names.pop("macro " + undef.group(1), None)
            continue
        if not line or line[0] in " \t}#/":
            continue
        if not in_unnamed and not line.startswith("static "):
            continue
        function = FUNCTION.match(line)
        if function and function.group(1) not in NOT_NAMES:
            names.setdefault("::".join(scope + [function.group(1)]) + "()", number)
    return names


def unity_batches(build):
    """[(unity file, [source paths])] of every unity file below the build folder."""
    batches = []
    for base, dirs, files in os.walk(build):
        if os.path.basename(base) != "Unity":
            continue
        for name in sorted(files):
            if name.endswith((".cxx", ".c")):
                path = os.path.join(base, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    batches.append((path, INCLUDE.findall(f.read())))
    return batches


def check(batches):
    """Report lines, one per name that two sources of one target (the batches of one
    <target>.dir) define."""
    reports = set()
    cache = {}
    targets = collections.defaultdict(list)
    for unity, sources in batches:
        target = os.path.basename(os.path.dirname(os.path.dirname(unity)))
        if target.endswith(".dir"):
            target = target[: -len(".dir")]
        targets[target].extend(s for s in sources if s not in targets[target])
    for target, sources in targets.items():
        seen = collections.defaultdict(list)
        for source in sources:
            if source not in cache:
                try:
                    with open(source, encoding="utf-8", errors="replace") as f:
                        cache[source] = file_local_names(f.read())
                except OSError:
                    cache[source] = {}
            for name, line in cache[source].items():
                seen[name].append(f"{os.path.basename(source)}:{line}")
        for name, where in seen.items():
            if len(where) > 1:
                reports.add(f"{target}: {name}: {' '.join(where)}")
    return sorted(reports)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", required=True)
    args = parser.parse_args(argv)
    batches = unity_batches(args.build)
    reports = check(batches)
    for report in reports:
        print(report, file=sys.stderr)
    print(f"check_unity_names: {len(batches)} unity batches, {len(reports)} names defined twice in a target")
    return 1 if reports else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
