// The connection base: connect attempts, queued requests, the receive stream cut into packets.
#include "sdk/Network/Svr/TcpSvrConnect.h"

#include <algorithm>
#include <random>

#include "platform/Clock.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NewMsgPara/MsgPara.h"
#include "sdk/NewMsgPara/CSResult.h"
#include "sdk/Network/Socket/TCPConnector.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

CTcpSvrConnect::CTcpSvrConnect()
    : m_pConnector(std::make_unique<CTCPConnector>()),
      m_pRecvPacket(std::make_unique<CCSPacket>()),
      m_pSendBuf(new char[kSendBufSize]) {
  // Received bodies become SDK messages whose para the waiting transaction makes.
  CCSPacket::SetMsgFactory(&CMsg::MakeForPacket);
}

CTcpSvrConnect::~CTcpSvrConnect() {
  DeactivateTimer();
  CancelRetry();
}

void CTcpSvrConnect::DeactivateTimer() { LMRunLoop::DropTimer(m_unTimerId); }

bool CTcpSvrConnect::IsConnected() {
  // Descriptor 0 is a socket like any other: a process started without standard input hands it
  // to its first socket.
  return m_pConnector && m_pConnector->GetState() == TCP_STATE_CONNECTED && m_pConnector->GetSocket() >= 0;
}

bool CTcpSvrConnect::IsConnecting() {
  if (!m_pConnector) return false;
  const int state = m_pConnector->GetState();
  return state == TCP_STATE_CONNECTING || state == TCP_STATE_RESOLVING;
}

int CTcpSvrConnect::Close() {
  DeactivateTimer();
  CancelRetry();
  if (m_pConnector) m_pConnector->Close();
  return 0;
}

int CTcpSvrConnect::FillFdSets(fd_set* readSet, fd_set* writeSet) {
  if (!m_pConnector) return -1;
  const int fd = m_pConnector->GetSocket();
  if (fd < 0 || fd >= FD_SETSIZE) return -1;
  switch (m_pConnector->GetState()) {
    case TCP_STATE_CONNECTING:
      if (writeSet) FD_SET(fd, writeSet);
      return fd;
    case TCP_STATE_CONNECTED:
      if (readSet) FD_SET(fd, readSet);
      if (writeSet) FD_SET(fd, writeSet);
      return fd;
    default: return -1;
  }
}

int CTcpSvrConnect::ProcessEvents(fd_set* readSet, fd_set* writeSet, fd_set* exceptSet) {
  if (!m_pConnector) return SVR_CONNECT_NO_CONNECTOR;
  const int state = m_pConnector->GetState();
  if (state == TCP_STATE_CONNECTING) {
    int error = 0;
    if (m_pConnector->IsConnectingEnd(&error, writeSet, exceptSet)) {
      OnConnectDone(0);
    } else if (error != 0) {
      OnConnectDone(error);
    }
    return error;
  }
  if (state != TCP_STATE_CONNECTED) return 0;
  const int fd = m_pConnector->GetSocket();

  if (readSet && FD_ISSET(fd, readSet)) {
    const int rc = m_pConnector->RecvData();
    if (rc != 0 && rc != TCP_RECV_BUFFER_FULL && rc != TCP_PEER_CLOSED) {
      OnDisconnected(rc);
      return rc;
    }
    // Packets that arrived before a close are handed on first; then the loss is reported,
    // so waiting requests fail at once and the reconnect starts.
    CutPackets();
    if (rc == TCP_PEER_CLOSED) {
      // Unless one of those packets made its receiver open the connection anew: the loss is
      // then behind it, and telling it would tear down the new attempt and fail its requests.
      if (m_pConnector->GetState() == TCP_STATE_IDLE) OnDisconnected(rc);
      return rc;
    }
  }

  // A callback above may have closed or reopened the connection.
  if (m_pConnector->GetState() != TCP_STATE_CONNECTED || m_pConnector->GetSocket() != fd) return 0;
  if (writeSet && FD_ISSET(fd, writeSet) && m_pConnector->PendingSendBytes() > 0) {
    const int rc = m_pConnector->SendData(nullptr, 0);
    if (rc == TCP_SEND_FAILED) {
      m_pConnector->Close();
      OnDisconnected(rc);
    }
    return rc;
  }
  return 0;
}

