// Recursive mutex of the SDK.
#include "sdk/Log/LMMutex.h"

namespace NOVA {

LMMutex::LMMutex(int type) : m_nType(type) {
  pthread_mutexattr_init(&m_attr);
  // Set before pthread_mutex_init, since later attribute changes do not reach the mutex.
  if (m_nType == kRecursive) pthread_mutexattr_settype(&m_attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&m_mutex, &m_attr);
}

LMMutex::~LMMutex() {
  // An initialised mutex no longer depends on its attributes.
  pthread_mutexattr_destroy(&m_attr);
  pthread_mutex_destroy(&m_mutex);
}

}  // namespace NOVA
