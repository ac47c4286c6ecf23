#!/usr/bin/env python3
"""Fails when a file of the program includes a header of a layer it may not use.

Usage: check_layers.py [--root DIR] [--ui-areas]
       --ui-areas   prints the UI area plan, a line "area|folder|used,areas" each, for the
                    build (cmake/LMUiArea.cmake) to read

Every file under platform/, engine/ and client/ belongs to the layer of the longest folder in
LAYERS that holds it; an include names a file by its path under the source root, under
client/ or under the generated folder ("gen/<layer path>/..."). A layer may include its own
headers and those of the layers it uses, directly or through them; an include of any other
layer (a higher one or a sibling) is reported as "file:line: layer A includes B (header)".
Tests, benchmarks, fuzz targets and tools may include anything and are not read.
docs/LAYOUT.md explains the order; change the tables here and there together.
"""
import argparse
import os
import re
import sys

# (layer, folders under the source root, layers it uses directly). Order: bottom to top.
LAYERS = [
    ("platform", ["platform"], []),
    ("engine.core", ["engine/core"], ["platform"]),
    ("engine.ui", ["engine/ui"], ["engine.core"]),
    ("engine.extension", ["engine/extension"], ["engine.ui"]),
    ("engine.lua", ["engine/lua"], ["engine.core"]),
    # Umbrella headers at the engine's root, for the program only.
    ("engine", ["engine"], ["engine.extension", "engine.lua"]),
    ("sdk", ["client/sdk"], ["platform"]),
    ("framework", ["client/framework"], ["sdk", "engine"]),
    ("ConfigTables", ["client/ConfigTables"], ["framework"]),
    ("Data", ["client/Data", "client/Include"], ["ConfigTables"]),
    # The download component and the program's changed engine classes: services that the game
    # logic queries and the UI's widgets load through; they know no UI.
    ("Download", ["client/Download", "client/engine-changes"], ["Data"]),
    ("GameLogic", ["client/GameLogic"], ["Download"]),
]

# The UI: one area per feature, each a folder, a library target and a test program
# (cmake/LMUiArea.cmake builds those whose folder exists). Order: bottom to top; an area uses
# the areas named, and through them everything below; "GameLogic" is the layer under the UI.
# (area, folder under client/, areas it uses directly)
UI_AREAS = [
    ("display", "Display/Logic", ["GameLogic"]),
    ("toolkit", "Source/GUI", ["display"]),
    ("functional", "Display/Functional", ["toolkit"]),
    ("controllers", "Display/Controller", ["toolkit"]),
    ("sprites", "Source/Sprite", ["toolkit"]),
    ("scenes", "Source/Scene", ["functional", "controllers", "sprites"]),
    ("audio", "Source/Audio", ["scenes"]),
    ("animations", "Source/ResManager", ["scenes"]),
    ("cards", "Source/Card", ["audio", "animations"]),
    ("avatars", "Source/Avatar", ["animations"]),
    ("common", "Display/CommonRecipient", ["cards", "avatars"]),
    ("personal", "Display/CommonRecipient/PersonalInfo", ["common"]),
    ("share", "Display/CommonRecipient/PingoShare", ["common"]),
    ("shop", "Display/CommonRecipient/Shop", ["common"]),
    ("competitive_final", "Display/CommonRecipient/CompetitiveFinal", ["common"]),
    ("panels", "Source/Panel", ["personal", "share", "shop", "competitive_final"]),
    ("mission", "Source/Panel/Mission", ["panels"]),
    ("last_week_rank", "Source/Panel/LastWeekRank", ["panels"]),
    ("list", "Source/Scene/ListUIController", ["panels"]),
    ("chat", "Source/Scene/Chat", ["panels"]),
    ("bag", "Source/Scene/Bag", ["panels"]),
    ("mail", "Source/Scene/Mail", ["panels"]),
    ("table", "Display/InGameMain", ["mission", "last_week_rank", "list", "chat", "bag", "mail"]),
    ("lobby", "Display/OuterMain", ["mission", "last_week_rank", "list", "chat", "bag", "mail"]),
    ("match", "Display/OuterMain/MatchView", ["lobby"]),
    ("level_up", "Display/OuterMain/AvatarLevelUp", ["lobby"]),
    ("newbie_guide", "Display/OuterMain/CommonNewbieGuide", ["lobby"]),
    ("daily_reward", "Display/OuterMain/DailyReward", ["lobby"]),
    ("welfare", "Display/OuterMain/Welfare", ["lobby"]),
    ("treasure_hunt", "Display/OuterMain/Xunbao", ["lobby"]),
    ("activity_events", "ActivityCenter/EventBus", ["GameLogic"]),
    ("url_commands", "FakeUrlHandler", ["table", "match", "level_up", "newbie_guide",
                                         "daily_reward", "welfare", "treasure_hunt", "activity_events"]),
    ("operations", "Cassia", ["url_commands"]),
    ("activity", "ActivityCenter", ["operations", "activity_events"]),
    ("res_mgr", "ResMgr", ["activity"]),
    ("main_scenes", "Source/Scene/Main", ["res_mgr"]),
    ("bindings", "bindings", ["main_scenes"]),
]

