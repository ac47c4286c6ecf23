// Last week's rank rewards: the pop-up check and one queued pop-up per rewarded list.
#include "Source/Panel/LastWeekRank/LastWeekRankManager.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/LastWeekRankData.h"
#include "Display/Logic/IProvider.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "Source/Panel/LastWeekRank/LastWeekRankRewardPanel.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

// Asks the game logic for a pop-up check whenever the node enters, and answers each reward
// response with at most one reward panel. The constructor subscribes to the response, so the
// handler is in place before onEnter sends the request. The request carries no data; the response
// names the rank, and the rewards are read from the data manager.
LMLastWeekRankManager::LMLastWeekRankManager() : LMFramework::LMEventHandler(true) {
  subscribeEvent(LM_EV_UI_LAST_WEEK_RANK_REWARD_RSP, this, &LMLastWeekRankManager::onLastWeekRankInfo);
}

LMLastWeekRankManager::~LMLastWeekRankManager() = default;

void LMLastWeekRankManager::onEnter() {
  // The base class enters first, and the request is dropped if there is no event manager.
  NDisplay::CRecipient::onEnter();
  LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
  if (!events) return;
  sendEvent(LM_EV_TP_HERON_MSG, LM_EV_UI_CHECK_POPUP, nullptr, events->GetHandlerByName(LM_ID_GAME_LOGIC));
}

int LMLastWeekRankManager::onLastWeekRankInfo(int, LMFramework::LMEventParam* pParam) {
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "LMLastWeekRankManager::onLastWeekRankInfo resultId = %d", param->m_nResultID);
  // A non-zero result ends here, before the stored rank data is read.
  if (param->m_nResultID != 0) return 0;
  // The kind selects which list's reward flag and own entry are used below.
  const int kind = LMLastWeekRankData::KindOfRankID(param->nParam1);
  const LMLastWeekRankData* data = LMDataManager::GetInstancePtr()->getLastWeekRankData();
  if (!data) return 0;
  LM_LOG(NOVA::LOG_EVENT, "GAME",
         "LMLastWeekRankManager::responseLastWeekRankInfo m_nResultID =%d, rankImd = %d,m_ucRewardFlag=%d, "
         "iRewardNum = %d",
         param->m_nResultID, param->nParam1, static_cast<int>(data->m_ucRewardFlag[kind]),
         data->m_stSelf[kind].iRewardNum);
  // Both conditions must hold: a flag of 1 with zero rewards opens nothing.
  if (data->m_ucRewardFlag[kind] != 1 || data->m_stSelf[kind].iRewardNum < 1) return 0;
  LMLastWeekRankRewardPanel* panel = LMLastWeekRankRewardPanel::create();
  if (!panel) return 0;
  // The panel receives its root and kind before it asks to be shown.
  panel->setRootWidget(root);
  panel->setRankKind(kind);
  panel->requestShow();
  return 0;
}
