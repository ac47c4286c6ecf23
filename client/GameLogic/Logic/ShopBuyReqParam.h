// A shop purchase as the shop panels and scripts ask for it; the purchase behaviour sends it.
#pragma once

#include <cstdint>

class ShopBuyReqParam {
public:
  int32_t m_nGoodsIndex = -1;
  int32_t m_nQueryLimitGoodsCount = 0;
  int32_t m_nBuyCount = 0;
  // 1 beans, 2 diamonds.
  int32_t m_nMoneyType = 2;
  int32_t m_nShopType = 0;
  // Where the purchase started, for the purchase reports.
  int32_t m_nQuernType = 0;
  int32_t m_nBuyprice = 0;
};
