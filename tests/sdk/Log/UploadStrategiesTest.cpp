// Log-upload strategies: selection by period and key, the backup file and its packing, the
// history strategy's archives and retry timer, Wi-Fi-only waiting, state blocks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../FreshSdk.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/HistoryUpStrategy.h"
#include "sdk/Log/KeyStringUpStrategy.h"
#include "sdk/Log/LMFileDataStream.h"
#include "sdk/Log/TimeRangeUpStrategy.h"
#include "sdk/Log/UploadFixture.h"
#include "sdk/ZipEntries.h"
#include "support/AllocCounter.h"
#include "support/LogCapture.h"

namespace {

using lmtest::SetModifyTime;

using lmtest::FileExists;
using lmtest::ReadFile;
using lmtest::ReadZipEntries;
using lmtest::UploadFixture;
using NOVA::BaseUploadStrategy;

// The fixture clock's starting time in seconds, the unit of record times and strategy periods; the
// clock itself is moved in milliseconds.
constexpr int64_t kBase = lmtest::SettableClock::kDefaultWallMs / 1000;

// A fresh SDK for one test, its data store at hand; all of it goes with the test.
struct ScopedStore {
  // Declared before store, since members are initialised in order: the fresh SDK must exist before
  // GetInstance is called.
  sdktest::FreshSdk sdk;
  NOVA::CNovaDataMgr* store = NOVA::CNovaDataMgr::GetInstance();
};

// A strategy without a logger has no folder of its own and keeps no backup file anywhere.
TEST(UploadStrategyWithoutLogger, KeepsNoBackupFile) {
  // An empty folder joined to the file name would give this path in the root folder. A file that
  // was there beforehand must not fail the test, so its presence is noted first.
  const bool before = FileExists("/HistoryLog.dat");
  NOVA::HistoryUpStrategy history(nullptr);
  NOVA::TimeRangeUpStrategy range(nullptr);
  NOVA::KeyStringUpStrategy key(nullptr);
  // The casts give the braced list a single element type; three different pointer types would not
  // deduce one.
  for (const BaseUploadStrategy* s :
       {static_cast<const BaseUploadStrategy*>(&history), static_cast<const BaseUploadStrategy*>(&range),
        static_cast<const BaseUploadStrategy*>(&key)}) {
    EXPECT_EQ(s->GetBackupFilePath(), "");
  }
  if (!before) {
    EXPECT_FALSE(FileExists("/HistoryLog.dat"));
  }
}

TEST_F(UploadFixture, TimeRangeSelectsRecordsStrictlyInsideItsPeriod) {
  NOVA::TimeRangeUpStrategy strategy(logger.get(), ServerRecord(2, 100, 200));
  struct Case {
    int64_t time;
    bool selected;
  };
  // Both ends are excluded: 100 and 200 are refused, 101 and 199 are taken. Filter has to report
  // the choice twice, by its result and by the flag on the record.
  const Case kCases[] = {{99, false}, {100, false}, {101, true}, {150, true}, {199, true}, {200, false}};
  for (const auto& c : kCases) {
    auto record = MakeRecord(c.time, "x");
    EXPECT_EQ(strategy.Filter(*record), c.selected) << c.time;
    EXPECT_EQ((record->m_nFlags & BaseUploadStrategy::kFlagTimeRange) != 0, c.selected) << c.time;
  }
  // A draining strategy selects nothing new.
  strategy.SetState(BaseUploadStrategy::kDraining);
  // Time 150 was selected above, so the refusal here comes from the draining state alone.
  auto record = MakeRecord(150, "x");
  EXPECT_FALSE(strategy.Filter(*record));
}

TEST_F(UploadFixture, TimeRangeUploadsWhenFullAndOnItsTimer) {
  // The widest period a 32-bit time can express, so kBase lies strictly inside it and selection
  // does not get in the way of the size and timer checks.
  auto order = ServerRecord(2, 0, 0xFFFFFFFFu);
  order.uMaxFileSize = 200;
  order.nTimeMaxSpan = 30;
  NOVA::TimeRangeUpStrategy strategy(logger.get(), order);
  strategy.StartWork();
  ASSERT_NE(strategy.GetTimerId(), 0u);
  const std::string backup = strategy.GetBackupFilePath();
  EXPECT_EQ(backup, strategyDir() + "TimeRangeLog.dat");

  // Unselected records are not collected.
  auto plain = MakeRecord(kBase, "not selected");
  // Write goes by the flag that Filter sets. This record skipped Filter, so it adds no bytes
  // although its time lies in the period.
  strategy.Write(*plain);
  EXPECT_EQ(strategy.GetCollectedBytes(), 0);

  std::string expected;
  // A record is added only while fewer than 140 bytes are collected, so one of up to 59 bytes
  // leaves the file below its limit of 200. The later record with 80 letters then surely crosses
  // it, as 140 + 80 is 220.
  while (strategy.GetCollectedBytes() + 60 < 200) {
    auto record = MakeRecord(kBase, "selected record number " + std::to_string(expected.size()));
    ASSERT_TRUE(strategy.Filter(*record));
    expected += record->GetText();
    strategy.Write(*record);
  }
  EXPECT_EQ(strategy.GetCollectedBytes(), static_cast<int32_t>(expected.size()));
  EXPECT_TRUE(uploads.sent().empty());
  // The record that fills the file packs it: the archive holds every collected line.
  auto last = MakeRecord(kBase, std::string(80, 'z'));
  strategy.Filter(*last);
  expected += last->GetText();
  strategy.Write(*last);
  EXPECT_EQ(strategy.GetCollectedBytes(), 0);
  EXPECT_EQ(ReadFile(backup), "");
  // The upload goes through the logger's own tasks, so the test flushes before it looks at what
  // the uploader received.
  logger->FlushLog();
  auto sent = uploads.sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, backup + ".gz");
  EXPECT_EQ(sent[0].second, "http://upload.test/post");
  auto entries = ReadZipEntries(backup + ".gz");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].first, "TimeRangeLog.dat");
  EXPECT_EQ(entries[0].second, expected);

  // The interval asks for an upload of whatever was collected, at the next record.
  auto small = MakeRecord(kBase, "after the upload");
  strategy.Filter(*small);
  strategy.Write(*small);
  // 30000 ms is the 30-second span of the order. Running the timers only leaves a request; the
  // packing happens inside the following Write, even though that record is unselected and adds
  // nothing to the archive.
  clock.advance(30000);
  NOVA::LMRunLoop::GetInstance()->RunTimers();
  auto next = MakeRecord(kBase, "unselected");
  strategy.Write(*next);
  logger->FlushLog();
  sent = uploads.sent();
  ASSERT_EQ(sent.size(), 2u);
  // The first archive still waits for its upload to finish: the second gets a name of its own.
  EXPECT_EQ(sent[1].first, backup + ".1.gz");
  auto second = ReadZipEntries(sent[1].first);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].second, small->GetText());
  // The first archive must still hold its old content, which shows that the second upload did not
  // overwrite a file waiting to be sent.
  EXPECT_EQ(ReadZipEntries(backup + ".gz")[0].second, expected);
  // An interval with nothing collected uploads nothing.
  clock.advance(30000);
  NOVA::LMRunLoop::GetInstance()->RunTimers();
  strategy.Write(*next);
  logger->FlushLog();
  EXPECT_EQ(uploads.sent().size(), 2u);
  strategy.StopWork();
}

