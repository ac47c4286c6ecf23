// Base of the SDK's worker threads: a subclass supplies Run; the owner starts, signals and
// joins the thread. Also records which thread is the SDK's main thread.
#pragma once

#include <pthread.h>

#include <atomic>

namespace NOVA {

class LMThread {
public:
  LMThread();
  // Neither stops nor joins the thread: the subclass must have joined it already.
  virtual ~LMThread();
  LMThread(const LMThread&) = delete;
  LMThread& operator=(const LMThread&) = delete;

  // Starts the thread (scheduling inherited from the caller); false when it could not start.
  bool Start();
  // Clears the waiting flag and wakes a waiting thread; a signal given while the thread is
  // busy makes its next wait return at once. Always true.
  bool Signal();
  // Waits for the thread to end. False when it never started, was already joined, or
  // detached itself (Run returned 0).
  bool Join();

  bool IsRunning() const { return m_bRunning.load(std::memory_order_acquire); }
  // True while the thread has consumed every signal (it blocks at its next wait).
  bool IsWaiting();

protected:
  // The thread's work. Returning 0 detaches the thread; any other value leaves it joinable.
  virtual int Run() = 0;
  // Called by Run: blocks until a signal arrives, unless one arrived since the last wait.
  void WaitForSignal();

private:
  static void* Entry(void* arg);

  pthread_t m_thread;
  pthread_attr_t m_attr;
  pthread_cond_t m_cond;
  pthread_mutex_t m_mutex;  // guards m_bWaiting and m_bJoinable
  std::atomic<bool> m_bRunning;
  bool m_bWaiting;
  bool m_bJoinable;
};

// Records the calling thread as the SDK's main thread (done at program start and by the SDK
// pump on its first run).
void RecordMainThread();
// Whether the calling thread is the recorded main thread.
bool IsMainThread();

}  // namespace NOVA
