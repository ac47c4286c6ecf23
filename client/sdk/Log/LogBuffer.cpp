// Double-buffered record store of the upload strategies.
#include "sdk/Log/LogBuffer.h"

#include <thread>

namespace NOVA {

LogBuffer::LogBuffer()
    : m_pOuterLock(std::make_unique<LMMutex>(LMMutex::kRecursive)),
      m_pInnerLock(std::make_unique<LMMutex>(LMMutex::kRecursive)) {}

LogBuffer::~LogBuffer() = default;

void LogBuffer::Push(std::unique_ptr<LogRecord> record) {
  if (!record) return;
  LMAutoLock lock(m_pInnerLock.get());
  m_nBytes += record->m_nLength;
  m_lists[m_uCurrent].push_back(std::move(record));
}

int32_t LogBuffer::Drop(int32_t count) {
  LMAutoLock outer(m_pOuterLock.get());
  LMAutoLock inner(m_pInnerLock.get());
  int32_t dropped = 0;
  auto& list = m_lists[m_uCurrent];
  while (dropped < count && !list.empty()) {
    const int32_t length = list.front()->m_nLength;
    dropped += length;
    m_nBytes -= length;
    list.pop_front();
  }
  return dropped;
}

int32_t LogBuffer::Bytes() {
  LMAutoLock lock(m_pInnerLock.get());
  return m_nBytes;
}

void LogBuffer::SwapAndDrain(const Drain& drain, bool drainOther) {
  // (1) Take the token; the outer lock is held only to look at it.
  for (;;) {
    if (m_pOuterLock->TryLock()) {
      const bool taken = m_bSwapToken;
      m_bSwapToken = false;
      m_pOuterLock->Unlock();
      if (taken) break;
    }
    std::this_thread::yield();
  }
  // (2) Switch the filling list.
  std::deque<std::unique_ptr<LogRecord>> filled;
  std::deque<std::unique_ptr<LogRecord>> other;
  {
    LMAutoLock inner(m_pInnerLock.get());
    const uint32_t before = m_uCurrent;
    m_uCurrent = 1 - m_uCurrent;
    m_nBytes = 0;
    filled.swap(m_lists[before]);
    if (drainOther) other.swap(m_lists[m_uCurrent]);
  }
  // (3) Drain outside the locks, oldest first.
  if (drain) {
    for (auto& record : filled) drain(std::move(record));
    for (auto& record : other) drain(std::move(record));
  }
  // (4) Give the token back.
  LMAutoLock outer(m_pOuterLock.get());
  m_bSwapToken = true;
}

}  // namespace NOVA
