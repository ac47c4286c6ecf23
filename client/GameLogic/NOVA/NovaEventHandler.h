// The game side's single receiver of the SDK's and the login component's reports: login
// results, service callbacks, room entries, seat results, room events and table traffic. It
// turns each into the game's own terms: data-store writes, behaviour calls, local events, and
// table messages and room events through the message channel. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameLogic/NOVA/NovaEventHandlerBase.h"

namespace GameSvr {
struct CResponseLoginRZPara;
struct GameSvrTlvPlayerInfo;
struct GameSvrTlvTaoDouInfo;
struct RoomEvent;
}  // namespace GameSvr

// The server clock: the last server time received and the local time it came at. A local
// clock set back never moves the server time backwards.
class NovaServerClock {
public:
  using LocalClock = std::function<int32_t()>;
  static NovaServerClock& Instance();
  // The local time in seconds (the real clock unless a test set another).
  int32_t localNow() const;
  void setLocalClock(LocalClock clock) { m_clock = std::move(clock); }
  void update(int32_t serverTime);
  int32_t serverNow();
  int32_t lastRead() const { return m_nLastRead; }

private:
  LocalClock m_clock;
  int32_t m_nServerTime = 0;
  int32_t m_nLocalAtReceipt = 0;
  int32_t m_nLastRead = 0;
};

// The login-end notice, raised below the range of the generated local event ids.
enum : int {
  LM_EV_LOGIN_END_NOTICE = 4,
};

class NovaEventHandler : public INovaEventHandler {
public:
  static constexpr int kHeldInOtherRoom = 123070033;
  static constexpr int64_t kLoginQueryFlag = 1983;
  static constexpr int kSceneOnlineIntervalMs = 8000;
  static constexpr int kReplayTimeoutMs = 8000;
  static constexpr int kSitDownInfoTimeoutMs = 15000;
  static constexpr int kLoginFailStringId = 104;
  static constexpr int kEnterFailStringId = 8;

  // Makes the game service create this handler in its set-up.
  static void Install();

  NovaEventHandler();
  ~NovaEventHandler() override;

  int16_t getPlayerStatus() const override;
  // The own player as the game server last described it.
  const GameSvr::GameSvrTlvPlayerInfo& myself() const { return *m_pMyself; }

  // Key events.
  void OnGameLoginEnd(int result) override;
  void OnFetchSelfInfo(int result, std::string nickname, int gender, std::string pictureUrl) override;
  void OnEnterRoomByQuickEnd(int code, NOVA::TQuickEnterRoomResult* result, NOVA::CMsgPara* para) override;
  void OnEnterRoomDirectEnd(int code, NOVA::CMsgPara* para) override;
  void OnSitDownResult(int result, NOVA::CMsgPara* para, uint32_t sequence) override;
  void OnReadyResult(int result, NOVA::CMsgPara* para, uint32_t sequence) override;
  void OnViewSeatResult(int result, NOVA::CMsgPara* para, uint32_t sequence) override;
  void OnGameSoMsg(int length, const char* data, int seat) override;
  void OnStandUpResult(int result, NOVA::CMsgPara* para, uint32_t sequence) override;
  void OnLeaveRoomEnd(int result, NOVA::CMsgPara* para) override;
  void OnNotifyRoomEvent(int result, NOVA::CMsgPara* para) override;
  void OnMainsvrInfo(int result, NOVA::CMsgPara* para, uint32_t sequence) override;
  void OnReconnectRoomEnd(int code, NOVA::CMsgPara* para) override;

  // One operation per event of a room-event notification.
  void OnOtherSitdown(int result, const GameSvr::RoomEvent& event);
  void OnOtherReadyResult(int result, const GameSvr::RoomEvent& event);
  void OnGameStart(int result, const GameSvr::RoomEvent& event);
  void OnGameEnd(int result, const GameSvr::RoomEvent& event);
  void OnOtherStandUp(int result, const GameSvr::RoomEvent& event);
  void OnOtherLeaveRoom(int result, const GameSvr::RoomEvent& event);
  void OnKicked(int result, const GameSvr::RoomEvent& event);
  void OnOffLine(int result, const GameSvr::RoomEvent& event);
  void OnRelogin(int result, const GameSvr::RoomEvent& event);
  void OnCancelViewSeat(int result, const GameSvr::RoomEvent& event);
  void OnViewSeat(int result, const GameSvr::RoomEvent& event);
  void OnMoneyChange(int result, const GameSvr::RoomEvent& event);
  void OnScoreChange(int result, const GameSvr::RoomEvent& event);
  void OnCountItemChange(int result, const GameSvr::RoomEvent& event);
  void OnMainsvrNotifyEvent(int result, const GameSvr::RoomEvent& event);

  // Common events.
  void OnResponseDownloadCfgEnd(int result, uint16_t stuffId, std::string fileName, bool saved) override;
  void OnSceneOnline(const std::vector<std::pair<uint32_t, uint32_t>>& scenes, uint32_t sequence) override;
  void OnQueryLockStatus(int result, NOVA::CMsgPara* para, uint32_t sequence) override;
  void OnChatMsg(NOVA::CMsgPara* para) override;
  void OnCgiRsp(int cgiId, uint32_t requestTag, bool success, int code, std::string body) override;
  bool OnTransparentMsgRsp(int result, const NOVA::CMsgHead* head, NOVA::CMsgPara* para) override;
  void OnSvrReConnectStart(int svrKind) override;
  void OnSvrReConnectEnd(int svrKind, bool success) override;
  // The end of a room reconnection: the game server's counterpart of OnSvrReConnectEnd.
  void OnNetworkStatus(int svrKind, bool linkUp) override;
  void OnNotifyClientCommand(int result, NOVA::CMsgPara* para) override;
  void OnSynSvrTime(int result, uint32_t serverTime) override;

  // Login component.
  void AuthSuccess() override;
  void AuthFailure(bool bReconnect, const std::string& strReason) override;
  void OnAuthUin(unsigned int uGameUin) override;
  void OnAuthTicket(const char* pTicket, int nLength) override;
  void OnAuthString(const char* pText, int nLength) override;

  void OnEnterRoomSucc(const GameSvr::CResponseLoginRZPara& reply);
  void OnEnterRoomFailed(int code, const GameSvr::CResponseLoginRZPara* reply);

private:
  void dispatchRoomEvent(int result, const GameSvr::RoomEvent& event);
  void updateTaoDou(const GameSvr::GameSvrTlvTaoDouInfo& value);

  std::unique_ptr<GameSvr::GameSvrTlvPlayerInfo> m_pMyself;
};