TEST_F(UploadFixture, TimeRangeWithoutASpanUploadsEveryFiveMinutes) {
  // Zero and a negative span both fall back to 300 seconds. The uploader is shared by the two
  // passes, so the counts are compared with the number sent before, not with fixed values.
  for (int32_t span : {0, -5}) {
    auto order = ServerRecord(2, 0, 0xFFFFFFFFu);
    order.nTimeMaxSpan = span;
    NOVA::TimeRangeUpStrategy strategy(logger.get(), order);
    EXPECT_EQ(strategy.GetInterval(), 300) << span;
    strategy.StartWork();
    auto record = MakeRecord(kBase, "collected");
    strategy.Filter(*record);
    strategy.Write(*record);
    const size_t before = uploads.sent().size();
    auto unselected = MakeRecord(kBase, "unselected");
    // One second short of the interval: the timer has not fired, so the write after it uploads
    // nothing. The further 1000 ms below complete the 300 seconds.
    clock.advance(299000);
    NOVA::LMRunLoop::GetInstance()->RunTimers();
    strategy.Write(*unselected);
    logger->FlushLog();
    EXPECT_EQ(uploads.sent().size(), before) << span;
    clock.advance(1000);
    NOVA::LMRunLoop::GetInstance()->RunTimers();
    strategy.Write(*unselected);
    logger->FlushLog();
    EXPECT_EQ(uploads.sent().size(), before + 1) << span;
    strategy.StopWork();
  }
}

