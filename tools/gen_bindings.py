#!/usr/bin/env python3
"""Generates a script-binding package from its description (.pkg) with tolua++'s generator.

    gen_bindings.py --out <dir> --tolua <tolua++5.1> --name <Package> --root <dir> <file.pkg>

runs `tolua++5.1 -n <Package>` in <root> (the folder that the description's $pfile paths are
relative to) and writes <out>/<Package>.cpp, rewritten so that the package keeps the rules of
the hand-written safety layer (client/bindings/BindingSupport.h), which the source includes:

- type names: exactly the description's "// usertype <name>" lines, in their order (tolua++
  registers every type it meets, engine classes that the package only names included);
- results of the types on "// engine object <name>" lines are pushed as engine objects
  (cocos2d::LuaPushEngineObject), whose userdata the engine empties when it destroys them;
- the classes on "// engine class <name>" lines are reference-counted: new gives the script one
  reference of a new object (lmbindings::newEngineObject: made by the class's create where it has
  one), pushed as an engine object; delete and the collector give that reference back
  (release) instead of destroying the object under its other owners; a class whose base no
  package registers still answers the class call (lmbindings::useCommonClassEvents); its
  objects are taken from userdata by their dynamic type from cocos2d::CCObject;
- "// dynamic type <class> from <root>" lines: the class's objects are taken from userdata by
  their dynamic type from that polymorphic root (lmbindings::DynamicObject), so a method reached
  through tolua.cast of another object of the root finds no self and raises;
- a handler argument (LUA_FUNCTION) stores a Lua function under a new handler id
  (cocos2d::LuaStoreHandler); any other value gives 0 and stores nothing;
- a member bound to a function of the safety layer (tolua_outside) names its Lua name in its
  errors;
- "// hand-bound <function>[ with <namespace>]: <expression>" lines: the generated function
  of that name is left out (TOLUA_DISABLE_<function>) and one returning the expression of the
  safety layer (on the state L) takes its place, the namespace's names in scope;
- "// refused delete <class> by <function>" lines: that class's delete first asks the safety
  layer's function (which takes the object) whether the object is one the program keeps; its
  text, when it gives one, is raised and nothing is freed;
- constructors ignore their arguments;
- delete: nothing for a nil or absent self; the userdata is emptied with the object
  (lmbindings::releaseBox), so a second delete or a later use is the "invalid 'self'" error;
- objects taken from userdata go through lmbindings::Object<T>::at, which sees an interface
  part at its own address; a value argument or assigned value whose object is gone raises;
- the getters and setters check their object's class, as the methods do;
- a member or a method's result handed out by reference keeps its owner alive
  (lmbindings::pushInside); getters read constant objects too, setters write only others;
- a class has delete only where the description declares a destructor, and one that scripts
  own through new_local always has a collector;
- numbers (array indices too) are converted with their range checked (lmbindings::toNumber):
  NaN, infinities and numbers past the target's range never reach a C++ conversion;
- standard strings reach Lua, and come from it, with all their bytes;
- a character array member is read up to its first zero byte but never past its end
  (lmbindings::pushChars), and written from a string, a number or nil only, at most its length
  less one byte, the rest zeroed (lmbindings::copyChars);
- a copy of a type that is no bound class is freed by its own collector;
- an object a script makes with new is marked as the script's (lmbindings::markScriptMade):
  only those may be handed to the collector by tolua.takeownership, which the open function
  replaces by the guarded one (lmbindings::guardOwnership).

A member the description marks with TOLUA_DISABLE in the safety layer is bound by hand there;
the generated function of that name is left out by the preprocessor.
Exits 1 with a message when tolua++ fails or the output does not have the expected shape.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile


class GenError(Exception):
    pass


def marked(pkg_path, mark):
    """The names of the description's "// <mark> <name>" lines, in order."""
    names = []
    with open(pkg_path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"\s*//\s*" + mark + r"\s+(.+?)\s*$", line)
            if m:
                names.append(m.group(1))
    return names


def replace_reg_types(code, names):
    m = re.search(r"(static void tolua_reg_types \(lua_State\* tolua_S\)\n\{\n)(.*?)(\n\}\n)", code, re.S)
    if not m:
        raise GenError("no tolua_reg_types in the generated code")
    body = "\n".join(f' tolua_usertype(tolua_S,"{n}");' for n in names)
    return code[:m.start(2)] + body + code[m.end(2):]


