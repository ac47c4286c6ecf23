// NLogic::CBehaviorServerAccess keeps the player's configuration sections (newbie-guide
// progress, unlock marks, background, in-game tips) in step between memory, a per-player INI
// cache in the writable folder and the player-configuration service: after login it loads the
// cache and pulls the sections not yet final; it stores a section on the server when asked;
// each pull reply is merged, cached and announced (100174).
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "GameLogic/Logic/PlayerConfigSave.h"
#include "framework/Logic/Behavior.h"

class LMPlayerConfig;

namespace LogicServicePlayerConfig {
struct CRspManipulatePlayerConfig;
}

namespace NLogic {

class CBehaviorServerAccess : public LMFramework::CBehavior, public IPlayerConfigSaver {
public:
  static constexpr const char* kUnitName = IPlayerConfigSaver::kUnitName;
  static constexpr int kPlayerConfigMsgId = 16065;
  static constexpr uint8_t kPlayerConfigService = 160;
  static constexpr int kTimeoutMs = 8000;
  // The developer switch that pulls the unlock section at about one login in four.
  static constexpr const char* kCompetitiveNewbieKey = "CompetitiveNewbie";

  CBehaviorServerAccess();

  void registerEvents() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;

  // The unit's look-up of the section writer: writes that section to its cache file.
  void savePlayerConfigModule(int type) override { saveDataToDisk(type); }

  // Loads the cache, then pulls every section whose local state is not final.
  void checkServerData();
  // Every section to its cache file.
  void writeModulesToIni();
  // One section to its cache file; false (logged) for a type the store does not hold.
  bool saveDataToDisk(int type);
  // Every section from its cache file, overwriting what memory holds of the keys found.
  void loadDataFromDisk();
  // The cache file of a section of the current player.
  static std::string cachePath(const LMPlayerConfig& section);

  // The generator of the switch's draw, seeded once when made; tests fix it.
  void setRandomSeed(uint32_t seed) { m_random.seed(seed); }

private:
  int onCheckServerData(int nEventID, LMFramework::LMEventParam* pParam);
  int onSetPlayerConfigModuleReq(int nEventID, LMFramework::LMEventParam* pParam);
  void sendPlayerConfigReq(int32_t cmd, bool keyByClientType, int32_t type, const char* data, int length);
  void onRspPlayerConfigAccess(int nResult, const NOVA::CUnknowMsgPara* pMsg);
  void rspGetPlayerConfigData(const LogicServicePlayerConfig::CRspManipulatePlayerConfig& rsp);
  void rspSetPlayerConfigData(const LogicServicePlayerConfig::CRspManipulatePlayerConfig& rsp);
  bool drawCompetitiveNewbie();

  std::mt19937 m_random;
};

}  // namespace NLogic