TEST_F(UploadFixture, WifiOnlyPacksNothingOffWifi) {
  ScopedStore scoped;
  scoped.store->m_userInfo.nNetworkType = 2;
  // With a limit of 10 bytes a single record already fills the file, so only the network type
  // holds the packing back. The growing byte count shows that collected text is kept while
  // waiting, not dropped.
  auto order = ServerRecord(2, 0, 0xFFFFFFFFu);
  order.uMaxFileSize = 10;
  order.bOnlyWifi = 1;
  NOVA::TimeRangeUpStrategy strategy(logger.get(), order);
  int32_t before = 0;
  for (int i = 0; i < 3; ++i) {
    auto record = MakeRecord(kBase, "collected while on a mobile network");
    strategy.Filter(*record);
    strategy.Write(*record);
    EXPECT_GT(strategy.GetCollectedBytes(), before);
    before = strategy.GetCollectedBytes();
  }
  EXPECT_FALSE(FileExists(strategy.GetBackupFilePath() + ".gz"));
  scoped.store->m_userInfo.nNetworkType = 1;
  // This record is not filtered and so not collected; its Write merely gives the strategy the
  // occasion to pack what had been waiting.
  auto record = MakeRecord(kBase, "on Wi-Fi");
  strategy.Write(*record);
  EXPECT_EQ(strategy.GetCollectedBytes(), 0);
  EXPECT_TRUE(FileExists(strategy.GetBackupFilePath() + ".gz"));
  logger->FlushLog();
  EXPECT_EQ(uploads.sent().size(), 1u);
}

TEST_F(UploadFixture, HistoryWithoutLogFilesFinishesAtOnce) {
  // Log files of other days only.
  const std::string old = dir.write("Log7/7_2025-06-01_10.log", "2025-06-01 10:00:00.000 old\n");
  // The modification time is set by hand because a file just written carries the machine's real
  // time, not that of the fixture's clock.
  SetModifyTime(old, kBase - 200 * 86400);
  NOVA::HistoryUpStrategy strategy(logger.get(), ServerRecord(1, kBase - 86400, kBase));
  strategy.StartWork();
  EXPECT_TRUE(strategy.IsDone());
  logger->FlushLog();
  EXPECT_TRUE(uploads.sent().empty());
  EXPECT_FALSE(FileExists(strategyDir() + "1"));
}

TEST_F(UploadFixture, HistoryOfWholeFilesPacksTheFilesOfThePeriodsDays) {
  const std::string in1 = dir.write("Log7/7_2025-12-31_10.log", "first day file\n");
  const std::string in2 = dir.write("Log7/7_2026-01-01_00.log.part.log", "second day file\n");
  const std::string out = dir.write("Log7/7_2025-12-20_10.log", "too old\n");
  // Twelve hours before kBase and kBase itself fall on the two days of the period; eleven days
  // before does not. The second name also shows that a part file is packed like a whole one.
  SetModifyTime(in1, kBase - 43200);
  SetModifyTime(in2, kBase);
  SetModifyTime(out, kBase - 11 * 86400);
  NOVA::HistoryUpStrategy strategy(logger.get(), ServerRecord(1, kBase - 86400, kBase + 60));
  // The order names no size, so this default applies and whole files are packed. The tests below
  // set another size, such as 1024001, and get the text of the period instead.
  ASSERT_EQ(strategy.GetMaxFileSize(), 1024000u);
  strategy.StartWork();
  EXPECT_TRUE(strategy.IsDone());
  logger->FlushLog();
  auto sent = uploads.sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, strategyDir() + "1");
  std::vector<std::string> names;
  for (const auto& e : ReadZipEntries(sent[0].first)) names.push_back(e.first);
  // The order of the entries in the archive is not part of what is tested, so the names are sorted
  // before they are compared.
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_NE(names[0].find("7_2025-12-31_10.log"), std::string::npos);
  EXPECT_NE(names[1].find("7_2026-01-01_00.log.part.log"), std::string::npos);
  // A done history strategy does nothing when started again.
  strategy.StartWork();
  logger->FlushLog();
  EXPECT_EQ(uploads.sent().size(), 1u);
}

