// Logger: pass rule, record lines, caches, crash ring, batching and the hourly files.
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "sdk/Log/LoggerFixture.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "support/LogCapture.h"

namespace {

using lmtest::LoggerFixture;
using NOVA::LMLoggerService;

// Names are matched in whatever case, and both an unknown name and an empty one give 0, the number
// of "off". A mistyped level therefore can't be told from logging switched off.
TEST(LoggerLevels, NamesAndNumbers) {
  struct Case {
    const char* name;
    int level;
  };
  const Case kCases[] = {{"off", 0},   {"error", 1}, {"EVENT", 2},   {"Info", 3},
                         {"DEBUG", 4}, {"max", 5},   {"verbose", 0}, {"", 0}};
  for (const auto& c : kCases) EXPECT_EQ(LMLoggerService::LevelFromName(c.name), c.level) << c.name;
  EXPECT_STREQ(LMLoggerService::LevelName(3), "info");
  EXPECT_STREQ(LMLoggerService::LevelName(4), "debug");
  // Level 5 and out-of-range numbers print as "off".
  EXPECT_STREQ(LMLoggerService::LevelName(5), "off");
  EXPECT_STREQ(LMLoggerService::LevelName(-1), "off");
}

// The rule the rows spell out: a record passes when output is forced, when its level is at or
// below the threshold, or when its tag is in the module set. Row five shows the last case: level 5
// is above threshold 1, yet tag GAME passes because the set holds GAME. A null tag never matches
// the set.
TEST_F(LoggerFixture, PassRuleTable) {
  struct Case {
    int configured;
    bool force;
    const char* module;  // module set entry, or nullptr for an empty set
    const char* tag;
    int level;
    bool passes;
  };
  const Case kCases[] = {
      {2, false, nullptr, "GAME", 3, false}, {2, false, nullptr, "GAME", 2, true},
      {2, false, nullptr, "GAME", 0, true},  {2, false, nullptr, nullptr, 1, true},
      {1, false, "GAME", "GAME", 5, true},   {1, false, "GAME", "game", 5, false},  // tags are case-sensitive
      {1, false, "GAME", nullptr, 5, false}, {1, false, nullptr, "GAME", 5, false},
      {0, true, nullptr, "NOVA", 5, true},  // force output passes everything
      {0, true, nullptr, nullptr, 4, true},  {4, false, nullptr, "X", 4, true},
      {4, false, nullptr, "X", 5, false},
  };
  for (const auto& c : kCases) {
    // The configuration is shared by all rows. Without this the GAME entry of an earlier row would
    // still be there for the row that has an empty set and expects tag GAME to be refused at level
    // 5.
    config().ClearModules();
    if (c.module) config().AddModule(c.module);
    ASSERT_TRUE(logger->Startup(10240, 7, c.force));
    // Both thresholds get the same value, because Log goes by the first and LogFormat by the
    // second. One expected result then holds for both calls, hence two texts or none below.
    logger->SetLevels(c.configured, c.configured);
    listener.clear();
    logger->Log(c.level, __FILE__, __LINE__, c.tag, "record");
    logger->LogFormat(c.level, __FILE__, __LINE__, c.tag, "sdk record");
    const auto texts = listener.texts();
    EXPECT_EQ(texts.size(), c.passes ? 2u : 0u) << "configured " << c.configured << " force " << c.force << " tag "
                                                << (c.tag ? c.tag : "null") << " level " << c.level;
    // The query has to agree with what was really logged, since callers may use it to decide
    // whether to build a record at all.
    EXPECT_EQ(logger->IsLogEnabled(c.level, c.tag), c.passes);
  }
}

// With thresholds 1 and 4, a level 3 record is refused through Log (3 > 1) and passes through
// LogFormat (3 <= 4). The entry point picks the threshold, not the tag.
TEST_F(LoggerFixture, GameAndSdkThresholdsAreSeparate) {
  logger->SetLevels(1, 4);
  logger->Log(3, "a.cpp", 1, "GAME", "game info");
  logger->LogFormat(3, "a.cpp", 2, "NOVA::X", "sdk info");
  const auto texts = listener.texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "sdk info");
}

