#!/usr/bin/env python3
"""Generates the client's own plain resources from the descriptions under resources/.

    gen_resources.py --out DIR --source RESOURCES [--options LayoutOptions.def] [--font FILE]
                     [--manifest FILE] [--check]

Writes, under DIR (the program's resource root in the build tree):
  - one layout (the JSON form engine/ui/reader/GUIReader.h reads) per description
    resources/layouts/<path>.layout, at <path> (".json" added when the name has no extension);
  - every picture and sprite-sheet frame the layouts and resources/pictures.desc name: a plain
    rounded box of the size asked, with a short label unless another widget lies over it;
  - the card sheet ("cards" line of a layout): number, suit, court and joker images for the
    four card sizes, the blank faces and the backs;
  - every sound of resources/sounds.desc by its kind: effects that sound like what they stand for
    and music loops with a pentatonic melody (Ogg Vorbis through oggenc);
  - every timeline document of resources/effects.desc: a soft light of its colour around a clear
    middle that swells, pulses and fades, with twinkles at its corners, and one timeline named
    after the file (the form engine/extension/ccb/CCBReader.h reads); the light's picture lies
    beside the document, the twinkle's once in each folder of documents;
  - the avatars' skeleton data of resources/skeletons.desc, in the forms the skeletal readers of
    platform/Spine and platform/DragonBones read, with a plain atlas page picture each;
  - every script under resources/scripts/, copied as it is to the same path under DIR
    (resources/scripts/image/Script/Skill.lua becomes DIR/image/Script/Skill.lua): the program
    runs scripts from its own resource tree only;
  - every text table under resources/tables/, copied as it is to the same path under DIR
    (resources/tables/Config/ChineserNumbe.ini becomes DIR/Config/ChineserNumbe.ini): the
    tables the client ships rather than downloads;
  - every bitmap font of resources/fonts.desc: its glyphs drawn with the font file into one page
    picture beside it, and the font description (the text form engine/core/label/CCLabelBMFont.h
    reads); a bitmap-font label of a layout names one of these fonts as its picture, or takes
    the default font;
  - the character map of every atlas label of a layout: the characters from its first one
    ("startCharMap", "0" when absent) through "9" and ":" in cells of its item size;
  - the program icon, the layout list "KeyFilesAll.ctt" and the file-check table
    "GameFileCheck.ini" the client reads at start, and the manifest (every written file, one
    per line).
With --check nothing is written: the descriptions are only read and verified.
A malformed description stops the run with "file:line: message" and exit status 1.

Layout description form (indentation gives the widget tree; '#' starts a comment line):

    layout 960 640 [spread]              design size (first line); with "spread" every
                                         widget keeps its place relative to its parent's size
                                         (the position as a percent; a child as wide or as tall
                                         as its parent stays so), so the tree spreads when the
                                         program sizes the root to the window
    sheet common.plist                   a sheet loaded with the layout, beside it; frames the
                                         layout names are drawn into the first sheet
    cards CardWidgetEx_1.plist           the card sheet, beside the layout
    Layout Panel_root size 960 640 bg 20 60 40
      Button Btn_OK size 120 40 pos 480 100 touch text "OK" picture btn_ok.png
    action Panel_show 0.1 [loop]         a UI timeline
      node 7                             frames of the widget with action tag 7
        move 0 0 0 [easing]              move FRAME X Y, scale FRAME SX SY, fade FRAME OPACITY

Widget attributes (after class and name):
    size W H, pos X Y, percent X Y (position percent), sizepercent X Y, anchor X Y, tag N,
    actiontag N, z N, touch, hidden, ignoresize, scale9 [X Y W H], text T, font NAME,
    fontsize N, colour R G B, textcolour R G B, bg R G B [OPACITY], gradient R G B R G B,
    picture [SLOT] FILE (beside the layout), frame [SLOT] NAME (from a sheet),
    linear GRAVITY [L T R D], relative ALIGN NAME TO [L T R D], custom JSON,
    opt KEY VALUE (any key of the option table, checked against its kind),
    label T (what the widget's pictures say, as the artwork of a real layout would: kept where
    other widgets lie over the picture; drawn in its top band when the widget has children of
    its own, which stand over its middle).
Without "anchor" a widget keeps its class's own anchor: a layout, scroll view or list view (and
the program's classes made from them) its bottom-left corner, every other widget its middle.
A place ("pos", "percent", a timeline's "move") is given from the parent's lower-left corner. The
engine counts the children of a picture, button, text or any other widget but a panel from the
parent's anchor point, so the layout written for it holds the place less the parent's anchor x
its size (the percent less the anchor): each widget is drawn where its description puts it.
"""

import argparse
import colorsys
import copy
import hashlib
import json
import math
import os
import re
import shlex
import struct
import subprocess
import sys
import tempfile
import wave


class DescriptionError(Exception):
    def __init__(self, path, line, message):
        super().__init__(f"{path}:{line}: {message}")


# ---------------------------------------------------------------------------- option table

def read_option_table(path):
    """{key: kind} and {id: key} from LayoutOptions.def."""
    kinds, ids = {}, {}
    pattern = re.compile(r'^LM_LAYOUT_OPTION\((\w+),\s*"([^"]+)",\s*(\w+)\)\s*$')
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("//"):
                continue
            m = pattern.match(line)
            if not m:
                raise DescriptionError(path, number, "not an option line")
            ids[m.group(1)] = m.group(2)
            kinds[m.group(2)] = m.group(3)
    return kinds, ids


# The picture option a class fills when a description names a picture without a slot, and the
# slots by short name.
DEFAULT_SLOT = {
    "Button": "normalData", "ImageView": "fileNameData", "Layout": "backGroundImageData",
    "Panel": "backGroundImageData", "ScrollView": "backGroundImageData",
    "ListView": "backGroundImageData", "LoadingBar": "textureData", "Slider": "barFileNameData",
    "CheckBox": "backGroundBoxData", "LabelAtlas": "charMapFileData", "LabelBMFont": "fileNameData",
}
SLOTS = {
    "normal": "normalData", "pressed": "pressedData", "disabled": "disabledData",
    "box": "backGroundBoxData", "boxselected": "backGroundBoxSelectedData",
    "cross": "frontCrossData", "boxdisabled": "backGroundBoxDisabledData",
    "crossdisabled": "frontCrossDisabledData", "bar": "barFileNameData",
    "ball": "ballNormalData", "ballpressed": "ballPressedData",
    "balldisabled": "ballDisabledData", "progress": "progressBarData",
    "background": "backGroundImageData", "image": "fileNameData", "texture": "textureData",
    "charmap": "charMapFileData",
}
ENGINE_CLASSES = {
    "Widget", "Layout", "Panel", "ScrollView", "ListView", "Button", "CheckBox", "ImageView",
    "Label", "LabelAtlas", "LabelBMFont", "LoadingBar", "Slider", "TextField",
}
# The program's own widget classes that layouts may name (registered with the reader): LM..., CC...
# and the desktop scroll widgets Custom...
PROGRAM_CLASSES_PATTERN = re.compile(r"^(LM|CC|Custom)[A-Za-z0-9_]+$")
LAYOUT_KINDS = {"Layout", "Panel", "ScrollView", "ListView"}
# The classes whose widgets stand on their bottom-left corner when the layout names no anchor:
# the layouts and the program's classes made from them (the reader keeps a widget's own anchor;
# every other widget's is its middle).
CORNER_ANCHORED = LAYOUT_KINDS | {"CustomLayout", "CustomScrollView", "CustomListView", "CustomGridView",
                                  "LMGridView", "LMCardPanel"}


# ---------------------------------------------------------------------------- descriptions

def tokens(path, number, text):
    try:
        return shlex.split(text, comments=False, posix=True)
    except ValueError as e:
        raise DescriptionError(path, number, f"cannot split the line: {e}")


def need_numbers(path, number, words, count, what, integer=False):
    if len(words) < count:
        raise DescriptionError(path, number, f"'{what}' needs {count} values")
    values = []
    for w in words[:count]:
        try:
            v = int(w) if integer else float(w)
        except ValueError:
            raise DescriptionError(path, number, f"'{what}': {w!r} is not a number")
        if not math.isfinite(v) or abs(v) > 1e6:
            raise DescriptionError(path, number, f"'{what}': {w!r} is out of range")
        values.append(v)
    return values


def clean_number(v):
    return int(v) if float(v).is_integer() else v


class Widget:
    def __init__(self, cls, name, line):
        self.cls, self.name, self.line = cls, name, line
        self.options = {"name": name}
        self.children = []
        self.pictures = []  # (slot, name, kind 0 file / 1 frame)
        self.label = None  # the label its pictures carry, when the description names one

    def size(self):
        return self.options.get("width", 0), self.options.get("height", 0)

    def anchor(self):
        """The widget's anchor point, its class's own when the description names none."""
        default = 0.0 if self.cls in CORNER_ANCHORED else 0.5
        return self.options.get("anchorPointX", default), self.options.get("anchorPointY", default)

    def child_origin(self):
        """Where the engine counts the children's positions from, as a fraction of the widget's
        size: a panel's children from its lower-left corner, every other widget's from its anchor
        point."""
        return (0.0, 0.0) if self.cls in CORNER_ANCHORED else self.anchor()

    def to_json(self, origin=(0.0, 0.0), parent_size=(0, 0)):
        """The widget as the engine reads it. The description places it from its parent's
        lower-left corner; `origin` is the parent's child origin (child_origin) and `parent_size`
        the parent's size, so the written position (and percent position) counts from there."""
        options = self.options
        if origin != (0.0, 0.0):
            options = dict(options)
            move_from_origin(options, "x", "y", origin, parent_size)
            if options.get("positionType") == 1:
                for key, part in (("positionPercentX", origin[0]), ("positionPercentY", origin[1])):
                    options[key] = clean_number(round(options.get(key, 0) - part, 6))
        inner = self.child_origin()
        return {"classname": self.cls, "options": options,
                "children": [c.to_json(inner, self.size()) for c in self.children]}


def move_from_origin(values, x_key, y_key, origin, size):
    """A position from the parent's lower-left corner made one from the parent's child origin
    (`origin`, a fraction of the parent's `size`)."""
    for key, part, extent in ((x_key, origin[0], size[0]), (y_key, origin[1], size[1])):
        values[key] = clean_number(round(values.get(key, 0) - part * extent, 6))


def parse_widget(path, number, words, kinds):
    cls = words[0]
    if cls not in ENGINE_CLASSES and not PROGRAM_CLASSES_PATTERN.match(cls):
        raise DescriptionError(path, number, f"unknown widget class {cls!r}")
    if len(words) < 2:
        raise DescriptionError(path, number, f"widget {cls} has no name")
    w = Widget(cls, words[1], number)
    o = w.options
    rest = words[2:]
    i = 0

    # `i` points at the next unread word; each attribute reads its keyword, then its values.
    def take(count, what, integer=False):
        nonlocal i
        values = need_numbers(path, number, rest[i:], count, what, integer)
        i += count
        return [clean_number(v) for v in values]

    def take_word(what):
        nonlocal i
        if i >= len(rest):
            raise DescriptionError(path, number, f"'{what}' needs a value")
        i += 1
        return rest[i - 1]

    def numeric_next():
        return i < len(rest) and re.match(r"^-?[0-9.]+$", rest[i]) is not None

    def colour(values, what):
        for v in values:
            if not 0 <= v <= 255:
                raise DescriptionError(path, number, f"'{what}': {v} is not a colour value")
        return values

    while i < len(rest):
        key = rest[i]
        i += 1
        if key == "size":
            o["width"], o["height"] = take(2, key)
            if o["width"] < 0 or o["height"] < 0:
                raise DescriptionError(path, number, "'size' must not be negative")
        elif key == "pos":
            o["x"], o["y"] = take(2, key)
        elif key == "percent":
            o["positionType"] = 1
            o["positionPercentX"], o["positionPercentY"] = take(2, key)
        elif key == "sizepercent":
            o["sizeType"] = 1
            o["sizePercentX"], o["sizePercentY"] = take(2, key)
        elif key == "anchor":
            o["anchorPointX"], o["anchorPointY"] = take(2, key)
        elif key in ("tag", "actiontag", "z"):
            o[{"tag": "tag", "actiontag": "actiontag", "z": "ZOrder"}[key]] = take(1, key, True)[0]
        elif key == "touch":
            o["touchAble"] = True
        elif key == "hidden":
            o["visible"] = False
        elif key == "ignoresize":
            o["ignoreSize"] = True
        elif key == "scale9":
            o["backGroundScale9Enable" if cls in LAYOUT_KINDS else "scale9Enable"] = True
            if numeric_next():
                (o["capInsetsX"], o["capInsetsY"], o["capInsetsWidth"],
                 o["capInsetsHeight"]) = take(4, key)
        elif key == "text":
            o["text"] = take_word(key)
        elif key == "label":
            w.label = take_word(key)
        elif key == "font":
            o["fontName"] = take_word(key)
        elif key == "fontsize":
            o["fontSize"] = take(1, key)[0]
        elif key == "colour":
            o["colorR"], o["colorG"], o["colorB"] = colour(take(3, key, True), key)
        elif key == "textcolour":
            # A text widget draws its text in its own colour; a button keeps a title colour apart.
            names = ("colorR", "colorG", "colorB") if cls in TEXT_KINDS else ("textColorR", "textColorG", "textColorB")
            o[names[0]], o[names[1]], o[names[2]] = colour(take(3, key, True), key)
        elif key == "bg":
            if cls not in LAYOUT_KINDS:
                raise DescriptionError(path, number, f"'bg' is for layouts, not {cls}")
            o["colorType"] = 1
            o["bgColorR"], o["bgColorG"], o["bgColorB"] = colour(take(3, key, True), key)
            if numeric_next():
                o["bgColorOpacity"] = colour(take(1, key, True), key)[0]
        elif key == "gradient":
            if cls not in LAYOUT_KINDS:
                raise DescriptionError(path, number, f"'gradient' is for layouts, not {cls}")
            v = colour(take(6, key, True), key)
            o["colorType"] = 2
            (o["bgStartColorR"], o["bgStartColorG"], o["bgStartColorB"],
             o["bgEndColorR"], o["bgEndColorG"], o["bgEndColorB"]) = v
        elif key in ("picture", "frame"):
            kind = 0 if key == "picture" else 1
            slot = DEFAULT_SLOT.get(cls)
            if i < len(rest) and rest[i] in SLOTS:
                slot = SLOTS[rest[i]]
                i += 1
            if slot is None:
                raise DescriptionError(path, number, f"{cls} takes no picture without a slot")
            name = take_word(key)
            o[slot] = {"path": name, "resourceType": kind}
            w.pictures.append((slot, name, kind))
        elif key in ("linear", "relative"):
            if key == "linear":
                p = {"type": 1, "gravity": take(1, key, True)[0]}
            else:
                p = {"type": 2, "align": take(1, key, True)[0], "relativeName": take_word(key),
                     "relativeToName": take_word(key)}
            margins = take(4, key) if numeric_next() else [0, 0, 0, 0]
            for k, v in zip(("marginLeft", "marginTop", "marginRight", "marginDown"), margins):
                p[k] = v
            o["layoutParameter"] = p
        elif key == "custom":
            text = take_word(key)
            try:
                json.loads(text)
            except ValueError as e:
                raise DescriptionError(path, number, f"'custom' is not JSON: {e}")
            o["customProperty"] = text
        elif key == "opt":
            name = take_word(key)
            if name not in kinds:
                raise DescriptionError(path, number, f"unknown option {name!r}")
            o[name] = option_value(path, number, name, kinds[name], take_word(key))
        else:
            raise DescriptionError(path, number, f"unknown attribute {key!r}")
    return w


def option_value(path, number, name, kind, text):
    try:
        if kind == "number":
            v = float(text)
            if not math.isfinite(v):
                raise ValueError(text)
            return clean_number(v)
        if kind == "integer":
            return int(text)
        if kind == "flag":
            if text not in ("true", "false"):
                raise ValueError(text)
            return text == "true"
        if kind == "text":
            return text
        value = json.loads(text)
        if kind == "picture" and not (isinstance(value, dict) and isinstance(value.get("path"), str)):
            raise ValueError(text)
        if kind == "object" and not isinstance(value, dict):
            raise ValueError(text)
        return value
    except ValueError:
        raise DescriptionError(path, number, f"option {name!r} wants a {kind}, not {text!r}")


