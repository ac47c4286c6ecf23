// The sign-in answer's reward lines.
#include "Display/OuterMain/DailyReward/DailyRewardGetReward.h"

#include <vector>

#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "sdk/Log/LMLog.h"

void CDailyRewardGetReward::init(cocos2d::ui::Widget* pRoot, NDisplay::IProvider* pProvider,
                                 IRecipientOuterDailyReward* pOwner) {
  CDailyRewardGroupMember::init(pRoot, pProvider, pOwner);
}

void CDailyRewardGetReward::buildReward(int nDay, int nDaysNeeded, int nValue,
                                        LMFramework::LMEventParamGetReward& param) const {
  std::vector<CDailyRewardItem> lines;
  if (m_pData) {
    if (const CDailyRewardCell* cell = m_pData->getDayCell(nDay))
      lines.insert(lines.end(), cell->vecItems.begin(), cell->vecItems.end());
    for (const CDailyRewardCumulative& total : m_pData->m_vecCumulative) {
      if (total.nDays != nDaysNeeded) continue;
      lines.insert(lines.end(), total.vecItems.begin(), total.vecItems.end());
      break;
    }
  }
  // The popup shows four lines; the rest would be written past its arrays.
  if (lines.size() > static_cast<size_t>(LMFramework::LMEventParamGetReward::kMaxItems)) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[CDailyRewardGetReward::showReward]: %d reward lines, %d shown",
           static_cast<int>(lines.size()), LMFramework::LMEventParamGetReward::kMaxItems);
    lines.resize(LMFramework::LMEventParamGetReward::kMaxItems);
  }
  LMItemInfoConfig* config = LMItemInfoConfig::getInstance();
  for (size_t i = 0; i < lines.size(); ++i) {
    param.nItemNum[i] = lines[i].nValue2;
    param.nItemID[i] = lines[i].nValue1;
    param.strItemName[i] = config ? config->getName(static_cast<uint32_t>(lines[i].nValue1)) : std::string();
  }
  param.nItemCount = static_cast<int32_t>(lines.size());
  param.nBonusPercent = nValue;
}

void CDailyRewardGetReward::showReward(int nDay, int nDaysNeeded, int nValue) {
  LMFramework::LMEventParamGetReward param;
  buildReward(nDay, nDaysNeeded, nValue, param);
  if (m_pOwner) m_pOwner->showRewardEffect(&param);
}
