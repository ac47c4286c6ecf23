// Fuzz target: the same bytes as the avatar record table and as the avatar level-up text
// table. Every avatar sits under its own id with a sex of "F" or "M" and action names without
// "_", and every level sits under the key its avatar id and level make.
#include <string>

#include "ConfigScratch.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/AvatarBaseData.h"
#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"

LM_FUZZ_TARGET(avatar_tables) {
  if (size > 65536) return 0;
  const std::string& config = lmfuzz::ConfigScratchFolder();
  lmfuzz::WriteInput(lmfuzz::RecordTableScratchFolder() + s_AllResTable[RES_TABLE_AVATAR].fileName, data, size);
  lmfuzz::WriteInput(config + "Avatar_levelup", data, size);
  if (LMConfigMgr* records = LMConfigMgr::GetInstance()) records->UnloadTable(RES_TABLE_AVATAR);

  NLogic::CBehaviorConfigFile unit;
  unit.parseAvatarConfig(0);
  unit.readAvatarLevelup(0);

  for (const auto& [id, item] : LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig) {
    if (item.nAvatarID != id || (item.cAvatarSex != 'F' && item.cAvatarSex != 'M')) __builtin_trap();
    for (const std::string& name : item.nConfigActionName) {
      if (name.find('_') != std::string::npos) __builtin_trap();
    }
  }
  for (const auto& [key, level] : getConfigMap()) {
    if (key != avatarLevelKey(level.nAvatarID, level.nLevel)) __builtin_trap();
  }
  return 0;
}
