/*
 * Puts the own player's skill values in place of the base deal panel's multiple, with list
 * positions 0 to 4 standing for types 5 down to 1 both when the label is written and when it is
 * read back.
 */
#include "Display/InGameMain/RecipientDealCompetitive.h"

#include <cstdlib>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Display/InGameMain/TableWidgets.h"
#include "engine/ui/Label.h"

namespace NDisplay {
namespace {

int32_t ownShareSkill() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMPlayerData* self = store ? store->GetPlayerDataByViewChair(0) : nullptr;
  return self ? self->GetSkillID(CRecipientDealCompetitive::kShareSkillKind) : 0;
}

}  // namespace

std::vector<int> CRecipientDealCompetitive::skillValues() {
  const std::vector<int32_t> values = tablewidgets::ShareSkillMultiples(ownShareSkill());
  return std::vector<int>(values.begin(), values.end());
}

void CRecipientDealCompetitive::updateShareMulti(int nDealt) {
  int multiple = shareMultipleFor(nDealt);
  const std::vector<int> values = skillValues();
  // Type 5 reads position 0, type 3 position 2. A base multiple above 5 wraps to a huge unsigned
  // index, fails the size check and is shown unchanged.
  const size_t index = static_cast<size_t>(5 - multiple);
  if (values.size() > index) multiple = values[index];
  if (m_pMultypleLabel) m_pMultypleLabel->setText("x" + std::to_string(multiple));
}

void CRecipientDealCompetitive::onTouchButtonMingPai(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) CRecipientDeal::onTouchButtonMingPai(pSender, nType);
}

// Takes the multiple from the label, not the first argument: "x8" gives 8, and 8 at position 1
// gives type 4. An unlisted value goes to the base.
int CRecipientDealCompetitive::shareTypeOfMultiple(int, const std::string& strLabel) const {
  const size_t x = strLabel.find('x');
  const int multiple = x == std::string::npos ? 0 : std::atoi(strLabel.c_str() + x + 1);
  const std::vector<int> values = skillValues();
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i] == multiple && i < 5) return 5 - static_cast<int>(i);
  return CRecipientDeal::shareTypeOfMultiple(multiple, strLabel);
}

}  // namespace NDisplay