TOP = [("App", ["client/App"], ["bindings"])]

# Generated files outside any layer's folder, readable by every layer.
SHARED_GENERATED = {"gen/lm_version.h"}

# Quoted and bracketed: a project header named with brackets is still an include of its layer.
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCE_EXT = (".h", ".hpp", ".c", ".cc", ".cpp", ".inc")


def all_layers():
    rows = list(LAYERS)
    for name, folder, uses in UI_AREAS:
        rows.append((name, ["client/" + folder], uses))
    return rows + TOP


def reach(rows):
    """Every layer with the set of layers it may include (itself and all it uses, transitively)."""
    uses = {}
    for name, _, u in rows:
        # A layer uses only layers listed before it, so the order has no cycle.
        for d in u:
            if d not in uses:
                raise SystemExit(f"check_layers: layer '{name}' uses '{d}', which is not listed before it")
        uses[name] = set(u)
    out = {}
    for name in uses:
        seen, todo = {name}, list(uses[name])
        while todo:
            d = todo.pop()
            if d not in seen:
                seen.add(d)
                todo.extend(uses[d])
        out[name] = seen
    return out


def folder_table(rows):
    # Longest folder first, so a nested area wins over the area around it.
    table = [(folder.rstrip("/") + "/", name) for name, folders, _ in rows for folder in folders]
    return sorted(table, key=lambda t: -len(t[0]))


def layer_of(path, table):
    for folder, name in table:
        if path.startswith(folder):
            return name
    return None


def resolve(inc, including, root):
    """Source-root-relative path of a quoted include, or None for a header outside the project."""
    if inc in SHARED_GENERATED:
        return None
    if inc.startswith("gen/"):
        # Generated code sits under gen/ in the folder of the layer it belongs to.
        rest = inc[len("gen/"):]
        first = rest.split("/", 1)[0]
        return rest if first in ("platform", "engine") else "client/" + rest
    for cand in (inc, "client/" + inc, os.path.join(os.path.dirname(including), inc)):
        cand = os.path.normpath(cand)
        if os.path.isfile(os.path.join(root, cand)):
            return cand
    top = inc.split("/", 1)[0]
    if top in ("platform", "engine"):
        return inc
    if os.path.isdir(os.path.join(root, "client", top)) or "/" in inc:
        return "client/" + inc
    return None


def check(root):
    rows = all_layers()
    allowed = reach(rows)
    table = folder_table(rows)
    faults = []
    for top in ("platform", "engine", "client"):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for fn in sorted(filenames):
                if not fn.endswith(SOURCE_EXT):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, fn), root).replace(os.sep, "/")
                mine = layer_of(rel, table)
                if mine is None:
                    faults.append(f"{rel}:1: file in no layer; add its folder to tools/check_layers.py")
                    continue
                with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
                    for lineno, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = resolve(m.group(1), rel, root)
                        if target is None:
                            continue
                        theirs = layer_of(target, table)
                        if theirs is None or theirs in allowed[mine]:
                            continue
                        faults.append(f"{rel}:{lineno}: layer {mine} includes {theirs} ({m.group(1)})")
    return faults


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.add_argument("--ui-areas", action="store_true")
    args = ap.parse_args()
    if args.ui_areas:
        reach(all_layers())
        for name, folder, uses in UI_AREAS:
            print(f"{name}|{folder}|{','.join(uses)}")
        return 0
    faults = check(args.root)
    for f in faults:
        print(f, file=sys.stderr)
    if faults:
        print(f"check_layers: {len(faults)} include(s) against the layer order (docs/LAYOUT.md)",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