TEST_F(UploadFixture, HistoryOfTextUploadsItsArchiveAfterOneRetryInterval) {
  // The two lines are logged at kBase and five seconds later, both within the 60 seconds on either
  // side that the order asks for. The flush puts them on disk before the strategy reads the logs.
  logger->Log(1, "a.cpp", 1, "GAME", "history line one");
  clock.advance(5000);
  logger->Log(1, "a.cpp", 2, "GAME", "history line two");
  logger->FlushLog();
  auto order = ServerRecord(1, static_cast<uint32_t>(kBase - 60), static_cast<uint32_t>(kBase + 60));
  order.uMaxFileSize = 1024001;
  NOVA::HistoryUpStrategy strategy(logger.get(), order);
  strategy.StartWork();
  EXPECT_FALSE(strategy.IsDone());
  const std::string archive = strategyDir() + "1";
  EXPECT_EQ(strategy.GetArchivePath(), archive);
  auto entries = ReadZipEntries(archive);
  ASSERT_EQ(entries.size(), 1u);
  // The entry is named after the hours of the period's ends: one minute before kBase is still hour
  // 23 of the old year, one minute after it is hour 00 of the new one.
  EXPECT_EQ(entries[0].first, "7_2025-12-31_23-2026-01-01_00-0");
  EXPECT_NE(entries[0].second.find("history line one"), std::string::npos);
  EXPECT_NE(entries[0].second.find("history line two"), std::string::npos);

  // After 59 seconds nothing is sent. The 60th second fires the retry timer, which hands over the
  // archive, finishes the strategy and clears its timer, so the id goes back to 0.
  clock.advance(59000);
  NOVA::LMRunLoop::GetInstance()->RunTimers();
  logger->FlushLog();
  EXPECT_TRUE(uploads.sent().empty());
  clock.advance(1000);
  NOVA::LMRunLoop::GetInstance()->RunTimers();
  EXPECT_TRUE(strategy.IsDone());
  EXPECT_EQ(strategy.GetTimerId(), 0u);
  logger->FlushLog();
  auto sent = uploads.sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, archive);
}

TEST_F(UploadFixture, HistoryOfTextAllocatesWhatThePeriodHoldsNotWhatTheOrderSays) {
  logger->Log(1, "a.cpp", 1, "GAME", "the only line of the period");
  logger->FlushLog();
  auto order = ServerRecord(1, static_cast<uint32_t>(kBase - 60), static_cast<uint32_t>(kBase + 60));
  // As a decimal number this is 4294967280, the figure expected in the captured log line. A buffer
  // of the ordered size would break the limit of 1048576 bytes checked on the largest allocation.
  order.uMaxFileSize = 0xFFFFFFF0u;  // close to 4 GiB
  NOVA::HistoryUpStrategy strategy(logger.get(), order);
  lmtest::LogCapture capture;
  {
    // The counter lives in a block of its own around StartWork, so reading the archive afterwards
    // does not count.
    lmtest::AllocCounter count;
    strategy.StartWork();
    EXPECT_LT(count.largest(), 1u << 20);
  }
  EXPECT_TRUE(capture.contains("PackLogText order of 4294967280 bytes"));
  auto entries = ReadZipEntries(strategyDir() + "1");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_NE(entries[0].second.find("the only line of the period"), std::string::npos);
}

TEST_F(UploadFixture, HistoryOfAnEmptyPeriodIsDoneWithoutArchive) {
  // The period ends 3700 seconds before kBase, a little over an hour, so it holds no logged text.
  // Unlike the text test above, no retry timer is left behind, as there is no archive to send.
  auto order = ServerRecord(1, static_cast<uint32_t>(kBase - 7200), static_cast<uint32_t>(kBase - 3700));
  order.uMaxFileSize = 4096;
  NOVA::HistoryUpStrategy strategy(logger.get(), order);
  strategy.StartWork();
  EXPECT_TRUE(strategy.IsDone());
  EXPECT_EQ(strategy.GetTimerId(), 0u);
  EXPECT_FALSE(FileExists(strategyDir() + "1"));
}