class Layout:
    def __init__(self, path, target):
        self.path, self.target = path, target
        self.design = (960, 640)
        self.spread = False
        self.sheets = []
        self.cards = None
        self.root = None
        self.actions = []

    def folder(self):
        return os.path.dirname(self.target)

    def widgets(self):
        stack = [self.root] if self.root else []
        while stack:
            w = stack.pop()
            yield w
            stack.extend(reversed(w.children))

    def to_json(self):
        textures = list(self.sheets)
        if self.cards:
            textures.insert(0, self.cards)
        return {"designWidth": self.design[0], "designHeight": self.design[1],
                "textures": textures, "widgetTree": self.root.to_json(),
                "animation": {"actionlist": self.actions_json()}}

    def actions_json(self):
        """The timelines, each move frame counted from its widget's parent's child origin as the
        widget's own position is."""
        parents = {}
        for parent in self.widgets():
            for child in parent.children:
                parents.setdefault(child.options.get("actiontag"), parent)
        actions = []
        for action in self.actions:
            action = dict(action, actionnodelist=[dict(n) for n in action["actionnodelist"]])
            for node in action["actionnodelist"]:
                parent = parents.get(node["ActionTag"])
                origin = parent.child_origin() if parent else (0.0, 0.0)
                if origin == (0.0, 0.0):
                    continue
                frames = []
                for frame in node["actionframelist"]:
                    if "positionx" in frame:
                        frame = dict(frame)
                        move_from_origin(frame, "positionx", "positiony", origin, parent.size())
                    frames.append(frame)
                node["actionframelist"] = frames
            actions.append(action)
        return actions


def layout_target(relative):
    """The file the program loads for a description path relative to resources/layouts."""
    target = relative[: -len(".layout")]
    if not os.path.splitext(target)[1]:
        target += ".json"
    return target.replace(os.sep, "/")


def parse_layout(path, relative, kinds):
    layout = Layout(path, layout_target(relative))
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    stack = []  # (indent, widget)
    action = None  # (indent, action dict)
    node = None
    first = True
    names = {}
    for number, raw in enumerate(lines, 1):
        if "\t" in raw[: len(raw) - len(raw.lstrip())]:
            raise DescriptionError(path, number, "indent with spaces, not tabs")
        text = raw.strip()
        if not text or text.startswith("#"):
            continue
        indent = len(raw) - len(raw.lstrip(" "))
        words = tokens(path, number, text)
        head = words[0]
        if first:
            if head != "layout":
                raise DescriptionError(path, number, "a layout description starts with 'layout W H'")
            spread = len(words) == 4 and words[3] == "spread"
            if len(words) > 3 and not spread:
                raise DescriptionError(path, number, "'layout W H [spread]'")
            w, h = need_numbers(path, number, words[1:3] if spread else words[1:], 2, "layout")
            if w <= 0 or h <= 0:
                raise DescriptionError(path, number, "the design size must be positive")
            layout.design = (clean_number(w), clean_number(h))
            layout.spread = spread
            first = False
            continue
        if indent == 0 and head in ("sheet", "cards"):
            if len(words) != 2 or not words[1].endswith(".plist"):
                raise DescriptionError(path, number, f"'{head}' names one .plist file")
            if head == "cards":
                layout.cards = words[1]
            else:
                layout.sheets.append(words[1])
            continue
        if indent == 0 and head == "action":
            if layout.root is None:
                raise DescriptionError(path, number, "actions follow the widget tree")
            if len(words) not in (3, 4) or (len(words) == 4 and words[3] != "loop"):
                raise DescriptionError(path, number, "'action NAME UNIT [loop]'")
            unit = need_numbers(path, number, words[2:], 1, "action")[0]
            action = {"name": words[1], "loop": len(words) == 4, "unittime": clean_number(unit),
                      "actionnodelist": []}
            layout.actions.append(action)
            node = None
            stack = None
            continue
        if action is not None:
            if head == "node":
                tag = need_numbers(path, number, words[1:], 1, "node", True)[0]
                node = {"ActionTag": tag, "actionframelist": []}
                action["actionnodelist"].append(node)
                continue
            if node is None:
                raise DescriptionError(path, number, "a frame needs a 'node' line above it")
            counts = {"move": 3, "scale": 3, "fade": 2}
            if head not in counts:
                raise DescriptionError(path, number, f"unknown frame {head!r}")
            values = need_numbers(path, number, words[1:], counts[head], head)
            easing = 0
            if len(words) == counts[head] + 2:
                easing = int(need_numbers(path, number, words[-1:], 1, head, True)[0])
            elif len(words) != counts[head] + 1:
                raise DescriptionError(path, number, f"'{head}' has too many values")
            frame = {"frameid": int(values[0]), "tweenType": easing}
            if head == "move":
                frame["positionx"], frame["positiony"] = map(clean_number, values[1:])
            elif head == "scale":
                frame["scalex"], frame["scaley"] = map(clean_number, values[1:])
            else:
                frame["opacity"] = int(values[1])
            node["actionframelist"].append(frame)
            continue
        widget = parse_widget(path, number, words, kinds)
        if layout.root is None:
            if indent != 0:
                raise DescriptionError(path, number, "the root widget is not indented")
            layout.root = widget
            stack = [(0, widget)]
        else:
            if indent == 0:
                raise DescriptionError(path, number, "a layout has one root widget")
            while stack and stack[-1][0] >= indent:
                stack.pop()
            if not stack:
                raise DescriptionError(path, number, "indentation does not match a parent")
            stack[-1][1].children.append(widget)
            stack.append((indent, widget))
        # Repeated rows (item panels) may share child names; siblings may not.
        key = (id(stack[-2][1]) if len(stack) > 1 else None, widget.name)
        if key in names:
            raise DescriptionError(path, number,
                                   f"widget name {widget.name!r} is used on line {names[key]} too")
        names[key] = number
    if first:
        raise DescriptionError(path, 1, "empty description")
    if layout.root is None:
        raise DescriptionError(path, len(lines), "no widget tree")
    grow_small_type(layout.root)
    if layout.spread:
        spread_tree(layout.root)
    return layout


# The lowest type that stays 12 pixels high in the smallest window (an 800 x 600 window lays the
# layouts out 1440 units wide: 0.56 pixels a unit).
MIN_FONT_SIZE = 22
# The widgets whose text a font size sets, and their box with it.
GROWING_TEXT = {"Label", "Button", "TextField", "LMButton", "CustomButton"}
# The font a widget's text takes when its description names none: the engine's own (a button's
# title 14, a label 10).
ENGINE_FONT_SIZE = {"Label": 10, "Button": 14, "LMButton": 14, "CustomButton": 14}
# A line of the window's font is this many times its size high, and a character outside ASCII
# as wide as the size, one in ASCII at most this part of it: a text's box holds its lines so
# measured, less what the readers let a text stand out (1.5 units each way).
LINE_HEIGHT = 1.18
ASCII_WIDTH = 0.6
TEXT_SLACK = 3


def text_extent(text, font):
    """The width and height a text of the given font takes in the window's font."""
    lines = text.split("\n")
    wide = max(sum(font * (ASCII_WIDTH if ord(c) < 0x80 else 1) for c in line) for line in lines)
    return wide - TEXT_SLACK, len(lines) * font * LINE_HEIGHT - TEXT_SLACK


# What a box grown part of the way keeps off its neighbours and its parent's edges (a frame's
# rounded corner), at most.
GROWN_MARGIN = 4
EDGE_MARGIN = 8


def gap_between(a, b):
    """How far apart two boxes (left, bottom, right, top) stand: the wider of the two gaps."""
    return max(a[0] - b[2], b[0] - a[2], a[1] - b[3], b[1] - a[3], 0)


def grown_by(box, margin):
    return (box[0] - margin, box[1] - margin, box[2] + margin, box[3] + margin)


def placeholder(text):
    """Whether a widget's text stands for one the code writes (a count, a date, a name): none,
    or one with a digit or with no letter (a "-" for a number)."""
    text = str(text or "")
    return not text.strip() or any(c.isdigit() for c in text) or not any(c.isalpha() for c in text)


def title_box(widget, font):
    """The box a widget's own text takes at a font, in the widget's space: about its middle."""
    w, h = widget.size()
    tw, th = (v + TEXT_SLACK for v in text_extent(str(widget.options.get("text", "")), font))
    return (w / 2 - tw / 2, h / 2 - th / 2, w / 2 + tw / 2, h / 2 + th / 2)


def title_meets_parts(widget, font):
    """Whether the widget's text at MIN_FONT_SIZE meets one of its own children (a price beside
    a button's title: its text, or the box of a child without one) it stays clear of at `font`."""
    now, grown = title_box(widget, font), title_box(widget, MIN_FONT_SIZE)
    for c in widget.children:
        box = widget_box(c)
        size = c.options.get("fontSize", ENGINE_FONT_SIZE.get(c.cls))
        if c.options.get("text") and size and c.size()[0] > 0:
            x0, y0, x1, y1 = title_box(c, size)
            box = (box[0] + x0, box[1] + y0, box[0] + x1, box[1] + y1)
        if lies_over(box, grown) and not lies_over(box, now):
            return True
    return False


def grow_small_type(parent):
    """Each text of a font under MIN_FONT_SIZE grown to it, where its box has the room: the box
    grows with the font about its anchor, as far as it stays inside its parent and clear of every
    sibling it was clear of, each way at most by the fonts' ratio; the font grows when the box
    grew by the whole ratio, or when its text then fits the box (a placeholder for a text the
    code writes, only when the width grew by the whole ratio: the written text is longer). The
    text keeps its place in the box and the box its place on the screen. A text of a wrapping
    area or of its content's size keeps its font; a box placed or sized by percent or by a
    layout, or one holding widgets of its own, keeps its size (the font grows when the text fits
    it as it is). A text without a font size of its own has the engine's."""
    pw, ph = parent.size()
    for child in parent.children:
        grow_small_type(child)
    for child in parent.children:
        o = child.options
        font = o.get("fontSize", ENGINE_FONT_SIZE.get(child.cls) if o.get("text") else None)
        w, h = child.size()
        if (child.cls not in GROWING_TEXT or font is None or font >= MIN_FONT_SIZE or w <= 0 or h <= 0
                or "areaWidth" in o or o.get("ignoreSize")):
            continue
        need_w, need_h = text_extent(str(o.get("text", "")), MIN_FONT_SIZE)
        k = MIN_FONT_SIZE / font
        fixed = (child.children or "sizeType" in o or "positionType" in o or "layoutParameter" in o)
        if not fixed:
            before = widget_box(child)
            clear = [widget_box(c) for c in parent.children if c is not child and not lies_over(widget_box(c), before)]
            # Grown part of the way, a box keeps off its neighbours and its parent's edges what
            # it kept off them, up to the margins; a box with a picture grows the same both ways.
            keep = [min(GROWN_MARGIN, gap_between(b, before)) for b in clear]
            edges = [min(EDGE_MARGIN, max(0, g)) for g in (before[0], before[1], pw - before[2], ph - before[3])]

            def fits(sx, sy, margins=True):
                o["width"], o["height"] = clean_number(round(w * sx, 1)), clean_number(round(h * sy, 1))
                box = widget_box(child)
                e = edges if margins else (0, 0, 0, 0)
                inside = pw <= 0 or ph <= 0 or (box[0] >= e[0] and box[1] >= e[1] and box[2] <= pw - e[2]
                                                  and box[3] <= ph - e[3])
                return inside and not any(lies_over(b, grown_by(box, m if margins else 0)) for b, m in zip(clear, keep))

            def widest(grow, other):
                """The greatest ratio in [1, k] one way that fits (the other way at `other`)."""
                low, high = 1.0, k
                if grow(high, other):
                    return high
                for _ in range(12):
                    middle = (low + high) / 2
                    low, high = (middle, high) if grow(middle, other) else (low, middle)
                return low

            if fits(k, k, margins=False):
                o["fontSize"] = MIN_FONT_SIZE  # the box as the design drew it, at the new size
                continue
            if child.pictures:
                sx = sy = widest(lambda a, _: fits(a, a), None)  # the picture keeps its shape
            else:
                sy = widest(lambda a, b: fits(b, a), 1.0)
                sx = widest(fits, sy)
            fits(sx, sy)
        nw, nh = child.size()
        if placeholder(o.get("text")) and nw < w * k:
            o["width"], o["height"] = w, h  # the text the code writes needs the whole width's ratio
        elif nw >= need_w and nh >= need_h and not title_meets_parts(child, font):
            o["fontSize"] = MIN_FONT_SIZE
        else:
            o["width"], o["height"] = w, h


def spread_tree(parent):
    """Each child of a sized parent placed by percent of the parent's size (unless it is placed
    by percent or by a linear or relative layout already), and a child as wide or as tall as the
    parent made to follow it in that direction (unless it is sized by percent already). The
    children of a scroll view with an inner size of its own stand in that inner area, which does
    not spread: they keep their places."""
    pw, ph = parent.size()
    inner = "innerWidth" in parent.options or "innerHeight" in parent.options
    for child in parent.children:
        o = child.options
        if pw > 0 and ph > 0 and not inner:
            if "positionType" not in o and "layoutParameter" not in o:
                o["positionType"] = 1
                o["positionPercentX"] = clean_number(round(o.get("x", 0) / pw, 6))
                o["positionPercentY"] = clean_number(round(o.get("y", 0) / ph, 6))
            cw, ch = child.size()
            if "sizeType" not in o and (cw == pw or ch == ph):
                # 1: both follow the parent, 3: the width, 4: the height.
                o["sizeType"] = 1 if (cw, ch) == (pw, ph) else 3 if cw == pw else 4
                o["sizePercentX"] = clean_number(round(cw / pw, 6))
                o["sizePercentY"] = clean_number(round(ch / ph, 6))
        spread_tree(child)


class Picture:
    def __init__(self, name, size, label, style, origin):
        self.name, self.size, self.label, self.style, self.origin = name, size, label, style, origin
        self.cell = None  # an atlas label's character map: the size of one character's cell
        self.label_top = False  # the label stands in the top band: the widget's children lie over the middle
        self.nines = []  # the cap insets (x, y, width, height) of every nine-slice use
        self.named = False  # the label is one a description gave
        self.covered = False  # some layout shows it behind a later widget: it carries no label
        self.styled = False  # the style is one a description gave, not the plain box or a widget kind's
        self.shown = None  # (x, y, w, h): the only part the code shows; the drawing stays inside it


STYLES = {"charmap", "box", "button", "panel", "head", "icon", "bar", "ball", "check", "mask", "font", "backdrop",
          "frame", "desk"}


def description_lines(path):
    """(line number, whether indented, words) of each line that is not empty or a comment."""
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            text = raw.strip()
            if text and not text.startswith("#"):
                yield number, raw[0] == " ", tokens(path, number, text)


def parse_pictures(path):
    """resources/pictures.desc: pictures and sheets the code loads by name.
        picture PATH W H [STYLE] [label TEXT] [shown X Y W H]
        sheet PATH.plist
          FRAME W H [STYLE] [label TEXT] [shown X Y W H]
    A style may also name a kind of picture (coin, lock, face, ...), for a name that does not say it.
    'shown' names the window (from the top left) through which the code shows the picture: the
    drawing is made inside it and the rest stays clear.
    """
    pictures, sheets = [], {}
    current = None
    for number, indented, words in description_lines(path):
        if not indented and words[0] == "sheet":
            if len(words) != 2 or not words[1].endswith(".plist"):
                raise DescriptionError(path, number, "'sheet' names one .plist file")
            current = sheets.setdefault(words[1], [])
            continue
        if not indented and words[0] != "picture":
            raise DescriptionError(path, number, f"unknown line {words[0]!r}")
        if indented and current is None:
            raise DescriptionError(path, number, "a frame needs a 'sheet' line above it")
        body = words[1:] if not indented else words
        if len(body) < 3:
            raise DescriptionError(path, number, "a picture needs a name, a width and a height")
        w, h = need_numbers(path, number, body[1:], 2, body[0], True)
        if w <= 0 or h <= 0 or w > 4096 or h > 4096:
            raise DescriptionError(path, number, "picture sizes lie between 1 and 4096")
        style, label, styled, shown = "box", None, False, None
        extra = body[3:]
        while extra:
            if extra[0] == "label" and len(extra) >= 2:
                label, extra = extra[1], extra[2:]
            elif extra[0] == "shown":
                shown = tuple(int(v) for v in need_numbers(path, number, extra[1:], 4, "shown", True))
                sx, sy, sw, sh = shown
                if sx < 0 or sy < 0 or sw <= 0 or sh <= 0 or sx + sw > w or sy + sh > h:
                    raise DescriptionError(path, number, "the shown window lies inside the picture")
                extra = extra[5:]
            elif extra[0] in STYLES or extra[0] in KIND_PAINTERS:
                style, extra, styled = extra[0], extra[1:], extra[0] != "box"
            else:
                raise DescriptionError(path, number, f"unknown picture attribute {extra[0]!r}")
        picture = Picture(body[0], (int(w), int(h)), label, style, f"{path}:{number}")
        picture.named = label is not None
        picture.styled = styled
        picture.shown = shown
        if indented:
            current.append(picture)
        else:
            pictures.append(picture)
    return pictures, sheets


