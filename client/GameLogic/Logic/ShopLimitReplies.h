// What the items and purchase behaviours make of the shop's limit and purchase messages: the
// buy-limit, purchase and pay-limit requests they send, the limited goods and limit batches applied to
// the shop data, and the JSON answer of a purchase read into its record.
#pragma once

#include <cstdint>
#include <string>

class ShopDataManager;

namespace MRGetBuyLimitInfo {
struct CReqGetBuyLimitInfo;
struct CRspGetBuyLimitInfo;
}  // namespace MRGetBuyLimitInfo
namespace LimitSvr {
struct CRspBatchQueryLimitPara;
}
namespace MRHighPayLimit {
struct CRequestQueryPayLimitInfo;
}
namespace MRPurchaseRestrictionMsgPara {
struct CRequestCheckPurchase;
struct CRequestReportPurchaseInfo;
}  // namespace MRPurchaseRestrictionMsgPara

namespace NLogic {

// The account values the requests carry.
struct PurchaseAccount {
  uint32_t uin = 0;
  int32_t accountType = 0;
  int32_t clientType = 0;
  int32_t gameId = 0;
  std::string openId;
};

// The buy-limit request: the client's version, the open id when it is 1 to 128 bytes long
// (else none), mall 0, the transparent bytes cleared.
void FillBuyLimitRequest(MRGetBuyLimitInfo::CReqGetBuyLimitInfo& req, int32_t clientVersion,
                         const PurchaseAccount& account);
// The purchase check and report: an open id longer than the 48 bytes the request holds is cut
// to them, with a matching length.
void FillPurchaseRequest(MRPurchaseRestrictionMsgPara::CRequestCheckPurchase& req, const PurchaseAccount& account,
                         int32_t goodsId, uint32_t clientVersion);
void FillPurchaseRequest(MRPurchaseRestrictionMsgPara::CRequestReportPurchaseInfo& req, const PurchaseAccount& account,
                         int32_t goodsId, uint32_t clientVersion);

// Why the day's pay limit is asked for.
enum class EPayLimitScene : int16_t {
  ShopCheck = 0,          // the shop's purchase checker
  AfterPayPage = 1,       // the diamond shop's payment page has returned a result
  AfterLimitRefused = 2,  // the client's own limit check refused a payment
};

// The pay-limit query: the account's number, kinds and game id, and why it is asked.
void FillPayLimitRequest(MRHighPayLimit::CRequestQueryPayLimitInfo& req, const PurchaseAccount& account,
                         EPayLimitScene scene);

// The price of a good with its discount in ten-thousandths (the product taken in 64 bits).
float LimitedPrice(int32_t discount, int32_t price);

// Applies a buy-limit reply whose unpack gave 0 (else nothing), good by good, at most 32: in
// every shop type the first good of the reply's sequence number gets the limited price and the
// remaining count. Answers whether the reply was applied.
bool ApplyBuyLimits(int unpackResult, const MRGetBuyLimitInfo::CRspGetBuyLimitInfo& rsp, ShopDataManager& shop);
// Applies a limit batch whose unpack gave 0 (else nothing), at most 128 limits: every good of a
// limit's id gets the rule's limit less the player's count (rule 0); a limit without rules
// changes nothing. Answers whether the batch was applied.
bool ApplyLimitBatch(int unpackResult, const LimitSvr::CRspBatchQueryLimitPara& rsp, ShopDataManager& shop);

}  // namespace NLogic
