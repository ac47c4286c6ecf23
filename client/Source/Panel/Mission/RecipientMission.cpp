// The mission centre's host: building it on demand, routing the mission replies, the red dot
// and the light behind the reward dialog.
#include "Source/Panel/Mission/RecipientMission.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/RemindWareData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "Source/GUI/DialogManager.h"
#include "Source/Panel/Mission/MissionPanel.h"
#include "engine/core/base/CCString.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LocalEventSender.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace {

constexpr const char* kRecipientMissionTag = "GAME";

// Looks a logic unit up by its type. The result is null when the lookup fails, so callers test it
// on each use instead of keeping the pointer.
template <typename T>
T* RecipientMissionUnit() {
  T* unit = nullptr;
  return fetchLogicBehavior(&unit) ? unit : nullptr;
}

// Null and objects that are not strings both give an empty text, which simply fails the
// comparisons in onAnimationFinish.
std::string RecipientMissionText(cocos2d::CCObject* pObject) {
  auto* text = dynamic_cast<cocos2d::CCString*>(pObject);
  return text ? std::string(text->getCString()) : std::string();
}

}  // namespace

// The lights hang in a background that belongs to the scene's layout, not to this object, so they
// are taken out by tag. The panel is still set here only if onExit has not run; onExit clears the
// pointer, which keeps the reference from being released twice.
CRecipientMission::~CRecipientMission() {
  if (cocos2d::ui::Widget* background = NDisplay::FindNamedWidget(m_pEffectHolder, kEffectBackground)) {
    NDisplay::RemoveChildrenByTag(background, kOldLightTag);
    NDisplay::RemoveChildrenByTag(background, kLightTag);
  }
  if (m_pMissionPanel) m_pMissionPanel->release();
  m_pMissionPanel = nullptr;
}

// A null provider, or a root without a layout of that name, leaves m_pEffectHolder null. The cast
// makes sure that the holder is really a Layout although the member is typed as a Widget.
void CRecipientMission::setProvider(NDisplay::IProvider* pProvider) {
  CRecipient::init(pProvider);
  cocos2d::ui::Widget* root = pProvider ? pProvider->getWidget() : nullptr;
  m_pEffectHolder = root ? dynamic_cast<cocos2d::ui::Layout*>(NDisplay::FindNamedWidget(root, kEffectHolder)) : nullptr;
}

// Runs when the mission layout is reported ready. The completion notice and the red point update
// share one handler, because both only need the dot worked out anew.
void CRecipientMission::registerEvents() {
  subscribeEvent(LM_EV_UI_MISSION_INFO_RSP, this, &CRecipientMission::onEmptyHandler);
  subscribeEvent(LM_EV_UI_GET_INFO_MISSION_RSP, this, &CRecipientMission::onRspGetMissionInfo);
  subscribeEvent(LM_EV_UI_NOTIFY_MISSION_COMPLETE, this, &CRecipientMission::onShowRedPointEvent);
  subscribeEvent(LM_EV_UI_UPDATE_MISSION_RED_POINT, this, &CRecipientMission::onShowRedPointEvent);
  subscribeEvent(LM_EV_UI_CHANGE_MISSION_RSP, this, &CRecipientMission::onRspChangeMission);
  subscribeEvent(LM_EV_UI_GET_MISSION_REWARD_RSP, this, &CRecipientMission::onRspAcptMissionRewardInfo);
  subscribeEvent(LM_EV_UI_MISSION_STATUS_RSP, this, &CRecipientMission::onRspMissionStatusInfo);
  subscribeEvent(LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG, this, &CRecipientMission::onForceCloseDialog);
  subscribeEvent(LM_EV_UI_CLOSE_MISSION_PANEL, this, &CRecipientMission::onCloseMissionPanelHandle);
}

// Returning false consumes the event, true passes it on. The mission ID falls back to 0 when the
// parameter is missing, has another type or carries -1; an nParam1 of 57 is handed on as 57.
bool CRecipientMission::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType != LM_EV_TP_MODULE_LOCAL) return true;
  if (nEventID == LOCAL_EVENT_RECIPIENT_SHOW_MISSION) {
    auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    const int id = param && param->nParam1 != -1 ? param->nParam1 : 0;
    showMissionPanel(id);
    return false;
  }
  // The type -1 asks for the missions of all types. Unlike requestAllMissions, this path leaves no
  // record for the day.
  if (nEventID == LOCAL_EVENT_RECIPIENT_REQUEST_ALL_MISSION) {
    if (auto* missions = RecipientMissionUnit<NLogic::CBehaviorMission>()) missions->requestMissionInfoByType(-1);
    return false;
  }
  return true;
}

// The two units are fetched independently, so the day is recorded even when the mission unit is
// absent.
void CRecipientMission::requestAllMissions() {
  if (auto* missions = RecipientMissionUnit<NLogic::CBehaviorMission>()) missions->requestMissionInfoByType(-1);
  if (auto* records = RecipientMissionUnit<NLogic::ILocalDayRecord>()) records->recordToday(kRecordKey);
}

