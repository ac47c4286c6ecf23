// Fuzz target: the reminder table and the player's own file of any bytes (one downloaded, one
// on the player's disk). The entries' two maps stay the same size, names stay unique, the
// changed list holds each entry once, and no entry is its own ancestor.
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <string>

#include "ConfigScratch.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RemindWareData.h"
#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorRemindWare.h"
#include "GameLogic/Logic/LocalDataFile.h"

LM_FUZZ_TARGET(remind_config) {
  if (size > 65536) return 0;
  const std::string& config = lmfuzz::ConfigScratchFolder();
  lmfuzz::WriteInput(config + "RemindConfig.ini", data, size);
  const std::string local = NLogic::LocalDataFilePath(LMDataManager::GetInstancePtr()->GetSelfPlayer()->GetPlayerUin());
  if (local.empty()) return 0;
  mkdir(local.substr(0, local.rfind('/')).c_str(), 0700);
  lmfuzz::WriteInput(local, data, size);

  CRemindWareData* reminders = CRemindWareData::getInstance();
  reminders->clear();
  NLogic::CBehaviorRemindWare unit;
  unit.loadRemindConfigData();
  unit.loadLocalData();
  unit.loadRemindConfigData();  // a second copy rebuilds in place
  unit.update(NLogic::CBehaviorRemindWare::kCheckSeconds);

  if (reminders->m_mapIndexToItem.size() != reminders->m_mapNameToIndex.size()) __builtin_trap();
  if (reminders->m_mapIndexToItem.size() > size) __builtin_trap();
  std::set<TRemindWareItem*> changed(reminders->m_vecChangedItems.begin(), reminders->m_vecChangedItems.end());
  if (changed.size() != reminders->m_vecChangedItems.size()) __builtin_trap();
  for (const auto& [index, item] : reminders->m_mapIndexToItem) {
    if (item == nullptr || item->m_setChildren.count(item) != 0) __builtin_trap();
    if (reminders->m_mapNameToIndex.at(item->strName) != index) __builtin_trap();
    (void)item->hasRemind();  // ends: the tree has no loop
  }
  reminders->clear();
  return 0;
}