def attach_copy_collectors(code):
    """Collectors tolua++ wrote for copies of types that are no bound class, which it never
    attaches: set as those types' collectors after the type names are registered."""
    collectors = re.findall(r"static int (tolua_collect_\w+) \(lua_State\* tolua_S\)\n\{\n (.+?)\* self", code)
    extra = []
    for fn, ctype in collectors:
        if re.search(r"tolua_cclass\(tolua_S,[^;]*," + fn + r"\)", code):
            continue
        extra.append(f' lmbindings::setCollector(tolua_S,"{ctype.strip()}",{fn});')
    if not extra:
        return code
    anchor = " tolua_reg_types(tolua_S);\n"
    if anchor not in code:
        raise GenError("no tolua_reg_types call in the open function")
    return code.replace(anchor, anchor + "\n".join(extra) + "\n", 1)


def fix_deletes(code):
    def one(m):
        body = m.group(0)
        body = body.replace("{\n#ifndef TOLUA_RELEASE\n tolua_Error tolua_err;",
                            "{\n if (lua_isnoneornil(tolua_S,1)) return 0;\n#ifndef TOLUA_RELEASE\n tolua_Error tolua_err;", 1)
        body = body.replace("  Mtolua_delete(self);", "  lmbindings::releaseBox(tolua_S,1);\n  Mtolua_delete(self);", 1)
        return body
    return re.sub(r"static int tolua_\w+_delete00\(lua_State\* tolua_S\)\n\{.*?\n\}\n", one, code, flags=re.S)


def fix_constructors(code):
    """A constructor ignores the arguments it is given."""
    def one(m):
        return re.sub(r" \|\|\n\s*!tolua_isnoobj\(tolua_S,2,&tolua_err\)", "", m.group(0), count=1)
    return re.sub(r"static int tolua_\w+_new00(_local)?\(lua_State\* tolua_S\)\n\{.*?\n\}\n", one, code, flags=re.S)


OBJECT = r"\((const )?([A-Za-z_][\w:<>, *]*?)\*\)\s+tolua_tousertype\(tolua_S,(\d+),0\)"


def fix_accessors(code):
    """The getters and setters: the object's class is checked; references keep their owner."""
    def one(m):
        kind, body = m.group(1), m.group(0)
        if '".self"' in body:
            # An array's element: its object is the array's proxy's, the index range-checked,
            # and a value of another kind is refused as for any member.
            body = body.replace("tolua_index = (int)tolua_tonumber(tolua_S,2,0);",
                                "tolua_index = lmbindings::toNumber<int>(tolua_S,2,0);")
            if kind == "set":
                assign = re.search(r"\n( +)self->\w+\[tolua_index\] = ([^\n]*)", body)
                if not assign:
                    raise GenError("an array setter without its assignment")
                check = ("lmbindings::assignedNumber(tolua_S,3)" if "tolua_tonumber(tolua_S,3" in assign.group(2)
                         else "lmbindings::assignedString(tolua_S,3)" if re.search(r"to(cpp)?string\(tolua_S,3", assign.group(2))
                         else None)
                if check:
                    body = body.replace(assign.group(0), f"\n{assign.group(1)}if (!{check}) return 0;{assign.group(0)}", 1)
            return body
        named = re.search(r"in accessing variable '([^']*)'", body)
        if not named:
            raise GenError("an accessor without its variable's name")
        member = named.group(1)
        # A getter reads a constant object too; a setter writes only one that is not.
        checked = "const " if kind == "get" else ""
        body = re.sub(r"(\w[\w:<>, ]*?)\* self = \(\1\*\)\s+tolua_tousertype\(tolua_S,1,0\);",
                      lambda s: f'{s.group(1)}* self = lmbindings::memberSelf<{s.group(1)}>'
                                f'(tolua_S,"{checked}{s.group(1)}","{member}");', body, count=1)
        if kind == "get":
            body = body.replace("tolua_pushusertype(tolua_S,(void*)", "lmbindings::pushInside(tolua_S,(void*)")
        return body
    return re.sub(r"/\* (get|set) function: (\S+) of class .*?\n\}\n", one, code, flags=re.S)


def push_engine_objects(code, types):
    """Results of engine classes are remembered as the engine's (cleared when it destroys them)."""
    for t in types:
        code = code.replace(f'tolua_pushusertype(tolua_S,(void*)tolua_ret,"{t}");',
                            f'cocos2d::LuaPushEngineObject(tolua_S,tolua_ret,"{t}");')
    return code


