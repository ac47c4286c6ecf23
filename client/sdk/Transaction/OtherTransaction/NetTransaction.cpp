// Entering and leaving network interruptions.
#include "sdk/Transaction/OtherTransaction/NetTransaction.h"

#include "platform/Clock.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/SvrConfigParse/GameSvrConfigParser.h"
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"
#include "sdk/Transaction/OtherTransaction/SvrInfoSyncTransaction.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {
constexpr const char* kNetTransactionTag = "NOVA::CNETTRANS_LOG";

uint64_t NetNowSeconds() { return static_cast<uint64_t>(lm::WallMs() / 1000); }
}  // namespace

CNetTransaction::CNetTransaction() { LMApnManager::GetInstance()->AddObserver(this); }

CNetTransaction::~CNetTransaction() {
  if (LMApnManager* apn = LMApnManager::PeekInstance()) apn->RemoveObserver(this);
}

void CNetTransaction::ReloadSvrConfig() {
  ResetSvrAddressLists();
  CHeronSvrConfigParser::GetInstance()->ParsePrivateConfig();
  CGameSvrConfigParser::GetInstance()->ReadGameSvrConfig();
}

void CNetTransaction::OnAccessPointChanged() {
  NOVA_LOG(LOG_INFO, kNetTransactionTag, "OnAccessPointChanged");
  ReloadSvrConfig();
}

void CNetTransaction::OnNetworkChanged(int eLastApn, int eCurrentApn) {
  NOVA_LOG(LOG_EVENT, kNetTransactionTag, "OnNetworkChanged eLastApn = %d, eCurrentApn = %d", eLastApn, eCurrentApn);
  ReloadSvrConfig();
  CTransactionManager* manager = CTransactionManager::GetInstance();
  if (eLastApn != eCurrentApn && eCurrentApn != 0) manager->ReconnectSvr(-1);
  // Stores the type and tells the game side (last, current).
  manager->SetNetworkType(eLastApn, eCurrentApn);
}

int CNetTransaction::EnterInterrupt(uint64_t secondsUntilClose) {
  const uint64_t now = NetNowSeconds();
  NOVA_LOG(LOG_INFO, kNetTransactionTag, "EnterInterrupt Called. u64NowTime%lld, SecsClose %lld",
           static_cast<long long>(now), static_cast<long long>(secondsUntilClose));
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
  const uint64_t now = NetNowSeconds();
  NOVA_LOG(LOG_INFO, kNetTransactionTag, "LeaveInterrupt Called u64NowTime: %lld. SecsClose %lld",
           static_cast<long long>(now), static_cast<long long>(m_u64CloseTime));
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
