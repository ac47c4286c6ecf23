// The rank board of the match final.
#pragma once

#include "Display/InGameMain/ChallengeFinal/ChallengeFinalBase.h"

namespace NDisplay {

// A placed finisher off the podium: rank, rewards, nickname, match and date, revealed as the
// board's timeline reaches them.
class CChallengeFinalOther : public CChallengeFinalBase {
public:
  static constexpr int kCupEffectTag = 1001021;
  static constexpr int kRankEffectTag = 1001023;

  ~CChallengeFinalOther() override;
  void init(CRecipientChallengeFinal* pOwner, cocos2d::ui::Layout* pFinalRoot) override;
  void show() override;
  void onAnimationFinish(const std::string& animation, const std::string& layout) override;
  void fillValue() override;
};

}  // namespace NDisplay
