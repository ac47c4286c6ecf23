// The deal panel of ranked play: with the show-cards skill (kind 5003) the offered multiple and
// the share type come from the skill's configured value list.
#pragma once

#include <string>
#include <vector>

#include "Display/InGameMain/RecipientDeal.h"

namespace NDisplay {

class CRecipientDealCompetitive : public CRecipientDeal {
public:
  static constexpr int kShareSkillKind = 5003;
  static constexpr int kSkillTable = 14;

  const char* getName() const override { return "class NDisplay::CRecipientDealCompetitive"; }
  void registerEvents() override { CRecipientDeal::registerEvents(); }
  void updateShareMulti(int nDealt) override;
  void onTouchButtonMingPai(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType) override;

  // The skill record's values, empty without the skill or its record.
  static std::vector<int> skillValues();

protected:
  int shareTypeOfMultiple(int nMultiple, const std::string& strLabel) const override;
};

}  // namespace NDisplay
