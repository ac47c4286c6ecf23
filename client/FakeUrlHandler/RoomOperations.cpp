// URL commands that take the player towards a table: enter a scene, open the room list of a match
// or of a mode, switch to the mode list, select a mode and a session. They repeat what the
// lobby's selection panels do on a touch, from the same session configuration.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/RoundData.h"
#include "Display/OuterMain/SelectPanels/SelectFlow.h"
#include "FakeUrlHandler/LMFakeUrlMgr.h"
#include "FakeUrlHandler/UrlOperation.h"
#include "FakeUrlHandler/UrlOperationRegistry.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorOuterRoom.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

namespace {

// The competitive (ranked) mode's place in the mode list.
constexpr int kRoomOpsCompetitiveMode = 1;
// Outer-game texts: the table may not be left now; the competitive mode is still locked.
constexpr uint32_t kRoomOpsCannotLeaveText = 293;
constexpr uint32_t kRoomOpsUnlockText = 321;
// The unlock text is formatted into a buffer of this size.
constexpr size_t kRoomOpsUnlockTextBuffer = 260;
// The player's switch that may close the competitive mode.
constexpr int kRoomOpsCompetitiveSwitchKey = 50002;
// "intoroom" with this scene id asks for a quick start.
constexpr int32_t kRoomOpsQuickStartScene = -1;

LMDataManager* RoomOpsStore() { return LMDataManager::GetInstancePtr(); }

bool RoomOpsInGame() { return RoomOpsStore()->m_bIsLogicInGame; }

int32_t RoomOpsNumber(const std::vector<uint32_t>& numbers, size_t index) {
  return static_cast<int32_t>(numbers[index]);
}

void RoomOpsSendDialog(const std::string& text) {
  LMFramework::LMEventParamBase param;
  param.strParam1 = text;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_SHOW_DIALOG, &param);
}

int RoomOpsModeCount() { return static_cast<int>(selectflow::Config().vecModeBtnCfg.size()); }

bool RoomOpsModeInRange(int m) { return m >= 0 && m < RoomOpsModeCount(); }

void RoomOpsLogModeError(const char* className, int m, int s) {
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s::touch index error index=%d, mnSelectModeIndex=%d, vecMode=%d", className, s, m,
         RoomOpsModeCount());
}

// The selection of session position s of mode m from its second step on (the mode is known to
// exist): the same switch to the room list as a touch on that session.
int RoomOpsSelectSession(const char* className, int m, int s, bool bExecute) {
  const MODE_BTN_CFG& mode = selectflow::Config().vecModeBtnCfg[static_cast<size_t>(m)];
  // The pointer list is the one checked; the index list is read, so both must reach s.
  const size_t usable = std::min(mode.vecSessionBtnCfgPtr.size(), mode.vecSessionBtnCfgIndex.size());
  if (s < 0 || static_cast<size_t>(s) >= usable) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s::touch index error index=%d, mnSelectModeIndex=%d, size=%d", className, s, m,
           static_cast<int>(usable));
    return kUrlOpNothingDone;
  }
  const int32_t b = mode.vecSessionBtnCfgIndex[static_cast<size_t>(s)];
  if (bExecute) {
    selectflow::SendSwitchToRoom(selectflow::Outer()->getEntryValueByIndex(b), m, b, static_cast<unsigned>(s), true);
  }
  return kUrlOpDone;
}

// The whole selection step: the mode first, then the session.
int RoomOpsSelect(const char* className, int m, int s, bool bExecute) {
  if (!RoomOpsModeInRange(m)) {
    RoomOpsLogModeError(className, m, s);
    return kUrlOpNothingDone;
  }
  return RoomOpsSelectSession(className, m, s, bExecute);
}

// The competitive mode opens at the unlock level and while the player's switch is on; else the
// player is told the level (flag set) and the command is refused.
bool RoomOpsCompetitiveRefused(int m, bool bExecute) {
  if (m != kRoomOpsCompetitiveMode) return false;
  const bool levelReached = LMLevelGateData::getInstance()->isSelfLevelReached();
  if (levelReached && selectflow::Flag(selectflow::kSectionUnlock, kRoomOpsCompetitiveSwitchKey, true)) return false;
  if (bExecute) {
    const int32_t level = LMCommonInfoManager::getInstance()->m_nUnlockCompetitiveLevel;
    // The text is configuration: its placeholders are filled, never interpreted as a format.
    std::string text = StringUtil::formatText(selectflow::Outer()->getStringByID(kRoomOpsUnlockText), {level});
    if (text.size() >= kRoomOpsUnlockTextBuffer) {
      StringUtil::cutUtf8StringWithSuffix(text, static_cast<int>(kRoomOpsUnlockTextBuffer - 1), std::string());
    }
    RoomOpsSendDialog(text);
  }
  return true;
}

