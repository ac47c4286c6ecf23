// The marquee: requests by scene type on a repeating timer, and the server's notices in the
// marquee store beside the configured ones.
#include "GameLogic/Logic/BehaviorMarquee.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "GameLogic/Logic/SessionAccount.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/Protocol/ActivityRequests.h"
#include "framework/Event/EventManager.h"
#include "gen/GameLogic/GnaNotifyClientMarqueeMsgPara/GnaNotifyClientMarqueeMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace NLogic {

namespace {

// A repeating timer asks the server for marquee texts for the current scene type, and the answer
// arrives separately as a notification. startSceneMarquee sets the scene, sends the first request
// and starts the timer; OnTimer repeats the request until the behaviour exits or is destroyed.
// Each notification that decodes replaces the server's texts in the shared marquee store, leaves
// the configured ones in place and posts an event.
constexpr const char* kMarqueeTag = "GAME";
constexpr const char* kMarqueeNetTag = "NOVA";
constexpr const char* kRecvName = "NLogic::CBehaviorMarquee::OnRecvMsg";

// Milliseconds between two requests: the configured seconds, the default below one second.
uint32_t RequestIntervalMs(int32_t seconds) {
  if (seconds < 1) seconds = CBehaviorMarquee::kDefaultIntervalSeconds;
  // The product is formed in 64 bits and capped: 5,000,000 seconds would be 5,000,000,000 ms,
  // which does not fit, and becomes 4,294,967,295. A 32-bit product would overflow.
  return static_cast<uint32_t>(std::min<int64_t>(int64_t{seconds} * 1000, UINT32_MAX));
}

}  // namespace

// The repeating timer has this object as its observer and would otherwise outlive it.
CBehaviorMarquee::~CBehaviorMarquee() { stopReqTimer(); }

void CBehaviorMarquee::stopReqTimer() { NOVA::LMRunLoop::DropTimer(m_uReqTimerId); }

// Entering does not start the timer; that takes startSceneMarquee or startReqTimer.
void CBehaviorMarquee::onEnter() {
  LM_LOG(NOVA::LOG_DEBUG, kMarqueeTag, "NLogic::CBehaviorMarquee::onEnter");
  LMFramework::CBehavior::onEnter();
}

void CBehaviorMarquee::onExit() {
  LM_LOG(NOVA::LOG_DEBUG, kMarqueeTag, "NLogic::CBehaviorMarquee::onExit");
  // Requests stop with the exit. Entering again does not resume them, so the timer has to be
  // started anew.
  stopReqTimer();
  LMFramework::CBehavior::onExit();
}

void CBehaviorMarquee::registerEvents() {
  NovaMsgManager::GetInstance()->registerMsgHandler(kNotifyMsgId, this);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RegisterNotifyMsgId(kNotifyMsgId);
}

// Only stores the value. A timer already running uses the new scene from its next request on and
// need not be restarted.
void CBehaviorMarquee::setCurSceneType(int32_t sceneType) {
  LM_LOG(NOVA::LOG_DEBUG, kMarqueeTag, "%s:sceneType:%d", "NLogic::CBehaviorMarquee::setCurSceneType", sceneType);
  m_curSceneType = sceneType;
}

// Returns -1 when there is no facade, otherwise the send's result. The texts are not part of that
// result; they come later through OnRecvMsg.
int32_t CBehaviorMarquee::requestMarquee() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return -1;
  GnaNotifyClientMarqueeMsgPara::GnaClientGetMarqueeReq req;
  NOVA::LMDeviceInfo* device = NOVA::LMDeviceInfo::GetInstance();
  // The version is sent as 0 when no device information is available.
  const auto version = static_cast<uint32_t>(device != nullptr ? device->GetClientVersionNumber() : 0);
  Protocol::FillMarqueeRequest(req, SessionServiceAccount(*facade), version, m_curSceneType);
  LM_LOG(NOVA::LOG_EVENT, kMarqueeTag, "%s, m_curSceneType:%d", "NLogic::CBehaviorMarquee::requestMarquee",
         m_curSceneType);
  const int64_t sent = facade->SendMsgPara(kRequestMsgId, 0, 0, kService, &req, kTimeoutMs, nullptr);
  // Keeps the low 32 bits of the 64-bit result, so 4,294,967,295 is returned as -1.
  return static_cast<int32_t>(static_cast<uint32_t>(sent));
}

uint32_t CBehaviorMarquee::startReqTimer() {
  LM_LOG(NOVA::LOG_DEBUG, kMarqueeTag, "NLogic::CBehaviorMarquee::startReqTimer");
  // Dropping the old timer first keeps a single one running, however often this is called. The
  // interval is read from the store at each start, so a changed value takes effect only with the
  // next start.
  stopReqTimer();
  const LMMarqueeDataManager* store = LMMarqueeDataManager::getInstance();
  const int32_t seconds = store != nullptr ? store->m_nReqIntervalTime : kDefaultIntervalSeconds;
  m_uReqTimerId = NOVA::LMRunLoop::GetInstance()->AddTimer(RequestIntervalMs(seconds), true, this);
  return m_uReqTimerId;
}

