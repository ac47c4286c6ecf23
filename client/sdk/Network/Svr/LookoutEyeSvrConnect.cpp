// The report-server connection.
#include "sdk/Network/Svr/LookoutEyeSvrConnect.h"

#include <openssl/rand.h>

#include <cstring>

#include "platform/Clock.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NewMsgPara/CSResult.h"
#include "sdk/Transaction/LookoutEyeTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

// Sends reports over a link enciphered with a key made once per object. Each SendMsg builds a
// fresh ticket that carries this key, so the server can read the packet; without an open link the
// message is dropped and a connect is started if none is under way. Failures and drops go to
// CheckAndReconnect, which retries at once or after a delay through OnRetryDue, and GiveUp tells
// the transaction manager when the series ends.
constexpr const char* kLookoutEyeSvrConnectTag = "NOVA::LOOKOUTEYE_CONNECT";

// Writes the highest byte first whatever the byte order of the machine: 0x01020304 becomes 01 02
// 03 04.
void PutU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

}  // namespace

void CLookoutEyeSvrConnect::MakeKey(char (&key)[kKeyLen + 1]) {
  // The key travels in the ticket, but a time-seeded generator would let anyone who knows
  // the second of the connect rebuild it.
  unsigned char draws[kKeyLen * 2] = {};
  if (RAND_bytes(draws, sizeof draws) != 1) {
    NOVA_LOG(LOG_ERROR, kLookoutEyeSvrConnectTag, "Random source failed; key made from a weaker source.");
    for (unsigned char& d : draws) d = static_cast<unsigned char>(std::rand());
  }
  // Each letter uses two bytes: the lowest bit of the first picks the case, the second picks the
  // letter. The bytes 3 and 28 give upper case and 28 % 26 = 2, so 'C'.
  for (int i = 0; i < kKeyLen; ++i) {
    const char base = (draws[2 * i] & 1) ? 'A' : 'a';
    key[i] = static_cast<char>(base + draws[2 * i + 1] % 26);
  }
  // The terminator lets the key be used as a C string; it is not part of the 16 bytes copied into
  // the ticket.
  key[kKeyLen] = '\0';
}

CLookoutEyeSvrConnect::CLookoutEyeSvrConnect() {
  // The key must exist before RefreshCipherKey hands it to the receive packet. Reconnects do not
  // make a new one.
  MakeKey(m_szKey);
  RefreshCipherKey();
}

int CLookoutEyeSvrConnect::RefreshCipherKey() {
  RecvPacket().SetKey(m_szKey);
  return 0;
}

void CLookoutEyeSvrConnect::BuildTicket(uint32_t uin) {
  // Clearing first leaves bytes 16 to 27 zero. The layout is 16 key bytes, 12 zero bytes and two
  // 4-byte numbers, 36 in all.
  std::memset(m_ticket, 0, sizeof m_ticket);
  std::memcpy(m_ticket, m_szKey, kKeyLen);
  PutU32(m_ticket + 28, uin);
  // Milliseconds are cut to whole seconds: 1700000000500 is written as 1700000000.
  PutU32(m_ticket + 32, static_cast<uint32_t>(lm::WallMs() / 1000));
}

int CLookoutEyeSvrConnect::SendMsg(CMsg* msg, bool withTicket) {
  (void)withTicket;  // the report server reads its key from the ticket: always sent
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  CCSPacket packet;
  packet.SetKey(m_szKey);
  // Rebuilt for each message so that user number and time are current. This happens before the
  // link is checked, so a dropped message also changes what GetTicket returns.
  BuildTicket(data->m_loginResult.dwUin);
  CSHeadInputs in;
  in.accountType = data->m_loginResult.nAccountType;
  in.uin = data->m_loginResult.dwUin;
  // Without a report transaction, reportUin keeps the default of CSHeadInputs.
  if (const CLookoutEyeTransaction* report = CLookoutEyeTransaction::PeekInstance()) {
    in.reportUin = report->GetUin();
  }
  in.ticket = reinterpret_cast<const char*>(m_ticket);
  in.ticketLen = kTicketLen;
  FillCSHead(packet.Head(), CS_CONN_LOOKOUTEYE, in);
  packet.SetMsg(msg);
  if (IsConnected()) return SendPacket(&packet, false);
  // An attempt under way (or a paced retry waiting) is left to end: restarting it for every
  // report would keep a slow network from ever connecting.
  if (!IsConnecting() && !RetryScheduled()) ConnectSvr();
  // The message is not kept, even if a connect has just been started for it.
  return SVR_CONNECT_NOT_ATTACHED;
}

