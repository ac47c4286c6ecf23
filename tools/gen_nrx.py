#!/usr/bin/env python3
"""Generates the message classes and structures of one protocol family, with their
big-endian codecs, from a compact description.

Usage: gen_nrx.py --out DIR FAMILY.msg
       gen_nrx.py --check FAMILY.msg...   (reads only; reports each description's first fault)
       gen_nrx.py --folder FAMILY.msg...  (prints each family's folder: gen/<layer>/<family>)
       gen_nrx.py --out DIR --fieldwise FAMILY.msg
                                          (family <Name>Fieldwise, every field coded on its own:
                                           the reference the tests compare the run form with)
Writes DIR/<stem>.h, DIR/<stem>.cpp (the codecs) and DIR/<stem>Registry.cpp (one registry
entry per structure, with a sample filler, for the generic tests, fuzzing and benchmarks).
DIR is the family's folder under the include root (--folder names it); the generated files
include each other, and the families they use, by that folder ("gen/sdk/LookoutEye/...").
The buffer forms of every structure and the message class operations come from the shared
bases in sdk/NewMsgPara/NrxStruct.h; a structure's generated code is its field codecs.
Consecutive fields of fixed size (integers, fixed integer arrays) form a run coded after one
bounds check, and a counted integer array, or an array of structures of such fields only, is
checked once for all its elements; where the buffer ends inside one, its fields are coded one
by one, so results and bytes are those of field-by-field coding. The leading elements of a
long tag-length-value array are coded with the cursor held in locals, the rest one by one.
The fast forms copy a text in the same pass that finds, or checks, its end
(sdk/NewMsgPara/WireText.h).
A fast form that other fast forms of the source call (a union, a tag-length-value value, a
structure behind a size or in an array of unfixed size) has an inline body, <form>Inline, that
they and the out-of-line form call: the optimiser codes it in place where that is cheaper,
without repeating the version cut, the saved registers and the call; a build at -Og keeps the
calls. Structures of other families are called out of line.
Inside a run, four adjacent 32-bit or eight adjacent 16-bit integers are swapped 16 bytes at
a time (sdk/NewMsgPara/WireLanes.h); two 64-bit ones cost no less that way than one by one.
A counted array of structures whose integers all have one such width and lie in memory as on
the wire is coded in the fast forms as the array of those integers, the same way.
Every counted byte string whose count counts it alone, and every text, gets a bounded setter
set_<field>(...): it copies at most what the field takes (its max=, else its capacity; a text
keeps room for its NUL), sets the count, and returns false when the value was cut.
Exits with status 1 and "file:line: message" on a malformed description, and on a second
description of a family name among the descriptions of one run (or through `use`).

Description ('#' starts a comment; one item a line):

  family <Name>                  first line; also the C++ namespace unless `namespace` says
  namespace <a::b>               C++ namespace of the family
  source <path>                  source name written into the failure traces
  pack_room caller|fixed         capacity of the buffer-form pack: the caller's size, or
                                 32766 bytes (never more than the caller's size)
  short_body accept|strict       whether Unpack of a message class turns -2 into 0
  visualize generated|base       whether message classes override Visualize
  dump_elements yes|no           whether array dumps list their elements
  dump_newline yes|no            whether every dump line ends in a line feed whatever
                                 separator is given
  i8_dump signed|unsigned        an int8 dumps as its sign-widened value or its byte
  byte_dump signed|unsigned      bytes of byte strings likewise
  u64_dump signed|unsigned       conversion of uint64 values in dumps
  use <file.msg>                 makes the structures of another family usable here
  alias <Name> <Type>            another name for a structure of one layout and one codec

  struct <Name> [outer] [room <N>] [version <current> <base>] [ops <op>,...]
  message <Name> [record] [accept|strict] [room <N>] [version <current> <base>] [ops <op>,...]
      <field lines>
  end
  union <Name> [version <current> <base>] [ops <op>,...]
      member <value>[,<value>...] <Type> <name> [label=<text>]
  end

  A `message` derives from NOVA::CMsgPara; `record` makes it obey the version rule of
  records instead of ignoring the version as outermost structures do (`outer` does the same
  for a plain struct). ops: pack, unpack, construct, visualize (all by default).
  room <N> caps the buffer-form pack at N bytes whatever room the caller gives (a frame
  that always travels in a buffer of N bytes).
  A union gets a table of its selector values (kSelectors) and hasMember(selector); with
  pack and unpack it also gets a registry entry <Name>BySelector whose wire form is the
  selector (int64) followed by the member's bytes, so generic suites and fuzzing reach every
  member through the union.

Field lines: <kind> <name>[<N>][<M>] [= <default>] [<attribute>=<value>]...
  (a default on a fixed integer array fills every element; a count may default to 0 to N;
  a text takes a quoted default, = "0", which every text of an array of them gets)
  kinds: i8 u8 i16 u16 i32 u32 i64 u64   integers (a dimension makes an array of them)
         bytes                           byte string (raw bytes, one block copy)
         text                            NUL-terminated text of capacity N (aszX[M][N]: M texts);
                                         a text refused with -5 keeps its copied bytes, but
                                         its last character is set to NUL
         novatlv                         NOVAPARA::NOVATLV elements (owning their values)
         <Struct>                        nested structure, or array of them
         <Union>                         union member chosen by select=
  attributes:
    count=<field>     an earlier integer field holds the number of elements (else the
                      array is fixed: exactly N elements on the wire)
    select=<field>    the earlier field whose value chooses the union member
    size=<field>      the field just before holds the byte size of this value, patched by
                      pack; unpack reads exactly that many bytes (tag-length-value form)
    short=empty       with size=: a value that ends early is accepted only when its size is
                      0 (by default, like a record, when it ends at a field boundary)
    short=consumed    with size=: a value that ends early is accepted whenever it read all
                      the announced bytes, even after a count whose elements never came
    declared=<field>  like size= for pack; unpack only checks that that many bytes remain
                      (a negative size never does) and reads the value from the stream
                      itself, skipping nothing: a declared length that is a check only
    heading=yes       on a union: the dump prints the field's label first and the member
                      one level deeper
    label=<text>      dump label (default: the field name in square brackets)
    fmt=<printf>      dump format of an integer value
    efmt=<printf>     dump format of each array element
    max=<N>           on a counted array: the largest count, below the capacity (a count
                      above it is refused with -7, as one above the capacity is)
    secret=yes        on a byte string: the dump shows its header (with the length), never
                      its bytes, so keys and tokens stay out of logs; on a single integer:
                      the dump shows its label and "***", never the number
    block=yes         on an integer array, fixed or counted: coded as one block, so a short
                      input or output codes none of it (else element by element)
    fill_max=<N>      on a count: the largest count the registry's random filler uses (for
                      records whose full size would not fit the packing room)
"""
import argparse
import os
import re
import sys

IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
QUAL = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*$")
FIELD = re.compile(r"^([A-Za-z_][A-Za-z0-9_:]*)\s+([A-Za-z_][A-Za-z0-9_]*)((?:\[[^\]]*\])*)\s*(.*)$")
FIXED_ROOM = 32766
OPS = ("pack", "unpack", "construct", "visualize")

INT_TYPES = {
    # kind: (C type, bytes, signed, write call, read type)
    "i8": ("int8_t", 1, True),
    "u8": ("uint8_t", 1, False),
    "i16": ("int16_t", 2, True),
    "u16": ("uint16_t", 2, False),
    "i32": ("int32_t", 4, True),
    "u32": ("uint32_t", 4, False),
    "i64": ("int64_t", 8, True),
    "u64": ("uint64_t", 8, False),
}
UNSIGNED_OF = {1: "uint8_t", 2: "uint16_t", 4: "uint32_t", 8: "uint64_t"}
WRITE_OF = {1: "writeU8", 2: "writeU16", 4: "writeU32", 8: "writeU64"}
READ_OF = {1: "readU8", 2: "readU16", 4: "readU32", 8: "readU64"}
AT_OF = {1: "writeU8At", 2: "writeU16At", 4: "writeU32At"}
GET_OF = {1: "nrxwire::Get8", 2: "nrxwire::Get16", 4: "nrxwire::Get32", 8: "nrxwire::Get64"}
PUT_OF = {1: "nrxwire::Put8", 2: "nrxwire::Put16", 4: "nrxwire::Put32", 8: "nrxwire::Put64"}


class DescError(Exception):
    pass


def int_range(kind):
    _, width, signed = INT_TYPES[kind]
    bits = width * 8
    if signed:
        return -(1 << (bits - 1)), (1 << (bits - 1)) - 1
    return 0, (1 << bits) - 1


def parse_int(text, where):
    try:
        return int(text, 0)
    except ValueError:
        raise DescError(f"{where}: bad integer '{text}'")


class Field:
    def __init__(self, where, kind, name, dims, default, attrs):
        self.where = where
        self.kind = kind
        self.name = name
        self.dims = dims
        self.default = default
        self.count = attrs.pop("count", None)
        self.select = attrs.pop("select", None)
        self.size = attrs.pop("size", None)
        self.label = attrs.pop("label", None) or f"[{name}]"
        self.fmt = attrs.pop("fmt", None)
        self.efmt = attrs.pop("efmt", None)
        self.fill_max = attrs.pop("fill_max", None)
        self.short = attrs.pop("short", None)
        self.block = attrs.pop("block", None)
        self.declared = attrs.pop("declared", None)
        self.heading = attrs.pop("heading", None)
        self.secret = attrs.pop("secret", None)
        self.max = attrs.pop("max", None)
        if attrs:
            raise DescError(f"{where}: unknown attribute '{sorted(attrs)[0]}'")
        self.type = None  # Struct or Union for nested kinds
        self.count_field = None
        self.select_field = None
        self.size_field = None
        self.is_count = False  # some array counts by this field
        self.count_max = None  # smallest capacity among the arrays it counts, within its type
        self.selects = []  # unions selected by this field
        self.is_size = False
        self.counted = []  # arrays counted by this field

    @property
    def cap(self):
        """The largest count of a counted array: its max= where given, else its capacity."""
        return self.max if self.max is not None else self.dims[0]


class Struct:
    def __init__(self, where, name, family):
        self.where = where
        self.name = name
        self.family = family
        self.is_message = False
        self.outer = False
        self.short_body = None
        self.cur = 1
        self.base = 1
        self.ops = set(OPS)
        self.fields = []
        self.is_union = False
        self.room = None

    @property
    def qname(self):
        return f"::{self.family.namespace}::{self.name}"


class Union(Struct):
    def __init__(self, where, name, family):
        super().__init__(where, name, family)
        self.is_union = True
        self.members = []  # (values, type, name, label)


class Family:
    def __init__(self):
        self.name = None
        self.namespace = None
        self.source = None
        self.stem = None
        self.pack_room = "fixed"
        self.short_body = "accept"
        self.visualize = "generated"
        self.dump_elements = True
        self.dump_newline = False
        self.i8_dump = "signed"
        self.byte_dump = "unsigned"
        self.u64_dump = "unsigned"
        self.types = {}  # name -> Struct/Union, own and used
        self.own = []  # own structs/unions in order
        self.uses = []  # used families
        self.aliases = []  # (name, type) in order


def parse_header_words(words, where, allowed):
    """Parses '[outer] [record] [accept|strict] [version C B] [ops a,b]'."""
    out = {"flags": set(), "version": None, "ops": None, "room": None}
    i = 0
    while i < len(words):
        w = words[i]
        if w == "version":
            if i + 2 >= len(words):
                raise DescError(f"{where}: expected 'version <current> <base>'")
            cur, base = parse_int(words[i + 1], where), parse_int(words[i + 2], where)
            if cur < 1 or base < 1 or base > cur:
                raise DescError(f"{where}: version needs 1 <= base <= current")
            out["version"] = (cur, base)
            i += 3
            continue
        if w == "room" and "room" in allowed:
            if i + 1 >= len(words):
                raise DescError(f"{where}: expected 'room <N>'")
            room = parse_int(words[i + 1], where)
            if room < 1 or room > FIXED_ROOM:
                raise DescError(f"{where}: room must be 1 to {FIXED_ROOM}")
            out["room"] = room
            i += 2
            continue
        if w == "ops":
            if i + 1 >= len(words):
                raise DescError(f"{where}: expected 'ops <op>,...'")
            ops = set(o for o in words[i + 1].split(",") if o)
            bad = [o for o in sorted(ops) if o not in OPS]
            if bad:
                raise DescError(f"{where}: unknown operation '{bad[0]}'")
            out["ops"] = ops | {"construct"}
            i += 2
            continue
        if w in allowed:
            out["flags"].add(w)
            i += 1
            continue
        raise DescError(f"{where}: unexpected '{w}'")
    return out


