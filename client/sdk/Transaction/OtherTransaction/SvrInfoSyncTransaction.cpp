// Server-time synchronisation.
#include "sdk/Transaction/OtherTransaction/SvrInfoSyncTransaction.h"

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/INIConfig.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/SvrConfigParse/GameSvrConfigParser.h"
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"
#include "sdk/Transaction/Interface/AppStatusTransaction.h"
#include "sdk/Transaction/OtherTransaction/SvrRSSITransaction.h"
#include "sdk/Transaction/TransactionProvider.h"

namespace NOVA {

namespace {
constexpr const char* kSvrInfoSyncTransactionTag = "NOVA::LOOKOUTEYE_SERVICE";
}  // namespace

SvrInfoSyncTracsaction::~SvrInfoSyncTracsaction() { StopTimer(); }

void SvrInfoSyncTracsaction::StopTimer() { LMRunLoop::DropTimer(m_unTimerId); }

void SvrInfoSyncTracsaction::RequestSvrInfoSync() {
  if (m_bSynchronised) return;
  NOVA_LOG(LOG_DEBUG, kSvrInfoSyncTransactionTag, "RequestSvrInfoSync.");
  if (IAppStatusTransaction* status = Transactions().AppStatus()) status->RequestSyncSvrTime();
  // A request before the timer fired replaces it: one retry cycle, not one per request.
  StopTimer();
  // An interval of 0 would ask again at every frame until a time arrives.
  const uint32_t configured = CNovaDataMgr::GetInstance()->m_dwSvrInfoSyncInterval;
  const uint32_t interval = configured != 0 ? configured : CNovaDataMgr::kDefaultSvrInfoSyncIntervalMs;
  m_unTimerId = LMRunLoop::GetInstance()->AddTimer(interval, false, this);
}

void SvrInfoSyncTracsaction::OnTimer(uint32_t timerId, int64_t elapsed) {
  (void)elapsed;
  if (timerId != m_unTimerId || m_unTimerId == 0) return;
  m_unTimerId = 0;  // the one-shot timer is spent
  RequestSvrInfoSync();
}

void SvrInfoSyncTracsaction::OnNotifySvrTime(int32_t seconds) {
  if (seconds <= 0 || m_bSynchronised) {
    NOVA_LOG(LOG_DEBUG, kSvrInfoSyncTransactionTag, "SvrInfoSyncTracsaction OnNotifySvrTime Ignored SvrTime[%d].",
             seconds);
    return;
  }
  if (!SetSvrTimeOffset(static_cast<uint64_t>(seconds) * 1000u)) {
    NOVA_LOG(LOG_EVENT, kSvrInfoSyncTransactionTag, "SvrInfoSyncTracsaction OnNotifySvrTime SvrTime[%d] error.",
             seconds);
    return;
  }
  m_bSynchronised = true;
  NOVA_LOG(LOG_EVENT, kSvrInfoSyncTransactionTag,
           "######################OnNotifySvrTime nSvrTime:%d.######################", seconds);
  StopTimer();
}

void ResetSvrAddressLists() {
  CNovaDataMgr::GetInstance()->m_vireoData.ResetData();
  CHeronSvrConfigParser::GetInstance()->RemoveVireoHeronAddresses();
  CGameSvrConfigParser::GetInstance()->RemoveVireoGameSvrAddresses();
}

void GetIniStringList(const std::string& section, const std::string& key, std::vector<std::string>& out) {
  std::string text;
  if (INIConfig::GetInstance()->GetString(section, key, text) == 0) return;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

}  // namespace NOVA
