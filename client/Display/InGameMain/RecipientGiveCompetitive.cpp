/*
 * Writes the last value of the own player's skill list onto the label, and returns with the text
 * untouched if the label or the skill is absent.
 */
#include "Display/InGameMain/RecipientGiveCompetitive.h"

#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableWidgets.h"
#include "engine/ui/Label.h"

namespace NDisplay {

void CRecipientGiveCompetitive::setMingMultiText(cocos2d::ui::Widget* pWidget) {
  auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(pWidget, "CLab_MingMulti"));
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMPlayerData* self = store ? store->GetPlayerDataByViewChair(0) : nullptr;
  const int32_t skill = self ? self->GetSkillID(kShareSkillKind) : 0;
  if (!label || skill == 0) return;
  const std::vector<int32_t> multiples = tablewidgets::ShareSkillMultiples(skill);
  // Only the last entry counts: a list of 2, 3, 5 gives "x5", and an empty list writes nothing.
  if (!multiples.empty()) label->setText("x" + std::to_string(multiples.back()));
}

}  // namespace NDisplay