def fix_handlers(code):
    """A handler argument is a Lua function kept under a new handler id, not a userdata."""
    code = re.sub(r'\(tolua_isvaluenil\(tolua_S,\d+,&tolua_err\) \|\| '
                  r'!tolua_isusertype\(tolua_S,\d+,"LUA_FUNCTION",0,&tolua_err\)\) \|\|\n\s*', "", code)
    return re.sub(r"LUA_FUNCTION (\w+) = \*\(\(LUA_FUNCTION\*\)\s+tolua_tousertype\(tolua_S,(\d+),0\)\);",
                  r"LUA_FUNCTION \1 = cocos2d::LuaStoreHandler(tolua_S,\2);", code)


def fix_engine_classes(code, name, classes):
    """Reference-counted classes: the script holds one reference, which delete and the collector
    give back."""
    for c in classes:
        code = code.replace(f"({c}*)  Mtolua_new(({c})())", f"lmbindings::newEngineObject<{c}>()")
        for fn in (f"tolua_{name}_{c}_delete00", f"tolua_collect_{c}"):
            m = re.search(r"static int " + fn + r" ?\(lua_State\* tolua_S\)\n\{.*?\n\}\n", code, re.S)
            if m:
                body = m.group(0).replace("Mtolua_delete(self);", "if (self) self->release();")
                code = code[:m.start()] + body + code[m.end():]
        code = add_engine_object_rule(code, c)
        code = re.sub(r'(\n( +)tolua_cclass\(tolua_S,"' + re.escape(c) + r'","' + re.escape(c) + r'",[^;]*;)',
                      lambda m: f'{m.group(1)}\n{m.group(2)}lmbindings::useCommonClassEvents(tolua_S,"{c}");', code)
    return code


def dynamic_rule(cls, root):
    return f"template <>\nstruct lmbindings::Object<{cls}> : lmbindings::DynamicObject<{cls}, {root}> {{}};\n"


def add_engine_object_rule(code, cls, root="cocos2d::CCObject"):
    """The class's objects are read from userdata through their polymorphic root, by dynamic type."""
    rule = dynamic_rule(cls, root)
    for anchor in ("/* function to release collected object via destructor */", "/* function to register type */"):
        if anchor in code:
            return code.replace(anchor, rule + anchor, 1)
    raise GenError("no place for the engine classes' object rule")


def fix_outside_names(code):
    """A member bound to a function of the safety layer is named by its Lua name."""
    return re.sub(r"(invalid 'self' in function ')[\w:]+::(\w+)'", r"\1\2'", code)


def marked_forms(pkg, mark, pattern, form):
    """The groups of the description's "// <mark> ..." lines, each of the form given."""
    found = []
    for line in marked(pkg, mark):
        m = re.fullmatch(pattern, line)
        if not m:
            raise GenError(f"{pkg}: '// {mark} {line}' is not '{form}'")
        found.append(m.groups())
    return found


def hand_bound(pkg):
    """(function, namespace or None, expression) of each "// hand-bound" line."""
    return marked_forms(pkg, "hand-bound", r"(\w+)(?: with ([\w:]+))?: (.+)",
                        "<function>[ with <namespace>]: <expression>")


def refused_deletes(pkg):
    """(class, refusal function) of each "// refused delete" line."""
    return marked_forms(pkg, "refused delete", r"(\S+) by (\S+)", "<class> by <function>")


def dynamic_types(pkg):
    """(class, polymorphic root) of each "// dynamic type" line."""
    return marked_forms(pkg, "dynamic type", r"(\S+) from (\S+)", "<class> from <root>")


def bind_by_hand(code, bound):
    """The members the safety layer binds: each replaces the generated function of its name."""
    if not bound:
        return code
    blocks = []
    for fn, namespace, expression in bound:
        if f"#ifndef TOLUA_DISABLE_{fn}\n" not in code:
            raise GenError(f"no generated function {fn} to bind by hand")
        using = f"  using namespace {namespace};\n" if namespace else ""
        blocks.append(f"#define TOLUA_DISABLE_{fn}\nstatic int {fn}(lua_State* L) {{\n{using}  return {expression};\n}}\n")
    anchor = "/* function to register type */"
    if anchor not in code:
        raise GenError("no type registration in the generated code")
    return code.replace(anchor, "\n".join(blocks) + "\n" + anchor, 1)


