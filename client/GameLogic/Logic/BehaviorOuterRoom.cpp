// The lobby's room entry: recommendation, entry, held games, failed entries, leave notices.
#include "GameLogic/Logic/BehaviorOuterRoom.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/LocalDataFile.h"
#include "GameLogic/Logic/RoomEntrySeams.h"
#include "GameLogic/NOVA/LMNOVAQuickSvrParamRsp.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/GameSvrMsgParaBase/GameSvrMsgParaBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NewMsgPara/NOVATLV.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

constexpr const char* kOuterRoomTag = "GAME";
constexpr const char* kOuterRoomNovaTag = "NOVA";
constexpr int kOuterRoomLeaveRequestType = 0;

LMDataManager* OuterRoomStore() { return LMDataManager::GetInstancePtr(); }
LMOuterGameData* OuterRoomData() { return OuterRoomStore()->getOuterGameData(); }
LMInGameUserData* OuterRoomTable() { return OuterRoomStore()->getInGameUserData(); }

void DispatchOuterRoomEvent(int id, LMFramework::LMEventParam* param) {
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->DispatchEvent(id, param);
}

// A limit of the scene list: its low 32 bits, signed, widened again.
int64_t OuterRoomLimit(int64_t value) {
  return static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

// The scene is listed and the player's beans are within its recommendation bounds (the shown
// bounds while the player is new to play); an up limit of -1 has no upper bound.
bool OuterRoomSceneSuits(int32_t sceneId) {
  const LMOneSceneData* scene = OuterRoomData()->getSceneDataBySceneID(sceneId);
  if (scene == nullptr) return false;
  const bool firstToPlay = OuterRoomStore()->m_bIsFirstToPlay;
  const int64_t low = OuterRoomLimit(firstToPlay ? scene->n64BeanShowLow : scene->n64BeanPromoLow);
  const int64_t up = OuterRoomLimit(firstToPlay ? scene->u64BeanUp : scene->n64BeanPromoUp);
  const int64_t beans = OuterRoomStore()->GetSelfPlayer()->m_n64Bean;
  return beans >= low && (up == -1 || beans < up);
}

// The first suitable visible room of the session button, its scene id (0 when none) and its
// index in the session; gameType -1 takes every category.
int FirstSuitableOuterRoom(const SESSION_BTN_CFG& session, int gameType, int* roomIndex) {
  for (size_t i = 0; i < session.vecRoomCfg.size(); ++i) {
    const ROOM_BTN_CFG& room = session.vecRoomCfg[i];
    if (!room.bVisible) continue;
    const LMOneSceneData* scene = OuterRoomData()->getSceneDataBySceneID(room.nSceneID);
    if (scene == nullptr) continue;
    if (gameType != -1 && LMDataManager::getModeCategory(scene->nPlayMode) != gameType) continue;
    if (!OuterRoomSceneSuits(room.nSceneID)) continue;
    if (roomIndex != nullptr) *roomIndex = static_cast<int>(i);
    return room.nSceneID;
  }
  return 0;
}

void PrepareOuterRoomEntry() {
  if (LMMatchDataManager* match = LMMatchDataManager::getInstance()) match->setIsCanShowMatchRemind(false);
  OuterRoomTable()->m_iScoreBeanScale = 0;
}

void ShowOuterRoomError(const std::string& first, const std::string& second, int kind, int error) {
  LMFramework::LMEventParamBase param;
  param.strParam1 = first;
  param.strParam2 = second;
  param.nParam1 = kind;
  param.nParam2 = error;
  DispatchOuterRoomEvent(LM_EV_LGE_SHOW_ERROR, &param);
}

}  // namespace

void CBehaviorOuterRoom::registerEvents() {
  subscribeEvent(LM_EV_SERVICE_QUICKSVR_RSP, this, &CBehaviorOuterRoom::onQuickSvrParamRsp);
  subscribeEvent(LM_EV_NTE_HALL_NOTIFY_LEAVE_ROOM, this, &CBehaviorOuterRoom::onLeaveRoomNotify);
}

