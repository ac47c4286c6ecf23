// The download library against the loopback HTTP peer: files fetched on its workers land whole
// under their name or not at all, and its reports reach the program's thread only when delivered.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "peers/HttpPeer.h"
#include "platform/Lodestar/LodestarDownloader.h"
#include "platform/StandInLog.h"
#include "support/TempDir.h"

namespace {

struct LodestarEvent {
  int taskId = 0;
  bool failed = false;
  int stateOrCode = 0;
  bool hasInfo = false;
  LodestarTaskInfo info{0, 0, 0};
};

class RecordingCallBack : public IDownloadCallBack {
public:
  void OnDownloadTaskStatus(int taskId, int state, LodestarTaskInfo* info) override {
    Note();
    LodestarEvent event{taskId, false, state, info != nullptr, info ? *info : LodestarTaskInfo{0, 0, 0}};
    events.push_back(event);
  }
  void OnDownloadTaskFail(int taskId, int errorCode) override {
    Note();
    events.push_back(LodestarEvent{taskId, true, errorCode});
  }
  void OnSwitchToSkiffDownload(int) override { ++switches; }

  // The end (finish or failure) of the task, or null.
  const LodestarEvent* EndOf(int taskId) const {
    for (const LodestarEvent& e : events) {
      if (e.taskId == taskId && (e.failed || e.stateOrCode == kLodestarStateFinished)) return &e;
    }
    return nullptr;
  }

  std::vector<LodestarEvent> events;
  int switches = 0;
  int offThread = 0;
  std::thread::id mainThread = std::this_thread::get_id();

private:
  void Note() {
    if (std::this_thread::get_id() != mainThread) ++offThread;
  }
};

struct ReleaseLodestar {
  void operator()(ILodestarDownloader* library) const { library->Release(); }
};
using LodestarPtr = std::unique_ptr<ILodestarDownloader, ReleaseLodestar>;

LodestarPtr MakeLodestar(IDownloadCallBack* callback) {
  LodestarPtr library(LodestarCreate());
  LodestarInitParams params{};
  params.nClientId = 7;
  params.nOne = 1;
  EXPECT_TRUE(library->Initialize(&params));
  library->SetCallBack(callback);
  library->SetProgressInterval(0);
  library->SetConnectTimeout(5);
  library->SetStallTimeout(1);
  return library;
}

// A loopback port where nothing listens: bound once by the system's choice, then closed.
uint16_t ClosedLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

class LodestarDownloaderThreads : public ::testing::Test {
protected:
  void SetUp() override {
    lm::SetStandInLogSink([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(m_logMutex);
      m_log.push_back(line);
    });
    // Further attempts after a transient failure wait n times 20 ms instead of n seconds.
    lm::SetLodestarRetryStepSeam(20);
  }
  void TearDown() override {
    lm::SetLodestarRetryStepSeam(0);
    lm::SetStandInLogSink(nullptr);
  }

