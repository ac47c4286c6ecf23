// Entering and leaving network interruptions.
#include "sdk/Transaction/OtherTransaction/NetTransaction.h"

#include "platform/Clock.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {
constexpr const char* kTag = "NOVA::CNETTRANS_LOG";

uint64_t NowSeconds() { return static_cast<uint64_t>(lm::WallMs() / 1000); }
}  // namespace

int CNetTransaction::EnterInterrupt(uint64_t secondsUntilClose) {
  const uint64_t now = NowSeconds();
  NOVA_LOG(LOG_INFO, kTag, "EnterInterrupt Called. u64NowTime%lld, SecsClose %lld", static_cast<long long>(now),
           static_cast<long long>(secondsUntilClose));
  if (m_u64CloseTime != 0) return kAlreadyInterrupted;
  CTransactionManager* manager = CTransactionManager::GetInstance();
  manager->SetInterruptMark(~0ULL);
  m_u64CloseTime = now + secondsUntilClose;
  if (secondsUntilClose != 0) return 0;
  manager->CloseLookoutEyeSvr();
  manager->CloseHeronSvr();
  manager->CloseGameSvr();
  return 0;
}

int CNetTransaction::LeaveInterrupt() {
  const uint64_t now = NowSeconds();
  NOVA_LOG(LOG_INFO, kTag, "LeaveInterrupt Called u64NowTime: %lld. SecsClose %lld", static_cast<long long>(now),
           static_cast<long long>(m_u64CloseTime));
  if (m_u64CloseTime == 0) return kNotInterrupted;
  CTransactionManager* manager = CTransactionManager::GetInstance();
  manager->SetInterruptMark(static_cast<uint64_t>(lm::WallMs()));
  const bool expired = now >= m_u64CloseTime;
  // Cleared first, so the reconnects are not refused as interrupted.
  m_u64CloseTime = 0;
  if (expired) manager->ReconnectSvr(-1);
  return 0;
}

}  // namespace NOVA
