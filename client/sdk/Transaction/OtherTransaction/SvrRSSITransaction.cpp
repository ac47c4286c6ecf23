// The signal-strength transaction and the server-time offset.
#include "sdk/Transaction/OtherTransaction/SvrRSSITransaction.h"

#include <cinttypes>
#include <cstdint>

#include "platform/Clock.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kSvrRSSITransactionTag = "NOVA::CRSSITRANS_LOG";

}  // namespace

CSvrRSSITransaction::CSvrRSSITransaction() {
  for (uint64_t& slot : m_samples) slot = kInitialSampleMs;
}

void CSvrRSSITransaction::AddSample(int svrKind, uint64_t ms) {
  if (svrKind != 1) return;
  if (m_unNextIndex >= kSampleCount) m_unNextIndex = 0;
  m_samples[m_unNextIndex++] = ms > kMaxSampleMs ? kMaxSampleMs : ms;
  // Slots never written still hold the initial value, so the first samples move the average
  // slowly.
  uint64_t sum = 0;
  for (uint64_t slot : m_samples) sum += slot;
  ReportRSSI(1, sum / kSampleCount);
}

void CSvrRSSITransaction::ReportRSSI(int svrKind, uint64_t ms) {
  NOVA_LOG(LOG_INFO, kSvrRSSITransactionTag, "RSSI eSvrType = %d, u64Millisecond = %" PRIu64, svrKind, ms);
  const int level = LevelOf(ms);
  if (INovaComEventHandler* handler = CTransactionManager::GetInstance()->GetComEventHandler()) {
    handler->OnSvrRSSI(svrKind, level, ms);
  }
}

int CSvrRSSITransaction::LevelOf(uint64_t ms) {
  if (ms <= 100) return 4;
  if (ms <= 200) return 3;
  if (ms <= 350) return 2;
  if (ms <= 500) return 1;
  return 0;
}

bool SetSvrTimeOffset(uint64_t serverMs) {
  const int64_t localMs = lm::WallMs();
  if (serverMs > static_cast<uint64_t>(INT64_MAX)) return false;  // no signed offset holds it
  const int64_t svr = static_cast<int64_t>(serverMs);
  int64_t offset = 0;
  if (svr <= localMs || __builtin_sub_overflow(svr, localMs, &offset)) return false;
  CNovaDataMgr::GetInstance()->m_llSvrTimeOffsetMs = offset;
  return true;
}

}  // namespace NOVA
