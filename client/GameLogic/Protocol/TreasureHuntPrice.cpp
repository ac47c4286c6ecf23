#include "GameLogic/Protocol/TreasureHuntPrice.h"

#include "gen/GameLogic/LogicServiceTreasureHuntForClient/TreasureHuntForClientMsgPara.h"
#include "platform/Clock.h"

namespace Protocol {

namespace {
constexpr int64_t kNoDiscount = 10000;
}

int32_t DiscountedTreasurePrice(int32_t listPrice, int16_t discount, int32_t begin, int32_t end, int64_t nowSeconds) {
  const bool open = discount >= 0 && discount < kNoDiscount && nowSeconds > begin && (end == 0 || nowSeconds < end);
  if (!open) return listPrice;
  // |listPrice × discount / 10000| stays below |listPrice|: the quotient fits 32 bits.
  return static_cast<int32_t>(static_cast<int64_t>(listPrice) * discount / kNoDiscount);
}

int32_t TreasureTierPrice(const LogicServiceTreasureHuntForClient::CRspTreasurePage& page, int32_t giftType) {
  const int64_t now = lm::WallMs() / 1000;
  switch (giftType) {
    case kTreasureNormal:
      return DiscountedTreasurePrice(page.iNormalGiftBuyValue, page.nNormalGiftBuyDiscount,
                                     page.iNormalGiftDiscountBeginTime, page.iNormalGiftDiscountEndTime, now);
    case kTreasureHigh:
      return DiscountedTreasurePrice(page.iHighGiftBuyValue, page.nHighGiftBuyDiscount, page.iHighGiftDiscountBeginTime,
                                     page.iHighGiftDiscountEndTime, now);
    case kTreasureTop:
      return DiscountedTreasurePrice(page.iTopGiftBuyValue, page.nTopGiftBuyDiscount, page.iTopGiftDiscountBeginTime,
                                     page.iTopGiftDiscountEndTime, now);
    case kTreasureFree: return 0;
    default: return -1;
  }
}

}  // namespace Protocol