bool CBehaviorOuterRoom::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  (void)pParam;
  if (nType != kOuterRoomLeaveRequestType || nEventID != LM_EV_UI_PINGO_LEAVE_ROOM_REQ) return true;
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->LeaveRoom(kLeaveRoomArg);
  return false;
}

void CBehaviorOuterRoom::doInSession() {
  saveQuickStartSetting();
  LMOuterGameData* outer = OuterRoomData();
  const int32_t sceneId = outer->m_nCurSelectSceneID;
  outer->m_uBuyBeanSceneId = static_cast<uint32_t>(sceneId);
  IEnterRoomScene* enterRoom = nullptr;
  if (!getBehavior(&enterRoom)) return;
  std::string message;
  const int result = enterRoom->checkCanEnterScene(static_cast<uint32_t>(sceneId), &message);
  switch (result) {
    case kCanEnter:
      if (OuterRoomStore()->isCompetitiveScene(sceneId)) {
        IRankedFightEnrol* ranked = nullptr;
        if (getBehavior(&ranked)) ranked->onReqEnrollFight(static_cast<uint32_t>(sceneId), 0);
      } else {
        DispatchOuterRoomEvent(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING, nullptr);
        OuterRoomTable()->setSceneID(sceneId);
        EnterGame(static_cast<uint32_t>(sceneId), static_cast<int16_t>(OuterRoomTable()->m_eLifeStyle));
      }
      break;
    case kTooManyBeans: {
      LMFramework::LMEventParamBase param;
      param.strParam1 = "豆子太多啦，";
      const LMOneSceneData* selected = outer->getSceneDataBySceneID(sceneId);
      if (selected != nullptr && LMDataManager::isCompetitiveMode(selected->nPlayMode)) {
        const int better =
            getRecommandSceneIDByModeIndexAndPlayMode(1, LMDataManager::getModeCategory(selected->nPlayMode), nullptr);
        if (const LMOneSceneData* scene = outer->getSceneDataBySceneID(better)) param.strParam1 += scene->strSceneName;
        param.strParam2 = "更适合您的水平哦";
      } else {
        param.strParam1 += getRecommandSceneName();
        param.strParam2 = "更适合您的水平哦，现在就去吧";
      }
      param.nParam1 = kDialogTooManyBeans;
      DispatchOuterRoomEvent(LM_EV_LOCAL_UI_SHOW_DIALOG, &param);
      break;
    }
    case kTooFewBeans: {
      LMFramework::LMEventParamBase param;
      param.nParam1 = 1;
      param.bParam1 = false;
      DispatchOuterRoomEvent(LM_EV_UTE_SHOW_SHOP_ROUND, &param);
      break;
    }
    case kTooLittlePower: {
      LMFramework::LMEventParamBase param;
      param.nParam1 = 1;
      DispatchOuterRoomEvent(LM_EV_UI_SHOW_BUY_POWER, &param);
      break;
    }
    case kUnknownScene: {
      LMFramework::LMEventParamBase param;
      param.strParam1 = message;
      DispatchOuterRoomEvent(LM_EV_LOCAL_UI_SHOW_DIALOG, &param);
      break;
    }
    default:
      LM_LOG(NOVA::LOG_EVENT, kOuterRoomTag, "%s EnterRoom result = %d, someone forget do something for this case",
             "NLogic::CBehaviorOuterRoom::doInSession", result);
      break;
  }
}

void CBehaviorOuterRoom::enterCurrentScene() {
  EnterGame(static_cast<uint32_t>(OuterRoomTable()->getSceneID()),
            static_cast<int16_t>(OuterRoomTable()->m_eLifeStyle));
}

