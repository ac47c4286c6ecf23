"""The resource generator (tools/gen_resources.py): what it refuses, with file and line; that every
description of the repository reads; and that the card images it draws make 54 distinct faces
and a back at the card sizes, put together the way the card widgets put them together."""

import contextlib
import importlib.util
import io
import os
import plistlib
import re
import tempfile
import unittest

from resource_test_support import write

SOURCE = os.environ.get("LM_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
GENERATOR = os.path.join(SOURCE, "tools", "gen_resources.py")
OPTIONS = os.path.join(SOURCE, "engine", "ui", "reader", "LayoutOptions.def")
RESOURCES = os.environ.get("LM_RESOURCE_DIR", "")


_spec = importlib.util.spec_from_file_location("gen_resources", GENERATOR)
gen_resources = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(gen_resources)


class Result:
    def __init__(self, returncode, stderr):
        self.returncode, self.stderr = returncode, stderr


@contextlib.contextmanager
def sources(files):
    """A fresh folder with the descriptions `files` ({path under the source folder: text}):
    (the source folder, the output folder to generate into)."""
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "src")
        for path, text in files.items():
            write(source, path, text)
        yield source, os.path.join(folder, "out")


def parsed_layout(relative, text):
    """The layout `text`, read as the generator reads layouts/<relative>."""
    with tempfile.TemporaryDirectory() as folder:
        path = write(folder, "layouts/" + relative, text)
        return gen_resources.parse_layout(path, relative, gen_resources.read_option_table(OPTIONS)[0])


def collected(layouts, pictures=(), sheets=None, fonts=None):
    """The pictures the generator would draw for the layouts and listed pictures, by file."""
    plan = gen_resources.Plan()
    gen_resources.collect(plan, layouts, list(pictures), sheets or {}, [], fonts)
    return plan.pictures


def run(source, *extra):
    """The generator's entry point in this process (a process per case is slow)."""
    errors = io.StringIO()
    with contextlib.redirect_stderr(errors):
        code = gen_resources.main(["--source", source, "--options", OPTIONS, *extra])
    return Result(code, errors.getvalue())



class Refusals(unittest.TestCase):
    # (what, description file, text, line named in the message, fragment of the message)
    LAYOUT = "layouts/ui/panel.layout"
    CASES = [
        ("no design size", LAYOUT, "Layout root size 10 10\n", 1, "starts with 'layout W H'"),
        ("bad number", LAYOUT, "layout 960 640\nLayout root size ten 10\n", 2, "not a number"),
        ("unknown class", LAYOUT, "layout 960 640\nLayout root\n  Knob k size 1 1\n", 3, "unknown widget class"),
        ("unknown attribute", LAYOUT, "layout 960 640\nLayout root shiny\n", 2, "unknown attribute"),
        ("two roots", LAYOUT, "layout 960 640\nLayout a\nLayout b\n", 3, "one root widget"),
        ("duplicate name", LAYOUT, "layout 960 640\nLayout a\n  Button b\n  Button b\n", 4, "is used on line 3"),
        ("tab indent", LAYOUT, "layout 960 640\nLayout a\n\tButton b\n", 3, "not tabs"),
        ("colour range", LAYOUT, "layout 960 640\nLayout a bg 300 0 0\n", 2, "not a colour value"),
        ("option kind", LAYOUT, "layout 960 640\nLayout a opt clipAble maybe\n", 2, "wants a flag"),
        ("unknown option", LAYOUT, "layout 960 640\nLayout a opt shininess 3\n", 2, "unknown option"),
        ("layout word", LAYOUT, "layout 960 640 stretch\nLayout a\n", 1, "'layout W H [spread]'"),
        ("frame without sheet", LAYOUT, "layout 960 640\nLayout a\n  ImageView i frame x.png\n", 3, "needs a 'sheet'"),
        ("escaping path", LAYOUT, "layout 960 640\nLayout a\n  ImageView i picture ../../../x.png\n", 3,
         "leaves the resource folder"),
        ("frame before node", LAYOUT, "layout 960 640\nLayout a\naction show 0.1\n  move 0 1 1\n", 4, "'node' line"),
        ("custom not JSON", LAYOUT, "layout 960 640\nLayout a custom {x\n", 2, "not JSON"),
        ("unclosed quote", LAYOUT, 'layout 960 640\nLayout a text "open\n', 2, "cannot split"),
        ("picture size", "pictures.desc", "picture a.png 0 10\n", 1, "between 1 and 4096"),
        ("shown window outside", "pictures.desc", "picture a.png 20 20 shown 5 5 20 10\n", 1,
         "lies inside the picture"),
        ("shown window short", "pictures.desc", "picture a.png 20 20 shown 1 2\n", 1, "'shown' needs 4 values"),
        ("sound kind", "sounds.desc", "a.ogg whistle\n", 1, "click|tone|chord|deal|play|bomb|rocket|win|lose|alarm|music"),
        ("skeleton kind", "skeletons.desc", "bones A\n", 1, "'spine NAME' or"),
        ("skeleton path", "skeletons.desc", "spine ../A\n", 1, "not a skeleton name"),
        ("skeleton twice", "skeletons.desc", "spine A\ndragonbones a 30\n", 2, "described twice"),
        ("part outside", "skeletons.desc", "  parts x\n", 1, "belongs to a skeleton"),
        ("event outside", "skeletons.desc", "spine A\n  action chupai 0.8 PlayCardEvent 0.9\n", 2,
         "event falls inside"),
        ("first kind loops", "skeletons.desc", "spine A\n  action daiji 1 loop\n", 2, "loop as the code"),
        ("child of first kind", "skeletons.desc", "spine A\n  child s b\n", 2, "'parts', 'hidden', 'pivot'"),
        ("swing of no action", "skeletons.desc", "spine A\n  parts p\n  swing jump 10 p\n", 3, "A has no action jump"),
        ("swing of second kind", "skeletons.desc", "dragonbones A 30\n  parts p\n  action x 9\n  swing x 10 p\n", 4,
         "'child' or 'armature'"),
        ("pivot of no part", "skeletons.desc", "spine A\n  parts p\n  pivot 1 2 q\n", 3, "q is no part of armature A"),
        ("hidden of no part", "skeletons.desc", "spine A\n  parts p\n  hidden q\n", 3, "q is no part of armature A"),
        ("unknown child", "skeletons.desc", "dragonbones A 30\n  child s b\n", 1, "unknown armature b"),
        ("part twice", "skeletons.desc", "spine A\n  parts Num_{1..3} Num_2\n", 1, "names a part twice"),
        ("picture shape", "skeletons.desc", "spine A\n  parts p\n  picture p star 0 0 9 9 1 2 3\n", 3, "not a shape"),
        ("picture of no part", "skeletons.desc", "spine A\n  parts p\n  picture q box 0 0 9 9 1 2 3\n", 3,
         "q is no part of armature A"),
        ("picture twice", "skeletons.desc", "spine A\n  parts p\n  picture p box 0 0 9 9 1 2 3\n"
         "  picture p ellipse 0 0 9 9 1 2 3\n", 4, "has a picture already"),
        ("picture size", "skeletons.desc", "spine A\n  parts p\n  picture p box 0 0 0 9 1 2 3\n", 3, "1 to 1024"),
        ("effect timeline twice", "effects.desc", "a.ccbi 1 1 2 3 b b\n", 1, "distinct words"),
        ("effect timeline name", "effects.desc", "a.ccbi 1 1 2 3 b/c\n", 1, "distinct words"),
        ("effect colour missing", "effects.desc", "a.ccbi 1 1 2\n", 1, "'PATH.ccbi SECONDS R G B"),
        ("effect size too small", "effects.desc", "a.ccbi 1 1 2 3 size 4 90\n", 1, "between 8 and 2048"),
        ("effect centre short", "effects.desc", "a.ccbi 1 1 2 3 centre 4\n", 1, "'centre' needs 2 values"),
        ("effect callback late", "effects.desc", "a.ccbi 1 1 2 3 callback Hit 2\n", 1, "within the effect's length"),
        ("effect callback name", "effects.desc", "a.ccbi 1 1 2 3 callback a/b 0.5\n", 1, "'callback NAME TIME'"),
        ("effect figure unknown", "effects.desc", "a.ccbi 1 1 2 3 figure king\n", 1, "'figure ROLE'"),
        ("effect figure missing", "effects.desc", "a.ccbi 1 1 2 3 figure\n", 1, "'figure ROLE'"),
        ("font not .fnt", "fonts.desc", "f/a.png 20 1 2 3 0123\n", 1, "PATH.fnt SIZE R G B [outline"),
        ("font outline word", "fonts.desc", "f/a.fnt 20 1 2 3 ring 4 5 6 0123\n", 1, "PATH.fnt SIZE R G B [outline"),
        ("font size", "fonts.desc", "f/a.fnt 200 1 2 3 0123\n", 1, "6 to 128 pixels"),
        ("font colour", "fonts.desc", "f/a.fnt 20 1 2 3 outline 4 5 256 0123\n", 1, "colour values are 0 to 255"),
        ("font character twice", "fonts.desc", "f/a.fnt 20 1 2 3 01230\n", 1, "each once"),
        ("font twice", "fonts.desc", "f/a.fnt 20 1 2 3 01\nf/a.fnt 22 1 2 3 23\n", 2, "described twice"),
        ("font outside", "fonts.desc", "../a.fnt 20 1 2 3 01\n", 1, "leaves the resource folder"),
        ("bitmap label with an unknown font", LAYOUT,
         "layout 960 640\nLayout a\n  LabelBMFont n picture f/b.fnt\n", 3, "no font of fonts.desc"),
        ("bitmap label without a font", LAYOUT, "layout 960 640\nLayout a\n  LabelBMFont n\n", 3, "no default font"),
        ("two default fonts", "fonts.desc", "default f/a.fnt 20 1 2 3 01\ndefault f/b.fnt 20 1 2 3 01\n", 2,
         "the default font is f/a.fnt already"),
        ("atlas label without cells", LAYOUT, "layout 960 640\nLayout a\n  LabelAtlas n picture d.png\n", 3,
         "needs 'opt itemWidth'"),
    ]

    def test_each_malformed_description_is_refused_with_its_file_and_line(self):
        for what, relative, text, line, fragment in self.CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                path = write(folder, relative, text)
                result = run(folder, "--check")
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(f"{path}:{line}:", result.stderr)
                self.assertIn(fragment, result.stderr)

    def test_two_descriptions_of_one_layout_are_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            write(folder, "layouts/ui/a.layout", "layout 10 10\nLayout a\n")
            write(folder, "layouts/ui/a.json.layout", "layout 10 10\nLayout a\n")
            result = run(folder, "--check")
            self.assertEqual(result.returncode, 1)
            self.assertIn("ui/a.json is described by", result.stderr)


