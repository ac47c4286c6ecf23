// The podium board of the match final.
#pragma once

#include "Display/InGameMain/ChallengeFinal/ChallengeFinalBase.h"

namespace NDisplay {

// Places 1 to 3 of a match the player may go on from: medal, title and rewards.
class CChallengeFinalTop : public CChallengeFinalBase {
public:
  static constexpr int kGlowEffectTag = 1000052;
  static constexpr int kRibbonEffectTag = 1000053;

  void init(CRecipientChallengeFinal* pOwner, cocos2d::ui::Layout* pFinalRoot) override;
  void show() override;
  void hide() override;
  void fillValue() override;
};

}  // namespace NDisplay
