// The message-class generator itself: deterministic output and refusal of malformed
// descriptions with the line at fault.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TempDir.h"

namespace {

int RunGenerator(const std::string& outDir, const std::string& desc, const std::string& errFile) {
  const std::string cmd = std::string(LM_PYTHON) + " " + LM_GEN_NRX + " --out " + outDir + " " + desc + " 2>" + errFile;
  return std::system(cmd.c_str());
}

TEST(NrxGenerator, RegeneratedTreeIsByteIdentical) {
  lmtest::TempDir dir;
  ASSERT_EQ(RunGenerator(dir.file("a"), LM_NRX_FIXTURE, dir.file("err")), 0) << dir.read("err");
  ASSERT_EQ(RunGenerator(dir.file("b"), LM_NRX_FIXTURE, dir.file("err")), 0) << dir.read("err");
  for (const char* name : {"NrxFixture.h", "NrxFixture.cpp", "NrxFixtureRegistry.cpp"}) {
    const std::string a = dir.read(std::string("a/") + name);
    EXPECT_FALSE(a.empty()) << name;
    EXPECT_EQ(a, dir.read(std::string("b/") + name)) << name;
    EXPECT_EQ(a, lmtest::ReadFile(std::string(LM_NRX_GEN_DIR) + "/" + name)) << name;
  }
}

TEST(NrxGenerator, MalformedDescriptionNamesTheLine) {
  struct Case {
    const char* desc;
    const char* message;
  };
  const Case kCases[] = {
      {"struct A\nend\n", "bad.msg:1: expected 'family <Name>' first"},
      {"family F\nstruct A\n  i16 n\n  i16 n\nend\n", "bad.msg:4: duplicate field 'n'"},
      {"family F\nstruct A\n  bytes sz[4]\nend\n", "bad.msg:3: byte string 'sz' needs count=<field>"},
      {"family F\nstruct A\n  i16 a[4] count=nNum\n  i16 nNum\nend\n", "bad.msg:3: count=nNum names no earlier field"},
      {"family F\nstruct A\n  TB st\nend\n", "bad.msg:3: unknown kind or later structure 'TB'"},
      {"family F\nstruct A\n  i8 ch = 300\nend\n", "bad.msg:3: default 300 does not fit 'ch'"},
      {"family F\nstruct A\n  i16 n\nend\nunion U\n  member 1 A stA\n  member 1 A stB\nend\n",
       "bad.msg:7: selector value 1 used twice"},
      {"family F\nstruct A\n  i16 n\nend\nunion U\n  member 1 A stA\nend\nstruct B\n  U st\nend\n",
       "bad.msg:9: union 'st' needs select=<field>"},
      {"family F\nstruct A\n  u16 w\n  i32 x\n  A st size=w\nend\n", "bad.msg:5: unknown kind"},
      {"family F\nstruct A\n  i32 i\nend\nstruct B\n  u16 w\n  i32 x\n  A st size=w\nend\n",
       "bad.msg:8: size=w must name the field just before 'st'"},
      {"family F\nstruct A ops pack,frob\nend\n", "bad.msg:2: unknown operation 'frob'"},
      {"family F\nstruct A\n  i16 n\n", "bad.msg:2: 'A' has no 'end'"},
      {"family F\nmessage M ops pack\n  i16 n\nend\n", "bad.msg:2: message 'M' needs pack and unpack"},
      {"family F\npack_room maybe\n", "bad.msg:2: expected 'pack_room caller|fixed'"},
      {"family F\nstruct A\n  i16 n weird\nend\n", "bad.msg:3: unexpected 'weird'"},
      {"family F\nstruct A\n  i16 n fill_max=4\nend\n", "bad.msg:3: fill_max= on 'n', which counts nothing"},
      {"family F\nstruct A\n  i16 n fill_max=-1\n  bytes sz[8] count=n\nend\n",
       "bad.msg:3: fill_max= takes a count of 0 or more on an integer field"},
      {"family F\nstruct A room 0\nend\n", "bad.msg:2: room must be 1 to 32766"},
      {"family F\nstruct A ops unpack room 8\nend\n", "bad.msg:2: room on 'A', which does not pack"},
      {"family F\nstruct A\n  i16 n\nend\nstruct B\n  i16 w\n  A st short=empty\nend\n",
       "bad.msg:7: short= applies to a value with size="},
      {"family F\nstruct A\n  i16 n\nend\nstruct B\n  u16 w\n  A st size=w short=all\nend\n",
       "bad.msg:7: expected 'short=empty' or 'short=consumed'"},
      {"family F\nalias B A\n", "bad.msg:2: alias of unknown or later structure 'A'"},
      {"family F\nstruct A\nend\nalias A A\n", "bad.msg:4: duplicate structure 'A'"},
      {"family F\nuse Missing.msg\n", "bad.msg:2: no description 'Missing.msg'"},
      {"family F\ndump_newline maybe\n", "bad.msg:2: expected 'dump_newline yes|no'"},
      {"family F\nstruct A\n  i16 n\n  bytes a[4] count=n block=yes\nend\n",
       "bad.msg:4: block=yes applies to integer arrays"},
      {"family F\nstruct A\n  i32 x block=yes\nend\n", "bad.msg:3: block=yes applies to integer arrays"},
      {"family F\nstruct A\n  i16 n\n  bytes sz[8] count=n max=9\nend\n",
       "bad.msg:4: max=9 must be 0 to the capacity 8"},
      {"family F\nstruct A\n  i16 a[4] max=2\nend\n", "bad.msg:3: max= applies to a counted array"},
      {"family F\nstruct A\n  i32 i = \"0\"\nend\n", "bad.msg:3: a quoted default applies to texts"},
      {"family F\nstruct A\n  text sz[2] = \"ab\"\nend\n", "bad.msg:3: default text does not fit 'sz' with its NUL"},
      {"family F\nstruct A\n  text sz[8] = 5\nend\n", "bad.msg:3: the default of text 'sz' is a quoted text"},
      {"family F\nstruct A\n  text sz[8] = \"a b\nend\n", "bad.msg:3: unterminated quote in the default"},
      {"family F\nstruct A\n  i16 n = 5\n  i16 a[4] count=n\nend\n", "bad.msg:4: count 'n' must default to 0 to 4"},
      {"family F\nstruct A\n  i16 n\n  i16 a[4] count=n = 1\nend\n", "bad.msg:4: default 1 does not fit 'a'"},
      {"family F\nstruct A\n  i16 n\n  i16 a[4] count=n secret=yes\nend\n",
       "bad.msg:4: secret=yes applies to byte strings and single integers"},
  };
  // Each case alone in a folder of its own, all read by one run of the generator.
  lmtest::TempDir dir;
  std::string paths;
  for (size_t i = 0; i < sizeof kCases / sizeof kCases[0]; ++i)
    paths += " " + dir.write(std::to_string(i) + "/bad.msg", kCases[i].desc);
  const std::string cmd = std::string(LM_PYTHON) + " " + LM_GEN_NRX + " --check" + paths + " 2>" + dir.file("err");
  EXPECT_NE(std::system(cmd.c_str()), 0);
  const std::string err = dir.read("err");
  for (size_t i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) {
    const std::string expected = dir.file(std::to_string(i) + "/") + kCases[i].message;
    EXPECT_NE(err.find(expected), std::string::npos) << expected << "\n" << err;
  }
  // The build's own run refuses a malformed description too, so the build stops.
  EXPECT_NE(RunGenerator(dir.file("out"), dir.file("0/bad.msg"), dir.file("err2")), 0);
  EXPECT_NE(dir.read("err2").find("bad.msg:1: expected 'family <Name>' first"), std::string::npos);
}

// The text of the function of `file` that starts with `head`, to the closing brace of its body.
std::string FunctionText(const std::string& file, const std::string& head) {
  const size_t at = file.find(head);
  if (at == std::string::npos) return "";
  return file.substr(at, file.find("\n}\n", at) - at);
}

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The source generated for the description `text` of family F (empty where the generator
// refused it).
std::string GeneratedSource(lmtest::TempDir& dir, const std::string& text) {
  const std::string desc = dir.write("F.msg", text);
  if (RunGenerator(dir.file("out"), desc, dir.file("err")) != 0) {
    ADD_FAILURE() << dir.read("err");
    return "";
  }
  return dir.read("out/F.cpp");
}

TEST(NrxGenerator, FastUnpackChecksACountOnceAndBoundsItsTexts) {
  // Two arrays of one count and one capacity: the fast read checks the count once (the second
  // check read the field back); an array of another capacity keeps its own. The count's last
  // byte is taken before the run's fields are set, and the loop over its short texts is told
  // the count's bound.
  lmtest::TempDir dir;
  const std::string fast = FunctionText(GeneratedSource(dir,
                                                        "family F\nstruct A\n  i16 nNum\n  i32 aiA[5] count=nNum\n"
                                                        "  i32 aiB[5] count=nNum\n  i32 aiC[3] count=nNum\n"
                                                        "  text aszT[3][8] count=nNum\nend\n"),
                                        "const char* A::unpackFast(const char* p");
  ASSERT_FALSE(fast.empty());
  EXPECT_EQ(Occurrences(fast, "if (nNum < 0) return nullptr;"), 1u) << fast;
  EXPECT_EQ(Occurrences(fast, "if (static_cast<int64_t>(nNum) > 5) return nullptr;"), 1u) << fast;
  EXPECT_EQ(Occurrences(fast, "if (static_cast<int64_t>(nNum) > 3) return nullptr;"), 1u) << fast;
  const size_t low = fast.find("const ptrdiff_t low_nNum = static_cast<uint8_t>(p[1]);");
  ASSERT_NE(low, std::string::npos) << fast;
  EXPECT_LT(low, fast.find("nNum = static_cast<int16_t>(")) << fast;
  EXPECT_NE(fast.find("if (count > 3) __builtin_unreachable();\n    for (int i = 0; i < count; ++i)\n"
                      "      if ((p = nrxwire::GetShortText(aszT[i], 8u, p)) == nullptr) return nullptr;"),
            std::string::npos)
      << fast;
}

TEST(NrxGenerator, FastUnpackStepsPastFewElementsOfAnOddSize) {
  // A few elements of a size that is no power of two: the read moves past each in the loop
  // (nrxwire::Step). A size that is one address sum a count, a longer array and every pack keep
  // the one move.
  lmtest::TempDir dir;
  const std::string code = GeneratedSource(dir,
                                           "family F\nstruct E\n  i16 nA\n  i32 iB\nend\nstruct W\n  i32 iA\n"
                                           "  i16 nB\n  i16 nC\nend\nstruct A\n  u8 bNum\n  E astFew[8] count=bNum\n"
                                           "  W astWide[8] count=bNum\n  u8 bMany\n  E astMany[9] count=bMany\nend\n");
  const std::string fast = FunctionText(code, "const char* A::unpackFast(const char* p");
  ASSERT_FALSE(fast.empty());
  EXPECT_EQ(Occurrences(fast, "for (int k = 0; k < count; ++k, nrxwire::Step(p, 6)) {\n      astFew[k]."), 1u) << fast;
  EXPECT_EQ(Occurrences(fast, "for (int k = 0; k < count; ++k, p += 8) {\n      astWide[k]."), 1u) << fast;
  EXPECT_EQ(Occurrences(fast, "for (int k = 0; k < count; ++k, p += 6) {\n      astMany[k]."), 1u) << fast;
  // Nowhere else: not in the packs nor in the checked read.
  EXPECT_EQ(Occurrences(code, "nrxwire::Step"), 1u) << code;
}

TEST(NrxGenerator, FastFormsCodeArraysOfOneWidthsIntegersAsThoseIntegers) {
  // A counted array of structures whose integers all have one width of 2 or 4 bytes and lie in
  // memory as on the wire is coded as the array of those integers, 16 bytes at a time; padding
  // in memory, mixed or single-byte widths and the checked forms keep the element loop. The
  // layout the integer form assumes is checked at compile time.
  lmtest::TempDir dir;
  const std::string code =
      GeneratedSource(dir,
                      "family F\nstruct P\n  i32 iA\n  u32 dwB\nend\nstruct T\n  i16 nA\n  u16 wB\n  i16 nC\nend\n"
                      "struct G\n  i16 nA\n  i32 iB\nend\nstruct M\n  i32 iA\n  i16 nB\n  i16 nC\nend\nstruct B\n  u8 "
                      "bA\n  u8 bB\nend\n"
                      "struct A\n  u8 bNum\n  P astP[6] count=bNum\n  T astT[6] count=bNum\n  G astG[6] count=bNum\n"
                      "  M astM[6] count=bNum\n  B astB[6] count=bNum\nend\n");
  const std::string unpack = FunctionText(code, "const char* A::unpackFast(const char* p");
  const std::string fast = FunctionText(code, "char* A::packFast(char* __restrict p");
  const std::string free = FunctionText(code, "char* A::packFree(char* __restrict p");
  ASSERT_FALSE(unpack.empty());
  ASSERT_FALSE(fast.empty());
  ASSERT_FALSE(free.empty());
  EXPECT_EQ(Occurrences(unpack, "nrxwire::GetLanesCounted<4>(&astP[0].iA, p, count * 2);"), 1u) << unpack;
  EXPECT_EQ(Occurrences(unpack, "nrxwire::GetLanesCounted<2>(&astT[0].nA, p, count * 3);"), 1u) << unpack;
  for (const std::string* pack : {&fast, &free}) {
    EXPECT_EQ(Occurrences(*pack, "nrxwire::PutLanesCounted<4>(p, &astP[0].iA, count * 2);"), 1u) << *pack;
    EXPECT_EQ(Occurrences(*pack, "nrxwire::PutLanesCounted<2>(p, &astT[0].nA, count * 3);"), 1u) << *pack;
  }
  for (const char* loop : {"astG[k].", "astM[k].", "astB[k]."}) {
    EXPECT_NE(unpack.find(loop), std::string::npos) << loop << "\n" << unpack;
    EXPECT_NE(fast.find(loop), std::string::npos) << loop << "\n" << fast;
  }
  EXPECT_EQ(Occurrences(code, "LanesCounted<4>(&astP") + Occurrences(code, "LanesCounted<4>(p, &astP"), 3u) << code;
  EXPECT_NE(code.find("static_assert(sizeof(::F::P) == 8"), std::string::npos) << code;
  EXPECT_NE(code.find("static_assert(sizeof(::F::T) == 6"), std::string::npos) << code;
}

TEST(NrxGenerator, AFamilyNameHasOneDescription) {
  // The name is the folder of the generated files and the prefix of the registry entries: a
  // second family of that name, in the same run or through `use`, is refused.
  lmtest::TempDir dir;
  const std::string family = "family F\nstruct A\n  i16 n\nend\n";
  const std::string first = dir.write("a/One.msg", family);
  const std::string second = dir.write("b/Two.msg", family);
  const std::string other = dir.write("c/Other.msg", "family G\nstruct A\n  i16 n\nend\n");
  dir.write("d/Base.msg", family);
  const std::string user = dir.write("d/Uses.msg", "family F\nuse Base.msg\n");
  struct Case {
    std::string args;
    std::string message;  // empty: accepted
  };
  const Case kCases[] = {
      {"--check " + first + " " + other, ""},
      {"--check " + first + " " + second, second + ":1: family 'F' is also described by " + first},
      {"--folder " + first + " " + second, second + ":1: family 'F' is also described by " + first},
      {"--check " + user, user + ":2: 'use' of a second family named 'F'"},
  };
  for (const auto& c : kCases) {
    const std::string cmd =
        std::string(LM_PYTHON) + " " + LM_GEN_NRX + " " + c.args + " >/dev/null 2>" + dir.file("err");
    const int rc = std::system(cmd.c_str());
    const std::string err = dir.read("err");
    if (c.message.empty()) {
      EXPECT_EQ(rc, 0) << c.args << "\n" << err;
    } else {
      EXPECT_NE(rc, 0) << c.args;
      EXPECT_NE(err.find(c.message), std::string::npos) << c.message << "\n" << err;
    }
  }
}

}  // namespace
