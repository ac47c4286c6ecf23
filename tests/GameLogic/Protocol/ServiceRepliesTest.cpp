// The mail, limit and purchase helpers over decoded replies: mail conversion, acceptance,
// routing, dates and start ids against the real mail store; limited goods and limit batches
// against the real shop store; request fillers; the purchase answer read from JSON.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/MailData.h"
#include "Data/Sub/ShopData.h"
#include "Data/Sub/WelfareDuobaoData.h"
#include "GameLogic/Logic/MailReplies.h"
#include "GameLogic/Logic/ShopBuyRspParam.h"
#include "GameLogic/Logic/ShopLimitReplies.h"
#include "gen/GameLogic/LimitSvr/LimitMsgPara.h"
#include "gen/GameLogic/MRGetBuyLimitInfo/MRGetBuyLimitInfoPara.h"
#include "gen/GameLogic/MRHighPayLimit/MRHighPayLimitMsgPara.h"
#include "gen/GameLogic/MRPurchaseRestrictionMsgPara/MRPurchaseRestrictionMsgPara.h"
#include "gen/GameLogic/PostSvr/PostMsgPara.h"
#include "ProtocolBytes.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"

namespace service_replies_test {

using namespace NLogic;

// Dates are local time: the cases run in UTC.
class FixedZone : public ::testing::Environment {
public:
  void SetUp() override {
    setenv("TZ", "UTC0", 1);
    tzset();
  }
};
const auto* const kZone = ::testing::AddGlobalTestEnvironment(new FixedZone);

std::string Raw16(int v) { return lmtest::Bytes({v >> 8, v}); }
std::string Raw32(int64_t v) {
  const auto u = static_cast<uint32_t>(v);
  return lmtest::Bytes(
      {static_cast<int>(u >> 24), static_cast<int>(u >> 16), static_cast<int>(u >> 8), static_cast<int>(u)});
}
std::string Counted(const std::string& s) { return Raw16(static_cast<int>(s.size())) + s; }

// Parameter bytes of a mail: type, reason, sender, reserve, client type, then the texts.
std::string Para(int type, const std::string& title, const std::string& time, int reason = -2,
                 const std::string& content = "body") {
  return Raw16(type) + Raw16(reason) + Raw32(0xfffffffe) + Raw16(0) + Raw16(-3) + Counted(title) + Counted(content) +
         Counted("") + Counted(time) + Raw16(4) + Raw16(-5) + Counted("http://cgi") + Counted("a=1") +
         Counted("1,2,3,4");
}

void SetMail(PostSvr::TMsg& m, int id, const std::string& para, int tag = 2600, int sub = 2000) {
  m = PostSvr::TMsg();
  m.iM_iMsgID = id;
  m.iM_iMsgServiceTag = tag;
  m.iM_iMsgSubServiceType = sub;
  m.iM_iMsgParaLen = static_cast<int32_t>(para.size());
  std::memcpy(m.szM_acMsgPara, para.data(), para.size());
  m.iIReserver = 12;
}

TEST(MailReplies, ConversionCutsTextsAndSignExtends) {
  auto m = std::make_unique<PostSvr::TMsg>();
  SetMail(*m, 10001, Para(1500, std::string("Hi\0tail", 7), "2016-05-20 18:30:00"));
  const MailResponseMessage mail = MailFromWire(*m);
  EXPECT_EQ(mail.unMsgID, 10001);
  EXPECT_EQ(mail.nIReserver, 12);
  EXPECT_EQ(mail.unMsgType, 1500);
  EXPECT_EQ(mail.iReason, -2);
  EXPECT_EQ(mail.uiSenderUin, 0xfffffffeu);
  EXPECT_EQ(mail.nClientType, -3);
  EXPECT_EQ(mail.szMsgTitle, "Hi");
  EXPECT_EQ(mail.szMsgContent, "body");
  EXPECT_EQ(mail.szIconUrl, "");
  EXPECT_EQ(mail.nDate, 1463769000);
  EXPECT_EQ(mail.nButtonType, 4);
  EXPECT_EQ(mail.nButtonAction, -5);
  EXPECT_EQ(mail.szCGIUrl, "http://cgi");
  EXPECT_EQ(mail.szCGIParam, "a=1");
  EXPECT_EQ(mail.szItemInfo, "1,2,3,4");

  // A body that ends after its first field: the type, reason 1, the rest empty.
  SetMail(*m, 10002, Raw16(999));
  const MailResponseMessage first = MailFromWire(*m);
  EXPECT_EQ(first.unMsgType, 999);
  EXPECT_EQ(first.iReason, 1);
  EXPECT_EQ(first.uiSenderUin, 0u);
  EXPECT_EQ(first.szMsgTitle, "");
  EXPECT_EQ(first.nDate, 0);

  // Lengths the wire could not carry never reach past the field.
  m->iM_iMsgParaLen = 100000;
  EXPECT_EQ(MailFromWire(*m).unMsgType, 999);
  m->iM_iMsgParaLen = -4;
  EXPECT_EQ(MailFromWire(*m).unMsgType, 0);
}

TEST(MailReplies, DatesAndRoutes) {
  struct DateCase {
    const char* text;
    int64_t seconds;
  };
  for (const DateCase& c : {DateCase{"2016-05-20 18:30:00", 1463769000}, DateCase{"2016-05-20-18:30:00", 1463769000},
                            DateCase{"2016-05-20", 0}, DateCase{"", 0}, DateCase{"2016-05-20 18:30:00x", 0}}) {
    EXPECT_EQ(MailDateFromText(c.text), c.seconds) << c.text;
  }
  struct RouteCase {
    int type;
    EMailRoute route;
  };
  for (const RouteCase& c :
       {RouteCase{1500, EMailRoute::System}, RouteCase{1000, EMailRoute::System}, RouteCase{999, EMailRoute::Friend},
        RouteCase{0, EMailRoute::Friend}, RouteCase{1007, EMailRoute::TreasureAward}, RouteCase{2000, EMailRoute::None},
        RouteCase{-1, EMailRoute::None}}) {
    EXPECT_EQ(MailRouteOf(c.type), c.route) << c.type;
  }
}

TEST(MailReplies, FetchedMailsAreFilteredRoutedOnceAndGiveTheStartId) {
  auto rsp = std::make_unique<PostSvr::CRspFetchMsg>();
  struct Row {
    int id, tag, sub, type;
  };
  const Row rows[] = {
      {9999, 2600, 1, 1500},      // id too small
      {10010, 2601, 1, 1500},     // other service
      {10011, 2600, 2001, 1500},  // sub-type too large
      {10001, 2600, 2000, 1500},  // system
      {10002, 2600, 1, 999},      // friend
      {10003, 2600, 1, 1007},     // award
      {10006, 2600, 1, 1007},     // award
      {10004, 2600, 1, 2000},     // nowhere
      {10005, 2600, 1, -1},       // nowhere
      {10001, 2600, 1, 1500},     // the same system mail again
      {10003, 2600, 1, 1007},     // the same award again, with other content
  };
  rsp->wM_ushMsgNum = 0;
  for (const Row& r : rows) {
    const std::string content = r.type == 1007 ? (rsp->wM_ushMsgNum < 8 ? "12;3" : "77;7") : "body";
    SetMail(rsp->astM_astMsg[rsp->wM_ushMsgNum++], r.id, Para(r.type, "t", "", -2, content), r.tag, r.sub);
  }

  LMMailData store;
  CWelfareDuobaoAward awards;
  EXPECT_EQ(StoreFetchedMails(0, *rsp, store, &awards), 10006);
  ASSERT_EQ(store.getMailDataByType(E_MAIL_TYPE_SYS).size(), 1u);
  EXPECT_EQ(store.getMailDataByType(E_MAIL_TYPE_SYS)[0].unMsgID, 10001);
  ASSERT_EQ(store.getMailDataByType(E_MAIL_TYPE_FRI).size(), 1u);
  EXPECT_EQ(store.getMailDataByType(E_MAIL_TYPE_FRI)[0].unMsgID, 10002);
  // Award mails enter neither list; the first notice of a mail id stays.
  ASSERT_EQ(awards.m_mapAwards.size(), 2u);
  EXPECT_EQ(awards.getAward(10003).nMsgID, 10003);
  EXPECT_EQ(awards.getAward(10003).iDuobao, 12);
  EXPECT_EQ(awards.getAward(10003).iPeriod, 3);
  EXPECT_EQ(awards.getAwardMsgId(12, 3), 10003);
  EXPECT_EQ(awards.getAward(10006).iDuobao, 12);

  // A failed unpack, or a failed result, stores nothing; a count past 30 reads 30 at most.
  LMMailData other;
  EXPECT_EQ(StoreFetchedMails(-7, *rsp, other, nullptr), 0);
  rsp->iM_iResultID = 1;
  EXPECT_EQ(StoreFetchedMails(0, *rsp, other, nullptr), 0);
  EXPECT_TRUE(other.getMailDataByType(E_MAIL_TYPE_SYS).empty());
  rsp->iM_iResultID = 0;
  rsp->wM_ushMsgNum = 65535;
  EXPECT_EQ(StoreFetchedMails(0, *rsp, other, nullptr), 10006);

  EXPECT_EQ(StartIdAfterDelete(10005, {}), 10005);
  EXPECT_EQ(StartIdAfterDelete(10005, {10020, 10007}), 10007);
  EXPECT_EQ(StartIdAfterDelete(10005, {10001}), 10005);
  EXPECT_EQ(StartIdAfterDelete(0, {}), 0);
}

TEST(MailReplies, AwardNoticesSplitTheirContent) {
  struct Case {
    const char* content;
    int32_t duobao, period, value1, value2;
    const char* text1;
    const char* text2;
  };
  const Case kCases[] = {
      {"12;3", 12, 3, 0, 0, "", ""},
      {"12;3;4;5;prize.png;A phone", 12, 3, 4, 5, "prize.png", "A phone"},
      // Empty pieces are dropped, tabs are blanks, pieces past the sixth are ignored.
      {";;12;;3;\t4 ;-5;a\tb;c;d;e", 12, 3, 4, -5, "a b", "c"},
      // Numbers that are not whole 32-bit decimals keep their defaults.
      {"x;3abc;2147483648;-2147483648;t", -1, 0, 0, INT32_MIN, "t", ""},
      {"", -1, 0, 0, 0, "", ""},
      {";;;", -1, 0, 0, 0, "", ""},
  };
  for (const Case& c : kCases) {
    MailResponseMessage mail;
    mail.unMsgID = 10042;
    mail.szMsgContent = c.content;
    const LMRewardItemInfo award = AwardFromMail(mail);
    EXPECT_EQ(award.nMsgID, 10042) << c.content;
    EXPECT_EQ(award.iDuobao, c.duobao) << c.content;
    EXPECT_EQ(award.iPeriod, c.period) << c.content;
    EXPECT_EQ(award.nValue1, c.value1) << c.content;
    EXPECT_EQ(award.nValue2, c.value2) << c.content;
    EXPECT_EQ(award.strText1, c.text1) << c.content;
    EXPECT_EQ(award.strText2, c.text2) << c.content;
    EXPECT_EQ(award.strText3, "") << c.content;
    EXPECT_FALSE(award.bShown) << c.content;
  }
}

TEST(MailReplies, RequestFillers) {
  PostSvr::CReqFetchMsg fetch;
  EXPECT_FALSE(FillFetchRequest(fetch, 7, 3, -1));
  EXPECT_EQ(fetch.iM_iBeginIndividualMsgID, 9999);
  EXPECT_EQ(fetch.iM_iMsgServiceTag, 0);
  ASSERT_TRUE(FillFetchRequest(fetch, 7, 3, 0));
  EXPECT_EQ(fetch.dwM_unUin, 7u);
  EXPECT_EQ(fetch.iM_iClientType, 3);
  EXPECT_EQ(fetch.iM_iMsgServiceTag, 2600);
  EXPECT_EQ(fetch.iM_iShowType, 2);
  EXPECT_EQ(fetch.dwM_uiMsgStat, 1u);
  EXPECT_EQ(fetch.iM_iSupportVersion, 5723);
  EXPECT_EQ(fetch.iM_iReserver, -1);
  EXPECT_EQ(fetch.iM_iBeginIndividualMsgID, 0);

  PostSvr::CReqDelMsg del;
  FillDeleteRequest(del, 7, 10003);
  EXPECT_EQ(del.dwM_unSrcUin, 7u);
  EXPECT_EQ(del.iM_iMsgNum, 1);
  EXPECT_EQ(del.m_aiMsgInfo[0], 10003);
}

// ---- shop limits

GoodData Good(uint32_t id, int32_t seq, int32_t reqId = 0) {
  GoodData good;
  good.m_nGoodID = id;
  good.m_nGoodSeq = seq;
  good.m_nCountLimitReqId = reqId;
  return good;
}

TEST(ShopLimitReplies, LimitedPrices) {
  struct Case {
    int32_t discount, price;
    float expect;
  };
  for (const Case& c :
       {Case{8000, 600, 480.0f}, Case{10000, 600, 600.0f}, Case{9000, 2000000, 1800000.0f}, Case{0, 600, 0.0f}}) {
    EXPECT_FLOAT_EQ(LimitedPrice(c.discount, c.price), c.expect) << c.discount << " x " << c.price;
  }
}

TEST(ShopLimitReplies, BuyLimitsReachEveryShopTypeBySequence) {
  ShopDataManager shop;
  shop.m_mapGoodData[E_BEAN_SHOP] = {Good(1, 7), Good(2, 8), Good(3, 7)};
  shop.m_mapGoodData[E_ROUND_SHOP] = {Good(4, 7)};
  auto rsp = std::make_unique<MRGetBuyLimitInfo::CRspGetBuyLimitInfo>();
  rsp->nGoodsInfoCount = 2;
  rsp->astGoodsInfo[0] = {};
  rsp->astGoodsInfo[0].stBuyLimitGoodsBaseInfo.iGoodsIndex = 7;
  rsp->astGoodsInfo[0].stBuyLimitGoodsBaseInfo.iPrice = 600;
  rsp->astGoodsInfo[0].stBuyLimitGoodsBaseInfo.iDiscount = 8000;
  rsp->astGoodsInfo[0].iCanBuyCount = 3;
  rsp->astGoodsInfo[1] = {};
  rsp->astGoodsInfo[1].stBuyLimitGoodsBaseInfo.iGoodsIndex = 99;  // no such good
  rsp->astGoodsInfo[1].iCanBuyCount = 5;

  EXPECT_FALSE(ApplyBuyLimits(-7, *rsp, shop));
  EXPECT_EQ(shop.getDataByID(1, E_BEAN_SHOP).m_nLastCountOfLimit, 0);

  ASSERT_TRUE(ApplyBuyLimits(0, *rsp, shop));
  EXPECT_FLOAT_EQ(shop.getDataByID(1, E_BEAN_SHOP).m_fLimitPrice, 480.0f);
  EXPECT_EQ(shop.getDataByID(1, E_BEAN_SHOP).m_nLastCountOfLimit, 3);
  EXPECT_EQ(shop.getDataByID(4, E_ROUND_SHOP).m_nLastCountOfLimit, 3);
  // Only the first good of a sequence in a type; other goods untouched.
  EXPECT_EQ(shop.getDataByID(3, E_BEAN_SHOP).m_nLastCountOfLimit, 0);
  EXPECT_EQ(shop.getDataByID(2, E_BEAN_SHOP).m_nLastCountOfLimit, 0);
  EXPECT_FLOAT_EQ(shop.getDataByID(2, E_BEAN_SHOP).m_fLimitPrice, 0.0f);

  // A count past 32 applies 32 at most.
  rsp->nGoodsInfoCount = 33;
  EXPECT_TRUE(ApplyBuyLimits(0, *rsp, shop));
}

TEST(ShopLimitReplies, LimitBatchesSetTheRemainingCount) {
  ShopDataManager shop;
  shop.m_mapGoodData[E_BEAN_SHOP] = {Good(1, 1, 55), Good(2, 2, 56)};
  shop.m_mapGoodData[E_ROUND_SHOP] = {Good(3, 3, 55)};
  shop.m_mapGoodData[E_BEAN_SHOP][1].m_nLastCountOfLimit = 9;
  auto rsp = std::make_unique<LimitSvr::CRspBatchQueryLimitPara>();
  rsp->nLimitNum = 2;
  rsp->astRspQueryLimits[0] = {};
  rsp->astRspQueryLimits[0].dwLimitID = 55;
  rsp->astRspQueryLimits[0].wRuleNum = 1;
  rsp->astRspQueryLimits[0].CurUserData[0] = 3;
  rsp->astRspQueryLimits[0].RuleLimitData[0] = 5;
  rsp->astRspQueryLimits[1] = {};
  rsp->astRspQueryLimits[1].dwLimitID = 56;
  rsp->astRspQueryLimits[1].wRuleNum = 0;  // no rules: unchanged
  rsp->astRspQueryLimits[1].RuleLimitData[0] = 100;

  EXPECT_FALSE(ApplyLimitBatch(-6, *rsp, shop));
  EXPECT_EQ(shop.getDataByID(1, E_BEAN_SHOP).m_nLastCountOfLimit, 0);
  ASSERT_TRUE(ApplyLimitBatch(0, *rsp, shop));
  EXPECT_EQ(shop.getDataByID(1, E_BEAN_SHOP).m_nLastCountOfLimit, 2);
  EXPECT_EQ(shop.getDataByID(3, E_ROUND_SHOP).m_nLastCountOfLimit, 2);
  EXPECT_EQ(shop.getDataByID(2, E_BEAN_SHOP).m_nLastCountOfLimit, 9);
}

TEST(ShopLimitReplies, RequestFillersBoundTheOpenId) {
  PurchaseAccount account{11, 2, 3, 2000, std::string(128, 'a')};
  MRGetBuyLimitInfo::CReqGetBuyLimitInfo req;
  FillBuyLimitRequest(req, 0x01020003, account);
  EXPECT_EQ(req.nOpenIDLen, 128);
  EXPECT_EQ(req.iClientVer, 0x01020003);
  EXPECT_EQ(req.iGameID, 2000);
  EXPECT_EQ(req.iAccountType, 2);
  EXPECT_EQ(req.iClientType, 3);
  EXPECT_EQ(req.iMallType, 0);
  account.openId.assign(129, 'a');
  FillBuyLimitRequest(req, 1, account);
  EXPECT_EQ(req.nOpenIDLen, 0);

  MRPurchaseRestrictionMsgPara::CRequestCheckPurchase check;
  account.openId.assign(48, 'b');
  FillPurchaseRequest(check, account, 77, 9);
  EXPECT_EQ(check.nOpenIDLen, 48);
  EXPECT_EQ(std::string(check.szOpenID, 48), account.openId);
  EXPECT_EQ(check.iGoodsID, 77);
  EXPECT_EQ(check.dwVersion, 9u);
  EXPECT_EQ(check.dwUin, 11u);
}

TEST(ShopLimitReplies, APurchaseRequestCutsALongerOpenIdWithAMatchingLength) {
  struct Case {
    size_t length;
    int16_t sent;
  };
  const Case kCases[] = {{0, 0}, {47, 47}, {49, 48}, {200, 48}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.length);
    std::string openId;
    for (size_t i = 0; i < c.length; ++i) openId += static_cast<char>('a' + i % 26);
    const PurchaseAccount account{11, 2, 3, 2000, openId};
    MRPurchaseRestrictionMsgPara::CRequestCheckPurchase check;
    FillPurchaseRequest(check, account, 77, 9);
    MRPurchaseRestrictionMsgPara::CRequestReportPurchaseInfo report;
    FillPurchaseRequest(report, account, 78, 9);
    EXPECT_EQ(check.nOpenIDLen, c.sent);
    EXPECT_EQ(report.nOpenIDLen, c.sent);
    EXPECT_EQ(std::string(check.szOpenID, static_cast<size_t>(c.sent)), openId.substr(0, static_cast<size_t>(c.sent)));
    EXPECT_EQ(std::string(report.szOpenID, static_cast<size_t>(c.sent)), openId.substr(0, static_cast<size_t>(c.sent)));
    EXPECT_EQ(report.iGoodsID, 78);
  }
}