// The scene comes first because requestMarquee reads it. The request is sent directly since the
// timer fires only after a full interval.
void CBehaviorMarquee::startSceneMarquee(int nSceneType) {
  setCurSceneType(nSceneType);
  requestMarquee();
  startReqTimer();
}

void CBehaviorMarquee::OnTimer(uint32_t timerId, int64_t elapsed) {
  (void)elapsed;
  // Accepts only the timer now held; 0 means none, and another id belongs to one already replaced.
  if (timerId == 0 || timerId != m_uReqTimerId) return;
  LM_LOG(NOVA::LOG_DEBUG, kMarqueeTag, "NLogic::CBehaviorMarquee::onExecute");
  requestMarquee();
}

void CBehaviorMarquee::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  LM_LOG(NOVA::LOG_ERROR, kMarqueeNetTag, "%s:nResult = %d", kRecvName, nResult);
  if (nResult != 0) {
    LM_LOG(NOVA::LOG_ERROR, kMarqueeNetTag, "%s:nResult = %d", kRecvName, nResult);
    return;
  }
  if (pMsgHead == nullptr || pMsg == nullptr || pMsg->GetData() == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, kMarqueeNetTag, "%s:%s,%s", kRecvName,
           pMsgHead != nullptr ? "pMsgHead!=null" : "pMsgHead=null", pMsg != nullptr ? "pMsg!=null" : "pMsg=null");
    return;
  }
  if (pMsgHead->shMsgID != kNotifyMsgId) return;
  LM_LOG(NOVA::LOG_DEBUG, kMarqueeTag, "OnRecvMsg ID_S2C_GNA_NOTIFY_MARQEE");
  auto notify = std::make_unique<GnaNotifyClientMarqueeMsgPara::GnaNotifyClientMarqueeMsg>();
  // A notification that does not decode (a count above 16 among others) changes nothing.
  if (notify->Unpack(pMsg->GetData(), pMsg->GetLength()) != 0) {
    LM_LOG(NOVA::LOG_ERROR, kMarqueeNetTag, "%s: notification of %d bytes does not decode, ignored", kRecvName,
           static_cast<int>(pMsg->GetLength()));
    return;
  }
  // The store is updated before the event is posted, so a listener finds the new texts there.
  updateMarqueeData(*notify);
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_MARQUEE_INFO_RSP, nullptr);
}

void CBehaviorMarquee::updateMarqueeData(const GnaNotifyClientMarqueeMsgPara::GnaNotifyClientMarqueeMsg& notify) {
  LM_LOG(NOVA::LOG_DEBUG, kMarqueeTag, "NLogic::CBehaviorMarquee::updateMarqueeData");
  LMMarqueeDataManager* store = LMMarqueeDataManager::getInstance();
  if (store == nullptr) return;
  // The former server texts go first, so a notification replaces them instead of adding to them,
  // and one with a count of 0 just clears them. The new texts follow after the configured ones.
  removeMarqueeData(kRemoveServer);
  // Keeps the index within the notification's arrays even if the count is negative or too large.
  const int count = std::clamp<int>(notify.nNMarqeeNum, 0, kMaxTexts);
  for (int i = 0; i < count; ++i) {
    auto item = std::make_unique<MarqueeData>();
    item->vecSceneFlag.push_back(notify.SceneFlag[i]);
    const char* text = notify.aszAszMarqeeBuf[i];
    // A text may fill its whole buffer with no zero byte at the end, so the search for the end
    // stops at kTextRoom.
    item->strContent.assign(text, strnlen(text, kTextRoom));
    store->m_vecMarqueeItem.push_back(std::move(item));
  }
  LM_LOG(NOVA::LOG_DEBUG, kMarqueeTag, "marquee items: %d", static_cast<int>(store->m_vecMarqueeItem.size()));
}

void CBehaviorMarquee::removeMarqueeData(int type) {
  LMMarqueeDataManager* store = LMMarqueeDataManager::getInstance();
  if (store == nullptr) return;
  auto& items = store->m_vecMarqueeItem;
  LM_LOG(NOVA::LOG_DEBUG, kMarqueeTag, "removeMarqueeData begin, type:%d, size:%d", type,
         static_cast<int>(items.size()));
  // Runs from the back because an erase shifts only the entries behind it, which have been visited
  // already. With three items the index takes 2, 1, 0; with an empty list the test fails at once,
  // before the unsigned index is used.
  for (size_t i = items.size(); i-- > 0;) {
    // Everything without nType 1 counts as the server's, null entries included. updateMarqueeData
    // sets no nType on its items, so their removal relies on the default being different from 1.
    const bool configured = items[i] != nullptr && items[i]->nType == 1;
    if (type == kRemoveAll || (type == kRemoveConfigured && configured) || (type == kRemoveServer && !configured)) {
      LM_LOG(NOVA::LOG_DEBUG, kMarqueeTag, "erase");
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  LM_LOG(NOVA::LOG_DEBUG, kMarqueeTag, "removeMarqueeData end");
}

}  // namespace NLogic
