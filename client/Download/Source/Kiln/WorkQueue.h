// The work queue: blocking work runs on five worker threads and is completed on the thread that
// ticks the queue (the main thread in the program), in the order in which the work finished.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "Download/Source/Kiln/Ticker.h"

namespace Kiln {

// One unit of work: DoWork on a worker thread, then WorkDone on the ticking thread; or WorkAbort
// alone when the queue stopped before the work ran.
class WorkItemBase {
public:
  virtual ~WorkItemBase() = default;
  // The result is not used by the queue.
  virtual int DoWork(int threadIndex) = 0;
  virtual void WorkAbort() = 0;
  virtual void WorkDone() = 0;
};

// The queue owns the items it takes: it deletes each one after its WorkDone or WorkAbort, and
// those that stopping leaves behind.
class CWorkQueue : public ITick {
public:
  static constexpr int kThreadCount = 5;

  CWorkQueue();
  // Stops the queue (joining its workers) when it was not stopped yet.
  ~CWorkQueue() override;
  CWorkQueue(const CWorkQueue&) = delete;
  CWorkQueue& operator=(const CWorkQueue&) = delete;

  // The process-wide queue, made (not started) on first use and never destroyed.
  static CWorkQueue* GetInstance();

  // Starts the five workers; the arguments are not used. True when they run (also when they ran
  // already); false when a thread could not be started (the queue is then stopped) or the queue
  // was stopped before.
  bool Init(int, int);
  // Queues the item; before Init it waits for the workers. A stopping queue deletes it at once.
  void AddWorkItem(WorkItemBase* item);
  // Completes every finished item in the order in which it finished; the argument is not used.
  void Tick(double seconds) override;
  // Ends the workers (a running DoWork is waited for), aborts the items that never ran and drops
  // finished ones without completion. Always 0.
  int Stop();

private:
  void WorkThreadProc(int threadIndex);
  // The next item, or none when stopping.
  WorkItemBase* PopPendingItem();
  WorkItemBase* PopFinishedItem();

  std::thread m_threads[kThreadCount];
  int m_threadCount = 0;
  std::atomic<bool> m_stopping{false};

  // The stop signal and the count of queued items the workers wait for: each count wakes one
  // worker for one item, the stop signal wakes them all.
  std::mutex m_wakeLock;
  std::condition_variable m_wake;
  bool m_stopSignalled = false;
  long m_wakeCount = 0;

  std::mutex m_lock;  // guards both queues
  std::deque<WorkItemBase*> m_pending;
  std::deque<WorkItemBase*> m_finished;
};

}  // namespace Kiln
