// The work queue's workers, their wake-ups and the completion of finished items.
#include "Download/Source/Kiln/WorkQueue.h"

#include <system_error>

namespace Kiln {

CWorkQueue::CWorkQueue() = default;

CWorkQueue::~CWorkQueue() {
  if (!m_stopping) Stop();
}

CWorkQueue* CWorkQueue::GetInstance() {
  // Never destroyed: a started queue serves until the process ends, and its items may call
  // objects that are gone by the time static destructors run.
  static CWorkQueue* const instance = new CWorkQueue();
  return instance;
}

bool CWorkQueue::Init(int, int) {
  if (m_stopping) return false;
  if (m_threadCount > 0) return true;
  for (int i = 0; i < kThreadCount; ++i) {
    try {
      // Each worker gets its own index, so an item may keep per-thread state by it.
      m_threads[i] = std::thread(&CWorkQueue::WorkThreadProc, this, i);
    } catch (const std::system_error&) {
      m_threadCount = i;
      Stop();
      return false;
    }
  }
  m_threadCount = kThreadCount;
  return true;
}

void CWorkQueue::AddWorkItem(WorkItemBase* item) {
  if (!item) return;
  {
    // Checked under the lock, so an item is either queued before Stop drains the queue or
    // refused here; never left behind.
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_stopping) {
      m_pending.push_back(item);
      item = nullptr;
    }
  }
  if (item) {
    delete item;
    return;
  }
  {
    std::lock_guard<std::mutex> lock(m_wakeLock);
    ++m_wakeCount;
  }
  m_wake.notify_one();
}

void CWorkQueue::Tick(double) {
  while (WorkItemBase* item = PopFinishedItem()) {
    item->WorkDone();
    delete item;
  }
}

int CWorkQueue::Stop() {
  {
    // Set under the lock: an item taken after this point is not taken at all, so every item
    // still queued now is aborted and never run.
    std::lock_guard<std::mutex> lock(m_lock);
    m_stopping = true;
  }
  {
    std::lock_guard<std::mutex> lock(m_wakeLock);
    m_stopSignalled = true;
  }
  m_wake.notify_all();
  for (std::thread& thread : m_threads) {
    if (thread.joinable()) thread.join();
  }
  m_threadCount = 0;
  std::deque<WorkItemBase*> pending;
  std::deque<WorkItemBase*> finished;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    pending.swap(m_pending);
    finished.swap(m_finished);
  }
  for (WorkItemBase* item : pending) {
    item->WorkAbort();
    delete item;
  }
  for (WorkItemBase* item : finished) delete item;
  return 0;
}

void CWorkQueue::WorkThreadProc(int threadIndex) {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(m_wakeLock);
      m_wake.wait(lock, [this] { return m_stopSignalled || m_wakeCount > 0; });
      if (m_stopSignalled) return;
      --m_wakeCount;
    }
    WorkItemBase* item = PopPendingItem();
    if (!item) continue;
    item->DoWork(threadIndex);
    {
      std::lock_guard<std::mutex> lock(m_lock);
      if (!m_stopping) {
        m_finished.push_back(item);
        continue;
      }
    }
    // Stopping began while the work ran: the item is neither completed nor aborted.
    delete item;
  }
}

WorkItemBase* CWorkQueue::PopPendingItem() {
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_stopping || m_pending.empty()) return nullptr;
  WorkItemBase* item = m_pending.front();
  m_pending.pop_front();
  return item;
}

WorkItemBase* CWorkQueue::PopFinishedItem() {
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_stopping || m_finished.empty()) return nullptr;
  WorkItemBase* item = m_finished.front();
  m_finished.pop_front();
  return item;
}

}  // namespace Kiln