void CTcpSvrConnect::CutPackets() {
  // The link the bytes came on: once a callback closes or reopens the connection, what is
  // left of them belongs to a link the client is done with and is not handed on.
  const int state = m_pConnector->GetState();
  const int fd = m_pConnector->GetSocket();
  for (;;) {
    if (m_pConnector->GetState() != state || m_pConnector->GetSocket() != fd) return;
    const char* data = nullptr;
    int length = 0;
    if (m_pConnector->GetRecvBuffer(&data, &length) != 0 || length <= 0) return;
    int consumed = 0;
    const int result = m_pRecvPacket->Decode(data, length, &consumed);
    if (consumed <= 0) return;  // head or body incomplete: wait for more bytes
    m_pConnector->ConsumeRecv(consumed);
    OnRecvPacket(result, m_pRecvPacket.get());
  }
}

int CTcpSvrConnect::CheckConnectFailed() {
  if (!m_pConnector || m_pConnector->GetState() != TCP_STATE_FAILED) return 0;
  const int error = m_pConnector->GetLastError();
  if (m_unTimerId != 0) {
    OnConnectDone(error);
  } else {
    m_pConnector->Close();  // no attempt runs: a late answer of one that ended
  }
  return error;
}

void CTcpSvrConnect::RemovePendingMsg(uint16_t msgId, uint32_t sequence) {
  auto it = std::find_if(m_pending.begin(), m_pending.end(),
                         [&](const PendingPacket& p) { return p.msgId == msgId && p.sequence == sequence; });
  if (it != m_pending.end()) m_pending.erase(it);
}

void CTcpSvrConnect::ClearPendingMsgs() { m_pending.clear(); }

int CTcpSvrConnect::SendData(const char* bytes, int length) {
  if (bytes == nullptr) return SVR_CONNECT_NULL_ARGUMENT;
  if (!m_pConnector) return SVR_CONNECT_NO_CONNECTOR;
  if (!IsConnected()) return SVR_CONNECT_NOT_ATTACHED;
  const int rc = m_pConnector->SendData(bytes, length);
  if (rc == TCP_SEND_FAILED) {
    m_pConnector->Close();
    OnDisconnected(rc);
  }
  return rc;
}

int CTcpSvrConnect::Connect(const char* host, uint16_t port, int timeoutMs, int marginMs) {
  if (!m_pConnector) return SVR_CONNECT_NO_CONNECTOR;
  const int state = m_pConnector->GetState();
  if (state == TCP_STATE_CONNECTED) return 0;
  if (state == TCP_STATE_CONNECTING) return SVR_CONNECT_IN_PROGRESS;
  const int rc = m_pConnector->Connect(host, port);
  if (rc == 0) {
    DeactivateTimer();
    const int64_t total = static_cast<int64_t>(timeoutMs) + marginMs;
    const uint32_t interval = total <= 0 ? 1u : total > 0x7FFFFFFF ? 0x7FFFFFFFu : static_cast<uint32_t>(total);
    if (LMRunLoop* loop = LMRunLoop::GetInstance()) m_unTimerId = loop->AddTimer(interval, false, this);
  }
  return rc;
}

int CTcpSvrConnect::SendPacket(CCSPacket* packet, bool queue) {
  if (packet == nullptr || packet->GetMsg() == nullptr) return SVR_CONNECT_NULL_ARGUMENT;
  const CMsg* msg = static_cast<const CMsg*>(packet->GetMsg());
  const uint16_t msgId = msg->m_stHead.shMsgID;
  const uint32_t sequence = msg->m_stHead.unSequence;
  int length = 0;
  const int rc = packet->Encode(m_pSendBuf.get(), kSendBufSize, &length);
  if (rc != 0) return rc;
  if (IsConnected()) return SendData(m_pSendBuf.get(), length);
  if (!queue) return SVR_CONNECT_NOT_ATTACHED;
  PendingPacket pending;
  pending.msgId = msgId;
  pending.sequence = sequence;
  pending.bytes.assign(m_pSendBuf.get(), m_pSendBuf.get() + length);
  m_pending.push_back(std::move(pending));
  if (IsConnecting()) return 0;
  const int connectRc = ConnectSvr();
  // The caller hears of the failure now; a copy left queued would go out with nobody waiting.
  if (connectRc != 0) RemovePendingMsg(msgId, sequence);
  return connectRc;
}

void CTcpSvrConnect::OnTimer(uint32_t timerId, int64_t elapsed) {
  (void)elapsed;
  if (timerId != 0 && timerId == m_unTimerId) OnConnectDone(SVR_CONNECT_TIMEOUT);
  if (timerId != 0 && timerId == m_unRetryTimerId) {
    CancelRetry();
    OnRetryDue();
  }
}