// The line keeps only the last part of the source path, pads the milliseconds to three digits (45
// becomes 045) and writes the thread as the decimal value of pthread_self. The times match UtcMs
// because the fixture sets the zone to UTC.
TEST_F(LoggerFixture, RecordLineForFixedClock) {
  clock.setWallMs(lmtest::UtcMs(2024, 1, 5, 9, 3, 7, 45));
  logger->Log(3, "/src/client/App/AppDelegate.cpp", 142, "GAME", "value %d", 5);
  logger->Log(2, "Plain.cpp", 7, nullptr, "no tag");
  const auto lines = listener.lines();
  ASSERT_EQ(lines.size(), 2u);
  const std::string tid = std::to_string(static_cast<unsigned long>(pthread_self()));
  EXPECT_EQ(lines[0], "2024-01-05 09:03:07.045 info|" + tid + "|AppDelegate.cpp:142|GAME|value 5\n");
  // Without a tag two bars follow the line number.
  EXPECT_EQ(lines[1], "2024-01-05 09:03:07.045 event|" + tid + "|Plain.cpp:7||no tag\n");
}

// Text is cut to 3071 characters, and just one line feed is taken off its end, so "two feeds\n\n"
// keeps one. That remaining feed belongs to the text, not to the end of the record line.
TEST_F(LoggerFixture, TextIsCutAndOneTrailingLineFeedDropped) {
  const std::string longText(5000, 'x');
  logger->Log(1, "f.cpp", 1, "T", "%s", longText.c_str());
  logger->Log(1, "f.cpp", 2, "T", "ends with feed\n");
  logger->Log(1, "f.cpp", 3, "T", "two feeds\n\n");
  logger->Log(5, "f.cpp", 4, nullptr, "max");  // does not pass at the default threshold 4
  const auto texts = listener.texts();
  const auto lines = listener.lines();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], std::string(3071, 'x'));
  EXPECT_EQ(texts[1], "ends with feed");
  // 16 is the bar, the 14 characters of the text and the one feed that ends the record.
  EXPECT_EQ(lines[1].substr(lines[1].size() - 16), "|ends with feed\n");
  EXPECT_EQ(texts[2], "two feeds\n");
}

// Text from outside (a server answer) with line breaks and other control characters cannot
// forge a record: its line stays one line, the characters written as escapes.
TEST_F(LoggerFixture, ControlCharactersInTheTextAreEscaped) {
  struct Case {
    std::string text;
    const char* written;
  };
  // Line feed, carriage return and tab get their short escapes, other control bytes \x and two
  // lowercase hex digits. A backslash already in the text is not doubled, so a written \n may
  // stand for either. Bytes from 0x80 up stay as they are, which keeps UTF-8 readable.
  const Case kCases[] = {
      {"answer\n2026-01-01 00:00:00.000 error|1|a.cpp:1|GAME|forged",
       "answer\\n2026-01-01 00:00:00.000 error|1|a.cpp:1|GAME|forged"},
      {"a\rb\tc", "a\\rb\\tc"},
      {std::string("bell\x07 esc\x1b del\x7f", 15), "bell\\x07 esc\\x1b del\\x7f"},
      {"plain \\n and UTF-8 \xc3\xa9", "plain \\n and UTF-8 \xc3\xa9"},  // unchanged
  };
  ASSERT_TRUE(logger->Startup(10240, 7, false));
  for (const auto& c : kCases) {
    listener.clear();
    logger->Log(1, "f.cpp", 1, "T", "%s", c.text.c_str());
    const auto lines = listener.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(listener.texts()[0], c.text);  // the parts keep the caller's text
    const std::string& line = lines[0];
    EXPECT_EQ(line.substr(line.size() - std::strlen(c.written) - 1), std::string(c.written) + "\n");
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
  }
  // Records are batched, so the file is read only after a flush.
  logger->FlushLog();
  // The clock is not set in this test: the file name relies on the fixture's clock starting within
  // hour 00 of 2026-01-01.
  const std::string file = lmtest::ReadFile(logDir() + "7_2026-01-01_00.log");
  EXPECT_EQ(file.find("\n2026-01-01 00:00:00.000 error|1|a.cpp:1|GAME|forged"), std::string::npos);
  // Finding the escaped form also proves the record reached the file. The check above would pass
  // on an empty file too.
  EXPECT_NE(file.find("|T|answer\\n2026-01-01 00:00:00.000 error|1|a.cpp:1|GAME|forged\n"), std::string::npos);
}

