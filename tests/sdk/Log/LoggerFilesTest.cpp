// Logger with its files: start-up, batching and the flush timer, hourly files, old-file
// deletion, listing and reading by time, the crash file and hour uploads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sdk/LMRunLoop.h"
#include "sdk/Log/LoggerFixture.h"
#include "sdk/ZipEntries.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using lmtest::SetModifyTime;

using lmtest::LoggerFixture;
using lmtest::ReadFile;
using lmtest::UtcMs;

// Waits (bounded) for the writer thread to put a text into a file.
bool EventuallyContains(const std::string& path, const std::string& text) {
  for (int i = 0; i < 5000; ++i) {
    if (ReadFile(path).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

using ReadZipFn = decltype(&lmtest::ReadZipEntries);
const ReadZipFn ReadZip = &lmtest::ReadZipEntries;

class Uploads : public NOVA::ILogArchiveUploader {
public:
  bool UploadArchive(const std::string& path, const std::string& url) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    sent.emplace_back(path, url);
    return true;
  }
  std::vector<std::pair<std::string, std::string>> sent;

private:
  std::mutex m_mutex;
};

TEST_F(LoggerFixture, RecordsBeforeStartupNeverReachTheFile) {
  logger->Log(1, "a.cpp", 1, "GAME", "logged before start-up");
  ASSERT_TRUE(logger->Startup(10240, 7, false));
  logger->Log(1, "a.cpp", 2, "GAME", "logged after start-up");
  logger->FlushLog();
  const std::string text = ReadFile(logDir() + "7_2026-01-01_00.log");
  EXPECT_NE(text.find("logged after start-up"), std::string::npos) << text;
  EXPECT_EQ(text.find("logged before start-up"), std::string::npos);
  // Start-up created the upload-strategy folder.
  struct stat st;
  EXPECT_EQ(stat(dir.file("UpStrategy7").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(LoggerFixture, BatchOfCacheCapacityIsWrittenWithoutTheTimer) {
  ASSERT_TRUE(logger->Startup(10240, 7, false));
  const std::string path = logDir() + "7_2026-01-01_00.log";
  int handedOver = -1;
  for (int i = 0; i < 200 && handedOver < 0; ++i) {
    logger->Log(1, "a.cpp", 1, "GAME", "batched record %03d %s", i, std::string(60, 'b').c_str());
    if (logger->PendingBytes() == 0) handedOver = i;
  }
  // About 10 KB of record lines of about 120 bytes: handed over after 80 to 90 records.
  ASSERT_GT(handedOver, 70);
  ASSERT_LT(handedOver, 100);
  EXPECT_TRUE(EventuallyContains(path, "batched record 000"));
  char last[32];
  std::snprintf(last, sizeof(last), "batched record %03d", handedOver);
  EXPECT_TRUE(EventuallyContains(path, last));
}

TEST_F(LoggerFixture, FewerRecordsWaitForTheFlushTimer) {
  ASSERT_TRUE(logger->Startup(10240, 7, false));
  const std::string path = logDir() + "7_2026-01-01_00.log";
  logger->Log(1, "a.cpp", 1, "GAME", "waits for the timer");
  EXPECT_GT(logger->PendingBytes(), 0);
  clock.advance(9999);
  NOVA::LMRunLoop::GetInstance()->RunTimers();
  EXPECT_GT(logger->PendingBytes(), 0);
  clock.advance(1);
  NOVA::LMRunLoop::GetInstance()->RunTimers();
  EXPECT_EQ(logger->PendingBytes(), 0);
  EXPECT_TRUE(EventuallyContains(path, "waits for the timer"));
}

TEST_F(LoggerFixture, RecordsOfTwoHoursGoToTwoFiles) {
  clock.setWallMs(UtcMs(2024, 1, 5, 9, 0, 0));
  ASSERT_TRUE(logger->Startup(10240, 7, false));
  clock.setWallMs(UtcMs(2024, 1, 5, 9, 59, 59, 999));
  logger->Log(1, "a.cpp", 1, "GAME", "last of nine");
  clock.setWallMs(UtcMs(2024, 1, 5, 10, 0, 0));
  logger->Log(1, "a.cpp", 2, "GAME", "first of ten");
  logger->FlushLog();
  const std::string nine = ReadFile(logDir() + "7_2024-01-05_09.log");
  const std::string ten = ReadFile(logDir() + "7_2024-01-05_10.log");
  EXPECT_NE(nine.find("2024-01-05 09:59:59.999 error|"), std::string::npos) << nine;
  EXPECT_EQ(nine.find("first of ten"), std::string::npos);
  EXPECT_NE(ten.find("first of ten"), std::string::npos) << ten;
  EXPECT_EQ(ten.find("last of nine"), std::string::npos);
}

TEST_F(LoggerFixture, FlushWritesEverythingAndStopClosesWithoutLosingLaterRecords) {
  ASSERT_TRUE(logger->Startup(10240, 7, false));
  const std::string path = logDir() + "7_2026-01-01_00.log";
  for (int i = 0; i < 10; ++i) logger->Log(1, "a.cpp", i, "GAME", "flushed %d", i);
  logger->FlushLog();
  const std::string text = ReadFile(path);
  for (int i = 0; i < 10; ++i) EXPECT_NE(text.find("flushed " + std::to_string(i) + "\n"), std::string::npos);
  logger->Stop();
  EXPECT_NE(ReadFile(path).find("LMLoggerService::Stop"), std::string::npos);
  logger->Log(1, "a.cpp", 1, "GAME", "after stop");
  logger->FlushLog();
  EXPECT_NE(ReadFile(path).find("after stop"), std::string::npos);
  logger->EnterBackground();
  logger->EnterForeground();
  logger->Log(1, "a.cpp", 1, "GAME", "after foreground");
  logger->FlushLog();
  EXPECT_NE(ReadFile(path).find("after foreground"), std::string::npos);
}

TEST_F(LoggerFixture, OldFilesAreDeletedByAgeAtStartup) {
  const int64_t now = clock.WallMs() / 1000;
  struct Case {
    const char* name;
    int64_t age;
    bool kept;
  };
  const Case kCases[] = {
      {"7_2025-12-24_23.log", 7 * 86400 + 1, false},
      {"7_2025-12-25_00.log", 7 * 86400, false},
      {"7_2025-12-25_01.log", 6 * 86400 + 23 * 3600, true},
      {"7_2025-12-20_05_Lastest.log", 12 * 86400, false},
      {"7_2025-12-01_05-2025-12-01_06-0.zip", 30 * 86400, true},
  };
  lmtest::TempDir& d = dir;
  for (const auto& c : kCases) {
    const std::string path = d.write(std::string("Log7/") + c.name, "old text\n");
    SetModifyTime(path, now - c.age);
  }
  lmtest::LogCapture capture;
  ASSERT_TRUE(logger->Startup(10240, 7, false));
  logger->FlushLog();
  for (const auto& c : kCases) {
    bool exists = false;
    ReadFile(logDir() + c.name, &exists);
    EXPECT_EQ(exists, c.kept) << c.name;
  }
  EXPECT_TRUE(capture.contains("CheckLogFile Remove file : [7_2025-12-24_23.log]"));
}

TEST_F(LoggerFixture, ListsFilesWhoseHourOverlapsTheRange) {
  for (const char* hour : {"08", "09", "10", "11"}) dir.write(std::string("Log7/7_2024-01-05_") + hour + ".log", "x\n");
  dir.write("Log7/7_2024-01-05_09-2024-01-05_10-0.zip", "zip");
  dir.write("Log7/sub.log/inner.log", "not a file of the folder");
  logger->GetFileSystem().SetGameId(7);
  std::vector<std::string> names;
  const int n = logger->GetFileSystem().ListLogFiles(UtcMs(2024, 1, 5, 9, 30, 0) / 1000,
                                                     UtcMs(2024, 1, 5, 10, 10, 0) / 1000, names);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(n, 2);
  EXPECT_EQ(names, (std::vector<std::string>{"7_2024-01-05_09.log", "7_2024-01-05_10.log"}));
  names.clear();
  EXPECT_EQ(logger->GetFileSystem().ListLogFiles(UtcMs(2024, 1, 5, 11, 0, 0) / 1000, UtcMs(2024, 1, 5, 10, 0, 0) / 1000,
                                                 names),
            0);
}

// An hour file with `perMinute` lines for each listed minute; returns the offset of each
// minute's first line.
std::map<int, size_t> WriteHourFile(lmtest::TempDir& dir, const std::string& name, const std::vector<int>& minutes,
                                    int perMinute) {
  std::string text;
  std::map<int, size_t> first;
  for (int m : minutes) {
    first[m] = text.size();
    for (int i = 0; i < perMinute; ++i) {
      char line[128];
      std::snprintf(line, sizeof(line), "2024-01-05 09:%.2d:%.2d.000 info|1|f.cpp:1|T|minute %d line %d\n", m, i % 60,
                    m, i);
      text += line;
    }
  }
  first[-1] = text.size();
  dir.write("Log7/" + name, text);
  return first;
}

TEST_F(LoggerFixture, MinuteSearchLandsOnTheFirstLineOfTheMinute) {
  std::vector<int> minutes;
  for (int m = 0; m < 60; ++m)
    if (m != 30) minutes.push_back(m);  // no record in minute 30
  const auto first = WriteHourFile(dir, "7_2024-01-05_09.log", minutes, 40);
  NOVA::LoggerFileSystem& fs = logger->GetFileSystem();
  fs.SetGameId(7);
  struct Case {
    int minute;
    int64_t expected;
  };
  const Case kCases[] = {
      {0, 0},
      {1, static_cast<int64_t>(first.at(1))},
      {17, static_cast<int64_t>(first.at(17))},
      {30, static_cast<int64_t>(first.at(31))},  // a minute without lines: the next one's start
      {59, static_cast<int64_t>(first.at(59))},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(fs.FindMinuteOffset(UtcMs(2024, 1, 5, 9, c.minute, 30) / 1000), c.expected) << c.minute;
  // A missing hour file.
  EXPECT_EQ(fs.FindMinuteOffset(UtcMs(2024, 1, 5, 13, 0, 0) / 1000), -1);
}

TEST_F(LoggerFixture, ReadsTheTextOfAPeriod) {
  std::vector<int> minutes;
  for (int m = 0; m < 60; ++m) minutes.push_back(m);
  const auto first = WriteHourFile(dir, "7_2024-01-05_09.log", minutes, 30);
  const std::string whole = ReadFile(logDir() + "7_2024-01-05_09.log");
  NOVA::LoggerFileSystem& fs = logger->GetFileSystem();
  fs.SetGameId(7);
  std::vector<char> buf(whole.size() + 10);
  // 09:17:00 to 09:19:59: the lines of minutes 17, 18 and 19.
  uint32_t n = fs.ReadLogFile(UtcMs(2024, 1, 5, 9, 17, 0) / 1000, UtcMs(2024, 1, 5, 9, 19, 59) / 1000, buf.data(),
                              static_cast<uint32_t>(buf.size()));
  EXPECT_EQ(std::string(buf.data(), n), whole.substr(first.at(17), first.at(20) - first.at(17)));
  // Two minutes inside one hour read the whole file.
  n = fs.ReadLogFile(UtcMs(2024, 1, 5, 9, 17, 0) / 1000, UtcMs(2024, 1, 5, 9, 19, 0) / 1000, buf.data(),
                     static_cast<uint32_t>(buf.size()));
  EXPECT_EQ(n, whole.size());
  // The capacity bounds the read.
  n = fs.ReadLogFile(UtcMs(2024, 1, 5, 9, 0, 0) / 1000, UtcMs(2024, 1, 5, 9, 50, 0) / 1000, buf.data(), 100);
  EXPECT_EQ(std::string(buf.data(), n), whole.substr(0, 100));
}

// An hour file of about 1 MiB of short lines is searched and read as a small one; one of a
// single 1 MiB line has no line start near its middle, so the search gives up (logged) and the
// whole file is read.
TEST_F(LoggerFixture, HourFilesOfAboutOneMiB) {
  std::vector<int> minutes;
  for (int m = 0; m < 60; ++m) minutes.push_back(m);
  const auto first = WriteHourFile(dir, "7_2024-01-05_09.log", minutes, 320);
  const std::string whole = ReadFile(logDir() + "7_2024-01-05_09.log");
  ASSERT_GE(whole.size(), 1u << 20);
  NOVA::LoggerFileSystem& fs = logger->GetFileSystem();
  fs.SetGameId(7);
  for (int m : {0, 1, 29, 58, 59})
    EXPECT_EQ(fs.FindMinuteOffset(UtcMs(2024, 1, 5, 9, m, 30) / 1000), static_cast<int64_t>(first.at(m))) << m;
  std::vector<char> buf(whole.size() + 10);
  uint32_t n = fs.ReadLogFile(UtcMs(2024, 1, 5, 9, 17, 0) / 1000, UtcMs(2024, 1, 5, 9, 39, 59) / 1000, buf.data(),
                              static_cast<uint32_t>(buf.size()));
  EXPECT_EQ(std::string(buf.data(), n), whole.substr(first.at(17), first.at(40) - first.at(17)));

  const std::string huge = "2024-01-05 09:05:00.000 info|1|f.cpp:1|T|short\n2024-01-05 09:10:00.000 info|1|f.cpp:1|T|" +
                           std::string(1u << 20, 'x') + "\n2024-01-05 09:20:00.000 info|1|f.cpp:1|T|after\n";
  dir.write("Log7/7_2024-01-05_09.log", huge);
  lmtest::LogCapture capture;
  EXPECT_EQ(fs.FindMinuteOffset(UtcMs(2024, 1, 5, 9, 20, 0) / 1000), -1);
  EXPECT_TRUE(capture.contains("BinarySearch can't find"));
  buf.assign(huge.size() + 10, '\0');
  n = fs.ReadLogFile(UtcMs(2024, 1, 5, 9, 20, 0) / 1000, UtcMs(2024, 1, 5, 9, 40, 0) / 1000, buf.data(),
                     static_cast<uint32_t>(buf.size()));
  EXPECT_EQ(std::string(buf.data(), n), huge);
}

TEST_F(LoggerFixture, LogContentGathersTheNewestBytes) {
  clock.setWallMs(UtcMs(2024, 1, 5, 10, 20, 0));
  dir.write("Log7/7_2024-01-05_10.log", std::string(1000, 'c'));
  std::string previous(10000, 'p');
  previous[10000 - 3096] = 'S';
  dir.write("Log7/7_2024-01-05_09.log", previous);
  dir.write("Log7/7_2024-01-05_08.log", "never reached");
  logger->GetFileSystem().SetGameId(7);
  std::string out;
  logger->GetLogContent(out, 4096, false);
  EXPECT_EQ(out, previous.substr(10000 - 3096) + std::string(1000, 'c'));
  logger->GetLogContent(out, 10, true);
  EXPECT_EQ(out, std::string(10, 'c'));
  logger->GetLogContent(out, 1 << 20, false);
  EXPECT_EQ(out, "never reached" + previous + std::string(1000, 'c'));
}

TEST_F(LoggerFixture, CrashDumpWritesBannerRecordsAndTrace) {
  clock.setWallMs(UtcMs(2024, 1, 5, 9, 3, 7));
  ASSERT_TRUE(logger->Startup(10240, 7, false));
  logger->Log(1, "a.cpp", 1, "GAME", "before the crash");
  logger->TraceFormat(0, "/x/SceneManager.cpp", 9, nullptr, "scene LMGameScene");
  logger->DumpCrashLog();
  const std::string crash = ReadFile(logDir() + "7_2024-01-05_09_Lastest.log");
  EXPECT_NE(crash.find("before the crash"), std::string::npos) << crash;
  EXPECT_NE(crash.find("|Logger|******************** Crash Occur *******************\n"), std::string::npos);
  EXPECT_NE(crash.find("SceneManager.cpp:9|scene LMGameScene\n"), std::string::npos);
  EXPECT_LT(crash.find("Crash Occur"), crash.find("scene LMGameScene"));
  std::string latest;
  EXPECT_EQ(logger->GetLatestLogContent(latest, false), "");
}

TEST_F(LoggerFixture, UploadOfCurrentHourPacksHourArchives) {
  Uploads uploads;
  logger->SetArchiveUploader(&uploads);
  clock.setWallMs(UtcMs(2024, 1, 5, 9, 10, 0));
  ASSERT_TRUE(logger->Startup(10240, 7, false));
  logger->Log(1, "a.cpp", 1, "GAME", "nine o'clock record");
  clock.setWallMs(UtcMs(2024, 1, 5, 10, 10, 0));
  logger->Log(1, "a.cpp", 2, "GAME", "ten o'clock record");
  EXPECT_TRUE(logger->UploadCurrFileAt(UtcMs(2024, 1, 5, 10, 20, 0)));
  logger->FlushLog();
  ASSERT_EQ(uploads.sent.size(), 2u);
  EXPECT_EQ(uploads.sent[0].first, logDir() + "7_2024-01-05_10-2024-01-05_10-0.zip");
  EXPECT_EQ(uploads.sent[1].first, logDir() + "7_2024-01-05_09-2024-01-05_09-0.zip");
  const auto ten = ReadZip(uploads.sent[0].first, nullptr);
  ASSERT_EQ(ten.size(), 1u);
  EXPECT_EQ(ten[0].first, "7_2024-01-05_10-2024-01-05_10-0");
  EXPECT_NE(ten[0].second.find("ten o'clock record"), std::string::npos);
  const auto nine = ReadZip(uploads.sent[1].first, nullptr);
  ASSERT_EQ(nine.size(), 1u);
  EXPECT_NE(nine[0].second.find("nine o'clock record"), std::string::npos);
  // The finished upload deletes its archive.
  logger->OnArchiveUploaded(uploads.sent[0].first);
  bool exists = true;
  ReadFile(uploads.sent[0].first, &exists);
  EXPECT_FALSE(exists);
  // In the second half of the hour only that hour; no file, no upload.
  uploads.sent.clear();
  EXPECT_TRUE(logger->UploadCurrFileAt(UtcMs(2024, 1, 5, 10, 40, 0)));
  EXPECT_FALSE(logger->UploadCurrFileAt(UtcMs(2024, 1, 5, 14, 40, 0)));
  logger->FlushLog();
  EXPECT_EQ(uploads.sent.size(), 1u);
}

}  // namespace

namespace {

// Keeps the line storage and capacity of each record offered before queuing.
class LineStorage : public NOVA::ILogUploadStrategies {
public:
  void SetGameId(uint16_t) override {}
  void OnLogRecord(NOVA::LogRecord& record) override {
    lines.push_back(record.m_pLine.get());
    capacities.push_back(record.m_nCapacity);
  }
  void OnWriteRecord(NOVA::LogRecord&) override {}
  void AddSvrStrategy(const NOVA::UploadStrategyRecord&) override {}
  void SaveStrategy(NOVA::BaseUploadStrategy*) override {}
  std::vector<const char*> lines;
  std::vector<int32_t> capacities;
};

// Written records serve the next records: their storage comes back, every line in the file is
// the record's own, and a record whose line outgrew the usual size is let go.
TEST_F(LoggerFixture, WrittenRecordsServeTheNextOnes) {
  auto owned = std::make_unique<LineStorage>();
  LineStorage& storage = *owned;
  logger->SetUploadStrategies(std::move(owned));
  ASSERT_TRUE(logger->Startup(10240, 7, false));
  for (int i = 0; i < 40; ++i) logger->Log(1, "a.cpp", 1, "GAME", "first %d", i);
  logger->Log(1, "a.cpp", 1, "GAME", "%s", std::string(2000, 'b').c_str());
  logger->FlushLog();
  const std::vector<const char*> first = storage.lines;
  storage.lines.clear();
  storage.capacities.clear();
  // Longer texts than the first round's: the kept storage has room for them.
  for (int i = 0; i < 41; ++i) logger->Log(1, "a.cpp", 1, "GAME", "second round %d", i * 1000);
  logger->FlushLog();
  size_t reused = 0;
  for (const char* line : storage.lines) reused += std::count(first.begin(), first.end(), line) != 0 ? 1 : 0;
  // The logger's own lines (start-up and flush notes) are records too and take kept ones.
  EXPECT_GE(reused, 35u);
  // The long line's record would serve a short line without new storage: it was not kept.
  EXPECT_EQ(*std::max_element(storage.capacities.begin(), storage.capacities.end()), 256);
  const std::string text = ReadFile(logDir() + "7_2026-01-01_00.log");
  size_t gameLines = 0;
  for (size_t at = text.find("|GAME|"); at != std::string::npos; at = text.find("|GAME|", at + 1)) ++gameLines;
  EXPECT_EQ(gameLines, 82u);
  for (int i = 0; i < 41; ++i) {
    const std::string line = "|GAME|second round " + std::to_string(i * 1000) + "\n";
    const size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    EXPECT_EQ(text.find(line, at + 1), std::string::npos) << line;
  }
}

}  // namespace