def parse(path, loading=None):
    loading = loading or []
    apath = os.path.abspath(path)
    if apath in loading:
        raise DescError(f"{path}:1: 'use' loop through {os.path.basename(path)}")
    fam = Family()
    fam.stem = os.path.splitext(os.path.basename(path))[0]
    cur = None
    family_settings = {
        "pack_room": ("caller", "fixed"),
        "short_body": ("accept", "strict"),
        "visualize": ("generated", "base"),
        "dump_elements": ("yes", "no"),
        "dump_newline": ("yes", "no"),
        "i8_dump": ("signed", "unsigned"),
        "byte_dump": ("signed", "unsigned"),
        "u64_dump": ("signed", "unsigned"),
    }
    with open(path, encoding="utf-8") as f:
        lines = f.readlines()
    for lineno, raw in enumerate(lines, 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        where = f"{path}:{lineno}"
        words = line.split()
        head = words[0]
        if fam.name is None:
            if head != "family" or len(words) != 2 or not IDENT.match(words[1]):
                raise DescError(f"{where}: expected 'family <Name>' first")
            fam.name = words[1]
            fam.namespace = words[1]
            fam.source = f"GameLogic/Protocol/{fam.stem}"
            continue
        if cur is None:
            if head == "namespace":
                if len(words) != 2 or not QUAL.match(words[1]):
                    raise DescError(f"{where}: expected 'namespace <a::b>'")
                fam.namespace = words[1]
            elif head == "source":
                if len(words) != 2:
                    raise DescError(f"{where}: expected 'source <path>'")
                fam.source = words[1]
            elif head in family_settings:
                if len(words) != 2 or words[1] not in family_settings[head]:
                    raise DescError(f"{where}: expected '{head} {'|'.join(family_settings[head])}'")
                v = words[1]
                if v in ("yes", "no"):
                    v = v == "yes"
                setattr(fam, head, v)
            elif head == "use":
                if len(words) != 2:
                    raise DescError(f"{where}: expected 'use <file.msg>'")
                upath = os.path.join(os.path.dirname(path), words[1])
                if not os.path.exists(upath):
                    raise DescError(f"{where}: no description '{words[1]}'")
                used = parse(upath, loading + [apath])
                for other in [fam] + fam.uses:
                    if used.name == other.name:
                        raise DescError(f"{where}: 'use' of a second family named '{used.name}'")
                fam.uses.append(used)
                for t in used.own:
                    fam.types.setdefault(t.name, t)
                    fam.types[t.qname[2:]] = t
                for alias, t in used.aliases:
                    fam.types.setdefault(alias, t)
            elif head == "alias":
                if len(words) != 3 or not IDENT.match(words[1]):
                    raise DescError(f"{where}: expected 'alias <Name> <Type>'")
                t = fam.types.get(words[2])
                if t is None or t.family is not fam or t.is_union:
                    raise DescError(f"{where}: alias of unknown or later structure '{words[2]}'")
                if words[1] in fam.types:
                    raise DescError(f"{where}: duplicate structure '{words[1]}'")
                fam.aliases.append((words[1], t))
                fam.types[words[1]] = t
            elif head in ("struct", "message", "union"):
                if len(words) < 2 or not IDENT.match(words[1]):
                    raise DescError(f"{where}: expected '{head} <Name>'")
                name = words[1]
                if name in [t.name for t in fam.own] or name in [a[0] for a in fam.aliases]:
                    raise DescError(f"{where}: duplicate structure '{name}'")
                if head == "union":
                    h = parse_header_words(words[2:], where, set())
                    cur = Union(where, name, fam)
                else:
                    allowed = {"outer"} if head == "struct" else {"record", "accept", "strict"}
                    h = parse_header_words(words[2:], where, allowed | {"room"})
                    cur = Struct(where, name, fam)
                    cur.room = h["room"]
                    if cur.room is not None and "pack" not in (h["ops"] or OPS):
                        raise DescError(f"{where}: room on '{name}', which does not pack")
                    cur.is_message = head == "message"
                    cur.outer = ("outer" in h["flags"]) or (cur.is_message and "record" not in h["flags"])
                    if "accept" in h["flags"] and "strict" in h["flags"]:
                        raise DescError(f"{where}: 'accept' and 'strict' together")
                    for s in ("accept", "strict"):
                        if s in h["flags"]:
                            cur.short_body = s
                if h["version"]:
                    cur.cur, cur.base = h["version"]
                if h["ops"]:
                    cur.ops = h["ops"]
            else:
                raise DescError(f"{where}: unknown line '{head}'")
            continue
        # Inside a struct, message or union block.
        if head == "end":
            if len(words) != 1:
                raise DescError(f"{where}: expected 'end'")
            finish(cur)
            fam.own.append(cur)
            fam.types[cur.name] = cur
            cur = None
            continue
        if cur.is_union:
            parse_member(cur, words, where, fam)
        else:
            parse_field(cur, line, where, fam)
    if fam.name is None:
        raise DescError(f"{path}:1: no 'family <Name>' line")
    if cur is not None:
        raise DescError(f"{cur.where}: '{cur.name}' has no 'end'")
    return fam


def parse_member(u, words, where, fam):
    if words[0] != "member" or len(words) < 4:
        raise DescError(f"{where}: expected 'member <value>[,...] <Type> <name>'")
    values = [parse_int(v, where) for v in words[1].split(",") if v]
    if not values:
        raise DescError(f"{where}: member without a selector value")
    t = fam.types.get(words[2])
    if t is None:
        raise DescError(f"{where}: unknown or later structure '{words[2]}'")
    if t.is_union or t.is_message or has_owned(t):
        raise DescError(f"{where}: union member '{words[3]}' must be a plain structure without owned values")
    if not IDENT.match(words[3]):
        raise DescError(f"{where}: bad member name '{words[3]}'")
    label = f"[{words[3]}]"
    for extra in words[4:]:
        if not extra.startswith("label="):
            raise DescError(f"{where}: unexpected '{extra}'")
        label = extra[len("label="):]
    for m in u.members:
        if m[2] == words[3]:
            raise DescError(f"{where}: duplicate member '{words[3]}'")
        dup = set(m[0]) & set(values)
        if dup:
            raise DescError(f"{where}: selector value {sorted(dup)[0]} used twice")
    u.members.append((values, t, words[3], label))


def parse_field(s, line, where, fam):
    default = None
    body = line
    m = FIELD.match(body)
    if not m:
        raise DescError(f"{where}: expected '<kind> <name>[N] [attributes]'")
    kind, name, dimtext, rest = m.groups()
    dims = [parse_int(d, where) for d in re.findall(r"\[([^\]]*)\]", dimtext)]
    for d in dims:
        if d < 1:
            raise DescError(f"{where}: dimension of '{name}' must be at least 1")
    attrs = {}
    words = rest.split()
    i = 0
    while i < len(words):
        w = words[i]
        if w == "=":
            if i + 1 >= len(words):
                raise DescError(f"{where}: '=' without a default")
            if words[i + 1].startswith('"'):
                # A text default: "..." up to the closing quote, blanks kept.
                j = i + 1
                text = words[j]
                while not (len(text) >= 2 and text.endswith('"')):
                    j += 1
                    if j >= len(words):
                        raise DescError(f"{where}: unterminated quote in the default")
                    text += " " + words[j]
                default = text[1:-1]
                if '"' in default or "\\" in default:
                    raise DescError(f"{where}: a text default holds no quote or backslash")
                i = j + 1
                continue
            default = parse_int(words[i + 1], where)
            i += 2
            continue
        if "=" not in w:
            raise DescError(f"{where}: unexpected '{w}'")
        k, _, v = w.partition("=")
        if not v:
            raise DescError(f"{where}: attribute '{k}' without a value")
        # printf formats may contain blanks when quoted: fmt=" %d"
        if v.startswith('"'):
            j = i
            text = v
            while not (len(text) >= 2 and text.endswith('"')):
                j += 1
                if j >= len(words):
                    raise DescError(f"{where}: unterminated quote in '{k}'")
                text += " " + words[j]
            v = text[1:-1]
            i = j
        if k in attrs:
            raise DescError(f"{where}: attribute '{k}' given twice")
        attrs[k] = v
        i += 1
    if any(f.name == name for f in s.fields):
        raise DescError(f"{where}: duplicate field '{name}'")
    f = Field(where, kind, name, dims, default, attrs)
    byname = {x.name: x for x in s.fields}

    if isinstance(default, str) and kind != "text":
        raise DescError(f"{where}: a quoted default applies to texts")
    if kind in INT_TYPES:
        if len(dims) > 1:
            raise DescError(f"{where}: integer arrays have one dimension")
        if default is not None:
            lo, hi = int_range(kind)
            # A fixed array's default fills every element; counted arrays start empty.
            if (dims and f.count) or not lo <= default <= hi:
                raise DescError(f"{where}: default {default} does not fit '{name}'")
    elif kind == "bytes":
        if len(dims) != 1:
            raise DescError(f"{where}: byte string '{name}' needs one dimension")
    elif kind == "text":
        if len(dims) not in (1, 2):
            raise DescError(f"{where}: text '{name}' needs [N] or [M][N]")
        if default is not None:
            if not isinstance(default, str):
                raise DescError(f"{where}: the default of text '{name}' is a quoted text")
            if len(default.encode("utf-8")) > dims[-1] - 1:
                raise DescError(f"{where}: default text does not fit '{name}' with its NUL")
    elif kind == "novatlv":
        if len(dims) > 1:
            raise DescError(f"{where}: novatlv arrays have one dimension")
    else:
        t = fam.types.get(kind)
        if t is None:
            raise DescError(f"{where}: unknown kind or later structure '{kind}'")
        if len(dims) > 1:
            raise DescError(f"{where}: structure arrays have one dimension")
        f.type = t
        if t.is_union:
            if not f.select:
                raise DescError(f"{where}: union '{name}' needs select=<field>")
            if dims:
                raise DescError(f"{where}: arrays of unions are not supported")
    if default is not None and kind not in INT_TYPES and kind != "text":
        raise DescError(f"{where}: only integers and texts take a default")
    if f.fmt is not None and (kind not in INT_TYPES or dims):
        raise DescError(f"{where}: fmt= applies to integer fields")
    if f.efmt is not None and not (kind == "bytes" or (kind in INT_TYPES and dims)):
        raise DescError(f"{where}: efmt= applies to arrays of integers and byte strings")
    if f.fill_max is not None:
        f.fill_max = parse_int(f.fill_max, where)
        if kind not in INT_TYPES or dims or f.fill_max < 0:
            raise DescError(f"{where}: fill_max= takes a count of 0 or more on an integer field")

    def earlier_int(attr, ref):
        x = byname.get(ref)
        if x is None:
            raise DescError(f"{where}: {attr}={ref} names no earlier field")
        if x.kind not in INT_TYPES or x.dims:
            raise DescError(f"{where}: {attr}={ref} must name an integer field")
        return x

    if f.count:
        if not dims:
            raise DescError(f"{where}: count= on '{name}', which is no array")
        if kind == "text" and len(dims) != 2:
            raise DescError(f"{where}: count= on text '{name}' needs [M][N]")
        f.count_field = earlier_int("count", f.count)
        c = f.count_field
        if f.max is not None:
            f.max = parse_int(f.max, where)
            if not 0 <= f.max <= dims[0]:
                raise DescError(f"{where}: max={f.max} must be 0 to the capacity {dims[0]}")
        cap = f.cap
        c.counted.append(f)
        c.is_count = True
        # The largest count the field can hold: an 8-bit count of an array of 255 reaches 127.
        cap = min(cap, int_range(c.kind)[1])
        c.count_max = cap if c.count_max is None else min(c.count_max, cap)
    elif kind == "bytes":
        raise DescError(f"{where}: byte string '{name}' needs count=<field>")
    elif f.max is not None:
        raise DescError(f"{where}: max= applies to a counted array")
    if f.select:
        if not (f.type and f.type.is_union):
            raise DescError(f"{where}: select= applies to unions")
        f.select_field = earlier_int("select", f.select)
        f.select_field.selects.append(f.type)
    if f.heading is not None and (f.heading != "yes" or not (f.type and f.type.is_union)):
        raise DescError(f"{where}: heading=yes applies to unions")
    if f.declared is not None:
        if f.size or f.short:
            raise DescError(f"{where}: declared= goes without size= and short=")
        f.size = f.declared
    if f.size:
        if not f.type or dims:
            raise DescError(f"{where}: size= applies to a single structure or union")
        if not s.fields or s.fields[-1].name != f.size:
            raise DescError(f"{where}: size={f.size} must name the field just before '{name}'")
        sf = earlier_int("size", f.size)
        if INT_TYPES[sf.kind][1] not in (1, 2, 4):
            raise DescError(f"{where}: size field '{f.size}' must be 8, 16 or 32 bits")
        if sf.is_count or sf.selects or sf.is_size:
            raise DescError(f"{where}: size field '{f.size}' has another role")
        f.size_field = sf
        sf.is_size = True
    if f.secret is not None and (f.secret != "yes" or not (f.kind == "bytes" or (kind in INT_TYPES and not dims))):
        raise DescError(f"{where}: secret=yes applies to byte strings and single integers")
    if f.block is not None and (f.block != "yes" or kind not in INT_TYPES or not dims):
        raise DescError(f"{where}: block=yes applies to integer arrays")
    if f.short is not None:
        if f.short not in ("empty", "consumed"):
            raise DescError(f"{where}: expected 'short=empty' or 'short=consumed'")
        if not f.size:
            raise DescError(f"{where}: short= applies to a value with size=")
    s.fields.append(f)


def has_owned(t):
    if t.is_union:
        return any(has_owned(m[1]) for m in t.members)
    return any(f.kind == "novatlv" or (f.type is not None and has_owned(f.type)) for f in t.fields)


def finish(s):
    if s.is_union:
        if not s.members:
            raise DescError(f"{s.where}: union '{s.name}' has no member")
        need = s.ops - {"construct"}
        for _, t, name, _ in s.members:
            lack = sorted(need - t.ops)
            if lack:
                raise DescError(f"{s.where}: member '{name}' lacks {lack[0]}, which '{s.name}' needs")
        return
    if s.is_message and not {"pack", "unpack"} <= s.ops:
        raise DescError(f"{s.where}: message '{s.name}' needs pack and unpack")
    for f in s.fields:
        if f.is_count and (f.selects or f.is_size):
            raise DescError(f"{f.where}: '{f.name}' cannot be both a count and a selector")
        if f.fill_max is not None and not f.is_count:
            raise DescError(f"{f.where}: fill_max= on '{f.name}', which counts nothing")
        if f.type is not None:
            lack = sorted((s.ops - {"construct"}) - f.type.ops)
            if lack:
                raise DescError(f"{f.where}: '{f.type.name}' lacks {lack[0]}, which '{s.name}' needs")
        if f.count_field is not None and not 0 <= (f.count_field.default or 0) <= f.cap:
            raise DescError(f"{f.where}: count '{f.count_field.name}' must default to 0 to {f.cap}")


# ---------------------------------------------------------------- code generation


class Out:
    def __init__(self):
        self.lines = []

    def __call__(self, text=""):
        self.lines.append(text)

    def text(self):
        return "\n".join(self.lines) + "\n"


def ctype(f):
    if f.kind in INT_TYPES:
        return INT_TYPES[f.kind][0]
    if f.kind in ("bytes", "text"):
        return "char"
    if f.kind == "novatlv":
        return "NOVAPARA::NOVATLV"
    return f.type.qname


def decl(f):
    dims = "".join(f"[{d}]" for d in f.dims)
    return f"{ctype(f)} {f.name}{dims};"


def cstr(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def elem_count(f):
    """C++ expression of the number of elements coded, and whether it comes from a count."""
    if f.count_field is not None:
        return f"{f.count_field.name}", True
    return str(f.dims[0]), False


# Arrays of at least this many tag-length-value elements code their leading elements with the
# cursor in locals; for shorter ones the set-up costs more than it saves.
TLV_LEADING_MIN = 16


def max_size(t):
    if t.is_union:
        return max(max_size(m[1]) for m in t.members)
    return sum(field_max(f) for f in t.fields)


def field_max(f):
    # A counted array holds at most its max= elements on the wire.
    n = (f.cap if f.count_field is not None else f.dims[0]) if f.dims else 1
    if f.kind in INT_TYPES:
        return INT_TYPES[f.kind][1] * n
    if f.kind == "bytes":
        return n
    if f.kind == "text":
        if len(f.dims) == 1:
            return 4 + f.dims[0]
        return n * (4 + f.dims[1])
    if f.kind == "novatlv":
        return n * (4 + 65535)
    return n * max_size(f.type)


# Array fields of at least this many bytes are cleared by the library's memset on construction.
ZERO_LIBRARY_MIN = 64


def field_bytes(f):
    """Bytes of an integer, byte or text field in memory."""
    n = 1
    for d in f.dims:
        n *= d
    return n * (INT_TYPES[f.kind][1] if f.kind in INT_TYPES else 1)


def run_bytes(f):
    """Wire bytes of a field of fixed size that can join a run (an integer, a structure of
    fixed fields only, or a fixed array of either), else None."""
    if f.kind in INT_TYPES and (not f.dims or f.count_field is None):
        return INT_TYPES[f.kind][1] * (f.dims[0] if f.dims else 1)
    if (f.type is not None and f.count_field is None and f.size_field is None and f.select_field is None
            and len(f.dims) <= 1 and fixed_struct(f.type)):
        return max_size(f.type) * (f.dims[0] if f.dims else 1)
    return None


def field_groups(fields, runs):
    """The fields in order as ("run", [fields]) for runs of fixed fields coded after one bounds
    check, and ("field", field) for the others. A lone integer is its own check already."""
    out = []
    pending = []

    def flush():
        # A lone integer is its own check; a lone structure is a run of its fields, coded in
        # place instead of by a call.
        if len(pending) > 1 or (pending and (pending[0].dims or pending[0].kind not in INT_TYPES)):
            out.append(("run", list(pending)))
        else:
            out.extend(("field", f) for f in pending)
        pending.clear()

    for f in fields:
        if runs and run_bytes(f) is not None:
            pending.append(f)
            continue
        flush()
        out.append(("field", f))
    flush()
    return out


def byte_count(f):
    """Whether array f's count, once its checks have passed, is at most 255 (its capacity or
    the count's type bounds it) and its fast form takes the count as code_fast keeps it."""
    return (f.count_field is not None and f.kind != "novatlv" and f.size_field is None
            and min(f.cap, int_range(f.count_field.kind)[1]) <= 255)


def byte_counts(s):
    """The count fields of structure s that count an array of at most 255 elements."""
    return {f.count_field.name for f in s.fields if byte_count(f)}


def fixed_struct(t):
    """A structure of fixed fields only (its arrays are coded as one run of all elements), of
    base version 1, so that no version refuses it."""
    return not t.is_union and t.base == 1 and bool(t.fields) and all(run_bytes(f) is not None for f in t.fields)


# Structures whose largest encoding fits this many bytes also get a pack without room checks
# (packFree), taken where the writer's room covers their kMaxPackedSize.
FREE_PACK_MAX = 65536


def free_pack(t):
    """Whether a structure or union gets packFree: it packs, and its encoding is bounded by
    FREE_PACK_MAX (so it holds no tag-length-value elements, whose values are unbounded)."""
    return "pack" in t.ops and max_size(t) <= FREE_PACK_MAX


def fast_form(t, op):
    """Whether a structure or union gets its fast form of `op` (packFast, unpackFast): coded
    with the cursor held in locals, a check per step and no trace. It needs the operation, and
    every structure and union it holds needs it too; a lone tag-length-value element (they
    come in arrays) keeps the checked form."""
    if op not in t.ops:
        return False
    if t.is_union:
        return all(fast_form(m[1], op) for m in t.members)
    return all((f.kind != "novatlv" or bool(f.dims)) and (f.type is None or fast_form(f.type, op)) for f in t.fields)


def fast_pack(t):
    return fast_form(t, "pack")


def fast_unpack(t):
    return fast_form(t, "unpack")


def single_int(f, width):
    """A plain integer value of `width` bytes: no count, selector or size, which the codec reads
    back right after the run, and a read just after a wider store of it waits for the store."""
    return (f is not None and f.kind in INT_TYPES and not f.dims and INT_TYPES[f.kind][1] == width
            and not (f.is_count or f.selects or f.is_size))


def lane_fields(fields, i):
    """How many fields from fields[i] on are coded as one 16-byte block (16 / width single
    integers of one width, 16 or 32 bits), or 0. Blocks are counted from the start of each
    stretch of such fields, the fields left over after the last block coded one by one."""
    f = fields[i]
    if f.kind not in INT_TYPES or f.dims or INT_TYPES[f.kind][1] not in (2, 4):
        return 0
    width = INT_TYPES[f.kind][1]
    if not single_int(f, width):
        return 0
    per = 16 // width
    start = i
    while start > 0 and single_int(fields[start - 1], width):
        start -= 1
    if (i - start) % per:
        return 0
    if all(single_int(fields[j] if j < len(fields) else None, width) for j in range(i, i + per)):
        return per
    return 0


def field_places(t):
    """A structure of fixed fields as the compiler lays it out, each field at the next multiple
    of its alignment and the size a multiple of the largest: (each field's offset in memory,
    size, alignment). The generated code checks this layout at compile time
    (Gen.shuffle_tables)."""
    places = []
    size = 0
    align = 1
    for f in t.fields:
        if f.kind in INT_TYPES:
            fsize = fa = INT_TYPES[f.kind][1]
        else:
            _, fsize, fa = field_places(f.type)
        size = (size + fa - 1) // fa * fa
        places.append(size)
        size += (f.dims[0] if f.dims else 1) * fsize
        align = max(align, fa)
    return places, (size + align - 1) // align * align, align


def scalar_leaves(t, wire=0, memory=0, path=""):
    """The integers of a structure of fixed fields, nested ones and array elements each on
    their own, in wire order: (wire offset, width, memory offset, path from the structure)."""
    out = []
    for f, at in zip(t.fields, field_places(t)[0]):
        n = f.dims[0] if f.dims else 1
        for e in range(n):
            where = f"{path}.{f.name}" + (f"[{e}]" if f.dims else "")
            if f.kind in INT_TYPES:
                width = INT_TYPES[f.kind][1]
                out.append((wire + e * width, width, memory + at + e * width, where))
            else:
                out.extend(scalar_leaves(f.type, wire + e * max_size(f.type),
                                         memory + at + e * field_places(f.type)[1], where))
        wire += run_bytes(f)
    return out


def memory_wire(t):
    """For each byte of a structure of fixed fields in memory (field_places), the wire byte it
    holds, None for padding. Integers are stored little-endian in memory and big-endian on the
    wire."""
    wire = [None] * field_places(t)[1]
    for at, width, memory, _ in scalar_leaves(t):
        for b in range(width):
            wire[memory + b] = at + width - 1 - b
    return wire


def lane_struct(t):
    """The width (2 or 4) of the integers of a structure of fixed fields that all have that
    width and lie in memory as on the wire, one after another with no padding: an array of
    such structures is an array of those integers, swapped 16 bytes at a time in the fast
    forms (nrxwire::GetLanesCounted). None for any other structure."""
    if t.is_union or t.is_message or not fixed_struct(t):
        return None
    leaves = scalar_leaves(t)
    widths = {width for _, width, _, _ in leaves}
    if len(widths) != 1 or not widths <= {2, 4}:
        return None
    if field_places(t)[1] != max_size(t) or any(at != memory for at, _, memory, _ in leaves):
        return None
    return widths.pop()


def block_window(sources, from_size):
    """The 16 source bytes a block reads to write bytes taken from `sources` (None: a zero):
    where they start, or None where they lie 16 or more apart."""
    need = [b for b in sources if b is not None]
    window = min(min(need), from_size - 16)
    return window if max(need) - window < 16 else None


def block_mask(sources, window):
    return [0x80 if b is None else b - window for b in sources]


def unpack_blocks(wire, wire_size):
    """Blocks writing every byte of a structure in memory, 16 at a time (the last block ending
    at its end): (at, window, mask), the block written at `at` read from the wire's 16 bytes at
    `window`. Memory keeps the wire's order and only adds padding, so a block's bytes always
    come from within 16 wire bytes."""
    out = []
    starts = list(range(0, len(wire) - 15, 16)) + ([len(wire) - 16] if len(wire) % 16 else [])
    for at in starts:
        if all(b is None for b in wire[at:at + 16]):
            continue
        window = block_window(wire[at:at + 16], wire_size)
        out.append((at, window, block_mask(wire[at:at + 16], window)))
    return out


def pack_steps(t, size):
    """The fewest steps that write a structure's wire bytes in order: ("block", at, window,
    mask), 16 bytes written at `at` from memory's 16 at `window`, or ("put", leaf), one integer
    (scalar_leaves). Padding spreads memory out, so a block may take fewer than 16 wire bytes:
    the bytes it writes past them are written again by the steps after it, and a block that
    starts before its first new byte (the last one, ending at the structure's end) writes the
    bytes before it again as they were."""
    leaves = scalar_leaves(t)
    wire_size = max_size(t)
    memory = {}
    for w, width, m, _ in leaves:
        for b in range(width):
            memory[w + b] = m + width - 1 - b
    starts = [leaf[0] for leaf in leaves] + [wire_size]
    best = {len(leaves): (0, [])}
    for i in range(len(leaves) - 1, -1, -1):
        best[i] = (best[i + 1][0] + 1, [("put", leaves[i])] + best[i + 1][1])
        at = min(starts[i], wire_size - 16)
        for j in range(i + 1, len(leaves) + 1):
            if starts[j] - at > 16:
                break
            sources = [memory[b] if b < starts[j] else None for b in range(at, at + 16)]
            window = block_window(sources, size)
            if window is not None and best[j][0] + 1 <= best[i][0]:
                best[i] = (best[j][0] + 1, [("block", at, window, block_mask(sources, window))] + best[j][1])
    return best[0][1]


def shuffle_plan(t):
    """How a structure of fixed fields is read and written 16 bytes at a time with byte
    shuffles: (unpack blocks, pack steps), the steps None where no block helps; None for a
    structure under 16 bytes on either side."""
    if t.is_union or t.is_message or not fixed_struct(t):
        return None
    wire = memory_wire(t)
    size = len(wire)
    wire_size = max_size(t)
    if size < 16 or wire_size < 16:
        return None
    steps = pack_steps(t, size)
    return unpack_blocks(wire, wire_size), (steps if any(s[0] == "block" for s in steps) else None)


def run_names(fields):
    return fields[0].name if len(fields) == 1 else f"{fields[0].name} to {fields[-1].name}"


def indented(lines, pad):
    return [pad + line if line else line for line in lines]


def family_folder(fam):
    """Folder of a family's generated files under the include root: gen/<layer>/<family>, the
    layer being the first folder of the family's source (sdk, GameLogic, tools ...)."""
    layer = fam.source.split("/", 1)[0]
    return f"gen/{layer}/{fam.name}"


def family_header(fam):
    return f"{family_folder(fam)}/{fam.stem}.h"


def family_traits(fam):
    return f"NrxFamily{fam.name}"


# A mark in generated source that waits for the in-place forms to be known (Gen.resolve):
# @@<what> <qname>/<form>@@, what being SUF (the name's suffix), INL (the inline keyword) or IF
# (the rest of the line is kept only for an in-place form).
IN_PLACE_MARK = re.compile(r"@@(SUF|INL|IF) ([^ @]+)/(\w+)@@")


class Gen:
    def __init__(self, fam, stem, runs=True):
        self.fam = fam
        self.stem = stem
        # Runs of fixed fields are coded after one bounds check (field by field only where the
        # buffer ends inside the run); without, every field checks for itself.
        self.runs = runs
        # Structures coded with byte shuffles somewhere in this source: their masks and layout
        # checks go at its top.
        self.shuffled = {}
        # Structures whose arrays this source codes as arrays of their integers (lane_struct):
        # their layout checks go there too.
        self.laned = {}
        # The fast forms of this family's structures and unions that other fast forms of its
        # source call, as (qname, form) pairs. Each gets an inline body in the source, which the
        # out-of-line form and those callers share: the compiler codes it in place where it
        # finds that cheaper (at -O2 and above; the sanitizer builds at -Og keep the calls and
        # compile no more than before). The calls are found while the source is written, so its
        # text carries marks until then (resolve); the header is written after the source.
        self.sites = set()
        self.in_place = None
        # The count checks a fast form has made so far (count_checks), None outside one.
        self.fast_checks = None

    # -- helpers for emitted code

    def shuffle_masks(self, t, packing):
        """The name of this source's masks for packing or unpacking structure t 16 bytes at a
        time, or None where t is coded field by field that way."""
        plan = shuffle_plan(t) if self.runs else None
        if plan is None or plan[1 if packing else 0] is None:
            return None
        self.shuffled[t.qname] = t
        return f"kShuffle{'Out' if packing else 'In'}{t.qname.replace('::', '_')}"

    def shuffle_element(self, o, P, t, elem, wire, packing):
        """Structure `elem` (an lvalue) coded at `wire` (a byte pointer) by shuffles."""
        masks = self.shuffle_masks(t, packing)
        if not packing:
            for i, (at, window, _) in enumerate(shuffle_plan(t)[0]):
                o(f"{P}nrxwire::Shuffle(nrxwire::Fields(&{elem}) + {at}, {wire} + {window}, {masks}[{i}]);")
            return
        i = 0
        for step in shuffle_plan(t)[1]:
            if step[0] == "block":
                o(f"{P}nrxwire::Shuffle({wire} + {step[1]}, nrxwire::Fields(&{elem}) + {step[2]}, {masks}[{i}]);")
                i += 1
            else:
                at, width, _, path = step[1]
                o(f"{P}{PUT_OF[width]}({wire} + {at}, static_cast<{UNSIGNED_OF[width]}>(({elem}){path}));")

    def either(self, o, P, shuffled, plain):
        """The shuffles where the processor takes them, else the field-by-field code."""
        o(f"{P}if (nrxwire::ShufflesOn()) {{")
        shuffled(P + "  ")
        o(f"{P}}} else {{")
        plain(P + "  ")
        o(f"{P}}}")

    def fast_call(self, t, form):
        """The name a fast form of structure or union t is called by from this source's fast
        forms: its inline body where it has one, else the out-of-line form."""
        if t.family is not self.fam:
            return form
        self.sites.add((t.qname, form))
        return form + self.mark("SUF", t, form)

    @staticmethod
    def mark(what, t, form):
        return f"@@{what} {t.qname}/{form}@@"

    def open_form(self, o, t, form, result, params):
        """The head of a fast form of t: its inline body where this source's fast forms call it
        (the out-of-line form then calls that body too). A pack form's buffer is never the
        message's own memory: said so (restrict), the optimiser keeps the fields it has read in
        registers across the stores to the wire instead of reading them again after each."""
        if form.startswith("pack"):
            params = params.replace("char* p,", "char* __restrict p,")
        o(f"{self.mark('INL', t, form)}{result} {t.name}::{form}{self.mark('SUF', t, form)}({params}) {{")

    def close_form(self, o, t, form, result, params, args):
        o("}")
        o()
        o(f"{self.mark('IF', t, form)}{result} {t.name}::{form}({params}) {{ return {form}Inline({args}); }}")
        o(self.mark("IF", t, form))

    def resolve(self, text):
        """The source's text with its marks replaced, once every call is known."""
        self.in_place = self.sites if self.runs else set()
        lines = []
        for line in text.split("\n"):
            keep = True

            def replace(m):
                nonlocal keep
                on = (m.group(2), m.group(3)) in self.in_place
                if m.group(1) == "IF":
                    keep = keep and on
                    return ""
                return ("Inline" if m.group(1) == "SUF" else "inline ") if on else ""
            line = IN_PLACE_MARK.sub(replace, line)
            if keep:
                lines.append(line)
        return "\n".join(lines)

    def own_run(self, o, P, s, fields, packing):
        """A run of fixed fields of structure s at p: by shuffles where the run is the whole
        structure and its layout allows them."""
        if fields == s.fields and self.shuffle_masks(s, packing):
            self.either(o, P, lambda Q: self.shuffle_element(o, Q, s, "*this", "p", packing),
                        lambda Q: self.run_statements(o, Q, fields, packing, "", shuffles=False))
        else:
            self.run_statements(o, P, fields, packing, "")

    def struct_loop(self, o, P, f, head, packing):
        """The loop `head` (opening a block with k the element and p at it) over elements of
        the array of fixed structures f, by shuffles where their layout allows them."""
        def loop(body):
            def emit(Q):
                o(f"{Q}{head}")
                body(Q + "  ")
                o(f"{Q}}}")
            return emit
        plain = loop(lambda Q: self.run_statements(o, Q, f.type.fields, packing, f"{f.name}[k].", shuffles=False))
        if self.shuffle_masks(f.type, packing):
            self.either(o, P, loop(lambda Q: self.shuffle_element(o, Q, f.type, f"{f.name}[k]", "p", packing)), plain)
        else:
            loop(lambda Q: self.run_statements(o, Q, f.type.fields, packing, f"{f.name}[k]."))(P)

    def lanes_of(self, f, packing):
        """Whether the fast forms code the array of structures f as an array of their integers
        (lane_struct): where no byte shuffle codes its elements, in the run form only."""
        return self.runs and lane_struct(f.type) is not None and self.shuffle_masks(f.type, packing) is None

    def struct_lanes(self, o, P, f, count, packing):
        """The first `count` elements of the array of structures f (lanes_of) at p, as the
        integers they are made of, 16 bytes at a time where the count allows."""
        width = lane_struct(f.type)
        leaves = scalar_leaves(f.type)
        self.laned[f.type.qname] = f.type
        first = f"&{f.name}[0]{leaves[0][3]}"
        n = f"{count} * {len(leaves)}"
        o(f"{P}nrxwire::PutLanesCounted<{width}>(p, {first}, {n});" if packing
          else f"{P}nrxwire::GetLanesCounted<{width}>({first}, p, {n});")

    def shuffle_tables(self, o):
        """Masks of the structures this source shuffles, after checks that the compiler lays
        them out (and every structure inside them) as field_places has it; those checks also
        for the structures whose arrays it codes as arrays of their integers."""
        if not self.shuffled and not self.laned:
            return
        checked = []

        def check(t):
            for f in t.fields:
                if f.type is not None:
                    check(f.type)
            if t in checked:
                return
            checked.append(t)
            places, size, _ = field_places(t)
            offsets = [f"offsetof({t.qname}, {f.name}) == {at}" for f, at in zip(t.fields, places)]
            o(f"static_assert(sizeof({t.qname}) == {size}, \"{t.name}: the layout its block coding assumes\");")
            for i in range(0, len(offsets), 3):
                o(f"static_assert({' && '.join(offsets[i:i + 3])}, \"{t.name}: the layout its block coding assumes\");")

        for t in list(self.shuffled.values()) + list(self.laned.values()):
            check(t)
        for t in self.shuffled.values():
            for packing in (False, True):
                masks = self.shuffle_masks(t, packing)
                if masks is None:
                    continue
                blocks = ([b[1:] for b in shuffle_plan(t)[1] if b[0] == "block"] if packing
                          else shuffle_plan(t)[0])
                o(f"alignas(16) constexpr uint8_t {masks}[{len(blocks)}][16] = {{")
                for _, _, mask in blocks:
                    o("    {" + ", ".join(f"0x{b:02x}" for b in mask) + "},")
                o("};")
    def sep(self):
        return "'\\n'" if self.fam.dump_newline else "separator"

    def count_checks(self, o, f, ind, pad, free=False):
        """The bounds of an array's count; `free`: packFree's form, which refuses with null
        (its caller reports the refusal)."""
        c = f.count_field
        if c is None:
            return
        lo, hi = int_range(c.kind)
        negative = "nullptr" if free else "NRX_TRACE_FAIL(kSource, NRX_NEGATIVE_COUNT)"
        above = "nullptr" if free else "NRX_TRACE_FAIL(kSource, NRX_COUNT_ABOVE_MAX)"
        checks = []
        if lo < 0:
            checks.append(f"{pad}if ({c.name} < 0) return {negative};")
        # A capacity the count's type cannot pass needs no test (and the compiler would say so).
        if f.cap < hi:
            checks.append(f"{pad}if (static_cast<int64_t>({c.name}) > {f.cap}) return {above};")
        for check in checks:
            # In a fast form a count stays as read: a check it has passed for an array before
            # this one is not made again (the compiler reads the field back for it).
            if self.fast_checks is not None:
                if check in self.fast_checks:
                    continue
                self.fast_checks.add(check)
            o(check)

    def scalar_fmt(self, kind, expr):
        fam = self.fam
        if kind == "i8":
            if fam.i8_dump == "signed":
                return '"0x%02x"', f"static_cast<unsigned>(static_cast<int>({expr}))"
            return '"0x%02x"', f"static_cast<unsigned>(static_cast<uint8_t>({expr}))"
        if kind == "u8":
            return '"0x%02x"', f"static_cast<unsigned>({expr})"
        if kind in ("i16", "u16", "i32"):
            return '"%d"', f"static_cast<int>({expr})"
        if kind == "u32":
            return '"%u"', f"static_cast<unsigned>({expr})"
        if kind == "i64" or fam.u64_dump == "signed":
            return '"%" PRId64', f"static_cast<int64_t>({expr})"
        return '"%" PRIu64', f"static_cast<uint64_t>({expr})"

    def elem_fmt(self, f, expr):
        if f.efmt is not None:
            return cstr(f.efmt), self.elem_arg(f, expr, custom=True)
        if f.kind == "bytes":
            if self.fam.byte_dump == "signed":
                return '" 0x%02x"', f"static_cast<unsigned>(static_cast<int>(static_cast<signed char>({expr})))"
            return '" 0x%02x"', f"static_cast<unsigned>(static_cast<uint8_t>({expr}))"
        if f.kind in ("i8", "u8"):
            if f.kind == "i8" and self.fam.i8_dump == "signed":
                return '" 0x%02x"', f"static_cast<unsigned>(static_cast<int>({expr}))"
            return '" 0x%02x"', f"static_cast<unsigned>(static_cast<uint8_t>({expr}))"
        if f.kind == "u32":
            return '" %u"', f"static_cast<unsigned>({expr})"
        if f.kind in ("i64",):
            return '" %" PRId64', f"static_cast<int64_t>({expr})"
        if f.kind == "u64":
            if self.fam.u64_dump == "signed":
                return '" %" PRId64', f"static_cast<int64_t>({expr})"
            return '" %" PRIu64', f"static_cast<uint64_t>({expr})"
        return '" %d"', f"static_cast<int>({expr})"

    def elem_arg(self, f, expr, custom=False):
        if f.kind == "bytes":
            return f"static_cast<unsigned>(static_cast<uint8_t>({expr}))"
        if f.kind in ("i64",):
            return f"static_cast<long long>({expr})"
        if f.kind == "u64":
            return f"static_cast<unsigned long long>({expr})"
        if f.kind in ("u32",):
            return f"static_cast<unsigned>({expr})"
        return f"static_cast<int>({expr})"

    # -- header
    def header(self):
        fam = self.fam
        o = Out()
        o(f"// Generated by tools/gen_nrx.py from {self.stem}.msg; do not edit.")
        o("#pragma once")
        o()
        o("#include <cstddef>")
        o("#include <cstdint>")
        o()
        o('#include "sdk/NewMsgPara/NOVATLV.h"')
        o('#include "sdk/NewMsgPara/NrxStruct.h"')
        for u in fam.uses:
            o(f'#include "{family_header(u)}"')
        o()
        o(f"namespace {fam.namespace} {{")
        o()
        o("// The family's settings for the shared entry points (sdk/NewMsgPara/NrxStruct.h).")
        o(f"struct {family_traits(fam)} {{")
        o(f"  static constexpr const char* kSource = {cstr(fam.source)};")
        room = f"{FIXED_ROOM}u" if fam.pack_room == "fixed" else "0u"
        o(f"  static constexpr uint32_t kPackRoom = {room};")
        o("};")
        o()
        for t in fam.own:
            if t.is_union:
                self.union_decl(o, t)
            else:
                self.struct_decl(o, t)
        for name, t in fam.aliases:
            o(f"using {name} = {t.name};  // one layout, one codec")
        if fam.aliases:
            o()
        o(f"}}  // namespace {fam.namespace}")
        return o.text()

    def struct_decl(self, o, s):
        traits = family_traits(self.fam)
        if s.is_message:
            accept = (s.short_body or self.fam.short_body) == "accept"
            dumps = self.fam.visualize == "generated" and "visualize" in s.ops
            base = f"NrxMessage<{s.name}, {traits}, {str(accept).lower()}, {str(dumps).lower()}>"
        else:
            base = f"NrxStruct<{s.name}, {traits}>"
        o(f"struct {s.name} : public {base} {{")
        o(f"  static constexpr uint32_t kCurVersion = {s.cur};")
        o(f"  static constexpr uint32_t kBaseVersion = {s.base};")
        o(f"  static constexpr uint32_t kMaxPackedSize = {max_size(s)}u;")
        o()
        for f in s.fields:
            o(f"  {decl(f)}")
        o()
        o(f"  {s.name}();")
        o("  int construct();")
        self.setter_decls(o, s)
        # The buffer forms (and a message's Pack, Unpack, Visualize, Clone) come from the base.
        if "pack" in s.ops:
            if s.room is not None:
                o(f"  static constexpr uint32_t kPackRoom = {s.room}u;")
                o("  // The buffer form never writes more than kPackRoom bytes, whatever room it is given.")
                o("  int pack(char* buffer, uint32_t size, uint32_t* used, uint32_t version) {")
                o("    return NrxStruct::pack(buffer, size < kPackRoom ? size : kPackRoom, used, version);")
                o("  }")
            else:
                o("  using NrxStruct::pack;")
            o("  int pack(NetBufWriter& w, uint32_t version);")
            if self.runs and free_pack(s):
                o("  // Packs at p, which has room for kMaxPackedSize bytes, without room checks: the")
                o("  // end of the bytes, or null where a value refuses (pack() then reports it).")
                o("  char* packFree(char* p, uint32_t version);")
                self.in_place_decl(o, s, "packFree", "char*", "char* p, uint32_t version")
            if self.runs and fast_pack(s):
                o("  // Packs at p, no further than end, with no trace: the end of the bytes, or null where")
                o("  // the room ends or a value refuses (pack() then writes them again and reports it).")
                o("  char* packFast(char* p, char* end, uint32_t version);")
                self.in_place_decl(o, s, "packFast", "char*", "char* p, char* end, uint32_t version")
        if "unpack" in s.ops:
            o("  using NrxStruct::unpack;")
            o("  int unpack(NetBufReader& r, uint32_t version);")
            if self.runs and fast_unpack(s):
                o("  // Reads from p, no further than end, with no trace: the end of the bytes read, or null")
                o("  // where anything is amiss (unpack() then reads them again and reports it).")
                o("  const char* unpackFast(const char* p, const char* end, uint32_t version);")
                self.in_place_decl(o, s, "unpackFast", "const char*", "const char* p, const char* end, uint32_t version")
        if "visualize" in s.ops:
            o("  using NrxStruct::visualize;")
            o("  int visualize(VisualTextBuf& t, int indent, char separator);")
        o("};")
        o()

    def in_place_decl(self, o, t, form, result, params):
        """The inline body of the fast form above, where other fast forms of this family's source
        call it: defined in that source, so no other source may call it."""
        assert self.in_place is not None, "the header is written after the source"
        if (t.qname, form) in self.in_place:
            o(f"  inline {result} {form}Inline({params});  // its body, for the family's own source")

    def setter_decls(self, o, s):
        """A bounded setter per counted byte string (whose count counts it alone) and per text:
        it copies at most what the field takes and says whether the value was taken whole."""
        lines = []
        for f in s.fields:
            if f.kind == "bytes" and len(f.count_field.counted) == 1:
                c = f.count_field
                _, hi = int_range(c.kind)
                cap = min(f.cap, hi)
                lines.append(f"  bool set_{f.name}(const void* data, size_t size) {{ return NrxSetBytes({f.name}, {cap}u, {c.name}, data, size); }}")
            elif f.kind == "text" and len(f.dims) == 1:
                lines.append(f"  bool set_{f.name}(const char* text) {{ return NrxSetText({f.name}, {f.dims[0]}u, text); }}")
            elif f.kind == "text":
                lines.append(f"  bool set_{f.name}(int index, const char* text) {{")
                lines.append(f"    return index >= 0 && index < {f.dims[0]} && NrxSetText({f.name}[index], {f.dims[1]}u, text);")
                lines.append("  }")
        if lines:
            o("  // Bounded setters: at most what the field takes; false when the value was cut.")
            for line in lines:
                o(line)

    def union_decl(self, o, u):
        o(f"union {u.name} {{")
        o(f"  static constexpr uint32_t kCurVersion = {u.cur};")
        o(f"  static constexpr uint32_t kBaseVersion = {u.base};")
        o()
        sels = sorted(v for m in u.members for v in m[0])
        o(f"  static constexpr uint32_t kSelectorCount = {len(sels)}u;")
        o("  // Every selector value that names a member, ascending.")
        o(f"  static constexpr int64_t kSelectors[kSelectorCount] = {{{', '.join(f'{v}LL' for v in sels)}}};")
        o("  static bool hasMember(int64_t selector);")
        o()
        o(f"  {u.name}();")
        for _, t, name, _ in u.members:
            o(f"  {t.qname} {name};")
        o()
        o("  // A selector that names no member codes nothing and returns 0.")
        o("  int construct(int64_t selector);")
        if "pack" in u.ops:
            o("  int pack(int64_t selector, NetBufWriter& w, uint32_t version);")
            o("  int pack(int64_t selector, char* buffer, uint32_t size, uint32_t* used, uint32_t version);")
            if self.runs and free_pack(u):
                o("  // The member's packFree: the end of its bytes, or null where it refuses.")
                o("  char* packFree(int64_t selector, char* p, uint32_t version);")
                self.in_place_decl(o, u, "packFree", "char*", "int64_t selector, char* p, uint32_t version")
            if self.runs and fast_pack(u):
                o("  // The member's packFast: the end of its bytes, or null.")
                o("  char* packFast(int64_t selector, char* p, char* end, uint32_t version);")
                self.in_place_decl(o, u, "packFast", "char*", "int64_t selector, char* p, char* end, uint32_t version")
        if "unpack" in u.ops:
            o("  int unpack(int64_t selector, NetBufReader& r, uint32_t version);")
            o("  int unpack(int64_t selector, const char* buffer, uint32_t length, uint32_t* used, uint32_t version);")
            o("  // construct(selector), then unpack(selector, r, version), in one switch.")
            o("  int unpackFresh(int64_t selector, NetBufReader& r, uint32_t version);")
            if self.runs and fast_unpack(u):
                o("  // unpackFresh's reading with no trace: the end of the member's bytes, or null.")
                o("  const char* unpackFastFresh(int64_t selector, const char* p, const char* end, uint32_t version);")
                self.in_place_decl(o, u, "unpackFastFresh", "const char*",
                                   "int64_t selector, const char* p, const char* end, uint32_t version")
        if "visualize" in u.ops:
            o("  int visualize(int64_t selector, VisualTextBuf& t, int indent, char separator);")
        o("};")
        o()

    # -- source
    def source(self):
        fam = self.fam
        o = Out()
        o(f"// Generated by tools/gen_nrx.py from {self.stem}.msg; do not edit.")
        o(f'#include "{family_header(fam)}"')
        o()
        o("#include <cinttypes>")
        o("#include <cstddef>")
        o("#include <cstring>")
        o("#include <new>")
        o()
        o('#include "sdk/NewMsgPara/CodecResult.h"')
        o('#include "sdk/NewMsgPara/NrxTrace.h"')
        o('#include "sdk/NewMsgPara/WireLanes.h"')
        o('#include "sdk/NewMsgPara/WireShuffle.h"')
        o('#include "sdk/NewMsgPara/WireText.h"')
        o()
        body = Out()
        for t in fam.own:
            if t.is_union:
                self.union_defs(body, t)
            else:
                self.struct_defs(body, t)
        o(f"namespace {fam.namespace} {{")
        o("namespace {")
        o(f"constexpr const char* kSource = {family_traits(fam)}::kSource;")
        o(f"using Buffers = NrxBuffers<{family_traits(fam)}>;")
        self.shuffle_tables(o)
        o("}  // namespace")
        o()
        for line in body.lines:
            o(line)
        o(f"}}  // namespace {fam.namespace}")
        return self.resolve(o.text())

    def version_prologue(self, o, s):
        if s.outer:
            o("  (void)version;  // outermost structures code every nested part at version 1")
            o("  const uint32_t v = 1;")
        else:
            o("  int vrc = NrxCutVersion(&version, kCurVersion, kBaseVersion);")
            o("  if (vrc != NRX_OK) return NRX_TRACE_FAIL(kSource, vrc);")
            o("  const uint32_t v = version;")
        o("  (void)v;")

    def struct_defs(self, o, s):
        n = s.name
        fam = self.fam
        # constructor and construct
        o(f"{n}::{n}() {{ construct(); }}")
        o()
        o(f"int {n}::construct() {{")
        o("  int rc = NRX_OK;")
        o("  (void)rc;")
        for f in s.fields:
            self.construct_field(o, s, f)
        o("  return NRX_OK;")
        o("}")
        o()
        if "pack" in s.ops:
            free = self.runs and free_pack(s)
            o(f"int {n}::pack(NetBufWriter& w, uint32_t version) {{")
            if free:
                o("  // Room for the largest encoding: no room checks. Where a value refuses, the checked")
                o("  // form below writes the same bytes again and reports the refusal.")
                o("  if (w.buffer != nullptr && w.used <= w.capacity && w.capacity - w.used >= kMaxPackedSize) {")
                o("    if (char* end = packFree(w.buffer + w.used, version)) {")
                o("      w.used = static_cast<uint32_t>(end - w.buffer);")
                o("      return NRX_OK;")
                o("    }")
                o("  }")
            fast = self.runs and fast_pack(s)
            if fast:
                o("  // Less room than that: the same with a room check per step. Where the room ends or a")
                o("  // value refuses, the checked form below writes the same bytes again and reports it.")
                o("  if (w.buffer != nullptr && w.used <= w.capacity) {")
                o("    if (char* end = packFast(w.buffer + w.used, w.buffer + w.capacity, version)) {")
                o("      w.used = static_cast<uint32_t>(end - w.buffer);")
                o("      return NRX_OK;")
                o("    }")
                o("  }")
            o("  int rc = NRX_OK;")
            self.version_prologue(o, s)
            for kind, item in field_groups(s.fields, self.runs):
                if kind == "run":
                    self.pack_run(o, s, item)
                else:
                    self.pack_field(o, s, item)
            o("  return rc;")
            o("}")
            o()
            if free:
                self.pack_free(o, s)
            if fast:
                self.code_fast(o, s, packing=True)
        if "unpack" in s.ops:
            fast = self.runs and fast_unpack(s)
            o(f"int {n}::unpack(NetBufReader& r, uint32_t version) {{")
            if fast:
                o("  // All of it there and sound: read with the cursor in locals. Otherwise the checked form")
                o("  // below reads the same bytes again, which sets every field alike, and reports the fault.")
                o("  if (const char* const start = r.buffer()) {")
                o("    const char* const at = start + r.position();")
                o("    if (const char* const next = unpackFast(at, start + r.length(), version)) {")
                o("      r.pass(static_cast<uint32_t>(next - at));")
                o("      return NRX_OK;")
                o("    }")
                o("  }")
            o("  int rc = NRX_OK;")
            self.version_prologue(o, s)
            for kind, item in field_groups(s.fields, self.runs):
                if kind == "run":
                    self.unpack_run(o, s, item)
                else:
                    self.unpack_field(o, s, item)
            o("  return rc;")
            o("}")
            o()
            if fast:
                self.code_fast(o, s, packing=False)
        if "visualize" in s.ops:
            o(f"int {n}::visualize(VisualTextBuf& t, int indent, char separator) {{")
            o("  int rc = NRX_OK;")
            o("  (void)separator;")
            for f in s.fields:
                self.dump_field(o, s, f)
            o("  return rc;")
            o("}")
            o()

    def construct_field(self, o, s, f):
        # Fields of ZERO_LIBRARY_MIN bytes or more are cleared by the library's memset
        # (nrxwire::Zero), the smaller ones by inline stores.
        clear = "nrxwire::Zero" if self.runs and field_bytes(f) >= ZERO_LIBRARY_MIN else "std::memset"
        if f.kind in INT_TYPES:
            if f.dims and f.default:
                o(f"  for (auto& e : {f.name}) e = static_cast<{INT_TYPES[f.kind][0]}>({f.default});")
            elif f.dims:
                o(f"  {clear}({f.name}, 0, sizeof {f.name});" if clear == "std::memset"
                  else f"  {clear}({f.name}, sizeof {f.name});")
            else:
                o(f"  {f.name} = {f.default or 0};")
        elif f.kind in ("bytes", "text"):
            o(f"  {clear}({f.name}, 0, sizeof {f.name});" if clear == "std::memset"
              else f"  {clear}({f.name}, sizeof {f.name});")
            if f.kind == "text" and f.default:
                size = len(f.default.encode("utf-8")) + 1
                if len(f.dims) == 1:
                    o(f"  std::memcpy({f.name}, {cstr(f.default)}, {size});")
                else:
                    o(f"  for (auto& e : {f.name}) std::memcpy(e, {cstr(f.default)}, {size});")
        elif f.kind == "novatlv":
            if f.dims:
                o(f"  for (auto& e : {f.name}) e.reset();")
            else:
                o(f"  {f.name}.reset();")
        elif f.type.is_union:
            sel = f.select_field
            o(f"  if ((rc = {f.name}.construct(static_cast<int64_t>({sel.name}))) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);")
        else:
            if f.dims:
                o(f"  for (auto& e : {f.name})")
                o("    if ((rc = e.construct()) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);")
            else:
                o(f"  if ((rc = {f.name}.construct()) != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);")

    def write_int(self, kind, expr):
        _, width, _ = INT_TYPES[kind]
        u = UNSIGNED_OF[width]
        return f"w.{WRITE_OF[width]}(static_cast<{u}>({expr}))"

    def pack_run(self, o, s, fields):
        self.code_run(o, s, fields, packing=True)

    def unpack_run(self, o, s, fields):
        self.code_run(o, s, fields, packing=False)

    def code_run(self, o, s, fields, packing):
        """A run of fixed fields: one bounds check for all of them, then each at its offset;
        the field-by-field code where the buffer ends inside the run."""
        total = sum(run_bytes(f) for f in fields)
        if packing:
            o(f"  // {run_names(fields)}: {total} bytes, one room check (one by one where the output")
            o("  // ends inside them, as many as fit).")
            o(f"  if (char* p = w.claim({total}u)) {{")
        else:
            o(f"  // {run_names(fields)}: {total} bytes, one length check (one by one where the input")
            o("  // ends inside them, as many as came).")
            o(f"  if (r.remaining() >= {total}u) {{")
            o(f"    const char* p = r.pass({total}u);")
        self.own_run(o, "    ", s, fields, packing)
        o("  } else {")
        inner = Out()
        for f in fields:
            (self.pack_field if packing else self.unpack_field)(inner, s, f)
        for line in indented(inner.lines, "  "):
            o(line)
        o("  }")

    def run_statements(self, o, P, fields, packing, owner, base="", depth=0, shuffles=True):
        """Each field of a run at its offset from p; `owner` prefixes the field names (an
        element of a structure array, a nested structure) and `base` the offsets (where that
        element or structure starts). Nested structures of fixed fields are coded in place,
        field by field, as their own codec would with all their bytes there."""
        at = 0
        lanes = 0  # fields of the current 16-byte block still to pass over
        for i, f in enumerate(fields):
            name = owner + f.name
            if lanes:
                lanes -= 1
                at += run_bytes(f)
                continue
            per = lane_fields(fields, i)
            if per:
                # This field and the next per - 1, of its width, are adjacent in memory too.
                width = INT_TYPES[f.kind][1]
                o(f"{P}nrxwire::PutLanes<{width}>(p + {base}{at}, &{name});" if packing
                  else f"{P}nrxwire::GetLanes<{width}>(&{name}, p + {base}{at});")
                lanes = per - 1
                at += run_bytes(f)
                continue
            if f.kind not in INT_TYPES:
                size = max_size(f.type)
                k = f"e{depth}"
                masks = shuffles and self.shuffle_masks(f.type, packing)

                def nested(Q, by_shuffles, f=f, name=name, size=size, k=k, at=at):
                    if by_shuffles:
                        def code(R, elem, wire):
                            self.shuffle_element(o, R, f.type, elem, wire, packing)
                    else:
                        def code(R, elem, wire):
                            self.run_statements(o, R, f.type.fields, packing, f"{elem}.", wire[len("p + "):] + " + ",
                                                depth + 1, shuffles and not masks)
                    if f.dims:
                        o(f"{Q}for (int {k} = 0; {k} < {f.dims[0]}; ++{k}) {{")
                        code(Q + "  ", f"{name}[{k}]", f"p + {base}{at} + {size} * {k}")
                        o(f"{Q}}}")
                    else:
                        code(Q, name, f"p + {base}{at}")
                if masks:
                    self.either(o, P, lambda Q: nested(Q, True), lambda Q: nested(Q, False))
                else:
                    nested(P, False)
                at += run_bytes(f)
                continue
            ctype_, width, _ = INT_TYPES[f.kind]
            if f.dims and width == 1:
                o(f"{P}std::memcpy(p + {base}{at}, {name}, {f.dims[0]});" if packing
                  else f"{P}std::memcpy({name}, p + {base}{at}, {f.dims[0]});")
            else:
                elem, where = ((f"{name}[i]", f"p + {base}{at} + {width} * i") if f.dims
                               else (name, f"p + {base}{at}"))
                stmt = (f"{PUT_OF[width]}({where}, static_cast<{UNSIGNED_OF[width]}>({elem}));" if packing
                        else f"{elem} = static_cast<{ctype_}>({GET_OF[width]}({where}));")
                o(f"{P}for (int i = 0; i < {f.dims[0]}; ++i) {stmt}" if f.dims else f"{P}{stmt}")
            at += run_bytes(f)

    def array_check(self, o, P, cnt, size, packing):
        """The one check for all elements of an array of `size`-byte elements, opening the
        block that codes them at p (the checked count held in `count`)."""
        if packing:
            o(f"{P}// One room check for all elements, element by element where they do not fit.")
            o(f"{P}if (const int count = static_cast<int>({cnt}); char* p = w.claim(static_cast<uint32_t>(count) * {size}u)) {{")
        else:
            o(f"{P}// One length check for all elements, element by element where they end early.")
            o(f"{P}if (const int count = static_cast<int>({cnt}); r.remaining() >= static_cast<uint32_t>(count) * {size}u) {{")
            o(f"{P}  const char* p = r.pass(static_cast<uint32_t>(count) * {size}u);")

    def fixed_array_head(self, o, P, f, cnt, packing):
        """An array of structures of fixed fields only, checked once for all its elements and
        coded at fixed offsets, up to the `else` whose element-by-element code the caller
        writes. Only for structures of base version 1, whose version cut never refuses."""
        size = max_size(f.type)
        self.array_check(o, P, cnt, size, packing)
        self.struct_loop(o, P + "  ", f, f"for (int k = 0; k < count; ++k, p += {size}) {{", packing)
        o(f"{P}}} else {{")

    def elements_at_p(self, o, P, f, packing, lanes=False):
        """The first `count` elements of an integer array written at, or read from, p; with
        `lanes` (the fast forms), 16 bytes at a time where the count allows."""
        ctype_, width, _ = INT_TYPES[f.kind]
        if width == 1:
            o(f"{P}nrxwire::Copy(p, {f.name}, static_cast<uint32_t>(count));" if packing
              else f"{P}nrxwire::Copy({f.name}, p, static_cast<uint32_t>(count));")
        elif width in (2, 4) and lanes:
            # 16 bytes at a time where the count allows (nrxwire::GetLanesCounted).
            o(f"{P}nrxwire::PutLanesCounted<{width}>(p, &{f.name}[0], count);" if packing
              else f"{P}nrxwire::GetLanesCounted<{width}>(&{f.name}[0], p, count);")
        elif packing:
            o(f"{P}for (int i = 0; i < count; ++i) {PUT_OF[width]}(p + {width} * i, static_cast<{UNSIGNED_OF[width]}>({f.name}[i]));")
        else:
            o(f"{P}for (int i = 0; i < count; ++i) {f.name}[i] = static_cast<{ctype_}>({GET_OF[width]}(p + {width} * i));")

    def block_copy(self, o, P, f, cnt, packing):
        """A counted integer array coded as one block whose bytes were found there: all of it
        at once."""
        width = INT_TYPES[f.kind][1]
        o(f"{P}if (const int count = static_cast<int>({cnt}); count > 0) {{")
        if packing:
            o(f"{P}  char* const p = w.claim(static_cast<uint32_t>(count) * {width}u);")
        else:
            o(f"{P}  const char* const p = r.pass(static_cast<uint32_t>(count) * {width}u);")
        self.elements_at_p(o, P + "  ", f, packing)
        o(f"{P}}}")

    def counted_array_head(self, o, P, f, cnt, packing):
        """A counted integer array checked once for all its elements, up to the `else` whose
        element-by-element code the caller writes. The checked count is held in a local: the
        element stores could alias the count field."""
        width = INT_TYPES[f.kind][1]
        self.array_check(o, P, cnt, width, packing)
        self.elements_at_p(o, P + "  ", f, packing)
        o(f"{P}}} else {{")

    def pack_field(self, o, s, f):
        P = "  "
        fail = "return NRX_TRACE_FAIL(kSource, rc);"
        if f.kind in INT_TYPES and not f.dims:
            o(f"{P}if ((rc = {self.write_int(f.kind, f.name)}) != NRX_OK) {fail}")
            return
        if f.kind in INT_TYPES:
            cnt, _ = elem_count(f)
            self.count_checks(o, f, 1, P)
            if f.block:
                width = INT_TYPES[f.kind][1]
                size = (f"static_cast<uint32_t>({cnt}) * {width}u" if f.count_field is not None
                        else f"{f.dims[0] * width}u")
                o(f"{P}// One block: all of it fits, or nothing of it is written.")
                o(f"{P}if (w.room() < {size}) return NRX_TRACE_FAIL(kSource, NRX_NO_ROOM);")
                if f.count_field is not None and self.runs:
                    self.block_copy(o, P, f, cnt, packing=True)
                    return
            if f.count_field is not None and self.runs:
                self.counted_array_head(o, P, f, cnt, packing=True)
                o(f"{P}  for (int i = 0; i < count; ++i)")
                o(f"{P}    if ((rc = {self.write_int(f.kind, f.name + '[i]')}) != NRX_OK) {fail}")
                o(f"{P}}}")
                return
            o(f"{P}for (int i = 0; i < static_cast<int>({cnt}); ++i)")
            o(f"{P}  if ((rc = {self.write_int(f.kind, f.name + '[i]')}) != NRX_OK) {fail}")
            return
        if f.kind == "bytes":
            cnt, _ = elem_count(f)
            self.count_checks(o, f, 1, P)
            o(f"{P}if ((rc = w.writeBytes({f.name}, static_cast<uint32_t>({cnt}))) != NRX_OK) {fail}")
            return
        if f.kind == "text":
            self.each_text(o, f, P, self.pack_text)
            return
        if f.kind == "novatlv":
            if f.dims:
                cnt, _ = elem_count(f)
                self.count_checks(o, f, 1, P)
                first = (f"NOVAPARA::NOVATLV::packLeading({f.name}, static_cast<int>({cnt}), w, v)"
                         if self.runs and f.dims[0] >= TLV_LEADING_MIN else "0")
                o(f"{P}for (int i = {first}; i < static_cast<int>({cnt}); ++i)")
                o(f"{P}  if ((rc = {f.name}[i].pack(w, v)) != NRX_OK) {fail}")
            else:
                o(f"{P}if ((rc = {f.name}.pack(w, v)) != NRX_OK) {fail}")
            return
        if f.type.is_union:
            call = f"{f.name}.pack(static_cast<int64_t>({f.select_field.name}), w, v)"
        else:
            call = None
        if f.size_field is not None:
            width = INT_TYPES[f.size_field.kind][1]
            lo, hi = int_range(f.size_field.kind)
            o(f"{P}{{")
            o(f"{P}  // The size field just written is patched with the value's byte count.")
            o(f"{P}  const uint32_t sizeAt = w.used - {width};")
            inner = call or f"{f.name}.pack(w, v)"
            o(f"{P}  // A value that fails leaves its size field (the stored size, a placeholder) and")
            o(f"{P}  // the part of it written in the used length, as every other field does.")
            o(f"{P}  if ((rc = {inner}) != NRX_OK) {fail}")
            o(f"{P}  const uint32_t bytes = w.used - sizeAt - {width};")
            o(f"{P}  if (bytes > {hi}u) return NRX_TRACE_FAIL(kSource, NRX_NO_ROOM);")
            o(f"{P}  if ((rc = w.{AT_OF[width]}(static_cast<{UNSIGNED_OF[width]}>(bytes), sizeAt)) != NRX_OK) {fail}")
            o(f"{P}}}")
            return
        if call:
            o(f"{P}if ((rc = {call}) != NRX_OK) {fail}")
            return
        if f.dims:
            cnt, counted = elem_count(f)
            self.count_checks(o, f, 1, P)
            if self.runs and fixed_struct(f.type):
                self.fixed_array_head(o, P, f, cnt, packing=True)
                o(f"{P}  for (int i = 0; i < count; ++i)")
                o(f"{P}    if ((rc = {f.name}[i].pack(w, v)) != NRX_OK) {fail}")
                o(f"{P}}}")
                return
            o(f"{P}for (int i = 0; i < static_cast<int>({cnt}); ++i)")
            o(f"{P}  if ((rc = {f.name}[i].pack(w, v)) != NRX_OK) {fail}")
            return
        o(f"{P}if ((rc = {f.name}.pack(w, v)) != NRX_OK) {fail}")

    def null_version_prologue(self, o, s):
        """The version cut of the forms that answer null for a refusal (packFree, packFast,
        unpackFast): `v`, the version the nested parts get."""
        if s.outer:
            o("  (void)version;")
            o("  const uint32_t v = 1;")
        else:
            o("  if (NrxCutVersion(&version, kCurVersion, kBaseVersion) != NRX_OK) return nullptr;")
            o("  const uint32_t v = version;")
        o("  (void)v;")

    def pack_free(self, o, s):
        """packFree: the fields in the order and form of pack(), each written at p with no room
        check, p moving past it."""
        params = "char* p, uint32_t version"
        self.open_form(o, s, "packFree", "char*", params)
        self.null_version_prologue(o, s)
        for kind, item in field_groups(s.fields, True):
            if kind == "run":
                o("  {")
                self.own_run(o, "    ", s, item, True)
                o(f"    p += {sum(run_bytes(f) for f in item)};")
                o("  }")
            else:
                self.pack_free_field(o, item)
        o("  return p;")
        self.close_form(o, s, "packFree", "char*", params, "p, version")

    def pack_free_field(self, o, f):
        P = "  "
        if f.kind in INT_TYPES and not f.dims:
            _, width, _ = INT_TYPES[f.kind]
            o(f"{P}{PUT_OF[width]}(p, static_cast<{UNSIGNED_OF[width]}>({f.name}));")
            o(f"{P}p += {width};")
            return
        if f.kind in INT_TYPES:
            _, width, _ = INT_TYPES[f.kind]
            cnt, _ = elem_count(f)
            self.count_checks(o, f, 1, P, free=True)
            o(f"{P}{{")
            o(f"{P}  const int count = static_cast<int>({cnt});")
            self.elements_at_p(o, P + "  ", f, True, lanes=True)
            o(f"{P}  p += {width} * count;")
            o(f"{P}}}")
            return
        if f.kind == "bytes":
            cnt, _ = elem_count(f)
            self.count_checks(o, f, 1, P, free=True)
            o(f"{P}nrxwire::Copy(p, {f.name}, static_cast<uint32_t>({cnt}));")
            o(f"{P}p += static_cast<uint32_t>({cnt});")
            return
        if f.kind == "text":
            self.each_text(o, f, P, self.pack_free_text, free=True)
            return
        # Nested structures and unions (tag-length-value elements never reach here: unbounded).
        free = self.fast_call(f.type, "packFree")
        call = (f"{f.name}.{free}(static_cast<int64_t>({f.select_field.name}), p, v)" if f.type.is_union
                else f"{f.name}.{free}(p, v)")
        if f.size_field is not None:
            self.pack_sized_value(o, P, f, call)
            return
        if f.dims:
            cnt, _ = elem_count(f)
            self.count_checks(o, f, 1, P, free=True)
            if self.lanes_of(f, True):
                size = max_size(f.type)
                o(f"{P}{{")
                o(f"{P}  const int count = static_cast<int>({cnt});")
                self.struct_lanes(o, P + "  ", f, "count", True)
                o(f"{P}  p += {size} * count;")
                o(f"{P}}}")
                return
            if fixed_struct(f.type):
                size = max_size(f.type)
                self.struct_loop(o, P, f, f"for (int k = 0; k < static_cast<int>({cnt}); ++k, p += {size}) {{", True)
                return
            o(f"{P}for (int i = 0; i < static_cast<int>({cnt}); ++i)")
            o(f"{P}  if ((p = {f.name}[i].{free}(p, v)) == nullptr) return nullptr;")
            return
        o(f"{P}if ((p = {call}) == nullptr) return nullptr;")

    def code_fast(self, o, s, packing):
        """packFast or unpackFast: the fields in the order of pack() and unpack(), each coded at p
        after a check against end, p moving past it; null, with no trace, at the first check
        that fails (the room ends, the input ends, or a count, text or version is refused)."""
        if packing:
            form, result, params = "packFast", "char*", "char* p, char* end, uint32_t version"
        else:
            form, result, params = "unpackFast", "const char*", "const char* p, const char* end, uint32_t version"
        self.open_form(o, s, form, result, params)
        self.null_version_prologue(o, s)
        outer, self.fast_checks = self.fast_checks, set()
        low = set()  # the counts whose last wire byte is in a local (fast_count)
        small = set() if packing else byte_counts(s)
        groups = field_groups(s.fields, True)
        checked = False  # the run's room was checked with the array before it
        for i, (kind, item) in enumerate(groups):
            if kind == "run" or (item.kind in INT_TYPES and not item.dims):
                fields = item if kind == "run" else [item]
                total = sum(run_bytes(f) for f in fields)
                if not checked:
                    o(f"  if (nrxwire::Lacks(p, end, {total})) return nullptr;")
                checked = False
                at = 0
                for f in fields:
                    at += run_bytes(f)
                    if f.name in small:
                        # The count's last byte on the wire: what the arrays it counts take once
                        # their checks have passed (at most 255), so that the cursor waits on one
                        # byte load and not on the count's byte swap as well. Held at the cursor's
                        # width: as an int, moving the cursor by it took a widening first. Read
                        # before the run's fields are set, so that a count of one byte is loaded
                        # once (a store to a field might be to the input, for all the compiler
                        # knows).
                        o(f"  const ptrdiff_t low_{f.name} = static_cast<uint8_t>(p[{at - 1}]);")
                        low.add(f.name)
                self.own_run(o, "  ", s, fields, packing)
                o(f"  p += {total};")
            else:
                # A run right after an array of fixed-size elements: its room joins the array's
                # check (either failing refuses alike: the fast forms answer null).
                nxt = groups[i + 1] if i + 1 < len(groups) else None
                after = 0
                if nxt is not None and (nxt[0] == "run" or (nxt[1].kind in INT_TYPES and not nxt[1].dims)):
                    after = sum(run_bytes(f) for f in (nxt[1] if nxt[0] == "run" else [nxt[1]]))
                checked = self.code_fast_field(o, item, packing, low, after)
        o("  return p;")
        self.fast_checks = outer
        self.close_form(o, s, form, result, params, "p, end, version")

    @staticmethod
    def fast_count(f, low):
        """The element count of array f in the fast forms: the count's low byte where code_fast
        keeps it in a local (its name in low; see byte_counts), else the count field."""
        cnt, _ = elem_count(f)
        if f.count_field is not None and f.count_field.name in low and byte_count(f):
            return f"low_{cnt}"
        return f"static_cast<int>({cnt})"

    def fast_elements(self, o, P, f, size, body, low, after):
        """The `count` elements of array f, `size` bytes each, at p, checked once against end
        together with the `after` bytes of the run that follows them; body(P) codes them and
        moves p past them. True where the run's room was checked so."""
        count = self.fast_count(f, low)
        room = f" + {after}" if after else ""
        o(f"{P}if (const auto count = {count}; !nrxwire::Lacks(p, end, static_cast<size_t>(count) * {size}{room})) {{")
        if count.startswith("low_"):
            # Checked above as the count field: the compiler is told, for the copies' sake.
            o(f"{P}  if (count > {min(f.cap, int_range(f.count_field.kind)[1])}) __builtin_unreachable();")
        body(P + "  ")
        o(f"{P}}} else {{")
        o(f"{P}  return nullptr;")
        o(f"{P}}}")
        return bool(after)

    def code_fast_field(self, o, f, packing, low, after):
        """Field f in a fast form, low and after as fast_elements takes them: True where the
        room of the run after it was checked with it."""
        P = "  "
        if f.kind in INT_TYPES or f.kind == "bytes":
            width = INT_TYPES[f.kind][1] if f.kind in INT_TYPES else 1
            cnt, _ = elem_count(f)
            self.count_checks(o, f, 1, P, free=True)

            def body(Q):
                if f.kind == "bytes":
                    o(f"{Q}nrxwire::Copy(p, {f.name}, static_cast<uint32_t>(count));" if packing
                      else f"{Q}nrxwire::Copy({f.name}, p, static_cast<uint32_t>(count));")
                else:
                    self.elements_at_p(o, Q, f, packing, lanes=True)
                o(f"{Q}p += static_cast<ptrdiff_t>(count) * {width};")
            return self.fast_elements(o, P, f, width, body, low, after)
        if f.kind == "text":
            self.each_text(o, f, P, self.pack_fast_text if packing else self.unpack_fast_text, free=True, low=low)
            return False
        if f.kind == "novatlv":
            cnt, _ = elem_count(f)
            self.count_checks(o, f, 1, P, free=True)
            n = f"static_cast<int>({cnt})"
            # Traces nothing; where an element is not coded so, the checked form codes them again.
            op = "packAll" if packing else "unpackAll"
            o(f"{P}if ((p = NOVAPARA::NOVATLV::{op}({f.name}, {n}, p, end, v)) == nullptr) return nullptr;")
            return False
        op = self.fast_call(f.type, "packFast" if packing else ("unpackFastFresh" if f.type.is_union else "unpackFast"))
        sel = f"static_cast<int64_t>({f.select_field.name}), " if f.type.is_union else ""

        def call(until):
            return f"{f.name}.{op}({sel}p, {until}, v)"
        if f.size_field is not None:
            if packing:
                self.pack_sized_value(o, P, f, call("end"))
            else:
                self.unpack_fast_sized(o, P, f, call)
            return False
        if f.dims:
            cnt, _ = elem_count(f)
            self.count_checks(o, f, 1, P, free=True)
            if self.lanes_of(f, packing):
                size = max_size(f.type)

                def body(Q):
                    self.struct_lanes(o, Q, f, "count", packing)
                    o(f"{Q}p += static_cast<ptrdiff_t>(count) * {size};")
                return self.fast_elements(o, P, f, size, body, low, after)
            if fixed_struct(f.type):
                size = max_size(f.type)

                # Read, a few elements of a size that is no power of two: each element's move
                # opaque (nrxwire::Step), so that p follows the branches of the unrolled loop on
                # the count instead of waiting on the count's load and a multiply. (A move by 1,
                # 2, 4 or 8 bytes a count is one address sum, and a long loop's own work hides
                # the multiply: an add per element would only cost there.)
                stepped = not packing and size not in (1, 2, 4, 8) and f.cap <= 8
                step = f"nrxwire::Step(p, {size})" if stepped else f"p += {size}"

                def body(Q):
                    self.struct_loop(o, Q, f, f"for (int k = 0; k < count; ++k, {step}) {{", packing)
                return self.fast_elements(o, P, f, size, body, low, after)
            o(f"{P}for (int i = 0; i < {self.fast_count(f, low)}; ++i)")
            o(f"{P}  if ((p = {f.name}[i].{op}(p, end, v)) == nullptr) return nullptr;")
            return False
        o(f"{P}if ((p = {call('end')}) == nullptr) return nullptr;")
        return False

    def pack_sized_value(self, o, P, f, call):
        """A value whose size field, written just before, gets the value's byte count."""
        width = INT_TYPES[f.size_field.kind][1]
        _, hi = int_range(f.size_field.kind)
        o(f"{P}{{")
        o(f"{P}  char* const next = {call};")
        o(f"{P}  if (next == nullptr) return nullptr;")
        if max_size(f.type) > hi:
            o(f"{P}  if (next - p > {hi}) return nullptr;")
        o(f"{P}  // The size field just written gets the value's byte count.")
        o(f"{P}  {PUT_OF[width]}(p - {width}, static_cast<{UNSIGNED_OF[width]}>(next - p));")
        o(f"{P}  p = next;")
        o(f"{P}}}")

    def unpack_fast_sized(self, o, P, f, call):
        """A value behind its size field: read within that many bytes and skipped past them, or
        (declared=) read as it comes after the size is checked against the input."""
        sf = f.size_field
        lo, _ = int_range(sf.kind)
        neg = f"{sf.name} < 0 || " if lo < 0 else ""
        o(f"{P}if ({neg}nrxwire::Lacks(p, end, static_cast<size_t>({sf.name}))) return nullptr;")
        if f.declared is not None:
            o(f"{P}// The declared size is a check only: the value is read as it comes.")
            o(f"{P}if ((p = {call('end')}) == nullptr) return nullptr;")
            return
        if f.short == "empty" and not f.type.is_union:
            o(f"{P}if ({f.name}.construct() != NRX_OK) return nullptr;")
        o(f"{P}{{")
        o(f"{P}  // Exactly the announced bytes; a value read whole in fewer is skipped past the rest.")
        o(f"{P}  const char* const value = p + {sf.name};")
        o(f"{P}  if ({call('value')} == nullptr) return nullptr;")
        o(f"{P}  p = value;")
        o(f"{P}}}")

    def unpack_fast_text(self, o, P, expr, cap):
        o(f"{P}if ((p = nrxwire::GetText({expr}, {cap}u, p, end)) == nullptr) return nullptr;")

    def pack_fast_text(self, o, P, expr, cap):
        o(f"{P}if ((p = nrxwire::PutTextField(p, end, {expr}, {cap}u)) == nullptr) return nullptr;")

    def each_text(self, o, f, P, emit, free=False, low=frozenset()):
        """A text field, or each text of an array of them, written by emit(o, P, expr, cap); low
        as fast_count takes it."""
        if len(f.dims) == 1:
            emit(o, P, f.name, f.dims[0])
            return
        cnt, _ = elem_count(f)
        self.count_checks(o, f, 1, P, free)
        if emit == self.unpack_fast_text and f.dims[1] <= 16:
            # Texts of up to 16 bytes: where the input holds every text's largest encoding and a
            # block after the last count, each is read without a check of its own.
            cap = f.dims[1]
            room = f"static_cast<size_t>(count) * {cap + 4} + {16 - cap}"
            count = self.fast_count(f, low)
            o(f"{P}if (const auto count = {count}; !nrxwire::Lacks(p, end, {room})) {{")
            if count.startswith("low_"):
                # Checked above as the count field: the compiler may lay the few texts out one
                # after another, each at its own place in the field.
                o(f"{P}  if (count > {min(f.dims[0], int_range(f.count_field.kind)[1])}) __builtin_unreachable();")
            o(f"{P}  for (int i = 0; i < count; ++i)")
            o(f"{P}    if ((p = nrxwire::GetShortText({f.name}[i], {cap}u, p)) == nullptr) return nullptr;")
            o(f"{P}}} else {{")
            o(f"{P}  for (int i = 0; i < count; ++i)")
            o(f"{P}    if ((p = nrxwire::GetText({f.name}[i], {cap}u, p, end)) == nullptr) return nullptr;")
            o(f"{P}}}")
            return
        if emit == self.unpack_fast_text:
            o(f"{P}for (int i = 0; i < {self.fast_count(f, low)}; ++i) {{")
        else:
            # The checked count in a local: the compiler cannot tell that a text's copy (a call)
            # leaves the count field alone.
            o(f"{P}for (int i = 0, count = static_cast<int>({cnt}); i < count; ++i) {{")
        emit(o, P + "  ", f"{f.name}[i]", f.dims[1])
        o(f"{P}}}")

    def pack_free_text(self, o, P, expr, cap):
        # The room covers the field's largest encoding: its count and cap bytes.
        o(f"{P}p = nrxwire::PutTextField(p, p + {4 + cap}, {expr}, {cap}u);")

    def pack_text(self, o, P, expr, cap):
        fail = "return NRX_TRACE_FAIL(kSource, rc);"
        o(f"{P}{{")
        o(f"{P}  // The byte count (text and its NUL) is known before the text is written, so it")
        o(f"{P}  // goes out first and no placeholder is ever left in a failed output.")
        o(f"{P}  {expr}[{cap - 1}] = '\\0';")
        o(f"{P}  const uint32_t bytes = static_cast<uint32_t>(std::strlen({expr})) + 1;")
        o(f"{P}  if ((rc = w.writeU32(bytes)) != NRX_OK) {fail}")
        o(f"{P}  if ((rc = w.writeBytes({expr}, bytes)) != NRX_OK) {fail}")
        o(f"{P}}}")

    def read_int(self, o, P, kind, expr):
        ctype_, width, _ = INT_TYPES[kind]
        u = UNSIGNED_OF[width]
        fail = "return NRX_TRACE_FAIL(kSource, rc);"
        o(f"{P}{{")
        o(f"{P}  {u} raw = 0;")
        o(f"{P}  if ((rc = r.{READ_OF[width]}(&raw)) != NRX_OK) {fail}")
        o(f"{P}  {expr} = static_cast<{ctype_}>(raw);")
        o(f"{P}}}")

    def torn_fail(self):
        return "{ r.markTorn(); return NRX_TRACE_FAIL(kSource, rc); }"

    def unpack_field(self, o, s, f):
        P = "  "
        fail = "return NRX_TRACE_FAIL(kSource, rc);"
        torn = "{ if (rc == NRX_SHORT_INPUT) r.markTorn(); return NRX_TRACE_FAIL(kSource, rc); }"
        if f.kind in INT_TYPES and not f.dims:
            self.read_int(o, P, f.kind, f.name)
            return
        if f.kind in INT_TYPES:
            cnt, counted = elem_count(f)
            self.count_checks(o, f, 1, P)
            if f.block:
                width = INT_TYPES[f.kind][1]
                o(f"{P}// One block: all of it is there, or nothing of it is read.")
                if f.count_field is not None:
                    # The count was taken: bytes it announced that never came are a torn cut.
                    o(f"{P}if (r.remaining() < static_cast<uint32_t>({cnt}) * {width}u) {{")
                    o(f"{P}  r.markTorn();")
                    o(f"{P}  return NRX_TRACE_FAIL(kSource, NRX_SHORT_INPUT);")
                    o(f"{P}}}")
                    if self.runs:
                        self.block_copy(o, P, f, cnt, packing=False)
                        return
                else:
                    o(f"{P}if (r.remaining() < {f.dims[0] * width}u) return NRX_TRACE_FAIL(kSource, NRX_SHORT_INPUT);")
            ctype_, width, _ = INT_TYPES[f.kind]
            u = UNSIGNED_OF[width]
            if counted and self.runs:
                self.counted_array_head(o, P, f, cnt, packing=False)
                o(f"{P}  for (int i = 0; i < count; ++i) {{")
                o(f"{P}    {u} raw = 0;")
                o(f"{P}    if ((rc = r.{READ_OF[width]}(&raw)) != NRX_OK) {torn}")
                o(f"{P}    {f.name}[i] = static_cast<{ctype_}>(raw);")
                o(f"{P}  }}")
                o(f"{P}}}")
                return
            o(f"{P}for (int i = 0; i < static_cast<int>({cnt}); ++i) {{")
            o(f"{P}  {u} raw = 0;")
            o(f"{P}  if ((rc = r.{READ_OF[width]}(&raw)) != NRX_OK) {torn if counted else fail}")
            o(f"{P}  {f.name}[i] = static_cast<{ctype_}>(raw);")
            o(f"{P}}}")
            return
        if f.kind == "bytes":
            cnt, _ = elem_count(f)
            self.count_checks(o, f, 1, P)
            o(f"{P}if ((rc = r.readBytes({f.name}, static_cast<uint32_t>({cnt}))) != NRX_OK) {torn}")
            return
        if f.kind == "text":
            if len(f.dims) == 1:
                self.unpack_text(o, P, f.name, f.dims[0])
            else:
                cnt, counted = elem_count(f)
                self.count_checks(o, f, 1, P)
                o(f"{P}for (int i = 0; i < static_cast<int>({cnt}); ++i) {{")
                self.unpack_text(o, P + "  ", f"{f.name}[i]", f.dims[1], torn_always=counted)
                o(f"{P}}}")
            return
        if f.kind == "novatlv":
            if f.dims:
                cnt, counted = elem_count(f)
                self.count_checks(o, f, 1, P)
                first = (f"NOVAPARA::NOVATLV::unpackLeading({f.name}, static_cast<int>({cnt}), r, v)"
                         if self.runs and f.dims[0] >= TLV_LEADING_MIN else "0")
                o(f"{P}for (int i = {first}; i < static_cast<int>({cnt}); ++i)")
                o(f"{P}  if ((rc = {f.name}[i].unpack(r, v)) != NRX_OK) {torn if counted else fail}")
            else:
                o(f"{P}if ((rc = {f.name}.unpack(r, v)) != NRX_OK) {fail}")
            return
        # A union member is constructed, then read. With runs, one switch of the union does
        # both (unpackFresh); where the input is short before the member is reached, it is
        # constructed on its own, so either way it ends up as construct-then-unpack leaves it.
        fresh = self.runs and f.type.is_union
        sel = f"static_cast<int64_t>({f.select_field.name})" if f.type.is_union else None
        read_union = f"{f.name}.unpackFresh" if fresh else f"{f.name}.unpack"
        if f.type.is_union:
            if not fresh:
                o(f"{P}if ((rc = {f.name}.construct({sel})) != NRX_OK) {fail}")
        elif f.short == "empty":
            # An empty area leaves the value as constructed, not as it was.
            o(f"{P}if ((rc = {f.name}.construct()) != NRX_OK) {fail}")
        if f.size_field is not None:
            sf = f.size_field
            lo, _ = int_range(sf.kind)
            o(f"{P}{{")
            o(f"{P}  // Exactly the announced bytes: a shorter value keeps its defaults, a longer")
            o(f"{P}  // one (from a newer peer) is skipped past.")
            if lo < 0:
                o(f"{P}  if ({sf.name} < 0 || r.remaining() < static_cast<uint32_t>({sf.name})) {{")
            else:
                o(f"{P}  if (r.remaining() < static_cast<uint32_t>({sf.name})) {{")
            if fresh:
                o(f"{P}    if ((rc = {f.name}.construct({sel})) != NRX_OK) {fail}")
            o(f"{P}    r.markTorn();")
            o(f"{P}    return NRX_TRACE_FAIL(kSource, NRX_SHORT_INPUT);")
            o(f"{P}  }}")
            if f.declared is not None:
                call = f"{read_union}({sel}, r, v)" if f.type.is_union else f"{f.name}.unpack(r, v)"
                o(f"{P}}}")
                o(f"{P}// The declared size is a check only: the value is read as it comes.")
                o(f"{P}if ((rc = {call}) != NRX_OK) {fail}")
                return
            o(f"{P}  const uint32_t bytes = static_cast<uint32_t>({sf.name});")
            o(f"{P}  NetBufReader sub(r.buffer() + r.position(), bytes);")
            if f.type.is_union:
                o(f"{P}  rc = {read_union}({sel}, sub, v);")
            else:
                o(f"{P}  rc = {f.name}.unpack(sub, v);")
            if f.short == "empty":
                o(f"{P}  // Only an empty value stands for the defaults; one that stops inside is cut.")
                o(f"{P}  if (rc == NRX_SHORT_INPUT && bytes == 0) rc = NRX_OK;")
                o(f"{P}  if (rc == NRX_SHORT_INPUT) r.markTorn();")
            elif f.short == "consumed":
                o(f"{P}  // A value that read every announced byte stands, wherever inside it the bytes ended.")
                o(f"{P}  if (rc == NRX_SHORT_INPUT && sub.remaining() == 0) rc = NRX_OK;")
            else:
                o(f"{P}  if (rc == NRX_SHORT_INPUT && !sub.torn() && sub.remaining() == 0) rc = NRX_OK;")
            o(f"{P}  if (rc != NRX_OK) {fail}")
            if self.runs:
                # The bytes were found remaining above, and the value was read through `sub`.
                o(f"{P}  r.pass(bytes);")
            else:
                o(f"{P}  if ((rc = r.skip(bytes)) != NRX_OK) {fail}")
            o(f"{P}}}")
            return
        if f.type.is_union:
            o(f"{P}if ((rc = {read_union}({sel}, r, v)) != NRX_OK) {fail}")
            return
        if f.dims:
            cnt, counted = elem_count(f)
            self.count_checks(o, f, 1, P)
            if self.runs and fixed_struct(f.type):
                self.fixed_array_head(o, P, f, cnt, packing=False)
                o(f"{P}  for (int i = 0; i < count; ++i)")
                o(f"{P}    if ((rc = {f.name}[i].unpack(r, v)) != NRX_OK) {torn if counted else fail}")
                o(f"{P}}}")
                return
            o(f"{P}for (int i = 0; i < static_cast<int>({cnt}); ++i)")
            o(f"{P}  if ((rc = {f.name}[i].unpack(r, v)) != NRX_OK) {torn if counted else fail}")
            return
        o(f"{P}if ((rc = {f.name}.unpack(r, v)) != NRX_OK) {fail}")

    def unpack_text(self, o, P, expr, cap, torn_always=False):
        fail = "return NRX_TRACE_FAIL(kSource, rc);"
        o(f"{P}{{")
        o(f"{P}  uint32_t bytes = 0;")
        if torn_always:
            o(f"{P}  if ((rc = r.readU32(&bytes)) != NRX_OK) {{ r.markTorn(); {fail} }}")
        else:
            o(f"{P}  if ((rc = r.readU32(&bytes)) != NRX_OK) {fail}")
        o(f"{P}  if (r.remaining() < bytes) {{")
        o(f"{P}    r.markTorn();")
        o(f"{P}    return NRX_TRACE_FAIL(kSource, NRX_SHORT_INPUT);")
        o(f"{P}  }}")
        o(f"{P}  if (bytes > {cap}u) return NRX_TRACE_FAIL(kSource, NRX_TEXT_TOO_LONG);")
        o(f"{P}  if (bytes == 0) return NRX_TRACE_FAIL(kSource, NRX_TEXT_EMPTY);")
        if self.runs:
            # The input holds the bytes just copied: checking them there does not wait for the
            # copy's stores to reach the field.
            o(f"{P}  const char* const copied = r.buffer() + r.position();")
            o(f"{P}  if ((rc = r.readBytes({expr}, bytes)) != NRX_OK) {fail}")
            o(f"{P}  if (copied[bytes - 1] != '\\0' || std::strlen(copied) + 1 != bytes) {{")
        else:
            o(f"{P}  if ((rc = r.readBytes({expr}, bytes)) != NRX_OK) {fail}")
            o(f"{P}  if ({expr}[bytes - 1] != '\\0' || std::strlen({expr}) + 1 != bytes) {{")
        o(f"{P}    // The refused bytes stay, but the field still ends in a NUL for whoever reads it.")
        o(f"{P}    {expr}[{cap} - 1] = '\\0';")
        o(f"{P}    return NRX_TRACE_FAIL(kSource, NRX_TEXT_UNENDED);")
        o(f"{P}  }}")
        o(f"{P}}}")

    def dump_field(self, o, s, f):
        P = "  "
        fail = "return NRX_TRACE_FAIL(kSource, rc);"
        sep = self.sep()
        lab = cstr(f.label)
        if f.kind in INT_TYPES and not f.dims:
            if f.secret:
                o(f"{P}// A secret number: its line shows that the field exists, never its value.")
                o(f"{P}if ((rc = t.printField(indent, {sep}, {lab}, \"%s\", \"***\")) != NRX_OK) {fail}")
                return
            if f.fmt is not None:
                fmt, arg = cstr(f.fmt), self.elem_arg(f, f.name)
            else:
                fmt, arg = self.scalar_fmt(f.kind, f.name)
            o(f"{P}if ((rc = t.printField(indent, {sep}, {lab}, {fmt}, {arg})) != NRX_OK) {fail}")
            return
        if f.kind in INT_TYPES or f.kind == "bytes":
            cnt, _ = elem_count(f)
            self.count_checks(o, f, 1, P)
            o(f"{P}if ((rc = t.printArrayHeader(indent, {lab}, static_cast<int64_t>({cnt}))) != NRX_OK) {fail}")
            if self.fam.dump_elements and not f.secret:
                fmt, arg = self.elem_fmt(f, f"{f.name}[i]")
                o(f"{P}for (int i = 0; i < static_cast<int>({cnt}); ++i)")
                o(f"{P}  if ((rc = t.printf({fmt}, {arg})) != NRX_OK) {fail}")
            o(f"{P}if ((rc = t.putChar({sep})) != NRX_OK) {fail}")
            return
        if f.kind == "text":
            if len(f.dims) == 1:
                o(f"{P}if ((rc = t.printField(indent, {sep}, {lab}, \"%.*s\", {f.dims[0]}, {f.name})) != NRX_OK) {fail}")
            else:
                cnt, _ = elem_count(f)
                self.count_checks(o, f, 1, P)
                o(f"{P}for (int i = 0; i < static_cast<int>({cnt}); ++i) {{")
                o(f"{P}  if ((rc = t.indent(indent)) != NRX_OK) {fail}")
                o(f"{P}  if ((rc = t.printf(\"%s[%u]: %.*s\", {lab}, static_cast<unsigned>(i), {f.dims[1]}, {f.name}[i])) != NRX_OK) {fail}")
                o(f"{P}  if ((rc = t.putChar({sep})) != NRX_OK) {fail}")
                o(f"{P}}}")
            return
        if f.kind == "novatlv":
            cnt, _ = elem_count(f) if f.dims else ("1", False)
            if f.dims:
                self.count_checks(o, f, 1, P)
            o(f"{P}for (int i = 0; i < static_cast<int>({cnt}); ++i) {{")
            el = f"{f.name}[i]" if f.dims else f.name
            o(f"{P}  if ((rc = t.indent(indent)) != NRX_OK) {fail}")
            o(f"{P}  if ((rc = t.printf(\"%s[%u]%c\", {lab}, static_cast<unsigned>(i), {sep})) != NRX_OK) {fail}")
            o(f"{P}  if ((rc = t.printField(indent + 1, {sep}, \"[wType]\", \"%d\", static_cast<int>({el}.type()))) != NRX_OK) {fail}")
            o(f"{P}  if ((rc = t.printField(indent + 1, {sep}, \"[wLength]\", \"%d\", static_cast<int>({el}.length()))) != NRX_OK) {fail}")
            o(f"{P}  if ((rc = t.printArrayHeader(indent + 1, \"[pValue]\", static_cast<int64_t>({el}.value() ? {el}.length() : 0))) != NRX_OK) {fail}")
            if self.fam.dump_elements:
                o(f"{P}  for (int k = 0; {el}.value() && k < static_cast<int>({el}.length()); ++k)")
                o(f"{P}    if ((rc = t.printf(\" 0x%02x\", static_cast<unsigned>(static_cast<uint8_t>({el}.value()[k])))) != NRX_OK) {fail}")
            o(f"{P}  if ((rc = t.putChar({sep})) != NRX_OK) {fail}")
            o(f"{P}}}")
            return
        if f.type.is_union:
            deeper = "indent"
            if f.heading:
                o(f"{P}if ((rc = t.indent(indent)) != NRX_OK) {fail}")
                o(f"{P}if ((rc = t.printf(\"%s%c\", {lab}, {sep})) != NRX_OK) {fail}")
                deeper = "indent + 1"
            o(f"{P}if ((rc = {f.name}.visualize(static_cast<int64_t>({f.select_field.name}), t, {deeper}, {sep})) != NRX_OK) {fail}")
            return
        if f.dims:
            cnt, counted = elem_count(f)
            self.count_checks(o, f, 1, P)
            if counted and f.dims[0] == 1:
                o(f"{P}if ({cnt} == 1) {{  // an optional record prints as a single block")
                o(f"{P}  if ((rc = t.indent(indent)) != NRX_OK) {fail}")
                o(f"{P}  if ((rc = t.printf(\"%s%c\", {lab}, {sep})) != NRX_OK) {fail}")
                o(f"{P}  if ((rc = {f.name}[0].visualize(t, indent + 1, {sep})) != NRX_OK) {fail}")
                o(f"{P}}}")
                return
            o(f"{P}for (int i = 0; i < static_cast<int>({cnt}); ++i) {{")
            o(f"{P}  if ((rc = t.indent(indent)) != NRX_OK) {fail}")
            o(f"{P}  if ((rc = t.printf(\"%s[%u]%c\", {lab}, static_cast<unsigned>(i), {sep})) != NRX_OK) {fail}")
            o(f"{P}  if ((rc = {f.name}[i].visualize(t, indent + 1, {sep})) != NRX_OK) {fail}")
            o(f"{P}}}")
            return
        o(f"{P}if ((rc = t.indent(indent)) != NRX_OK) {fail}")
        o(f"{P}if ((rc = t.printf(\"%s%c\", {lab}, {sep})) != NRX_OK) {fail}")
        o(f"{P}if ((rc = {f.name}.visualize(t, indent + 1, {sep})) != NRX_OK) {fail}")

    def union_defs(self, o, u):
        n = u.name
        fail = "return NRX_TRACE_FAIL(kSource, rc);"
        o(f"{n}::{n}() {{ std::memset(static_cast<void*>(this), 0, sizeof *this); }}")
        o()
        o(f"bool {n}::hasMember(int64_t selector) {{")
        o("  switch (selector) {")
        for values, _, _, _ in u.members:
            for val in values:
                o(f"    case {val}LL:")
        o("      return true;")
        o("    default:")
        o("      return false;")
        o("  }")
        o("}")
        o()

        def switch(o, body, default=("      return NRX_OK;",)):
            o("  switch (selector) {")
            for values, t, name, label in u.members:
                for val in values:
                    o(f"    case {val}LL:")
                body(t, name, label)
            o("    default:")
            for line in default:
                o(line)
            o("  }")

        def prologue():
            o("  int rc = NrxCutVersion(&version, kCurVersion, kBaseVersion);")
            o("  if (rc != NRX_OK) return NRX_TRACE_FAIL(kSource, rc);")

        o(f"int {n}::construct(int64_t selector) {{")

        # A member is a plain structure: its constructor constructs it, and construction
        # never fails.
        def body_construct(t, name, label):
            o(f"      new (&{name}) {t.qname}();")
            o("      return NRX_OK;")
        switch(o, body_construct)
        o("}")
        o()
        if "pack" in u.ops:
            o(f"int {n}::pack(int64_t selector, NetBufWriter& w, uint32_t version) {{")
            prologue()

            def body_pack(t, name, label):
                o(f"      if ((rc = {name}.pack(w, version)) != NRX_OK) {fail}")
                o("      return NRX_OK;")
            switch(o, body_pack)
            o("}")
            o()
            o(f"int {n}::pack(int64_t selector, char* buffer, uint32_t size, uint32_t* used, uint32_t version) {{")
            o("  return Buffers::pack(buffer, size, used, [&](NetBufWriter& w) { return pack(selector, w, version); });")
            o("}")
            o()
            # The member's packFast and packFree, each in one switch.
            for name_, params, args, wanted in (("packFast", "char* p, char* end", "p, end", fast_pack(u)),
                                                 ("packFree", "char* p", "p", free_pack(u))):
                if not (self.runs and wanted):
                    continue
                full = f"int64_t selector, {params}, uint32_t version"
                self.open_form(o, u, name_, "char*", full)
                o("  if (NrxCutVersion(&version, kCurVersion, kBaseVersion) != NRX_OK) return nullptr;")
                switch(o, lambda t, name, label: o(f"      return {name}.{self.fast_call(t, name_)}({args}, version);"),
                       ("      return p;",))
                self.close_form(o, u, name_, "char*", full, f"selector, {args}, version")
        if "unpack" in u.ops:
            o(f"int {n}::unpack(int64_t selector, NetBufReader& r, uint32_t version) {{")
            prologue()

            def body_unpack(t, name, label):
                o(f"      if ((rc = {name}.unpack(r, version)) != NRX_OK) {fail}")
                o("      return NRX_OK;")
            switch(o, body_unpack)
            o("}")
            o()
            o(f"int {n}::unpackFresh(int64_t selector, NetBufReader& r, uint32_t version) {{")
            o("  // The member is constructed also where the version refuses, as construct() would.")
            o("  const int vrc = NrxCutVersion(&version, kCurVersion, kBaseVersion);")
            o("  int rc = NRX_OK;")
            refused = "      if (vrc != NRX_OK) return NRX_TRACE_FAIL(kSource, vrc);"

            def body_fresh(t, name, label):
                o(f"      new (&{name}) {t.qname}();")
                o(refused)
                o(f"      if ((rc = {name}.unpack(r, version)) != NRX_OK) {fail}")
                o("      return NRX_OK;")
            switch(o, body_fresh, (refused, "      return NRX_OK;"))
            o("}")
            o()
            if self.runs and fast_unpack(u):
                full = "int64_t selector, const char* p, const char* end, uint32_t version"
                self.open_form(o, u, "unpackFastFresh", "const char*", full)
                o("  const int vrc = NrxCutVersion(&version, kCurVersion, kBaseVersion);")

                def body_fast(t, name, label):
                    o(f"      new (&{name}) {t.qname}();")
                    o("      if (vrc != NRX_OK) return nullptr;")
                    o(f"      return {name}.{self.fast_call(t, 'unpackFast')}(p, end, version);")
                switch(o, body_fast, ("      return vrc != NRX_OK ? nullptr : p;",))
                self.close_form(o, u, "unpackFastFresh", "const char*", full, "selector, p, end, version")
            o(f"int {n}::unpack(int64_t selector, const char* buffer, uint32_t length, uint32_t* used, uint32_t version) {{")
            o("  return Buffers::unpack(buffer, length, used, [&](NetBufReader& r) { return unpack(selector, r, version); });")
            o("}")
            o()
        if "visualize" in u.ops:
            sep = self.sep()
            o(f"int {n}::visualize(int64_t selector, VisualTextBuf& t, int indent, char separator) {{")
            o("  int rc = NRX_OK;")
            o("  (void)separator;")

            def body_dump(t, name, label):
                o(f"      if ((rc = t.indent(indent)) != NRX_OK) {fail}")
                o(f"      if ((rc = t.printf(\"%s%c\", {cstr(label)}, {sep})) != NRX_OK) {fail}")
                o(f"      if ((rc = {name}.visualize(t, indent + 1, {sep})) != NRX_OK) {fail}")
                o("      return NRX_OK;")
            switch(o, body_dump)
            o("}")
            o()

    # -- registry
    def registry(self):
        fam = self.fam
        o = Out()
        o(f"// Generated by tools/gen_nrx.py from {self.stem}.msg; do not edit.")
        o("// Registry entries of the family's structures for the generic tests, fuzzing and")
        o("// benchmarks: entry points, size bound and a filler of random values within bounds.")
        o(f'#include "{family_header(fam)}"')
        o()
        o("#include <cstring>")
        o()
        o('#include "sdk/NewMsgPara/CodecResult.h"')
        o('#include "sdk/NewMsgPara/NrxRegistry.h"')
        o()
        o("namespace nrxfill {")
        o()
        for u in fam.uses:
            for t in u.own:
                if t.is_union:
                    o(f"void {self.filler_name(t)}({t.qname}& u, int64_t selector, NrxRng& g);")
                else:
                    o(f"void {self.filler_name(t)}({t.qname}& s, NrxRng& g);")
        # fillers for every own struct and union, in declaration order
        for t in fam.own:
            if t.is_union:
                self.union_filler(o, t)
            else:
                self.struct_filler(o, t)
        o("}  // namespace nrxfill")
        o()
        o("namespace {")
        o("using namespace nrxfill;")
        o()
        for t in fam.own:
            if not t.is_union:
                self.entry(o, t)
            elif {"pack", "unpack"} <= t.ops:
                self.union_entry(o, t)
        o("}  // namespace")
        return o.text()

    def union_entry(self, o, u):
        """A registry entry that codes a union by selector: the selector as int64, then the
        member's bytes, so the generic suites and fuzzing reach every member through it."""
        q = u.qname
        ident = u.qname[2:].replace("::", "_")
        w = f"BySelector_{ident}"
        fam = self.fam
        traits = f"::{fam.namespace}::{family_traits(fam)}"
        used = set(v for m in u.members for v in m[0])
        unknown = max(used) + 1
        choices = ", ".join(f"{v}LL" for v in sorted(used)) + f", {unknown}LL"
        o(f"struct {w} {{")
        o("  int64_t selector = 0;")
        o(f"  {q} value;")
        o()
        o("  int pack(char* b, uint32_t n, uint32_t* used, uint32_t v) {")
        o(f"    return NrxBuffers<{traits}>::pack(b, n, used, [&](NetBufWriter& w) {{")
        o("      const int rc = w.writeU64(static_cast<uint64_t>(selector));")
        o("      return rc != NRX_OK ? rc : value.pack(selector, w, v);")
        o("    });")
        o("  }")
        o("  int unpack(const char* b, uint32_t n, uint32_t* used, uint32_t v) {")
        o(f"    return NrxBuffers<{traits}>::unpack(b, n, used, [&](NetBufReader& r) {{")
        o("      uint64_t raw = 0;")
        o("      int rc = r.readU64(&raw);")
        o("      if (rc != NRX_OK) return rc;")
        o("      selector = static_cast<int64_t>(raw);")
        o("      if ((rc = value.construct(selector)) != NRX_OK) return rc;")
        o("      return value.unpack(selector, r, v);")
        o("    });")
        o("  }")
        o("};")
        o(f"const NrxSelectorProbe kSelectors_{w}[] = {{")
        o(f"    {{\"selector\", {unknown}LL, [](void* p, int64_t v) {{ static_cast<{w}*>(p)->selector = v; }}}},")
        o("};")
        o(f"const NrxEntry kEntry_{w} = {{")
        o(f"    {cstr(fam.name)}, {cstr(u.name + 'BySelector')}, {cstr(fam.source)},")
        o(f"    false, false, {'true' if has_owned(u) else 'false'},")
        o(f"    8u + {max_size(u)}u, {u.base}u, {u.cur}u,")
        o(f"    []() -> void* {{ auto* p = new {w}(); p->value.construct(0); return p; }},")
        o(f"    [](void* p) {{ delete static_cast<{w}*>(p); }},")
        o(f"    [](void* p) {{ auto* x = static_cast<{w}*>(p); return x->value.construct(x->selector); }},")
        o(f"    [](void* p, NrxRng& g) {{")
        o(f"      static const int64_t kChoices[] = {{{choices}}};")
        o(f"      auto* x = static_cast<{w}*>(p);")
        o(f"      x->selector = kChoices[g.range(0, {len(used)})];")
        o(f"      {self.filler_name(u)}(x->value, x->selector, g);")
        o("    },")
        o(f"    [](void* p, char* b, uint32_t n, uint32_t* u, uint32_t v) {{ return static_cast<{w}*>(p)->pack(b, n, u, v); }},")
        o(f"    [](void* p, const char* b, uint32_t n, uint32_t* u, uint32_t v) {{ return static_cast<{w}*>(p)->unpack(b, n, u, v); }},")
        o("    nullptr,")
        o("    nullptr,")
        o("    nullptr, 0,")
        o(f"    kSelectors_{w}, 1,")
        o("};")
        o(f"const NrxRegistrar kRegistrar_{w}(&kEntry_{w});")
        o()

    def filler_name(self, t):
        return "Fill_" + t.qname[2:].replace("::", "_")

    def struct_filler(self, o, s):
        o(f"void {self.filler_name(s)}({s.qname}& s, NrxRng& g) {{")
        for f in s.fields:
            self.fill_field(o, s, f)
        o("}")
        o()

    def union_filler(self, o, u):
        o(f"void {self.filler_name(u)}({u.qname}& u, int64_t selector, NrxRng& g) {{")
        o("  if (u.construct(selector) != NRX_OK) return;")
        o("  switch (selector) {")
        for values, t, name, _ in u.members:
            for val in values:
                o(f"    case {val}LL:")
            o(f"      {self.filler_name(t)}(u.{name}, g);")
            o("      return;")
        o("    default:")
        o("      return;")
        o("  }")
        o("}")
        o()

    def fill_field(self, o, s, f):
        P = "  "
        if f.kind in INT_TYPES and not f.dims:
            ctype_ = INT_TYPES[f.kind][0]
            if f.is_count:
                hi = f.count_max if f.fill_max is None else min(f.count_max, f.fill_max)
                o(f"{P}s.{f.name} = static_cast<{ctype_}>(g.range(0, {hi}));")
            elif f.selects:
                vals = []
                for u in f.selects:
                    for m in u.members:
                        vals.extend(m[0])
                lo, hi = int_range(f.kind)
                vals = [v for v in vals if lo <= v <= hi]
                unknown = self.unknown_selector(f)
                if unknown is not None:
                    vals.append(unknown)
                arr = ", ".join(f"{v}LL" for v in vals)
                o(f"{P}{{")
                o(f"{P}  static const int64_t kChoices[] = {{{arr}}};")
                o(f"{P}  s.{f.name} = static_cast<{ctype_}>(kChoices[g.range(0, {len(vals) - 1})]);")
                o(f"{P}}}")
            else:
                o(f"{P}s.{f.name} = static_cast<{ctype_}>(g.next());")
            return
        if f.kind in INT_TYPES or f.kind == "bytes":
            ct = ctype(f)
            o(f"{P}{self.fill_loop(f)} s.{f.name}[i] = static_cast<{ct}>(g.next());")
            return
        if f.kind == "text":
            if len(f.dims) == 1:
                o(f"{P}g.text(s.{f.name}, {f.dims[0]});")
            else:
                    o(f"{P}{self.fill_loop(f)} g.text(s.{f.name}[i], {f.dims[1]});")
            return
        if f.kind == "novatlv":
            if f.dims:
                    o(f"{P}{self.fill_loop(f)} g.tlv(s.{f.name}[i]);")
            else:
                o(f"{P}g.tlv(s.{f.name});")
            return
        if f.type.is_union:
            o(f"{P}{self.filler_name(f.type)}(s.{f.name}, static_cast<int64_t>(s.{f.select_field.name}), g);")
            return
        if f.dims:
            o(f"{P}{self.fill_loop(f)} {self.filler_name(f.type)}(s.{f.name}[i], g);")
            return
        o(f"{P}{self.filler_name(f.type)}(s.{f.name}, g);")

    def fill_loop(self, f):
        """The loop over an array's filled elements: all of a fixed one, the count of a counted one.
        The count was filled within the array's size; the bound says so to the optimiser, which
        otherwise takes a store into a byte array for one that may change the count and warns of
        a store past the array."""
        if not f.count_field:
            return f"for (int i = 0; i < {f.dims[0]}; ++i)"
        return f"for (int i = 0, n = NrxFillCount(s.{f.count_field.name}, {f.dims[0]}); i < n; ++i)"

    def unknown_selector(self, f):
        used = set()
        for u in f.selects:
            for m in u.members:
                used.update(m[0])
        lo, hi = int_range(f.kind)
        cand = max(used) + 1 if used else 0
        while cand in used:
            cand += 1
        if cand > hi:
            cand = lo
            while cand in used and cand <= hi:
                cand += 1
        return cand if lo <= cand <= hi else None

    def entry(self, o, s):
        q = s.qname
        ident = s.qname[2:].replace("::", "_")
        fam = self.fam
        has = lambda op: op in s.ops
        # count and selector probes
        probes = []
        for f in s.fields:
            if f.is_count:
                lo, hi = int_range(f.kind)
                # A structure whose full size passes its pack room cannot pack every count's maximum.
                packable = "true" if s.room is None or max_size(s) <= s.room else "false"
                for g in s.fields:
                    if g.count_field is f and g.kind == "novatlv":
                        packable = "false"
                probes.append((f, lo, hi, packable))
        if probes:
            o(f"const NrxCountProbe kCounts_{ident}[] = {{")
            for f, lo, hi, packable in probes:
                setter = f"[](void* p, int64_t v) {{ static_cast<{q}*>(p)->{f.name} = static_cast<{INT_TYPES[f.kind][0]}>(v); }}"
                o(f"    {{{cstr(f.name)}, {f.count_max}LL, {lo}LL, {hi}LL, {packable}, {setter}}},")
            o("};")
        sels = [(f, self.unknown_selector(f)) for f in s.fields if f.selects]
        sels = [(f, u) for f, u in sels if u is not None]
        if sels:
            o(f"const NrxSelectorProbe kSelectors_{ident}[] = {{")
            for f, unknown in sels:
                setter = f"[](void* p, int64_t v) {{ static_cast<{q}*>(p)->{f.name} = static_cast<{INT_TYPES[f.kind][0]}>(v); }}"
                o(f"    {{{cstr(f.name)}, {unknown}LL, {setter}}},")
            o("};")
        accept = (s.short_body or fam.short_body) == "accept"
        o(f"const NrxEntry kEntry_{ident} = {{")
        o(f"    {cstr(fam.name)}, {cstr(s.name)}, {cstr(fam.source)},")
        o(f"    {'true' if s.is_message else 'false'}, {'true' if accept else 'false'}, {'true' if has_owned(s) else 'false'},")
        o(f"    {q}::kMaxPackedSize, {s.base}u, {s.cur}u,")
        o(f"    []() -> void* {{ return new {q}(); }},")
        o(f"    [](void* p) {{ delete static_cast<{q}*>(p); }},")
        o(f"    [](void* p) {{ return static_cast<{q}*>(p)->construct(); }},")
        o(f"    [](void* p, NrxRng& g) {{ {self.filler_name(s)}(*static_cast<{q}*>(p), g); }},")
        if has("pack"):
            o(f"    [](void* p, char* b, uint32_t n, uint32_t* u, uint32_t v) {{ return static_cast<{q}*>(p)->pack(b, n, u, v); }},")
        else:
            o("    nullptr,")
        if has("unpack"):
            o(f"    [](void* p, const char* b, uint32_t n, uint32_t* u, uint32_t v) {{ return static_cast<{q}*>(p)->unpack(b, n, u, v); }},")
        else:
            o("    nullptr,")
        if has("visualize"):
            o(f"    [](void* p, char* b, uint32_t n, uint32_t* u) {{ return static_cast<{q}*>(p)->visualize(b, n, u); }},")
        else:
            o("    nullptr,")
        if s.is_message:
            o(f"    [](void* p) -> NOVA::CMsgPara* {{ return static_cast<{q}*>(p); }},")
        else:
            o("    nullptr,")
        if probes:
            o(f"    kCounts_{ident}, {len(probes)},")
        else:
            o("    nullptr, 0,")
        if sels:
            o(f"    kSelectors_{ident}, {len(sels)},")
        else:
            o("    nullptr, 0,")
        o("};")
        o(f"const NrxRegistrar kRegistrar_{ident}(&kEntry_{ident});")
        o()


def write_if_changed(path, data):
    # Rewrite only on change, so an unchanged description triggers no rebuild.
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == data:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(data)


class FamilyNames:
    """Refuses a second description of a family name: the name is the folder of the generated
    files, the name of the family's settings and the prefix of its registry entries."""

    def __init__(self):
        self.seen = {}

    def add(self, fam, path):
        first = self.seen.setdefault(fam.name, path)
        if first != path:
            raise DescError(f"{path}:1: family '{fam.name}' is also described by {first}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out")
    ap.add_argument("--check", action="store_true",
                    help="only read every description and report each one's first fault")
    ap.add_argument("--folder", action="store_true",
                    help="only print each family's folder of generated files (gen/<layer>/<family>)")
    ap.add_argument("--fieldwise", action="store_true",
                    help="code every field on its own, as family <Name>Fieldwise: the reference "
                         "that tests compare the run form with")
    ap.add_argument("descriptions", nargs="+")
    args = ap.parse_args()
    names = FamilyNames()
    if args.check:
        failed = 0
        for d in args.descriptions:
            try:
                names.add(parse(d), d)
            except (DescError, OSError) as e:
                print(f"gen_nrx: {e}", file=sys.stderr)
                failed += 1
        return 1 if failed else 0
    if args.folder:
        try:
            for d in args.descriptions:
                fam = parse(d)
                names.add(fam, d)
                print(family_folder(fam))
        except (DescError, OSError) as e:
            print(f"gen_nrx: {e}", file=sys.stderr)
            return 1
        return 0
    if not args.out:
        ap.error("--out is required")
    try:
        for d in args.descriptions:
            fam = parse(d)
            names.add(fam, d)
            if args.fieldwise:
                fam.name += "Fieldwise"
                fam.namespace += "Fieldwise"
            stem = fam.stem
            g = Gen(fam, stem, runs=not args.fieldwise)
            # The source first: the header declares the inline bodies that it calls.
            source = g.source()
            outputs = {
                f"{stem}.h": g.header(),
                f"{stem}.cpp": source,
                f"{stem}Registry.cpp": g.registry(),
            }
            os.makedirs(args.out, exist_ok=True)
            for name, data in outputs.items():
                write_if_changed(os.path.join(args.out, name), data)
    except (DescError, OSError) as e:
        print(f"gen_nrx: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
