// The reward-display parameter: up to four rewarded items for the reward popups.
#pragma once

#include <cstdint>
#include <string>

#include "framework/Event/Param/LMEventParam.h"

namespace LMFramework {

class LMEventParamGetReward : public LMEventParam {
public:
  static constexpr int kMaxItems = 4;

  LMEventParamGetReward();

  // Every number 0, fAutoCloseSec -1.0, every text empty, nSourceID null.
  void reset();
  // A full copy, so a queued reward still shows its items (the popup would show nothing).
  LMEventParam* Clone() const override;

  // Who asked for the popup; the popup echoes it in pParam of its finish event, where the
  // asker recognises itself. An object's address, so it is pointer-sized.
  void* nSourceID = nullptr;
  int32_t nItemCount = 0;            // items used, 1 to kMaxItems
  int32_t nItemNum[kMaxItems] = {};  // amount of each item
  int32_t nItemID[kMaxItems] = {};   // item id of each item; 0 is a reward pack
  std::string strItemName[kMaxItems];
  int32_t nBonusPercent = 0;
  std::string strDesc;
  int32_t nShowType = 0;        // title variant
  int32_t nShowParam = 0;       // not read by the popups
  float fAutoCloseSec = -1.0f;  // 0 or less: the popup stays until closed
  std::string strExtra;         // not read by the popups
  int32_t bWelfareReward = 0;   // the welfare (exchange) variant of the popup
  std::string strWelfareIcon;
  std::string strWelfareName;
  std::string strWelfareTips;
};

}  // namespace LMFramework
