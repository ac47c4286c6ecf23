// The window/server event manager across threads: workers post while the main thread
// delivers frame after frame; nothing is lost, doubled or reordered per worker.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"

namespace {

using LMFramework::LMEventHandle;
using LMFramework::LMEventParam;
using LMFramework::LMEventParamBase;

class Collector : public LMFramework::LMEventHandler {
public:
  Collector() : LMEventHandler(true) {}
  bool EventProc(int, int nEventID, LMEventParam* pParam, LMEventHandle) override {
    auto* pBase = dynamic_cast<LMEventParamBase*>(pParam);
    EXPECT_NE(pBase, nullptr);
    if (pBase) m_received[nEventID].push_back(pBase->nParam1);
    ++m_nCount;
    return true;
  }
  std::map<int, std::vector<int>> m_received;  // main thread only
  int m_nCount = 0;
};

TEST(EventManagerThreads, WorkersPostWhileTheMainThreadDispatches) {
  constexpr int kWorkers = 3;
  constexpr int kPerWorker = 2000;
  auto pManager = std::make_unique<LMFramework::LMEventManager>();
  Collector collector;
  const LMEventHandle target = collector.getHandle();

  std::atomic<int> nDone{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      for (int i = 0; i < kPerWorker; ++i) {
        LMEventParamBase param;  // on the worker's stack; the queue keeps a copy
        param.nParam1 = i;
        pManager->PostEventToHandler(10, 200000 + w, &param, target, LMEventHandle::None());
      }
      nDone.fetch_add(1);
    });
  }
  // The main thread's frames, while the workers post.
  while (nDone.load() < kWorkers) pManager->DispatchQueuedEvents();
  for (auto& t : workers) t.join();
  pManager->DispatchQueuedEvents();

  EXPECT_EQ(collector.m_nCount, kWorkers * kPerWorker);
  for (int w = 0; w < kWorkers; ++w) {
    const auto& got = collector.m_received[200000 + w];
    ASSERT_EQ(got.size(), static_cast<size_t>(kPerWorker)) << "worker " << w;
    for (int i = 0; i < kPerWorker; ++i) ASSERT_EQ(got[static_cast<size_t>(i)], i) << "worker " << w;
  }
  EXPECT_FALSE(pManager->DispatchQueuedEvents());
}

}  // namespace
