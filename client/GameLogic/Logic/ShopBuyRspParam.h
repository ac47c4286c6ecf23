// The answer of a shop purchase sent over HTTP, as the purchase behaviour hands it to the UI.
#pragma once

#include <cstdint>
#include <string>

class ShopBuyRspParam {
public:
  uint32_t m_nIndex = 0;
  // Not in the answer: the purchase behaviour sets 1 or 2 by the request it answers.
  int32_t m_nMoneyType = 2;
  int32_t m_nQueryLimitGoodsCount = 0;
  int32_t m_nAlreadyBuyCount = 0;
  int32_t m_nMaxBuyCount = 0;
  int32_t m_nSeq = 0;
  uint32_t m_nleftdiamond = 0;
  int64_t m_n64LeftBean = 0;
  std::string m_strTips;
  uint32_t m_nBuyTime = 0;
  uint32_t m_nValidTime = 0;
  int32_t m_nItemCount = 0;
  int32_t m_nShopType = 0;
};

namespace NLogic {

// Reads the answer's JSON object into `out`, each key only when its value has the expected
// type (others leave their field), and returns its "ret": -1 when that is missing or no
// integer, and when the text is no JSON object (then `out` is left as it was).
int FillShopBuyRsp(const std::string& json, ShopBuyRspParam& out);

}  // namespace NLogic
