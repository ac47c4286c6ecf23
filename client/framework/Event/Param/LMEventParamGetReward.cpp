// The reward-display parameter: defaults and its full copy.
#include "framework/Event/Param/LMEventParamGetReward.h"

namespace LMFramework {

// Gives a new object and a reused one the same starting state by running reset() from the
// constructor. Clone uses the implicit copy constructor, so a new field reaches clones by itself
// but must be added to reset() by hand.
LMEventParamGetReward::LMEventParamGetReward() { reset(); }

void LMEventParamGetReward::reset() {
  m_nResultID = 0;
  nSourceID = nullptr;
  nItemCount = 0;
  for (int i = 0; i < kMaxItems; ++i) {
    nItemNum[i] = 0;
    nItemID[i] = 0;
    strItemName[i].clear();
  }
  nBonusPercent = 0;
  strDesc.clear();
  nShowType = 0;
  nShowParam = 0;
  fAutoCloseSec = -1.0f;
  strExtra.clear();
  bWelfareReward = 0;
  strWelfareIcon.clear();
  strWelfareName.clear();
  strWelfareTips.clear();
}

// nSourceID is copied as an address only, so the clone and the original name the same asker.
LMEventParam* LMEventParamGetReward::Clone() const { return new LMEventParamGetReward(*this); }

}  // namespace LMFramework
