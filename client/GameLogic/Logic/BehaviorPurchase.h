// NLogic::CBehaviorPurchase: buys shop goods through the purchase web services, applies a
// successful purchase to the local data (money, bag, roles, backgrounds, power), asks the
// purchase-restriction service whether a good may be bought and reports a finished purchase,
// keeps the day's pay limit, and recommends the diamond or bean good that covers a shortfall.
#pragma once

#include <cstdint>
#include <string>

#include "Data/Sub/ShopData.h"
#include "framework/Logic/Behavior.h"

class ShopBuyRspParam;

namespace NLogic {

class CBehaviorPurchase : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorPurchase";
  // Web requests: their reply ids and paths after the purchase base address.
  static constexpr int kDiamondCgiId = 32768;
  static constexpr int kBeanCgiId = 32771;
  static constexpr const char* kBeanCgiPath = "/cgi-bin/CommonMobileCGI/MobilePay_BuyItemByBean";
  static constexpr const char* kDiamondCgiPath = "/cgi-bin/CommonMobileCGI/MobilePay_BuyItemByDiamond";
  // Server messages.
  static constexpr int kCheckPurchaseMsgId = 17040;
  static constexpr int kReportPurchaseMsgId = 17041;
  static constexpr int kPayLimitMsgId = 18187;
  static constexpr uint8_t kServiceFlag = 160;
  static constexpr int kTimeoutMs = 8000;
  // The monitor of purchases.
  static constexpr int kMonitorKind = 20000;
  static constexpr int kMonitorBean = 20002;
  static constexpr int kMonitorDiamond = 20003;
  // Money kinds.
  static constexpr int kMoneyBean = 1;
  static constexpr int kMoneyDiamond = 2;
  // Shop kinds with their own effects.
  static constexpr int kShopScenery = 10;
  static constexpr int kShopRoundBeans = 14;
  // The power good the ranked lobby buys, and where that purchase comes from.
  static constexpr int32_t kPowerGoodSeq = 300;
  static constexpr int kPowerBuySource = 1100;
  // The player-information bits refreshed after a purchase.
  static constexpr int64_t kRefreshInfoFlag = 3;

  void registerEvents() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;
  void OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) override;

  // Buys through the web service of the money kind (1 beans, else diamonds).
  void reqBuyGoodsCgi(int32_t goodsIndex, int32_t queryLimitCount, int32_t buyCount, int32_t moneyType,
                      int32_t shopType, int32_t source, int32_t price);
  // A parsed purchase reply: with result 0 applied to the local data; 100437 in any case.
  void onRspBuyResult(int nResult, ShopBuyRspParam& rsp);
  // Whether that good may be bought (an open id above 48 bytes is cut to them); false when no
  // game service exists to send it.
  bool reqCheckPurchase(int32_t goodsId);
  bool reqReportPurchaseInfo(int32_t goodsId);
  // Query kinds 0, 1 and 2 go as they are, any other as 0.
  void reqQueryPayLimitInfo(int kind);
  // True when the limit is off or today's limit leaves room for the price (whole units);
  // otherwise the limit is asked for again and false returned.
  bool checkCanPayWithLimit(int price);
  // The first diamond good of at least the configured price that covers what is missing; the
  // empty good when the recommendation is off or none does.
  GoodData GetRecommandDiamondBuyGood(int64_t needed);
  // The round-shop bean good closest to what the scene's entry misses (beyond `extra`); the
  // sequence stays 0 when the scene or a good is missing.
  void getSceneRecommendBeanGood(int32_t sceneId, int32_t& goodsSeq, int32_t& shopType, int64_t extra);

  // The report value kept from the last buy event.
  int32_t getReportValue() const { return m_nReportValue; }

  // The purchase query text (open id, keys, goods and price), as the web service reads it.
  static std::string makeBuyQuery(int32_t goodsIndex, int32_t queryLimitCount, int32_t buyCount, int32_t shopType,
                                  int32_t source, int32_t price);

private:
  int onPowerBuyLimitReq(int nEventID, LMFramework::LMEventParam* pParam);
  int onBuyPowerReq(int nEventID, LMFramework::LMEventParam* pParam);
  int onShopBuyGoodsReq(int nEventID, LMFramework::LMEventParam* pParam);
  void onRspCheckPurchase(const NOVA::CUnknowMsgPara& body);
  void onRspReportPurchase(const NOVA::CUnknowMsgPara& body);
  void onRspQueryHightPayLimitInfo(int nResult, const NOVA::CUnknowMsgPara* body);
  void applyToGood(GoodData& good, const ShopBuyRspParam& rsp);
  void reportPurchaseStatistic(const GoodData* good, int shopType);

  int32_t m_nReportValue = 0;
};

}  // namespace NLogic
