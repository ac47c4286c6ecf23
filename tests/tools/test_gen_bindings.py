"""The binding generator (tools/gen_bindings.py) on a small package: each rule of the safety
layer reaches the generated code, the type names are the description's, and output that a rule
did not reach is refused."""

import importlib.util
import os
import shutil
import tempfile
import unittest

SOURCE = os.environ.get("LM_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
_spec = importlib.util.spec_from_file_location("gen_bindings", os.path.join(SOURCE, "tools", "gen_bindings.py"))
gen_bindings = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(gen_bindings)
TOLUA = shutil.which("tolua++5.1") or shutil.which("tolua++")

PACKAGE = """// usertype Record
// usertype LMString
// usertype Panel
// usertype Entry
// engine object Panel
// dynamic type Record from probe::Root
// refused delete Record by probe::kept
// hand-bound tolua_Probe_Record_label00 with probe: shown(L, "label")
class Record {
  Record();
  virtual ~Record();
  int count;
  unsigned char seat;
  std::string title;
  LMString name;
  void take(unsigned int id, float scale, LMString text);
  std::string label();
  LMString copy();
  Panel* panel();
  Record& inner();
  void keep(const Record& other);
};
class Entry {
  Entry();
  int value;
  int times[4];
  std::string names[4];
  char key[8];
};
"""

# Reference-counted classes, one made by its create, one by its constructor, under a base no
# package registers; a handler argument; members bound to functions of their own.
COUNTED = """// usertype View
// usertype Figure
// usertype CCTouch
// usertype LUA_FUNCTION
// engine class View
// engine class Figure
class View : public LMObject {
  View();
  virtual ~View();
  static View* create();
  void onDone(LUA_FUNCTION handler);
  tolua_outside bool probe::press @ press(CCTouch& touch);
};
class Figure : public LMObject {
  Figure();
  virtual ~Figure();
};
"""


@unittest.skipUnless(TOLUA, "tolua++'s generator is not installed")
class GenBindings(unittest.TestCase):
    def generate(self, package=PACKAGE):
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, "Probe.pkg")
            with open(path, "w", encoding="utf-8") as f:
                f.write(package)
            return gen_bindings.generate(TOLUA, "Probe", root, path)

    def test_every_rule_reaches_the_code(self):
        code = self.generate()
        body = code[code.index("static void tolua_reg_types"):]
        body = body[:body.index("}")]
        self.assertEqual(body.count("tolua_usertype"), 4, "only the listed names: not 'std::string'")
        self.assertLess(body.index('"Record"'), body.index('"LMString"'))
        delete = code[code.index("tolua_Probe_Record_delete00(lua_State"):]
        delete = delete[:delete.index("\n}\n")]
        self.assertIn("if (lua_isnoneornil(tolua_S,1)) return 0;", delete)
        self.assertIn("lmbindings::releaseBox(tolua_S,1);\n  Mtolua_delete(self);", delete)
        # The refusal is asked before anything is freed or emptied.
        refusal = "if (const char* refused = probe::kept(self)) {\n   tolua_error(tolua_S,refused,NULL);\n   return 0;\n  }"
        self.assertIn(refusal, delete)
        self.assertLess(delete.index(refusal), delete.index("lmbindings::releaseBox"))
        new = code[code.index("tolua_Probe_Record_new00(lua_State"):]
        self.assertNotIn("tolua_isnoobj(tolua_S,2", new[:new.index("\n}\n")], "constructors ignore arguments")
        self.assertIn('lmbindings::memberSelf<Record>(tolua_S,"const Record","count")', code, "a getter reads constants")
        self.assertIn('lmbindings::memberSelf<Record>(tolua_S,"Record","count")', code, "a setter writes others")
        self.assertIn('lmbindings::pushInside(tolua_S,(void*)&tolua_ret,"Record")', code)
        self.assertIn("const Record* other = &lmbindings::valueAt<const Record>(tolua_S,2);", code)
        self.assertIn('tolua_cclass(tolua_S,"Entry","Entry","",tolua_collect_Entry);', code)
        self.assertIn("static int tolua_collect_Entry (lua_State* tolua_S)", code)
        self.assertNotIn("tolua_Probe_Entry_delete00", code, "no destructor declared, no delete")
        self.assertIn("tolua_index = lmbindings::toNumber<int>(tolua_S,2,0);", code, "array indices range-checked")
        self.assertIn("if (!lmbindings::assignedNumber(tolua_S,3)) return 0;", code)
        self.assertIn("if (!lmbindings::assignedString(tolua_S,3)) return 0;", code)
        self.assertIn('lmbindings::pushInside(tolua_S,(void*)&self->name,"LMString")', code)
        self.assertIn("lmbindings::toNumber<unsigned char>(tolua_S,2,0)", code)
        self.assertIn("lmbindings::toNumber<unsigned int>(tolua_S,2,0)", code)
        self.assertIn("lmbindings::valueAt<LMString>(tolua_S,4)", code)
        self.assertIn("lmbindings::pushString(tolua_S,self->title);", code)
        self.assertIn("self->title = lmbindings::toCppString(tolua_S,2)", code, "texts keep their zero bytes")
        self.assertIn('lmbindings::setCollector(tolua_S,"LMString",tolua_collect_LMString);', code)
        self.assertIn('cocos2d::LuaPushEngineObject(tolua_S,tolua_ret,"Panel");', code)
        rule = "template <>\nstruct lmbindings::Object<Record> : lmbindings::DynamicObject<Record, probe::Root> {};"
        self.assertLess(code.index(rule), code.index("static int tolua_"), "read by its dynamic type, declared first")
        self.assertNotIn("luaopen_Probe", code)
        # A character array: read within its bounds, written only from a text, by its own size.
        self.assertIn("lmbindings::pushChars(tolua_S,self->key,sizeof(self->key));", code)
        setter = code[code.index("tolua_set_Entry_key(lua_State"):]
        setter = setter[:setter.index("\n}\n")]
        self.assertIn("if (!tolua_isstring(tolua_S,2,0,&tolua_err))", setter)
        self.assertIn("lmbindings::copyChars(tolua_S,2,self->key,sizeof(self->key));", setter)
        self.assertNotIn("strncpy", setter)
        # Only new's objects may go to the collector, and the open function guards the runtime's.
        new = code[code.index("tolua_Probe_Record_new00(lua_State"):]
        self.assertIn("lmbindings::markScriptMade(tolua_S,lua_gettop(tolua_S));", new[:new.index("\n}\n")])
        local = code[code.index("tolua_Probe_Record_new00_local(lua_State"):]
        self.assertNotIn("markScriptMade", local[:local.index("\n}\n")])
        self.assertIn(" tolua_open(tolua_S);\n lmbindings::guardOwnership(tolua_S);", code)

    def test_a_hand_bound_member_replaces_the_generated_one(self):
        code = self.generate()
        replacement = ('#define TOLUA_DISABLE_tolua_Probe_Record_label00\n'
                       'static int tolua_Probe_Record_label00(lua_State* L) {\n'
                       '  using namespace probe;\n  return shown(L, "label");\n}\n')
        self.assertIn(replacement, code)
        self.assertLess(code.index(replacement), code.index("#ifndef TOLUA_DISABLE_tolua_Probe_Record_label00"),
                        "the generated function is left out")
        self.assertIn('tolua_function(tolua_S,"label",tolua_Probe_Record_label00);', code)
        with self.assertRaises(gen_bindings.GenError, msg="a hand-bound line names a generated function"):
            self.generate(PACKAGE + "// hand-bound tolua_Probe_Record_lable00: shown(L)\n")
        with self.assertRaises(gen_bindings.GenError, msg="a hand-bound line gives its expression"):
            self.generate(PACKAGE + "// hand-bound tolua_Probe_Record_copy00\n")

    def test_reference_counted_classes_and_handlers(self):
        code = self.generate(COUNTED)
        for c in ("View", "Figure"):
            for fn in (f"tolua_Probe_{c}_new00(lua_State", f"tolua_Probe_{c}_new00_local(lua_State"):
                new = code[code.index(fn):]
                new = new[:new.index("\n}\n")]
                self.assertIn(f"{c}* tolua_ret = lmbindings::newEngineObject<{c}>();", new)
                self.assertIn(f'cocos2d::LuaPushEngineObject(tolua_S,tolua_ret,"{c}");', new)
            for fn in (f"tolua_Probe_{c}_delete00(lua_State", f"tolua_collect_{c} (lua_State"):
                body = code[code.index(fn):]
                body = body[:body.index("\n}\n")]
                self.assertIn("if (self) self->release();", body, fn)
                self.assertNotIn("Mtolua_delete", body, fn)
            self.assertIn(f'lmbindings::useCommonClassEvents(tolua_S,"{c}");', code)
            rule = f"template <>\nstruct lmbindings::Object<{c}> : lmbindings::DynamicObject<{c}, cocos2d::CCObject> {{}};"
            self.assertLess(code.index(rule), code.index("static int tolua_collect_"), "declared before every use")
        handler = code[code.index("tolua_Probe_View_onDone00(lua_State"):]
        handler = handler[:handler.index("\n}\n")]
        self.assertIn("LUA_FUNCTION handler = cocos2d::LuaStoreHandler(tolua_S,2);", handler)
        self.assertNotIn('"LUA_FUNCTION"', handler, "any value is a handler argument: a function or none")
        press = code[code.index("tolua_Probe_View_press00(lua_State"):]
        press = press[:press.index("\n}\n")]
        self.assertIn("invalid 'self' in function 'press'", press)
        self.assertIn("(tolua_isvaluenil(tolua_S,2,&tolua_err)", press, "a touch taken by reference refuses nil")
        self.assertIn("probe::press(self,*touch)", press)
        for left in ("LMView* v = (View*)  Mtolua_new((View)());", "Mtolua_new((Figure)())"):
            with self.assertRaises(gen_bindings.GenError, msg=left):
                gen_bindings.verify_engine_classes(code + left, "Probe", ["View", "Figure"])
        with self.assertRaises(gen_bindings.GenError):
            gen_bindings.verify_engine_classes(code.replace("lmbindings::DynamicObject<View,", "Base<"), "Probe",
                                               ["View", "Figure"])
        with self.assertRaises(gen_bindings.GenError):
            gen_bindings.verify_engine_classes(code.replace("if (self) self->release();", "Mtolua_delete(self);"),
                                               "Probe", ["View", "Figure"])
        with self.assertRaises(gen_bindings.GenError):
            gen_bindings.verify(code + '!tolua_isusertype(tolua_S,2,"LUA_FUNCTION",0,&tolua_err)')

    def test_a_description_without_type_names_is_refused(self):
        with self.assertRaises(gen_bindings.GenError):
            self.generate(PACKAGE.replace("// usertype", "// type"))

    def test_output_a_rule_did_not_reach_is_refused(self):
        code = self.generate()
        for left in ("int x = ((int)  tolua_tonumber(tolua_S,2,0));",
                     "Record* r = (Record*)  tolua_tousertype(tolua_S,2,0);",
                     "tolua_pushcppstring(tolua_S,(const char*)s);",
                     "tolua_pushstring(tolua_S,(const char*)self->key);",
                     "strncpy((char*)self->key,(const char*)tolua_tostring(tolua_S,2,0),8-1);"):
            with self.assertRaises(gen_bindings.GenError, msg=left):
                gen_bindings.verify(code + left)
        with self.assertRaises(gen_bindings.GenError):
            gen_bindings.verify(code.replace("lmbindings::releaseBox(tolua_S,1);", ""))
        with self.assertRaises(gen_bindings.GenError):
            gen_bindings.verify_refusals(code.replace("probe::kept(self)", "other(self)"), "Probe",
                                         [("Record", "probe::kept")])
        with self.assertRaises(gen_bindings.GenError, msg="a refusal needs a delete to refuse"):
            self.generate(PACKAGE + "// refused delete Entry by probe::kept\n")
        with self.assertRaises(gen_bindings.GenError, msg="a refusal line names its function"):
            self.generate(PACKAGE + "// refused delete Record\n")
        for rule in ("lmbindings::markScriptMade(tolua_S,lua_gettop(tolua_S));", "lmbindings::guardOwnership(tolua_S);"):
            with self.assertRaises(gen_bindings.GenError, msg=rule):
                gen_bindings.verify(code.replace(rule, ""))


if __name__ == "__main__":
    unittest.main()