void CTcpSvrConnect::NoteLinkUp() {
  m_bLinkUp = true;
  m_llLinkUpMs = lm::MonotonicMs();
}

bool CTcpSvrConnect::TakeLinkWasStable() {
  const bool stable =
      m_bLinkUp && lm::MonotonicMs() - m_llLinkUpMs >= CNovaDataMgr::GetInstance()->m_svrConfig.dwStableLinkMs;
  m_bLinkUp = false;
  return stable;
}

uint32_t CTcpSvrConnect::RetryDelayMs(int retry) {
  if (retry <= 0) return 0;
  const SvrConfigInfo& config = CNovaDataMgr::GetInstance()->m_svrConfig;
  uint64_t delay = config.dwReconnectFirstDelayMs;
  for (int i = 1; i < retry && delay < config.dwReconnectCeilingMs; ++i) delay *= 2;
  delay = std::min<uint64_t>(delay, config.dwReconnectCeilingMs);
  const uint64_t spread = delay * std::min<uint32_t>(config.dwReconnectJitterPct, 100) / 100;
  if (spread > 0) {
    // Spreads the clients of one outage apart; no secret, so a small generator serves.
    if (m_unJitterState == 0) m_unJitterState = static_cast<uint32_t>(std::random_device{}()) | 1u;
    m_unJitterState = m_unJitterState * 1664525u + 1013904223u;
    delay = delay - spread + (m_unJitterState >> 8) % (2 * spread + 1);
  }
  return static_cast<uint32_t>(std::max<uint64_t>(delay, 1));
}

void CTcpSvrConnect::AnnounceReconnect(int svrKind, int retry, int maximum) {
  CTransactionManager* manager = CTransactionManager::GetInstance();
  const bool firstOfRun = retry == 0 && retry < maximum;
  const bool afterALinkUp = retry > 0 && !manager->IsReconnecting(svrKind);
  if (firstOfRun || afterALinkUp) manager->OnSvrReconnecting(svrKind);
}

void CTcpSvrConnect::ScheduleRetry(uint32_t delayMs) {
  CancelRetry();
  if (LMRunLoop* loop = LMRunLoop::GetInstance()) m_unRetryTimerId = loop->AddTimer(delayMs, false, this);
}

void CTcpSvrConnect::CancelRetry() { LMRunLoop::DropTimer(m_unRetryTimerId); }

void CTcpSvrConnect::OnConnectDone(int errorCode) {
  // The timer goes first: a callback below may start the next attempt with a timer of its own.
  DeactivateTimer();
  if (errorCode != 0) m_pConnector->CloseAndForgetHost();
  std::deque<PendingPacket> pending;
  pending.swap(m_pending);
  bool lost = false;
  for (PendingPacket& request : pending) {
    int result = errorCode;
    if (errorCode == 0) {
      result = SendData(request.bytes.data(), static_cast<int>(request.bytes.size()));
      // A send that failed on the new link closed it and reported the loss.
      if (result != 0 && !IsConnected()) lost = true;
    }
    if (result == 0) continue;
    // The waiting transaction hears of the failure as a reply without body.
    CMsg reply;
    reply.m_stHead.shMsgID = request.msgId;
    reply.m_stHead.shMsgType = MSG_TYPE_TIMEOUT_REPLY;
    reply.m_stHead.unSequence = request.sequence;
    CCSPacket packet;
    packet.SetMsg(&reply);
    OnRecvPacket(result, &packet);
  }
  // A link lost while its queue went out is no connect: the loss has been told, and whatever
  // it started (a reconnect) ends with its own result, not with a success of this one.
  if (lost) return;
  OnConnected(errorCode);
}

int CTcpSvrConnect::ConnectMonitored(int type, int id, const std::string& host, uint16_t port, int timeoutMs,
                                     int marginMs) {
  CTransactionManager* manager = CTransactionManager::GetInstance();
  manager->StartMonitor(type, id, host, timeoutMs);
  const int rc = Connect(host.c_str(), port, timeoutMs, marginMs);
  if (rc != 0) manager->ReportMonitorFormat(type, id, rc, "", "%s", "");
  return rc;
}

void CTcpSvrConnect::ReportConnectResult(int type, int id, int errorCode, int source, int retryCount,
                                         const std::string& note) {
  CTransactionManager::GetInstance()->ReportMonitorFormat(
      type, id, errorCode, "", "ConnectSourceType=%d&ConnectRetryNum=%d%s", source, retryCount, note.c_str());
}

}  // namespace NOVA