SOUND_KINDS = {
    # kind: default seconds. Effects are short and each kind sounds like what it stands for; music
    # is a melody that loops (jingles give their own shorter length).
    "click": 0.06, "tone": 0.3, "chord": 0.6, "deal": 0.4, "play": 0.25, "bomb": 1.0, "rocket": 1.4,
    "win": 1.0, "lose": 1.1, "alarm": 0.8, "music": 16.0,
}


def parse_sounds(path):
    """resources/sounds.desc: PATH KIND [SECONDS], KIND one of SOUND_KINDS."""
    sounds = []
    kinds = "|".join(SOUND_KINDS)
    for number, _, words in description_lines(path):
        if len(words) not in (2, 3) or words[1] not in SOUND_KINDS:
            raise DescriptionError(path, number, f"'PATH {kinds} [SECONDS]'")
        seconds = SOUND_KINDS[words[1]]
        if len(words) == 3:
            seconds = need_numbers(path, number, words[2:], 1, "sound")[0]
            longest = 30 if words[1] == "music" else 10
            if not 0 < seconds <= longest:
                raise DescriptionError(path, number, f"a {'music' if longest == 30 else 'sound'} lasts up to {longest} seconds")
        sounds.append((words[0], words[1], seconds))
    return sounds


class Effect:
    """One timeline document: its path, length, colour, further timelines, and the light's
    size and centre (from the document's origin, where the code places the effect), and the
    key-frame callbacks (name, time) every timeline calls. A light of no given size is an oval
    burst; one of its own size rings a box unless the description makes it oval. A lamp is a round
    light filled to its middle instead. A role's figure (FIGURE_ROLES, else None) stands in the
    light's middle. A looping effect (one the code runs again at each end) keeps its light whole
    from the start and only pulses, ending as it began."""
    def __init__(self, path, seconds, colour, extra, size=None, centre=(0, 0), callbacks=(), figure=None):
        self.path, self.seconds, self.colour, self.extra = path, seconds, colour, extra
        self.size, self.centre, self.callbacks = size or EFFECT_SIZE, centre, tuple(callbacks)
        self.oval = size is None
        self.lamp = False
        self.loop = False
        self.figure = figure


def parse_effects(path):
    """resources/effects.desc: PATH.ccbi SECONDS R G B [size W H] [centre X Y] [oval] [lamp] [loop]
    [figure ROLE] [callback NAME TIME ...] [TIMELINE ...]. A timeline name with a space is quoted;
    "oval" makes a light of its own size round (about a round thing); "lamp" makes it a lit lamp,
    round and filled; "loop" marks an effect the code runs in a loop; "figure" stands a role's
    figure (FIGURE_ROLES) in the light."""
    effects = []
    for number, _, words in description_lines(path):
        if len(words) < 5 or not words[0].endswith(".ccbi"):
            raise DescriptionError(path, number, "'PATH.ccbi SECONDS R G B [size W H] [centre X Y] [TIMELINE ...]'")
        extra = words[5:]
        size, centre, callbacks, oval, lamp, loop, figure = None, (0, 0), [], False, False, False, None
        while extra and extra[0] in ("size", "centre", "callback", "oval", "lamp", "loop", "figure"):
            if extra[0] == "oval":
                oval, extra = True, extra[1:]
                continue
            if extra[0] == "loop":
                loop, extra = True, extra[1:]
                continue
            if extra[0] == "lamp":
                lamp, extra = True, extra[1:]
                continue
            if extra[0] == "figure":
                if len(extra) < 2 or extra[1] not in FIGURE_ROLES:
                    raise DescriptionError(path, number, "'figure ROLE': one of " + ", ".join(FIGURE_ROLES))
                figure, extra = extra[1], extra[2:]
                continue
            if extra[0] == "callback":
                if len(extra) < 3 or not re.match(r"^[A-Za-z0-9_]+$", extra[1]):
                    raise DescriptionError(path, number, "'callback NAME TIME': a name of letters, digits and _")
                at = need_numbers(path, number, extra[2:3], 1, "callback")[0]
                callbacks.append((extra[1], at))
                extra = extra[3:]
                continue
            values = need_numbers(path, number, extra[1:], 2, extra[0], True)
            if extra[0] == "size":
                if not all(8 <= v <= 2048 for v in values):
                    raise DescriptionError(path, number, "an effect's size lies between 8 and 2048")
                size = tuple(int(v) for v in values)
            else:
                centre = tuple(int(v) for v in values)
            extra = extra[3:]
        if any(not re.match(r"^[A-Za-z0-9_]+( [A-Za-z0-9_]+)*$", t) for t in extra) or len(set(extra)) != len(extra):
            raise DescriptionError(path, number, "timeline names are distinct words of letters, digits and _")
        seconds = need_numbers(path, number, words[1:2], 1, "effect")[0]
        if not 0 < seconds <= 10:
            raise DescriptionError(path, number, "an effect lasts up to ten seconds")
        colour = need_numbers(path, number, words[2:5], 3, "effect")
        if any(not 0 <= c <= 255 for c in colour):
            raise DescriptionError(path, number, "colour values are 0 to 255")
        if any(not 0 <= at <= seconds for _, at in callbacks):
            raise DescriptionError(path, number, "a callback lies within the effect's length")
        effect = Effect(safe_relative(path, number, words[0]), seconds, tuple(int(c) for c in colour), extra, size,
                        centre, callbacks, figure)
        effect.oval = effect.oval or oval or lamp
        effect.lamp = lamp
        effect.loop = loop
        if lamp and figure:
            raise DescriptionError(path, number, "a lamp holds no figure")
        effects.append(effect)
    return effects


# ---------------------------------------------------------------------------- bitmap fonts

class BitmapFont:
    """A bitmap font of fonts.desc: the file the layouts name, the pixel size, the colour of its
    glyphs and of their outline (None: none), and the characters it holds."""

    def __init__(self, path, size, colour, outline, chars, line):
        self.path, self.size, self.colour, self.outline, self.chars, self.line = (
            path, size, colour, outline, chars, line)
        self.default = False

    def page(self):
        return os.path.splitext(self.path)[0] + ".png"


def parse_fonts(path):
    """resources/fonts.desc: [default] PATH.fnt SIZE R G B [outline R G B] CHARACTERS (one word).
    The default font (at most one) is the font of every bitmap-font label that names none."""
    fonts = {}
    form = "'[default] PATH.fnt SIZE R G B [outline R G B] CHARACTERS'"
    default = None
    for number, _, words in description_lines(path):
        is_default = bool(words) and words[0] == "default"
        if is_default:
            if default:
                raise DescriptionError(path, number, f"the default font is {default} already")
            words = words[1:]
        if len(words) not in (6, 10) or not words[0].endswith(".fnt"):
            raise DescriptionError(path, number, form)
        if len(words) == 10 and words[5] != "outline":
            raise DescriptionError(path, number, form)
        size = need_numbers(path, number, words[1:2], 1, "font", True)[0]
        if not 6 <= size <= 128:
            raise DescriptionError(path, number, "a font's size is 6 to 128 pixels")
        colours = need_numbers(path, number, words[2:5] + words[6:9], 6 if len(words) == 10 else 3, "font", True)
        if any(not 0 <= c <= 255 for c in colours):
            raise DescriptionError(path, number, "colour values are 0 to 255")
        chars = words[-1]
        if len(set(chars)) != len(chars) or any(c.isspace() for c in chars):
            raise DescriptionError(path, number, "the characters are one word, each once")
        name = safe_relative(path, number, words[0])
        if name in fonts:
            raise DescriptionError(path, number, f"{name} is described twice")
        fonts[name] = BitmapFont(name, int(size), tuple(int(c) for c in colours[:3]),
                                 tuple(int(c) for c in colours[3:]) or None, chars, number)
        if is_default:
            fonts[name].default, default = True, name
    return fonts


def font_files(painter, font):
    """The page picture and the font description of a bitmap font: every glyph drawn in the
    font's colour (with its outline around it) at its pixel size, placed on shelves."""
    face = painter.font(font.size)
    stroke = 1 if font.outline else 0
    ascent, descent = face.getmetrics()
    glyphs = []
    for ch in font.chars:
        left, top, right, bottom = face.getbbox(ch, anchor="la", stroke_width=stroke)
        image = painter.Image.new("RGBA", (max(1, right - left), max(1, bottom - top)), (0, 0, 0, 0))
        draw = painter.ImageDraw.Draw(image)
        draw.text((-left, -top), ch, font=face, anchor="la", fill=font.colour + (255,), stroke_width=stroke,
                  stroke_fill=(font.outline or font.colour) + (255,))
        advance = int(round(face.getlength(ch))) + 2 * stroke
        glyphs.append((ch, image, left, top, advance))
    boxes = [Picture(str(i), g[1].size, None, "box", "") for i, g in enumerate(glyphs)]
    places, size = pack(boxes)
    page = painter.Image.new("RGBA", size, (0, 0, 0, 0))
    lines = [f'info face="{os.path.basename(os.path.splitext(font.path)[0])}" size={font.size} bold=0 italic=0 '
             'charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1',
             f"common lineHeight={ascent + descent} base={ascent} scaleW={size[0]} scaleH={size[1]} pages=1 packed=0",
             f'page id=0 file="{os.path.basename(font.page())}"',
             f"chars count={len(glyphs)}"]
    for i, (ch, image, left, top, advance) in enumerate(glyphs):
        x, y = places[str(i)]
        page.paste(image, (x, y))
        lines.append(f"char id={ord(ch)} x={x} y={y} width={image.size[0]} height={image.size[1]} xoffset={left} "
                     f"yoffset={top} xadvance={advance} page=0 chnl=15")
    return page, "\n".join(lines) + "\n"


def charmap_picture(painter, picture):
    """An atlas label's character map: one cell of the item size per character, in order."""
    (w, h), chars = picture.cell, picture.label
    image = painter.Image.new("RGBA", (w * len(chars), h), (0, 0, 0, 0))
    draw = painter.ImageDraw.Draw(image)
    # One size for every character, the largest whose glyphs all fit a cell with a pixel to
    # spare on each side: the label's characters stand as close as its cells, without the gaps
    # a size taken from the height alone leaves in a cell wider than the glyph.
    size = painter.fitting_size(draw, list(chars), w, h, h)
    for i, ch in enumerate(chars):
        painter.text(draw, (i * w, 0, (i + 1) * w, h), ch, (255, 255, 255, 255), size=size)
    return image


# ---------------------------------------------------------------------------- skeletons

SPINE_FOLDER = "image/Animation/SpineAvatar/"
BONES_FOLDER = "image/Animation/SkeletonData/"
SKELETON_NAME = re.compile(r"^[A-Za-z0-9_]+$")
NAME_RANGE = re.compile(r"^([A-Za-z0-9_]*)\{(\d+)\.\.(\d+)\}([A-Za-z0-9_]*)$")


class Skeleton:
    """One avatar's skeleton: its kind ("spine" or "dragonbones"), the frame rate of the second
    kind, the parts of each armature (the first is the figure itself) and the actions."""

    def __init__(self, kind, name, rate, line):
        self.kind, self.name, self.rate, self.line = kind, name, rate, line
        self.armatures = [(name, [], [])]  # (name, parts, [(slot, child armature)])
        self.actions = []  # (name, length, loop, event, at): seconds (first kind) or frames
        self.pictures = {}  # part -> SkeletonPicture, whatever armature the part belongs to
        self.hidden = set()  # (armature, part) of the parts hidden until the code shows them
        self.pivots = {}  # (armature, part) -> (x, y): where the part's bone stands, figure space
        self.swings = []  # (action, part, degrees, line): the part's bone turns and back

    def files(self):
        if self.kind == "spine":
            base = f"{SPINE_FOLDER}{self.name}/{self.name}"
            return [base + "_PC.json", base + "_PC.atlas"]
        return [f"{BONES_FOLDER}{self.name}/skeleton.xml", f"{BONES_FOLDER}{self.name}/texture.xml"]

    def page(self):
        """The atlas page picture the texture file names."""
        if self.kind == "spine":
            return f"{SPINE_FOLDER}{self.name}/{self.name}.png"
        return f"{BONES_FOLDER}{self.name}/texture.png"


class SkeletonPicture:
    """What a part shows: SHAPE drawn w x h, centred at (x, y) in the figure's space (points, y
    up, the figure's feet at the origin), in an RGBA colour."""

    SHAPES = ("box", "ellipse", "head", "cards", "count")

    def __init__(self, part, shape, x, y, w, h, colour):
        self.part, self.shape, self.x, self.y, self.w, self.h, self.colour = part, shape, x, y, w, h, colour

    def number(self):
        """The count a "cards" or "count" picture shows: the part name's trailing number."""
        m = re.search(r"(\d+)$", self.part)
        return int(m.group(1)) if m else 1


def armature_parts(path, number, words, armature, parts):
    """The part names `words` stand for, each a part of the armature being described."""
    names = expand_names(path, number, words)
    for name in names:
        if name not in parts:
            raise DescriptionError(path, number, f"{name} is no part of armature {armature}")
    return names


def expand_names(path, number, words):
    """Part names; "Num_{1..5}" stands for Num_1 ... Num_5."""
    names = []
    for word in words:
        m = NAME_RANGE.match(word)
        if m:
            first, last = int(m.group(2)), int(m.group(3))
            if first > last or last - first >= 1000:
                raise DescriptionError(path, number, f"bad range in {word!r}")
            names += [f"{m.group(1)}{i}{m.group(4)}" for i in range(first, last + 1)]
        elif SKELETON_NAME.match(word):
            names.append(word)
        else:
            raise DescriptionError(path, number, f"{word!r} is not a part name")
    return names