// The text is looked through eight bytes at a time: a control byte is found at every place
// in and after such a block, the bytes beside the control range are left alone, and a zero
// byte ends the text wherever it stands.
TEST_F(LoggerFixture, ControlBytesAreFoundAtEveryPlace) {
  const auto escapeOf = [](unsigned char c) -> std::string {
    if (c == '\n') return "\\n";
    if (c == '\r') return "\\r";
    if (c == '\t') return "\\t";
    char hex[8];
    std::snprintf(hex, sizeof(hex), "\\x%02x", c);
    return hex;
  };
  // These include both ends of the range below 0x20, the three bytes with short escapes, and 0x7f,
  // which stands apart from the rest.
  const unsigned char kControls[] = {0x01, 0x09, 0x0a, 0x0d, 0x1f, 0x7f};
  // The neighbours of the control bytes: 0x20 follows 0x1f, while 0x7e and 0x80 enclose 0x7f.
  // Those with the top bit set would be caught by a signed comparison with 0x20.
  const unsigned char kPlain[] = {0x20, 0x7e, 0x80, 0xc3, 0xff};
  // 18 bytes make two full blocks of eight, places 0 to 7 and 8 to 15, and a rest of two, so each
  // position in a block and the tail are tried.
  for (size_t at = 0; at < 18; ++at) {
    SCOPED_TRACE(at);
    for (unsigned char c : kControls) {
      std::string text(18, 'a');
      text[at] = static_cast<char>(c);
      listener.clear();
      logger->Log(1, "f.cpp", 1, "T", "%s", text.c_str());
      // A line feed that ends the text is dropped, not escaped.
      const std::string written =
          c == '\n' && at == 17 ? std::string(17, 'a') : std::string(at, 'a') + escapeOf(c) + std::string(17 - at, 'a');
      ASSERT_EQ(listener.lines().size(), 1u);
      // The 4 is "|T|" plus the final feed. For 0x01 at place 3 the text is 3 + 4 + 14 = 21
      // characters, so the last 25 of the line are compared.
      EXPECT_EQ(listener.lines()[0].substr(listener.lines()[0].size() - written.size() - 4), "|T|" + written + "\n")
          << static_cast<int>(c);
    }
    for (unsigned char c : kPlain) {
      std::string text(18, 'a');
      text[at] = static_cast<char>(c);
      listener.clear();
      logger->Log(1, "f.cpp", 1, "T", "%s", text.c_str());
      ASSERT_EQ(listener.lines().size(), 1u);
      EXPECT_EQ(listener.lines()[0].substr(listener.lines()[0].size() - 22), "|T|" + text + "\n")
          << static_cast<int>(c);
    }
    listener.clear();
    const std::string head(at, 'a');
    // %c with 0 puts a zero byte in the middle of the formatted text. The tab after it must show
    // up neither raw nor escaped; at place 0 the text is empty and the line ends in "|T|".
    logger->Log(1, "f.cpp", 1, "T", "%s%c%s", head.c_str(), 0, "\ttail");
    ASSERT_EQ(listener.lines().size(), 1u);
    EXPECT_EQ(listener.lines()[0].substr(listener.lines()[0].size() - at - 4), "|T|" + head + "\n");
  }
}

TEST_F(LoggerFixture, LevelFiveShowsOff) {
  logger->SetLevels(5, 5);
  logger->Log(5, "f.cpp", 1, "T", "top");
  const auto lines = listener.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(" off|"), std::string::npos) << lines[0];
}

TEST(LoggerCapture, MacrosReachLogCapture) {
  lmtest::LogCapture capture;
  LM_LOG(NOVA::LOG_ERROR, "GAME", "card code %d refused", 61);
  NOVA_LOG(NOVA::LOG_EVENT, "NOVA::PACKET_LOG", "head %u", 16u);
  NOVA_LOG(NOVA::LOG_MAX, "NOVA::PACKET_LOG", "dropped at the default threshold");
  const auto records = capture.records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].level, NOVA::LOG_ERROR);
  EXPECT_EQ(records[0].tag, "GAME");
  EXPECT_EQ(records[0].text, "card code 61 refused");
  EXPECT_EQ(records[0].file, "LoggerServiceTest.cpp");
  EXPECT_EQ(records[1].tag, "NOVA::PACKET_LOG");
  EXPECT_FALSE(capture.contains("dropped"));
  {
    // While the inner capture lives, it receives the records and the outer one gets none of them,
    // so nested captures don't mix.
    lmtest::LogCapture inner;
    LM_LOG(NOVA::LOG_ERROR, "GAME", "inner only");
    EXPECT_TRUE(inner.contains("inner only"));
  }
  EXPECT_FALSE(capture.contains("inner only"));
}

