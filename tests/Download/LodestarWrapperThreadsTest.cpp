// The download-library wrapper over the real library and the loopback HTTP peer: a download into
// folders the wrapper makes, its progress in percent and its end (or its failure) reaching the
// task's callback on the thread that ticks the wrapper.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Download/DebugLines.h"
#include "Download/Source/ITask.h"
#include "Download/Source/LodestarWrapper.h"
#include "peers/HttpPeer.h"
#include "platform/Lodestar/LodestarDownloader.h"
#include "support/TempProgramDir.h"

namespace {

struct WrapperTaskEvent {
  enum Kind { kProgress, kFinish, kFail } kind;
  int taskId;
  int value;  // percent, or the failure code
};

class ThreadCheckedTask : public ITask {
public:
  void OnTaskFinish(int taskId, int) override { Add({WrapperTaskEvent::kFinish, taskId, 0}); }
  void OnTaskProgress(int taskId, int percent, int) override { Add({WrapperTaskEvent::kProgress, taskId, percent}); }
  void OnTaskFail(int taskId, int code) override { Add({WrapperTaskEvent::kFail, taskId, code}); }

  bool Ended() const { return !events.empty() && events.back().kind != WrapperTaskEvent::kProgress; }

  std::vector<WrapperTaskEvent> events;
  int offThread = 0;

private:
  void Add(const WrapperTaskEvent& event) {
    if (std::this_thread::get_id() != m_mainThread) ++offThread;
    events.push_back(event);
  }
  std::thread::id m_mainThread = std::this_thread::get_id();
};

class LodestarWrapperThreads : public ::testing::Test {
protected:
  void SetUp() override {
    lm::ClearLodestarLoadSeam();
    dltest::DebugLines console;
    ASSERT_TRUE(m_wrapper.Init());
    EXPECT_EQ(console.lines(), "[lodestar] init lodestar success.\n");
  }

  // Ticks the wrapper as the frame loop does until the task's end arrived (generous deadline).
  bool TickUntilEnded(ThreadCheckedTask& task) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      m_wrapper.Tick(0.016);
      if (task.Ended()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  lmtest::TempProgramDir m_dir;
  peers::CHttpPeer m_peer;
  LodestarWrapper m_wrapper;
};

TEST_F(LodestarWrapperThreads, ADownloadIntoNewFoldersEndsOnTheTickingThread) {
  ThreadCheckedTask task;
  const std::string save = m_dir.file("Download/modes/classic/pkg.7z");
  const int id = m_wrapper.AddTask(m_peer.Base() + "/big/2000000", save, &task);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(TickUntilEnded(task));
  EXPECT_EQ(task.offThread, 0);
  ASSERT_GE(task.events.size(), 2u);
  int lastPercent = 0;
  for (size_t i = 0; i + 1 < task.events.size(); ++i) {
    EXPECT_EQ(task.events[i].kind, WrapperTaskEvent::kProgress);
    EXPECT_EQ(task.events[i].taskId, id);
    EXPECT_GE(task.events[i].value, lastPercent);
    EXPECT_LE(task.events[i].value, 100);
    lastPercent = task.events[i].value;
  }
  EXPECT_EQ(task.events.back().kind, WrapperTaskEvent::kFinish);
  EXPECT_EQ(task.events.back().taskId, id);
  EXPECT_EQ(lmtest::ReadFile(save).size(), 2000000u);
}

TEST_F(LodestarWrapperThreads, AMissingFileFailsWithItsStatusAndLeavesNoFile) {
  ThreadCheckedTask task;
  const std::string save = m_dir.file("Download/missing.7z");
  const int id = m_wrapper.AddTask(m_peer.Base() + "/status/404", save, &task);
  ASSERT_TRUE(TickUntilEnded(task));
  ASSERT_EQ(task.events.size(), 1u);
  EXPECT_EQ(task.events[0].kind, WrapperTaskEvent::kFail);
  EXPECT_EQ(task.events[0].taskId, id);
  EXPECT_EQ(task.events[0].value, kLodestarErrorHttpBase + 404);
  EXPECT_FALSE(lmtest::Exists(save));
  EXPECT_FALSE(lmtest::Exists(save + ".part"));
  EXPECT_EQ(task.offThread, 0);
}

}  // namespace