// Sends the request first and then opens with the missions at hand; the reply handlers refresh the
// window when the answer comes.
void CRecipientMission::showMissionPanel(int nMissionID) {
  requestAllMissions();
  // The window is built once and reused by later shows. If the layout or the body is not
  // available, the root stays null and the next show tries again.
  if (!m_pMissionWidgetRoot) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    if (cache && cache->checkRelativeResource(kLayout)) m_pMissionWidgetRoot = cache->createWidgetFromJsonFile(kLayout);
    cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
    if (m_pMissionWidgetRoot && body) {
      m_pMissionPanel = LMMissionPanel::create();
      // This reference keeps m_pMissionPanel valid between events; onExit or the destructor gives
      // it back.
      if (m_pMissionPanel) m_pMissionPanel->retain();
      body->addChild(m_pMissionWidgetRoot);
      if (m_pMissionPanel) m_pMissionPanel->setWidgetRoot(m_pMissionWidgetRoot);
      LM_LOG(NOVA::LOG_DEBUG, kRecipientMissionTag,
             "[showMissionPanel]: m_pMissionWidgetRoot and m_pMissionPanel ready!");
    } else {
      // A layout without a body to hold it would belong to nothing.
      m_pMissionWidgetRoot = nullptr;
      LM_LOG(NOVA::LOG_EVENT, kRecipientMissionTag, "[showMissionPanel]: m_pMissionWidgetRoot NULL!");
    }
  }
  if (!m_pMissionPanel || !m_pMissionWidgetRoot) return;
  // Switched off for the opening; a successful reply switches it on again.
  m_pMissionPanel->setAutoReqNextDayMission(false);
  m_pMissionPanel->createMissionData();
  // Has to be stored before openPanel, which takes no argument of its own.
  m_pMissionPanel->m_nJumpMissionID = nMissionID;
  m_pMissionPanel->openPanel();
}

int CRecipientMission::onEmptyHandler(int, LMFramework::LMEventParam*) { return 0; }

// A missing parameter counts as result -1, so the window is left as it is. The red dot is worked
// out anew in either case, also when the window was never built.
int CRecipientMission::onRspGetMissionInfo(int, LMFramework::LMEventParam* pParam) {
  const int result = pParam ? pParam->m_nResultID : -1;
  if (result == 0 && m_pMissionPanel) {
    m_pMissionPanel->setAutoReqNextDayMission(true);
    m_pMissionPanel->createMissionData();
    m_pMissionPanel->updateUI();
    m_pMissionPanel->switchToPanel();
  }
  LM_LOG(NOVA::LOG_INFO, kRecipientMissionTag, "CRecipientMission::onRspGetMissionInfo");
  onShowRedPoint();
  return 0;
}

// Works like onRspGetMissionInfo but leaves out switchToPanel, so a status reply does not ask for
// another tab.
int CRecipientMission::onRspMissionStatusInfo(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_DEBUG, kRecipientMissionTag, "[onRspMissionStatusInfo]: enter!");
  const int result = pParam ? pParam->m_nResultID : -1;
  if (result == 0 && m_pMissionPanel) {
    m_pMissionPanel->setAutoReqNextDayMission(true);
    m_pMissionPanel->createMissionData();
    m_pMissionPanel->updateUI();
  }
  LM_LOG(NOVA::LOG_DEBUG, kRecipientMissionTag, "CRecipientMission::onRspMissionStatusInfo");
  onShowRedPoint();
  LM_LOG(NOVA::LOG_DEBUG, kRecipientMissionTag, "[onRspMissionStatusInfo]: exit!");
  return 0;
}

// The panel sees failures too, so that it can tell the player. The red dot follows only a success,
// while the player's data and items are queried again whatever the result.
int CRecipientMission::onRspAcptMissionRewardInfo(int, LMFramework::LMEventParam* pParam) {
  if (!pParam || !m_pMissionPanel) return 0;
  m_pMissionPanel->onGetMissionRewardRsp(pParam);
  if (pParam->m_nResultID == 0) {
    LM_LOG(NOVA::LOG_DEBUG, kRecipientMissionTag, "CRecipientMission::onRspAcptMissionRewardInfo");
    onShowRedPoint();
  }
  refreshPlayerAndItems();
  return 0;
}

