// The newbie guide's end.
#include "Source/GUI/NewbieGuideController.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "Source/GUI/PopupPanel.h"
#include "Source/GUI/PopupPanelManager.h"
#include "Source/GUI/ToolkitContext.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/director/CCNotificationCenter.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

LMNewbieGuideController* LMNewbieGuideController::getInstance() { return ToolkitSlot<LMNewbieGuideController>::Get(); }

LMNewbieGuideController::LMNewbieGuideController() : LMEventHandler(true) {
  // Both subscriptions lead to FinishGuide, the first only when the reward was asked for by this
  // object.
  subscribeEvent(LOCAL_EVENT_RECIPIENT_GET_REWARD_FINISH, this, &LMNewbieGuideController::onRewardFinish);
  subscribeEvent(LM_EV_LGE_DOWNLOAD_FINISH_REWARD, this, &LMNewbieGuideController::onDownloadRewardFinish);
}

LMNewbieGuideController::~LMNewbieGuideController() = default;

void LMNewbieGuideController::StartGuide() {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "#newbie# LMNewbieGuideController::StartGuide()");
  m_nCurrState = kStateStarted;
  // Advances the state by one at once, so the step after kStateStarted is the first one tested
  // against kStateFirstStep.
  onTouchScreen(false, 0);
}

// With bSet the state jumps to nValue. Without it the state advances by one and nValue is ignored.
void LMNewbieGuideController::onTouchScreen(bool bSet, int nValue) {
  if (bSet)
    m_nCurrState = nValue;
  else
    ++m_nCurrState;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "#newbie# LMNewbieGuideController::onTouchScreen() currState = %d", m_nCurrState);
  LMDataManager* store = LMDataManager::GetInstancePtr();
  // Tests for equality, so a jump past kStateFirstStep requests nothing. Clearing the newbie flag
  // in FinishGuide also stops later requests.
  if (m_nCurrState == kStateFirstStep && store && store->m_bIsNewbie) requestFinishAndReward();
}

void LMNewbieGuideController::requestFinishAndReward() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "#newbie# LMNewbieGuideController::requestFinishAndReward()");
  ++m_nFinishRequests;
  // Set before the requests go out, so an answer that arrives during the calls and finishes the
  // guide is not overwritten.
  m_nCurrState = kStateFinishRequested;
  NLogic::INewbieRequests* newbie = nullptr;
  // When the behaviour is not available this request is skipped, and the download gift below is
  // still asked for.
  if (getBehavior(&newbie)) newbie->onReqGuideFinish(0, m_cGuideValue, -1, nullptr);
  LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
  if (!events) return;
  events->SendEventToHandler(LM_EV_TP_UI_EVENT, LM_EV_UIE_REQUEST_DOWNLOAD_GIFT, nullptr,
                             events->GetHandlerByName(LM_ID_GAME_LOGIC), getHandle());
}

// Both reward events can lead here, and no state is checked first, so each step has to bear being
// run again.
void LMNewbieGuideController::FinishGuide() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "#newbie# LMNewbieGuideController::FinishGuide");
  m_nCurrState = kStateFinished;
  cocos2d::CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
  if (LMDataManager* store = LMDataManager::GetInstancePtr()) store->m_bIsNewbie = false;
  if (LMPopupPanelManager* popups = LMPopupPanelManager::getInstance()) {
    // Of the panels queued during the guide only the first of priority 9 survives; the hold the
    // queue has on it is kept across the clearing.
    LMPopupPanelBase* kept = popups->getPanelByPriority(kKeptPriority);
    // Null when there is no such panel or when it is no CCObject. In the second case it is still
    // shown, but without the extra reference.
    auto* keptObject = dynamic_cast<cocos2d::CCObject*>(kept);
    if (keptObject) keptObject->retain();
    popups->clearQueue();
    // Requested after the clearing, which would otherwise take this request away too, and before
    // the queue resumes.
    if (kept) kept->requestShow();
    if (keptObject) keptObject->release();
    popups->resume();
  }
  NLogic::IPlayerInfoEvents* info = nullptr;
  if (getBehavior(&info)) info->QueryInfoBitFlag(kInfoFlags);
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
}

void LMNewbieGuideController::requestAvatar_EX() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMNewbieGuideController::requestAvatar_EX()");
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMPlayerData* self = store ? store->GetPlayerDataByViewChair(0) : nullptr;
  // Stays 0 without a player record. With one it is 2 for 'M' and 1 for any other value.
  int avatar = 0;
  // A seat without a player (no uin) has no record.
  if (self && self->m_uUin != 0) avatar = self->m_cSex == 'M' ? 2 : 1;
  NLogic::INewbieRequests* newbie = nullptr;
  if (getBehavior(&newbie)) newbie->onReqChooseAvatar(avatar);
}

int LMNewbieGuideController::onRewardFinish(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // The reward dialog names the object that asked for the reward.
  if (param && param->pParam == static_cast<void*>(this)) FinishGuide();
  return 0;
}

int LMNewbieGuideController::onDownloadRewardFinish(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID, (void)pParam;
  // The parameter is not looked at: any event of this type ends the guide.
  FinishGuide();
  return 0;
}