def delete_function(name, cls):
    return "tolua_" + name + "_" + re.sub(r"\W", "_", cls) + "_delete00"


REFUSAL = "  if (const char* refused = {0}(self)) {{\n   tolua_error(tolua_S,refused,NULL);\n   return 0;\n  }}\n"


def refuse_deletes(code, name, pairs):
    """A delete the safety layer refuses for the program's own objects asks it before freeing."""
    for cls, refusal in pairs:
        fn = delete_function(name, cls)
        m = re.search(r"static int " + fn + r"\(lua_State\* tolua_S\)\n\{.*?\n\}\n", code, re.S)
        if not m or "  lmbindings::releaseBox(tolua_S,1);" not in m.group(0):
            raise GenError(f"no delete of {cls} to refuse")
        body = m.group(0).replace("  lmbindings::releaseBox(tolua_S,1);",
                                  REFUSAL.format(refusal) + "  lmbindings::releaseBox(tolua_S,1);", 1)
        code = code[:m.start()] + body + code[m.end():]
    return code


def fix_results(code):
    """A method's result that refers into an object keeps that object alive."""
    return code.replace("tolua_pushusertype(tolua_S,(void*)&tolua_ret,", "lmbindings::pushInside(tolua_S,(void*)&tolua_ret,")


def fix_reference_arguments(code):
    """An object taken by reference is read through its pointer at the call: one whose object is
    gone raises first, as a value argument does."""
    def one(m):
        body = m.group(0)
        for ctype, name, target, index in re.findall(
                r"(\w[\w:<>, ]*\*) (\w+) = \(lmbindings::Object<(.+?)>::at\(tolua_S,(\d+)\)\);", body):
            if re.search(r"[(,]\*" + name + r"[,)]", body):
                body = body.replace(f"{ctype} {name} = (lmbindings::Object<{target}>::at(tolua_S,{index}));",
                                    f"{ctype} {name} = &lmbindings::valueAt<{target}>(tolua_S,{index});")
        return body
    return re.sub(r"static int tolua_\w+\(lua_State\* tolua_S\)\n\{.*?\n\}\n", one, code, flags=re.S)


def add_missing_collectors(code):
    """A class that scripts own through new_local is freed by its own collector: tolua++ writes
    none, or leaves it unattached, for a class without a destructor (and the runtime's default
    would free() it)."""
    extra = []
    for lname, ctype in re.findall(r'tolua_cclass\(tolua_S,"([^"]+)","([^"]+)","[^"]*",NULL\);', code):
        if f'tolua_function(tolua_S,"new_local",' not in _module_of(code, lname):
            continue
        fn = "tolua_collect_" + re.sub(r"\W", "_", ctype)
        if f"static int {fn} (lua_State* tolua_S)" not in code:
            extra.append(f"static int {fn} (lua_State* tolua_S)\n{{\n {ctype}* self = ({ctype}*) "
                         f"tolua_tousertype(tolua_S,1,0);\n\tMtolua_delete(self);\n\treturn 0;\n}}\n")
        code = re.sub(r'(tolua_cclass\(tolua_S,"' + re.escape(lname) + r'","' + re.escape(ctype) + r'","[^"]*",)NULL\);',
                      r"\g<1>" + fn + ");", code)
    if extra:
        code = code.replace("/* function to register type */", "\n".join(extra) + "\n/* function to register type */", 1)
    return code


def _module_of(code, lname):
    start = code.find(f'tolua_beginmodule(tolua_S,"{lname}");')
    return code[start:code.find("tolua_endmodule(tolua_S);", start)] if start >= 0 else ""


def fix_objects(code):
    code = re.sub(r"\*\(\(" + OBJECT[2:] + r"\)",
                  lambda m: f"lmbindings::valueAt<{m.group(1) or ''}{m.group(2)}>(tolua_S,{m.group(3)})", code)
    return re.sub(OBJECT, lambda m: f"lmbindings::Object<{m.group(1) or ''}{m.group(2)}>::at(tolua_S,{m.group(3)})",
                  code)


