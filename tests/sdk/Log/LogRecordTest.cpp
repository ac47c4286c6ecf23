// Log records and the double-buffered record store; the secret renderer.
#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "sdk/Log/LogBuffer.h"
#include "sdk/Log/LogRecord.h"
#include "sdk/Log/LogSecret.h"

namespace {

using NOVA::LogRecord;

std::unique_ptr<LogRecord> RecordOfLength(int32_t length) {
  // The line "date time level|thread|f:1|T|" plus text: pad the text to reach the length.
  auto probe = LogRecord::Create("f", 1, "info", "T", "", 0, 0);
  const int32_t fixed = probe->m_nLength;
  std::string text(static_cast<size_t>(length - fixed), 'x');
  return LogRecord::Create("f", 1, "info", "T", text.c_str(), text.size(), 0);
}

TEST(LogRecord, TimeHourLengthAndCopy) {
  const int64_t ms = 1704445387045;  // 2024-01-05 09:03:07.045 UTC
  auto r = LogRecord::Create("a.cpp", 12, "event", "", "text", 4, ms);
  EXPECT_EQ(r->m_llTime, 1704445387);
  EXPECT_EQ(r->m_uHour, 1704445387u / 3600);
  EXPECT_EQ(r->m_nFlags, 0);
  EXPECT_EQ(static_cast<size_t>(r->m_nLength), r->GetText().size() + 1);
  EXPECT_NE(r->GetText().find("|a.cpp:12||text\n"), std::string::npos);

  auto fifty = std::make_unique<LogRecord>();
  fifty->m_pLine = std::make_unique<char[]>(51);
  std::memcpy(fifty->m_pLine.get(), std::string(50, 'L').c_str(), 51);
  fifty->m_nLength = 51;
  fifty->m_nFlags = 3;
  fifty->m_llTime = 77;
  LogRecord copy;
  copy.m_nFlags = 9;
  copy.CopyFrom(*fifty);
  EXPECT_EQ(copy.GetText(), fifty->GetText());
  EXPECT_EQ(copy.m_nLength, 51);
  EXPECT_EQ(copy.m_nFlags, 3);
  EXPECT_EQ(copy.m_llTime, fifty->m_llTime);
  // A record without a line copies as one without a line.
  LogRecord empty;
  copy.CopyFrom(empty);
  EXPECT_EQ(copy.m_pLine, nullptr);
  EXPECT_EQ(copy.GetText(), "");
}

// A written record given back keeps its line storage when the new line fits and gets new
// storage when it does not; every field is the new record's, nothing of the old line shows.
TEST(LogRecord, ReusedRecordIsTheNewRecordWhole) {
  const int64_t ms = 1704445387045;
  auto old = LogRecord::Create("long_file_name.cpp", 1234, "error", "MODULE", std::string(300, 'o').c_str(), 300, ms);
  old->m_nFlags = 5;
  const char* storage = old->m_pLine.get();
  auto fresh = LogRecord::Create("a.cpp", 7, "info", "T", "short", 5, ms + 3600000);
  auto reused = LogRecord::Create("a.cpp", 7, "info", "T", "short", 5, ms + 3600000, std::move(old));
  EXPECT_EQ(reused->m_pLine.get(), storage);
  EXPECT_EQ(reused->GetText(), fresh->GetText());
  EXPECT_EQ(reused->m_nLength, fresh->m_nLength);
  EXPECT_EQ(reused->m_llTime, fresh->m_llTime);
  EXPECT_EQ(reused->m_uHour, fresh->m_uHour);
  EXPECT_EQ(reused->m_nFlags, 0);
  // Too small for the next line: new storage, the same line as a new record's.
  const std::string longer(400, 'n');
  auto grown = LogRecord::Create("a.cpp", 7, "info", "T", longer.c_str(), longer.size(), ms, std::move(reused));
  auto expected = LogRecord::Create("a.cpp", 7, "info", "T", longer.c_str(), longer.size(), ms);
  EXPECT_EQ(grown->GetText(), expected->GetText());
  EXPECT_GE(grown->m_nCapacity, grown->m_nLength);
  // A line somewhat longer than the last one a record held still fits its storage.
  auto first = LogRecord::Create("a.cpp", 7, "info", "T", "rec 7", 5, ms);
  const char* firstStorage = first->m_pLine.get();
  const std::string grownText = "rec 7" + std::string(40, '0');
  auto again = LogRecord::Create("a.cpp", 7, "info", "T", grownText.c_str(), grownText.size(), ms, std::move(first));
  EXPECT_EQ(again->m_pLine.get(), firstStorage);
  EXPECT_NE(again->GetText().find("|T|" + grownText + "\n"), std::string::npos);
  // A line set from outside has no known capacity and is never written into.
  auto outside = std::make_unique<LogRecord>();
  outside->m_pLine = std::make_unique<char[]>(2);
  const char* small = outside->m_pLine.get();
  auto made = LogRecord::Create("a.cpp", 7, "info", "T", "text", 4, ms, std::move(outside));
  EXPECT_NE(made->m_pLine.get(), small);
  EXPECT_NE(made->GetText().find("|a.cpp:7|T|text\n"), std::string::npos);
}

// The line is put together by hand on the usual path; it must read as the printf layout
// "YYYY-MM-DD hh:mm:ss.mmm level|thread|file:line|tag|text\n" in every case, the time fields
// of the record's own local time.
TEST(LogRecord, LineMatchesThePrintfLayout) {
  struct Case {
    const char* name;
    int64_t ms;
    int line;
    std::string text;
  };
  const Case kCases[] = {
      {"usual", 1704445387045, 12, "card code 17 refused"},
      {"before the epoch", -1500, 7, "x"},
      {"a year beyond four digits", 253402300800000, 1, "far"},
      {"negative line", 1704445387045, -42, ""},
      {"smallest line", 1704445387045, INT32_MIN, "t"},
      {"text with a zero byte", 1704445387045, 3, std::string("ab\0cd", 5)},
      {"long text", 1704445387045, 99, std::string(5000, 'y')},
  };
  for (const Case& c : kCases) {
    const auto r = LogRecord::Create("b.cpp", c.line, "error", "GAME", c.text.data(), c.text.size(), c.ms);
    const NOVA::LocalTimeParts t = NOVA::ToLocalTime(c.ms);
    std::vector<char> expected(c.text.size() + 200);
    std::snprintf(expected.data(), expected.size(), "%.4d-%.2d-%.2d %.2d:%.2d:%.2d.%.3d %s|%lu|%s:%d|%s|%.*s\n", t.year,
                  t.month, t.day, t.hour, t.minute, t.second, t.millisecond, "error",
                  static_cast<unsigned long>(pthread_self()), "b.cpp", c.line, "GAME", static_cast<int>(c.text.size()),
                  c.text.data());
    EXPECT_EQ(r->GetText(), std::string(expected.data())) << c.name;
    EXPECT_EQ(static_cast<size_t>(r->m_nLength), std::strlen(expected.data()) + 1) << c.name;
  }
}

TEST(LogBuffer, DropFreesWholeRecordsFromTheFront) {
  NOVA::LogBuffer buffer;
  buffer.Push(RecordOfLength(100));
  buffer.Push(RecordOfLength(80));
  buffer.Push(nullptr);
  EXPECT_EQ(buffer.Bytes(), 180);
  EXPECT_EQ(buffer.Drop(1), 100);
  EXPECT_EQ(buffer.Bytes(), 80);
  EXPECT_EQ(buffer.Drop(1000), 80);
  EXPECT_EQ(buffer.Drop(1), 0);
}

TEST(LogBuffer, SwapDrainsTheFilledListInOrderWhilePushesGoOn) {
  NOVA::LogBuffer buffer;
  for (int i = 0; i < 3; ++i) {
    const std::string text = "r" + std::to_string(i);
    buffer.Push(LogRecord::Create("f", i, "info", "T", text.c_str(), text.size(), 0));
  }
  std::vector<std::string> drained;
  buffer.SwapAndDrain(
      [&](std::unique_ptr<LogRecord> r) {
        drained.push_back(r->GetText().substr(r->GetText().size() - 3, 2));
        // Pushing while draining goes to the new filling list.
        if (drained.size() == 1) buffer.Push(LogRecord::Create("f", 9, "info", "T", "new", 3, 0));
      },
      false);
  EXPECT_EQ(drained, (std::vector<std::string>{"r0", "r1", "r2"}));
  EXPECT_GT(buffer.Bytes(), 0);
  drained.clear();
  buffer.SwapAndDrain([&](std::unique_ptr<LogRecord> r) { drained.push_back(r->GetText()); }, true);
  ASSERT_EQ(drained.size(), 1u);
  EXPECT_NE(drained[0].find("|new\n"), std::string::npos);
  EXPECT_EQ(buffer.Bytes(), 0);
}

TEST(LogSecret, ShowsLengthAndAtMostAShortPrefix) {
  struct Case {
    std::string value;
    size_t prefix;
    std::string expected;
  };
  const Case kCases[] = {
      {"s3cr3t-token-value", 0, "[len=18]"},
      {"s3cr3t-token-value", 2, "[len=18 prefix=s3]"},
      {"s3cr3t-token-value", 40, "[len=18 prefix=s3cr]"},  // capped at four
      {"abc", 3, "[len=3 prefix=a]"},                      // never half of a short value
      {"", 2, "[len=0]"},
  };
  for (const auto& c : kCases) EXPECT_EQ(NOVA::LogSecret(c.value, c.prefix), c.expected) << c.value;
  EXPECT_EQ(NOVA::LogSecret(static_cast<const char*>(nullptr)), "[null]");
}

}  // namespace
