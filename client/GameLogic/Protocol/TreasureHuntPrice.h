// The price the treasure hunt asks for a gift tier of its status page: the list price, or the
// discounted one while the tier's discount window is open on the wall clock.
#pragma once

#include <cstdint>

namespace LogicServiceTreasureHuntForClient {
struct CRspTreasurePage;
}

namespace Protocol {

// The tiers a buy names: the three gifts, and the normal gift taken for free.
enum TreasureGiftType : int32_t { kTreasureNormal = 1, kTreasureHigh = 2, kTreasureTop = 3, kTreasureFree = 4 };

// The discount is in ten-thousandths. It applies while it is below 10,000 and not negative, the
// time (seconds since 1970) is after `begin` and, unless `end` is 0, before `end`: the price is
// then the list price times the discount divided by 10,000, the product taken in 64 bits so no
// price and discount overflow it. Otherwise the list price.
int32_t DiscountedTreasurePrice(int32_t listPrice, int16_t discount, int32_t begin, int32_t end, int64_t nowSeconds);

// The price of a tier of the page now (lm::WallMs): 0 for the free gift, -1 for an unknown tier.
int32_t TreasureTierPrice(const LogicServiceTreasureHuntForClient::CRspTreasurePage& page, int32_t giftType);

}  // namespace Protocol
