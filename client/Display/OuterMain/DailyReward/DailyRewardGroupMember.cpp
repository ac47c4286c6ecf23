// The views' shared initialisation and item names.
#include "Display/OuterMain/DailyReward/DailyRewardGroupMember.h"

#include "Data/Sub/ItemInfoConfig.h"

void CDailyRewardGroupMember::init(cocos2d::ui::Widget* pRoot, NDisplay::IProvider* pProvider,
                                   IRecipientOuterDailyReward* pOwner) {
  m_pRoot = pRoot;
  m_pProvider = pProvider;
  m_pOwner = pOwner;
}

std::string CDailyRewardGroupMember::getItemName(int nItemId) const {
  LMItemInfoConfig* config = LMItemInfoConfig::getInstance();
  if (!config || !config->find(static_cast<uint32_t>(nItemId))) return m_strEmpty;
  return config->getName(static_cast<uint32_t>(nItemId));
}