void CBehaviorOuterRoom::EnterGame(uint32_t unSceneId, int16_t shLifeStyle) {
  PrepareOuterRoomEntry();
  LM_LOG(NOVA::LOG_INFO, kOuterRoomTag, "EnterGame unSceneID:%d  shLifeStyle = %d", static_cast<int>(unSceneId),
         static_cast<int>(shLifeStyle));
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  LMInGameUserData* table = OuterRoomTable();
  if (table->m_bIsReplay || shLifeStyle == kLifeStyleMatch) {
    // The ticket key record; a length the field cannot hold is cut to the field, a negative
    // one counts as none.
    GameSvr::GameSvrTlvValue value;
    value.construct(kTicketKeyType);
    GameSvr::GameSvrTlvTicketKey& key = value.stTicketKey;
    std::memset(key.szTicketKey, 0, sizeof key.szTicketKey);
    const size_t wanted = static_cast<size_t>(std::max(table->m_nTicketKeyLen, 0));
    const size_t length = std::min({wanted, sizeof key.szTicketKey, table->m_strTicketKey.size()});
    if (wanted > sizeof key.szTicketKey) {
      LM_LOG(NOVA::LOG_ERROR, kOuterRoomTag, "EnterGame ticket key length %d cut to %d", table->m_nTicketKeyLen,
             static_cast<int>(sizeof key.szTicketKey));
    }
    std::memcpy(key.szTicketKey, table->m_strTicketKey.data(), length);
    key.nTicketKeyLen = static_cast<int16_t>(std::min(wanted, sizeof key.szTicketKey));
    char buffer[kTicketRecordRoom];
    uint32_t used = 0;
    if (value.pack(kTicketKeyType, buffer, sizeof buffer, &used, 0) != 0) used = 0;
    NOVAPARA::NOVATLV record;
    record.setValue(kTicketKeyType, buffer, static_cast<uint16_t>(used));
    NOVAPARA::NOVATLV* records[] = {&record};
    if (facade != nullptr)
      facade->EnterRoomDirect(table->m_shSvrID, table->m_shRoomID, 1, records, kDirectEntryIntervalMs);
    return;
  }
  if (shLifeStyle == kLifeStyleFriends) return;
  table->setSceneID(static_cast<int32_t>(unSceneId));
  if (facade != nullptr)
    facade->EnterRoomByQuick(unSceneId, kQuickEntryMode, 0, nullptr, nullptr, 0, kQuickEntryIntervalMs);
}

void CBehaviorOuterRoom::onEnterRoomFail(int code, const std::string& text) {
  LMInGameUserData* table = OuterRoomTable();
  LMOuterGameData* outer = OuterRoomData();
  bool retried = false;
  if (code == kErrBanned) {
    IPunishEnterRoomFail* punish = nullptr;
    if (getBehavior(&punish)) punish->onEnterRoomFail(kErrBanned, text);
  } else if (code == kErrLocked && !table->m_bAlreadyLocked) {
    // One silent retry; the retried entry runs with the scene and life style of this one.
    table->m_bAlreadyLocked = true;
    retried = true;
    enterCurrentScene();
  } else if (code == kErrLocked || code == kErrRoomFull) {
    ShowOuterRoomError(outer->getStringByID(kTextErrorTitle), outer->getStringByID(kTextErrorBody), 0, 0);
    if (code == kErrLocked) table->m_bAlreadyLocked = false;
  } else if (OuterRoomStore()->isMode28Scene(table->getSceneID())) {
    ShowOuterRoomError(outer->getStringByID(kTextUnknownScene), std::string(), kErrorKindEntry, code);
    IPlayerInfoEvents* playerInfo = nullptr;
    if (getBehavior(&playerInfo)) playerInfo->QueryInfoBitFlag(kReliefQueryFlag);
  } else {
    ShowOuterRoomError(text.empty() ? "errCode :" + std::to_string(code) : text, std::string(), kErrorKindEntry, code);
  }
  if (!retried) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = -1;
    DispatchOuterRoomEvent(LM_EV_UI_PINGO_ENTER_GAME_RSP, &param);
  }
  LM_LOG(NOVA::LOG_EVENT, kOuterRoomTag, "onEnterRoomFail erro: %d", code);
  if (retried) return;  // the retried entry is under way with the table data as it stands
  table->m_unTicket = 0;
  table->setSceneID(0);
  table->m_bIsReplay = false;
  table->m_eLifeStyle = -1;
}

