// The silent download manager's queue without a transfer: the paused start, the tasks of a
// resource list, the network gate, the result hand-over and the result targets' references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResMgr/SilentDownloadMgr.h"
#include "engine-changes/HttpClient.h"
#include "support/LogCapture.h"
#include "ResMgr/SilentDownloadKit.h"

namespace {

using cocos2d::extension::CCHttpRequest;
using cocos2d::extension::CCHttpResponse;
using silentkit::MakeTask;
using silentkit::ResultRecorder;

class SilentDownloadQueue : public ::testing::Test {
protected:
  void TearDown() override {
    m_manager->release();
    m_recorder->release();
  }
  // A response of the client for a download of `url` into `path`, one reference.
  static CCHttpResponse* Response(const std::string& url, const std::string& path, int result) {
    CCHttpRequest* request = new CCHttpRequest();
    request->setRequestType(CCHttpRequest::kHttpDownload);
    request->setUrl(url.c_str());
    request->setDownloadPath(path.c_str());
    CCHttpResponse* response = new CCHttpResponse(request);
    request->release();
    response->setResultCode(result);
    return response;
  }

  // Records whose whole text is `text`.
  size_t Exactly(const std::string& text) const {
    size_t n = 0;
    for (const lmtest::CapturedRecord& record : m_log.records()) n += record.text == text ? 1 : 0;
    return n;
  }

