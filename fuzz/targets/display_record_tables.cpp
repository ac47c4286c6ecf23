// Fuzz target: one binary record table file of any bytes as each of the display tables (the
// version-update guides, the configured marquees, the explanation blocks and their paragraphs).
// Loads and refusals stay inside the data; no table yields more entries than it has rows, and
// no configured marquee text is longer than its room.
#include <string>

#include "ConfigScratch.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/CommonTipsConfig.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"

LM_FUZZ_TARGET(display_record_tables) {
  if (size > 65536) return 0;
  const std::string& folder = lmfuzz::RecordTableScratchFolder();
  const int tables[] = {RES_TABLE_EXPLANATION, RES_TABLE_EXPLANATION_PARAGRAPH, RES_TABLE_VER_UPDATE_ILLUSTRATION,
                        RES_TABLE_MARQUEE};
  for (int id : tables) lmfuzz::WriteInput(folder + s_AllResTable[id].fileName, data, size);

  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  outer->m_vecVerUpdateIllustration.clear();
  LMMarqueeDataManager* marquees = LMMarqueeDataManager::getInstance();
  marquees->reset();
  LMCommonTipsConfig::getInstance().clear();
  if (LMConfigMgr* records = LMConfigMgr::GetInstance()) records->UnloadTable(RES_TABLE_VER_UPDATE_ILLUSTRATION);
  NLogic::CBehaviorConfigFile unit;
  unit.parseVerUpdateIllustration(0);
  unit.parseMarqueeBin(0);
  unit.parseExplanation(0);
  unit.parseExplanation(0);

  // Every row takes at least one byte of the file.
  if (outer->m_vecVerUpdateIllustration.size() > size || marquees->m_vecMarqueeItem.size() > size ||
      static_cast<size_t>(marquees->m_nMarqueeCount) > size || LMCommonTipsConfig::getInstance().size() > size)
    __builtin_trap();
  for (const auto& item : marquees->m_vecMarqueeItem) {
    if (item->strContent.size() > 256 || item->nType != 1) __builtin_trap();
  }
  for (const VerUpdateIllustrationItem& guide : outer->m_vecVerUpdateIllustration) {
    // A range needs its two brackets, a "-" and a separator at least.
    if (guide.vecVersionRange.size() * 4 > guide.strVersionRanges.size() + 1) __builtin_trap();
  }
  return 0;
}
