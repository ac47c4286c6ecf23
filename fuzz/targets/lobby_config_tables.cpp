// Fuzz target: INI bytes as each of the lobby's tables (modes, sessions and rooms; common
// information; mission library; mission tabs) through their parsers. Every count stays within
// its bound, every mode's session index and reference point at the same existing session, and
// the lists keep their shapes.
#include <new>
#include <string>
#include <typeinfo>

#include "ConfigScratch.h"
#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/DataContext.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/OuterGameData.h"
#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/ConfigTableCount.h"

namespace {

bool SessionsSound(const SESSION_CFG& cfg, size_t bound) {
  if (cfg.vecSessionBtnCfg.size() > bound || cfg.vecModeBtnCfg.size() > bound || cfg.nDefaultQuickStart < 0) {
    return false;
  }
  for (const MODE_BTN_CFG& mode : cfg.vecModeBtnCfg) {
    if (mode.vecSessionBtnCfgIndex.size() != mode.vecSessionBtnCfgPtr.size()) return false;
    for (size_t i = 0; i < mode.vecSessionBtnCfgIndex.size(); ++i) {
      const int32_t index = mode.vecSessionBtnCfgIndex[i];
      if (index < 0 || static_cast<size_t>(index) >= cfg.vecSessionBtnCfg.size()) return false;
      if (mode.vecSessionBtnCfgPtr[i] != &cfg.vecSessionBtnCfg[static_cast<size_t>(index)]) return false;
    }
  }
  return true;
}

// A value of the table as the last parse read it (not read again).
std::string TableText(const char* table, const char* section, const char* key) {
  LMConfigDataBase* data = ConfigManager::GetInstance()->GetConfigDataEx(table, CONFIG_FILE_INI, false);
  return data != nullptr ? data->getString(section, key, false) : std::string();
}

// Every "/pcpic/" of an address, from the left and not overlapping, became "/": six bytes
// shorter each (a "/" so made may start a new "/pcpic/" with what follows it).
bool AddressSound(const std::string& address, const std::string& stored) {
  if (address.size() <= 1) return true;  // no address: the old one stays
  size_t folders = 0;
  for (size_t at = address.find("/pcpic/"); at != std::string::npos; at = address.find("/pcpic/", at + 7)) ++folders;
  return stored.size() == address.size() - 6 * folders;
}

bool CommonInfoSound(const LMCommonInfoManager& info, const std::string& address, size_t bound) {
  for (const std::string& reason : info.m_vecReportReason) {
    if (reason.empty()) return false;
  }
  return info.m_vecReportReason.size() <= bound && info.m_vecTreasureHuntBtnTips.size() <= bound &&
         info.m_vecRoleTipsInfo.size() <= bound && info.m_vecMoreGamesItem.size() <= bound &&
         info.m_vecTreasureHuntPresentImg.size() == 3 && info.m_nUnlockMatchLevel >= 1 &&
         info.m_nUnlockCompetitiveLevel >= 1 && AddressSound(address, info.m_strNetworkTextureAddress);
}

// The mission store of a run, made new in the same place each time. Some 50 KiB, allocated
// afresh each run it came from pages never touched before (the freed memory waits in the
// address checker's quarantine), and their faults and clearing were a tenth of a run.
class MissionStoreInPlace {
public:
  // Null when stores may not be made.
  DataMission* make() {
    if (!DataContextMayCreate(typeid(DataMission))) return nullptr;
    DataSlot<DataMission>::Destroy();
    auto* store = new (m_storage) DataMission();
    DataSlot<DataMission>::Replace(store);
    return store;
  }
  void drop(DataMission* store) {
    DataSlot<DataMission>::Release(store);
    store->~DataMission();
  }

private:
  alignas(DataMission) unsigned char m_storage[sizeof(DataMission)];
};

}  // namespace

LM_FUZZ_TARGET(lobby_config_tables) {
  if (size > 16384) return 0;
  static MissionStoreInPlace missionStore;
  DataMission* const missionsMade = missionStore.make();
  if (missionsMade == nullptr) return 0;
  lmfuzz::WriteTables({"SessionRoomCfgNew", "CommonInfo", "MissionSysConfig", "MissionSystemTabConfig"}, data, size);
  NLogic::CBehaviorConfigFile unit;
  unit.parseSessionRoomCfg(1);
  unit.parseCommonInfo(1);
  unit.parseMissionSysCfgInfo(1);
  unit.parseMissionSystemTabConfig(1);
  (void)NLogic::CBehaviorConfigFile::getCommonInfoValue("Cobalt", "URL");

  const size_t bound = static_cast<size_t>(NLogic::kMaxConfigTableCount);
  const DataMission& missions = *DataMission::GetInstancePtr();
  if (!SessionsSound(LMDataManager::GetInstancePtr()->getOuterGameData()->m_SessionCfg, bound) ||
      !CommonInfoSound(*LMCommonInfoManager::getInstance(), TableText("CommonInfo", "NetworkTexture", "Address"),
                       bound) ||
      missions.m_stMissionSysInfo.mapMissionSysInfo.size() > bound ||
      missions.m_stMissionSysInfo.vecMissionType.size() > bound || missions.vecDailyLoopMissionSort.size() > size ||
      missions.vecWeeklyMissionSort.size() > size) {
    __builtin_trap();
  }
  // Each input starts from new stores (the protocol map would keep the keys of earlier runs),
  // and the run ends with no more allocations than it began with.
  lmfuzz::ForgetConfigTables();
  LMDataManager::GetInstancePtr()->getOuterGameData()->m_SessionCfg = SESSION_CFG();
  DataSlot<LMCommonInfoManager>::Destroy();
  missionStore.drop(missionsMade);
  return 0;
}
