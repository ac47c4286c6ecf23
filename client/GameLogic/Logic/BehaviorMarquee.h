// NLogic::CBehaviorMarquee keeps the scrolling notices of the scene shown fresh: a scene or
// marquee panel gives it its scene type; it asks the marquee service (1008, service 26) at once
// and then every configured interval, and each notification (1007) replaces the notices the
// server sent before, keeping the configured ones, and tells the panels (100584).
#pragma once

#include <cstdint>

#include "GameLogic/Control/LobbyUnitSeams.h"
#include "framework/Logic/Behavior.h"
#include "sdk/RunLoopObserver.h"

namespace GnaNotifyClientMarqueeMsgPara {
struct GnaNotifyClientMarqueeMsg;
}

namespace NLogic {

class CBehaviorMarquee : public LMFramework::CBehavior, public NOVA::IRunLoopObserver, public IMarqueeBehavior {
public:
  static constexpr const char* kUnitName = IMarqueeBehavior::kUnitName;
  static constexpr int kRequestMsgId = 1008;
  static constexpr int kNotifyMsgId = 1007;
  static constexpr uint8_t kService = 26;
  static constexpr int kTimeoutMs = 8000;
  // The most texts of one notification, and the room of each.
  static constexpr int kMaxTexts = 16;
  static constexpr int kTextRoom = 1024;
  // Seconds between requests when the configured interval is below one second.
  static constexpr int32_t kDefaultIntervalSeconds = 20;
  // removeMarqueeData's kinds.
  static constexpr int kRemoveAll = 0;
  static constexpr int kRemoveConfigured = 1;
  static constexpr int kRemoveServer = 2;

  CBehaviorMarquee() = default;
  // The request timer goes with the behaviour.
  ~CBehaviorMarquee() override;

  void onEnter() override;
  // Stops the request timer; no request goes until the next startReqTimer.
  void onExit() override;
  // Registers the notification 1007.
  void registerEvents() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;
  // The request timer: one request for the current scene type.
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  // Sends nothing; the next requests are for this scene type.
  void setCurSceneType(int32_t sceneType);
  // One request for the current scene type; the low 32 bits of the send result.
  int32_t requestMarquee();
  // (Re)starts the repeating request; returns the timer's id.
  uint32_t startReqTimer();
  // 0 all notices, 1 the configured ones, 2 the server's; other kinds remove nothing.
  void removeMarqueeData(int type);
  // The server's notices become the notification's texts (at most 16).
  void updateMarqueeData(const GnaNotifyClientMarqueeMsgPara::GnaNotifyClientMarqueeMsg& notify);

  // The three steps callers take when the scene type changes or a panel is shown.
  void startSceneMarquee(int nSceneType) override;

  int32_t curSceneType() const { return m_curSceneType; }
  uint32_t reqTimerId() const { return m_uReqTimerId; }

private:
  void stopReqTimer();

  uint32_t m_uReqTimerId = 0;
  int32_t m_curSceneType = 0;
};

}  // namespace NLogic
