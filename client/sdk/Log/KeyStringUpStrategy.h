// Log-upload strategy that collects the records around each occurrence of a key text (some
// seconds before it and after it) and sends them a limited number of times.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sdk/Log/BaseUploadStrategy.h"
#include "sdk/Log/LMMutex.h"
#include "sdk/Log/LogBuffer.h"

namespace NOVA {

class KeyStringUpStrategy : public BaseUploadStrategy {
public:
  enum HitState : int { kIdle = 1, kAfterHit = 2 };

  explicit KeyStringUpStrategy(LMLoggerService* logger);
  KeyStringUpStrategy(LMLoggerService* logger, const UploadStrategyRecord& record);
  ~KeyStringUpStrategy() override;

  bool Filter(LogRecord& record) override;
  void Write(LogRecord& record) override;
  void Save(LMDataStream& stream) override;
  bool Load(LMDataStream& stream) override;
  void StartWork() override;
  void StopWork() override;
  bool IsCompleted() const override { return m_nUploadTimes <= 0; }

  const std::string& GetKey() const { return m_strKey; }
  int32_t GetUploadTimes() const { return m_nUploadTimes; }
  int64_t GetFrontSeconds() const { return m_llFrontSeconds; }
  int64_t GetTailSeconds() const { return m_llTailSeconds; }

private:
  // Keeps the buffered text at most the cache capacity (down to half once it is reached).
  void TrimBuffered();
  // Writes the buffered records of the hit's front window, oldest first.
  void FlushBuffered(int64_t hitTime, bool discard);

  std::unique_ptr<LMMutex> m_pMutex;
  std::string m_strKey = "None";
  int64_t m_llFrontSeconds = 10;
  int64_t m_llTailSeconds = 10;
  int32_t m_nUploadTimes = 1;
  int64_t m_llLastHitTime = 0;  // logging threads, under the manager's match lock
  int m_nHitState = kIdle;
  LogBuffer m_buffer;
  bool m_bWritingContext = false;  // writer thread
};

}  // namespace NOVA
