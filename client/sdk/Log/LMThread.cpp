// Worker-thread base over pthreads and the main-thread record.
#include "sdk/Log/LMThread.h"

#include <cstring>

namespace NOVA {
namespace {

// Read by every thread that logs while the SDK pump may record itself again, hence atomic.
std::atomic<pthread_t> gMainThread{};
std::atomic<bool> gMainRecorded{false};

// The thread that runs the program's static start-up is the main thread until the SDK pump
// records itself again.
const bool kMainRecordedAtStart = (RecordMainThread(), true);

}  // namespace

void RecordMainThread() {
  gMainThread.store(pthread_self(), std::memory_order_release);
  gMainRecorded.store(true, std::memory_order_release);
}

bool IsMainThread() {
  if (!gMainRecorded.load(std::memory_order_acquire)) return false;
  return pthread_equal(pthread_self(), gMainThread.load(std::memory_order_acquire)) != 0;
}

LMThread::LMThread() : m_bRunning(false), m_bWaiting(false), m_bJoinable(false) {
  std::memset(&m_thread, 0, sizeof(m_thread));
  pthread_attr_init(&m_attr);
  pthread_cond_init(&m_cond, nullptr);
  pthread_mutex_init(&m_mutex, nullptr);
  (void)kMainRecordedAtStart;
}

LMThread::~LMThread() {
  pthread_mutex_destroy(&m_mutex);
  pthread_cond_destroy(&m_cond);
  pthread_attr_destroy(&m_attr);
}

bool LMThread::Start() {
  pthread_attr_setinheritsched(&m_attr, PTHREAD_INHERIT_SCHED);
  pthread_mutex_lock(&m_mutex);
  // Running is set before the thread exists so that an owner asking right after Start sees it.
  const bool wasRunning = m_bRunning.exchange(true, std::memory_order_acq_rel);
  pthread_t thread;
  const int rc = pthread_create(&thread, &m_attr, &LMThread::Entry, this);
  if (rc == 0) {
    m_thread = thread;
    m_bJoinable = true;
  } else {
    m_bRunning.store(wasRunning, std::memory_order_release);
  }
  pthread_mutex_unlock(&m_mutex);
  return rc == 0;
}

bool LMThread::Signal() {
  pthread_mutex_lock(&m_mutex);
  m_bWaiting = false;
  pthread_cond_broadcast(&m_cond);
  pthread_mutex_unlock(&m_mutex);
  return true;
}

bool LMThread::Join() {
  pthread_mutex_lock(&m_mutex);
  const bool joinable = m_bJoinable;
  m_bJoinable = false;
  const pthread_t thread = m_thread;
  pthread_mutex_unlock(&m_mutex);
  if (!joinable) return false;
  return pthread_join(thread, nullptr) == 0;
}

bool LMThread::IsWaiting() {
  pthread_mutex_lock(&m_mutex);
  const bool waiting = m_bWaiting;
  pthread_mutex_unlock(&m_mutex);
  return waiting;
}

void LMThread::WaitForSignal() {
  pthread_mutex_lock(&m_mutex);
  while (m_bWaiting) pthread_cond_wait(&m_cond, &m_mutex);
  m_bWaiting = true;
  pthread_mutex_unlock(&m_mutex);
}

void* LMThread::Entry(void* arg) {
  if (!arg) return nullptr;
  auto* self = static_cast<LMThread*>(arg);
  self->m_bRunning.store(true, std::memory_order_release);
  const int rc = self->Run();
  if (rc == 0) {
    pthread_mutex_lock(&self->m_mutex);
    if (self->m_bJoinable) {
      self->m_bJoinable = false;
      pthread_detach(pthread_self());
    }
    pthread_mutex_unlock(&self->m_mutex);
  }
  // Last touch of the object: a detached thread's owner may delete it right after this.
  self->m_bRunning.store(false, std::memory_order_release);
  return nullptr;
}

}  // namespace NOVA
