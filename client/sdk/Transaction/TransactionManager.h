// Between the SDK's transactions and its server connections: stamps and sends requests, keeps
// those that await a reply under a run-loop time-out, matches replies, routes notifications,
// fails requests in bulk when a connection goes, and holds the game side's event handlers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "sdk/NOVASingleton.h"
#include "sdk/RunLoopObserver.h"

namespace NOVA {

class CMsg;
class CMsgPara;
class IBaseTransaction;
class INovaComEventHandler;
class INovaKeyEventHandler;
class INOVASnsEventHandler;
class ISnsAdapter;

enum ETransResult : int {
  TRANS_NULL_MSG = 123060010,
  TRANS_TIMEOUT = 123060011,
  TRANS_NOTIFY_REGISTERED = 123060012,
  TRANS_INTERRUPTED = 123060013,
  TRANS_CONNECTION_CLOSED = 123060014,
  TRANS_HERON_NOT_LOGGED_IN = 123040010,
};

struct PendingRequest {
  uint16_t shMsgID = 0;
  uint32_t unSequence = 0;
  uint32_t unTimerID = 0;
  int64_t llSendTimeMs = 0;
  IBaseTransaction* pCallback = nullptr;  // never null in a stored record
};

class CTransactionManager : public NOVASingleton<CTransactionManager>, public IRunLoopObserver {
public:
  CTransactionManager();
  // Drops every pending request without calling back.
  ~CTransactionManager() override;

  // Server of a message id: 1 game server (15800 to 15899 and 7601), 2 report server (20400 to
  // 20499), 0 directory server (every other id).
  static int SvrKindOfMsgId(uint16_t msgId);

  // Sending.
  int SendMsg2Svr(int svrKind, IBaseTransaction* callback, CMsg* msg, int timeoutMs, uint32_t* sequenceOut);
  int SendMsg2Heron(IBaseTransaction* callback, CMsg* msg, int timeoutMs, uint32_t* sequenceOut, bool force);
  int RegisterNotifyMsgID(IBaseTransaction* handler, uint16_t msgId);
  // Removes every notification route to the handler (a handler that goes away).
  void UnregisterNotifyHandler(const IBaseTransaction* handler);
  // Forgets the oldest pending request of the id, before its sender asks again.
  void RemovePendingMessagePacket(uint16_t msgId);
  // Forgets one pending request without calling back: its time-out stops and a copy still
  // queued on its connection is dropped (a request whose conversation was abandoned).
  void ForgetPendingRequest(uint16_t msgId, uint32_t sequence);

  // Receiving, from the connections.
  void OnSvrRecvMsg(int svrKind, int result, CMsg* msg);
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId);
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  // Failing and closing.
  void FailPendingRequests(int svrKind, int errorCode);
  int CloseHeronSvr();
  int CloseGameSvr();
  int CloseLookoutEyeSvr();
  int ConnectGameSvr();
  int ReconnectSvr(int svrKind);
  int RefreshSvrConfig();
  void ResetHeronSvrState(int flag);

  // Connection results.
  void OnHeronSvrConnected(int errorCode);
  void OnGameSvrConnected(int errorCode);
  void ProtoclStatusOnGameSvrLink(int errorCode);
  void OnLookoutEyeSvrConnected(int errorCode);
  void OnSvrReconnecting(int svrKind);
  void OnDiagnosisConnected(int errorCode, const std::string& address);

  void SetNetworkType(int reason, int networkType);

  // Readies a new hand-over configuration at login: its parser, empty hand-over data and a
  // request to the report server.
  void PrepareVireoConfig();

  // Monitoring through the monitor transaction; nothing when it is missing.
  void StartMonitor(int eventType, int eventId, const std::string& extra, int timeoutMs);
  // Formats the text (at most 2047 characters) and ends the event with (type, id, result,
  // extra, text).
  void ReportMonitorFormat(int eventType, int eventId, int result, const char* extra, const char* fmt, ...)
      __attribute__((format(printf, 6, 7)));
  // The same, passing costOut (may be null) along for the event's duration.
  void EndMonitorFormat(int eventType, int eventId, int result, const char* extra, uint32_t* costOut, const char* fmt,
                        ...) __attribute__((format(printf, 7, 8)));

  // The game side's handlers, read by every transaction.
  void SetKeyEventHandler(INovaKeyEventHandler* h) { m_pKeyHandler = h; }
  void SetComEventHandler(INovaComEventHandler* h) { m_pComHandler = h; }
  void SetSnsEventHandler(INOVASnsEventHandler* h) { m_pSnsHandler = h; }
  INovaKeyEventHandler* GetKeyEventHandler() const { return m_pKeyHandler; }
  INovaComEventHandler* GetComEventHandler() const { return m_pComHandler; }
  INOVASnsEventHandler* GetSnsEventHandler() const { return m_pSnsHandler; }
  ISnsAdapter* GetSnsAdapter() const { return m_pSnsAdapter.get(); }
  // Replaces the social-platform service (tests drive the login's observer through it).
  void SetSnsAdapter(std::unique_ptr<ISnsAdapter> adapter);

  // Milliseconds; all ones while an interruption lasts, the time it ended afterwards.
  uint64_t GetInterruptMark() const { return m_u64InterruptMark; }
  void SetInterruptMark(uint64_t mark) { m_u64InterruptMark = mark; }

  // The handler registered for a notification id, or null.
  IBaseTransaction* GetNotifyHandler(uint16_t msgId) const {
    auto it = m_notify.find(msgId);
    return it == m_notify.end() ? nullptr : it->second;
  }
  uint32_t GetNextSequence() const { return m_unNextSequence; }
  size_t PendingCount() const { return m_pending.size(); }
  bool IsReconnecting(int svrKind) const;

private:
  static uint64_t Key(uint16_t msgId, uint32_t sequence) { return (static_cast<uint64_t>(msgId) << 32) | sequence; }
  bool CompletePending(int svrKind, int result, CMsg* msg, const PendingRequest& request);
  void ErasePending(uint64_t key);
  void CorrectNetworkType(int result, int64_t sendTimeMs);
  void DeactivateTimer(uint32_t timerId);

  struct Pending {
    PendingRequest request;
    int svrKind = 0;  // the connection the request went out on
  };

  std::map<uint64_t, Pending> m_pending;
  std::map<uint32_t, uint64_t> m_timerIndex;
  std::map<uint16_t, IBaseTransaction*> m_notify;
  uint32_t m_unNextSequence = 0;
  uint8_t m_reconnecting[3] = {0, 0, 0};
  uint64_t m_guardKey = 0;
  bool m_bGuardSet = false;
  std::unique_ptr<ISnsAdapter> m_pSnsAdapter;
  uint64_t m_u64InterruptMark = 0;
  INovaKeyEventHandler* m_pKeyHandler = nullptr;
  INovaComEventHandler* m_pComHandler = nullptr;
  INOVASnsEventHandler* m_pSnsHandler = nullptr;
};

}  // namespace NOVA