def parse_skeletons(path):
    """resources/skeletons.desc: the avatars' skeleton data.

        spine NAME                  image/Animation/SpineAvatar/NAME/NAME_PC.json, .atlas, NAME.png
        dragonbones NAME RATE       image/Animation/SkeletonData/NAME/skeleton.xml, texture.xml,
                                    texture.png (RATE frames a second)
          parts NAME ...            a bone under "avatar" and a slot of the same name each
          child SLOT ARMATURE       (second kind) a bone and slot showing another armature
          armature NAME             (second kind) the following parts and children belong to it
          action NAME LENGTH [loop] [EVENT AT]
                                    LENGTH and AT in seconds (first kind) or frames (second);
                                    "loop" (second kind): played forever unless told otherwise
          hidden PART ...           parts (of the armature above) hidden until the code shows
                                    them: cards in hand, the arms' second pose
          pivot X Y PART ...        the parts' bones (of the armature above) stand at (X, Y): the
                                    point their pictures turn about
          swing ACTION DEGREES PART ...
                                    (first kind) in the action the parts turn by DEGREES about
                                    their pivots (counter-clockwise), half-way, and back
          picture PART SHAPE X Y W H R G B [A]
                                    what the parts (of the armature above) show: a SHAPE ("box",
                                    "ellipse", "head", "cards": a fan of as many cards as the
                                    part name's last number, "count": that number in a disc)
                                    W x H points centred at (X, Y), y up from the figure's feet
    """
    skeletons, names = [], set()
    current = None
    for number, indented, words in description_lines(path):
        if not indented:
            if len(words) == 2 and words[0] == "spine":
                rate = 0
            elif len(words) == 3 and words[0] == "dragonbones":
                rate = need_numbers(path, number, words[2:], 1, "frame rate", integer=True)[0]
                if not 1 <= rate <= 120:
                    raise DescriptionError(path, number, "a frame rate is 1 to 120")
            else:
                raise DescriptionError(path, number, "'spine NAME' or 'dragonbones NAME RATE'")
            if not SKELETON_NAME.match(words[1]):
                raise DescriptionError(path, number, f"{words[1]!r} is not a skeleton name")
            if words[1].lower() in names:
                raise DescriptionError(path, number, f"{words[1]} is described twice")
            names.add(words[1].lower())
            current = Skeleton(words[0], words[1], rate, number)
            skeletons.append(current)
            continue
        if current is None:
            raise DescriptionError(path, number, "an indented line belongs to a skeleton")
        second = current.kind == "dragonbones"
        armature, parts, children = current.armatures[-1]
        if words[0] == "parts" and len(words) > 1:
            parts += expand_names(path, number, words[1:])
        elif words[0] == "picture" and len(words) in (10, 11):
            if words[2] not in SkeletonPicture.SHAPES:
                raise DescriptionError(path, number, f"{words[2]!r} is not a shape ({', '.join(SkeletonPicture.SHAPES)})")
            x, y, w, h = need_numbers(path, number, words[3:7], 4, "picture")
            colour = need_numbers(path, number, words[7:], len(words) - 7, "picture", integer=True)
            if w < 1 or h < 1 or w > 1024 or h > 1024 or any(not 0 <= c <= 255 for c in colour):
                raise DescriptionError(path, number, "a picture is 1 to 1024 points a side, its colour 0 to 255")
            for part in armature_parts(path, number, words[1:2], armature, parts):
                if part in current.pictures:
                    raise DescriptionError(path, number, f"{part} has a picture already")
                current.pictures[part] = SkeletonPicture(part, words[2], x, y, int(w), int(h),
                                                         tuple(colour) + ((255,) if len(colour) == 3 else ()))
        elif words[0] == "pivot" and len(words) >= 4:
            x, y = need_numbers(path, number, words[1:3], 2, "pivot")
            for part in armature_parts(path, number, words[3:], armature, parts):
                current.pivots[(armature, part)] = (x, y)
        elif words[0] == "swing" and len(words) >= 4 and not second:
            degrees = need_numbers(path, number, words[2:3], 1, "swing")[0]
            for part in armature_parts(path, number, words[3:], armature, parts):
                current.swings.append((words[1], part, degrees, number))
        elif words[0] == "hidden" and len(words) > 1:
            for part in armature_parts(path, number, words[1:], armature, parts):
                current.hidden.add((armature, part))
        elif words[0] == "child" and len(words) == 3 and second:
            children.append(tuple(expand_names(path, number, words[1:])))
        elif words[0] == "armature" and len(words) == 2 and second:
            named = expand_names(path, number, words[1:])[0]
            if any(a[0] == named for a in current.armatures):
                raise DescriptionError(path, number, f"armature {named} is described twice")
            current.armatures.append((named, [], []))
        elif words[0] == "action" and len(words) in (3, 4, 5, 6):
            if len(current.armatures) > 1:
                raise DescriptionError(path, number, "actions belong to the figure, before any 'armature'")
            name = expand_names(path, number, words[1:2])[0]
            length = need_numbers(path, number, words[2:3], 1, "action", integer=second)[0]
            rest = words[3:]
            loop = bool(rest) and rest[0] == "loop"
            if loop and not second:
                raise DescriptionError(path, number, "the first kind's actions loop as the code plays them")
            rest = rest[1:] if loop else rest
            event, at = None, None
            if len(rest) == 2:
                event = expand_names(path, number, rest[:1])[0]
                at = need_numbers(path, number, rest[1:], 1, "event", integer=second)[0]
            elif rest:
                raise DescriptionError(path, number, "'action NAME LENGTH [loop] [EVENT AT]'")
            if length <= 0 or (event and not 0 <= at < length):
                raise DescriptionError(path, number, "an action lasts longer than 0 and its event falls inside it")
            if any(a[0] == name for a in current.actions):
                raise DescriptionError(path, number, f"action {name} is described twice")
            current.actions.append((name, length, loop, event, at))
        else:
            raise DescriptionError(path, number, "'parts', 'hidden', 'pivot', 'picture', 'action'" +
                                   (", 'child' or 'armature'" if second else ", 'swing'"))
    for skeleton in skeletons:
        check_skeleton(path, skeleton)
    return skeletons


def check_skeleton(path, skeleton):
    actions = {a[0] for a in skeleton.actions}
    for action, part, _, line in skeleton.swings:
        if action not in actions:
            raise DescriptionError(path, line, f"{skeleton.name} has no action {action}")
    known = {a[0] for a in skeleton.armatures}
    for armature, parts, children in skeleton.armatures:
        seen = set(parts) | {slot for slot, _ in children}
        if len(seen) != len(parts) + len(children) or {"root", "avatar"} & seen:
            raise DescriptionError(path, skeleton.line, f"armature {armature} names a part twice (or root/avatar)")
        for _, child in children:
            if child not in known or child == skeleton.name:
                raise DescriptionError(path, skeleton.line, f"armature {armature} shows unknown armature {child}")


def spine_document(skeleton):
    parts = skeleton.armatures[0][1]
    bones = [{"name": "root"}, {"name": "avatar", "parent": "root"}]
    pivots = {p: skeleton.pivots.get((skeleton.name, p), (0, 0)) for p in parts}
    bones += [dict({"name": p, "parent": "avatar"},
                   **({"x": clean_number(pivots[p][0]), "y": clean_number(pivots[p][1])} if any(pivots[p]) else {}))
              for p in parts]
    slots = [dict({"name": p, "bone": p}, **({"attachment": p} if p in skeleton.pictures else {}),
                  **({"alpha": 0} if (skeleton.name, p) in skeleton.hidden else {})) for p in parts]
    skin = {p: {p: {"x": clean_number(pic.x - pivots[p][0]), "y": clean_number(pic.y - pivots[p][1]),
                    "width": pic.w, "height": pic.h}}
            for p, pic in skeleton.pictures.items()}
    # Every action keys every part some action swings, so none stays turned when another action
    # cuts in.
    swung = sorted({part for _, part, _, _ in skeleton.swings})
    events, animations = {}, {}
    for name, seconds, _, event, at in skeleton.actions:
        keys = [{"time": 0, "x": 0, "y": 0}, {"time": seconds / 2, "x": 0, "y": 4}, {"time": seconds, "x": 0, "y": 0}]
        animations[name] = {"bones": {"avatar": {"translate": keys}}}
        turns = {part: degrees for action, part, degrees, _ in skeleton.swings if action == name}
        for part in swung:
            angle = clean_number(turns.get(part, 0))
            animations[name]["bones"][part] = {"rotate": [{"time": 0, "angle": 0},
                                                          {"time": seconds / 2, "angle": angle},
                                                          {"time": seconds, "angle": 0}]}
        if event:
            events[event] = {}
            animations[name]["events"] = [{"time": at, "name": event}]
    return {"bones": bones, "slots": slots, "skins": {"default": skin}, "events": events, "animations": animations}


def spine_atlas(skeleton, places, size):
    lines = [os.path.basename(skeleton.page()), f"size: {size[0]},{size[1]}", "format: RGBA8888",
             "filter: Linear,Linear", "repeat: none"]
    for part in sorted(skeleton.pictures):
        pic, (x, y) = skeleton.pictures[part], places[part]
        lines += [part, "  rotate: false", f"  xy: {x}, {y}", f"  size: {pic.w}, {pic.h}"]
    return "\n".join(lines) + "\n"


def dragonbones_document(skeleton):
    from xml.sax.saxutils import quoteattr

    lines = [f"<dragonBones name={quoteattr(skeleton.name)} frameRate=\"{skeleton.rate}\">"]
    for index, (armature, parts, children) in enumerate(skeleton.armatures):
        figure = index == 0
        default = f" defaultAnimation={quoteattr(skeleton.actions[0][0])}" if figure and skeleton.actions else ""
        lines.append(f"  <armature name={quoteattr(armature)}{default}>")
        parent = ""
        if figure:
            lines.append("    <bone name=\"root\"/>")
            lines.append("    <bone name=\"avatar\" parent=\"root\"/>")
            parent = " parent=\"avatar\""
        for part in parts + [slot for slot, _ in children]:
            hidden = " visible=\"0\"" if (armature, part) in skeleton.hidden else ""
            px, py = skeleton.pivots.get((armature, part), (0, 0))
            place = f" x=\"{clean_number(px)}\" y=\"{clean_number(py)}\"" if px or py else ""
            lines.append(f"    <bone name={quoteattr(part)}{parent}{place}{hidden}/>")
        for part in parts:
            pic = skeleton.pictures.get(part)
            if pic:
                px, py = skeleton.pivots.get((armature, part), (0, 0))
                lines.append(f"    <slot name={quoteattr(part)} parent={quoteattr(part)} display={quoteattr(part)} "
                             f"x=\"{clean_number(pic.x - px)}\" y=\"{clean_number(pic.y - py)}\"/>")
        for slot, child in children:
            lines.append(f"    <slot name={quoteattr(slot)} parent={quoteattr(slot)} childArmature={quoteattr(child)}/>")
        for name, frames, loop, event, at in skeleton.actions if figure else []:
            head = f"    <animation name={quoteattr(name)} duration=\"{frames}\" playTimes=\"{0 if loop else 1}\">"
            if event and at > 0:
                body = f"<frame duration=\"{at}\"/><frame duration=\"{frames - at}\" event={quoteattr(event)}/>"
            elif event:
                body = f"<frame duration=\"{frames}\" event={quoteattr(event)}/>"
            else:
                body = f"<frame duration=\"{frames}\"/>"
            lines.append(head + body + "</animation>")
        lines.append("  </armature>")
    lines.append("</dragonBones>")
    return "\n".join(lines) + "\n"


def dragonbones_texture(skeleton, places):
    from xml.sax.saxutils import quoteattr

    textures = "".join(f"<SubTexture name={quoteattr(part)} x=\"{places[part][0]}\" y=\"{places[part][1]}\" "
                       f"width=\"{skeleton.pictures[part].w}\" height=\"{skeleton.pictures[part].h}\"/>"
                       for part in sorted(skeleton.pictures))
    return f"<TextureAtlas name={quoteattr(skeleton.name)} imagePath=\"texture.png\">{textures}</TextureAtlas>\n"


def skeleton_layout(skeleton):
    """Where each part's picture lies on the skeleton's page, and the page's size."""
    boxes = [Picture(part, (pic.w, pic.h), None, "box", "") for part, pic in skeleton.pictures.items()]
    if not boxes:
        return {}, (4, 4)
    return pack(boxes)


def skeleton_files(skeleton, places, size):
    """(path, text) of the skeleton's data files, its pictures at `places` on a page of `size`."""
    first, second = skeleton.files()
    if skeleton.kind == "spine":
        return [(first, json.dumps(spine_document(skeleton), indent=1) + "\n"),
                (second, spine_atlas(skeleton, places, size))]
    return [(first, dragonbones_document(skeleton)), (second, dragonbones_texture(skeleton, places))]


def skeleton_page(painter, skeleton, places, size):
    """The page picture: every part's picture at its place, the rest clear."""
    page = painter.Image.new("RGBA", size, (0, 0, 0, 0))
    for part, pic in skeleton.pictures.items():
        page.paste(painter.part_picture(pic), places[part])
    return page


# The frame of every effect whose description gives no size.
EFFECT_SIZE = (240, 140)
# The shared twinkle drawn at an effect's corners (one beside the documents of each folder), and
# the side of its picture.
SPARKLE_PICTURE = "effect_sparkle.png"
SPARKLE_SIDE = 64