TEST_F(UploadFixture, KeyStringMarksHitsContextAndTheEndOfTheTail) {
  auto order = ServerRecord(3, 0, 0xFFFFFFFFu);
  order.strKeyString = "BOOM";
  order.nTailSeconds = 10;
  NOVA::KeyStringUpStrategy strategy(logger.get(), order);
  struct Case {
    int64_t time;
    const char* text;
    int32_t flags;
  };
  // With a tail of 10 seconds the hit at 1001 opens a window up to 1011. The hit at 1008 moves its
  // end to 1018, which still counts as tail, and 1019 is outside. Filter returns true for hits
  // alone; tail records get their flag but a false result.
  const Case kCases[] = {
      {1000, "before", 0},
      {1001, "a BOOM here", BaseUploadStrategy::kFlagKeyHit},
      {1005, "tail", BaseUploadStrategy::kFlagKeyContext},
      // A new hit inside the tail moves the window.
      {1008, "BOOM again", BaseUploadStrategy::kFlagKeyHit},
      {1018, "still tail", BaseUploadStrategy::kFlagKeyContext},
      // The first record after the window is neither marked nor buffered.
      {1019, "after the tail", 0},
      {1020, "idle again", 0},
  };
  for (const auto& c : kCases) {
    auto record = MakeRecord(c.time, c.text);
    EXPECT_EQ(strategy.Filter(*record), c.flags == BaseUploadStrategy::kFlagKeyHit) << c.text;
    EXPECT_EQ(record->m_nFlags, c.flags) << c.text;
  }
}

TEST_F(UploadFixture, KeyStringWritesFrontContextHitAndTailThenUploadsOnce) {
  auto order = ServerRecord(3, 0, 0xFFFFFFFFu);
  order.strKeyString = "BOOM";
  order.nFrontSeconds = 10;
  order.nTailSeconds = 5;
  order.nUploadTimes = 1;
  NOVA::KeyStringUpStrategy strategy(logger.get(), order);
  strategy.StartWork();
  const char* kTexts[] = {"too early", "front one", "front two", "the BOOM", "tail one", "after", "later"};
  // The hit at 1000 reaches back 10 seconds to 990, which takes in 991 and 995 but not 980, and
  // forward 5 seconds to 1005, which takes in 1003. The record at 1006 closes the context and sets
  // off the upload without being part of it.
  const int64_t kTimes[] = {980, 991, 995, 1000, 1003, 1006, 1007};
  std::string expected;
  for (size_t i = 0; i < 7; ++i) {
    auto record = MakeRecord(kTimes[i], kTexts[i]);
    strategy.Filter(*record);
    // Indexes 1 to 4 are the front, the hit and the tail, in the order in which they must stand in
    // the archive.
    if (i >= 1 && i <= 4) expected += record->GetText();
    strategy.Write(*record);
    if (i == 4) {
      EXPECT_EQ(strategy.GetCollectedBytes(), static_cast<int32_t>(expected.size()));
    }
  }
  // The record after the tail completed the context: one upload, then only draining.
  EXPECT_EQ(strategy.GetUploadTimes(), 0);
  EXPECT_EQ(strategy.GetState(), BaseUploadStrategy::kDraining);
  logger->FlushLog();
  auto sent = uploads.sent();
  ASSERT_EQ(sent.size(), 1u);
  auto entries = ReadZipEntries(sent[0].first);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].second, expected);
  strategy.StopWork();
}

