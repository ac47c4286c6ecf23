// NOVA::CTcpSvrConnect: what the four server connections share. Owns the TCP connector and the
// packet that decodes every incoming packet, encodes outgoing messages into a 32 KiB buffer,
// queues requests while the connection is being opened, arms the connect time-out on the SDK
// run loop and turns socket events into the subclass's connected, disconnected and received
// callbacks.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "sdk/NewMsgPara/CSPacket.h"
#include "sdk/Network/Svr/SvrConnect.h"
#include "sdk/RunLoopObserver.h"

namespace NOVA {

class CTCPConnector;

enum ESvrConnectResult : int {
  SVR_CONNECT_TIMEOUT = 123040017,
  SVR_RETRIES_USED_UP = 123040018,
  SVR_CONNECT_IN_PROGRESS = 123050021,
};

class CTcpSvrConnect : public ISvrConnect, public IRunLoopObserver {
public:
  static constexpr int kSendBufSize = 32768;

  CTcpSvrConnect();
  ~CTcpSvrConnect() override;

  void ResetRetryCount() override {}
  bool IsConnected() override;
  int Close() override;
  int FillFdSets(fd_set* readSet, fd_set* writeSet) override;
  int ProcessEvents(fd_set* readSet, fd_set* writeSet, fd_set* exceptSet) override;
  // A connect attempt whose connector failed outside select (a refused or impossible connect
  // found while resolving) ends here, without waiting for the time-out.
  int CheckConnectFailed() override;
  void RemovePendingMsg(uint16_t msgId, uint32_t sequence) override;
  void ClearPendingMsgs() override;

  // Raw bytes on an open connection; a failed send closes it and reports the loss first.
  virtual int SendData(const char* bytes, int length);
  // True while resolving or connecting.
  virtual bool IsConnecting();
  // Opens the connection; the attempt ends in OnConnected within timeoutMs + marginMs.
  virtual int Connect(const char* host, uint16_t port, int timeoutMs, int marginMs);
  // Encodes and sends; when not connected and queue is set, keeps the bytes until the connect
  // ends and starts one unless it runs.
  virtual int SendPacket(CCSPacket* packet, bool queue);

  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  CTCPConnector* GetConnector() const { return m_pConnector.get(); }
  size_t PendingCount() const { return m_pending.size(); }
  uint32_t GetConnectTimerId() const { return m_unTimerId; }
  // The cipher key received packets are read with (empty: none).
  const std::string& GetReceiveKey() const { return m_pRecvPacket->GetKey(); }

protected:
  virtual void OnConnected(int errorCode) = 0;
  virtual void OnDisconnected(int errorCode) = 0;
  virtual void OnRecvPacket(int result, CCSPacket* packet) = 0;

  // Ends the running connect attempt: queued requests go out (or fail), then OnConnected.
  void OnConnectDone(int errorCode);
  CCSPacket& RecvPacket() { return *m_pRecvPacket; }

  // A monitored connect of this kind's report ids: the monitor starts before the attempt and
  // hears at once of an attempt that fails to start.
  int ConnectMonitored(int type, int id, const std::string& host, uint16_t port, int timeoutMs, int marginMs);
  // The monitor's record of a finished attempt: where the address came from and the retry count.
  static void ReportConnectResult(int type, int id, int errorCode, int source, int retryCount, const std::string& note);

  // Reconnect pacing (directory and report connections). The link came up now:
  void NoteLinkUp();
  // At a loss: true when the link had stayed up for the stable period, so that the retry count
  // may start again. Forgets the link.
  bool TakeLinkWasStable();
  // The wait before retry `retry` (0-based): 0 for the first, then doubling to the ceiling,
  // with jitter.
  uint32_t RetryDelayMs(int retry);
  // At a loss with `retry` retries made of `maximum`: tells the transaction manager that a
  // reconnection of `svrKind` starts when this loss starts one. That is the first retry of a
  // run, and also a loss after a link that came up within the run: the retry count goes on
  // (pacing), but that link's return already ended the reconnection, so this one is announced
  // anew and its end, the final failure included, is told as well.
  static void AnnounceReconnect(int svrKind, int retry, int maximum);
  // OnRetryDue runs after delayMs on the run loop; Close and a new schedule cancel it.
  void ScheduleRetry(uint32_t delayMs);
  void CancelRetry();
  bool RetryScheduled() const { return m_unRetryTimerId != 0; }
  virtual void OnRetryDue() {}

private:
  struct PendingPacket {
    uint16_t msgId = 0;
    uint32_t sequence = 0;
    std::vector<char> bytes;
  };

  void DeactivateTimer();
  void CutPackets();

  std::unique_ptr<CTCPConnector> m_pConnector;
  std::unique_ptr<CCSPacket> m_pRecvPacket;
  std::unique_ptr<char[]> m_pSendBuf;
  uint32_t m_unTimerId = 0;
  uint32_t m_unRetryTimerId = 0;
  uint64_t m_llLinkUpMs = 0;
  bool m_bLinkUp = false;
  uint32_t m_unJitterState = 0;
  std::deque<PendingPacket> m_pending;
};

}  // namespace NOVA
