// Background downloads of resource packages: one file at a time, smallest priority number
// first, gated on a pause switch and the kind of network, retried by failure kind.
#pragma once

#include <queue>
#include <string>
#include <vector>

#include "ResMgr/ResourceItem.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace extension {
class CCHttpClient;
class CCHttpResponse;
}  // namespace extension
}  // namespace cocos2d

// What a task came to: the HTTP client's result code, the URL and the download path.
struct SilentDownloadResult {
  int resultCode = 0;
  std::string url;
  std::string downloadPath;
};

typedef void (cocos2d::CCObject::*SEL_SilentDownloadResult)(const SilentDownloadResult& result);
#define silentdownload_selector(_SELECTOR) static_cast<SEL_SilentDownloadResult>(&_SELECTOR)

// One queued download. Copies share the result target, which each copy retains.
struct SilentDownloadTask {
  SilentDownloadTask() = default;
  SilentDownloadTask(const SilentDownloadTask& other);
  SilentDownloadTask& operator=(const SilentDownloadTask& other);
  ~SilentDownloadTask();

  // The target is retained while the task (or a copy of it) lives; both null for no result.
  void setResultCallback(cocos2d::CCObject* target, SEL_SilentDownloadResult callback);
  cocos2d::CCObject* getResultTarget() const { return m_pResultTarget; }
  SEL_SilentDownloadResult getResultCallback() const { return m_pResultCallback; }

  int priority = 1000;  // smaller runs first
  int digestRetries = 0;
  int transferRetries = 0;
  int resVersion = 0;
  std::string fileName;
  std::string url;
  std::string savePath;  // the download path of the request: the final file
  std::string expectedMd5;

private:
  cocos2d::CCObject* m_pResultTarget = nullptr;
  SEL_SilentDownloadResult m_pResultCallback = nullptr;
};

class CSilentDownloadMgr : public cocos2d::CCObject {
public:
  enum RunningState {
    kSilentIdle = 0,
    kSilentDownloading = 1,
    kSilentStopping = 2,
  };
  // Tasks above this priority number wait for an unmetered network.
  static constexpr int kMeteredPriorityLimit = 500;
  // Seconds a whole transfer may take; the HTTP client's limit for every later transfer.
  static constexpr int kTransferTimeLimit = 40;
  static constexpr int kDigestRetryLimit = 1;
  static constexpr int kTransferRetryLimit = 3;

  // Paused, on a metered network, idle.
  CSilentDownloadMgr();
  ~CSilentDownloadMgr() override;

  // Keeps a copy of the list and queues a task for every pending item, saved as the item's
  // local folder followed by its file name.
  void requestNextZip(const std::vector<ResourceItem>& list);
  // Queues the task; a running task of larger priority number is stopped and queued again.
  void addTask(const SilentDownloadTask& task);
  // Starts the top task when not paused, idle, and the network lets its priority through.
  void startNextTask();
  // Cancels the running download; its answer (result 5) queues it again.
  void stopCurrentTask();
  // The response callback of every request of this manager.
  void onHttpRequestCompleted(cocos2d::extension::CCHttpClient* client, cocos2d::extension::CCHttpResponse* response);
  // Calls the current task's result callback when the response is the current task's.
  void notifyTaskResult(cocos2d::extension::CCHttpResponse* response);

  // Nothing in the client calls these, so its silent queue never starts; clearing the pause or
  // marking the network unmetered starts the top task when it may run.
  void setPaused(bool paused);
  void setUnmeteredNetwork(bool unmetered);

private:
  struct TaskOrder {
    bool operator()(const SilentDownloadTask& a, const SilentDownloadTask& b) const { return a.priority > b.priority; }
  };

  std::priority_queue<SilentDownloadTask, std::vector<SilentDownloadTask>, TaskOrder> m_taskQueue;
  SilentDownloadTask m_currentTask;  // the task being downloaded or last looked at
  int m_nRunningState = kSilentIdle;
  bool m_bUnmeteredNetwork = false;
  bool m_bPaused = true;
  std::vector<ResourceItem> m_resourceList;  // the last list given to requestNextZip
};
