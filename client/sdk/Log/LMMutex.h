// The SDK's mutex over the threads library (recursive for every SDK lock) and its scope guard.
#pragma once

#include <pthread.h>

namespace NOVA {

class LMMutex {
public:
  // Type 1 makes the mutex recursive: an owner may lock again, so a handler running under an
  // SDK lock may call back into the same object.
  explicit LMMutex(int type = kRecursive);
  virtual ~LMMutex();
  LMMutex(const LMMutex&) = delete;
  LMMutex& operator=(const LMMutex&) = delete;

  void Lock() { pthread_mutex_lock(&m_mutex); }
  void Unlock() { pthread_mutex_unlock(&m_mutex); }
  // True when the lock was taken without waiting.
  bool TryLock() { return pthread_mutex_trylock(&m_mutex) == 0; }

  static constexpr int kRecursive = 1;

private:
  int m_nType;
  pthread_mutex_t m_mutex;
  pthread_mutexattr_t m_attr;
};

// Locks for the lifetime of the guard.
class LMAutoLock {
public:
  explicit LMAutoLock(LMMutex* mutex) : m_pMutex(mutex), m_bLocked(false) {
    if (m_pMutex) {
      m_pMutex->Lock();
      m_bLocked = true;
    }
  }
  explicit LMAutoLock(LMMutex& mutex) : LMAutoLock(&mutex) {}
  virtual ~LMAutoLock() {
    if (m_bLocked) {
      m_pMutex->Unlock();
      m_bLocked = false;
    }
  }
  LMAutoLock(const LMAutoLock&) = delete;
  LMAutoLock& operator=(const LMAutoLock&) = delete;

private:
  LMMutex* m_pMutex;
  bool m_bLocked;
};

}  // namespace NOVA
