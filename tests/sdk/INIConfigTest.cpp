// The SDK INI reader: the dialect's edge cases, the setters and the written form.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "sdk/INIConfig.h"
#include "support/TempDir.h"

namespace {

struct ExpectedRead {
  const char* section;
  const char* key;
  const char* value;  // nullptr: not found
};

struct Case {
  const char* name;
  std::string text;
  bool parsed;
  std::vector<ExpectedRead> reads;
};

TEST(INIConfig, DialectEdgeCases) {
  const std::string longKey(256, 'k');
  const std::string longValue(1100, 'v');
  const Case kCases[] = {
      {"value ends at a space", "[S]\nk = a b\n", true, {{"S", "k", "a"}}},
      {"tabs and spaces around =", "[S]\nk\t=\t  v1\r\nj=v2\n", true, {{"S", "k", "v1"}, {"S", "j", "v2"}}},
      {"byte-order mark loses the first section",
       "\xEF\xBB\xBF[S]\nk=1\nj=2\n[T]\nm=3\n",
       true,
       {{"S", "k", nullptr}, {"S", "j", nullptr}, {"T", "m", "3"}}},
      {"line without = joins the next",
       "[S]\nabc\nk=1\nj=2\n",
       true,
       {{"S", "k", nullptr}, {"S", "abc\nk", "1"}, {"S", "j", "2"}}},
      {"key ended by a blank skips to the next =", "[S]\nk x\ny=1\n", true, {{"S", "k", "1"}}},
      {"repeated sections merge, last value wins",
       "[S]\nk=1\na=x\n[T]\nt=1\n[S]\nk=2\nb=y\n",
       true,
       {{"S", "k", "2"}, {"S", "a", "x"}, {"S", "b", "y"}, {"T", "t", "1"}}},
      {"entries before a header and empty values are dropped",
       "k=1\n[S]\nj=\n=5\nm=2\n",
       true,
       {{"S", "j", nullptr}, {"S", "m", "2"}, {"", "k", nullptr}}},
      {"comments, blank lines, leading spaces, NUL and 0xFF",
       "# c\n\n   [S] tail\n\xFF" + std::string(1, '\0') + "  k=1 # x\n",
       true,
       {{"S", "k", "1"}}},
      {"tab before a key makes no entry", "[S]\n\tk=1\n", true, {{"S", "k", nullptr}}},
      {"names are case-sensitive",
       "[S]\nKey=1\n",
       true,
       {{"S", "key", nullptr}, {"s", "Key", nullptr}, {"S", "Key", "1"}}},
      {"section name of 33 characters",
       "[" + std::string(33, 's') + "]\nk=1\n",
       true,
       {{"sssssssssssssssssssssssssssssssss", "k", "1"}}},
      {"over-long section name is refused",
       "[S]\nk=1\n[" + std::string(34, 's') + "]\nj=2\n",
       false,
       {{"S", "k", nullptr}}},
      {"over-long key is refused", "[S]\n" + longKey + "=1\n", false, {}},
      {"key of 255 characters", "[S]\n" + longKey.substr(1) + "=1\n", true, {}},
      {"over-long value is cut", "[S]\nk=" + longValue + "\nj=2\n", true, {{"S", "j", "2"}}},
      {"spaces inside a header belong to the name", "[ S ]\nk=1\n", true, {{" S ", "k", "1"}, {"S", "k", nullptr}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    NOVA::INIConfig ini;
    EXPECT_EQ(ini.OpenBuffer(c.text.data(), static_cast<int>(c.text.size())), c.parsed);
    EXPECT_EQ(ini.IsOpened(), c.parsed);
    for (const ExpectedRead& r : c.reads) {
      std::string out = "unchanged";
      int found = ini.GetString(r.section, r.key, out);
      EXPECT_EQ(found, r.value ? 1 : 0) << r.section << "/" << r.key;
      EXPECT_EQ(out, r.value ? r.value : "unchanged") << r.section << "/" << r.key;
    }
  }
}

TEST(INIConfig, LongKeysAndValuesAtTheirLimits) {
  NOVA::INIConfig ini;
  const std::string key(255, 'k');
  const std::string text = "[S]\n" + key + "=1\nv=" + std::string(1100, 'x') + "\n";
  ASSERT_TRUE(ini.OpenBuffer(text.data(), static_cast<int>(text.size())));
  std::string out;
  EXPECT_EQ(ini.GetString("S", key, out), 1);
  EXPECT_EQ(out, "1");
  EXPECT_EQ(ini.GetString("S", "v", out), 1);
  EXPECT_EQ(out, std::string(1023, 'x'));
}

TEST(INIConfig, NumbersAndDefaults) {
  NOVA::INIConfig ini;
  const std::string text = "[N]\na=12abc\nb=-7\nc=x\nd=70000\ne=+5\n";
  ASSERT_TRUE(ini.OpenBuffer(text.data(), static_cast<int>(text.size())));
  struct IntCase {
    const char* key;
    bool found;
    int value;
  };
  const IntCase kInts[] = {{"a", true, 12},    {"b", true, -7}, {"c", true, 0},
                           {"d", true, 70000}, {"e", true, 5},  {"missing", false, 99}};
  for (const auto& c : kInts) {
    int out = 0;
    EXPECT_EQ(ini.GetIntValue("N", c.key, out, 99), c.found) << c.key;
    EXPECT_EQ(out, c.value) << c.key;
  }
  int16_t s = 0;
  EXPECT_TRUE(ini.GetShortValue("N", "d", s));
  EXPECT_EQ(s, static_cast<int16_t>(70000));
  EXPECT_FALSE(ini.GetShortValue("N", "missing", s));
  EXPECT_EQ(s, -1);
  std::string str;
  EXPECT_FALSE(ini.GetStringValue("N", "missing", str, "dflt"));
  EXPECT_EQ(str, "dflt");
  EXPECT_TRUE(ini.GetStringValue("N", "b", str, "dflt"));
  EXPECT_EQ(str, "-7");
  EXPECT_EQ(ini.GetString("", "b", str), 0);
  EXPECT_EQ(ini.GetString("N", "", str), 0);
}

TEST(INIConfig, SettersAndSavedForm) {
  lmtest::TempDir dir;
  NOVA::INIConfig ini;
  ini.SetStringValue("Net", "Host", "example.org");  // works with nothing open
  ini.SetIntValue("Net", "Port", -80);
  ini.SetUIntValue("Net", "Big", 4294967295u);
  ini.SetShortValue("Other", "S", -32768);
  ini.SetString("Net", "Host", "changed");
  ini.SetStringValue("Net", "Empty", "");
  ini.SetString("", "k", "v");
  ini.SetString("Net", "", "v");
  const std::string path = dir.file("out.ini");
  ini.Save(path);
  EXPECT_EQ(dir.read("out.ini"), "[Net]\nHost\t= changed\nPort\t= -80\nBig\t= 4294967295\n[Other]\nS\t= -32768\n");

  // What is written reads back; nothing open means nothing readable until opened.
  std::string out;
  EXPECT_EQ(ini.GetString("Net", "Host", out), 0);
  ASSERT_TRUE(ini.Open(path));
  EXPECT_EQ(ini.GetPath(), path);
  EXPECT_EQ(ini.GetString("Net", "Host", out), 1);
  EXPECT_EQ(out, "changed");
  EXPECT_EQ(ini.ToText(), dir.read("out.ini"));

  ini.ClearFile();
  EXPECT_EQ(dir.read("out.ini"), "");
  EXPECT_EQ(ini.GetString("Net", "Host", out), 1);  // content stays until closed
  ini.Close();
  EXPECT_EQ(ini.GetString("Net", "Host", out), 0);
  EXPECT_EQ(ini.GetPath(), path);
}

TEST(INIConfig, FailedOpensLeaveNothingReadable) {
  lmtest::TempDir dir;
  NOVA::INIConfig ini;
  const std::string text = "[S]\nk=1\n";
  ASSERT_TRUE(ini.OpenBuffer(text.data(), static_cast<int>(text.size())));
  std::string out;
  EXPECT_FALSE(ini.Open(dir.file("missing.ini")));
  EXPECT_EQ(ini.GetString("S", "k", out), 0);
  EXPECT_FALSE(ini.Open(dir.path()));  // a folder is no file
  EXPECT_FALSE(ini.OpenBuffer(nullptr, 5));
  EXPECT_FALSE(ini.OpenBuffer(text.data(), 0));
  EXPECT_FALSE(ini.OpenBuffer(text.data(), -1));
  EXPECT_TRUE(ini.ToText().empty());
}

TEST(INIConfig, SaveToAnUnwritablePathReportsIt) {
  lmtest::TempDir dir;
  NOVA::INIConfig ini;
  ini.SetString("S", "k", "v");
  const std::string path = dir.file("no/such/folder/x.ini");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(ini.Save(path));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Can't Open %s file!" + path + "\n");
}

// The saved file replaces the old one whole, only when complete, and only its owner may read
// it (it holds account state).
TEST(INIConfig, SaveReplacesWholeAndIsTheOwnersAlone) {
  lmtest::TempDir dir;
  const std::string path = dir.write("a.ini", std::string(4096, '#'));
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  const mode_t oldMask = ::umask(022);
  NOVA::INIConfig ini;
  ini.SetString("S", "k", "v");
  EXPECT_TRUE(ini.Save(path));
  ::umask(oldMask);
  EXPECT_EQ(dir.read("a.ini"), "[S]\nk\t= v\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(lmtest::Exists(path + ".tmp"));

  // A folder in the file's place cannot be replaced: reported, and nothing is left behind.
  ASSERT_EQ(::mkdir(dir.file("d.ini").c_str(), 0755), 0);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(ini.Save(dir.file("d.ini")));
  ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(lmtest::Exists(dir.file("d.ini.tmp")));
}

TEST(INIConfig, SharedInstance) {
  NOVA::INIConfig* ini = NOVA::INIConfig::GetInstance();
  ASSERT_NE(ini, nullptr);
  EXPECT_EQ(NOVA::INIConfig::GetInstance(), ini);
  EXPECT_FALSE(ini->IsOpened());
}

}  // namespace
