// The silent download manager over the real HTTP client and a loopback peer, into a temporary
// folder: the paused start, priority order, the network gate, pre-emption, retries by failure
// kind, the transfer time limit and the result of each task.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Download/EngineChanges/HttpKit.h"
#include "ResMgr/SilentDownloadKit.h"
#include "ResMgr/SilentDownloadMgr.h"
#include "peers/HttpPeer.h"
#include "support/LogCapture.h"

namespace {

using httpkit::CCHttpClient;
using httpkit::CCHttpRequest;
using silentkit::MakeTask;
using silentkit::ResultRecorder;

// What the peer answers to one attempt at a scripted path.
enum SilentAnswer : char {
  kSilentOk = 'O',         // 200 with the path's package
  kSilentBadDigest = 'B',  // 200 with other bytes
  kSilentFail = 'F',       // 500
  kSilentEndless = 'E',    // a redirect to a body that never ends
};

class SilentDownloadThreads : public httpkit::HttpFixture {
protected:
  void SetUp() override {
    HttpFixture::SetUp();
    m_peer.SetResponder([this](const peers::HttpPeerRequest&, const std::string& path) { return Answer(path); });
  }
  void TearDown() override {
    HttpFixture::TearDown();
    m_peer.Stop();
    m_manager->release();
    m_recorder->release();
  }

  // The package a scripted path serves when it answers kSilentOk; one of "/large..." is longer
  // than the HTTP client takes by default.
  static std::string Package(const std::string& path) {
    const size_t size = path.rfind("/large", 0) == 0 ? CCHttpRequest::kDefaultMaxBody + 1 : 20000;
    std::string bytes;
    while (bytes.size() < size) bytes += "package" + path;
    return bytes;
  }
  static std::string Md5Of(const std::string& bytes) { return Md5Digest::compute(bytes.data(), bytes.size()).toHex(); }

  // The answers of successive attempts at `path`; kSilentOk once the script is used up.
  void Script(const std::string& path, const std::string& answers) {
    std::lock_guard<std::mutex> lock(m_scriptMutex);
    m_scripts[path] = answers;
  }
  std::string Answer(const std::string& path) {
    char answer = kSilentOk;
    {
      std::lock_guard<std::mutex> lock(m_scriptMutex);
      if (path == "/endless") return "";
      std::string& script = m_scripts[path];
      if (!script.empty()) {
        answer = script[0];
        script.erase(0, 1);
      }
    }
    const std::string body = answer == kSilentBadDigest ? "not the package" : Package(path);
    switch (answer) {
      case kSilentFail: return "HTTP/1.1 500 X\r\nContent-Length: 4\r\n\r\nfail";
      case kSilentEndless: return "HTTP/1.1 302 X\r\nLocation: /endless\r\nContent-Length: 0\r\n\r\n";
      default: return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }
  }

  std::string Url(const std::string& path) const { return m_peer.Base() + path; }
  // A task of `path`, saved under the temporary folder by its name, checked by the package's MD5.
  SilentDownloadTask Task(const std::string& path, int priority) {
    return MakeTask(Url(path), m_dir.file(path.substr(1)), priority, m_recorder, Md5Of(Package(path)));
  }
  // Paths of the peer's requests in order.
  std::vector<std::string> PeerPaths() const {
    std::vector<std::string> paths;
    for (const peers::HttpPeerRequest& request : m_peer.Requests()) {
      const size_t from = request.line.find(' ') + 1;
      paths.push_back(request.line.substr(from, request.line.find(' ', from) - from));
    }
    return paths;
  }
  size_t PeerCount(const std::string& path) const {
    size_t n = 0;
    for (const std::string& seen : PeerPaths()) n += seen == path ? 1 : 0;
    return n;
  }
  std::vector<std::string> ResultUrls() const {
    std::vector<std::string> urls;
    for (const SilentDownloadResult& result : m_recorder->results) urls.push_back(result.url);
    return urls;
  }
  bool WaitForResults(size_t count) {
    return StepUntil([&] { return m_recorder->results.size() >= count; });
  }

