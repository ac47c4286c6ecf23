#!/usr/bin/env python3
"""Fails when a test or fuzz target of the source tree is not built into a program that CTest runs.

    check_test_programs.py --root SOURCE_ROOT --build BUILD_FOLDER [--ctest-json FILE]

The test programs are made from globs and lists spread over several CMakeLists.txt files; when
the build is reshaped a folder can drop out of every program without any test failing. Checked:
- every tests/**/*Test.cpp is compiled into an executable (directly or through a unity batch),
  that executable exists in the build folder, and a CTest test runs it;
- every fuzz/targets/*.cpp is compiled into a program that CTest runs (the corpus replay);
- every tests/**/test_*.py is named by a CTest test's command (the Python unit tests).
The compiled sources come from the build's compile_commands.json and the unity files CMake
writes; the tests and their commands from the CTestTestfile.cmake files (or --ctest-json, a saved
copy of `ctest --show-only=json-v1`). Exit status 1 with one line per missing source.
"""

import argparse
import json
import os
import re
import sys

INCLUDE = re.compile(r'^#include\s+"([^"]+)"', re.M)
TARGET_DIR = re.compile(r"(?:^|/)CMakeFiles/([^/]+)\.dir/")


def compiled_sources(build):
    """{absolute source path: set of target names} of every C++ source the build compiles."""
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    out = {}
    for entry in entries:
        output = entry.get("output") or ""
        if not output:
            m = re.search(r"-o\s+(\S+)", entry.get("command", ""))
            output = m.group(1) if m else ""
        target = TARGET_DIR.search(output)
        if not target:
            continue
        path = entry["file"]
        if not os.path.isabs(path):
            path = os.path.join(entry.get("directory", build), path)
        sources = [path]
        if "/Unity/" in path:
            try:
                with open(path) as f:
                    sources = INCLUDE.findall(f.read())
            except OSError:
                sources = []
        for s in sources:
            out.setdefault(os.path.normpath(s), set()).add(target.group(1))
    return out


ADD_TEST = re.compile(r"^add_test\(\[=\[(.*?)\]=\]\s+(.*)\)\s*$", re.M)
WORD_ARG = re.compile(r'"((?:[^"\\]|\\.)*)"')


def ctest_tests(build, saved):
    """[(test name, [command words])] of every test CTest knows in the build folder, read from the
    CTestTestfile.cmake files CMake writes (asking ctest itself would overwrite the log of the
    test run that tools/ci-time reads)."""
    if saved:
        with open(saved) as f:
            data = json.load(f)
        return [(t.get("name", "?"), t.get("command") or []) for t in data.get("tests", [])]
    tests = []
    for base, dirs, files in os.walk(build):
        dirs.sort()
        if "CTestTestfile.cmake" not in files:
            continue
        with open(os.path.join(base, "CTestTestfile.cmake"), errors="replace") as f:
            text = f.read()
        for name, args in ADD_TEST.findall(text):
            tests.append((name, WORD_ARG.findall(args)))
    return tests


def run_programs(tests):
    """{program name: path} of the executables CTest's commands start (a wrapper's argument too)."""
    out = {}
    for _, command in tests:
        for word in command:
            if os.path.isabs(word) and not word.endswith((".sh", ".py")):
                out.setdefault(os.path.basename(word), word)
    return out


def source_files(root, folder, pattern):
    found = []
    for base, dirs, files in os.walk(os.path.join(root, folder)):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for name in sorted(files):
            if re.fullmatch(pattern, name):
                found.append(os.path.normpath(os.path.join(base, name)))
    return found


def check(root, build, tests):
    """The lines to report: one per source that no program CTest runs holds."""
    compiled = compiled_sources(build)
    programs = run_programs(tests)
    commands = " ".join(" ".join(c) for _, c in tests)
    problems = []
    wanted = [(s, "test") for s in source_files(root, "tests", r".+Test\.cpp")]
    wanted += [(s, "fuzz target") for s in source_files(root, "fuzz/targets", r".+\.cpp")]
    for source, kind in wanted:
        rel = os.path.relpath(source, root)
        targets = compiled.get(source, set())
        if not targets:
            problems.append(f"{rel}: {kind} compiled into no program")
            continue
        run = sorted(t for t in targets if t in programs)
        if not run:
            problems.append(f"{rel}: {kind} built into {', '.join(sorted(targets))}, which no CTest test runs")
            continue
        if not any(os.path.exists(programs[t]) for t in run):
            problems.append(f"{rel}: {kind} program {run[0]} is not built ({programs[run[0]]})")
    for script in source_files(root, "tests", r"test_.+\.py"):
        module = os.path.splitext(os.path.basename(script))[0]
        if not re.search(r"(?<![\w.])" + re.escape(module) + r"(?![\w])", commands):
            problems.append(f"{os.path.relpath(script, root)}: Python test named by no CTest test")
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--ctest-json", help="saved output of ctest --show-only=json-v1")
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)
    build = os.path.abspath(args.build)
    problems = check(root, build, ctest_tests(build, args.ctest_json))
    for line in problems:
        print(line)
    if problems:
        print(f"check_test_programs: {len(problems)} source(s) not run by CTest", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