def effect_margin(size):
    """How far in from the effect's frame its light is brightest: the light fades out towards
    the frame outside it and towards the middle inside it."""
    return max(2, min(14, min(size) // 6))


def effect_light_name(path):
    """The light picture of the effect at path, beside its document."""
    return os.path.splitext(path)[0] + "_light.png"


def effect_figure_name(path):
    """The role figure's picture of the effect at path, beside its document."""
    return os.path.splitext(path)[0] + "_figure.png"


def effect_document(path, seconds, colour, extra=(), size=EFFECT_SIZE, centre=(0, 0), callbacks=(), figure=None,
                    loop=False):
    """A soft light of colour around its frame (its picture, effect_light_name) that swells from
    a fifth of its size about its centre, pulses (bright, dimmer, bright again) and fades out,
    with a twinkle turning at each corner of a frame large enough for them. The light's middle
    is clear, so that an effect over a board or a seat leaves the titles, names and numbers
    beneath it readable, and nothing of it is drawn outside its frame. It is centred on the
    document's origin or on the given centre. Its first timeline bears the file's name, further
    named timelines play the same light. With a role's figure (its picture effect_figure_name)
    the figure stands whole in the light's middle all along, breathing a little, so that a
    looping timeline never makes it vanish or shrink: only the light behind it pulses. A looping
    effect's light (loop) is whole from its first frame and pulses without fading out, ending as
    bright as it began, so that running it again shows no seam: it never starts small again inside
    what it rings."""
    name = os.path.splitext(os.path.basename(path))[0]
    names = [name] + list(extra)
    w, h = size
    grow_at, rise_at, dip_at = round(seconds * 0.6, 3), round(seconds * 0.25, 3), round(seconds * 0.42, 3)
    grow, light = [], []
    for sequence in range(len(names)):
        if loop:
            light.append({"sequence": sequence, "property": "opacity",
                          "keyframes": [{"time": 0, "value": 235}, {"time": dip_at, "value": 170},
                                        {"time": grow_at, "value": 235}, {"time": round(seconds * 0.8, 3), "value": 190},
                                        {"time": seconds, "value": 235}]})
            continue
        grow.append({"sequence": sequence, "property": "scale",
                     "keyframes": [{"time": 0, "value": [0.2, 0.2], "easing": 3},
                                   {"time": grow_at, "value": [1.0, 1.0]}]})
        light.append({"sequence": sequence, "property": "opacity",
                      "keyframes": [{"time": 0, "value": 90}, {"time": rise_at, "value": 235},
                                    {"time": dip_at, "value": 170}, {"time": grow_at, "value": 235},
                                    {"time": seconds, "value": 0}]})
    children = [{"class": "CCSprite", "name": "light", "file": os.path.basename(effect_light_name(path)),
                 "color": [255, 255, 255], "opacity": 235, "tracks": light}]
    if figure:
        half = round(seconds / 2, 3)
        breath = [{"sequence": sequence, "property": "scale",
                   "keyframes": [{"time": 0, "value": [1.0, 1.0]}, {"time": half, "value": [1.04, 1.04]},
                                 {"time": seconds, "value": [1.0, 1.0]}]} for sequence in range(len(names))]
        children.append({"class": "CCSprite", "name": "figure", "file": os.path.basename(effect_figure_name(path)),
                         "color": [255, 255, 255], "opacity": 255, "tracks": breath})
        grow = []
    margin = effect_margin(size)
    if min(w, h) >= 40:
        peak = round(2 * margin / SPARKLE_SIDE, 3)
        for i, (sx, sy) in enumerate(((-1, 1), (1, -1), (1, 1), (-1, -1))):
            at = round(seconds * (0.3 + 0.12 * i), 3)
            tracks = []
            for sequence in range(len(names)):
                tracks += [{"sequence": sequence, "property": "scale",
                            "keyframes": [{"time": 0, "value": [0, 0]},
                                          {"time": round(at * 0.5, 3), "value": [0, 0]},
                                          {"time": at, "value": [peak, peak], "easing": 2},
                                          {"time": round(min(seconds, at + seconds * 0.3), 3), "value": [0, 0]}]},
                           {"sequence": sequence, "property": "rotation",
                            "keyframes": [{"time": 0, "value": 0}, {"time": seconds, "value": 90}]}]
            children.append({"class": "CCSprite", "name": f"sparkle{i + 1}", "file": SPARKLE_PICTURE,
                             "position": [sx * (w / 2 - margin), sy * (h / 2 - margin)], "scale": [0, 0],
                             "color": list(colour), "opacity": 255, "tracks": tracks})
    burst = {"class": "CCNode", "name": "burst", "position": list(centre), "tracks": grow, "children": children}
    return {"root": {"class": "CCNode", "name": name, "children": [burst]},
            "sequences": [{"name": n, "id": i, "duration": seconds, "autoPlay": False, "chainedId": -1,
                           "callbacks": [{"time": at, "name": c} for c, at in callbacks]}
                          for i, n in enumerate(names)]}


def effect_light(painter, size, colour, oval=False):
    """An effect's light: its colour, opaque along a line `effect_margin` in from the frame,
    fading out outside that line before the frame's edge and over a longer way inside it, so that
    it reads as light about what it rings, clear in the middle. A rounded box of light, or an oval
    one for an effect that rings no box of its own (a burst over a seat or a board)."""
    from PIL import ImageChops, ImageFilter  # noqa: imported here: --check needs no Pillow

    w, h = size
    margin = effect_margin(size)
    inner = max(margin, min(min(w, h) // 2 - margin - 2, 2 * margin))
    radius = max(2, min(w, h) // 5)

    def shape(inset, width=None):
        """The frame's shape `inset` in from its edge: its rim of `width`, else filled."""
        mask = painter.Image.new("L", size, 0)
        draw = painter.ImageDraw.Draw(mask)
        box = (inset, inset, w - 1 - inset, h - 1 - inset)
        paint = {"outline": 255, "width": width} if width else {"fill": 255}
        if oval:
            draw.ellipse(box, **paint)
        else:
            draw.rounded_rectangle(box, max(1, radius - inset), **paint)
        return mask

    def glow(blur, peak):
        """The line blurred, its brightest raised to `peak`."""
        soft = line.filter(ImageFilter.GaussianBlur(blur))
        top = max(1, soft.getextrema()[1])
        return soft.point(lambda v: min(255, v * peak // top))

    width = max(2, margin // 3)
    line = shape(margin - width // 2, width)
    halo = glow(margin / 2.5, 220)
    wash = ImageChops.multiply(glow(inner / 3, 170), shape(margin))
    alpha = ImageChops.lighter(ImageChops.lighter(line, halo), wash)
    image = painter.Image.new("RGBA", size, tuple(colour) + (0,))
    image.putalpha(alpha)
    return image


def effect_lamp(painter, size, colour):
    """A lit lamp: a round light of its colour filled to its middle, which glows nearly white,
    opaque over the inner half of its radius and fading out before the frame's edge."""
    w, h = size
    image = painter.Image.new("RGBA", size, tuple(colour) + (0,))
    pixels = image.load()
    cx, cy, radius = (w - 1) / 2, (h - 1) / 2, min(w, h) / 2 - 1
    for y in range(h):
        for x in range(w):
            r = math.hypot((x - cx) / radius, (y - cy) / radius)
            if r >= 1:
                continue
            alpha = 255 if r <= 0.5 else round(255 * (1 - (r - 0.5) / 0.5) ** 1.5)
            hot = max(0.0, 1 - r / 0.35) * 0.7  # towards white at the middle
            rgb = tuple(round(c + (255 - c) * hot) for c in colour)
            pixels[x, y] = rgb + (alpha,)
    return image


# The roles a result board's figure shows: the landlord in his round silk cap with its knob, a
# farmer under his wide straw hat.
FIGURE_ROLES = ("landlord", "farmer")


def effect_figure(painter, size, colour, role):
    """A role's figure: a person's silhouette (a head on rounded shoulders) in the effect's
    colour, outlined darker, wearing the role's hat, standing in the middle of the frame (the
    light around it stays visible at the frame's margin)."""
    w, h = size
    image = painter.Image.new("RGBA", size, (0, 0, 0, 0))
    draw = painter.ImageDraw.Draw(image)
    fill = tuple(colour) + (255,)
    dark = tuple(c // 2 for c in colour) + (255,)
    line = max(1, min(w, h) // 40)
    cx = w / 2
    # Shoulders and body, flat along the frame's lower margin; the head above them.
    draw.chord((w * 0.22, h * 0.6, w * 0.78, h * 1.18), 180, 360, fill=fill, outline=dark, width=line)
    head = (cx - w * 0.14, h * 0.32, cx + w * 0.14, h * 0.62)
    draw.ellipse(head, fill=fill, outline=dark, width=line)
    if role == "landlord":  # a round cap of dark red silk, a gold band, a red knob on top
        draw.chord((cx - w * 0.15, h * 0.24, cx + w * 0.15, h * 0.5), 180, 360, fill=(150, 28, 34, 255),
                   outline=(70, 10, 14, 255), width=line)
        draw.rectangle((cx - w * 0.15, h * 0.35, cx + w * 0.15, h * 0.4), fill=(236, 190, 70, 255))
        draw.ellipse((cx - w * 0.04, h * 0.18, cx + w * 0.04, h * 0.26), fill=(214, 40, 40, 255),
                     outline=(236, 190, 70, 255), width=line)
    else:  # a wide conical straw hat
        straw, shade = (226, 196, 120, 255), (150, 116, 56, 255)
        draw.polygon([(cx - w * 0.27, h * 0.4), (cx, h * 0.2), (cx + w * 0.27, h * 0.4)], fill=straw, outline=shade)
        draw.line((cx - w * 0.27, h * 0.4, cx + w * 0.27, h * 0.4), fill=shade, width=max(1, line * 2))
    return image


def effect_sparkle(painter):
    """The twinkle: a white four-pointed star with a round bright heart, soft at its tips (the
    effect tints it with its colour)."""
    s = SPARKLE_SIDE
    alpha = painter.Image.new("L", (s, s), 0)
    draw = painter.ImageDraw.Draw(alpha)
    c, arm, waist = s / 2, s / 2 - 1, s * 0.09
    for dx, dy in ((1, 0), (0, 1)):
        draw.polygon([(c - dx * arm, c - dy * arm), (c + dy * waist, c + dx * waist), (c + dx * arm, c + dy * arm),
                      (c - dy * waist, c - dx * waist)], fill=200)
    draw.ellipse((c - s * 0.14, c - s * 0.14, c + s * 0.14, c + s * 0.14), fill=255)
    from PIL import ImageFilter  # noqa: imported here: --check needs no Pillow
    alpha = alpha.filter(ImageFilter.GaussianBlur(1))
    image = painter.Image.new("RGBA", (s, s), (255, 255, 255, 0))
    image.putalpha(alpha)
    return image


def safe_relative(path, number, name):
    """Generated files stay under the output folder."""
    norm = os.path.normpath(name.replace("\\", "/"))
    if os.path.isabs(norm) or norm.startswith(".."):
        raise DescriptionError(path, number, f"{name!r} leaves the resource folder")
    return norm.replace(os.sep, "/")


# ---------------------------------------------------------------------------- collection

class Plan:
    """Everything to write, collected from all descriptions before anything is drawn."""

    def __init__(self):
        self.layouts = []
        self.pictures = {}  # file path -> Picture
        self.sheets = {}  # sheet path -> {frame name: Picture}
        self.card_sheets = []  # sheet paths
        self.sounds = []
        self.effects = []  # Effect
        self.skeletons = []
        self.fonts = {}  # font file path -> BitmapFont, the fonts the layouts name

    def add_skeletons(self, skeletons):
        self.skeletons = skeletons

    def add_picture(self, picture, where):
        old = self.pictures.get(picture.name)
        if old is None:
            self.pictures[picture.name] = picture
            return
        if picture.size[0] * picture.size[1] > old.size[0] * old.size[1] and where == "layout":
            old.size = picture.size  # the largest use decides; smaller uses scale it down
        old.nines += picture.nines
        old.covered = old.covered or picture.covered
        old.shown = old.shown or picture.shown
        if picture.named and picture.label and not old.named and not old.covered:
            old.label, old.named = picture.label, True  # what it shows, where no use covers it
        if picture.styled and not old.styled:
            old.style, old.styled = picture.style, True  # how it is drawn, over a widget kind's
        unlabel_shared(old, picture)

    def add_frame(self, sheet, picture):
        frames = self.sheets.setdefault(sheet, {})
        old = frames.get(picture.name)
        if old is None:
            frames[picture.name] = picture
            return
        if picture.size[0] * picture.size[1] > old.size[0] * old.size[1]:
            old.size = picture.size
        old.nines += picture.nines
        unlabel_shared(old, picture)


def unlabel_shared(kept, use):
    """A picture one layout shows behind other widgets carries no listed label in any use: the
    label would stand over the text in front of it (a layout's own label stays)."""
    if use.covered and kept.label:
        kept.label = ""


def picture_size(widget, slot=""):
    """The size a widget's picture is drawn at: the widget's own, except a slider's knob, which
    the slider shows at its picture's size over the bar: a square half as tall again as the bar,
    so that the bar shows on either side of it."""
    w, h = widget.size()
    w, h = int(round(w)), int(round(h))
    if widget.cls == "Slider" and slot.startswith("ball"):
        side = max(int(round(1.5 * h)), 8) if h else 24
        return (side, side)
    return (max(w, 8) if w else 64, max(h, 8) if h else 64)


def nine_slice_insets(widget):
    """A nine-slice widget's cap insets (x, y, width, height), or None: no nine-slice or the
    engine's default insets."""
    o = widget.options
    if not (o.get("scale9Enable") or o.get("backGroundScale9Enable")) or "capInsetsX" not in o:
        return None
    return tuple(int(round(o[k])) for k in ("capInsetsX", "capInsetsY", "capInsetsWidth", "capInsetsHeight"))


def fit_nine_slices(pictures):
    """A picture that widgets show as nine slices is drawn at the size its insets describe, the
    corners as wide as the insets before them (the largest over its uses), not at its largest
    use: corners keep their size whatever the widget's size, so a corner of a picture drawn at
    the widget's size would be cut. Its corners round within the smallest corner, and it carries
    no label (the middle stretches)."""
    for picture in pictures:
        if not picture.nines:
            continue
        w = max(2 * x + cw for x, _, cw, _ in picture.nines)
        h = max(2 * y + ch for _, y, _, ch in picture.nines)
        picture.size = (max(w, 1), max(h, 1))
        picture.label = ""


def picture_style(widget, slot):
    if widget.cls == "Button":
        return "button"
    if widget.cls == "CheckBox":
        return "check"
    if widget.cls in LAYOUT_KINDS:
        return "panel"
    if widget.cls == "LoadingBar" or slot in ("barFileNameData", "progressBarData"):
        return "bar"
    if slot.startswith("ball"):
        return "ball"
    return "box"


# What a picture shows, told by the words of its file name, for the pictures no description
# gives a style: each kind is drawn as what it stands for, never with its file name written on it.
PICTURE_KINDS = [
    ("coin", ("douzi", "dou", "bean", "beans", "jindou", "marlodou", "coin", "jinbi")),
    ("diamond", ("zuanshi", "zuan", "diamond")),
    ("heart", ("tili", "stamina", "heart", "xin")),
    ("flower", ("hua", "xianhua", "flower")),
    ("lordcap", ("lord", "landlord", "dizhu")),
    ("shield", ("duanwei", "duan", "tier", "dan", "badge", "huizhang", "rank")),
    ("cardback", ("paibei", "cardback", "beimian")),
    ("lock", ("lock", "suo", "locked")),
    ("ribbon", ("ribbon", "caidai", "sidai", "piaodai")),
    ("glow", ("glow", "guang", "guangxiao", "flash", "shine", "texiao", "light")),
]


# The kinds that are strips by nature, drawn as themselves at any proportions.
STRIP_KINDS = ("ribbon",)


def name_words(name):
    """The lower-case words of a file name: split at case changes, digits and punctuation."""
    stem = os.path.splitext(os.path.basename(name))[0]
    words = re.findall(r"[A-Z]+(?![a-z])|[A-Z]?[a-z]+|\d+", stem)
    return [w.lower() for w in words]


def picture_kind(name, style, size=None):
    """The drawn kind of a plain picture (a box or an icon) from its file name, else its style. A
    picture far from square is a strip or a backdrop, not the thing itself: it stays a box, unless
    its kind is a strip itself (a ribbon)."""
    if style not in ("box", "icon"):
        return style
    words = name_words(name)
    strip = size and max(size) > 1.6 * max(1, min(size))
    for kind, keys in PICTURE_KINDS:
        if any(w in keys for w in words) and (not strip or kind in STRIP_KINDS):
            return kind
    return style


def picture_label(widget, slot):
    """The words drawn on a picture no description labels: none. A placeholder never prints a
    file or widget name; what a picture shows comes from its kind (picture_kind) or a `label`."""
    return ""


def widget_box(widget):
    """The widget's box in its parent's space: (left, bottom, right, top)."""
    o = widget.options
    w, h = widget.size()
    ax, ay = widget.anchor()
    x, y = o.get("x", 0), o.get("y", 0)
    return (x - ax * w, y - ay * h, x + (1 - ax) * w, y + (1 - ay) * h)


def lies_over(upper, lower):
    """Whether the box of a widget drawn later covers part of an earlier one: a shared area, or
    for a widget without a size (a text sized by its content) its place inside the other."""
    ul, ub, ur, ut = upper
    ll, lb, lr, lt = lower
    if ur - ul <= 0 or ut - ub <= 0:
        return ll <= ul <= lr and lb <= ub <= lt
    return min(ur, lr) > max(ul, ll) and min(ut, lt) > max(ub, lb)


# Widgets that draw text of their own.
TEXT_KINDS = {"Label", "LabelAtlas", "LabelBMFont", "TextField"}


def draws_itself(widget):
    """A picture, a text, a coloured background, or a program widget (cards, effects) of its own."""
    return bool(widget.pictures) or widget.cls in TEXT_KINDS or widget.options.get("colorType", 0) != 0 or \
        bool(PROGRAM_CLASSES_PATTERN.match(widget.cls))


def drawn_boxes(widget, dx=0.0, dy=0.0):
    """The boxes of what the widget and its offspring draw, in the space the widget is placed in
    (moved by dx, dy): an empty container draws nothing itself, only its children do."""
    left, bottom, right, top = widget_box(widget)
    box = (left + dx, bottom + dy, right + dx, top + dy)
    if draws_itself(widget):
        yield box
    for child in widget.children:
        yield from drawn_boxes(child, box[0], box[1])


def covered_widgets(layout):
    """The widgets that something drawn later (a sibling by z, then by place in the layout, or a
    sibling's offspring) covers in part: their pictures lie behind it, and a label of theirs
    would stand in its way."""
    covered = set()
    for parent in layout.widgets():
        order = sorted(enumerate(parent.children), key=lambda e: (e[1].options.get("ZOrder", 0), e[0]))
        drawn = [child for _, child in order]
        for i, lower in enumerate(drawn):
            box = widget_box(lower)
            if any(lies_over(upper_box, box) for upper in drawn[i + 1:] for upper_box in drawn_boxes(upper)):
                covered.add(id(lower))
    return covered


def charmap_of(layout, widget, picture):
    """Makes the picture of an atlas label its character map."""
    o = widget.options
    start = o.get("startCharMap") or "0"
    w, h = int(o.get("itemWidth", 0) or 0), int(o.get("itemHeight", 0) or 0)
    if len(start) != 1 or not "0" <= start <= "9" or w <= 0 or h <= 0:
        raise DescriptionError(layout.path, widget.line,
                               "an atlas label needs 'opt itemWidth', 'opt itemHeight' and a digit 'startCharMap'")
    picture.style, picture.cell = "charmap", (w, h)
    picture.label = "".join(chr(c) for c in range(ord(start), ord(":") + 1))
    picture.size = (w * len(picture.label), h)


def collect(plan, layouts, pictures, sheets, sounds, fonts=None):
    fonts = fonts or {}
    for layout in layouts:
        plan.layouts.append(layout)
        folder = layout.folder()
        first_sheet = None
        for sheet in layout.sheets:
            full = safe_relative(layout.path, 1, os.path.join(folder, sheet))
            plan.sheets.setdefault(full, {})
            first_sheet = first_sheet or full
        if layout.cards:
            plan.card_sheets.append(safe_relative(layout.path, 1, os.path.join(folder, layout.cards)))
        covered = covered_widgets(layout)
        for widget in layout.widgets():
            if widget.cls == "LabelBMFont" and not widget.pictures:
                default = next((f for f in fonts.values() if f.default), None)
                if default is None:
                    raise DescriptionError(layout.path, widget.line, "a bitmap-font label without a font, and no "
                                           "default font in fonts.desc")
                relative = os.path.relpath(default.path, folder).replace(os.sep, "/")
                widget.options["fileNameData"] = {"path": relative, "resourceType": 0}
                plan.fonts[default.path] = default
            for slot, name, kind in widget.pictures:
                if widget.label is not None:
                    label = widget.label
                else:
                    label = picture_label(widget, slot)
                picture = Picture(name, picture_size(widget, slot), label, picture_style(widget, slot),
                                  f"{layout.path}:{widget.line}")
                picture.label_top = widget.label is not None and bool(widget.children)
                picture.named = widget.label is not None
                picture.covered = widget.label is None and id(widget) in covered
                nine = nine_slice_insets(widget)
                if nine:
                    picture.nines.append(nine)
                if widget.cls == "LabelBMFont":
                    full = safe_relative(layout.path, widget.line, os.path.join(folder, name))
                    if kind != 0 or full not in fonts:
                        raise DescriptionError(layout.path, widget.line, f"{name!r} is no font of fonts.desc")
                    plan.fonts[full] = fonts[full]
                    continue
                if widget.cls == "LabelAtlas" and slot == "charMapFileData":
                    charmap_of(layout, widget, picture)
                if kind == 0:
                    picture.name = safe_relative(layout.path, widget.line, os.path.join(folder, name))
                    plan.add_picture(picture, "layout")
                else:
                    if first_sheet is None:
                        raise DescriptionError(layout.path, widget.line,
                                               f"frame {name!r} needs a 'sheet' line in the layout")
                    plan.add_frame(first_sheet, picture)
    for picture in pictures:
        picture.name = safe_relative(picture.origin.split(":")[0], 0, picture.name)
        plan.add_picture(picture, "list")
    for sheet, frames in sheets.items():
        full = safe_relative("pictures.desc", 0, sheet)
        for picture in frames:
            plan.add_frame(full, picture)
    for name, kind, seconds in sounds:
        plan.sounds.append((safe_relative("sounds.desc", 0, name), kind, seconds))
    fit_nine_slices(plan.pictures.values())
    for frames in plan.sheets.values():
        fit_nine_slices(frames.values())


def read_descriptions(source, kinds):
    layouts = []
    root = os.path.join(source, "layouts")
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(".layout"):
                continue
            path = os.path.join(folder, name)
            layouts.append(parse_layout(path, os.path.relpath(path, root), kinds))
    targets = {}
    for layout in layouts:
        key = layout.target.lower()
        if key in targets:
            raise DescriptionError(layout.path, 1, f"{layout.target} is described by {targets[key]} too")
        targets[key] = layout.path
    pictures, sheets = [], {}
    path = os.path.join(source, "pictures.desc")
    if os.path.exists(path):
        pictures, sheets = parse_pictures(path)
    sounds = []
    path = os.path.join(source, "sounds.desc")
    if os.path.exists(path):
        sounds = parse_sounds(path)
    return layouts, pictures, sheets, sounds


# ---------------------------------------------------------------------------- drawing

def name_colour(name, saturation=0.35, value=0.75):
    digest = hashlib.sha1(name.encode("utf-8")).digest()
    r, g, b = colorsys.hsv_to_rgb(digest[0] / 255.0, saturation, value)
    return int(r * 255), int(g * 255), int(b * 255)


def tier_number(picture):
    digits = [w for w in name_words(picture.name) if w.isdigit()]
    return str(int(digits[-1]) % 100) if digits else ""


def paint_coin(painter, draw, picture, w, h, line):
    """A gold coin with a rim and the bean's character."""
    draw.ellipse((0, 0, w - 1, h - 1), fill=(232, 178, 40, 255), outline=(150, 100, 20, 255), width=max(1, line))
    inset = max(2, min(w, h) // 6)
    draw.ellipse((inset, inset, w - 1 - inset, h - 1 - inset), outline=(255, 222, 120, 255), width=max(1, line))
    if min(w, h) >= 20:
        painter.text(draw, (inset, inset, w - inset, h - inset), "豆", (120, 70, 10, 255))


def paint_diamond(painter, draw, picture, w, h, line):
    """A cut gem: a crown over a point, with facet lines."""
    top, girdle = h * 0.08, h * 0.38
    outline = [(w * 0.25, top), (w * 0.75, top), (w * 0.96, girdle), (w * 0.5, h * 0.95), (w * 0.04, girdle)]
    draw.polygon(outline, fill=(90, 180, 240, 255), outline=(30, 90, 160, 255))
    draw.polygon([(w * 0.25, top), (w * 0.75, top), (w * 0.66, girdle), (w * 0.34, girdle)], fill=(170, 225, 255, 255))
    for x in (0.34, 0.66):
        draw.line((w * x, girdle, w * 0.5, h * 0.95), fill=(40, 120, 200, 255), width=max(1, line // 2))
    draw.line((w * 0.04, girdle, w * 0.96, girdle), fill=(40, 120, 200, 255), width=max(1, line // 2))


def paint_heart(painter, draw, picture, w, h, line):
    """A red heart: two lobes over a point."""
    r = w * 0.26
    fill = (226, 60, 80, 255)
    draw.ellipse((w * 0.5 - 2 * r, h * 0.12, w * 0.5, h * 0.12 + 2 * r), fill=fill)
    draw.ellipse((w * 0.5, h * 0.12, w * 0.5 + 2 * r, h * 0.12 + 2 * r), fill=fill)
    draw.polygon([(w * 0.5 - 2 * r + 1, h * 0.12 + r * 1.2), (w * 0.5 + 2 * r - 1, h * 0.12 + r * 1.2),
                  (w * 0.5, h * 0.92)], fill=fill)
    draw.ellipse((w * 0.3, h * 0.22, w * 0.4, h * 0.32), fill=(255, 190, 200, 255))


def paint_flower(painter, draw, picture, w, h, line):
    """Five pink petals round a yellow heart."""
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.2
    for i in range(5):
        a = 2 * math.pi * i / 5 - math.pi / 2
        px, py = cx + math.cos(a) * r * 1.2, cy + math.sin(a) * r * 1.2
        draw.ellipse((px - r, py - r, px + r, py + r), fill=(240, 120, 170, 255), outline=(190, 70, 120, 255))
    draw.ellipse((cx - r * 0.6, cy - r * 0.6, cx + r * 0.6, cy + r * 0.6), fill=(250, 210, 60, 255))


def paint_shield(painter, draw, picture, w, h, line):
    """A tier's shield with its number, its colour from the picture's name."""
    base = name_colour(picture.name, saturation=0.55, value=0.8)
    shape = [(w * 0.08, h * 0.08), (w * 0.92, h * 0.08), (w * 0.92, h * 0.5), (w * 0.5, h * 0.95), (w * 0.08, h * 0.5)]
    draw.polygon(shape, fill=base + (255,), outline=tuple(c // 2 for c in base) + (255,))
    inner = [(w * 0.2, h * 0.18), (w * 0.8, h * 0.18), (w * 0.8, h * 0.48), (w * 0.5, h * 0.8), (w * 0.2, h * 0.48)]
    draw.polygon(inner, outline=(255, 240, 200, 255))
    number = tier_number(picture)
    if number:
        painter.text(draw, (w * 0.2, h * 0.2, w * 0.8, h * 0.62), number, (255, 255, 255, 255))


def paint_cardback(painter, draw, picture, w, h, line):
    """A card's back: a white border round a red field with a lattice."""
    radius = max(1, min(w, h) // 10)
    draw.rounded_rectangle((0, 0, w - 1, h - 1), radius, fill=(250, 250, 250, 255), outline=(120, 120, 120, 255))
    inset = max(2, min(w, h) // 12)
    inner = (inset, inset, w - 1 - inset, h - 1 - inset)
    draw.rounded_rectangle(inner, max(1, radius - inset), fill=(170, 40, 50, 255))
    step = max(4, min(w, h) // 6)
    span = h - 2 * inset
    for k in range(-span, w, step):
        draw.line((inset + k, inset, inset + k + span, inset + span), fill=(200, 80, 90, 255), width=1)
        draw.line((inset + k + span, inset, inset + k, inset + span), fill=(200, 80, 90, 255), width=1)
    # The border drawn again over the lattice's ends.
    draw.rectangle((0, 0, w - 1, inset - 1), fill=(250, 250, 250, 255))
    draw.rectangle((0, h - inset, w - 1, h - 1), fill=(250, 250, 250, 255))
    draw.rectangle((0, 0, inset - 1, h - 1), fill=(250, 250, 250, 255))
    draw.rectangle((w - inset, 0, w - 1, h - 1), fill=(250, 250, 250, 255))
    draw.rounded_rectangle((0, 0, w - 1, h - 1), radius, outline=(120, 120, 120, 255))


def paint_glow(painter, draw, picture, w, h, line):
    """A soft glow of the effect's colour fading out from the middle: light, not a frame."""
    base = name_colour(picture.name, saturation=0.45, value=1.0)
    steps = max(4, min(w, h) // 4)
    for i in range(steps):
        t = i / steps
        alpha = int(150 * t * t)
        draw.ellipse((w * (0.5 - 0.5 * (1 - t)), h * (0.5 - 0.5 * (1 - t)),
                      w * (0.5 + 0.5 * (1 - t)), h * (0.5 + 0.5 * (1 - t))), fill=base + (alpha,))


def paint_ribbon(painter, draw, picture, w, h, line):
    """A title ribbon: a red band edged in gold between two darker tails folded behind it, the
    title written over it by the widget it holds."""
    tail, fold = max(4, int(w * 0.1)), max(2, int(h * 0.18))
    dark, band, gold = (130, 28, 24, 255), (196, 48, 38, 255), (240, 196, 90, 255)
    for side in (0, 1):  # each tail: a notched strip lower than the band, folded under it
        x0, x1 = (0, tail + fold) if side == 0 else (w - 1 - tail - fold, w - 1)
        notch = x0 + tail * 0.45 if side == 0 else x1 - tail * 0.45
        outer = x0 if side == 0 else x1
        draw.polygon([(outer, fold), (x1 if side == 0 else x0, fold), (x1 if side == 0 else x0, h - 1),
                      (outer, h - 1), (notch, (fold + h - 1) / 2)], fill=dark)
    draw.rectangle((tail, 0, w - 1 - tail, h - 1 - fold), fill=band)
    edge = max(1, h // 16)
    draw.rectangle((tail, edge, w - 1 - tail, 2 * edge), fill=gold)
    draw.rectangle((tail, h - 1 - fold - 2 * edge, w - 1 - tail, h - 1 - fold - edge), fill=gold)


def paint_lock(painter, draw, picture, w, h, line):
    """A padlock: a grey shackle over a gold body with a keyhole. A picture wider than tall lies
    over what it locks: a dim veil over the whole of it and the padlock in its upper part, above
    the band where a text says what unlocks it."""
    side = min(w, h)
    cx, top = w / 2, 0
    if w > 1.2 * h:
        draw.rounded_rectangle((0, 0, w - 1, h - 1), max(2, h // 8), fill=(20, 20, 30, 120))
        side, top = int(h * 0.62), int(h * 0.06)
    body = (cx - side * 0.36, top + side * 0.42, cx + side * 0.36, top + side * 0.96)
    shackle = max(2, side // 9)
    draw.arc((cx - side * 0.24, top + side * 0.06, cx + side * 0.24, top + side * 0.7), 180, 360,
             fill=(200, 200, 210, 255), width=shackle)
    for x in (cx - side * 0.24, cx + side * 0.24 - shackle):
        draw.rectangle((x, top + side * 0.36, x + shackle - 1, top + side * 0.5), fill=(200, 200, 210, 255))
    draw.rounded_rectangle(body, max(1, side // 10), fill=(224, 176, 48, 255), outline=(130, 90, 20, 255),
                           width=max(1, line))
    hole = max(1, side // 14)
    draw.ellipse((cx - hole, top + side * 0.6 - hole, cx + hole, top + side * 0.6 + hole), fill=(70, 45, 10, 255))
    draw.rectangle((cx - max(1, hole // 2), top + side * 0.6, cx + max(1, hole // 2), top + side * 0.8),
                   fill=(70, 45, 10, 255))


def paint_face(painter, draw, picture, w, h, line):
    """A player's own head picture: a round smiling face with hair on a coloured ground, unlike the
    grey figure that stands for a head not yet downloaded."""
    draw.rounded_rectangle((0, 0, w - 1, h - 1), max(2, min(w, h) // 8), fill=(120, 170, 220, 255))
    draw.ellipse((w * 0.18, h * 0.16, w * 0.82, h * 0.9), fill=(250, 214, 170, 255), outline=(160, 110, 70, 255),
                 width=max(1, line))
    draw.chord((w * 0.16, h * 0.08, w * 0.84, h * 0.62), 180, 360, fill=(70, 45, 30, 255))
    eye = max(2, w // 18)
    for cx in (w * 0.38, w * 0.62):
        draw.ellipse((cx - eye, h * 0.52 - eye, cx + eye, h * 0.52 + eye), fill=(40, 30, 30, 255))
    draw.arc((w * 0.36, h * 0.56, w * 0.64, h * 0.78), 20, 160, fill=(170, 50, 50, 255), width=max(2, line * 2))


def paint_lordcap(painter, draw, picture, w, h, line):
    """The landlord's mark: his round cap of dark red silk with a gold band about its rim and a
    red knob edged in gold on its top, the hat the landlord wears at the table."""
    ch = min(h * 0.84, w * 0.62)
    cw = ch * 0.75  # half the cap's width
    cx, top = w / 2, (h - ch) / 2
    bottom, knob = top + ch, max(2, ch * 0.13)
    dome = top + knob * 1.4
    edge = max(1, line)
    draw.chord((cx - cw, dome, cx + cw, 2 * bottom - dome), 180, 360, fill=(150, 28, 34, 255),
               outline=(70, 10, 14, 255), width=edge)
    band = max(2, ch * 0.22)
    draw.rectangle((cx - cw, bottom - band, cx + cw, bottom), fill=(236, 190, 70, 255), outline=(150, 110, 30, 255))
    draw.ellipse((cx - knob, top, cx + knob, top + 2 * knob), fill=(214, 40, 40, 255), outline=(236, 190, 70, 255),
                 width=edge)


KIND_PAINTERS = {"face": paint_face, "lordcap": paint_lordcap, "ribbon": paint_ribbon, "lock": paint_lock, "coin": paint_coin, "diamond": paint_diamond, "heart": paint_heart,
                 "flower": paint_flower, "shield": paint_shield, "cardback": paint_cardback, "glow": paint_glow}


class Painter:
    def __init__(self, font_file):
        from PIL import Image, ImageDraw, ImageFont  # noqa: imported here: --check needs no Pillow

        self.Image, self.ImageDraw, self.ImageFont = Image, ImageDraw, ImageFont
        self.font_file = font_file if font_file and os.path.exists(font_file) else None
        self.fonts = {}

    def font(self, size):
        size = max(6, int(size))
        if size not in self.fonts:
            if self.font_file:
                self.fonts[size] = self.ImageFont.truetype(self.font_file, size)
            else:
                self.fonts[size] = self.ImageFont.load_default()
        return self.fonts[size]

    def fitting_size(self, draw, texts, width, height, size):
        """The largest size from `size` down (6 at least) at which every text fits `width` (and
        `height`, unless None) with a pixel to spare on each side."""
        size = max(6, int(size))
        while size > 6:
            font = self.font(size)
            boxes = [draw.textbbox((0, 0), t, font=font) for t in texts]
            if all(r - l <= width - 2 and (height is None or b - t <= height - 2) for l, t, r, b in boxes):
                break
            size -= 1
        return size

    def text(self, draw, box, text, colour, size=None):
        if not text:
            return
        x0, y0, x1, y1 = box
        w, h = x1 - x0, y1 - y0
        size = self.fitting_size(draw, [text], w, None, size or min(h * 0.6, max(8, w / max(1, len(text)) * 1.6)))
        font = self.font(size)
        left, top, right, bottom = draw.textbbox((0, 0), text, font=font)
        draw.text((x0 + (w - (right - left)) / 2 - left, y0 + (h - (bottom - top)) / 2 - top), text,
                  font=font, fill=colour)

    def picture(self, picture):
        w, h = picture.size
        image = self.Image.new("RGBA", (w, h), (0, 0, 0, 0))
        if picture.shown:
            x, y, sw, sh = picture.shown
            inner = copy.copy(picture)
            inner.size, inner.shown, inner.nines = (sw, sh), None, []
            image.paste(self.picture(inner), (x, y))
            return image
        draw = self.ImageDraw.Draw(image)
        style = picture.style
        if style == "charmap":
            return charmap_picture(self, picture)
        base = name_colour(picture.name)
        radius = max(1, min(w, h) // 6)
        for x, y, cw, ch in picture.nines:  # the curve stays within every use's corners
            radius = max(0, min(radius, x, y, w - x - cw, h - y - ch))
        line = max(1, min(w, h) // 24)
        dark = tuple(c // 2 for c in base)
        if style == "head":
            draw.rectangle((0, 0, w - 1, h - 1), fill=(200, 200, 205, 255))
            draw.ellipse((w * 0.3, h * 0.12, w * 0.7, h * 0.52), fill=(150, 150, 160, 255))
            draw.ellipse((w * 0.15, h * 0.58, w * 0.85, h * 1.2), fill=(150, 150, 160, 255))
            return image
        if style == "frame":  # drawn around a head: a rim with a clear middle, no label
            rim = max(2, min(w, h) // 10)
            draw.rounded_rectangle((0, 0, w - 1, h - 1), radius, outline=base + (255,), width=rim)
            return image
        if style == "mask":
            draw.rounded_rectangle((0, 0, w - 1, h - 1), radius, fill=(0, 0, 0, 110))
            return image
        if style == "backdrop":  # a full-window scene: a felt-green table lit from above
            for y in range(h):
                t = y / max(1, h - 1)
                draw.line((0, y, w, y), fill=(int(18 + 30 * (1 - t)), int(70 + 60 * (1 - t)), int(52 + 30 * (1 - t)), 255))
            draw.ellipse((w * 0.18, h * 0.42, w * 0.82, h * 1.12), outline=(196, 160, 90, 255), width=max(2, line // 2))
            if picture.label:
                self.text(draw, (0, int(h * 0.06), w, int(h * 0.16)), picture.label, (220, 235, 225, 255))
            return image
        if style == "desk":  # the wooden desk edge in front of a seated figure, lit along its top
            wood, edge = (122, 78, 44, 255), (168, 116, 70, 255)
            draw.rounded_rectangle((0, 0, w - 1, h - 1), radius, fill=wood, outline=(70, 42, 22, 255), width=line)
            draw.rounded_rectangle((line, line, w - 1 - line, max(line + 1, h // 4)), max(1, radius - line), fill=edge)
            return image
        if style == "ball":
            draw.ellipse((0, 0, w - 1, h - 1), fill=base + (255,), outline=dark + (255,), width=line)
            return image
        kind = picture_kind(picture.name, style, picture.size)
        if kind in KIND_PAINTERS:
            KIND_PAINTERS[kind](self, draw, picture, w, h, line)
            return image
        if style == "check":
            draw.rectangle((0, 0, w - 1, h - 1), fill=(240, 240, 240, 255), outline=dark + (255,), width=line)
            if "cross" in picture.name.lower() or "select" in picture.name.lower():
                draw.line((w * 0.2, h * 0.5, w * 0.45, h * 0.75, w * 0.8, h * 0.25), fill=dark + (255,),
                          width=max(2, line * 2))
            return image
        fill = base + (255,)
        if style == "panel":
            fill = tuple(int(c * 0.5) for c in base) + (235,)
        top = tuple(min(255, int(c * 1.15)) for c in base) + (255,)
        draw.rounded_rectangle((0, 0, w - 1, h - 1), radius, fill=fill, outline=dark + (255,), width=line)
        if style in ("button", "bar"):  # two-tone: a lighter upper half
            draw.rounded_rectangle((line, line, w - 1 - line, h // 2), max(1, radius - line), fill=top)
        if picture.label and picture.label_top:
            self.text(draw, (line, int(h * 0.04), w - line, int(h * 0.14)), picture.label, (255, 255, 255, 255))
        elif picture.label:
            self.text(draw, (line, line, w - line, h - line), picture.label, (255, 255, 255, 255))
        return image

    def part_picture(self, pic):
        """A skeleton part's picture (SkeletonPicture), drawn plainly in its colour."""
        w, h = pic.w, pic.h
        image = self.Image.new("RGBA", (w, h), (0, 0, 0, 0))
        draw = self.ImageDraw.Draw(image)
        fill = pic.colour
        dark = tuple(c // 2 for c in fill[:3]) + (fill[3],)
        line = max(1, min(w, h) // 24)
        if pic.shape == "ellipse":
            draw.ellipse((0, 0, w - 1, h - 1), fill=fill)
        elif pic.shape == "box":
            draw.rounded_rectangle((0, 0, w - 1, h - 1), max(1, min(w, h) // 4), fill=fill, outline=dark, width=line)
        elif pic.shape == "head":  # a round face: two eyes and a smile
            draw.ellipse((0, 0, w - 1, h - 1), fill=fill, outline=dark, width=line)
            eye = max(2, w // 14)
            for cx in (w * 0.35, w * 0.65):
                draw.ellipse((cx - eye, h * 0.42 - eye, cx + eye, h * 0.42 + eye), fill=(40, 30, 30, 255))
            draw.arc((w * 0.3, h * 0.45, w * 0.7, h * 0.75), 20, 160, fill=(120, 40, 40, 255), width=max(2, line * 2))
        elif pic.shape == "cards":  # the backs of n cards fanned from the left
            n = max(1, min(20, pic.number()))
            cw = max(4, min(int(h * 0.72), int(w / (1 + 0.35 * (n - 1)))))  # upright cards
            step = min(cw * 0.35, (w - cw) / max(1, n - 1))
            for i in range(n):
                x = int(i * step)
                draw.rounded_rectangle((x, 0, x + cw - 1, h - 1), max(1, cw // 8), fill=(250, 250, 245, 255),
                                       outline=dark, width=line)
                draw.rounded_rectangle((x + 2 * line, 2 * line, x + cw - 1 - 2 * line, h - 1 - 2 * line),
                                       max(1, cw // 10), fill=fill)
        else:  # "count": the number in a disc
            draw.ellipse((0, 0, w - 1, h - 1), fill=fill, outline=dark, width=line)
            self.text(draw, (line, line, w - line, h - line), str(pic.number()), (255, 255, 255, 255))
        return image


def pack(pictures):
    """Shelf packing: {name: (x, y)} and the sheet size."""
    order = sorted(pictures, key=lambda p: (-p.size[1], p.name))
    width = max([256] + [p.size[0] + 2 for p in order])
    area = sum((p.size[0] + 2) * (p.size[1] + 2) for p in order)
    width = max(width, min(4096, int(math.sqrt(area) * 1.2) + 1))
    x = y = shelf = 0
    places = {}
    for p in order:
        if x + p.size[0] + 2 > width:
            x, y, shelf = 0, y + shelf, 0
        places[p.name] = (x + 1, y + 1)
        x += p.size[0] + 2
        shelf = max(shelf, p.size[1] + 2)
    return places, (width, max(1, y + shelf))


def plist_text(frames, places, texture_name, size):
    entries = []
    for name in sorted(frames):
        p = frames[name]
        x, y = places[name]
        w, h = p.size
        entries.append(
            f"<key>{xml_escape(name)}</key><dict><key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>"
            f"<key>offset</key><string>{{0,0}}</string><key>rotated</key><false/>"
            f"<key>sourceColorRect</key><string>{{{{0,0}},{{{w},{h}}}}}</string>"
            f"<key>sourceSize</key><string>{{{w},{h}}}</string></dict>")
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<plist version="1.0"><dict><key>frames</key><dict>' + "".join(entries) +
            "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
            f"<key>size</key><string>{{{size[0]},{size[1]}}}</string>"
            f"<key>textureFileName</key><string>{xml_escape(texture_name)}</string></dict></dict></plist>\n")


def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


# ---------------------------------------------------------------------------- cards

# Card sizes: the blank face of each card kind, and the prefix of its number and suit images.
CARD_KINDS = [
    ("paimian_XL_PC.png", (136, 172), "LargeCard_", 1.0),
    ("paimian_L_PC.png", (86, 114), None, 0.65),
    ("paimian_M_PC.png", (72, 94), "DipaiCard_", 0.53),
    ("paimian_S_PC.png", (54, 70), "MingCard_", 0.4),
]
CARD_BACKS = [("paibei_PC.png", (136, 172)), ("paimian_Dipai_PC.png", (72, 94))]
RANKS = {1: "A", 11: "J", 12: "Q", 13: "K"}
SUIT_NAMES = {1: "spade", 2: "heart", 3: "club", 4: "diamond", 5: "wild"}
RED = (200, 30, 40, 255)
BLACK = (25, 25, 30, 255)
WILD = (120, 40, 170, 255)
CARD_FOLDER = "image/UI/playing_pc/"


def card_rank_text(number):
    return RANKS.get(number, str(number))


def draw_suit(draw, shape, box, colour):
    """A plain suit sign: 1 spade, 2 heart, 3 club, 4 diamond, 5 wild (a star)."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx, cy = x0 + w / 2, y0 + h / 2
    if shape == 4:
        draw.polygon([(cx, y0), (x1, cy), (cx, y1), (x0, cy)], fill=colour)
    elif shape == 2:
        r = w / 4
        draw.ellipse((x0, y0 + h * 0.1, cx, y0 + h * 0.1 + 2 * r), fill=colour)
        draw.ellipse((cx, y0 + h * 0.1, x1, y0 + h * 0.1 + 2 * r), fill=colour)
        draw.polygon([(x0 + w * 0.02, y0 + h * 0.1 + r * 1.2), (x1 - w * 0.02, y0 + h * 0.1 + r * 1.2), (cx, y1)],
                     fill=colour)
    elif shape == 1:
        r = w / 4
        draw.polygon([(cx, y0), (x1 - w * 0.02, y0 + h * 0.62), (x0 + w * 0.02, y0 + h * 0.62)], fill=colour)
        draw.ellipse((x0, y0 + h * 0.4, cx, y0 + h * 0.4 + 2 * r), fill=colour)
        draw.ellipse((cx, y0 + h * 0.4, x1, y0 + h * 0.4 + 2 * r), fill=colour)
        draw.polygon([(cx, y0 + h * 0.6), (cx + w * 0.15, y1), (cx - w * 0.15, y1)], fill=colour)
    elif shape == 3:
        r = w * 0.22
        for ox, oy in ((cx, y0 + r), (x0 + r, cy + r * 0.2), (x1 - r, cy + r * 0.2)):
            draw.ellipse((ox - r, oy - r, ox + r, oy + r), fill=colour)
        draw.polygon([(cx, cy), (cx + w * 0.15, y1), (cx - w * 0.15, y1)], fill=colour)
    else:
        points = []
        for k in range(10):
            radius = (w / 2) if k % 2 == 0 else (w / 5)
            angle = -math.pi / 2 + k * math.pi / 5
            points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
        draw.polygon(points, fill=colour)


def suit_colour(shape):
    return WILD if shape == 5 else RED if shape in (2, 4) else BLACK


def card_frames(painter, scale, prefix):
    """The number, suit, court and joker images of one card prefix: {frame name: image}."""
    Image, ImageDraw = painter.Image, painter.ImageDraw
    s = lambda v: max(4, int(round(v * scale)))  # noqa: E731
    frames = {}

    def canvas(w, h):
        image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        return image, ImageDraw.Draw(image)

    # Numbers: 1-13 black (shapes 1 and 3), 14-26 red (shapes 2 and 4), 27-39 wild.
    for index in range(1, 40):
        number = (index - 1) % 13 + 1
        colour = BLACK if index <= 13 else RED if index <= 26 else WILD
        image, draw = canvas(s(34), s(34))
        painter.text(draw, (0, 0) + image.size, card_rank_text(number), colour, size=s(30))
        frames[f"{prefix}num_{index}.png"] = image
    for shape in range(1, 6):
        image, draw = canvas(s(24), s(24))
        draw_suit(draw, shape, (1, 1, image.size[0] - 1, image.size[1] - 1), suit_colour(shape))
        frames[f"{prefix}huase_xiao_{shape}.png"] = image
        image, draw = canvas(s(72), s(72))
        draw_suit(draw, shape, (2, 2, image.size[0] - 2, image.size[1] - 2), suit_colour(shape))
        frames[f"{prefix}huase_da_{shape}.png"] = image
    # Court pictures: index shape * 3 + number - 13 (J, Q, K of shapes 1 to 4).
    for shape in range(1, 5):
        for number in (11, 12, 13):
            image, draw = canvas(s(96), s(120))
            w, h = image.size
            colour = suit_colour(shape)
            draw.rounded_rectangle((1, 1, w - 2, h - 2), max(2, w // 10), outline=colour, width=max(1, s(3)))
            painter.text(draw, (0, 0, w, h * 0.62), card_rank_text(number), colour, size=s(56))
            draw_suit(draw, shape, (w * 0.35, h * 0.62, w * 0.65, h * 0.88), colour)
            frames[f"{prefix}huase_{shape * 3 + number - 13}.png"] = image
    for number in (14, 15):
        colour = BLACK if number == 14 else RED
        image, draw = canvas(s(26), s(120))
        w, h = image.size
        for k, letter in enumerate("JOKER"):
            painter.text(draw, (0, k * h / 5, w, (k + 1) * h / 5), letter, colour, size=s(22))
        frames[f"{prefix}king_title_{number}.png"] = image
        image, draw = canvas(s(92), s(140))
        w, h = image.size
        draw.rounded_rectangle((1, 1, w - 2, h - 2), max(2, w // 8), outline=colour, width=max(1, s(3)))
        draw_suit(draw, 5, (w * 0.15, h * 0.2, w * 0.85, h * 0.7), colour)
        painter.text(draw, (0, h * 0.72, w, h * 0.95), "小王" if number == 14 else "大王", colour, size=s(20))
        frames[f"{prefix}king_huase_{number}.png"] = image
    return frames


# The halos of marked cards: per card kind its picture, the card's size and the point of the face
# the card widget centres the halo on (the middle of the card for the two larger kinds, a point
# up and right of it for the two smaller ones).
CARD_HALOS = [("guangquan_XL.png", (136, 172), (68, 86)), ("guangquan_L.png", (86, 114), (44, 56)),
              ("guangquan_M.png", (72, 94), (43, 56)), ("guangquan_S.png", (54, 70), (43, 56))]


def halo_geometry(card, at, margin=2):
    """The halo picture's size and the card's box in it (left, top, right, bottom, y down): the
    picture centred on `at` (a point of the face, y up) reaches `margin` beyond the card on
    every side."""
    (w, h), (x, y) = card, at
    half_w, half_h = max(x, w - x) + margin, max(y, h - y) + margin
    left, bottom = half_w - x, half_h - y
    return (2 * half_w, 2 * half_h), (left, 2 * half_h - bottom - h, left + w, 2 * half_h - bottom)


def card_halo(painter, size, card):
    """The halo of a marked card: a warm gold glow about the card's edge (`card`, its box in the
    picture), brightest on the edge itself, fading out over a few points into the face (its
    corner marks stay clear) and out past the card."""
    from PIL import ImageChops, ImageFilter  # noqa: imported here: --check needs no Pillow

    w, h = size
    left, top, right, bottom = card
    radius, blur = max(3, (right - left) // 12), max(2, (right - left) / 36)
    pad = int(3 * blur) + 1  # blurred on a wider canvas: nothing of the glow piles up at the frame
    line = painter.Image.new("L", (w + 2 * pad, h + 2 * pad), 0)
    painter.ImageDraw.Draw(line).rounded_rectangle((pad + left, pad + top, pad + right - 1, pad + bottom - 1), radius,
                                                   outline=255, width=2)
    soft = line.filter(ImageFilter.GaussianBlur(blur))
    top_value = max(1, soft.getextrema()[1])
    glow = soft.point(lambda v: min(255, v * 235 // top_value))
    alpha = ImageChops.lighter(glow, line.point(lambda v: v * 220 // 255)).crop((pad, pad, pad + w, pad + h))
    image = painter.Image.new("RGBA", size, (255, 206, 60, 0))
    image.putalpha(alpha)
    return image


def card_sheet_frames(painter):
    Image, ImageDraw = painter.Image, painter.ImageDraw
    frames = {}
    for name, (w, h), prefix, scale in CARD_KINDS:
        image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        draw = ImageDraw.Draw(image)
        draw.rounded_rectangle((0, 0, w - 1, h - 1), max(3, w // 12), fill=(252, 250, 244, 255),
                               outline=(90, 90, 90, 255), width=max(1, w // 68))
        frames[name] = image
        if prefix:
            frames.update(card_frames(painter, scale, prefix))
    for name, (w, h) in CARD_BACKS:
        image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        draw = ImageDraw.Draw(image)
        draw.rounded_rectangle((0, 0, w - 1, h - 1), max(3, w // 12), fill=(40, 70, 150, 255),
                               outline=(240, 240, 240, 255), width=max(2, w // 34))
        step = max(6, w // 8)
        for k in range(-h, w, step):
            draw.line((k, h - 4, k + h, -4), fill=(70, 110, 190, 255), width=max(1, w // 60))
        frames[name] = image
    # The overlays every card kind shares.
    for name, card, at in CARD_HALOS:
        size, box = halo_geometry(card, at)
        frames[name] = card_halo(painter, size, box)
    for name, size, kind in (("jiaobiao_PC.png", (40, 40), "corner"), ("mengban_PC.png", (136, 172), "mask"),
                             ("mingpai_loge_playing.png", (40, 40), "logo"), ("LaiziIcon_1.png", (24, 24), "wild"),
                             ("LaiziIcon_2.png", (24, 24), "wild")):
        image = Image.new("RGBA", size, (0, 0, 0, 0))
        draw = ImageDraw.Draw(image)
        w, h = size
        if kind == "mask":
            draw.rounded_rectangle((0, 0, w - 1, h - 1), max(3, w // 12), fill=(0, 0, 60, 90))
        elif kind == "corner":
            draw.polygon([(0, 0), (w, 0), (w, h)], fill=(220, 60, 40, 255))
        elif kind == "logo":
            draw.ellipse((0, 0, w - 1, h - 1), fill=(230, 120, 30, 255))
            painter.text(draw, (0, 0, w, h), "M", (255, 255, 255, 255), size=h * 0.6)
        else:
            draw_suit(draw, 5, (0, 0, w, h), WILD)
        frames[name] = image
    return {CARD_FOLDER + name: image for name, image in frames.items()}


# ---------------------------------------------------------------------------- sounds

# Notes of the major pentatonic scale on C, in semitones above C4, over two octaves.
PENTATONIC = [0, 2, 4, 7, 9, 12, 14, 16, 19, 21]


def note_frequency(semitones):
    return 261.63 * 2 ** (semitones / 12)


def add_note(out, rate, start, length, frequency, volume, harmonics=(1.0, 0.3, 0.1), glide=0.0):
    """Adds a plucked note (quick attack, exponential decay) to the samples in place."""
    first = int(start * rate)
    count = min(int(length * rate), len(out) - first)
    attack = max(1, int(rate * 0.006))
    for n in range(max(0, count)):
        t = n / rate
        f = frequency * (1 + glide * t / length)
        envelope = min(1.0, n / attack) * math.exp(-4.0 * t / length) * min(1.0, (count - n) / (rate * 0.01))
        phase = 2 * math.pi * f * t
        out[first + n] += volume * envelope * sum(h * math.sin((i + 1) * phase) for i, h in enumerate(harmonics))


def add_noise(out, rate, start, length, volume, seed, smooth=0.0, decay=6.0):
    """Adds a burst of (low-passed when smooth > 0) noise, decaying over its length."""
    random = 0x1234567 ^ seed
    first = int(start * rate)
    count = min(int(length * rate), len(out) - first)
    last = 0.0
    for n in range(max(0, count)):
        random = (random * 1103515245 + 12345) & 0x7FFFFFFF
        value = random / 0x3FFFFFFF - 1.0
        last = smooth * last + (1 - smooth) * value
        out[first + n] += volume * last * math.exp(-decay * n / rate / length) * min(1.0, (count - n) / (rate * 0.01))


def melody_samples(seconds, seed, rate):
    """A loop of a few bars: a pentatonic melody over a bass line of four chords, its tempo and
    notes chosen by the seed (each music file has its own tune)."""
    out = [0.0] * int(seconds * rate)
    beat = 60.0 / (92 + seed % 5 * 8)
    roots = [[0, 9, 5, 7], [0, 7, 9, 4], [9, 5, 0, 7]][seed % 3]
    random = seed or 1
    step = seed % 5
    t, bar = 0.0, 0
    while t < seconds:
        root = roots[bar % len(roots)]
        add_note(out, rate, t, beat * 4, note_frequency(root - 24), 0.22, harmonics=(1.0, 0.5, 0.2))
        add_note(out, rate, t + beat * 2, beat * 2, note_frequency(root - 12), 0.12)
        for half in range(8):
            random = (random * 1103515245 + 12345) & 0x7FFFFFFF
            if half % 2 == 1 and random % 4 == 0:
                continue  # a rest: the tune breathes
            step = max(0, min(len(PENTATONIC) - 1, step + (random >> 8) % 5 - 2))
            length = beat * (1.0 if half % 4 == 0 else 0.5)
            add_note(out, rate, t + half * beat / 2, length, note_frequency(PENTATONIC[step]), 0.18)
        t += beat * 4
        bar += 1
    return out


def tone_samples(kind, seconds, seed, rate=22050):
    count = int(seconds * rate)
    out = [0.0] * count
    if kind == "music":
        out = melody_samples(seconds, seed, rate)
    elif kind == "click":
        add_note(out, rate, 0, seconds, 1800, 0.5, harmonics=(1.0, 0.2))
    elif kind == "tone":
        add_note(out, rate, 0, seconds, 440 + seed % 12 * 40, 0.45)
    elif kind == "chord":
        for i, f in enumerate((392, 494, 587)):
            add_note(out, rate, i * 0.03, seconds - i * 0.03, f, 0.22)
    elif kind == "deal":  # cards flicked onto the table, one after another
        for i in range(4):
            add_noise(out, rate, i * seconds / 4, seconds / 5, 0.5, seed + i, smooth=0.3, decay=8)
    elif kind == "play":  # a hand put down: a soft thud with a snap
        add_note(out, rate, 0, seconds, 180, 0.5, harmonics=(1.0, 0.2), glide=-0.4)
        add_noise(out, rate, 0, seconds / 3, 0.25, seed, smooth=0.5)
    elif kind == "bomb":  # a blast and its rumble
        add_noise(out, rate, 0, seconds, 0.8, seed, smooth=0.85, decay=4)
        add_note(out, rate, 0, seconds, 70, 0.5, harmonics=(1.0, 0.4), glide=-0.5)
    elif kind == "rocket":  # a rising whistle, then the blast
        rise = seconds * 0.45
        add_note(out, rate, 0, rise, 300, 0.3, harmonics=(1.0, 0.1), glide=3.0)
        add_noise(out, rate, 0, rise, 0.15, seed, smooth=0.2, decay=0.5)
        add_noise(out, rate, rise, seconds - rise, 0.8, seed + 1, smooth=0.85, decay=4)
        add_note(out, rate, rise, seconds - rise, 60, 0.5, glide=-0.5)
    elif kind == "win":  # a rising major arpeggio
        for i, semitones in enumerate((0, 4, 7, 12)):
            add_note(out, rate, i * seconds / 6, seconds - i * seconds / 6, note_frequency(semitones), 0.3)
    elif kind == "lose":  # a falling minor line
        for i, semitones in enumerate((7, 3, 0, -5)):
            add_note(out, rate, i * seconds / 5, seconds / 3, note_frequency(semitones - 12), 0.35)
    elif kind == "alarm":  # two tones in turn
        for i in range(4):
            add_note(out, rate, i * seconds / 4, seconds / 4, 880 if i % 2 == 0 else 660, 0.35, harmonics=(1.0, 0.3))
    peak = max((abs(v) for v in out), default=0.0)
    scale = 0.8 / peak if peak > 0.8 else 1.0
    return [int(v * scale * 32767) for v in out], rate


def write_sound(path, kind, seconds, oggenc):
    seed = int(hashlib.sha1(path.encode("utf-8")).hexdigest()[:4], 16)
    samples, rate = tone_samples(kind, seconds, seed)
    with tempfile.NamedTemporaryFile(suffix=".wav", delete=False) as tmp:
        wav_path = tmp.name
    try:
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(struct.pack(f"<{len(samples)}h", *samples))
        if path.lower().endswith(".wav"):
            os.replace(wav_path, path)
            return
        # Ogg Vorbis for every other name: the audio engine reads Ogg, whatever the extension.
        subprocess.run([oggenc, "-Q", "-q", "0", "-o", path, wav_path], check=True)
    finally:
        if os.path.exists(wav_path):
            os.unlink(wav_path)


# ---------------------------------------------------------------------------- output

def write_file(path, data):
    """Replaces the file whole, so that a reader never sees half of it."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def png_bytes(image):
    import io

    out = io.BytesIO()
    image.save(out, format="PNG", optimize=False)
    return out.getvalue()


def copy_files(source, out, suffix=""):
    """The files under source/ whose names end with suffix, byte for byte, at their paths under
    out/; their paths."""
    copied = []
    for folder, _, files in os.walk(source):
        for name in sorted(files):
            if not name.endswith(suffix):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, source).replace(os.sep, "/")
            with open(path, "rb") as f:
                write_file(os.path.join(out, relative), f.read())
            copied.append(relative)
    return copied


def generate(plan, out, font_file, oggenc):
    painter = Painter(font_file)
    written = []

    def emit(relative, data):
        write_file(os.path.join(out, relative), data)
        written.append(relative)

    for layout in plan.layouts:
        text = json.dumps(layout.to_json(), ensure_ascii=False, indent=1, sort_keys=False)
        emit(layout.target, (text + "\n").encode("utf-8"))
    for name in sorted(plan.pictures):
        emit(name, png_bytes(painter.picture(plan.pictures[name])))
    sheets = {}
    for sheet in sorted(plan.sheets):
        sheets[sheet] = {name: painter.picture(p) for name, p in plan.sheets[sheet].items()}
    for sheet in plan.card_sheets:
        sheets.setdefault(sheet, {}).update(card_sheet_frames(painter))
    for sheet in sorted(sheets):
        images = sheets[sheet]
        boxes = [Picture(name, image.size, None, "box", "") for name, image in images.items()]
        places, size = pack(boxes)
        atlas = painter.Image.new("RGBA", size, (0, 0, 0, 0))
        for name, image in images.items():
            atlas.paste(image, places[name])
        texture = os.path.splitext(sheet)[0] + ".png"
        emit(texture, png_bytes(atlas))
        frames = {b.name: b for b in boxes}
        emit(sheet, plist_text(frames, places, os.path.basename(texture), size).encode("utf-8"))
    if plan.sounds and not oggenc:
        raise RuntimeError("oggenc (Debian package vorbis-tools) is needed for the sounds")
    for name in sorted(plan.fonts):
        page, text = font_files(painter, plan.fonts[name])
        emit(plan.fonts[name].page(), png_bytes(page))
        emit(name, text.encode("utf-8"))
    for effect in plan.effects:
        text = json.dumps(effect_document(effect.path, effect.seconds, effect.colour, effect.extra, effect.size,
                                          effect.centre, effect.callbacks, effect.figure, effect.loop), indent=1)
        emit(effect.path, (text + "\n").encode("utf-8"))
        light = (effect_lamp(painter, effect.size, effect.colour) if effect.lamp else
                 effect_light(painter, effect.size, effect.colour, effect.oval))
        emit(effect_light_name(effect.path), png_bytes(light))
        if effect.figure:
            emit(effect_figure_name(effect.path), png_bytes(effect_figure(painter, effect.size, effect.colour,
                                                                          effect.figure)))
    sparkle = png_bytes(effect_sparkle(painter)) if plan.effects else b""
    for folder in sorted({os.path.dirname(effect.path) for effect in plan.effects}):
        emit(os.path.join(folder, SPARKLE_PICTURE), sparkle)
    for skeleton in plan.skeletons:
        places, size = skeleton_layout(skeleton)
        for name, text in skeleton_files(skeleton, places, size):
            emit(name, text.encode("utf-8"))
        emit(skeleton.page(), png_bytes(skeleton_page(painter, skeleton, places, size)))
    for name, kind, seconds in plan.sounds:
        path = os.path.join(out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_sound(path, kind, seconds, oggenc)
        written.append(name)
    icon = Picture("landlord.png", (128, 128), "LL", "button", "")
    emit("landlord.png", png_bytes(painter.picture(icon)))
    key_files, file_check = resource_check_files(plan.layouts, written)
    emit("KeyFilesAll.ctt", key_files.encode("utf-8"))
    emit("GameFileCheck.ini", file_check.encode("utf-8"))
    return written


def resource_check_files(layouts, written):
    """The client's start-up lists of its layouts: "KeyFilesAll.ctt" names every layout, one a
    line; "GameFileCheck.ini" has one section per layout folder (the folder in lower case) that
    lists, as count and file_1 ... file_<count>, every file written under that folder, so a
    shipped screen passes the client's check that its files are present."""
    targets = sorted(layout.target.replace(os.sep, "/") for layout in layouts)
    folders = sorted({t.rsplit("/", 1)[0] for t in targets if "/" in t})
    files = sorted(w.replace(os.sep, "/") for w in written)
    sections = []
    for folder in folders:
        inside = [f[len(folder) + 1:] for f in files if f.startswith(folder + "/")]
        lines = [f"[{folder.lower()}]", f"count={len(inside)}"]
        lines += [f"file_{i}={name}" for i, name in enumerate(inside, 1)]
        sections.append("\n".join(lines))
    return "".join(t + "\n" for t in targets), "\n\n".join(sections) + "\n"


def listed_files(manifest):
    """The names a manifest written by an earlier run lists; none when there is none."""
    try:
        with open(manifest, encoding="utf-8") as f:
            return [line.strip() for line in f if line.strip()]
    except OSError:
        return []


def remove_dropped(out, before, written):
    """Deletes what an earlier run wrote under `out` (the names `before`) that this run no longer
    writes, so that a picture no longer described cannot linger in a build folder and stand in
    for one the program must download or do without. Only files inside `out` are touched."""
    root = os.path.realpath(out)
    keep = set(written)
    removed = []
    for name in before:
        if name in keep:
            continue
        path = os.path.realpath(os.path.join(root, name))
        if not path.startswith(root + os.sep):
            continue
        try:
            os.remove(path)
        except FileNotFoundError:
            continue
        removed.append(name)
    return removed


def generate_served(source, out, font_file):
    """The pictures of resources/served.desc, which the loopback world's picture server hands out
    (the ones the client downloads rather than ships), under `out` with their list
    "served.manifest"; their names are the lower-case paths the client asks for."""
    pictures, sheets = parse_pictures(os.path.join(source, "served.desc"))
    if sheets:
        raise DescriptionError(os.path.join(source, "served.desc"), 1, "served pictures are single pictures")
    painter = Painter(font_file)
    before = listed_files(os.path.join(out, "served.manifest"))
    names = []
    for picture in pictures:
        if picture.name != picture.name.lower():
            path, number = picture.origin.rsplit(":", 1)
            raise DescriptionError(path, int(number), "a served picture's name is lower-case, as the client asks for it")
        write_file(os.path.join(out, picture.name), png_bytes(painter.picture(picture)))
        names.append(picture.name)
    remove_dropped(out, before, names)
    write_file(os.path.join(out, "served.manifest"), ("\n".join(sorted(names)) + "\n").encode("utf-8"))
    return names


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", help="the resource root to write")
    parser.add_argument("--source", required=True, help="the resources/ folder of the repository")
    parser.add_argument("--options", help="engine/ui/reader/LayoutOptions.def")
    parser.add_argument("--font", default="/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
    parser.add_argument("--manifest", help="where to list the written files (relative to --out)")
    parser.add_argument("--check", action="store_true", help="only read and verify the descriptions")
    parser.add_argument("--served", help="where to write the pictures the loopback world serves (served.desc)")
    args = parser.parse_args(argv)
    options = args.options or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "engine", "ui",
                                           "reader", "LayoutOptions.def")
    try:
        kinds, _ = read_option_table(options)
        layouts, pictures, sheets, sounds = read_descriptions(args.source, kinds)
        plan = Plan()
        fonts_path = os.path.join(args.source, "fonts.desc")
        fonts = parse_fonts(fonts_path) if os.path.exists(fonts_path) else {}
        collect(plan, layouts, pictures, sheets, sounds, fonts)
        effects_path = os.path.join(args.source, "effects.desc")
        if os.path.exists(effects_path):
            plan.effects = parse_effects(effects_path)
        skeletons_path = os.path.join(args.source, "skeletons.desc")
        if os.path.exists(skeletons_path):
            plan.add_skeletons(parse_skeletons(skeletons_path))
    except DescriptionError as e:
        print(f"gen_resources: {e}", file=sys.stderr)
        return 1
    except OSError as e:
        print(f"gen_resources: {e}", file=sys.stderr)
        return 1
    if args.check:
        return 0
    if not args.out:
        print("gen_resources: --out is required", file=sys.stderr)
        return 2
    oggenc = None
    for folder in os.environ.get("PATH", "").split(os.pathsep) + ["/usr/bin"]:
        candidate = os.path.join(folder, "oggenc")
        if os.access(candidate, os.X_OK):
            oggenc = candidate
            break
    before = listed_files(args.manifest) if args.manifest else []
    written = generate(plan, args.out, args.font, oggenc)
    written += copy_files(os.path.join(args.source, "scripts"), args.out, ".lua")
    written += copy_files(os.path.join(args.source, "tables"), args.out)
    if args.manifest:
        remove_dropped(args.out, before, written)
        write_file(args.manifest, ("\n".join(sorted(written)) + "\n").encode("utf-8"))
    if args.served and os.path.exists(os.path.join(args.source, "served.desc")):
        try:
            generate_served(args.source, args.served, args.font)
        except DescriptionError as e:
            print(f"gen_resources: {e}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
