// The SDK's text readers over inputs of about 1 MiB and past their caps: INI, XML, splitting,
// HTTP dates and date-time texts. Each reads as long as a short input takes per byte; these cases
// run in a program of their own (sdk_large_tests), so the SDK's other tests stay quick.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "sdk/INIConfig.h"
#include "sdk/InputLimits.h"
#include "sdk/ParseTimeString.h"
#include "sdk/TextSplit.h"
#include "sdk/XmlParser.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

std::string Nested(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<a>";
    close += "</a>";
  }
  return open + close;
}

// About 1 MiB each: many keys in one section, many sections, a deep bracket run and one huge
// value read as before (the written order kept); a file over the cap is refused with a log line.
TEST(INIConfig, LargeInputsStayLinearAndKeepTheirOrder) {
  std::string keys = "[S]\n";
  int keyCount = 0;
  while (keys.size() < (1u << 20)) keys += "k" + std::to_string(keyCount++) + "=v\n";
  keys += "k0=last\n";  // a repeated key replaces the value in its first place
  std::string sections;
  int sectionCount = 0;
  while (sections.size() < (1u << 20)) sections += "[s" + std::to_string(sectionCount++) + "]\nk=1\n";
  NOVA::INIConfig ini;
  std::string out;
  ASSERT_TRUE(ini.OpenBuffer(keys.data(), static_cast<int>(keys.size())));
  EXPECT_EQ(ini.GetString("S", "k" + std::to_string(keyCount - 1), out), 1);
  EXPECT_EQ(ini.GetString("S", "k0", out), 1);
  EXPECT_EQ(out, "last");
  const std::string text = ini.ToText();
  EXPECT_EQ(text.substr(0, 21), "[S]\nk0\t= last\nk1\t= v\n") << "first place kept";
  ASSERT_TRUE(ini.OpenBuffer(sections.data(), static_cast<int>(sections.size())));
  EXPECT_EQ(ini.GetString("s" + std::to_string(sectionCount - 1), "k", out), 1);
  ini.SetString("s0", "n", "2");
  EXPECT_EQ(ini.ToText().substr(0, 20), "[s0]\nk\t= 1\nn\t= 2\n[s1") << "a key joins its section";

  const std::string deep(1u << 20, '[');
  EXPECT_FALSE(ini.OpenBuffer(deep.data(), static_cast<int>(deep.size()))) << "over-long section name";
  const std::string huge = "[S]\nk=" + std::string(1u << 20, 'h') + "\n";
  ASSERT_TRUE(ini.OpenBuffer(huge.data(), static_cast<int>(huge.size())));
  EXPECT_EQ(ini.GetString("S", "k", out), 1);
  EXPECT_EQ(out, std::string(NOVA::INIConfig::kMaxValue, 'h'));

  lmtest::TempDir dir;
  const std::string big = dir.write("big.ini", "[S]\nk=1\n" + std::string(NOVA::kMaxConfigFileBytes, '#'));
  lmtest::LogCapture capture;
  EXPECT_FALSE(ini.Open(big));
  EXPECT_FALSE(ini.IsOpened());
  EXPECT_TRUE(capture.contains("refused: larger than 4194304 bytes"));
}

