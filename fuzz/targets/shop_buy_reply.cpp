// Fuzz target: the JSON answer of a shop purchase read into its record. A text that is no JSON
// object leaves the record as it was and gives -1; reading the same text twice gives the same
// record.
#include <string>

#include "FuzzTarget.h"
#include "GameLogic/Logic/ShopBuyRspParam.h"

namespace {
bool SameShopBuyRsp(const ShopBuyRspParam& a, const ShopBuyRspParam& b) {
  return a.m_nIndex == b.m_nIndex && a.m_nMoneyType == b.m_nMoneyType &&
         a.m_nQueryLimitGoodsCount == b.m_nQueryLimitGoodsCount && a.m_nAlreadyBuyCount == b.m_nAlreadyBuyCount &&
         a.m_nMaxBuyCount == b.m_nMaxBuyCount && a.m_nSeq == b.m_nSeq && a.m_nleftdiamond == b.m_nleftdiamond &&
         a.m_n64LeftBean == b.m_n64LeftBean && a.m_strTips == b.m_strTips && a.m_nBuyTime == b.m_nBuyTime &&
         a.m_nValidTime == b.m_nValidTime && a.m_nItemCount == b.m_nItemCount && a.m_nShopType == b.m_nShopType;
}
}  // namespace

LM_FUZZ_TARGET(shop_buy_reply) {
  if (size > 65536) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  ShopBuyRspParam first;
  const int ret = NLogic::FillShopBuyRsp(text, first);
  ShopBuyRspParam second;
  if (NLogic::FillShopBuyRsp(text, second) != ret || !SameShopBuyRsp(first, second)) __builtin_trap();
  const ShopBuyRspParam untouched;
  if (first.m_nMoneyType != 2) __builtin_trap();  // never in the answer
  if (text.find('{') == std::string::npos && (ret != -1 || !SameShopBuyRsp(first, untouched))) __builtin_trap();
  return 0;
}
