// The unpack job run by hand: its result, its report to the callback, its debug log lines
// (never on the console); and the jobs a queue stopped before its start aborts.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Download/Decompress/ArchiveKit.h"
#include "Download/Decompress/DecompressCallbackLog.h"
#include "Download/DebugLines.h"
#include "Download/Source/Decompress/DecompressWorkItem.h"
#include "Download/Source/Kiln/WorkQueue.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using dltest::DecompressCallbackLog;
using dltest::U16;

// The completion logs its debug line (nothing on the console) and hands the result and the id to the callback once.
void ExpectCompletion(Kiln::DecompressWorkItem& item, DecompressCallbackLog& callback, int result, int unpackId) {
  dltest::DebugLines console;
  item.WorkDone();
  const std::string out = console.lines();
  EXPECT_TRUE(std::regex_match(
      out, std::regex("WorkDone GetCurrentThreadId:[0-9]+ m_bWorkResult:" + std::to_string(result) + "\n")))
      << out;
  ASSERT_EQ(callback.reports.size(), 1u);
  EXPECT_EQ(callback.reports[0].kind, "finish");
  EXPECT_EQ(callback.reports[0].value, result);
  EXPECT_EQ(callback.reports[0].unpackId, unpackId);
}

TEST(DecompressWorkItem, AnUnpackedArchiveReportsResultOneUnderItsId) {
  lmtest::TempDir dir;
  dir.write("Download/pack.7z", dltest::SevenZip({{"res/a.txt", "A"}, {"b.txt", "B"}}));
  DecompressCallbackLog callback;
  Kiln::DecompressWorkItem item(U16(dir.file("Download/pack.7z")), U16(dir.file("game")), &callback, 10001);

  dltest::DebugLines console;
  EXPECT_EQ(item.DoWork(0), 1);
  const std::string lines = console.lines();
  EXPECT_EQ(lines.find("GetCurrentThreadId"), std::string::npos) << lines;  // that line is for failures
  EXPECT_EQ(item.WorkResult(), 1);
  EXPECT_EQ(dir.read("game/res/a.txt"), "A");
  EXPECT_EQ(dir.read("game/b.txt"), "B");
  EXPECT_NE(lines.find("[DoWork]: [[7z]] paths: filename=" + dir.file("Download/pack.7z") +
                       " savepath=" + dir.file("game") + "\n"),
            std::string::npos)
      << lines;
  EXPECT_TRUE(callback.reports.empty());  // nothing before the completion

  ExpectCompletion(item, callback, 1, 10001);
}

TEST(DecompressWorkItem, AFailedUnpackingReportsResultZeroAndLogsItsDebugLine) {
  lmtest::TempDir dir;
  DecompressCallbackLog callback;
  // The UTF-8 form of the constructor.
  Kiln::DecompressWorkItem item(dir.file("missing.7z"), dir.file("game"), &callback, 10002);
  dltest::DebugLines console;
  EXPECT_EQ(item.DoWork(3), 0);
  const std::string out = console.lines();
  EXPECT_TRUE(std::regex_search(out, std::regex("(^|\n)DoWork GetCurrentThreadId:[0-9]+ WideChar nError:0,\n"))) << out;
  EXPECT_FALSE(lmtest::Exists(dir.file("game")));

  ExpectCompletion(item, callback, 0, 10002);
}

TEST(DecompressWorkItem, AnAbortedJobReportsCode104WithTheArchivePath) {
  lmtest::TempDir dir;
  DecompressCallbackLog callback;
  const std::string archive = dir.file("Download/caf\xC3\xA9.7z");
  dir.write("Download/caf\xC3\xA9.7z", dltest::SevenZip({{"a.txt", "A"}}));
  Kiln::DecompressWorkItem item(U16(archive), U16(dir.file("game")), &callback, 10003);
  ASSERT_EQ(item.DoWork(0), 1);
  item.WorkAbort();
  EXPECT_EQ(item.WorkResult(), 0);
  ASSERT_EQ(callback.reports.size(), 1u);
  EXPECT_EQ(callback.reports[0].kind, "fail");
  EXPECT_EQ(callback.reports[0].value, 104);
  EXPECT_EQ(callback.reports[0].name, archive);
}

TEST(DecompressWorkItem, WithoutACallbackNothingIsReported) {
  lmtest::TempDir dir;
  Kiln::DecompressWorkItem item(dir.file("missing.7z"), dir.file("game"), nullptr, 1);
  dltest::DebugLines console;
  item.DoWork(0);
  item.WorkDone();
  item.WorkAbort();
  const std::string out = console.lines();
  EXPECT_EQ(out.find("WorkDone"), std::string::npos) << out;
}

TEST(DecompressWorkItem, JobsQueuedAtAStopReportCode104) {
  lmtest::TempDir dir;
  DecompressCallbackLog callback;
  Kiln::CWorkQueue queue;  // never started: the jobs wait
  queue.AddWorkItem(new Kiln::DecompressWorkItem(dir.file("Download/a.7z"), dir.file("a"), &callback, 1));
  queue.AddWorkItem(new Kiln::DecompressWorkItem(dir.file("Download/b.7z"), dir.file("b"), &callback, 2));
  queue.Stop();
  ASSERT_EQ(callback.reports.size(), 2u);
  EXPECT_EQ(callback.reports[0].kind, "fail");
  EXPECT_EQ(callback.reports[0].value, 104);
  EXPECT_EQ(callback.reports[0].name, dir.file("Download/a.7z"));
  EXPECT_EQ(callback.reports[1].name, dir.file("Download/b.7z"));
}

}  // namespace
