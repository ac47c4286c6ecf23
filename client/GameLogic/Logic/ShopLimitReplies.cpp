/*
 * Fills the outgoing limit and purchase requests from one account record, and applies two kinds of
 * reply to the shop data. The fill functions write into a request the caller owns and leave the
 * sending to it. The apply functions look at the unpack result first, then bound the reply's own
 * count before walking its array. A buy-limit reply finds its goods by sequence number, while a
 * limit batch hands the shop a remaining count by limit id.
 */
#include "GameLogic/Logic/ShopLimitReplies.h"

#include <algorithm>
#include <cstring>

#include "Data/Sub/ShopData.h"
#include "gen/GameLogic/LimitSvr/LimitMsgPara.h"
#include "gen/GameLogic/MRGetBuyLimitInfo/MRGetBuyLimitInfoPara.h"
#include "gen/GameLogic/MRHighPayLimit/MRHighPayLimitMsgPara.h"
#include "gen/GameLogic/MRPurchaseRestrictionMsgPara/MRPurchaseRestrictionMsgPara.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

// The most entries read from a reply, whatever count it states; neither bound may exceed the size
// of the reply's array.
constexpr int kMaxGoods = 32;
constexpr int kMaxLimits = 128;

// One body serves the check and the report, which are separate message types with the same field
// names.
template <class Request>
void FillPurchase(Request& req, const PurchaseAccount& account, int32_t goodsId, uint32_t clientVersion) {
  // A longer open id is cut to the field, its length with it, so the two always agree.
  const size_t n = std::min(account.openId.size(), sizeof req.szOpenID);
  if (n < account.openId.size()) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "purchase request: an open id of %zu bytes is cut to %zu", account.openId.size(),
           n);
  }
  req.nTransparentLen = 0;
  req.dwUin = account.uin;
  req.iAccountType = account.accountType;
  req.iClientType = account.clientType;
  req.iGameID = account.gameId;
  req.iGoodsID = goodsId;
  req.nOpenIDLen = static_cast<int16_t>(n);
  // The rest of the field is neither cleared nor terminated, so only nOpenIDLen tells where the id
  // ends.
  if (n > 0) std::memcpy(req.szOpenID, account.openId.data(), n);
  req.dwVersion = clientVersion;
}

}  // namespace

void FillBuyLimitRequest(MRGetBuyLimitInfo::CReqGetBuyLimitInfo& req, int32_t clientVersion,
                         const PurchaseAccount& account) {
  req.nTransparentLen = 0;
  std::memset(req.szTransparent, 0, sizeof req.szTransparent);
  req.iClientVer = clientVersion;
  const size_t n = account.openId.size();
  // An open id that is too long is dropped here, not cut as in the purchase requests.
  if (n >= 1 && n <= sizeof req.szOpenID) {
    req.nOpenIDLen = static_cast<int16_t>(n);
    std::memcpy(req.szOpenID, account.openId.data(), n);
  } else {
    req.nOpenIDLen = 0;
  }
  req.iGameID = account.gameId;
  req.iAccountType = account.accountType;
  req.iClientType = account.clientType;
  req.iMallType = 0;
}

void FillPurchaseRequest(MRPurchaseRestrictionMsgPara::CRequestCheckPurchase& req, const PurchaseAccount& account,
                         int32_t goodsId, uint32_t clientVersion) {
  FillPurchase(req, account, goodsId, clientVersion);
}

void FillPurchaseRequest(MRPurchaseRestrictionMsgPara::CRequestReportPurchaseInfo& req, const PurchaseAccount& account,
                         int32_t goodsId, uint32_t clientVersion) {
  FillPurchase(req, account, goodsId, clientVersion);
}

void FillPayLimitRequest(MRHighPayLimit::CRequestQueryPayLimitInfo& req, const PurchaseAccount& account,
                         EPayLimitScene scene) {
  req.dwM_uiUin = account.uin;
  req.iM_iAccountType = account.accountType;
  req.iM_iClientType = account.clientType;
  req.iM_iGameID = account.gameId;
  req.nM_iQueryScene = static_cast<int16_t>(scene);
}

// A discount of 8500 on a price of 1200 gives 10200000 / 10000 = 1020. With 9000 on 300000 the
// product is 2700000000, already past 32 signed bits, before the division brings it to 270000.
float LimitedPrice(int32_t discount, int32_t price) {
  const int64_t product = static_cast<int64_t>(discount) * static_cast<int64_t>(price);
  return static_cast<float>(static_cast<double>(product) / 10000.0);
}

bool ApplyBuyLimits(int unpackResult, const MRGetBuyLimitInfo::CRspGetBuyLimitInfo& rsp, ShopDataManager& shop) {
  if (unpackResult != 0) return false;
  // A negative count becomes 0: nothing changes, yet the reply still counts as applied.
  const int count = std::clamp<int>(rsp.nGoodsInfoCount, 0, kMaxGoods);
  for (int i = 0; i < count; ++i) {
    const MRGetBuyLimitInfo::TGoodsInfo& info = rsp.astGoodsInfo[i];
    const MRGetBuyLimitInfo::TBuyLimitGoodsBaseInfo& base = info.stBuyLimitGoodsBaseInfo;
    const float price = LimitedPrice(base.iDiscount, base.iPrice);
    for (int type = 0; type < ShopDataManager::kShopTypeEnd; ++type) {
      auto found = shop.m_mapGoodData.find(type);
      if (found == shop.m_mapGoodData.end()) continue;
      for (GoodData& good : found->second) {
        if (good.m_nGoodSeq != base.iGoodsIndex) continue;
        good.m_fLimitPrice = price;
        good.m_nLastCountOfLimit = info.iCanBuyCount;
        // Ends the search in this shop type only; the next type may list the same good.
        break;
      }
    }
  }
  return true;
}

bool ApplyLimitBatch(int unpackResult, const LimitSvr::CRspBatchQueryLimitPara& rsp, ShopDataManager& shop) {
  if (unpackResult != 0) return false;
  const int count = std::clamp<int>(rsp.nLimitNum, 0, kMaxLimits);
  for (int i = 0; i < count; ++i) {
    const LimitSvr::TRspQueryLimits& limit = rsp.astRspQueryLimits[i];
    if (limit.wRuleNum == 0) continue;  // no counter was received
    // 32-bit like the counters, wrapping rather than overflowing.
    const int32_t left = static_cast<int32_t>(static_cast<uint32_t>(limit.RuleLimitData[0]) -
                                              static_cast<uint32_t>(limit.CurUserData[0]));
    // With a limit of 5 and 3 used, 2 are left; with 7 used the result is -2, which is handed on
    // as it is.
    shop.updateLastCountOfLimit(static_cast<int32_t>(limit.dwLimitID), left);
  }
  return true;
}

}  // namespace NLogic