TEST_F(UploadFixture, StateBlocksRoundTrip) {
  // No key text is set, so the strategy keeps its default "None", which is what the saved block
  // starts with.
  auto order = ServerRecord(3, 1700000000u, 1800000000u);
  order.uMaxFileSize = 5000;
  order.nLogLevel = 4;
  order.bOnlyWifi = 1;
  order.nFrontSeconds = 7;
  order.nTailSeconds = 9;
  order.nUploadTimes = 2;
  NOVA::KeyStringUpStrategy saved(logger.get(), order);
  const std::string path = dir.file("block.dat");
  {
    NOVA::LMFileDataStream out;
    ASSERT_TRUE(out.Open(path.c_str(), NOVA::LMFileDataStream::kWrite));
    saved.Save(out);
  }
  const std::string bytes = ReadFile(path);
  // "None" and its zero, 8 + 8 + 4 bytes of the key block, the 37-byte base block.
  ASSERT_EQ(bytes.size(), 5u + 20u + 37u);
  EXPECT_EQ(bytes.substr(0, 5), std::string("None\0", 5));
  // Numbers are stored with the low byte first, here the front seconds as eight bytes. The
  // explicit lengths are needed because the expected strings contain zero bytes. The key block
  // ends at offset 25, where the base block begins.
  EXPECT_EQ(bytes.substr(5, 8), std::string("\x07\0\0\0\0\0\0\0", 8));
  EXPECT_EQ(bytes.substr(25, 4), std::string(4, '\0'));          // uin 0
  EXPECT_EQ(bytes.substr(29, 4), std::string("\x03\0\0\0", 4));  // type
  EXPECT_EQ(bytes.substr(45, 1), "\x01");                        // Wi-Fi only
  // Built without an order, so the values checked below can only come from the block just read.
  NOVA::KeyStringUpStrategy loaded(logger.get());
  {
    NOVA::LMFileDataStream in;
    ASSERT_TRUE(in.Open(path.c_str(), NOVA::LMFileDataStream::kRead));
    ASSERT_TRUE(loaded.Load(in));
  }
  EXPECT_EQ(loaded.GetKey(), "None");
  EXPECT_EQ(loaded.GetFrontSeconds(), 7);
  EXPECT_EQ(loaded.GetTailSeconds(), 9);
  EXPECT_EQ(loaded.GetUploadTimes(), 2);
  EXPECT_EQ(loaded.GetStartTime(), 1700000000);
  EXPECT_EQ(loaded.GetEndTime(), 1800000000);
  EXPECT_EQ(loaded.GetMaxFileSize(), 5000u);
  EXPECT_EQ(loaded.GetLogLevel(), 4);
  EXPECT_TRUE(loaded.IsOnlyWifi());
  EXPECT_EQ(loaded.GetSource(), 2);

  // A block cut short, or of another kind, does not load.
  dir.write("short.dat", bytes.substr(0, 40));
  NOVA::LMFileDataStream in;
  ASSERT_TRUE(in.Open(dir.file("short.dat").c_str(), NOVA::LMFileDataStream::kRead));
  NOVA::KeyStringUpStrategy cut(logger.get());
  // Forty bytes hold the complete 25-byte key block and 15 of the 37 base bytes, so the load fails
  // partway through the base block.
  EXPECT_FALSE(cut.Load(in));

  // A stored key text is read up to 4096 bytes; a longer one marks the block damaged.
  for (size_t length : {4096u, 4097u}) {
    // Offset 4 is the zero byte that ends "None", so the long text replaces the four letters and
    // the rest of the block stays valid. At 4097 bytes the load fails and the default key is kept.
    dir.write("long.dat", std::string(length, 'k') + bytes.substr(4));
    NOVA::LMFileDataStream longIn;
    ASSERT_TRUE(longIn.Open(dir.file("long.dat").c_str(), NOVA::LMFileDataStream::kRead));
    NOVA::KeyStringUpStrategy longKey(logger.get());
    EXPECT_EQ(longKey.Load(longIn), length == 4096u) << length;
    EXPECT_EQ(longKey.GetKey().size(), length == 4096u ? 4096u : 4u) << length;  // else still "None"
  }
}

TEST_F(UploadFixture, LevelsFollowTheStrategyAndComeBackFromTheConfiguration) {
  auto order = ServerRecord(2, 0, 0xFFFFFFFFu);
  order.nLogLevel = 1;
  NOVA::TimeRangeUpStrategy strategy(logger.get(), order);
  strategy.StartWork();
  // Starting work applies the order's level to both of the logger's levels; stopping restores 4
  // from the configuration.
  EXPECT_EQ(logger->GetLevel(), 1);
  EXPECT_EQ(logger->GetNovaLevel(), 1);
  strategy.StopWork();
  EXPECT_EQ(logger->GetLevel(), 4);
  EXPECT_EQ(logger->GetNovaLevel(), 4);
}

}  // namespace