// The hook panel's leaving timeline ends at once and the rank panel is told to move, as when the
// player leaves the mode list by a touch.
void RoomOpsSettleHookPanel() {
  selectflow::StopAtLastFrame(selectflow::kMainLayout, selectflow::kHookLeave);
  selectflow::SendVisible(LM_EV_UI_OUTERRANK_POSITION_CHANGED, true);
}

}  // namespace

class Op_GoGameRoom : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    if (numbers.empty()) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "Op_GoGameRoom:param_array.empty");
      return kUrlOpNothingDone;
    }
    const int32_t g = RoomOpsNumber(numbers, 0);
    LM_LOG(NOVA::LOG_INFO, "GAME", "Op_GoGameRoom param1=%d, strParam=%s", g, strParam.c_str());
    LMDataManager* store = RoomOpsStore();
    if (store->m_bIsLogicInGame) {
      const int32_t sceneID = store->getInGameUserData()->getSceneID();
      if (!store->getRoundData()->getIsPlaying() && !store->isMatchScene(sceneID) && g != kRoomOpsQuickStartScene) {
        if (bExecute) {
          LMFramework::LMEventParamBase param;
          param.unParam1 = static_cast<uint32_t>(g);
          CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_ENTERROOM_FROM_INGAME, &param);
        }
        return kUrlOpDone;
      }
      LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, isPlaying or isMatchMode, sceneID = %d, nGotoSceneID = %d",
             "Op_GoGameRoom::exec", sceneID, g);
      if (bExecute) RoomOpsSendDialog(store->getOuterGameData()->getStringByID(kRoomOpsCannotLeaveText));
      return kUrlOpRefusedAtTable;
    }
    if (bExecute) enterScene(g);
    return kUrlOpDone;
  }

  // Enters the scene as the lobby's start does: -1 is the quick start.
  void enterScene(int32_t g) {
    LMDataManager* store = RoomOpsStore();
    LMInGameUserData::IGD_UI_DATA& ui = store->getInGameUserData()->m_stUIData;
    if (g == kRoomOpsQuickStartScene) {
      ui.bAutoStartGame = true;
      CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_NORIFY_QUICK_ENTERGAME, nullptr);
      return;
    }
    LMOuterGameData* outer = store->getOuterGameData();
    if (outer->getSceneDataBySceneID(g) == nullptr) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[pData] no session  pData !");
      return;
    }
    // Set only for an entry that starts: a flag left from a refused command would start the
    // next table the player opens by hand.
    ui.bAutoStartGame = true;
    outer->m_nCurSelectSceneID = g;
    NLogic::CBehaviorOuterRoom* rooms = nullptr;
    if (getBehavior(&rooms)) rooms->doInSession();
  }
};

class Op_OpenChooseMatchUI : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    if (numbers.empty()) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "Op_OpenChooseMatchUI:param_array.empty");
      return kUrlOpNothingDone;
    }
    const int32_t k = RoomOpsNumber(numbers, 0);
    LM_LOG(NOVA::LOG_INFO, "GAME", "Op_OpenChooseMatchUI param1=%d, strParam=%s", k, strParam.c_str());
    if (RoomOpsInGame()) return kUrlOpRefusedAtTable;
    // Match kinds to (mode, session position); unknown kinds open the first match list.
    int m = 2;
    int s = 0;
    if (k == 4) {
      m = 3;
    } else if (k == 5) {
      m = 3;
      s = 1;
    }
    return RoomOpsSelect("Op_OpenChooseMatchUI", m, s, bExecute);
  }
};

class Op_OpenChooseRoomUI : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    if (numbers.empty()) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "Op_OpenChooseRoomUI:param_array.empty");
      return kUrlOpNothingDone;
    }
    const int32_t s = RoomOpsNumber(numbers, 0);
    LM_LOG(NOVA::LOG_INFO, "GAME", "Op_OpenChooseRoomUI param1=%d, strParam=%s", s, strParam.c_str());
    if (RoomOpsInGame()) return kUrlOpRefusedAtTable;
    if (!bExecute) return kUrlOpDone;
    return RoomOpsSelect("Op_OpenChooseRoomUI", 0, s, bExecute);
  }
};