TEST_F(LoggerFixture, CrashRingKeepsLastTwentyLines) {
  std::string out;
  // 25 lines go into a ring of 20, so steps 1 to 5 are overwritten and 6 to 25 remain. The step
  // number doubles as the line number, which lets the checks below match both.
  for (int i = 1; i <= 25; ++i) logger->TraceFormat(0, "/x/App.cpp", i, nullptr, "step %d", i);
  // Nothing logged yet: the ring alone is not reported.
  EXPECT_EQ(logger->GetLatestLogContent(out, false), "");
  clock.setWallMs(lmtest::UtcMs(2024, 1, 5, 9, 3, 7, 45));
  logger->Log(1, "a.cpp", 1, "T", "first record");
  logger->GetLatestLogContent(out, false);
  EXPECT_NE(out.find("2024-01-05 09:03:07.045 error|"), std::string::npos) << out;
  EXPECT_EQ(out.find("step 5\n"), std::string::npos);
  EXPECT_NE(out.find("App.cpp:6|step 6\n"), std::string::npos);
  EXPECT_NE(out.find("App.cpp:25|step 25\n"), std::string::npos);
  // Record first, then the ring, oldest first.
  EXPECT_LT(out.find("first record"), out.find("step 6"));
  // A missing text gives npos, the largest value, and would satisfy this comparison on its right
  // side. The earlier search for step 25 rules that out.
  EXPECT_LT(out.find("step 6"), out.find("step 25"));
}

TEST_F(LoggerFixture, TraceLineFormat) {
  clock.setWallMs(lmtest::UtcMs(2024, 1, 5, 9, 3, 7, 45));
  // An ordinary record has to come first, because trace lines alone are not reported.
  logger->Log(1, "a.cpp", 1, "T", "r");
  logger->TraceFormat(0, "/p/AppDelegate.cpp", 12, "ignored", "Application launch finish");
  std::string out;
  logger->GetLatestLogContent(out, false);
  // A trace line has the time without the date, two spaces, then file, line and text. Level,
  // thread and tag are left out.
  EXPECT_NE(out.find("09:03:07.045  AppDelegate.cpp:12|Application launch finish\n"), std::string::npos) << out;
}

// The first argument of Startup is the cache size in bytes. With a 15-digit thread id each line
// here is 73 characters and counts as 74, so four fit (296) and a fifth would not (370).
TEST_F(LoggerFixture, LatestCacheIsBoundedByCapacity) {
  ASSERT_TRUE(logger->Startup(300, 7, false));
  listener.clear();
  for (int i = 0; i < 20; ++i) logger->Log(1, "a.cpp", 1, "T", "record number %02d", i);
  std::string out;
  logger->GetLatestLogContent(out, false);
  // Each cached line counts its length plus the terminating zero of the record.
  const size_t lineCount = static_cast<size_t>(std::count(out.begin(), out.end(), '\n'));
  // The two-digit record number keeps all lines equally long, so the last one gives the size of
  // each.
  const size_t lineBytes = listener.lines().back().size() + 1;
  EXPECT_LE(out.size() + lineCount, 300u);
  // One more line would go over the limit: the cache drops no more old lines than it must.
  EXPECT_GT(out.size() + lineCount + lineBytes, 300u);
  EXPECT_NE(out.find("record number 19"), std::string::npos);
  EXPECT_EQ(out.find("record number 00"), std::string::npos);
  // A record longer than the capacity is not cached.
  logger->Log(1, "a.cpp", 1, "T", "%s", std::string(400, 'y').c_str());
  logger->GetLatestLogContent(out, false);
  EXPECT_EQ(out.find("yyyy"), std::string::npos);
}

}  // namespace
