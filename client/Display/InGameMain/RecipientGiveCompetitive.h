// The play panel of ranked play: the show-cards multiple comes from the player's skill of kind
// 5003 (its configured value list), else the label stays as the layout has it.
#pragma once

#include "Display/InGameMain/RecipientGive.h"

namespace NDisplay {

class CRecipientGiveCompetitive : public CRecipientGive {
public:
  static constexpr int kShareSkillKind = 5003;
  static constexpr int kSkillTable = 14;

  const char* getName() const override { return "class NDisplay::CRecipientGiveCompetitive"; }
  void registerEvents() override { CRecipientGive::registerEvents(); }
  void setMingMultiText(cocos2d::ui::Widget* pWidget) override;
};

}  // namespace NDisplay