class Generation(unittest.TestCase):
    def test_a_spread_layout_keeps_each_widget_relative_to_its_parent(self):
        with tempfile.TemporaryDirectory() as folder:
            path = write(folder, "table.layout",
                         "layout 800 600 spread\nLayout Panel_root size 800 600\n"
                         "  Layout Panel_body size 800 600 anchor 0 0\n"
                         "    Button Btn_play size 100 40 pos 400 150\n"
                         "  Layout Panel_strip size 800 60 pos 0 0 anchor 0 0\n"
                         "  Layout Panel_side size 200 600 pos 700 300\n"
                         "  ImageView Img_mark size 30 30 percent 0.1 0.2\n"
                         "  Layout Panel_list size 200 300 pos 100 100\n"
                         "    Button Btn_row size 200 40 linear 2\n")
            kinds = gen_resources.read_option_table(OPTIONS)[0]
            root = gen_resources.parse_layout(path, "ui/table.layout", kinds).to_json()["widgetTree"]
            self.assertNotIn("positionType", root["options"])  # the root has no parent
            # (name, position type, percent x, percent y, size type, size percent x, size percent y)
            cases = [
                ("Panel_body", 1, 0, 0, 1, 1, 1),
                ("Btn_play", 1, 0.5, 0.25, None, None, None),
                ("Panel_strip", 1, 0, 0, 3, 1, 0.1),
                ("Panel_side", 1, 0.875, 0.5, 4, 0.25, 1),
                ("Img_mark", 1, 0.1, 0.2, None, None, None),
                ("Panel_list", 1, 0.125, 0.166667, None, None, None),
                ("Btn_row", None, None, None, 3, 1, 0.133333),
            ]
            found = {}
            stack = [root]
            while stack:
                w = stack.pop()
                found[w["options"]["name"]] = w["options"]
                stack.extend(w["children"])
            for name, kind, px, py, size, sx, sy in cases:
                o = found[name]
                with self.subTest(name):
                    self.assertEqual((o.get("positionType"), o.get("positionPercentX"), o.get("positionPercentY")),
                                     (kind, px, py))
                    self.assertEqual((o.get("sizeType"), o.get("sizePercentX"), o.get("sizePercentY")), (size, sx, sy))

    def test_every_description_of_the_repository_reads(self):
        result = run(os.path.join(SOURCE, "resources"), "--check")
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_the_shipped_controls_say_what_they_do(self):
        # Controls whose pictures would otherwise carry the widget's name: a button says it with
        # its title (then its picture is bare), a picture with its label.
        source = os.path.join(SOURCE, "resources")
        kinds, _ = gen_resources.read_option_table(OPTIONS)
        layouts, pictures, sheets, sounds = gen_resources.read_descriptions(source, kinds)
        plan = gen_resources.Plan()
        gen_resources.collect(plan, layouts, pictures, sheets, sounds,
                              gen_resources.parse_fonts(os.path.join(source, "fonts.desc")))
        by_path = {layout.path: layout for layout in layouts}
        cases = [
            # (layout, widget, the words on it, its picture)
            ("image/UI/WebView_pc/WebView_tongyong_pc", "Btn_close", "X", "webview_close.png"),
            ("image/UI/PersonalInfo/PersonalInfoOut", "Button_dianzan_grzl", "赞", "grzl_like.png"),
            ("image/UI/PersonalInfo/PersonalInfoOut", "Button_beicai_grzl", "踩", "grzl_dislike.png"),
            ("image/UI/PersonalInfo/PersonalInfoInCompetitive", "Button_dianzan_grzl", "赞", "grzl_like.png"),
            ("image/UI/PersonalInfo/PersonalInfoInCompetitive", "Button_beicai_grzl", "踩", "grzl_dislike.png"),
        ]
        for layout_name, widget_name, words, picture_name in cases:
            with self.subTest(layout=layout_name, widget=widget_name):
                path = os.path.join(source, "layouts", layout_name + ".layout")
                layout = by_path.get(path)
                self.assertIsNotNone(layout, path)
                widget = next(w for w in layout.widgets() if w.name == widget_name)
                folder = os.path.dirname(layout_name)
                picture = plan.pictures[folder + "/" + picture_name]
                title = widget.options.get("text")
                if title:
                    self.assertEqual(title, words, "the button's title")
                    self.assertEqual(picture.label, "", "no name drawn under the title")
                else:
                    self.assertEqual(picture.label, words, "what the picture shows")

    def test_an_effect_plays_its_light_and_twinkles_under_every_timeline_it_names(self):
        document = gen_resources.effect_document("fx/clock.ccbi", 2.0, (1, 2, 3), ["clock_again"])
        self.assertEqual([(q["name"], q["id"]) for q in document["sequences"]], [("clock", 0), ("clock_again", 1)])
        burst = document["root"]["children"][0]
        self.assertEqual([(t["sequence"], t["property"]) for t in burst["tracks"]], [(0, "scale"), (1, "scale")])
        light, *sparkles = burst["children"]
        self.assertEqual((light["class"], light["file"]), ("CCSprite", "clock_light.png"), "its picture beside it")
        self.assertEqual(gen_resources.effect_light_name("fx/clock.ccbi"), "fx/clock_light.png")
        self.assertEqual([(t["sequence"], t["property"]) for t in light["tracks"]], [(0, "opacity"), (1, "opacity")])
        # The light pulses: it rises, dims, rises again and fades out at the end.
        values = [k["value"] for k in light["tracks"][0]["keyframes"]]
        peaks = [i for i in range(1, len(values) - 1) if values[i - 1] < values[i] > values[i + 1]]
        self.assertEqual(len(peaks), 2, values)
        self.assertEqual(values[-1], 0)
        self.assertEqual(light["tracks"][0]["keyframes"][-1]["time"], 2.0)
        self.assertEqual(len(sparkles), 4, "a twinkle at each corner")
        peaks_at = set()
        for sparkle in sparkles:
            with self.subTest(sparkle["name"]):
                self.assertEqual((sparkle["class"], sparkle["file"]), ("CCSprite", gen_resources.SPARKLE_PICTURE))
                self.assertEqual(sparkle["color"], [1, 2, 3], "tinted with the effect's colour")
                self.assertEqual(sparkle["scale"], [0, 0], "hidden until its timeline plays")
                self.assertEqual([(t["sequence"], t["property"]) for t in sparkle["tracks"]],
                                 [(0, "scale"), (0, "rotation"), (1, "scale"), (1, "rotation")])
                scale = sparkle["tracks"][0]["keyframes"]
                self.assertEqual((scale[0]["value"], scale[-1]["value"]), ([0, 0], [0, 0]), "out of sight again")
                peaks_at.add(max(scale, key=lambda k: k["value"][0])["time"])
        self.assertEqual(len(peaks_at), 4, "one after the other")
        # A frame too small for twinkles has the light alone.
        small = gen_resources.effect_document("fx/coin.ccbi", 1.0, (1, 2, 3), size=(36, 36))
        self.assertEqual([c["name"] for c in small["root"]["children"][0]["children"]], ["light"])

    def test_a_looping_effect_is_whole_from_its_first_frame_and_ends_as_it_began(self):
        # The code runs a looping effect's timeline again at each end: a light that swelled from
        # a fifth of its size would start small again inside what it rings at every pass.
        with tempfile.TemporaryDirectory() as folder:
            path = write(folder, "effects.desc", "fx/glow.ccbi 1.4 9 9 9 size 222 74 loop again\n"
                                                 "fx/once.ccbi 1.4 9 9 9 size 222 74 again\n")
            glow, once = gen_resources.parse_effects(path)
        self.assertEqual((glow.loop, glow.extra, glow.size, once.loop), (True, ["again"], (222, 74), False))
        for effect in (glow, once):
            with self.subTest(effect.path):
                document = gen_resources.effect_document(effect.path, effect.seconds, effect.colour, effect.extra,
                                                         effect.size, effect.centre, loop=effect.loop)
                burst = document["root"]["children"][0]
                light, *sparkles = burst["children"]
                self.assertEqual(len(sparkles), 4)
                for sequence in (0, 1):
                    scales = [k["value"] for t in burst["tracks"] if t["sequence"] == sequence for k in t["keyframes"]]
                    opacity = [k["value"] for t in light["tracks"] if t["sequence"] == sequence for k in t["keyframes"]]
                    if effect.loop:
                        self.assertTrue(all(s == [1.0, 1.0] for s in scales), scales)
                        self.assertEqual(opacity[0], opacity[-1], "no seam where the loop starts again")
                        self.assertGreaterEqual(min(opacity), 150, "never fades out")
                        self.assertGreater(max(opacity) - min(opacity), 40, "it pulses")
                    else:
                        self.assertEqual((scales[0], scales[-1]), ([0.2, 0.2], [1.0, 1.0]), "a burst swells")
                        self.assertEqual(opacity[-1], 0, "and fades out")

    def test_a_role_figure_stands_whole_in_its_light_under_every_timeline(self):
        # A looping result figure: the person never shrinks or fades with the light's pulse.
        with tempfile.TemporaryDirectory() as folder:
            path = write(folder, "effects.desc", "fx/lord.ccbi 1.2 9 9 9 size 100 100 oval figure landlord again\n"
                                                 "fx/plain.ccbi 1 9 9 9\n")
            lord, plain = gen_resources.parse_effects(path)
        self.assertEqual((lord.figure, lord.oval, lord.extra, plain.figure), ("landlord", True, ["again"], None))
        document = gen_resources.effect_document(lord.path, lord.seconds, lord.colour, lord.extra, lord.size,
                                                 lord.centre, figure=lord.figure)
        burst = document["root"]["children"][0]
        self.assertEqual(burst["tracks"], [], "nothing shrinks the figure at each loop")
        light, figure, *sparkles = burst["children"]
        self.assertEqual((light["name"], figure["name"], len(sparkles)), ("light", "figure", 4))
        self.assertEqual(figure["file"], "lord_figure.png")
        self.assertEqual(gen_resources.effect_figure_name("fx/lord.ccbi"), "fx/lord_figure.png")
        self.assertEqual(figure["opacity"], 255)
        self.assertEqual([(t["sequence"], t["property"]) for t in figure["tracks"]], [(0, "scale"), (1, "scale")])
        breath = [k["value"][0] for k in figure["tracks"][0]["keyframes"]]
        self.assertEqual((breath[0], breath[-1]), (1.0, 1.0), "whole at the loop's start and end")
        self.assertLessEqual(max(breath), 1.05)
        plain_burst = gen_resources.effect_document(plain.path, 1, (9, 9, 9))["root"]["children"][0]
        self.assertNotIn("figure", [c["name"] for c in plain_burst["children"]])
        # The pictures: a person in the effect's colour (a face over shoulders, clear beside the
        # head and in the corners) in the role's hat.
        painter = gen_resources.Painter(None)
        colour = (120, 220, 90)
        hats = {"landlord": (150, 28, 34), "farmer": (226, 196, 120)}
        for role, hat in hats.items():
            with self.subTest(role):
                picture = gen_resources.effect_figure(painter, (100, 100), colour, role)
                self.assertEqual(picture.size, (100, 100))
                self.assertEqual(picture.getpixel((50, 52)), colour + (255,), "the face")
                self.assertEqual(picture.getpixel((50, 80)), colour + (255,), "the body")
                self.assertEqual(picture.getpixel((30, 80)), colour + (255,), "the shoulders")
                for x, y in ((20, 50), (80, 50), (2, 2), (97, 2)):
                    self.assertEqual(picture.getpixel((x, y))[3], 0, (x, y))
                self.assertEqual(picture.getpixel((50, 31))[:3], hat, "the role's hat")

    def test_a_picture_under_a_later_widget_is_covered_and_no_picture_prints_a_name(self):
        # A seat's strip under its bean count, a head under its frame: pictures in front stand
        # over them (covered: a label listed for them is left out); pictures beside them are not.
        # No picture without a description's label carries words: neither its widget's nor its
        # file's name.
        layout_text = ("layout 400 300\nLayout Panel_seat size 200 100\n"
                       "  ImageView Img_strip size 160 22 pos 80 -11 picture strip.png\n"
                       "  ImageView Img_dou size 16 16 pos 20 -11 picture dou.png\n"
                       "  LabelBMFont Bmf_count pos 80 -11 text \"\"\n"
                       "  ImageView Img_head size 44 44 pos 28 30 picture head.png\n"
                       "  ImageView Img_frame size 50 50 pos 28 30 z -1 picture frame.png\n"
                       "  ImageView Img_apart size 20 20 pos 180 80 picture apart.png\n"
                       "  ImageView Img_logo size 40 20 pos 180 50 picture logo.png\n"
                       "  ImageView Img_under size 20 20 pos 120 30 picture under.png\n"
                       "  Layout Panel_over size 200 100 anchor 0 0\n"
                       "    Label Lab_late size 30 10 pos 120 30 text \"\"\n")
        font = gen_resources.BitmapFont("ui/digits.fnt", 12, (255, 255, 255), None, "0123456789", 1)
        font.default = True
        pictures = collected([parsed_layout("ui/seat.layout", layout_text)], fonts={font.path: font})
        covered = {p.name: p.covered for p in pictures.values()}
        self.assertTrue(covered["ui/strip.png"], "the bean count lies over the strip")
        self.assertFalse(covered["ui/dou.png"], "beside the count, not under it")
        self.assertTrue(covered["ui/frame.png"], "drawn first (z -1): the head lies over it")
        self.assertFalse(covered["ui/head.png"])
        self.assertFalse(covered["ui/apart.png"])
        self.assertFalse(covered["ui/logo.png"], "an empty container over it draws nothing there")
        self.assertTrue(covered["ui/under.png"], "a later container's text over it counts")
        self.assertEqual({p.label for p in pictures.values()}, {""}, "no widget or file name drawn")

    def test_a_plain_picture_is_drawn_as_what_its_name_says(self):
        # (file name, style given, kind drawn)
        cases = [("ui/douzi.png", "box", "coin"), ("ui/Icon_Beans_1.png", "icon", "coin"),
                 ("ui/zuanshi_big.png", "box", "diamond"), ("ui/tili.png", "icon", "heart"),
                 ("ui/hua.png", "box", "flower"), ("ui/duanwei_3.png", "box", "shield"),
                 ("ui/paibei.png", "box", "cardback"), ("ui/guangxiao.png", "box", "glow"),
                 ("ui/zuanshi_btn.png", "button", "button"), ("ui/panel_bg.png", "panel", "panel"),
                 ("ui/mode_lock.png", "box", "lock"), ("ui/role_skill_lock.png", "icon", "lock"),
                 ("ui/huanying.png", "box", "box"), ("ui/loading_Logo.png", "box", "box"),
                 ("ui/result_lord.png", "box", "lordcap"), ("ui/landlord_mark.png", "box", "lordcap"),
                 ("ui/lord_badge.png", "box", "lordcap")]
        for name, style, kind in cases:
            with self.subTest(name):
                self.assertEqual(gen_resources.picture_kind(name, style), kind)
                self.assertEqual(gen_resources.picture_kind(name, style, (40, 36)), kind, "about square")
        self.assertEqual(gen_resources.picture_kind("ui/heart_area.png", "box", (120, 20)), "box", "a strip")
        self.assertEqual(gen_resources.picture_kind("ui/result_ribbon.png", "box", (360, 64)), "ribbon",
                         "a ribbon is a strip itself")
        painter = gen_resources.Painter(None)
        # The lock over a mode's card: a dim veil, the padlock's gold body in its upper part, the
        # band below it left to the text that says what unlocks it.
        lock = painter.picture(gen_resources.Picture("ui/mode_lock.png", (180, 120), "", "box", ""))
        self.assertEqual(lock.getpixel((70, 60))[:3], (224, 176, 48), "the padlock's body")
        self.assertEqual(lock.getpixel((90, 60))[:3], (70, 45, 10), "its keyhole")
        self.assertLess(lock.getpixel((90, 105))[3], 160, "the text's band only veiled")
        self.assertEqual(lock.getpixel((0, 0))[3], 0, "the veil's corners rounded")
        ribbon = painter.picture(gen_resources.Picture("ui/result_ribbon.png", (360, 64), "", "box", ""))
        self.assertEqual(ribbon.getpixel((180, 26))[:3], (196, 48, 38), "a red band")
        self.assertEqual(ribbon.getpixel((2, 2))[3], 0, "its tails folded below the band")
        self.assertEqual(ribbon.getpixel((5, 37))[3], 0, "its tails notched")
        self.assertGreater(ribbon.getpixel((25, 40))[3], 0)
        self.assertEqual(gen_resources.tier_number(gen_resources.Picture("ui/duanwei_3.png", (40, 40), "", "box", "")), "3")
        # The landlord's mark: his red cap with its gold band, the board showing round it.
        cap = painter.picture(gen_resources.Picture("ui/result_lord.png", (36, 24), "", "box", ""))
        self.assertEqual(cap.getpixel((18, 11))[:3], (150, 28, 34), "red silk")
        self.assertEqual(cap.getpixel((18, 20))[:3], (236, 190, 70), "the gold band")
        self.assertEqual(cap.getpixel((18, 3))[:3], (214, 40, 40), "the knob on top")
        for corner in ((1, 1), (34, 1), (1, 22), (34, 22)):
            self.assertEqual(cap.getpixel(corner)[3], 0, corner)

    def test_a_widget_without_an_anchor_stands_where_the_reader_puts_it(self):
        # The reader keeps a widget's own anchor: the layouts, scroll and list views and the
        # program's classes made from them stand on their bottom-left corner, the rest on their
        # middle; a named anchor wins. Each 40 x 20 at (100, 50).
        corner, middle, named = (100, 50, 140, 70), (80, 40, 120, 60), (90, 35, 130, 55)
        cases = [("Layout", corner), ("Panel", corner), ("ScrollView", corner), ("ListView", corner),
                 ("CustomListView", corner), ("CustomScrollView", corner), ("LMCardPanel", corner),
                 ("Widget", middle), ("ImageView", middle), ("Button", middle), ("Label", middle),
                 ("CustomButton", middle), ("LMButton", middle)]
        layout_text = "layout 400 300\nLayout Panel_root size 400 300\n" + "".join(
            f"  {cls} Own_{cls} size 40 20 pos 100 50\n  {cls} Named_{cls} size 40 20 pos 100 50 anchor 0.25 0.75\n"
            for cls, _ in cases)
        widgets = {w.name: w for w in parsed_layout("ui/anchors.layout", layout_text).root.children}
        for cls, box in cases:
            with self.subTest(cls):
                self.assertEqual(gen_resources.widget_box(widgets["Own_" + cls]), box)
                self.assertEqual(gen_resources.widget_box(widgets["Named_" + cls]), named)
        # What that decides: the coloured layout drawn later covers the picture its corner-placed
        # box reaches (it would miss it standing on its middle) and leaves the one it would have
        # covered standing on its middle.
        layout_text = ("layout 400 300\nLayout Panel_root size 400 300 anchor 0 0\n"
                       "  ImageView Img_reached size 40 40 pos 115 115 picture reached.png\n"
                       "  ImageView Img_missed size 40 40 pos 30 30 picture missed.png\n"
                       "  Layout Panel_cover size 40 40 pos 60 60 bg 0 0 0\n")
        covered = {p.name: p.covered for p in collected([parsed_layout("ui/cover.layout", layout_text)]).values()}
        self.assertTrue(covered["ui/reached.png"])
        self.assertFalse(covered["ui/missed.png"])

    def test_a_childs_place_is_written_from_its_parents_anchor_point_except_in_a_panel(self):
        # The descriptions place a child from its parent's lower-left corner; the engine counts a
        # child of a picture, button or text (any widget but a panel) from the parent's anchor
        # point, so the written place is the described one less anchor x parent size: it is drawn
        # where it is described. A percent place and a timeline's move frames likewise.
        cases = [  # (parent class, parent anchor words, written x, written y)
            ("ImageView", "", -20, -10), ("Button", "anchor 1 0", -70, 10), ("Label", "anchor 0 1", 30, -30),
            ("Widget", "", -20, -10), ("LMButton", "", -20, -10), ("CustomButton", "anchor 0.25 0.75", 5, -20),
            ("Layout", "", 30, 10), ("Layout", "anchor 0.5 0.5", 30, 10), ("ScrollView", "", 30, 10),
            ("CustomListView", "", 30, 10), ("LMCardPanel", "", 30, 10),
        ]
        for i, (cls, anchor, x, y) in enumerate(cases):
            with self.subTest(cls=cls, anchor=anchor):
                layout = parsed_layout("ui/origin.layout",
                                       "layout 400 300\nLayout Panel_root size 400 300\n"
                                       f"  {cls} Parent size 100 40 pos 200 150 {anchor}\n"
                                       "    ImageView Img_child size 10 10 pos 30 10 actiontag 7\n"
                                       "action Parent_show 0.1\n  node 7\n    move 0 30 10\n    move 5 50 20\n")
                doc = layout.to_json()
                child = doc["widgetTree"]["children"][0]["children"][0]["options"]
                self.assertEqual((child["x"], child["y"]), (x, y))
                frames = doc["animation"]["actionlist"][0]["actionnodelist"][0]["actionframelist"]
                self.assertEqual([(f["positionx"], f["positiony"]) for f in frames], [(x, y), (x + 20, y + 10)])
                # What the generator itself reads of the layout stays as described.
                self.assertEqual((layout.root.children[0].children[0].options["x"],
                                  layout.actions[0]["actionnodelist"][0]["actionframelist"][0]["positionx"]), (30, 30))
        # In a spread layout the percent place counts from the same origin: 0.3 of a centred
        # picture's width from its left edge is 0.3 - 0.5 of it from its middle.
        layout = parsed_layout("ui/spread.layout",
                               "layout 400 300 spread\nLayout Panel_root size 400 300\n"
                               "  ImageView Img_frame size 100 40 pos 200 150\n"
                               "    ImageView Img_child size 10 10 pos 30 10\n"
                               "  Layout Panel_frame size 100 40 pos 200 150\n"
                               "    ImageView Img_child size 10 10 pos 30 10\n")
        picture, panel = (c["children"][0]["options"] for c in layout.to_json()["widgetTree"]["children"])
        self.assertEqual((picture["positionPercentX"], picture["positionPercentY"]), (-0.2, -0.25))
        self.assertEqual((panel["positionPercentX"], panel["positionPercentY"]), (0.3, 0.25))

    def test_a_small_font_grows_with_its_box_where_the_box_has_room(self):
        # Each case: the widget's lines under a 400 x 100 panel that holds a 100 x 40 button at
        # (50, 50), and the font and size the widget ends with.
        cases = [
            ("room about it: font and box grow about the anchor",
             "Label Lbl_free size 110 20 pos 250 50 text T fontsize 11", 22, (220, 40)),
            ("a button's title and the button grow together",
             "Button Btn_free size 80 30 pos 300 50 text T fontsize 16", 22, (110, 41.2)),
            ("the box grows up to a margin off the button beside it, and its text fits",
             "Label Lbl_near size 60 20 pos 150 50 text T fontsize 11", 22, (92, 40)),
            ("the box grows up to the button beside it, and its text does not fit",
             "Label Lbl_long size 60 20 pos 150 50 text 很长的一行文字 fontsize 11", 11, (60, 20)),
            ("a count the code writes needs the whole ratio's width: the room is too narrow",
             "Label Lbl_count size 60 20 pos 150 50 text 0 fontsize 11", 11, (60, 20)),
            ("an empty text the code fills needs the whole ratio's width: the room is too narrow",
             "Label Lbl_name size 60 20 pos 150 50 fontsize 11", 11, (60, 20)),
            ("a count the code writes grows where the width has the whole ratio",
             "Label Lbl_count size 60 20 pos 250 50 text - fontsize 11", 22, (120, 40)),
            ("the box grows up to a margin off the panel's edge",
             "Label Lbl_edge size 100 20 pos 340 50 text T fontsize 11", 22, (104, 40)),
            ("a button's picture keeps its shape: both ways grow as far as the panel's top lets",
             "Button Btn_picture size 60 40 pos 250 70 text 开始 fontsize 14 picture start.png", 22, (66.1, 44)),
            ("a font of 22 already", "Label Lbl_big size 60 30 pos 250 50 text T fontsize 22", 22, (60, 30)),
            ("a wrapping area keeps its size",
             "Label Lbl_area size 100 20 pos 250 50 text T fontsize 11 opt areaWidth 100", 11, (100, 20)),
            ("a box that lay over the button already may stay so",
             "Label Lbl_on size 40 20 pos 60 50 text T fontsize 20", 22, (44, 22)),
            ("a title of the engine's own 14 points", "Button Btn_close size 28 28 pos 250 50 text X", 22, (44, 44)),
            ("no text: nothing to grow", "Button Btn_plain size 28 28 pos 250 50", None, (28, 28)),
            ("a box placed by percent keeps its size; its text fits it at 22",
             "Label Lbl_percent size 60 30 percent 0.6 0.5 text T fontsize 11", 22, (60, 30)),
            ("a box placed by percent keeps its size; its text does not fit it at 22",
             "Label Lbl_percent size 60 20 percent 0.6 0.5 text 三个字 fontsize 11", 11, (60, 20)),
            ("a button with a part of its own keeps its box; the title grows clear of the part",
             "Button Btn_parts size 120 44 pos 300 50 text 开始 fontsize 14\n"
             "    Label Lbl_price size 30 20 pos 105 22 text x5 fontsize 22", 22, (120, 44)),
            ("a button with a part of its own keeps its box; the grown title would meet the part",
             "Button Btn_parts size 120 44 pos 300 50 text 明牌开始 fontsize 14\n"
             "    Label Lbl_price size 30 20 pos 105 22 text x5 fontsize 22", 14, (120, 44)),
        ]
        for what, line, font, size in cases:
            with self.subTest(what):
                layout = parsed_layout("ui/type.layout",
                                       "layout 400 100\nLayout Panel_root size 400 100 anchor 0 0\n"
                                       "  Button Btn_left size 100 40 pos 50 50 text OK fontsize 22\n  " + line + "\n")
                widget = layout.root.children[1]
                self.assertEqual(widget.options.get("fontSize"), font)
                self.assertEqual(widget.size(), size)
                if "pos " in line:
                    self.assertEqual((widget.options["x"], widget.options["y"]),
                                     tuple(map(int, line.split("pos ")[1].split()[:2])))

    def test_an_effect_of_its_own_size_grows_about_its_centre_and_plays_quoted_timelines(self):
        # A row's hover frame placed by the code at a point left of and below the row's middle:
        # the light is the row's size and stands centred on the row.
        with tempfile.TemporaryDirectory() as folder:
            path = write(folder, "effects.desc", 'fx/hover.ccbi 1 9 9 9 size 612 82 centre 16 20 "Default Timeline"\n'
                                                 "fx/plain.ccbi 1 9 9 9 again\n"
                                                 "fx/clock.ccbi 1 9 9 9 size 80 80 oval centre 0 10 ring\n")
            hover, plain, clock = gen_resources.parse_effects(path)
        self.assertEqual((hover.size, hover.centre, hover.extra), ((612, 82), (16, 20), ["Default Timeline"]))
        self.assertEqual((plain.size, plain.centre, plain.extra), (gen_resources.EFFECT_SIZE, (0, 0), ["again"]))
        self.assertEqual((clock.size, clock.centre, clock.extra), ((80, 80), (0, 10), ["ring"]))
        self.assertEqual((hover.oval, plain.oval, clock.oval), (False, True, True), "a box's light, two round ones")
        document = gen_resources.effect_document(hover.path, hover.seconds, hover.colour, hover.extra, hover.size,
                                                 hover.centre)
        self.assertEqual([q["name"] for q in document["sequences"]], ["hover", "Default Timeline"])
        burst = document["root"]["children"][0]
        self.assertEqual(burst["position"], [16, 20], "the light grows about its own centre")
        light, *sparkles = burst["children"]
        self.assertNotIn("position", light, "the light's middle on the centre")
        # Each twinkle at its greatest stays inside the row's frame.
        for sparkle in sparkles:
            with self.subTest(sparkle["name"]):
                x, y = sparkle["position"]
                half = max(k["value"][0] for k in sparkle["tracks"][0]["keyframes"]) * gen_resources.SPARKLE_SIDE / 2
                self.assertLessEqual(abs(x) + half, 306)
                self.assertLessEqual(abs(y) + half, 41)

    def test_an_effect_calls_its_key_frames_in_every_timeline(self):
        with tempfile.TemporaryDirectory() as folder:
            path = write(folder, "effects.desc", "fx/touch.ccbi 1.5 9 9 9 size 200 70 callback ShowUp 0.3 again\n")
            (touch,) = gen_resources.parse_effects(path)
        self.assertEqual((touch.callbacks, touch.extra), ((("ShowUp", 0.3),), ["again"]))
        document = gen_resources.effect_document(touch.path, touch.seconds, touch.colour, touch.extra, touch.size,
                                                 touch.centre, touch.callbacks)
        self.assertEqual([(q["name"], q["callbacks"]) for q in document["sequences"]],
                         [("touch", [{"time": 0.3, "name": "ShowUp"}]), ("again", [{"time": 0.3, "name": "ShowUp"}])])

    def test_scripts_are_copied_as_they_are_to_their_paths(self):
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "scripts")
            write(source, "image/Script/Skill.lua", "function startSkill() end\n")
            write(source, "image/Script/notes.txt", "not a script\n")
            out = os.path.join(folder, "out")
            copied = gen_resources.copy_files(source, out, ".lua")
            self.assertEqual(copied, ["image/Script/Skill.lua"])
            with open(os.path.join(out, "image", "Script", "Skill.lua"), encoding="utf-8") as f:
                self.assertEqual(f.read(), "function startSkill() end\n")
            self.assertFalse(os.path.exists(os.path.join(out, "image", "Script", "notes.txt")))
        self.assertEqual(gen_resources.copy_files(os.path.join(folder, "absent"), folder, ".lua"), [])

    def test_tables_are_copied_byte_for_byte_whatever_their_names(self):
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "tables")
            numbers = "10000 \u4e07\r\n100000000 \u4ebf\n".encode("utf-8")
            os.makedirs(os.path.join(source, "Config"))
            with open(os.path.join(source, "Config", "ChineserNumbe.ini"), "wb") as f:
                f.write(numbers)
            write(source, "Config/Other.txt", "x\n")
            out = os.path.join(folder, "out")
            self.assertEqual(gen_resources.copy_files(source, out), ["Config/ChineserNumbe.ini", "Config/Other.txt"])
            with open(os.path.join(out, "Config", "ChineserNumbe.ini"), "rb") as f:
                self.assertEqual(f.read(), numbers)

    def test_a_second_run_deletes_what_it_no_longer_writes_and_nothing_else(self):
        # A build folder regenerated after a description dropped a picture must not keep the old
        # file, which would stand in for one the program has to download; files the generator
        # never wrote there (a download, a player's cache) stay.
        with tempfile.TemporaryDirectory() as folder:
            source, out, served = (os.path.join(folder, name) for name in ("src", "out", "served"))
            manifest = os.path.join(out, "resources.manifest")
            write(source, "tables/Config/A.ini", "a\n")
            write(source, "tables/Config/B.ini", "b\n")
            write(source, "served.desc", "picture image/icon/item/1.png 10 10 coin\npicture notice.png 10 10\n")
            args = ("--out", out, "--manifest", manifest, "--served", served)
            self.assertEqual(run(source, *args).returncode, 0)
            write(out, "Config/Downloaded.ini", "kept\n")
            write(served, "image/icon/item/2.png", "kept")
            os.remove(os.path.join(source, "tables/Config/B.ini"))
            write(source, "served.desc", "picture notice.png 10 10\n")
            self.assertEqual(run(source, *args).returncode, 0)
            self.assertTrue(os.path.exists(os.path.join(out, "Config/A.ini")))
            self.assertFalse(os.path.exists(os.path.join(out, "Config/B.ini")), "dropped from the tables")
            self.assertTrue(os.path.exists(os.path.join(out, "Config/Downloaded.ini")), "never written here")
            with open(manifest, encoding="utf-8") as f:
                self.assertNotIn("Config/B.ini", f.read().split())
            self.assertFalse(os.path.exists(os.path.join(served, "image/icon/item/1.png")), "dropped from served")
            self.assertTrue(os.path.exists(os.path.join(served, "image/icon/item/2.png")))
            self.assertTrue(os.path.exists(os.path.join(served, "notice.png")))
        # A manifest naming a path outside the folder deletes nothing there.
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "out")
            outside = write(folder, "outside.txt", "x")
            write(out, "inside.txt", "x")
            self.assertEqual(gen_resources.remove_dropped(out, ["../outside.txt", "inside.txt", "gone.txt"], []),
                             ["inside.txt"])
            self.assertTrue(os.path.exists(outside))

    def test_a_named_label_stays_on_a_covered_picture(self):
        # A mode button's name over a picture that its count and lock lie over; tab pictures
        # stacked on one another, each saying which tab it is; a plain picture nothing covers.
        layout_text = ("layout 400 300\nLayout Panel_modes size 400 300\n"
                       "  Button Btn_Mode size 200 280 pos 100 150 picture mode.png label Classic\n"
                       "    Label Lab_count size 160 26 pos 100 36 text \"0\"\n"
                       "  ImageView Img_Tab_1 size 150 40 pos 300 20 picture tab_1_on.png label One\n"
                       "  ImageView Img_Tab_4 size 150 40 pos 300 20 picture tab_1_off.png label One\n"
                       "  ImageView Img_Tab_5 size 150 40 pos 300 20 picture tab_5.png\n"
                       "  ImageView Img_alone size 40 40 pos 300 200 picture alone.png label Alone\n")
        pictures = collected([parsed_layout("ui/modes.layout", layout_text)])
        drawn = {p.name: (p.label, p.label_top) for p in pictures.values()}
        self.assertEqual(drawn["ui/mode.png"], ("Classic", True), "its own widgets lie over the middle")
        self.assertEqual(drawn["ui/tab_1_on.png"], ("One", False), "kept under the other state pictures")
        self.assertEqual(drawn["ui/tab_1_off.png"], ("One", False))
        self.assertEqual(drawn["ui/tab_5.png"], ("", False), "no widget name drawn without a label")
        self.assertEqual(drawn["ui/alone.png"], ("Alone", False), "nothing over it: in the middle")

    def test_a_sliders_knob_is_a_square_about_its_height_and_its_bars_take_its_size(self):
        # The slider shows its knob at the picture's own size: drawn at the slider's size it would
        # hide the bar. Bars and a knob of a slider without a size keep their rules.
        layout_text = ("layout 400 300\nLayout Panel_volume size 400 300\n"
                       "  Slider Slider_wide size 240 16 pos 200 100 touch picture bar wide_bar.png "
                       "picture progress wide_progress.png picture ball wide_knob.png "
                       "picture ballpressed wide_knob_down.png\n"
                       "  Slider Slider_tall size 100 30 pos 200 200 picture ball tall_knob.png\n"
                       "  Slider Slider_bare pos 200 250 picture ball bare_knob.png\n")
        pictures = collected([parsed_layout("ui/volume.layout", layout_text)]).values()
        sizes = {p.name: p.size for p in pictures}
        self.assertEqual({p.label for p in pictures}, {""}, "no words over the bar or the knob")
        self.assertEqual(sizes["ui/wide_bar.png"], (240, 16))
        self.assertEqual(sizes["ui/wide_progress.png"], (240, 16))
        self.assertEqual(sizes["ui/wide_knob.png"], (24, 24), "square, half as tall again as the bar")
        self.assertEqual(sizes["ui/wide_knob_down.png"], (24, 24), "every state of the knob")
        self.assertEqual(sizes["ui/tall_knob.png"], (45, 45))
        self.assertEqual(sizes["ui/bare_knob.png"], (24, 24), "a knob of its own without a size")

    def test_a_listed_pictures_label_wins_over_a_widgets_name(self):
        # The same picture shown by a widget without a label and listed with one (the code loads
        # it too); a labelled widget's words and a covered picture stay as they are.
        layout_text = ("layout 400 300\nLayout Panel_table size 400 300\n"
                       "  ImageView Img_matching_playing size 300 80 pos 200 70 picture matching.png\n"
                       "  ImageView Img_named size 100 40 pos 200 200 picture named.png label Mine\n"
                       "  ImageView Img_under size 100 40 pos 60 200 picture under.png\n"
                       "  Label Lab_over size 80 30 pos 60 200 text \"x\"\n")
        with tempfile.TemporaryDirectory() as folder:
            listed = write(folder, "pictures.desc",
                           "picture ui/matching.png 300 80 box label Matching\n"
                           "picture ui/named.png 100 40 box label Theirs\n"
                           "picture ui/under.png 100 40 box label Under\n")
            pictures, sheets = gen_resources.parse_pictures(listed)
        drawn = {p.name: p.label for p in collected([parsed_layout("ui/table.layout", layout_text)], pictures,
                                                     sheets).values()}
        self.assertEqual(drawn["ui/matching.png"], "Matching", "what it shows, not the widget's name")
        self.assertEqual(drawn["ui/named.png"], "Mine", "the layout's own words stay")
        self.assertEqual(drawn["ui/under.png"], "", "a covered picture stays bare")

    def test_a_listed_pictures_own_style_wins_over_a_widgets_kind(self):
        # Pictures a layout shows and pictures.desc lists too: a style the list names is how the
        # picture is drawn; a list line naming no style, or the plain box, leaves the widget's kind.
        layout_text = ("layout 400 300\nLayout Panel_guide size 400 300\n"
                       "  ImageView Img_ring size 145 105 pos 100 100 scale9 12 12 24 24 picture ring.png\n"
                       "  ImageView Img_bar size 80 26 pos 300 100 picture bar.png\n"
                       "  Button Btn_plain size 100 40 pos 100 250 touch picture plain.png\n"
                       "  Button Btn_boxed size 100 40 pos 300 250 touch picture boxed.png\n"
                       "  ImageView Img_bare size 60 60 pos 200 200 picture bare.png\n")
        listed = ("picture ui/ring.png 145 105 frame\npicture ui/bar.png 80 26 bar\n"
                  "picture ui/plain.png 100 40 label Plain\npicture ui/boxed.png 100 40 box\n")
        with tempfile.TemporaryDirectory() as folder:
            pictures, sheets = gen_resources.parse_pictures(write(folder, "pictures.desc", listed))
        styles = {p.name: p.style for p in collected([parsed_layout("ui/guide.layout", layout_text)], pictures,
                                                     sheets).values()}
        expected = {"ui/ring.png": "frame", "ui/bar.png": "bar", "ui/plain.png": "button", "ui/boxed.png": "button",
                    "ui/bare.png": "box"}
        for name, style in expected.items():
            self.assertEqual(styles[name], style, name)

    def test_served_pictures_are_drawn_by_their_kind_apart_from_the_resources(self):
        # The loopback world's pictures: drawn into their own folder with their list, never into
        # the program's resources (the client downloads them); a kind names what a picture shows
        # when its name does not; a name the client would not ask for (upper case) is refused.
        from PIL import Image

        served = ("picture image/icon/item/7.png 40 40 coin\npicture heads/me/100 50 50 face\n"
                  "picture notice.png 120 80 backdrop label 公告\n")
        with sources({"served.desc": served}) as (source, out):
            served_out = os.path.join(os.path.dirname(out), "served")
            result = run(source, "--out", out, "--served", served_out)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(served_out, "served.manifest"), encoding="utf-8") as manifest:
                self.assertEqual(manifest.read().split(), ["heads/me/100", "image/icon/item/7.png", "notice.png"])
            self.assertFalse(os.path.exists(os.path.join(out, "notice.png")), "not among the program's resources")
            with Image.open(os.path.join(served_out, "image/icon/item/7.png")) as coin:
                self.assertEqual(coin.getpixel((20, 3))[:3], (232, 178, 40), "a gold coin")
                self.assertEqual(coin.getpixel((0, 0))[3], 0, "round")
            with Image.open(os.path.join(served_out, "heads/me/100")) as face:
                self.assertEqual(face.size, (50, 50))
                self.assertEqual(face.getpixel((2, 25))[:3], (120, 170, 220), "a face on its ground")
        with sources({"served.desc": "picture Notice.png 10 10\n"}) as (source, out):
            result = run(source, "--out", out, "--served", os.path.join(os.path.dirname(out), "served"))
            self.assertEqual(result.returncode, 1)
            self.assertIn("served.desc:1: a served picture's name is lower-case", result.stderr)

    def test_a_listed_frame_shown_by_an_image_is_drawn_as_a_rim(self):
        from PIL import Image

        files = {"pictures.desc": "picture ui/ring.png 145 105 frame\n",
                 "layouts/ui/guide.layout": ("layout 400 300\nLayout Panel_guide size 400 300\n"
                                             "  ImageView Img_ring size 145 105 pos 100 100 picture ring.png\n")}
        with sources(files) as (source, out):
            result = run(source, "--out", out)
            self.assertEqual(result.returncode, 0, result.stderr)
            with Image.open(os.path.join(out, "ui", "ring.png")) as ring:
                w, h = ring.size
                self.assertEqual(ring.getpixel((w // 2, h // 2))[3], 0, "what it rings shows through the middle")
                self.assertEqual(ring.getpixel((w // 2, 2))[3], 255, "the rim is drawn")

    def test_an_effects_light_is_soft_clear_in_the_middle_and_inside_its_frame(self):
        # A light lies over titles and names: it is opaque only along a line a margin in from its
        # frame, fades towards the frame's edge and towards the middle, and leaves the middle clear.
        painter = gen_resources.Painter(None)
        for size, oval in (((612, 82), False), ((206, 406), False), (gen_resources.EFFECT_SIZE, True), ((36, 36), False)):
            with self.subTest(size=size, oval=oval):
                light = gen_resources.effect_light(painter, size, (255, 230, 140), oval)
                self.assertEqual(light.size, size)
                w, h = size
                margin = gen_resources.effect_margin(size)
                alpha = light.getchannel("A")
                self.assertEqual(light.getpixel((w // 2, h // 2))[:3], (255, 230, 140), "the effect's colour")
                self.assertEqual(alpha.getpixel((w // 2, h // 2)), 0, "the middle is clear")
                self.assertEqual(alpha.getpixel((w // 2, margin)), 255, "bright along its line")
                self.assertEqual(alpha.getpixel((margin, h // 2)), 255)
                edge = [alpha.getpixel((x, y)) for x in range(w) for y in (0, h - 1)]
                edge += [alpha.getpixel((x, y)) for y in range(h) for x in (0, w - 1)]
                self.assertLess(max(edge), 40, "faint at the frame's edge")
                inward = [alpha.getpixel((w // 2, y)) for y in range(margin, h // 2)]
                self.assertTrue(all(a >= b for a, b in zip(inward, inward[1:])), "fading towards the middle")
                self.assertGreater(len(set(inward)), 3, "softly, not a line")
        sparkle = gen_resources.effect_sparkle(painter)
        s = gen_resources.SPARKLE_SIDE
        self.assertEqual(sparkle.size, (s, s))
        self.assertEqual(sparkle.getpixel((s // 2, s // 2)), (255, 255, 255, 255), "a white heart the colour tints")
        self.assertEqual(sparkle.getpixel((3, 3))[3], 0, "a star: its corners clear")
        self.assertGreater(sparkle.getpixel((s // 2, 4))[3], 0, "its points reach out")

    def test_a_lamp_is_a_round_light_filled_to_its_glowing_middle(self):
        # A warning lamp reads as lit: its light is filled, not a ring about a clear middle.
        from PIL import Image

        with tempfile.TemporaryDirectory() as folder:
            path = write(folder, "effects.desc", "fx/lamp.ccbi 0.6 255 200 0 size 56 56 lamp\n"
                                                 "fx/ring.ccbi 0.6 255 200 0 size 56 56 oval\n")
            lamp, ring = gen_resources.parse_effects(path)
            self.assertEqual((lamp.lamp, lamp.oval, ring.lamp), (True, True, False))
            bad = write(folder, "bad.desc", "fx/lamp.ccbi 0.6 255 200 0 size 56 56 lamp figure farmer\n")
            with self.assertRaises(gen_resources.DescriptionError):
                gen_resources.parse_effects(bad)
        painter = gen_resources.Painter(None)
        colour = (255, 200, 0)
        picture = gen_resources.effect_lamp(painter, (56, 56), colour)
        self.assertEqual(picture.size, (56, 56))
        middle = picture.getpixel((28, 28))
        self.assertEqual(middle[3], 255, "lit in its middle")
        self.assertGreater(middle[2], 120, "the middle glows towards white")
        half = picture.getpixel((28, 28 - 12))
        self.assertEqual((half[0], half[3]), (255, 255), "filled half way out, in its colour")
        self.assertLess(abs(half[1] - 200), 40)
        for x, y in ((0, 0), (55, 0), (0, 55), (55, 55), (28, 0), (0, 28)):
            self.assertLess(picture.getpixel((x, y))[3], 30, (x, y))
        outward = [picture.getpixel((28, y))[3] for y in range(28, 0, -1)]
        self.assertTrue(all(a >= b for a, b in zip(outward, outward[1:])), "fading out towards its rim")
        with sources({"effects.desc": "fx/lamp.ccbi 0.6 255 200 0 size 56 56 lamp\n"}) as (source, out):
            result = run(source, "--out", out)
            self.assertEqual(result.returncode, 0, result.stderr)
            with Image.open(os.path.join(out, "fx", "lamp_light.png")) as shipped:
                self.assertEqual(shipped.convert("RGBA").getpixel((28, 28))[3], 255, "the lamp is what ships")

    def test_a_small_layout_generates_the_reader_form_and_its_pictures(self):
        import json

        from PIL import Image

        layout = ("layout 800 600\nsheet common.plist\nLayout Panel_root size 800 600 bg 10 20 30 200\n"
                  "  Button Btn_OK size 120 40 pos 400 100 touch text \"好\" picture ok.png frame pressed ok_down.png\n"
                  "    Label Label_hint size 50 20 anchor 0 1 linear 2 1 2 3 4 opt areaWidth 50 textcolour 40 70 110\n"
                  "  ImageView Img_icon size 30 30 percent 0.5 0.5 actiontag 4 hidden picture ../icons/i.png\n"
                  "action Panel_show 0.1 loop\n  node 4\n    move 0 0 0\n    fade 10 128 2\n")
        with sources({"layouts/ui/panel.layout": layout}) as (source, out):
            result = run(source, "--out", out, "--manifest", os.path.join(out, "resources.manifest"))
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(out, "ui/panel.json"), encoding="utf-8") as f:
                doc = json.load(f)
            self.assertEqual((doc["designWidth"], doc["designHeight"], doc["textures"]), (800, 600, ["common.plist"]))
            root = doc["widgetTree"]
            self.assertEqual(root["options"]["bgColorOpacity"], 200)
            button = root["children"][0]
            self.assertEqual(button["classname"], "Button")
            self.assertEqual(button["options"]["normalData"], {"path": "ok.png", "resourceType": 0})
            self.assertEqual(button["options"]["pressedData"], {"path": "ok_down.png", "resourceType": 1})
            self.assertEqual(button["options"]["text"], "好")
            label = button["children"][0]["options"]
            self.assertEqual(label["layoutParameter"], {"type": 1, "gravity": 2, "marginLeft": 1, "marginTop": 2,
                                                        "marginRight": 3, "marginDown": 4})
            self.assertEqual((label["anchorPointX"], label["anchorPointY"], label["areaWidth"]), (0, 1, 50))
            # A label's text colour is its own colour, which the reader gives the text.
            self.assertEqual((label["colorR"], label["colorG"], label["colorB"]), (40, 70, 110))
            self.assertNotIn("textColorR", label)
            icon = root["children"][1]["options"]
            self.assertEqual((icon["positionType"], icon["visible"], icon["actiontag"]), (1, False, 4))
            action = doc["animation"]["actionlist"][0]
            self.assertEqual((action["name"], action["loop"]), ("Panel_show", True))
            self.assertEqual(action["actionnodelist"][0]["actionframelist"][1],
                             {"frameid": 10, "tweenType": 2, "opacity": 128})
            # Pictures at the size of the widget that shows them; frames in the layout's sheet.
            for name, size in (("ui/ok.png", (120, 40)), ("icons/i.png", (30, 30))):
                with Image.open(os.path.join(out, name)) as image:
                    self.assertEqual(image.size, size)
            with open(os.path.join(out, "ui/common.plist"), "rb") as f:
                sheet = plistlib.load(f)
            self.assertEqual(sheet["frames"]["ok_down.png"]["sourceSize"], "{120,40}")
            self.assertEqual(sheet["metadata"]["textureFileName"], "common.png")
            with open(os.path.join(out, "resources.manifest"), encoding="utf-8") as f:
                listed = f.read().split()
            self.assertIn("ui/panel.json", listed)
            self.assertIn("ui/common.png", listed)

    def test_a_head_frame_is_a_rim_around_a_clear_middle(self):
        from PIL import Image

        listed = "picture frames/ring.png 100 100 frame\npicture frames/box.png 100 100\n"
        with sources({"pictures.desc": listed}) as (source, out):
            result = run(source, "--out", out)
            self.assertEqual(result.returncode, 0, result.stderr)
            with Image.open(os.path.join(out, "frames", "ring.png")) as ring:
                self.assertEqual(ring.getpixel((50, 50))[3], 0, "the head shows through the middle")
                self.assertEqual(ring.getpixel((50, 2))[3], 255, "the rim is drawn")
            with Image.open(os.path.join(out, "frames", "box.png")) as box:
                self.assertEqual(box.getpixel((50, 50))[3], 255, "a plain box is filled")

    def test_a_desk_is_wood_lit_along_its_top_and_carries_no_label(self):
        from PIL import Image

        with sources({"pictures.desc": "picture desk/zhuo.png 240 100 desk\n"}) as (source, out):
            result = run(source, "--out", out)
            self.assertEqual(result.returncode, 0, result.stderr)
            with Image.open(os.path.join(out, "desk", "zhuo.png")) as desk:
                top, body = desk.getpixel((120, 10)), desk.getpixel((120, 60))
                self.assertEqual(body, (122, 78, 44, 255))
                self.assertGreater(sum(top[:3]), sum(body[:3]), "the top edge is lighter")
                self.assertEqual(len({desk.getpixel((x, 60)) for x in range(20, 220)}), 1, "no words on it")

    def test_a_picture_shown_through_a_window_is_drawn_inside_it(self):
        with tempfile.TemporaryDirectory() as folder:
            pictures, _ = gen_resources.parse_pictures(
                write(folder, "pictures.desc", "picture ui/role_big.png 220 300 box label Role shown 1 50 159 249\n"))
        picture = pictures[0]
        self.assertEqual(picture.shown, (1, 50, 159, 249))
        image = gen_resources.Painter(None).picture(picture)
        self.assertEqual(image.size, (220, 300))
        self.assertEqual(image.getbbox(), (1, 50, 160, 299), "all it draws lies in the window")
        whole = gen_resources.Painter(None).picture(gen_resources.Picture("ui/role_big.png", (159, 249), "Role", "box", ""))
        self.assertEqual(image.crop((1, 50, 160, 299)).tobytes(), whole.tobytes(), "the picture of the window's size")

    def test_a_nine_slice_picture_takes_its_insets_size_and_rounds_within_its_corners(self):
        from PIL import Image

        # One picture, two nine-slice uses with different insets and a plain one, all larger than
        # the picture the insets describe.
        layout = ("layout 960 640\nLayout root size 960 640\n"
                  "  ImageView big size 600 440 pos 480 320 scale9 20 20 40 40 picture bg.png\n"
                  "  ImageView banner size 600 60 pos 480 40 scale9 20 10 40 20 picture bg.png\n"
                  "  ImageView plain size 240 44 pos 480 600 picture bg.png\n"
                  "  ImageView other size 300 200 pos 100 100 picture other.png\n")
        with sources({"layouts/ui/panel.layout": layout}) as (source, out):
            result = run(source, "--out", out)
            self.assertEqual(result.returncode, 0, result.stderr)
            with Image.open(os.path.join(out, "ui", "bg.png")) as picture:
                self.assertEqual(picture.size, (80, 80), "the widest and tallest insets, corners alike")
                for corner in ((0, 0), (79, 0), (0, 79), (79, 79)):
                    self.assertEqual(picture.getpixel(corner)[3], 0, f"corner {corner} is rounded")
                # The curve ends within the smallest corner (10 high): the rim is straight there.
                for x, y in ((10, 0), (69, 0), (0, 10), (79, 69)):
                    self.assertEqual(picture.getpixel((x, y))[3], 255, (x, y))
            with Image.open(os.path.join(out, "ui", "other.png")) as other:
                self.assertEqual(other.size, (300, 200), "a picture shown whole keeps its largest use")

    def test_pictures_behind_other_widgets_carry_no_label(self):
        from PIL import Image

        def label_pixels(image):
            """White pixels of the label text in the middle (the fill and the rim are coloured)."""
            w, h = image.size
            middle = image.crop((w // 4, h // 4, w * 3 // 4, h * 3 // 4)).convert("RGBA")
            return sum(1 for r, g, b, a in middle.getdata() if min(r, g, b) > 240 and a == 255)

        # The tips box holds its text; the same box elsewhere stands alone; the labelled icon shows
        # its label, the plain box no name.
        files = {
            "layouts/ui/tips.layout": "layout 800 600\nLayout Panel_root size 800 600\n"
                                      "  ImageView Img_tips_bg size 300 120 pos 400 300 picture tips_bg.png\n"
                                      "    Label Label_tips size 280 100 pos 150 60 text \"\"\n"
                                      "  ImageView Img_icon size 120 60 pos 100 100 picture icon.png label 图标\n",
            "layouts/ui/alone.layout": "layout 800 600\nLayout Panel_root size 800 600\n"
                                       "  ImageView Img_alone size 300 120 pos 400 300 picture tips_bg.png\n"
                                       "  ImageView Img_plain size 300 120 pos 400 100 picture plain.png\n",
        }
        with sources(files) as (source, out):
            result = run(source, "--out", out)
            self.assertEqual(result.returncode, 0, result.stderr)
            for name, labelled in (("tips_bg.png", False), ("icon.png", True), ("plain.png", False)):
                with Image.open(os.path.join(out, "ui", name)) as image:
                    if labelled:
                        self.assertGreater(label_pixels(image), 0, name)
                    else:
                        self.assertEqual(label_pixels(image), 0, name)

    def test_bitmap_fonts_and_atlas_maps_hold_every_character_where_the_description_puts_it(self):
        import json

        from PIL import Image

        files = {
            "fonts.desc": "ui/font/digits.fnt 20 255 200 0 outline 80 40 0 0123456789x万\n"
                          "ui/font/unused.fnt 12 1 2 3 01\n"
                          "default common/plain.fnt 16 9 9 9 0123456789\n",
            "layouts/ui/bar.layout":
                "layout 800 600\nLayout Panel_root size 800 600\n"
                "  LabelBMFont LabelBMFont_beans pos 10 10 text \"12万\" picture font/digits.fnt\n"
                "  LabelAtlas Label_wait pos 50 10 picture wait.png opt stringValue 30 opt itemWidth 16"
                " opt itemHeight 24 opt startCharMap 0\n"
                "  LabelBMFont LabelBMFont_plain pos 90 10 text \"7\"\n",
        }
        with sources(files) as (source, out):
            result = run(source, "--out", out, "--manifest", os.path.join(out, "resources.manifest"))
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(out, "ui/bar.json"), encoding="utf-8") as f:
                tree = json.load(f)["widgetTree"]["children"]
            self.assertEqual(tree[0]["options"]["fileNameData"], {"path": "font/digits.fnt", "resourceType": 0})
            # A label naming no font takes the default one, named from the layout's folder.
            self.assertEqual(tree[2]["options"]["fileNameData"], {"path": "../common/plain.fnt", "resourceType": 0})
            self.assertTrue(os.path.exists(os.path.join(out, "common/plain.fnt")))
            with open(os.path.join(out, "ui/font/digits.fnt"), encoding="utf-8") as f:
                text = f.read()
            fields = lambda line: dict(w.split("=", 1) for w in line.split()[1:])
            common = fields(re.search(r"^common .*$", text, re.M).group(0))
            self.assertIn('page id=0 file="digits.png"', text)
            chars = {int(fields(line)["id"]): fields(line) for line in re.findall(r"^char .*$", text, re.M)}
            self.assertEqual(sorted(chars), sorted(ord(c) for c in "0123456789x万"))
            with Image.open(os.path.join(out, "ui/font/digits.png")) as page:
                page = page.convert("RGBA")
                self.assertEqual(page.size, (int(common["scaleW"]), int(common["scaleH"])))
                for code, c in chars.items():
                    x, y, w, h = (int(c[k]) for k in ("x", "y", "width", "height"))
                    self.assertTrue(0 < w and 0 < h and x + w <= page.size[0] and y + h <= page.size[1], chr(code))
                    self.assertLessEqual(int(c["yoffset"]) + h, int(common["lineHeight"]) + 2, chr(code))
                    self.assertGreater(int(c["xadvance"]), 0, chr(code))
                    glyph = page.crop((x, y, x + w, y + h))
                    colours = {p[:3] for p in glyph.getdata() if p[3] == 255}
                    near = lambda want: any(all(abs(a - b) <= 12 for a, b in zip(c, want)) for c in colours)
                    # Drawn in its colour and ringed by its outline (smoothed edges blend the two).
                    self.assertTrue(near((255, 200, 0)), chr(code))
                    self.assertTrue(near((80, 40, 0)), chr(code))
            # One cell a character, "0" to ":", with something drawn in each.
            with Image.open(os.path.join(out, "ui/wait.png")) as strip:
                self.assertEqual(strip.size, (16 * 11, 24))
                for i in range(11):
                    self.assertIsNotNone(strip.crop((16 * i, 0, 16 * i + 16, 24)).getbbox(), i)
            with open(os.path.join(out, "resources.manifest"), encoding="utf-8") as f:
                listed = f.read().split()
            self.assertIn("ui/font/digits.fnt", listed)
            self.assertIn("ui/font/digits.png", listed)
            self.assertNotIn("ui/font/unused.fnt", listed, "only the fonts a layout names")

    def test_every_option_key_the_generator_writes_is_in_the_shared_table(self):
        with open(OPTIONS, encoding="utf-8") as f:
            keys = set(re.findall(r'LM_LAYOUT_OPTION\(\w+, "([^"]+)"', f.read()))
        with open(GENERATOR, encoding="utf-8") as f:
            written = set(re.findall(r'o\["(\w+)"\]', f.read()))
        self.assertTrue(written)
        self.assertEqual(written - keys, set())

    def test_skeletons_generate_the_two_readers_forms_their_pictures_and_pages(self):
        import json
        import xml.etree.ElementTree as ET

        files = {
            "skeletons.desc":
                "spine Fig\n  parts zhuo_PC Num_{1..3}\n  picture Num_{2..3} cards -60 140.5 30 20 70 90 170\n"
                "  hidden Num_3\n  pivot -50 200 Num_{2..3}\n  action daiji 1\n"
                "  action chupai 0.8 PlayCardEvent 0.5\n  swing chupai -40 Num_2\n"
                "dragonbones Bones 24\n  parts zhuoA\n  picture zhuoA box 0 70 42 6 120 80 45 200\n"
                "  pivot 0 60 zhuoA\n  child shouA hand\n  action daiji 30 loop\n"
                "  action chupai 60 PlayCardEvent 45\n  armature hand\n  parts Num_{1..2}\n"
                "  picture Num_1 count 5 6 10 10 230 150 30\n  hidden Num_2\n",
        }
        with sources(files) as (source, out):
            result = run(source, "--out", out, "--manifest", os.path.join(out, "resources.manifest"))
            self.assertEqual(result.returncode, 0, result.stderr)
            spine = os.path.join(out, "image/Animation/SpineAvatar/Fig/Fig_PC")
            with open(spine + ".json", encoding="utf-8") as f:
                doc = json.load(f)
            self.assertEqual([b["name"] for b in doc["bones"]], ["root", "avatar", "zhuo_PC", "Num_1", "Num_2", "Num_3"])
            self.assertEqual([s["name"] for s in doc["slots"]], ["zhuo_PC", "Num_1", "Num_2", "Num_3"])
            # A part with a picture wears it: a slot attachment of the default skin, centred where
            # the description puts it, cut from the page at the place the atlas gives.
            self.assertEqual([s.get("attachment") for s in doc["slots"]], [None, None, "Num_2", "Num_3"])
            self.assertEqual([s.get("alpha") for s in doc["slots"]], [None, None, None, 0],
                             "hidden until shown")
            # Its bone stands at its pivot, the picture placed from there.
            self.assertEqual([(b["name"], b.get("x"), b.get("y")) for b in doc["bones"][2:4]],
                             [("zhuo_PC", None, None), ("Num_1", None, None)])
            self.assertEqual((doc["bones"][5]["x"], doc["bones"][5]["y"]), (-50, 200))
            self.assertEqual(doc["skins"]["default"]["Num_3"],
                             {"Num_3": {"x": -10, "y": -59.5, "width": 30, "height": 20}})
            # The swung part turns in its action and back; every other action keys it still.
            turn = doc["animations"]["chupai"]["bones"]["Num_2"]["rotate"]
            self.assertEqual([(k["time"], k["angle"]) for k in turn], [(0, 0), (0.4, -40), (0.8, 0)])
            still = doc["animations"]["daiji"]["bones"]["Num_2"]["rotate"]
            self.assertEqual({k["angle"] for k in still}, {0})
            self.assertNotIn("Num_3", doc["animations"]["chupai"]["bones"])
            self.assertEqual(doc["events"], {"PlayCardEvent": {}})
            self.assertEqual(doc["animations"]["chupai"]["events"], [{"time": 0.5, "name": "PlayCardEvent"}])
            self.assertNotIn("events", doc["animations"]["daiji"])
            with open(spine + ".atlas", encoding="utf-8") as f:
                atlas = f.read().split("\n")
            self.assertEqual(atlas[0], "Fig.png")
            at = atlas.index("Num_3")
            self.assertEqual(atlas[at + 3], "  size: 30, 20")
            x, y = (int(v) for v in atlas[at + 2].split(":")[1].split(","))
            from PIL import Image

            page = Image.open(os.path.join(out, "image/Animation/SpineAvatar/Fig/Fig.png"))
            self.assertEqual(atlas[1], f"size: {page.size[0]},{page.size[1]}")
            # Three upright cards fanned from the left: the first card's back at its left, clear
            # at the picture's top right beyond the last card's rounded corner.
            self.assertEqual(page.getpixel((x + 3, y + 10))[3], 255)
            self.assertEqual(page.getpixel((x + 29, y))[3], 0)
            self.assertEqual(page.getpixel((x - 1, y - 1))[3], 0, "a clear pixel between pictures")
            folder_db = os.path.join(out, "image/Animation/SkeletonData/Bones")
            root = ET.parse(os.path.join(folder_db, "skeleton.xml")).getroot()
            self.assertEqual(root.get("frameRate"), "24")
            figure, hand = root.findall("armature")
            self.assertEqual(figure.get("defaultAnimation"), "daiji")
            self.assertEqual([(b.get("name"), b.get("visible")) for b in hand.findall("bone")],
                             [("Num_1", None), ("Num_2", "0")])
            pictured, slot = figure.findall("slot")
            self.assertEqual((pictured.get("name"), pictured.get("parent"), pictured.get("display"), pictured.get("x"),
                              pictured.get("y")), ("zhuoA", "zhuoA", "zhuoA", "0", "10"))
            bone = [b for b in figure.findall("bone") if b.get("name") == "zhuoA"][0]
            self.assertEqual((bone.get("x"), bone.get("y")), ("0", "60"))
            self.assertEqual((slot.get("name"), slot.get("childArmature")), ("shouA", "hand"))
            self.assertEqual([(s.get("name"), s.get("display")) for s in hand.findall("slot")], [("Num_1", "Num_1")])
            texture = ET.parse(os.path.join(folder_db, "texture.xml")).getroot()
            self.assertEqual(texture.get("imagePath"), "texture.png")
            boxes = {t.get("name"): (int(t.get("x")), int(t.get("y")), int(t.get("width")), int(t.get("height")))
                     for t in texture.findall("SubTexture")}
            self.assertEqual(sorted(boxes), ["Num_1", "zhuoA"])
            self.assertEqual(boxes["zhuoA"][2:], (42, 6))
            page = Image.open(os.path.join(folder_db, "texture.png"))
            tx, ty = boxes["zhuoA"][:2]
            self.assertEqual(page.getpixel((tx + 21, ty + 3)), (120, 80, 45, 200), "the box's colour and alpha")
            daiji, chupai = figure.findall("animation")
            self.assertEqual((daiji.get("playTimes"), chupai.get("playTimes")), ("0", "1"))
            frames = [(f.get("duration"), f.get("event")) for f in chupai.findall("frame")]
            self.assertEqual(frames, [("45", None), ("15", "PlayCardEvent")])
            with open(os.path.join(out, "resources.manifest"), encoding="utf-8") as f:
                listed = f.read().split()
            for name in ("image/Animation/SpineAvatar/Fig/Fig_PC.json", "image/Animation/SpineAvatar/Fig/Fig.png",
                         "image/Animation/SkeletonData/Bones/texture.xml", "image/Animation/SkeletonData/Bones/texture.png"):
                self.assertIn(name, listed)


@unittest.skipUnless(RESOURCES, "LM_RESOURCE_DIR names the generated resources")
class CardFaces(unittest.TestCase):
    """Every card put together from the sheet as the card widget does (type 0, the hand's cards):
    blank face, number, small suit, big suit or court picture; jokers with title and picture."""

    POSITIONS = {"num": (25, 140), "xiao": (25, 105), "da": (83, 44), "court": (82, 71), "title": (27, 87),
                 "king": (81, 78)}

    def test_a_marked_cards_halo_is_a_soft_glow_about_its_edge(self):
        # The halo lies over the card, centred where the card widget puts it, 2 points beyond the
        # card on each side: brightest on the card's edge, fading softly into the face and out
        # past it, the face's middle clear.
        self.assertEqual(gen_resources.halo_geometry((136, 172), (68, 86)), ((140, 176), (2, 2, 138, 174)))
        # A small card's halo centred up and right of the card's middle: the card in its lower left.
        self.assertEqual(gen_resources.halo_geometry((54, 70), (43, 56)), ((90, 116), (2, 44, 56, 114)))
        painter = gen_resources.Painter(None)
        for name, card, at in gen_resources.CARD_HALOS:
            with self.subTest(name):
                size, (left, top, right, bottom) = gen_resources.halo_geometry(card, at)
                halo = gen_resources.card_halo(painter, size, (left, top, right, bottom))
                alpha = halo.getchannel("A")
                x, y = (left + right) // 2, (top + bottom) // 2
                self.assertEqual(halo.getpixel((x, top))[:3], (255, 206, 60), "gold")
                edge = alpha.getpixel((x, top + 1))
                self.assertGreater(edge, 200, "bright on the card's edge")
                self.assertGreater(alpha.getpixel((left + 1, y)), 200)
                self.assertEqual(alpha.getpixel((x, y)), 0, "the face's middle clear")
                inward = [alpha.getpixel((x, v)) for v in range(top + 1, top + (bottom - top) // 4)]
                self.assertTrue(all(a >= b for a, b in zip(inward, inward[1:])), "fading into the face")
                self.assertGreater(len(set(inward)), 4, "softly, not a line")
                self.assertEqual(inward[-1], 0, "the corner marks stay clear")
                self.assertLess(alpha.getpixel((x, top - 2)), edge, "fainter past the card")

    def test_54_distinct_faces_and_a_back_at_the_card_size(self):
        from PIL import Image

        folder = os.path.join(RESOURCES, "image/UI/playing_pc")
        with open(os.path.join(folder, "CardWidgetEx_1.plist"), "rb") as f:
            sheet = plistlib.load(f)
        with Image.open(os.path.join(folder, sheet["metadata"]["textureFileName"])) as image:
            atlas = image.convert("RGBA")

        def frame(name):
            x, y, w, h = map(int, re.findall(r"-?\d+", sheet["frames"]["image/UI/playing_pc/" + name]["frame"]))
            return atlas.crop((x, y, x + w, y + h))

        def place(face, image, where):
            x, y = self.POSITIONS[where]
            # Positions are from the card's bottom-left corner to the image's middle.
            face.alpha_composite(image, (int(x - image.width / 2), int(face.height - y - image.height / 2)))

        faces = set()
        for shape in range(1, 5):
            for number in range(1, 14):
                face = frame("paimian_XL_PC.png").copy()
                place(face, frame(f"LargeCard_num_{number + 13 if shape in (2, 4) else number}.png"), "num")
                place(face, frame(f"LargeCard_huase_xiao_{shape}.png"), "xiao")
                if number >= 11:
                    place(face, frame(f"LargeCard_huase_{shape * 3 + number - 13}.png"), "court")
                else:
                    place(face, frame(f"LargeCard_huase_da_{shape}.png"), "da")
                self.assertEqual(face.size, (136, 172))
                faces.add(face.tobytes())
        for number in (14, 15):
            face = frame("paimian_XL_PC.png").copy()
            place(face, frame(f"LargeCard_king_title_{number}.png"), "title")
            place(face, frame(f"LargeCard_king_huase_{number}.png"), "king")
            faces.add(face.tobytes())
        back = frame("paibei_PC.png")
        self.assertEqual(back.size, (136, 172))
        faces.add(back.tobytes())
        self.assertEqual(len(faces), 55)


if __name__ == "__main__":
    unittest.main()


def decoded_samples(path):
    """(samples of the first channel, rate) of a generated Ogg Vorbis file, decoded by oggdec."""
    import shutil
    import struct
    import subprocess
    import wave
    oggdec = shutil.which("oggdec")
    if not oggdec:
        raise unittest.SkipTest("oggdec (vorbis-tools) decodes the sounds")
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "out.wav")
        subprocess.run([oggdec, "-Q", "-o", wav_path, path], check=True)
        with wave.open(wav_path) as w:
            rate, channels = w.getframerate(), w.getnchannels()
            data = w.readframes(w.getnframes())
    return struct.unpack(f"<{len(data) // 2}h", data)[::channels], rate


@unittest.skipUnless(RESOURCES, "LM_RESOURCE_DIR names the generated resources")
class Sounds(unittest.TestCase):
    """The shipped sounds: music that is a tune, not one held tone, small enough to ship; every
    effect kind a sound of its own."""

    def sounds(self):
        return gen_resources.parse_sounds(os.path.join(SOURCE, "resources", "sounds.desc"))

    def test_music_is_a_tune_and_small(self):
        loops = [(name, seconds) for name, kind, seconds in self.sounds() if kind == "music" and seconds >= 8]
        self.assertTrue(loops, "no music loop is described")
        for name, seconds in loops:
            with self.subTest(music=name):
                path = os.path.join(RESOURCES, name)
                self.assertLess(os.path.getsize(path), 200 * 1024)
                samples, rate = decoded_samples(path)
                self.assertAlmostEqual(len(samples) / rate, seconds, delta=0.1)
                windows = [samples[i:i + rate] for i in range(0, len(samples) - rate + 1, rate)]
                rms = [(sum(v * v for v in w) / len(w)) ** 0.5 / 32768 for w in windows]
                self.assertGreater(min(rms), 0.01, "the music falls silent")
                # The loudness moves with the notes and the rests: a held tone keeps one level.
                mean = sum(rms) / len(rms)
                spread = (sum((r - mean) ** 2 for r in rms) / len(rms)) ** 0.5
                self.assertGreater(spread / mean, 0.05, f"one-second loudness {rms} hardly varies")
                # And the tune changes pitch: the zero crossings of its quarter seconds differ.
                quarter = rate // 4
                crossings = {sum(1 for a, b in zip(samples[i:i + quarter], samples[i + 1:i + quarter])
                                 if (a < 0) != (b < 0)) // 10
                             for i in range(0, len(samples) - quarter, quarter)}
                self.assertGreater(len(crossings), 4, "the music holds one pitch")

    def test_each_effect_kind_has_a_sound_of_its_own(self):
        by_kind = {}
        for name, kind, _ in self.sounds():
            if kind != "music":
                by_kind.setdefault(kind, name)
        for kind in ("deal", "play", "bomb", "rocket", "win", "lose", "click", "alarm"):
            self.assertIn(kind, by_kind, f"no sound of kind {kind}")
        heard = {}
        for kind, name in sorted(by_kind.items()):
            samples, rate = decoded_samples(os.path.join(RESOURCES, name))
            self.assertGreater(max(abs(v) for v in samples), 3000, f"{name} is silent")
            # Compare the kinds by their shape over time (ten slices' loudness) and their length.
            tenth = max(1, len(samples) // 10)
            shape = tuple(round((sum(v * v for v in samples[i:i + tenth]) / tenth) ** 0.5 / 3276.8)
                          for i in range(0, tenth * 10, tenth))
            key = (shape, round(len(samples) / rate, 1))
            self.assertNotIn(key, heard, f"{name} sounds like {heard.get(key)}")
            heard[key] = name