// Downloaded files of about 1 MiB: many tiny entries and one huge value read as before; deep
// nesting, too many attributes and oversized files are refused with a log line, never a crash.
TEST(XmlParser, LargeAndHostileDocuments) {
  lmtest::TempDir dir;
  std::string many = "<R>";
  int count = 0;
  while (many.size() < (1u << 20)) {
    many += "<e v=\"" + std::to_string(count++) + "\"/>";
  }
  many += "</R>";
  NOVA::CXmlParser p;
  ASSERT_TRUE(p.LoadFile(dir.write("many.xml", many).c_str()));
  ASSERT_TRUE(p.FindElement("r"));
  ASSERT_TRUE(p.IntoElement());
  int seen = 0;
  std::string last;
  while (p.FindElement("E")) {
    ++seen;
    char v[16];
    ASSERT_TRUE(p.GetAttribute("v", v, sizeof v));
    last = v;
  }
  EXPECT_EQ(seen, count);
  EXPECT_EQ(last, std::to_string(count - 1));

  const std::string huge(1u << 20, 'h');
  ASSERT_TRUE(p.LoadFile(dir.write("huge.xml", "<R v=\"" + huge + "\">" + huge + "</R>").c_str()));
  ASSERT_TRUE(p.FindElement("R"));
  char text[NOVA::CXmlParser::kTextSize];
  ASSERT_TRUE(p.GetText(text));
  EXPECT_EQ(std::string(text), huge.substr(0, sizeof text - 1));

  EXPECT_TRUE(p.LoadText(Nested(NOVA::kMaxXmlDepth).c_str())) << "the limit itself is legal";
  std::string wide = "<R";
  for (int i = 0; i < NOVA::kMaxXmlAttributes + 1; ++i) wide += " a" + std::to_string(i) + "=\"1\"";
  const struct {
    const char* what;
    std::string bytes;
  } kRefused[] = {
      {"one past the depth limit", Nested(NOVA::kMaxXmlDepth + 1)},
      {"100,000 levels", Nested(100000)},
      {"unclosed levels", Nested(100000).substr(0, 300000)},
      {"too many attributes", wide + "/>"},
      {"over the size cap", "<R>" + std::string(NOVA::kMaxConfigFileBytes, ' ') + "</R>"},
  };
  for (const auto& c : kRefused) {
    lmtest::LogCapture capture;
    EXPECT_FALSE(p.LoadFile(dir.write("bad.xml", c.bytes).c_str())) << c.what;
    EXPECT_FALSE(p.FindElement(nullptr)) << c.what;
    EXPECT_TRUE(capture.contains("refused")) << c.what;
  }
  lmtest::LogCapture capture;
  EXPECT_FALSE(p.LoadText(Nested(100000).c_str()));
  EXPECT_TRUE(capture.contains("nested deeper than 64"));
}

// Texts of about 1 MiB, of many pieces or header lines and of one huge piece, read as short
// ones are.
TEST(TextSplit, TextsOfAboutOneMiB) {
  std::string many;
  size_t count = 0;
  while (many.size() < (1u << 20)) many += std::to_string(count++) + ",";
  std::vector<std::string> out;
  NOVA::SplitString(many, ",", out);
  ASSERT_EQ(out.size(), count);
  EXPECT_EQ(out.back(), std::to_string(count - 1));

  const std::string huge(1u << 20, 'h');
  out.clear();
  NOVA::SplitString(",," + huge + ",", ",", out);
  EXPECT_EQ(out, std::vector<std::string>{huge});
  std::string host, port;
  NOVA::SplitByColon(huge + ":" + huge, host, port);
  EXPECT_EQ(host, huge);
  EXPECT_EQ(port, huge);

  std::string headers = "HTTP/1.1 200 OK\r\n";
  while (headers.size() < (1u << 20)) headers += "X-Pad: " + std::to_string(headers.size()) + "\r\n";
  EXPECT_EQ(NOVA::ParseHttpDate(headers + "Date: Sun, 6 Nov 1994 08:49:37 GMT\r\n"), 784111777);
  EXPECT_EQ(NOVA::ParseHttpDate("x\r\nDate: Sun, 6 Nov 1994 08:49:37" + std::string(1u << 20, ' ') + "GMT\r\n"),
            784111777);
  // A year of a million digits is held at the largest int, far in the future.
  EXPECT_GT(NOVA::ParseHttpDate("x\r\nDate: Sun, 6 Nov " + std::string(1u << 20, '9') + " 08:49:37 GMT\r\n"),
            int64_t{1} << 50);
  EXPECT_EQ(NOVA::ParseHttpDate("x\r\nDate: " + huge + " GMT\r\n"), 0);
}

// About 1 MiB of dates read one after another, and one date behind a megabyte of white space or
// with a number of a million digits (held at the largest int).
TEST(ParseTimeString, TextsOfAboutOneMiB) {
  std::string dates;
  int count = 0;
  for (; dates.size() < (1u << 20); ++count) dates += "2019-11-18-11:" + std::to_string(10 + count % 50) + ":59\n";
  int read = 0;
  struct tm t {};
  for (const char* p = dates.c_str(); *p; ++read) {
    p = ParseTimeString(p, "%Y-%m-%d-%H:%M:%S\n", &t);
    ASSERT_NE(p, nullptr) << read;
  }
  EXPECT_EQ(read, count);
  EXPECT_EQ(t.tm_min, 10 + (count - 1) % 50);

  const std::string spaced = std::string(1u << 20, ' ') + "2019";
  t = {};
  EXPECT_EQ(ParseTimeString(spaced.c_str(), "%Y", &t), spaced.c_str() + spaced.size());
  EXPECT_EQ(t.tm_year, 119);
  const std::string digits(1u << 20, '9');
  EXPECT_EQ(ParseTimeString(digits.c_str(), "%d", &t), digits.c_str() + digits.size());
  EXPECT_EQ(t.tm_mday, INT_MAX);
}

}  // namespace