  // Delivers the library's reports on this thread until the condition holds (generous deadline).
  bool DeliverUntil(ILodestarDownloader& library, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      library.DeliverReports();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  std::string Log() {
    std::lock_guard<std::mutex> lock(m_logMutex);
    std::string all;
    for (const std::string& line : m_log) all += line + "\n";
    return all;
  }

  lmtest::TempDir m_dir;
  peers::CHttpPeer m_peer;
  RecordingCallBack m_callback;

private:
  std::mutex m_logMutex;
  std::vector<std::string> m_log;
};

TEST_F(LodestarDownloaderThreads, AFileArrivesWholeWithProgressAndItsEndOnlyWhenDelivered) {
  LodestarPtr library = MakeLodestar(&m_callback);
  constexpr uint32_t kSize = 3000000;
  const std::string save = m_dir.file("package.7z");
  const int id = library->CreateTask((m_peer.Base() + "/big/" + std::to_string(kSize)).c_str(), save.c_str(), 1, 0, 0);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(library->StartTask(id));
  // The file is in place before anyone delivered: nothing may have reached the callback yet.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!lmtest::Exists(save) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(lmtest::Exists(save));
  EXPECT_TRUE(m_callback.events.empty());

  ASSERT_TRUE(DeliverUntil(*library, [&] { return m_callback.EndOf(id) != nullptr; }));
  EXPECT_EQ(m_callback.offThread, 0);
  ASSERT_GE(m_callback.events.size(), 2u);
  uint32_t lastDone = 0;
  for (size_t i = 0; i + 1 < m_callback.events.size(); ++i) {
    const LodestarEvent& e = m_callback.events[i];
    EXPECT_EQ(e.taskId, id);
    EXPECT_EQ(e.stateOrCode, kLodestarStateProgress);
    ASSERT_TRUE(e.hasInfo);
    EXPECT_EQ(e.info.uTotalBytes, kSize);
    EXPECT_GE(e.info.uDoneBytes, lastDone);
    EXPECT_GT(e.info.uDoneBytes, 0u);
    lastDone = e.info.uDoneBytes;
  }
  const LodestarEvent& end = m_callback.events.back();
  EXPECT_FALSE(end.failed);
  EXPECT_EQ(end.stateOrCode, kLodestarStateFinished);
  EXPECT_EQ(end.info.uDoneBytes, kSize);
  EXPECT_EQ(end.info.uTotalBytes, kSize);
  EXPECT_EQ(lmtest::ReadFile(save), std::string(kSize, 'b'));
  EXPECT_FALSE(lmtest::Exists(save + ".part"));
}

TEST_F(LodestarDownloaderThreads, FailuresLeaveNothingUnderTheNameAndKeepAnOlderFile) {
  const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort());
  struct Case {
    const char* name;
    std::string url;
    int code;
  };
  const Case kCases[] = {
      {"not found", m_peer.Base() + "/status/404", kLodestarErrorHttpBase + 404},
      {"server error", m_peer.Base() + "/status/500", kLodestarErrorHttpBase + 500},
      // 10 of the 100 promised bytes, then silence until the stall time-out.
      {"cut", m_peer.Base() + "/cut", 28},
      {"no answer", m_peer.Base() + "/hang", 28},
      {"nobody listens", closed + "/file", 7},
      {"local file", "file:///etc/hostname", 1},
      {"empty address", "", 3},
  };
  LodestarPtr library = MakeLodestar(&m_callback);
  std::vector<int> ids;
  for (const Case& c : kCases) {
    const std::string save = m_dir.write(std::string("keep/") + c.name, "older");
    ids.push_back(library->CreateTask(c.url.c_str(), save.c_str(), 1, 0, 0));
    ASSERT_TRUE(library->StartTask(ids.back()));
  }
  library->SetMaxRunningTasks(8);
  ASSERT_TRUE(DeliverUntil(*library, [&] {
    for (int id : ids) {
      if (!m_callback.EndOf(id)) return false;
    }
    return true;
  }));
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(kCases[i].name);
    const LodestarEvent* end = m_callback.EndOf(ids[i]);
    EXPECT_TRUE(end->failed);
    EXPECT_EQ(end->stateOrCode, kCases[i].code);
    const std::string save = m_dir.file(std::string("keep/") + kCases[i].name);
    EXPECT_EQ(lmtest::ReadFile(save), "older");
    EXPECT_FALSE(lmtest::Exists(save + ".part"));
  }
  EXPECT_EQ(m_callback.offThread, 0);
}

TEST_F(LodestarDownloaderThreads, ASavePathWithoutAFolderOrANameFailsWithTheFileCode) {
  LodestarPtr library = MakeLodestar(&m_callback);
  const int missingFolder =
      library->CreateTask((m_peer.Base() + "/ok").c_str(), m_dir.file("absent/file").c_str(), 1, 0, 0);
  const int noName = library->CreateTask((m_peer.Base() + "/ok").c_str(), "", 1, 0, 0);
  ASSERT_TRUE(library->StartTask(missingFolder));
  ASSERT_TRUE(library->StartTask(noName));
  ASSERT_TRUE(DeliverUntil(*library, [&] { return m_callback.EndOf(missingFolder) && m_callback.EndOf(noName); }));
  for (int id : {missingFolder, noName}) {
    EXPECT_TRUE(m_callback.EndOf(id)->failed);
    EXPECT_EQ(m_callback.EndOf(id)->stateOrCode, kLodestarErrorFileOpen);
  }
  EXPECT_FALSE(lmtest::Exists(".part"));
}

TEST_F(LodestarDownloaderThreads, RedirectsAreFollowedAndBackslashesSeparate) {
  LodestarPtr library = MakeLodestar(&m_callback);
  m_dir.write("sub/.keep", "");
  const std::string save = m_dir.path() + "\\sub\\answer.txt";
  const int id = library->CreateTask((m_peer.Base() + "/redirect").c_str(), save.c_str(), 1, 0, 0);
  ASSERT_TRUE(library->StartTask(id));
  ASSERT_TRUE(DeliverUntil(*library, [&] { return m_callback.EndOf(id) != nullptr; }));
  EXPECT_FALSE(m_callback.EndOf(id)->failed);
  EXPECT_EQ(m_dir.read("sub/answer.txt"), "ok:");
}

TEST_F(LodestarDownloaderThreads, ATransientFailureIsTriedAgainFromTheStart) {
  std::atomic<int> asked{0};
  m_peer.SetResponder([&](const peers::HttpPeerRequest&, const std::string& path) -> std::string {
    if (path != "/flaky") return "";
    if (asked++ == 0) return "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789";  // then silence
    return "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nwhole!";
  });
  LodestarPtr library = MakeLodestar(&m_callback);
  library->SetRetryCount(1);
  const std::string save = m_dir.file("flaky.bin");
  const int id = library->CreateTask((m_peer.Base() + "/flaky").c_str(), save.c_str(), 1, 0, 0);
  ASSERT_TRUE(library->StartTask(id));
  ASSERT_TRUE(DeliverUntil(*library, [&] { return m_callback.EndOf(id) != nullptr; }));
  EXPECT_FALSE(m_callback.EndOf(id)->failed);
  EXPECT_EQ(asked.load(), 2);
  EXPECT_EQ(lmtest::ReadFile(save), "whole!");
  // The log names the library's own schedule: the first further attempt one second on.
  const std::string log = Log();
  EXPECT_NE(log.find("attempt 1 failed with 28 (Timeout was reached), again in 1 s: http://127.0.0.1:"),
            std::string::npos)
      << log;
}