TEST(ShopLimitReplies, PayLimitRequestCarriesTheAccountAndTheScene) {
  const PurchaseAccount account{0x80000001u, -2, 3, 2000, std::string(60, 'o')};
  struct Case {
    EPayLimitScene scene;
    int wire;
  };
  for (const Case& c : {Case{EPayLimitScene::ShopCheck, 0}, Case{EPayLimitScene::AfterPayPage, 1},
                        Case{EPayLimitScene::AfterLimitRefused, 2}}) {
    MRHighPayLimit::CRequestQueryPayLimitInfo req;
    FillPayLimitRequest(req, account, c.scene);
    int rc = -99;
    // The open id never travels in this request: 18 bytes whatever its length.
    EXPECT_EQ(lmtest::Hex(prototest::Body(req, &rc)), prototest::Be32(0x80000001u) + prototest::Be32(-2) +
                                                          prototest::Be32(3) + prototest::Be32(2000) +
                                                          prototest::Be16(c.wire));
    EXPECT_EQ(rc, 0);
  }
}

// ---- the purchase answer

TEST(ShopBuyRsp, JsonKeysTakenOnlyWithTheirTypes) {
  struct Case {
    const char* json;
    int ret;
    void (*check)(const ShopBuyRspParam&);
  };
  const Case cases[] = {
      {R"({"ret":0,"goodsindex":7})", 0,
       [](const ShopBuyRspParam& r) {
         EXPECT_EQ(r.m_nIndex, 7u);
         EXPECT_EQ(r.m_nMoneyType, 2);
         EXPECT_EQ(r.m_n64LeftBean, 0);
         EXPECT_EQ(r.m_strTips, "");
       }},
      {R"({"ret":3,"leftbean":-5})", 3, [](const ShopBuyRspParam& r) { EXPECT_EQ(r.m_n64LeftBean, -5); }},
      {R"({"leftbean":5000000000})", -1, [](const ShopBuyRspParam& r) { EXPECT_EQ(r.m_n64LeftBean, 5000000000); }},
      {R"({"ret":0,"buyTime":-3,"validTime":86400})", 0,
       [](const ShopBuyRspParam& r) {
         EXPECT_EQ(r.m_nBuyTime, 0u);
         EXPECT_EQ(r.m_nValidTime, 86400u);
       }},
      {R"({"ret":"0","msg":12})", -1, [](const ShopBuyRspParam& r) { EXPECT_EQ(r.m_strTips, ""); }},
      {R"({"ret":1,"msg":"sold out","querylimitgoodscount":2,"alreadybuycount":3,"maxbuycount":4,
          "AvatarSeq":5,"leftdiamond":6,"finalCount":7,"shopType":8})",
       1,
       [](const ShopBuyRspParam& r) {
         EXPECT_EQ(r.m_strTips, "sold out");
         EXPECT_EQ(r.m_nQueryLimitGoodsCount, 2);
         EXPECT_EQ(r.m_nAlreadyBuyCount, 3);
         EXPECT_EQ(r.m_nMaxBuyCount, 4);
         EXPECT_EQ(r.m_nSeq, 5);
         EXPECT_EQ(r.m_nleftdiamond, 6u);
         EXPECT_EQ(r.m_nItemCount, 7);
         EXPECT_EQ(r.m_nShopType, 8);
       }},
      {"no json", -1, [](const ShopBuyRspParam& r) { EXPECT_EQ(r.m_nMoneyType, 2); }},
      {"[1,2]", -1, [](const ShopBuyRspParam& r) { EXPECT_EQ(r.m_nIndex, 0u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    ShopBuyRspParam rsp;
    EXPECT_EQ(FillShopBuyRsp(c.json, rsp), c.ret);
    c.check(rsp);
  }
  // 100,000 nested arrays beside valid members: refused unparsed (a recursive parser runs out of
  // stack), with a log line, and nothing taken.
  {
    lmtest::LogCapture log;
    ShopBuyRspParam rsp;
    const std::string deep =
        R"({"ret":0,"goodsindex":7,"a":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_EQ(FillShopBuyRsp(deep, rsp), -1);
    EXPECT_EQ(rsp.m_nIndex, 0u);
    EXPECT_EQ(log.count("the purchase answer is refused: it nests deeper than the limit"), 1u);
  }
  // Copies are values.
  ShopBuyRspParam a;
  a.m_strTips = "x";
  ShopBuyRspParam b = a;
  a.m_strTips = "y";
  EXPECT_EQ(b.m_strTips, "x");
}

}  // namespace service_replies_test
