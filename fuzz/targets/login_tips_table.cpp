// Fuzz target: the login scene's tips table from any INI bytes. With a fixed draw the tip is
// the "str" of the drawn entry, and a count of 0 or below gives no tip; a huge count is never
// walked.
#include <random>
#include <string>

#include "ConfigScratch.h"
#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorLogin.h"
#include "framework/DirUtil.h"

LM_FUZZ_TARGET(login_tips_table) {
  if (size > 16384) return 0;
  (void)lmfuzz::ConfigScratchFolder();
  const std::string path = DirUtil::getResourceDir() + "Config/Tips_OL.ini";
  lmfuzz::WriteInput(path, data, size);
  LMConfigDataBase* table = ConfigManager::GetInstance()->GetConfigData(path, CONFIG_FILE_INI, true);
  if (table == nullptr) __builtin_trap();
  constexpr uint32_t kSeed = 4242;
  NLogic::CBehaviorLogin unit;
  unit.setRandomSeed(kSeed);
  const std::string tip = unit.getRandomTips();
  const int count = table->getIntValue("Tips", "Count", false, 0);
  if (count <= 0) {
    if (!tip.empty()) __builtin_trap();
    return 0;
  }
  std::mt19937 draw(kSeed);
  const uint32_t pick = (draw() & 0x7FFFFFFFu) % static_cast<uint32_t>(count);
  if (tip != table->getString("Tips" + std::to_string(pick + 1), "str", false)) __builtin_trap();
  return 0;
}