int CBehaviorOuterRoom::getRecommandSceneIDByModeIndexAndPlayMode(int nModeIndex, int nGameType, int* roomIndex) {
  if (roomIndex != nullptr) *roomIndex = -1;
  const std::vector<MODE_BTN_CFG>& modes = OuterRoomData()->m_SessionCfg.vecModeBtnCfg;
  if (modes.empty()) {
    LM_LOG(NOVA::LOG_ERROR, kOuterRoomTag, "getRecommandSceneIDByModeIndexAndPlayMode:vecModeBtnCfg.size() == 0");
    return 0;
  }
  if (nModeIndex < 0 || static_cast<size_t>(nModeIndex) >= modes.size()) nModeIndex = 0;
  for (const SESSION_BTN_CFG* session : modes[static_cast<size_t>(nModeIndex)].vecSessionBtnCfgPtr) {
    if (session == nullptr) continue;
    const int scene = FirstSuitableOuterRoom(*session, nGameType, roomIndex);
    if (scene != 0) return scene;
  }
  LM_LOG(NOVA::LOG_ERROR, kOuterRoomTag,
         "NOT FOUND RECOMMAND ROOM!!!  nCurSelectGameType=%d, nCurSelectPlayModeIndex=%d", nGameType, nModeIndex);
  return 0;
}

int CBehaviorOuterRoom::getRecommandSceneIDByModeIndexAndSessionIndex(int nModeIndex, int nSessionIndex,
                                                                      int* roomIndex) {
  if (roomIndex != nullptr) *roomIndex = -1;
  const std::vector<MODE_BTN_CFG>& modes = OuterRoomData()->m_SessionCfg.vecModeBtnCfg;
  if (modes.empty()) {
    LM_LOG(NOVA::LOG_ERROR, kOuterRoomTag, "getRecommandSceneIDByModeIndexAndSessionIndex:vecModeBtnCfg.size() == 0");
    return 0;
  }
  if (nModeIndex < 0 || static_cast<size_t>(nModeIndex) >= modes.size()) nModeIndex = 0;
  const std::vector<SESSION_BTN_CFG*>& sessions = modes[static_cast<size_t>(nModeIndex)].vecSessionBtnCfgPtr;
  if (sessions.empty()) {
    LM_LOG(NOVA::LOG_ERROR, kOuterRoomTag,
           "getRecommandSceneIDByModeIndexAndSessionIndex:vecSessionBtnCfgPtr.size() == 0");
    return 0;
  }
  if (nSessionIndex < 0 || static_cast<size_t>(nSessionIndex) >= sessions.size()) nSessionIndex = 0;
  const SESSION_BTN_CFG* session = sessions[static_cast<size_t>(nSessionIndex)];
  const int scene = session != nullptr ? FirstSuitableOuterRoom(*session, -1, roomIndex) : 0;
  if (scene == 0) {
    LM_LOG(NOVA::LOG_ERROR, kOuterRoomTag, "NOT FOUND RECOMMAND ROOM!!!  nModeIndex=%d, nSessionIndex=%d", nModeIndex,
           nSessionIndex);
  }
  return scene;
}

int CBehaviorOuterRoom::getRecommandSceneIDOfCurMode() {
  const LMOuterGameData* outer = OuterRoomData();
  const int modeIndex = outer->m_nCurSelectPlayModeIndex;
  int gameType = outer->m_nCurSelectGameType;
  if (modeIndex == 1) {
    const FightInfo_Competitive& fight = OuterRoomStore()->getCompetitiveData()->m_stFightInfor;
    if (fight.bInStyle) return fight.iSceneID;
  } else if (modeIndex == 2 && gameType == 4) {
    gameType = 1;
  }
  return getRecommandSceneIDByModeIndexAndPlayMode(modeIndex, gameType, nullptr);
}

std::string CBehaviorOuterRoom::getRecommandSceneName() {
  LMOuterGameData* outer = OuterRoomData();
  outer->m_nCurSelectSceneID = getRecommandSceneIDOfCurMode();
  const LMOneSceneData* scene = outer->getSceneDataBySceneID(outer->m_nCurSelectSceneID);
  return scene != nullptr ? scene->strSceneName : std::string();
}

std::string CBehaviorOuterRoom::QuickStartFile(uint32_t uin) { return LocalDataFilePath(uin); }