TEST_F(LodestarDownloaderThreads, OneRunningTransferMakesTheNextWait) {
  LodestarPtr library = MakeLodestar(&m_callback);
  library->SetMaxRunningTasks(1);
  const int slow = library->CreateTask((m_peer.Base() + "/hang").c_str(), m_dir.file("slow").c_str(), 1, 0, 0);
  const int quick = library->CreateTask((m_peer.Base() + "/ok").c_str(), m_dir.file("quick").c_str(), 1, 0, 0);
  ASSERT_TRUE(library->StartTask(slow));
  ASSERT_TRUE(library->StartTask(quick));
  ASSERT_TRUE(DeliverUntil(*library, [&] { return m_callback.EndOf(quick) != nullptr; }));
  // The quick task could only run once the stalled one had given up.
  ASSERT_NE(m_callback.EndOf(slow), nullptr);
  EXPECT_LT(m_callback.EndOf(slow) - m_callback.events.data(), m_callback.EndOf(quick) - m_callback.events.data());
  EXPECT_EQ(lmtest::ReadFile(m_dir.file("quick")), "ok:");
}

TEST_F(LodestarDownloaderThreads, ReleaseStopsARunningTransferAndLeavesNoPart) {
  LodestarPtr library = MakeLodestar(&m_callback);
  // The peer holds the answer back until it stops: only the release can end this transfer.
  library->SetStallTimeout(600);
  const std::string save = m_dir.file("held");
  const int id = library->CreateTask((m_peer.Base() + "/hang").c_str(), save.c_str(), 1, 0, 0);
  ASSERT_TRUE(library->StartTask(id));
  ASSERT_TRUE(DeliverUntil(*library, [&] { return !m_peer.Requests().empty(); }));
  ASSERT_TRUE(lmtest::Exists(save + ".part"));
  library.reset();
  EXPECT_FALSE(lmtest::Exists(save));
  EXPECT_FALSE(lmtest::Exists(save + ".part"));
  EXPECT_TRUE(m_callback.events.empty());
}

TEST_F(LodestarDownloaderThreads, LogsShowNoCredentialsOrQuery) {
  LodestarPtr library = MakeLodestar(&m_callback);
  const std::string url =
      "http://user:pa55word@127.0.0.1:" + std::to_string(m_peer.Port()) + "/status/404?token=S3CRET#frag";
  const int id = library->CreateTask(url.c_str(), m_dir.file("x").c_str(), 1, 0, 0);
  ASSERT_TRUE(library->StartTask(id));
  ASSERT_TRUE(DeliverUntil(*library, [&] { return m_callback.EndOf(id) != nullptr; }));
  const std::string log = Log();
  EXPECT_NE(log.find("http://127.0.0.1:" + std::to_string(m_peer.Port()) + "/status/404"), std::string::npos) << log;
  EXPECT_EQ(log.find("S3CRET"), std::string::npos) << log;
  EXPECT_EQ(log.find("pa55word"), std::string::npos) << log;
  EXPECT_EQ(log.find("frag"), std::string::npos) << log;
}

TEST_F(LodestarDownloaderThreads, TasksNeedTheBlockAndStartOnce) {
  LodestarPtr library(LodestarCreate());
  EXPECT_EQ(library->CreateTask("http://127.0.0.1/", m_dir.file("a").c_str(), 1, 0, 0), -1);
  LodestarInitParams params{};
  params.nOne = 2;
  EXPECT_FALSE(library->Initialize(&params));
  EXPECT_FALSE(library->Initialize(nullptr));
  EXPECT_EQ(library->CreateTask("http://127.0.0.1/", m_dir.file("a").c_str(), 1, 0, 0), -1);
  params.nOne = 1;
  ASSERT_TRUE(library->Initialize(&params));
  EXPECT_EQ(library->CreateTask(nullptr, m_dir.file("a").c_str(), 1, 0, 0), -1);
  EXPECT_EQ(library->CreateTask("http://127.0.0.1/", nullptr, 1, 0, 0), -1);
  const int first = library->CreateTask((m_peer.Base() + "/ok").c_str(), m_dir.file("a").c_str(), 1, 0, 0);
  const int second = library->CreateTask((m_peer.Base() + "/ok").c_str(), m_dir.file("b").c_str(), 1, 0, 0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_FALSE(library->StartTask(99));
  library->SetCallBack(&m_callback);
  ASSERT_TRUE(library->StartTask(first));
  EXPECT_FALSE(library->StartTask(first));
  ASSERT_TRUE(DeliverUntil(*library, [&] { return m_callback.EndOf(first) != nullptr; }));
  EXPECT_EQ(m_callback.EndOf(second), nullptr);
  EXPECT_EQ(m_callback.switches, 0);
}

}  // namespace
