// Unpack jobs on a real work queue: several archives unpacked at once on the workers, each
// reported on the ticking thread under its own id.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Download/Decompress/ArchiveKit.h"
#include "Download/Decompress/DecompressCallbackLog.h"
#include "Download/Source/Decompress/DecompressWorkItem.h"
#include "Download/Source/Kiln/WorkQueue.h"
#include "support/TempDir.h"

namespace {

using dltest::DecompressCallbackLog;

TEST(DecompressWorkItemThreads, ArchivesUnpackOnTheWorkersAndReportOnTheTickingThread) {
  lmtest::TempDir dir;
  constexpr int kJobs = 7;  // more than the workers
  for (int i = 0; i < kJobs; ++i) {
    const std::string n = std::to_string(i);
    dir.write("Download/p" + n + ".7z", dltest::SevenZip({{"dir/f" + n + ".txt", "file " + n}, {"same.txt", n}}));
  }
  DecompressCallbackLog callback;
  Kiln::CWorkQueue queue;
  ASSERT_TRUE(queue.Init(0, 0));
  testing::internal::CaptureStdout();
  for (int i = 0; i < kJobs; ++i) {
    const std::string n = std::to_string(i);
    // The last job's archive is missing.
    const std::string archive = dir.file("Download/p" + n + (i == kJobs - 1 ? ".missing" : ".7z"));
    queue.AddWorkItem(new Kiln::DecompressWorkItem(archive, dir.file("out" + n), &callback, 10001 + i));
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (callback.reports.size() < static_cast<size_t>(kJobs) && std::chrono::steady_clock::now() < deadline) {
    queue.Tick(0);
    std::this_thread::yield();
  }
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(callback.reports.size(), static_cast<size_t>(kJobs));
  std::vector<int> ids;
  for (const dltest::UnpackReport& r : callback.reports) {
    EXPECT_EQ(r.kind, "finish");
    EXPECT_EQ(r.thread, std::this_thread::get_id());
    EXPECT_EQ(r.value, r.unpackId == 10001 + kJobs - 1 ? 0 : 1) << r.unpackId;
    ids.push_back(r.unpackId);
  }
  std::sort(ids.begin(), ids.end());
  for (int i = 0; i < kJobs; ++i) EXPECT_EQ(ids[i], 10001 + i);
  for (int i = 0; i + 1 < kJobs; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(dir.read("out" + n + "/dir/f" + n + ".txt"), "file " + n);
    EXPECT_EQ(dir.read("out" + n + "/same.txt"), n);
  }
}

}  // namespace
