// The treasure hunt's two answers as the panel reads them: the status page (prices, discounts,
// the free gift's wait and the presents of the three gift levels) and a purchase's result (the
// items won, the economy left and the present). Each record is carried by its own parameter.
#pragma once

#include <cstdint>
#include <string>

#include "framework/Event/Param/LMEventParam.h"

// The status page; the defaults stand until a page is copied in.
struct LMXunBaoPageData {
  int32_t iRet = 0;
  int32_t iNormalGiftBuyType = 1;
  int32_t iNormalGiftBuyValue = 0;
  int32_t iHighGiftBuyType = 1;
  int32_t iHighGiftBuyValue = 0;
  int32_t iTopGiftBuyType = 1;
  int32_t iTopGiftBuyValue = 0;
  int32_t iSecondsToTakeNormalGiftForFree = -1;
  int32_t nNormalGiftBuyDiscount = 10000;
  int32_t iNormalGiftDiscountBeginTime = 0;
  int32_t iNormalGiftDiscountEndTime = 0;
  int32_t nHighGiftBuyDiscount = 10000;
  int32_t iHighGiftDiscountBeginTime = 0;
  int32_t iHighGiftDiscountEndTime = 0;
  int32_t nTopGiftBuyDiscount = 10000;
  int32_t iTopGiftDiscountBeginTime = 0;
  int32_t iTopGiftDiscountEndTime = 0;
  int32_t iNormalGiftPresentItemID = 0;
  std::string strNormalGiftDesc;
  int32_t iHighGiftPresentItemID = 0;
  std::string strHighGiftDesc;
  int32_t iTopGiftPresentItemID = 0;
  std::string strTopGiftDesc;
};

// A purchase's result, in the answer's order and widths; what the answer did not carry is 0.
struct LMXunBaoBuyData {
  static constexpr int kMaxItems = 32;
  static constexpr int kMaxDescLen = 256;

  int32_t iRet = 0;
  int32_t iBuyGiftType = 0;
  int32_t iSecondsToTakeNormalGiftForFree = 0;
  int32_t iItemNum = 0;
  int32_t ItemIndex[kMaxItems] = {};
  int32_t ItemCount[kMaxItems] = {};
  int32_t ItemLevel[kMaxItems] = {};
  int32_t ItemColor[kMaxItems] = {};
  int32_t ItemOrder[kMaxItems] = {};
  int32_t iEconomyChangedFlag = 0;
  int32_t iLeftDiamondCount = 0;
  int64_t llLeftBeanCount = 0;
  int16_t nRetDescStrLen = 0;
  char szRetDescStr[kMaxDescLen] = {};
  int32_t iPresentItemID = 0;
  int32_t iPresentCount = 0;
  int32_t iPresentFinalCount = 0;
  int32_t iPresentItemVaildTime = 0;
};

namespace LMFramework {

// The status page of LM_EV_LTU_RSP_XUNBAO_STATUS.
class LMEventParamXunBaoPage : public LMEventParam {
public:
  LMEventParam* Clone() const override;
  LMXunBaoPageData data;
};

// The purchase result of LM_EV_LTU_RSP_XUNBAO_BUY.
class LMEventParamXunBaoBuy : public LMEventParam {
public:
  LMEventParam* Clone() const override;
  LMXunBaoBuyData data;
};

}  // namespace LMFramework
