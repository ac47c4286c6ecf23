// Records kept by an upload strategy: two lists, one filling while a consumer drains the other.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "sdk/Log/LMMutex.h"
#include "sdk/Log/LogRecord.h"

namespace NOVA {

class LogBuffer {
public:
  LogBuffer();
  virtual ~LogBuffer();
  LogBuffer(const LogBuffer&) = delete;
  LogBuffer& operator=(const LogBuffer&) = delete;

  // Takes the record into the filling list; null is ignored.
  void Push(std::unique_ptr<LogRecord> record);
  // Frees records from the front of the filling list, oldest first, until at least count
  // bytes went; returns the bytes dropped.
  int32_t Drop(int32_t count);
  // Bytes pushed into the filling list since the last swap, minus those dropped.
  int32_t Bytes();

  // The swap protocol of a consumer: takes the token (spinning while another consumer holds
  // it), makes the other list the filling one, and hands the records of the list that was
  // filling to drain, oldest first, then those of the other list when drainOther; gives the
  // token back. Push keeps filling the new list meanwhile.
  using Drain = std::function<void(std::unique_ptr<LogRecord>)>;
  void SwapAndDrain(const Drain& drain, bool drainOther);

private:
  std::unique_ptr<LMMutex> m_pOuterLock;
  bool m_bSwapToken = true;
  std::unique_ptr<LMMutex> m_pInnerLock;
  std::deque<std::unique_ptr<LogRecord>> m_lists[2];
  uint32_t m_uCurrent = 0;
  int32_t m_nBytes = 0;
};

}  // namespace NOVA