int CLookoutEyeSvrConnect::ConnectSvr() {
  // Also cancels a waiting retry, so a direct call and an older scheduled attempt do not both run.
  Close();
  const SvrConfigInfo& config = CNovaDataMgr::GetInstance()->m_svrConfig;
  NOVA_LOG(LOG_EVENT, kLookoutEyeSvrConnectTag, "ConnectSvr DNS resolve HOST is : %s, PORT is : %d.",
           config.strReportHost.c_str(), config.wReportPort);
  return Connect(config.strReportHost.c_str(), config.wReportPort, static_cast<int>(config.dwReportTimeout),
                 static_cast<int>(config.dwConnectInterval));
}

int CLookoutEyeSvrConnect::ReconnectSvr(bool force) {
  if (IsConnected() && !force) return 0;
  NOVA_LOG(LOG_INFO, "NOVA::\"CLookoutEyeSvrConnect\"", "ReconnectSvr bForceReconnect = %d", force ? 1 : 0);
  // Each accepted reconnect request starts a new series with the full number of retries.
  m_nRetryCount = 0;
  return CheckAndReconnect();
}

int CLookoutEyeSvrConnect::CheckAndReconnect() {
  const int maximum = CNovaDataMgr::GetInstance()->m_svrConfig.nReportRetryCount;
  NOVA_LOG(LOG_DEBUG, kLookoutEyeSvrConnectTag, "CheckAndReconnect retry(%d / %d)", m_nRetryCount, maximum);
  AnnounceReconnect(SVR_KIND_LOOKOUTEYE, m_nRetryCount, maximum);
  int rc = SVR_RETRIES_USED_UP;
  // A limit of 0 or less allows no attempt, and the call gives up at once with
  // SVR_RETRIES_USED_UP.
  if (m_nRetryCount < maximum) {
    // Later retries wait, doubling: a server that accepts and drops is not hammered.
    const uint32_t delay = RetryDelayMs(m_nRetryCount);
    // Raised before waiting; the delayed attempt in OnRetryDue is therefore already counted.
    ++m_nRetryCount;
    if (delay > 0) {
      // Close cancels a waiting retry, so it has to run before the new one is scheduled.
      Close();
      ScheduleRetry(delay);
      return 0;
    }
    rc = ConnectSvr();
    if (rc == 0) return 0;
  }
  GiveUp(rc);
  return rc;
}

void CLookoutEyeSvrConnect::GiveUp(int rc) {
  NOVA_LOG(LOG_DEBUG, kLookoutEyeSvrConnectTag, "LookoutEyeSvrConnectFailed Disconnected.");
  CTransactionManager::GetInstance()->OnLookoutEyeSvrConnected(rc);
  m_nRetryCount = 0;
}

void CLookoutEyeSvrConnect::OnRetryDue() {
  const int rc = ConnectSvr();
  // A start that fails after the wait ends the series without using the retries that are left.
  if (rc != 0) GiveUp(rc);
}

void CLookoutEyeSvrConnect::OnConnected(int errorCode) {
  NOVA_LOG(LOG_EVENT, kLookoutEyeSvrConnectTag, "OnConnected errorCode : %d.", errorCode);
  if (errorCode != 0) {
    CheckAndReconnect();
    return;
  }
  // The retry count starts again only once the link has stayed up (OnDisconnected).
  NoteLinkUp();
  CTransactionManager::GetInstance()->OnLookoutEyeSvrConnected(0);
}

void CLookoutEyeSvrConnect::OnDisconnected(int errorCode) {
  // Read before CheckAndReconnect so that a stable link begins a new series, while one that
  // dropped early continues the old count and its growing waits.
  if (TakeLinkWasStable()) m_nRetryCount = 0;
  CTransactionManager::GetInstance()->FailPendingRequests(SVR_KIND_LOOKOUTEYE, errorCode);
  CheckAndReconnect();
}

void CLookoutEyeSvrConnect::OnRecvPacket(int result, CCSPacket* packet) {
  NOVA_LOG(LOG_DEBUG, kLookoutEyeSvrConnectTag, "OnRecvPacket.");
  if (packet == nullptr || packet->GetMsg() == nullptr) return;
  CTransactionManager::GetInstance()->OnSvrRecvMsg(SVR_KIND_LOOKOUTEYE, result, static_cast<CMsg*>(packet->GetMsg()));
}

}  // namespace NOVA