def fix_numbers(code):
    code = re.sub(r"\(\(\s*([A-Za-z_][\w: ]*?)\)\s+tolua_tonumber\(tolua_S,(\d+),([^()]*)\)\)",
                  lambda m: f"lmbindings::toNumber<{m.group(1).strip()}>(tolua_S,{m.group(2)},{m.group(3)})", code)
    code = re.sub(r"\(\((?:const )?std::string\)\s+tolua_tocppstring\(tolua_S,(\d+),[^()]*\)\)",
                  lambda m: f"lmbindings::toCppString(tolua_S,{m.group(1)})", code)
    return re.sub(r"tolua_pushcppstring\(tolua_S,\(const char\*\)(.+?)\);",
                  lambda m: f"lmbindings::pushString(tolua_S,{m.group(1)});", code)


def fix_char_arrays(code):
    """tolua++ reads a character array with strlen (past its end when no zero byte is in it) and
    writes one from a table check and a strncpy of a value that may be no string."""
    code = re.sub(r"tolua_pushstring\(tolua_S,\(const char\*\)self->(\w+)\);",
                  lambda m: f"lmbindings::pushChars(tolua_S,self->{m.group(1)},sizeof(self->{m.group(1)}));", code)

    def setter(m):
        body = m.group(0)
        copy = re.search(r"strncpy\(\(char\*\)\s*self->(\w+),\(const char\*\)tolua_tostring\(tolua_S,2,0\),(\w+)-1\);",
                         body)
        if not copy:
            return body
        body = body.replace("if (!tolua_istable(tolua_S,2,0,&tolua_err))", "if (!tolua_isstring(tolua_S,2,0,&tolua_err))", 1)
        # The native array's own size: the description's may differ from it.
        name = copy.group(1)
        return body.replace(copy.group(0), f"lmbindings::copyChars(tolua_S,2,self->{name},sizeof(self->{name}));")
    return re.sub(r"/\* set function: .*?\n\}\n", setter, code, flags=re.S)


def guard_ownership(code):
    """new's object is the script's own: the only kind tolua.takeownership may hand to the
    collector (the runtime's would hand it any object, the program's own included)."""
    push = re.compile(r'\n( +)(tolua_pushusertype\(tolua_S,\(void\*\)tolua_ret,"[^"]+"\);|'
                      r'cocos2d::LuaPushEngineObject\(tolua_S,tolua_ret,"[^"]+"\);)')

    def one(m):
        body = m.group(0)
        return push.sub(lambda p: f"\n{p.group(1)}{p.group(2)}\n{p.group(1)}lmbindings::markScriptMade(tolua_S,lua_gettop(tolua_S));",
                        body, count=1)
    code = re.sub(r"static int tolua_\w+_new\d\d\(lua_State\* tolua_S\)\n\{.*?\n\}\n", one, code, flags=re.S)
    return code.replace("\n tolua_open(tolua_S);\n", "\n tolua_open(tolua_S);\n lmbindings::guardOwnership(tolua_S);\n", 1)


def drop_luaopen(code):
    return re.sub(r"\n#if defined\(LUA_VERSION_NUM\).*?#endif\n", "\n", code, flags=re.S)


def verify(code):
    """Every rule reached every place it is for: tolua++'s output of another version would
    otherwise pass through unchanged."""
    left = [("a number converted by a cast", r"\)\s*tolua_tonumber\("),
            ("an object taken by a cast", r"\btolua_tousertype\(tolua_S,"),
            ("a string pushed without its length", r"tolua_pushcppstring\("),
            ("a string read without its length", r"\(std::string\)\s+tolua_tocppstring\("),
            ("a character array read without its bound", r"tolua_pushstring\(tolua_S,\(const char\*\)self->"),
            ("a character array written by strncpy", r"\bstrncpy\(")]
    left.append(("a handler argument taken as a userdata", r'tolua_isusertype\(tolua_S,\d+,"LUA_FUNCTION"'))
    for what, pattern in left:
        if re.search(pattern, code):
            raise GenError(f"{what} is left in the output")
    for fn in re.findall(r"static int (tolua_\w+_delete00)\(lua_State\* tolua_S\)\n\{.*?\n\}\n", code, re.S):
        body = re.search(r"static int " + fn + r"\(lua_State\* tolua_S\)\n\{.*?\n\}\n", code, re.S).group(0)
        if "lmbindings::releaseBox" not in body or "lua_isnoneornil" not in body:
            raise GenError(f"{fn} does not empty its userdata")
    for fn, body in re.findall(r"static int (tolua_\w+_new\d\d)\(lua_State\* tolua_S\)\n(\{.*?\n\}\n)", code, re.S):
        if "lmbindings::markScriptMade" not in body:
            raise GenError(f"{fn} does not mark its object as the script's")
    if "tolua_open(tolua_S);" in code and "lmbindings::guardOwnership(tolua_S);" not in code:
        raise GenError("the open function leaves tolua.takeownership unguarded")
    for body in re.findall(r"/\* [gs]et function: .*?\n\}\n", code, re.S):
        if "self" in body and "lmbindings::memberSelf" not in body and '".self"' not in body:
            raise GenError("an accessor that does not check its object's class")


