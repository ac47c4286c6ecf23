// The bag cells' common part.
#include "Source/Scene/Bag/BagCell.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "framework/StringUtil.h"

// Gives the bag's cells their shared helpers: dropping engine schedules, wording a remaining time,
// toggling a named widget and reading lobby text. The time text picks a unit by size and fills the
// number into that unit's lobby format.
bool LMBagCell::stopAllSchedules() {
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
  return true;
}

std::string LMBagCell::formatLeftTimeText(int64_t s) {
  int64_t number = 0;
  int text = 0;
  if (s >= 86400) {
    // Rounds up, but a remainder below 15 seconds is dropped: 86414 gives 1 day and 86415 gives 2.
    // Hours and minutes work alike, so 14 seconds show as 0 minutes.
    number = (s + 86385) / 86400;
    text = kStrItemLeftTime;
  } else if (s < 3600) {
    number = (s + 45) / 60;
    text = kStrMinute;
  } else {
    number = (s + 3585) / 3600;
    text = kStrHour;
  }
  // The format is configuration text: filled by placeholder, never handed to printf.
  const std::string format = lobbyText(text);
  return StringUtil::formatText(format, {static_cast<int>(number)});
}

void LMBagCell::showNamed(cocos2d::ui::Widget* pParent, const char* szName, bool bShow) {
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(pParent, szName), bShow, szName);
}

std::string LMBagCell::lobbyText(int nID) {
  return LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(static_cast<uint32_t>(nID));
}