  lmtest::LogCapture m_log;
  CSilentDownloadMgr* m_manager = new CSilentDownloadMgr();
  ResultRecorder* m_recorder = new ResultRecorder();
};

TEST_F(SilentDownloadQueue, ABuiltTaskWaitsLastWithNoRetriesAndNoTarget) {
  const SilentDownloadTask task;
  EXPECT_EQ(1000, task.priority);
  EXPECT_EQ(0, task.digestRetries);
  EXPECT_EQ(0, task.transferRetries);
  EXPECT_EQ(nullptr, task.getResultTarget());
  EXPECT_EQ(nullptr, task.getResultCallback());
  EXPECT_TRUE(task.expectedMd5.empty());
}

TEST_F(SilentDownloadQueue, TheManagerStartsPausedAndOnlyQueues) {
  m_manager->addTask(MakeTask("http://127.0.0.1:1/a.zip", "/dl/a.zip", 10, m_recorder));
  EXPECT_EQ(1u, m_log.count("add silent download task url:http://127.0.0.1:1/a.zip, localsavepath:/dl/a.zip"));
  // Paused comes before the network gate: not even the gate is asked.
  EXPECT_EQ(0u, m_log.count("not in wifi state"));
  EXPECT_EQ(0u, m_log.count("silent downloading"));
  for (const lmtest::CapturedRecord& record : m_log.records()) {
    EXPECT_EQ("GAME", record.tag);
    // The logger keeps the last segment of the source file "ResMgr/SilentDownloadMgr".
    EXPECT_EQ("SilentDownloadMgr", record.file);
    EXPECT_EQ(3, record.level);
  }
}

TEST_F(SilentDownloadQueue, AResourceListQueuesItsPendingPlainNamesUnderTheLocalFolder) {
  struct Case {
    int state;
    const char* fileName;
    bool queued;
  };
  const Case kCases[] = {
      {E_RES_ITEM_PENDING, "first.zip", true},  {E_RES_ITEM_DONE, "done.zip", false},
      {E_RES_ITEM_FAILED, "failed.zip", false}, {E_RES_ITEM_PENDING, "second.zip", true},
      {E_RES_ITEM_PENDING, "..", false},        {E_RES_ITEM_PENDING, "up\\..\\x.zip", false},
      {E_RES_ITEM_PENDING, "", false},
  };
  std::vector<ResourceItem> list;
  for (const Case& c : kCases) {
    ResourceItem item;
    item.state = c.state;
    item.fileName = c.fileName;
    item.url = std::string("http://127.0.0.1:1/res/") + c.fileName;
    item.localPath = "/game/DyDownload/";
    item.md5 = "0123456789abcdef0123456789abcdef";
    list.push_back(item);
  }
  m_manager->requestNextZip(list);
  size_t queued = 0;
  for (const Case& c : kCases) {
    const std::string name = c.fileName;
    EXPECT_EQ(c.queued ? 1u : 0u, Exactly("add silent download task url:http://127.0.0.1:1/res/" + name +
                                          ", localsavepath:/game/DyDownload/" + name))
        << name;
    EXPECT_EQ(c.queued ? 1u : 0u, Exactly("CSilentDownloadMgr::requestNextZip+++++++++++++++++++fileName:" + name))
        << name;
    queued += c.queued ? 1 : 0;
  }
  EXPECT_EQ(queued, m_log.count("add silent download task"));
  EXPECT_TRUE(m_log.contains("CSilentDownloadMgr::requestNextZip refused fileName:.."));
}

TEST_F(SilentDownloadQueue, OnAMeteredNetworkTasksAbove500Wait) {
  m_manager->setPaused(false);
  for (int priority : {501, 1000}) {
    m_log.clear();
    CSilentDownloadMgr* manager = new CSilentDownloadMgr();
    manager->setPaused(false);
    manager->addTask(MakeTask("http://127.0.0.1:1/w.zip", "/dl/w.zip", priority, nullptr));
    EXPECT_EQ(1u, m_log.count("download task is paused, not in wifi state!, url:http://127.0.0.1:1/w.zip, "
                              "localsavepath:/dl/w.zip, priority: " +
                              std::to_string(priority)));
    EXPECT_EQ(0u, m_log.count("silent downloading"));
    // Still queued: every later look finds it again.
    manager->startNextTask();
    EXPECT_EQ(2u, m_log.count("not in wifi state!"));
    manager->release();
  }
}

TEST_F(SilentDownloadQueue, TheResultGoesToTheCurrentTasksTargetOnly) {
  m_manager->setPaused(false);
  // Looked at by the gate, so it is the current task.
  m_manager->addTask(MakeTask("http://127.0.0.1:1/cur.zip", "/dl/cur.zip", 1000, m_recorder));

  CCHttpResponse* other = Response("http://127.0.0.1:1/other.zip", "/dl/other.zip", 0);
  m_manager->notifyTaskResult(other);
  other->release();
  EXPECT_TRUE(m_log.contains("download order error, url: http://127.0.0.1:1/other.zip"));
  EXPECT_TRUE(m_recorder->results.empty());

  CCHttpResponse* mine = Response("http://127.0.0.1:1/cur.zip", "/dl/cur.zip", 3);
  m_manager->notifyTaskResult(mine);
  mine->release();
  ASSERT_EQ(1u, m_recorder->results.size());
  EXPECT_EQ(3, m_recorder->results[0].resultCode);
  EXPECT_EQ("http://127.0.0.1:1/cur.zip", m_recorder->results[0].url);
  EXPECT_EQ("/dl/cur.zip", m_recorder->results[0].downloadPath);
}

TEST_F(SilentDownloadQueue, ANullResponseIsLoggedAndTheQueueGoesOn) {
  m_manager->setPaused(false);
  m_manager->addTask(MakeTask("http://127.0.0.1:1/n.zip", "/dl/n.zip", 1000, m_recorder));
  m_manager->onHttpRequestCompleted(nullptr, nullptr);
  EXPECT_TRUE(m_log.contains("received null response url:http://127.0.0.1:1/n.zip"));
  EXPECT_EQ(2u, m_log.count("not in wifi state!"));
  EXPECT_TRUE(m_recorder->results.empty());
}

TEST_F(SilentDownloadQueue, QueuedTasksHoldTheirTargetUntilTheManagerGoes) {
  const unsigned int alone = m_recorder->retainCount();
  m_manager->addTask(MakeTask("http://127.0.0.1:1/r1.zip", "/dl/r1.zip", 7, m_recorder));
  m_manager->addTask(MakeTask("http://127.0.0.1:1/r2.zip", "/dl/r2.zip", 8, m_recorder));
  EXPECT_EQ(alone + 2, m_recorder->retainCount());
  SilentDownloadTask task = MakeTask("http://127.0.0.1:1/r3.zip", "/dl/r3.zip", 9, m_recorder);
  SilentDownloadTask copy;
  copy = task;
  task.setResultCallback(m_recorder, silentdownload_selector(ResultRecorder::onResult));
  EXPECT_EQ(alone + 4, m_recorder->retainCount());
  copy = SilentDownloadTask();
  task.setResultCallback(nullptr, nullptr);
  m_manager->release();
  m_manager = new CSilentDownloadMgr();
  EXPECT_EQ(alone, m_recorder->retainCount());
}

}  // namespace