def verify_engine_classes(code, name, classes):
    for c in classes:
        for fn in (f"tolua_{name}_{c}_delete00", f"tolua_collect_{c}"):
            m = re.search(r"static int " + fn + r" ?\(lua_State\* tolua_S\)\n\{.*?\n\}\n", code, re.S)
            if m and "Mtolua_delete" in m.group(0):
                raise GenError(f"{fn} destroys a reference-counted object")
        if dynamic_rule(c, "cocos2d::CCObject") not in code:
            raise GenError(f"objects of {c} are not read by their dynamic type")
        if f"Mtolua_new(({c})())" in code:
            raise GenError(f"new of {c} is not the script's reference")


def verify_refusals(code, name, pairs):
    for cls, refusal in pairs:
        fn = delete_function(name, cls)
        m = re.search(r"static int " + fn + r"\(lua_State\* tolua_S\)\n\{.*?\n\}\n", code, re.S)
        body = m.group(0) if m else ""
        check = REFUSAL.format(refusal)
        if check not in body or body.index(check) > body.index("lmbindings::releaseBox(tolua_S,1);"):
            raise GenError(f"the delete of {cls} frees what {refusal} refuses")


def generate(tolua, name, root, pkg):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, name + ".cpp")
        # -D: a class has delete only where its description declares a destructor.
        run = subprocess.run([tolua, "-D", "-n", name, "-o", out, os.path.abspath(pkg)], cwd=root,
                             capture_output=True, text=True)
        if run.returncode != 0 or not os.path.exists(out):
            raise GenError(f"{pkg}: tolua++ failed:\n{run.stdout}{run.stderr}")
        with open(out, encoding="utf-8") as f:
            code = f.read()
    code = re.sub(r"\*\* Generated automatically by tolua\+\+-[\d.]+ on .*\n",
                  f"** Generated by tools/gen_bindings.py with tolua++ from {os.path.basename(pkg)}; do not edit.\n",
                  code)
    types = marked(pkg, "usertype")
    if not types:
        raise GenError(f"{pkg}: no '// usertype <name>' lines")
    code = add_missing_collectors(code)
    code = attach_copy_collectors(code)
    code = replace_reg_types(code, types)
    code = fix_deletes(code)
    code = refuse_deletes(code, name, refused_deletes(pkg))
    code = bind_by_hand(code, hand_bound(pkg))
    code = fix_constructors(code)
    code = fix_accessors(code)
    code = fix_results(code)
    code = fix_handlers(code)
    code = fix_objects(code)
    code = fix_reference_arguments(code)
    code = fix_numbers(code)
    code = fix_char_arrays(code)
    engine_classes = marked(pkg, "engine class")
    code = fix_engine_classes(code, name, engine_classes)
    for cls, root in dynamic_types(pkg):
        code = add_engine_object_rule(code, cls, root)
    code = push_engine_objects(code, marked(pkg, "engine object") + engine_classes)
    code = fix_outside_names(code)
    code = guard_ownership(code)
    code = drop_luaopen(code)
    verify(code)
    verify_engine_classes(code, name, engine_classes)
    verify_refusals(code, name, refused_deletes(pkg))
    return code


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--tolua", required=True)
    ap.add_argument("--name", required=True)
    ap.add_argument("--root", required=True, help="the folder the $pfile paths are relative to")
    ap.add_argument("package")
    args = ap.parse_args()
    try:
        code = generate(args.tolua, args.name, args.root, args.package)
        os.makedirs(args.out, exist_ok=True)
        path = os.path.join(args.out, args.name + ".cpp")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                if f.read() == code:
                    return 0
        with open(path, "w", encoding="utf-8") as f:
            f.write(code)
    except (GenError, OSError) as e:
        print(f"gen_bindings: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
