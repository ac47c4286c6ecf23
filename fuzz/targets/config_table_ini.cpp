// Fuzz target: INI bytes as each table the configuration unit reads itself (strings, sounds,
// voices, levels, scenes, marquee settings). Every count read stays within its bound, and the
// store holds no more entries than the table may give.
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "ConfigScratch.h"
#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/ConfigTableCount.h"
#include "GameLogic/Logic/OuterBaseSection.h"

namespace {

// The tables that only grow (voices, levels, scenes) start empty for every input.
void ForgetGrowingTables(LMOuterGameData& store) {
  store.m_mapSysVoiceData.clear();
  store.m_mapLevelExpData.clear();
  store.m_vecSceneData.clear();
  store.m_mapSceneData.clear();
}

// Every table the run filled and the tables read, so that the run ends with no more
// allocations than it began with.
void ForgetRun(LMOuterGameData& store) {
  ForgetGrowingTables(store);
  store.m_mapStringInfo.clear();
  store.m_mapSoundInfo.clear();
  store.m_vecPlayModeData.clear();
  store.m_vecRoomTypeData.clear();
  lmfuzz::ForgetConfigTables();
}

}  // namespace

LM_FUZZ_TARGET(config_table_ini) {
  if (size > 16384) return 0;
  LMOuterGameData& store = *LMDataManager::GetInstancePtr()->getOuterGameData();
  ForgetGrowingTables(store);
  lmfuzz::WriteTables({"StringInfo", "SoundInfo", "SysVoiceData", "GlobalLevelExp", "SceneInfo", "Marquee"}, data,
                      size);
  NLogic::CBehaviorConfigFile unit;
  unit.parseStringInfo(0);
  unit.parseSoundInfo(0);
  if (!unit.parseSysVoiceData() || !unit.parseGlobalLevelExp(0) || !LMOuterBaseSection::readCfgSceneInfo(true)) {
    __builtin_trap();  // every table is there
  }
  unit.parseMarquee(0);
  const size_t bound = static_cast<size_t>(NLogic::kMaxConfigTableCount);
  if (store.m_mapStringInfo.size() > bound || store.m_mapSoundInfo.size() > bound ||
      store.m_mapSysVoiceData.size() > bound || store.m_mapLevelExpData.size() > bound ||
      store.m_vecSceneData.size() > bound || store.m_vecPlayModeData.size() > bound ||
      store.m_vecRoomTypeData.size() > bound || store.m_mapSceneData.size() > store.m_vecSceneData.size()) {
    __builtin_trap();
  }
  for (const auto& [id, text] : store.m_mapStringInfo) {
    if (text.find('^') != std::string::npos) __builtin_trap();  // every caret became a blank
  }
  ForgetRun(store);
  return 0;
}
