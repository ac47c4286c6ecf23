// The enum generator: values, name look-ups, and refusal of malformed descriptions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gen/tools/ExampleColour/ExampleColour.h"
#include "support/TempDir.h"

namespace lmtest {
namespace {

// Tests the enum generator from both ends. The first two tests use the code already generated for
// the example description, so they check values and name look-ups as a caller meets them. The
// others write a small description into a temporary folder, run the script on it through
// RunGenerator, and judge its exit status, error text and output files.
TEST(GenEnum, ValuesFollowTheDescription) {
  EXPECT_EQ(RED, 1);
  EXPECT_EQ(GREEN, 2);  // previous + 1
  EXPECT_EQ(BLUE, 16);  // hexadecimal
  EXPECT_EQ(BLACK, -1);
  EXPECT_EQ(WHITE, 0);
  EXPECT_EQ(kExampleColourCount, 5);
}

TEST(GenEnum, NameLookupsBothWays) {
  EXPECT_STREQ(ExampleColourToName(16), "BLUE");
  EXPECT_EQ(ExampleColourToName(3), nullptr);
  int v = 42;
  EXPECT_TRUE(ExampleColourFromName("BLACK", &v));
  EXPECT_EQ(v, -1);
  EXPECT_FALSE(ExampleColourFromName("black", &v));
  EXPECT_FALSE(ExampleColourFromName(nullptr, &v));
}

// The description is saved as bad.desc whatever it holds, so messages carry that name and the
// results are out/bad.h, out/bad.cpp and out/bad.pkg. The returned value is the raw status of
// std::system, used here just for comparing with 0.
int RunGenerator(const TempDir& dir, const std::string& desc, std::string* err, const std::string& options = "") {
  std::string path = dir.write("bad.desc", desc);
  // The options go in unquoted, so the shell splits them: "--package --package-last Y" arrives as
  // three arguments.
  std::string cmd = "python3 " + SourceDir() + "/tools/gen_enum.py --out " + dir.file("out") + " " + options + " " +
                    path + " 2>" + dir.file("err.txt");
  int rc = std::system(cmd.c_str());
  *err = dir.read("err.txt");
  return rc;
}

TEST(GenEnum, MalformedDescriptionNamesTheLine) {
  struct Case {
    const char* desc;
    const char* message;
  };
  const Case kCases[] = {
      {"enum E\nA\nA\n", "bad.desc:3: duplicate value name 'A'"},
      {"A = 1\n", "bad.desc:1: value before 'enum <Name>'"},
      {"enum E\n# c\nB = x1\n", "bad.desc:3: bad integer 'x1'"},
      {"enum E\n9A\n", "bad.desc:2: bad value name '9A'"},
      {"# nothing\n", "no 'enum <Name>' line"},
  };
  for (const auto& c : kCases) {
    TempDir dir;
    std::string err;
    EXPECT_NE(RunGenerator(dir, c.desc, &err), 0) << c.desc;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

TEST(GenEnum, OutputIsDeterministic) {
  TempDir dir;
  std::string err;
  const char* desc = "namespace a::b\nenum E\nX\nY = 7\n";
  ASSERT_EQ(RunGenerator(dir, desc, &err), 0) << err;
  std::string first = dir.read("out/bad.h") + dir.read("out/bad.cpp");
  ASSERT_EQ(RunGenerator(dir, desc, &err), 0) << err;
  EXPECT_EQ(first, dir.read("out/bad.h") + dir.read("out/bad.cpp"));
  EXPECT_NE(first.find("namespace a::b {"), std::string::npos);
  EXPECT_NE(first.find("Y = 7,"), std::string::npos);
}

// The script names of a binding package: every value's name in order, or those up to the last
// one scripts see; a last name the description does not hold lists them all.
TEST(GenEnum, PackageListsTheScriptNames) {
  struct Case {
    const char* options;
    const char* list;
  };
  const Case kCases[] = {
      {"--package", "#define X\n#define Y\n#define Z\n"},
      {"--package --package-last Y", "#define X\n#define Y\n"},
      {"--package --package-last NOWHERE", "#define X\n#define Y\n#define Z\n"},
  };
  for (const auto& c : kCases) {
    TempDir dir;
    std::string err;
    ASSERT_EQ(RunGenerator(dir, "enum E\nX\nY = 7\nZ\n", &err, c.options), 0) << err;
    const std::string pkg = dir.read("out/bad.pkg");
    // Skips the package's first line and compares the whole remainder, so an extra, missing or
    // reordered name fails.
    EXPECT_EQ(pkg.substr(pkg.find('\n') + 1), c.list) << c.options;
  }
}

}  // namespace
}  // namespace lmtest
