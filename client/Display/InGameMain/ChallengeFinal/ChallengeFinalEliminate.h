// The elimination board of the match final.
#pragma once

#include "Display/InGameMain/ChallengeFinal/ChallengeFinalBase.h"

namespace NDisplay {

// The player dropped out: the rank reached and the close button.
class CChallengeFinalEliminate : public CChallengeFinalBase {
public:
  void init(CRecipientChallengeFinal* pOwner, cocos2d::ui::Layout* pFinalRoot) override;
  void show() override;
  void fillValue() override;
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
};

}  // namespace NDisplay
