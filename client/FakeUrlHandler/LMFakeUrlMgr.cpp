// The deferral of lobby-only URL commands: a command taken at the table is remembered, the
// player is taken off the table to the lobby, and the lobby's ready report runs the command.
#include "FakeUrlHandler/LMFakeUrlMgr.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "FakeUrlHandler/UrlOperation.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorStatistic.h"
#include "GameLogic/Logic/TableLeaveCheck.h"
#include "Source/Scene/SceneManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace {

constexpr const char* kFakeUrlMgrLobbyScene = "LMOuterMainScene";
// The outer-game text shown when a command needs the lobby but the table may not be left.
constexpr uint32_t kFakeUrlMgrCannotLeaveText = 293;
// The report names the operation pointer's type, the same for every operation; written out so
// that it does not depend on the compiler's type names.
constexpr const char* kFakeUrlMgrOperationTypeName = "class UrlOperation *";

}  // namespace

LMFakeUrlMgr* LMFakeUrlMgr::getInstance() {
  LMFakeUrlMgr* instance = GetInstancePtr();
  return instance != nullptr ? instance : new LMFakeUrlMgr();
}

LMFakeUrlMgr::LMFakeUrlMgr() {
  subscribeEvent(LM_EV_UI_INNER_REPLACE_SCENE_DONE, this, &LMFakeUrlMgr::onReplaceSceneDone);
}

// The base unsubscribes; the records own nothing.
LMFakeUrlMgr::~LMFakeUrlMgr() { m_vecPendingOps.clear(); }

int LMFakeUrlMgr::goFakeUrl(UrlOperation* op, const std::vector<uint32_t>& numbers, const std::string& strParam,
                            bool bExecute) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMFakeUrlMgr::goFakeUrl");
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (store == nullptr || !store->m_bIsLogicInGame) return kUrlOpDone;

  if (!NLogic::canLeaveTable()) {
    if (!bExecute) return kUrlOpRefusedAtTable;
    LMFramework::LMEventParamBase dialog;
    dialog.strParam1 = store->getOuterGameData()->getStringByID(kFakeUrlMgrCannotLeaveText);
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_SHOW_DIALOG, &dialog);
    return kUrlOpRefusedAtTable;
  }

  if (!bExecute) return kUrlOpDone;
  // Stored before the leave request and the scene switch, so the ready report finds it.
  addPendingOperation(op, numbers, strParam, bExecute);

  NLogic::CBehaviorStatistic* statistic = nullptr;
  if (getBehavior(&statistic)) {
    statistic->oWrenClientStatistic_VecStr(LM_WREN_FAKE_URL, LM_WREN_FAKE_URL_INGAME_TO_OUTMAIN,
                                           {kFakeUrlMgrOperationTypeName});
  }

  CEventManager* events = CEventManager::GetInstancePtr();
  events->SendEvent(LM_EV_UI_PINGO_LEAVE_ROOM_REQ, nullptr);
  events->SendEvent(LM_EV_UTU_ON_TOUCH_LEAVE_ROOM, nullptr);

  if (LMSceneManager* scenes = LMSceneManager::GetInstancePtr()) {
    scenes->replaceScene(kFakeUrlMgrLobbyScene, LM_TRANSITION_DEFAULT, 1.0f);
  }
  store->getInGameUserData()->m_stUIData.Reset();
  return kUrlOpDone;
}

void LMFakeUrlMgr::addPendingOperation(UrlOperation* op, const std::vector<uint32_t>& numbers,
                                       const std::string& strParam, bool bExecute) {
  FakeUrlPendingOp record;
  record.m_pOperation = op;
  record.m_vecParams = numbers;
  record.m_strParam = strParam;
  record.m_bExecute = bExecute;
  m_vecPendingOps.push_back(record);
}

void LMFakeUrlMgr::onReplaceSceneDone(int eventId, LMFramework::LMEventParam* param) {
  (void)eventId;
  auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param);
  if (base == nullptr || base->strParam1 != kFakeUrlMgrLobbyScene) return;
  if (m_vecPendingOps.empty()) return;
  // A copy: the operation may defer itself again, which appends to the list.
  const FakeUrlPendingOp pending = m_vecPendingOps.back();
  if (pending.m_pOperation != nullptr) {
    pending.m_pOperation->execute(pending.m_vecParams, pending.m_strParam, pending.m_bExecute);
  }
  // Only the latest command counts; what was taken before it is dropped unrun.
  m_vecPendingOps.clear();
}