void CBehaviorOuterRoom::saveQuickStartSetting() {
  const std::string path = QuickStartFile(OuterRoomStore()->GetSelfPlayer()->GetPlayerUin());
  ConfigManager* manager = ConfigManager::GetInstance();
  if (path.empty() || manager == nullptr) return;
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  LMConfigDataBase* data = manager->GetConfigData(path, CONFIG_FILE_INI, false);
  if (data == nullptr) {
    manager->CreateConfigData(path, CONFIG_FILE_INI);
    data = manager->GetConfigData(path, CONFIG_FILE_INI, false);
  }
  if (data == nullptr) return;
  const LMOuterGameData* outer = OuterRoomData();
  data->setOption(true);
  data->setIntValue("QuickStart", "GameType", outer->m_nCurSelectGameType, true);
  data->setIntValue("QuickStart", "ModeIndex", outer->m_nCurSelectPlayModeIndex, true);
  data->flush();
}

int CBehaviorOuterRoom::onQuickSvrParamRsp(int, LMFramework::LMEventParam* pParam) {
  auto* rsp = dynamic_cast<LMNOVAQuickSvrParamRsp*>(pParam);
  if (rsp == nullptr) return 0;
  LMInGameUserData* table = OuterRoomTable();
  LMDateInfoData* date = OuterRoomStore()->getDateInfoData();
  if (rsp->m_cIsInGame > 0) table->m_bIsEnterOKAutoSit = false;
  if (rsp->m_nResultID != 0) {
    table->m_bIsReplay = false;
    if (date != nullptr) date->m_bIsInGameOnQuickSvr = false;
  } else if (table->getSceneID() == rsp->m_iSceneID) {
    PrepareOuterRoomEntry();
    if (NovaGameService* facade = NovaGameService::GetInstancePtr()) {
      facade->EnterRoomDirect(rsp->nSvrID, rsp->nRoomID, 0, nullptr, -1);
    }
  } else {
    table->m_eLifeStyle = rsp->iLifeStyle;
    OuterRoomStore()->getCompetitiveData()->m_stFightInfor.bInStyle = rsp->iLifeStyle == 1;
    table->m_shSvrID = rsp->nSvrID;
    table->m_shRoomID = rsp->nRoomID;
    table->setSceneID(rsp->m_iSceneID);
    LM_LOG(rsp->m_iSceneID != 0 ? NOVA::LOG_DEBUG : NOVA::LOG_EVENT, kOuterRoomNovaTag,
           "[onQuickSvrParamRsp]: SceneID = %d", rsp->m_iSceneID);
    table->m_nTicketKeyLen = 0;
    const bool held = rsp->m_cIsInGame > 0;
    table->m_bIsReplay = held;
    if (date != nullptr) date->m_bIsInGameOnQuickSvr = held;
    if (held) {
      LMFramework::LMEventParamBase dialog;
      dialog.strParam1 = OuterRoomData()->getStringByID(kTextHeldGame);
      dialog.nParam1 = kDialogHeldGame;
      DispatchOuterRoomEvent(LM_EV_LOCAL_UI_SHOW_DIALOG, &dialog);
    }
  }
  DispatchOuterRoomEvent(LM_EV_QUICKSVR_RSP_DEALED, rsp);
  return 0;
}

int CBehaviorOuterRoom::onLeaveRoomNotify(int, LMFramework::LMEventParam*) {
  LMOuterGameData* outer = OuterRoomData();
  if (outer->m_bIsEnterRoomFromInRoom) return 0;
  LMInGameUserData* table = OuterRoomTable();
  if (table->m_bIsNeedLogout) {
    ILogoutMessage* login = nullptr;
    if (getBehavior(&login)) login->showLogoutMessage(table->m_strLogoutMsg);
    table->m_bIsNeedLogout = false;
  }
  if (getLocalEventSender() != nullptr) {
    sendGlobalEvent(0, LM_EV_UI_PINGO_LEAVE_ROOM_RSP, nullptr, LM_ID_MAIN_UI);
  }
  table->Reset();
  return 0;
}

}  // namespace NLogic
