// The bench of the room and link command tests: commands run from their text as the component
// runs them, the local events they raise written as one line each, and the data store's parts
// they read or write put back after every test.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "FakeUrlHandler/LMFakeUrlHandler.h"
#include "FakeUrlHandler/LMFakeUrlMgr.h"
#include "FakeUrlHandler/UrlOperationRegistry.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"

namespace cmdbench {

// The command text read and run as LMFakeUrlHandler::go does.
inline int RunCommand(const std::string& command, bool bExecute) {
  std::vector<uint32_t> numbers;
  std::string strParam;
  const std::string name = LMFakeUrlHandler::parseFakeUrl(command, numbers, strParam);
  return UrlOperationRegistry::getInstance().execute(name, numbers, strParam, bExecute);
}

// "<id>" for an event without parameter; with the general parameter the fields that are set:
// "<id> n=a,b,c u=d b=1 s=[x][y]".
inline std::string EventLine(int id, LMFramework::LMEventParam* param) {
  std::string line = std::to_string(id);
  auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param);
  if (param != nullptr && base == nullptr) return line + " other";
  if (base == nullptr) return line;
  if (base->nParam1 || base->nParam2 || base->nParam3) {
    line += " n=" + std::to_string(base->nParam1) + "," + std::to_string(base->nParam2) + "," +
            std::to_string(base->nParam3);
  }
  if (base->unParam1) line += " u=" + std::to_string(base->unParam1);
  if (base->bParam1) line += " b=1";
  if (!base->strParam1.empty() || !base->strParam2.empty())
    line += " s=[" + base->strParam1 + "][" + base->strParam2 + "]";
  return line;
}

// The switch to a room list that the selection panels send.
inline std::string SwitchToRoomLine(int panel, int mode, int session, unsigned position) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = panel;
  param.nParam2 = mode;
  param.nParam3 = session;
  param.unParam1 = position;
  param.bParam1 = true;
  return EventLine(LM_EV_UIE_SWITCH_TO_ROOM, &param);
}

inline std::string DialogLine(const std::string& text) {
  return std::to_string(LM_EV_LOCAL_UI_SHOW_DIALOG) + " s=[" + text + "][]";
}

// Every local event of the named ids, in the order heard.
class BusRecorder : public IEventHandler {
public:
  explicit BusRecorder(std::initializer_list<int> ids) {
    for (int id : ids) subscribeEvent(id, this, &BusRecorder::onEvent);
  }
  int onEvent(int id, LMFramework::LMEventParam* param) {
    heard.push_back(EventLine(id, param));
    return 0;
  }
  std::vector<std::string> take() { return std::exchange(heard, {}); }
  std::vector<std::string> heard;
};

// Puts the data store's parts the commands touch back as they were.
class StoreKeeper {
public:
  StoreKeeper()
      : m_store(LMDataManager::GetInstancePtr()),
        m_outer(m_store->getOuterGameData()),
        m_bInGame(m_store->m_bIsLogicInGame),
        m_bPlaying(m_store->getRoundData()->getIsPlaying()),
        m_nSceneID(m_store->getInGameUserData()->getSceneID()),
        m_ui(m_store->getInGameUserData()->m_stUIData),
        m_nSelfLevel(m_store->GetSelfPlayer()->m_nLevel),
        m_nUnlockLevel(LMCommonInfoManager::getInstance()->m_nUnlockCompetitiveLevel),
        m_session(m_outer->m_SessionCfg),
        m_scenes(m_outer->m_vecSceneData),
        m_strings(m_outer->m_mapStringInfo),
        m_nCurSelectSceneID(m_outer->m_nCurSelectSceneID),
        m_uBuyBeanSceneId(m_outer->m_uBuyBeanSceneId) {}
  ~StoreKeeper() {
    m_store->m_bIsLogicInGame = m_bInGame;
    m_store->getRoundData()->setIsPlaying(m_bPlaying);
    m_store->getInGameUserData()->setSceneID(m_nSceneID);
    m_store->getInGameUserData()->m_stUIData = m_ui;
    m_store->GetSelfPlayer()->m_nLevel = m_nSelfLevel;
    LMCommonInfoManager::getInstance()->m_nUnlockCompetitiveLevel = m_nUnlockLevel;
    m_outer->m_SessionCfg = m_session;
    m_outer->m_vecSceneData = m_scenes;
    m_outer->m_mapStringInfo = m_strings;
    m_outer->m_nCurSelectSceneID = m_nCurSelectSceneID;
    m_outer->m_uBuyBeanSceneId = m_uBuyBeanSceneId;
    LMPlayerConfigManager::getInstance()->initSections();
  }
  StoreKeeper(const StoreKeeper&) = delete;
  StoreKeeper& operator=(const StoreKeeper&) = delete;

private:
  LMDataManager* m_store;
  LMOuterGameData* m_outer;
  bool m_bInGame;
  bool m_bPlaying;
  int32_t m_nSceneID;
  LMInGameUserData::IGD_UI_DATA m_ui;
  int32_t m_nSelfLevel;
  int32_t m_nUnlockLevel;
  SESSION_CFG m_session;
  std::vector<LMOneSceneData> m_scenes;
  std::map<uint32_t, std::string> m_strings;
  int32_t m_nCurSelectSceneID;
  uint32_t m_uBuyBeanSceneId;
};

}  // namespace cmdbench
