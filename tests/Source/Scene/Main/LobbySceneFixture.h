// The lobby's bench, on the table scene's: the shipped lobby and table layouts through the real
// reader, the scene manager with the lobby's and the table's creators, recording units for what
// the lobby asks of the game logic (player information, retention, customised configuration,
// newbie requests, statistics, marquee), named handlers for the UI event centre and the game
// logic, an in-app command handler, a facade carrying the launcher's user id, and the writable
// folder for "GameAppInfo.ini" and "LaunchLocal.ini". Every request lands in the log.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/BankruptCareInfoManager.h"
#include "Display/Logic/DisplayServices.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameSceneFixture.h"
#include "Source/GUI/NewbieGuideController.h"
#include "Source/Scene/Main/LobbyScene.h"
#include "sdk/DirUtil.h"

namespace gamescenetest {

class LobbyPlayerInfoUnit : public LMFramework::CLogicUnit,
                            public NLogic::ILobbyPlayerInfo,
                            public NLogic::IPlayerInfoEvents {
public:
  void requestReliefFunds() override { Note("relief funds"); }
  void clearCachedRecordFlags() override { Note("clear record flags"); }
  void QueryInfoBitFlag(int64_t queryFlag) override { Note("query " + std::to_string(queryFlag)); }
  void OnFetchSelfInfo(int, const std::string&, int, const std::string&) override {}
};

class RetentionUnit : public LMFramework::CLogicUnit, public NLogic::ILobbyRetention {
public:
  void requestEcSysInfo() override { Note("ec sys info"); }
  void checkRetentionTips(bool bFlag) override { Note(std::string("retention tips ") + (bFlag ? "1" : "0")); }
};

// The configuration-file unit: customised-configuration requests and the developer switches.
class ConfigUnit : public LMFramework::CLogicUnit,
                   public NLogic::ICustomizedConfigRequest,
                   public NLogic::IClientTestKeys {
public:
  void requestCustomizedConfig(const std::vector<int32_t>& entries) override {
    std::string line = "config";
    for (int32_t entry : entries) line += " " + std::to_string(entry);
    Note(line);
  }
  bool hasClientTestKey(const std::string& key) override { return testKeys.count(key) != 0; }
  // The switches on (cleared by the bench's tear-down).
  static inline std::set<std::string> testKeys;
};

class NewbieUnit : public LMFramework::CLogicUnit, public NLogic::INewbieRequests {
public:
  void onReqGuideFinish(int nStep, uint8_t cValue, int nValue, const void*) override {
    Note("guide finish " + std::to_string(nStep) + " " + std::to_string(cValue) + " " + std::to_string(nValue));
  }
  void onReqChooseAvatar(int nAvatar) override { Note("avatar " + std::to_string(nAvatar)); }
};

class FakeUrls : public ILMFakeUrlHandler {
public:
  bool handleUrl(const std::string&) override { return true; }
  int go(const std::string& command, int nFlag) override {
    Note("go " + command + " " + std::to_string(nFlag));
    return 0;
  }
};

class LobbySceneFixture : public GameSceneFixture {
protected:
  LobbySceneFixture() { m_resources = LM_RESOURCE_DIR; }
  void SetUp() override {
    g_moreUnits = [](StandInUnits& units) {
      units.addUnit(new LobbyPlayerInfoUnit(), NLogic::ILobbyPlayerInfo::kUnitName);
      units.addUnit(new RetentionUnit(), NLogic::ILobbyRetention::kUnitName);
      units.addUnit(new ConfigUnit(), NLogic::ICustomizedConfigRequest::kUnitName);
      units.addUnit(new NewbieUnit(), NLogic::INewbieRequests::kUnitName);
    };
    GameSceneFixture::SetUp();
    LMOuterMainScene::resetOnceDuties();
    m_manager->registerScene(LMOuterMainScene::kSceneName, &LMOuterMainScene::create);
    NDisplay::DisplayServices::fakeUrlHandler = &urls;
    facade.setOpenId("OPEN-77");
    facade.setPlatformId(10001);
    mainUI = std::make_unique<NamedHandler>("lm_mainUI");
    gameLogic = std::make_unique<NamedHandler>("lm_GameLogic");
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_mapStringInfo[LMOuterMainScene::kVersionStringId] = "版本";
  }
  void TearDown() override {
    mainUI.reset();
    gameLogic.reset();
    GameSceneFixture::TearDown();
    NDisplay::DisplayServices::fakeUrlHandler = nullptr;
    LMDataManager* store = LMDataManager::GetInstancePtr();
    store->m_bIsNewbie = false;
    store->m_avatarCnt = 0;
    ConfigUnit::testKeys.clear();
    store->getBankruptCareInfoManager()->setTaoDouStatus(0);
    LMOuterMainScene::resetOnceDuties();
  }
  // Shows the lobby through the manager (the cached one after the first time), one frame on.
  LMOuterMainScene* enterLobby() {
    m_manager->replaceScene(LMOuterMainScene::kSceneName);
    step();
    return dynamic_cast<LMOuterMainScene*>(director()->getRunningScene());
  }
  // A fresh process's lobby: the duties forgotten, a new lobby in the cache.
  void freshProcess() {
    runEmptyScene();
    LMOuterMainScene::resetOnceDuties();
    m_manager->preloadScene(LMOuterMainScene::kSceneName);
    log.clear();
  }
  std::string appInfo(const char* section, const char* key) {
    LMConfigDataBase* info = ConfigManager::GetInstance()->GetConfigData(
        DirUtil::getWritableDir() + LMOuterMainScene::kAppInfoFile, CONFIG_FILE_INI, true);
    return info ? info->getString(section, key, false) : "<no file>";
  }

  FakeUrls urls;
  NovaGameService facade;
  std::unique_ptr<NamedHandler> mainUI;
  std::unique_ptr<NamedHandler> gameLogic;
};

}  // namespace gamescenetest