class Op_OpenSelectModeUI : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    LM_LOG(NOVA::LOG_INFO, "GAME", "Op_OpenSelectModeUI");
    if (RoomOpsInGame()) return LMFakeUrlMgr::getInstance()->goFakeUrl(this, numbers, strParam, bExecute);
    if (bExecute) selectflow::SendLocal(LM_EV_UIE_SWITCH_TO_MODE);
    return kUrlOpDone;
  }
};

class Op_OpenSelectRoomUI : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    if (numbers.size() < 2) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "Op_OpenSelectRoomUI:param_array.empty");
      return kUrlOpNothingDone;
    }
    const int32_t m = RoomOpsNumber(numbers, 0);
    const int32_t s = RoomOpsNumber(numbers, 1);
    LM_LOG(NOVA::LOG_INFO, "GAME", "Op_OpenSelectRoomUI:param1=%d, param2=%d, strParam=%s", m, s, strParam.c_str());
    if (RoomOpsInGame()) return LMFakeUrlMgr::getInstance()->goFakeUrl(this, numbers, strParam, bExecute);
    if (RoomOpsCompetitiveRefused(m, bExecute)) return kUrlOpPrecondition;
    if (!RoomOpsModeInRange(m)) {
      RoomOpsLogModeError("Op_OpenSelectRoomUI", m, s);
      return kUrlOpNothingDone;
    }
    if (m == kRoomOpsCompetitiveMode) {
      if (bExecute) selectflow::SendLocal(LM_EV_UTE_REQ_SHOW_COMPETITIVE);
      return kUrlOpDone;
    }
    if (bExecute) RoomOpsSettleHookPanel();
    return RoomOpsSelectSession("Op_OpenSelectRoomUI", m, s, bExecute);
  }
};

class Op_OpenSelectSessionUI : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    if (numbers.empty()) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "Op_OpenSelectSessionUI:param_array.empty");
      return kUrlOpNothingDone;
    }
    const int32_t m = RoomOpsNumber(numbers, 0);
    LM_LOG(NOVA::LOG_INFO, "GAME", "Op_OpenSelectSessionUI param1=%d, strParam=%s", m, strParam.c_str());
    if (RoomOpsInGame()) return LMFakeUrlMgr::getInstance()->goFakeUrl(this, numbers, strParam, bExecute);
    if (RoomOpsCompetitiveRefused(m, bExecute)) return kUrlOpPrecondition;
    if (!RoomOpsModeInRange(m)) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "Op_OpenSelectSessionUI:vecMode.size=%d", RoomOpsModeCount());
      return kUrlOpNothingDone;
    }
    if (m == kRoomOpsCompetitiveMode) {
      if (bExecute) selectflow::SendLocal(LM_EV_UTE_REQ_SHOW_COMPETITIVE);
      return kUrlOpDone;
    }
    if (bExecute) RoomOpsSettleHookPanel();
    const MODE_BTN_CFG& mode = selectflow::Config().vecModeBtnCfg[static_cast<size_t>(m)];
    if (!mode.bChooseSession) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "Op_OpenSelectSessionUI:bChooseSession==false");
      return kUrlOpNothingDone;
    }
    if (mode.vecSessionBtnCfgIndex.empty()) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "Op_OpenSelectSessionUI:vecSessionBtnCfgIndex.size==0");
      return kUrlOpNothingDone;
    }
    if (bExecute) {
      LMFramework::LMEventParamBase param;
      param.nParam1 = m;
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_SWITCH_TO_SESSION, &param);
    }
    return kUrlOpDone;
  }
};

namespace {

const UrlOperationRegistry::Entry kRoomOpsEntries[] = {
    {FAKE_URL_OP_INTOROOM, &UrlOperationRegistry::Make<Op_GoGameRoom>},
    {FAKE_URL_OP_CHOOSEROOM_UI, &UrlOperationRegistry::Make<Op_OpenChooseRoomUI>},
    {FAKE_URL_OP_MATCH_UI, &UrlOperationRegistry::Make<Op_OpenChooseMatchUI>},
    {FAKE_URL_OP_SELECTMODE_UI, &UrlOperationRegistry::Make<Op_OpenSelectModeUI>},
    {FAKE_URL_OP_SELECTSESSION_UI, &UrlOperationRegistry::Make<Op_OpenSelectSessionUI>},
    {FAKE_URL_OP_SELECTROOM_UI, &UrlOperationRegistry::Make<Op_OpenSelectRoomUI>},
};

const UrlOperationRegistry::Registrar kRoomOpsRegistrar(kRoomOpsEntries,
                                                        sizeof kRoomOpsEntries / sizeof kRoomOpsEntries[0]);

}  // namespace