int CRecipientMission::onRspChangeMission(int, LMFramework::LMEventParam* pParam) {
  if (!pParam || !m_pMissionPanel) return 0;
  const int result = pParam->m_nResultID;
  m_pMissionPanel->onChangeMissionRsp(result);
  refreshPlayerAndItems();
  // During a game the room shows the player's beans as well, so a successful change tells the
  // in-game UI to update them. The event goes out only if the provider can also send events.
  if (result == 0 && LMDataManager::GetInstancePtr()->m_bIsLogicInGame) {
    if (auto* sender = dynamic_cast<LMFramework::ILocalEventSender*>(m_pProvider)) {
      LMFramework::LMEventParamBase param;
      sender->sendGlobalEvent(LM_EV_TP_CLIENT_INNER, LM_EV_UI_UPDATE_SELF_BEAN_NUM_IN_ROOM, &param, LM_ID_UI_IN_GAME);
    }
  }
  return 0;
}

void CRecipientMission::refreshPlayerAndItems() {
  if (auto* info = RecipientMissionUnit<NLogic::IPlayerInfoEvents>()) info->QueryInfoBitFlag(kQueryInfoFlag);
  if (auto* items = RecipientMissionUnit<NLogic::IItemQuery>()) items->reqQueryItems();
}

int CRecipientMission::onShowRedPointEvent(int, LMFramework::LMEventParam*) {
  onShowRedPoint();
  return 0;
}

// One claimable mission is enough: a count of 0 gives no dot, 1 or 3 give it. Without the mission
// unit the count is 0, which clears the dot.
void CRecipientMission::onShowRedPoint() {
  auto* missions = RecipientMissionUnit<NLogic::CBehaviorMission>();
  const int count = missions ? missions->getMissionTypeCompleteCanRewardInMissionPanelCount() : 0;
  const bool red = count >= 1;
  LM_LOG(NOVA::LOG_INFO, kRecipientMissionTag, "CRecipientMission::onShowRedPoint: %d", red ? 1 : 0);
  CRemindWareData* reminders = CRemindWareData::getInstance();
  for (const char* key : kRedDotKeys) {
    // A key that has no reminder item is passed over, so the two icons work independently of each
    // other.
    if (!reminders || reminders->countByKey(key) == 0) continue;
    TRemindWareItem* item = reminders->itemByIndex(reminders->indexByName(key));
    if (!item) continue;
    item->bOperateShow = red;
    reminders->indexOf(item);
  }
  // Sent even when no item was found or changed; the flags set above are in place before it goes
  // out.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_TIMEOUT_REMIND_CHECK, nullptr);
}

// Closes without touching the red dot, unlike onCloseMissionPanelHandle, which works it out again
// after closing.
int CRecipientMission::onForceCloseDialog(int, LMFramework::LMEventParam*) {
  if (m_pMissionPanel) m_pMissionPanel->closePanel();
  return 0;
}

int CRecipientMission::onCloseMissionPanelHandle(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_INFO, kRecipientMissionTag, "%s", "CRecipientMission::onCloseMissionPanelHandle");
  if (m_pMissionPanel) m_pMissionPanel->closePanel();
  onShowRedPoint();
  return 0;
}

void CRecipientMission::onEnterFinish() { onShowRedPoint(); }

// Resources with other names are ignored, so the subscriptions wait for the mission layout.
void CRecipientMission::onResourceReady(std::string name) {
  // The bus replaces a handler's earlier subscription of an id, so nothing is doubled.
  if (name == kLayout) registerEvents();
}

// Answers only the reward dialog's own animation: the node name and the animation name must both
// match. The light is then added to the dialog's background.
void CRecipientMission::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  if (RecipientMissionText(pSender) != kTipsNode || RecipientMissionText(pData) != kTipsAnimation) return;
  cocos2d::ui::Widget* background = NDisplay::FindNamedWidget(m_pEffectHolder, kEffectBackground);
  if (!dynamic_cast<cocos2d::ui::Layout*>(background)) return;
  // Clears the light of an earlier reward first; otherwise one more would pile up with each
  // dialog.
  NDisplay::RemoveChildrenByTag(background, kLightTag);
  cocos2d::CCNode* light = NDisplay::CreateEffectSprite(kLightEffect);
  if (!light) return;
  // The tag is what the next run and the destructor find the light by.
  background->addChild(light, 0, kLightTag);
  light->setPosition(cocos2d::CCPointZero);
  if (NDisplay::IEffectSprites* effects = NDisplay::DisplayServices::effectSprites)
    effects->runAnimation(light, kLightEffect, false, true);
}

// The panel is closed while its widgets are still in the scene, and only then released. With both
// pointers null afterwards, a later show builds the window from the start.
void CRecipientMission::onExit() {
  CRecipient::onExit();
  if (m_pMissionPanel) {
    m_pMissionPanel->closePanel();
    m_pMissionPanel->release();
    m_pMissionPanel = nullptr;
  }
  if (m_pMissionWidgetRoot) {
    // Tips shown over the window go with it.
    if (LMDialogManager* dialogs = LMDialogManager::peekInstance()) dialogs->closeDialogsOfOwner(m_pMissionWidgetRoot);
    m_pMissionWidgetRoot->removeFromParent();
    m_pMissionWidgetRoot = nullptr;
  }
}