  lmtest::LogCapture m_log;
  peers::CHttpPeer m_peer;
  std::mutex m_scriptMutex;
  std::map<std::string, std::string> m_scripts;
  CSilentDownloadMgr* m_manager = new CSilentDownloadMgr();
  ResultRecorder* m_recorder = new ResultRecorder();
};

TEST_F(SilentDownloadThreads, APausedQueueStartsInPriorityOrderWithTheTransferTimeLimit) {
  const int kPriorities[] = {300, 5, 100, 42};
  for (int priority : kPriorities) m_manager->addTask(Task("/p" + std::to_string(priority) + ".zip", priority));
  // Stopping while nothing runs must not leave the manager waiting for an answer.
  m_manager->stopCurrentTask();
  step(30);
  EXPECT_TRUE(m_peer.Requests().empty());
  EXPECT_TRUE(m_recorder->results.empty());
  EXPECT_EQ(0u, m_log.count("silent downloading"));

  CCHttpClient::getInstance()->setTimeoutForRead(7);
  // At or below 500 the metered network does not hold a task back.
  m_manager->setPaused(false);
  EXPECT_EQ(CSilentDownloadMgr::kTransferTimeLimit, CCHttpClient::getInstance()->getTimeoutForRead());
  EXPECT_EQ(40, CSilentDownloadMgr::kTransferTimeLimit);
  EXPECT_TRUE(m_log.contains("silent downloading, url:" + Url("/p5.zip") + ", localsavepath:" + m_dir.file("p5.zip") +
                             ", priority: 5"));
  ASSERT_TRUE(WaitForResults(4));
  EXPECT_EQ((std::vector<std::string>{Url("/p5.zip"), Url("/p42.zip"), Url("/p100.zip"), Url("/p300.zip")}),
            ResultUrls());
  EXPECT_EQ((std::vector<std::string>{"/p5.zip", "/p42.zip", "/p100.zip", "/p300.zip"}), PeerPaths());
  for (const SilentDownloadResult& result : m_recorder->results) {
    const std::string name = result.url.substr(result.url.rfind('/') + 1);
    EXPECT_EQ(0, result.resultCode) << name;
    EXPECT_EQ(m_dir.file(name), result.downloadPath);
    EXPECT_TRUE(Package("/" + name) == m_dir.read(name)) << name;
  }
}

// A package is bounded by what a package may come to, not by the client's default for a
// picture: a longer one lands whole.
TEST_F(SilentDownloadThreads, APackageTakesThePackageBound) {
  ASSERT_GT(kMaxResourcePackageBytes, Package("/large.zip").size());
  m_manager->setPaused(false);
  m_manager->addTask(Task("/large.zip", 5));
  ASSERT_TRUE(WaitForResults(1));
  EXPECT_EQ(0, m_recorder->results[0].resultCode);
  EXPECT_TRUE(Package("/large.zip") == m_dir.read("large.zip"));
}

TEST_F(SilentDownloadThreads, OnAMeteredNetworkOnlyTasksUpTo500Run) {
  m_manager->setPaused(false);
  m_manager->addTask(Task("/later.zip", 1000));
  EXPECT_TRUE(m_log.contains("download task is paused, not in wifi state!, url:" + Url("/later.zip") +
                             ", localsavepath:" + m_dir.file("later.zip") + ", priority: 1000"));
  m_manager->addTask(Task("/now.zip", 500));
  ASSERT_TRUE(WaitForResults(1));
  step(5);
  EXPECT_EQ(std::vector<std::string>{Url("/now.zip")}, ResultUrls());
  EXPECT_EQ(std::vector<std::string>{"/now.zip"}, PeerPaths());
  // Looked at again after the transfer, and still held back.
  EXPECT_EQ(2u, m_log.count("not in wifi state!, url:" + Url("/later.zip")));

  m_manager->setUnmeteredNetwork(true);
  ASSERT_TRUE(WaitForResults(2));
  EXPECT_EQ(Url("/later.zip"), m_recorder->results[1].url);
  EXPECT_EQ(0, m_recorder->results[1].resultCode);
  EXPECT_TRUE(Package("/later.zip") == m_dir.read("later.zip"));
}

TEST_F(SilentDownloadThreads, RetriesFollowTheFailureKindUpToItsLimit) {
  struct Case {
    const char* name;
    std::string answers;
    size_t attempts;
    int result;
  };
  const Case kCases[] = {
      {"at once", "O", 1, 0},
      {"three transfer failures", "FFFO", 4, 0},
      {"four transfer failures", "FFFFO", 4, 1},
      {"one digest failure", "BO", 2, 0},
      {"two digest failures", "BBO", 2, 4},
      // Each kind counts on its own.
      {"digest then transfer failures", "BFFFFO", 5, 1},
      {"transfer then digest failures", "FFFBBO", 5, 4},
      {"transfer and digest failures mixed", "FBFFO", 5, 0},
  };
  m_manager->setPaused(false);
  m_manager->setUnmeteredNetwork(true);
  size_t n = 0;
  for (const Case& c : kCases) {
    const std::string path = "/retry" + std::to_string(n) + ".zip";
    Script(path, c.answers);
    m_log.clear();
    m_manager->addTask(Task(path, 1000));
    ASSERT_TRUE(WaitForResults(++n)) << c.name;
    const SilentDownloadResult& result = m_recorder->results.back();
    EXPECT_EQ(c.result, result.resultCode) << c.name;
    EXPECT_EQ(Url(path), result.url) << c.name;
    EXPECT_EQ(m_dir.file(path.substr(1)), result.downloadPath) << c.name;
    EXPECT_EQ(c.attempts, PeerCount(path)) << c.name;
    EXPECT_EQ(c.result == 0, Package(path) == m_dir.read(path.substr(1))) << c.name;
    size_t digest = 0, transfer = 0;
    for (size_t i = 0; i + 1 < c.attempts; ++i) (c.answers[i] == kSilentBadDigest ? digest : transfer) += 1;
    EXPECT_EQ(digest, m_log.count("verify md5 file failed, retry download, url:" + Url(path))) << c.name;
    EXPECT_EQ(transfer, m_log.count("libcurl return download failed, retry download url:" + Url(path))) << c.name;
  }
  EXPECT_EQ(n, m_recorder->results.size());
}

TEST_F(SilentDownloadThreads, TasksThatNeedNoTransferAnswerAtOnce) {
  m_dir.write("have.zip", "mine");
  struct Case {
    const char* name;
    std::string savePath;
    int result;
  };
  const Case kCases[] = {
      {"file already there", m_dir.file("have.zip"), 3},
      {"no such folder", m_dir.file("missing/folder/x.zip"), 2},
  };
  m_manager->setPaused(false);
  size_t n = 0;
  for (const Case& c : kCases) {
    m_manager->addTask(MakeTask(Url("/none.zip"), c.savePath, 1, m_recorder));
    ASSERT_TRUE(WaitForResults(++n)) << c.name;
    EXPECT_EQ(c.result, m_recorder->results.back().resultCode) << c.name;
    EXPECT_EQ(c.savePath, m_recorder->results.back().downloadPath) << c.name;
  }
  EXPECT_EQ("mine", m_dir.read("have.zip"));
  EXPECT_TRUE(m_peer.Requests().empty());
  EXPECT_EQ(0u, m_log.count("retry download"));
}

TEST_F(SilentDownloadThreads, ASmallerPriorityNumberStopsTheRunningDownload) {
  struct Case {
    int priority;
    bool preempts;
    const char* first;  // the task done first; null when the queue's order decides
  };
  const Case kCases[] = {
      {10, true, "/new"},
      {2000, false, "/running"},
      {1000, false, nullptr},
  };
  m_manager->setPaused(false);
  m_manager->setUnmeteredNetwork(true);
  size_t n = 0;
  for (const Case& c : kCases) {
    const std::string running = "/running" + std::to_string(n) + ".zip";
    const std::string arriving = "/new" + std::to_string(n) + ".zip";
    Script(running, "EO");
    m_log.clear();
    const size_t endless = PeerCount("/endless");
    m_manager->addTask(Task(running, 1000));
    ASSERT_TRUE(StepUntil([&] { return PeerCount("/endless") > endless; })) << c.priority;
    m_manager->addTask(Task(arriving, c.priority));
    EXPECT_EQ(c.preempts ? 1u : 0u, m_log.count("priority change, stop current download new url: " + Url(arriving)))
        << c.priority;
    // A task that did not pre-empt waits for the running one, which only a stop can end here.
    if (!c.preempts) m_manager->stopCurrentTask();
    n += 2;
    ASSERT_TRUE(WaitForResults(n)) << c.priority;
    EXPECT_EQ(1u, m_log.count("task cancel by user, retry download url:" + Url(running))) << c.priority;
    // Both downloads are whole; the cancelled one was fetched again from the start.
    EXPECT_EQ(2u, PeerCount(running)) << c.priority;
    EXPECT_TRUE(Package(running) == m_dir.read(running.substr(1))) << c.priority;
    EXPECT_TRUE(Package(arriving) == m_dir.read(arriving.substr(1))) << c.priority;
    const SilentDownloadResult& first = m_recorder->results[n - 2];
    EXPECT_EQ(0, first.resultCode);
    EXPECT_EQ(0, m_recorder->results[n - 1].resultCode);
    if (c.first) {
      EXPECT_EQ(Url(c.first + std::to_string(n - 2) + ".zip"), first.url) << c.priority;
    }
  }
}

TEST_F(SilentDownloadThreads, ACancelledTaskKeepsItsRetryCounts) {
  m_manager->setPaused(false);
  m_manager->setUnmeteredNetwork(true);
  // One transfer failure before the cancel: three more use up the limit.
  Script("/kept.zip", "FEFFFO");
  m_manager->addTask(Task("/kept.zip", 1000));
  ASSERT_TRUE(StepUntil([&] { return PeerCount("/endless") == 1; }));
  m_manager->stopCurrentTask();
  ASSERT_TRUE(WaitForResults(1));
  EXPECT_EQ(1, m_recorder->results[0].resultCode);
  EXPECT_EQ(5u, PeerCount("/kept.zip"));
  EXPECT_EQ(1u, m_log.count("task cancel by user, retry download url:" + Url("/kept.zip")));
}

TEST_F(SilentDownloadThreads, AResourceListIsFetchedIntoItsFolderWithoutAResult) {
  m_dir.write("DyDownload/.keep", "");
  const std::string folder = m_dir.file("DyDownload/");
  struct Entry {
    const char* name;
    int state;
  };
  const Entry kEntries[] = {{"a.zip", E_RES_ITEM_PENDING}, {"b.zip", E_RES_ITEM_DONE}, {"c.zip", E_RES_ITEM_PENDING}};
  std::vector<ResourceItem> list;
  for (const Entry& e : kEntries) {
    ResourceItem item;
    item.state = e.state;
    item.fileName = e.name;
    item.url = Url(std::string("/") + e.name);
    item.localPath = folder;
    item.md5 = Md5Of(Package(std::string("/") + e.name));
    list.push_back(item);
  }
  m_manager->requestNextZip(list);
  m_manager->setPaused(false);
  m_manager->setUnmeteredNetwork(true);
  ASSERT_TRUE(StepUntil([&] { return lmtest::Exists(folder + "a.zip") && lmtest::Exists(folder + "c.zip"); }));
  step(5);
  EXPECT_TRUE(Package("/a.zip") == lmtest::ReadFile(folder + "a.zip"));
  EXPECT_TRUE(Package("/c.zip") == lmtest::ReadFile(folder + "c.zip"));
  EXPECT_FALSE(lmtest::Exists(folder + "b.zip"));
  EXPECT_EQ(0u, PeerCount("/b.zip"));
  // Handed over without an expected MD5: no side file records one.
  EXPECT_FALSE(lmtest::Exists(folder + "a.zip.hash"));
  EXPECT_TRUE(m_recorder->results.empty());
}

}  // namespace
