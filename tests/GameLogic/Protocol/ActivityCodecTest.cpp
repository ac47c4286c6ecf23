// The player configuration, newbie guide, daily sign-in, treasure hunt, identity and marquee
// messages: exact lengths and bytes, the bounds of every count and text, each family's reading
// of a short body, defaults and the dumps' forms (secrets shown by their length only).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ProtocolBytes.h"
#include "gen/Data/ServerAccessTlv/ServerAccessTlv.h"
#include "gen/GameLogic/GnaNotifyClientMarqueeMsgPara/GnaNotifyClientMarqueeMsgPara.h"
#include "gen/GameLogic/LogicServiceIdentityOperation/MRIdentityOperationMsgPara.h"
#include "gen/GameLogic/LogicServicePlayerConfig/MRPlayerConfigMsgPara.h"
#include "gen/GameLogic/LogicServiceTreasureHuntForClient/TreasureHuntForClientMsgPara.h"
#include "gen/GameLogic/MRDailySignInPara/MRDailySignInPara.h"
#include "gen/GameLogic/VEXELNewbieGuidePara/VEXELNewbieGuidePara.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"

namespace activity_codec_test {

using prototest::Be16;
using prototest::Be32;
using prototest::Body;
using prototest::Dump;
using prototest::PackOf;
using prototest::Repeat;
using prototest::UnpackMsg;
using prototest::UnpackOf;

bool Has(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }

// ---- player configuration

TEST(PlayerConfigCodec, RequestLengthsAndTheDataBound) {
  auto req = std::make_unique<LogicServicePlayerConfig::CReqManipulatePlayerConfig>();
  const std::string fresh = Dump(*req);
  for (const char* line : {"[nTransparentLen]: 0\n", "[dwUin]: 0\n", "[iCmd]: 0\n", "[iDataType]: 0\n",
                           "[szTransparent][0 : -1]:\n", "[szData][0 : -1]:\n", "[iReserved4]: 0\n"})
    EXPECT_TRUE(Has(fresh, line)) << line;
  int rc = -100;
  EXPECT_EQ(Body(*req, &rc).size(), 56u);
  EXPECT_EQ(rc, 0);

  req->nDataLen = 1024;
  std::memset(req->szData, 0x5A, sizeof req->szData);
  EXPECT_EQ(Body(*req, &rc).size(), 1080u);
  EXPECT_EQ(rc, 0);
  // A count above the room is refused after it was written.
  req->nDataLen = 1025;
  const std::string cut = PackOf(*req, &rc);
  EXPECT_EQ(rc, -7);
  EXPECT_EQ(lmtest::Hex(cut.substr(cut.size() - 2)), "0401");
  EXPECT_EQ(cut.size(), 2u + 4 * 9 + 2);
}

TEST(PlayerConfigCodec, ReplyIsStrictAboutItsEnd) {
  const std::string reply =
      Be16(0) + Be32(100) + Be32(1) + Be32(16006) + Be16(0) + Be32(1) + Be32(2) + Be32(3) + Be32(4);
  ASSERT_EQ(reply.size() / 2, 32u);
  auto rsp = std::make_unique<LogicServicePlayerConfig::CRspManipulatePlayerConfig>();
  EXPECT_EQ(UnpackMsg(*rsp, reply), 0);
  EXPECT_EQ(rsp->iResult, 16006);
  EXPECT_EQ(rsp->iReserved4, 4);

  auto shortRsp = std::make_unique<LogicServicePlayerConfig::CRspManipulatePlayerConfig>();
  EXPECT_EQ(UnpackMsg(*shortRsp, reply.substr(0, 62)), -2);
  EXPECT_EQ(shortRsp->iReserved3, 3);  // everything before the cut was read
  EXPECT_EQ(shortRsp->iReserved4, 0);

  auto negative = std::make_unique<LogicServicePlayerConfig::CRspManipulatePlayerConfig>();
  EXPECT_EQ(UnpackMsg(*negative, Be16(-1) + "0102"), -6);
  EXPECT_EQ(negative->nTransparentLen, -1);
}

// ---- newbie guide

TEST(NewbieGuideCodec, CheckReplyMustBeWhole) {
  std::string reply = Be32(0) + "01" + Be32(5) + Be32(6) + Be32(3) + Be32(100) + Be32(1) + Be32(2) + Be32(1) +
                      Be32(501) + Be32(1) + Be32(2) + Be32(502) + Be32(1) + Be32(9) + Be32(0) + Be32(30) + Be32(5) +
                      "01";
  ASSERT_EQ(reply.size() / 2, 70u);
  auto whole = std::make_unique<VEXELNewbieGuidePara::CRspVEXELNewbieCheckPara>();
  uint32_t used = 0;
  EXPECT_EQ(UnpackOf(*whole, reply, &used), 0);
  EXPECT_EQ(used, 70u);
  EXPECT_EQ(whole->stAvatarInfo.iAvatarLvl, 3);
  EXPECT_EQ(whole->dwFightRescueTimes, 2u);
  EXPECT_EQ(whole->stFreeFemaleAvatar.iAvatarID, 502);
  EXPECT_EQ(whole->chIsGiftAvatarOnCheck, 1);

  auto cut = std::make_unique<VEXELNewbieGuidePara::CRspVEXELNewbieCheckPara>();
  EXPECT_EQ(UnpackMsg(*cut, reply.substr(0, 138)), -2);
  EXPECT_EQ(cut->iMinNormalGameCountToUnlockFightMode, 5);
  EXPECT_EQ(cut->chIsGiftAvatarOnCheck, 0);

  auto fresh = std::make_unique<VEXELNewbieGuidePara::CRspVEXELNewbieCheckPara>();
  const std::string dump = Dump(*fresh);
  EXPECT_TRUE(Has(dump, "[stAvatarInfo]\n    [iAvatarID]: 0\n    [iAvatarSeqID]: 0\n    [iAvatarLvl]: 1\n"));
  EXPECT_TRUE(Has(dump, "[iMinNormalGameCountToStartVirtualGame]: 10000000\n"));
  EXPECT_TRUE(Has(dump, "[iMinNormalGameCountToUnlockFightMode]: 10\n"));
}

TEST(NewbieGuideCodec, RequestsAndTheirEightBitDefaults) {
  VEXELNewbieGuidePara::CReqVEXELNewbieCheckPara check;
  int rc = -100;
  std::string body = Body(check, &rc);
  ASSERT_EQ(body.size(), 21u);
  EXPECT_EQ(lmtest::Hex(body), Be32(-1) + Be32(-1) + Be32(-1) + Be32(0) + Be16(0) + Be16(0) + "ff");
  check.nOpenIDLen = 128;
  check.nGameAppIDLen = 128;
  EXPECT_EQ(Body(check, &rc).size(), 277u);
  EXPECT_EQ(rc, 0);
  check.nOpenIDLen = 129;
  (void)PackOf(check, &rc);
  EXPECT_EQ(rc, -7);
  check.nOpenIDLen = 0;
  check.nGameAppIDLen = 129;
  (void)PackOf(check, &rc);
  EXPECT_EQ(rc, -7);

  VEXELNewbieGuidePara::CReqVEXELNewbieGuideInitAvatarPara init;
  EXPECT_EQ(Body(init, &rc).size(), 22u);

  VEXELNewbieGuidePara::CReqVEXELNewbieGuideFinishPara finish;
  body = Body(finish, &rc);
  ASSERT_EQ(body.size(), 25u);
  EXPECT_EQ(lmtest::Hex(body.substr(18)), "00" + Be32(0) +
                                              "ff"
                                              "01");
}

TEST(NewbieGuideCodec, FinishReplyRewards) {
  const std::string reward = Be32(7) + Be32(1) + Be32(0) + Be32(12);
  struct Case {
    int count;
    int result;
  };
  for (const Case& c : {Case{8, 0}, Case{0, 0}, Case{9, -7}, Case{-1, -6}}) {
    SCOPED_TRACE(c.count);
    const std::string hex = Be32(0) + Be32(c.count) + Repeat(reward, c.count > 0 ? c.count : 0);
    auto rsp = std::make_unique<VEXELNewbieGuidePara::CRspVEXELNewbieGuideFinishPara>();
    uint32_t used = 0;
    EXPECT_EQ(UnpackOf(*rsp, hex, &used), c.result);
    EXPECT_EQ(rsp->iRewardInfoCount, c.count);
    EXPECT_EQ(used, c.result == 0 ? hex.size() / 2 : 8u);  // a refused count reads nothing behind it
    if (c.count == 8) {
      EXPECT_EQ(rsp->astRewardInfo[7].llCurCount, 12);
    }
  }
}

// ---- daily sign-in

TEST(DailySignInCodec, QueryReplyDayArraysHold31) {
  const std::string month = Be32(7) + Be32(1);
  const std::string day = Be32(20261201) + Be32(1);
  auto full = std::make_unique<MRDailySignInPara::CRspQuerySignInDataPara>();
  const std::string whole = Be32(0) + Be32(2) + Be32(9) + Be32(31) + Repeat(month, 31) + Be32(31) + Repeat(day, 31);
  uint32_t used = 0;
  EXPECT_EQ(UnpackOf(*full, whole, &used), 0);
  EXPECT_EQ(used, 516u);
  EXPECT_EQ(full->astDaySignInInfo[30].iStatus, 1);
  auto empty = std::make_unique<MRDailySignInPara::CRspQuerySignInDataPara>();
  EXPECT_EQ(UnpackOf(*empty, Be32(0) + Be32(0) + Be32(0) + Be32(0) + Be32(0), &used), 0);
  EXPECT_EQ(used, 20u);

  auto over = std::make_unique<MRDailySignInPara::CRspQuerySignInDataPara>();
  EXPECT_EQ(UnpackMsg(*over, Be32(0) + Be32(0) + Be32(4) + Be32(2) + Repeat(month, 2) + Be32(32) + Repeat(day, 32)),
            -7);
  EXPECT_EQ(over->astMonthRewardInfo[1].iDays, 7);  // decoded before the refused count
  EXPECT_EQ(over->iDaySignInCount, 32);
  // A body that ends early is a failure in this family.
  auto cut = std::make_unique<MRDailySignInPara::CRspQuerySignInDataPara>();
  EXPECT_EQ(UnpackMsg(*cut, Be32(0) + Be32(0) + Be32(4) + Be32(0)), -2);
}

TEST(DailySignInCodec, RequestsTheirLengthsAndDefaults) {
  MRDailySignInPara::CReqQuerySignInDataPara query;
  int rc = -100;
  EXPECT_EQ(lmtest::Hex(Body(query, &rc)), Be32(-1) + Be32(-1) + Be32(-1) + Be16(0) + Be16(0));
  ASSERT_TRUE(query.set_szOpenID(std::string(256, 'o').data(), 256));
  EXPECT_EQ(Body(query, &rc).size(), 16u + 256);
  query.nOpenIDLen = 257;
  const std::string cut = PackOf(query, &rc);
  EXPECT_EQ(rc, -7);
  EXPECT_EQ(lmtest::Hex(cut), Be32(-1) + Be32(-1) + Be32(-1) + Be16(257));

  auto signIn = std::make_unique<MRDailySignInPara::CReqSignInPara>();
  const std::string dump = Dump(*signIn);
  EXPECT_TRUE(Has(dump, "[dwLoginPlatform]: 2\n"));
  EXPECT_TRUE(Has(dump, "[chUseSignInCard]: 0x00\n"));
  EXPECT_TRUE(Has(dump, "[szOpenID][0 : -1]:\n"));
  ASSERT_TRUE(signIn->set_szOpenID("0123456789", 10));
  signIn->iSignInDate = 20261215;
  EXPECT_EQ(lmtest::Hex(Body(*signIn, &rc)), Be32(-1) + Be32(-1) + Be32(-1) + Be16(10) + lmtest::Hex("0123456789") +
                                                 Be32(20261215) + "00" + Be16(0) + Be32(2));
}

TEST(DailySignInCodec, SignInReply) {
  auto fresh = std::make_unique<MRDailySignInPara::CRspSignInPara>();
  const std::string dump = Dump(*fresh);
  EXPECT_TRUE(Has(dump, "[iSignInCardCount]: -1\n"));
  for (const char* line :
       {"[iResultID]: 0\n", "[dwSignInDate]: 0\n", "[llCurDiamondCount]: 0\n", "[dwSaffronVipPlusPercent]: 0\n"})
    EXPECT_TRUE(Has(dump, line)) << line;

  const std::string reward = Be32(3) + Be32(1) + Be32(0) + Be32(40);
  const auto reply = [&](int count) {
    return Be32(0) + Be32(2) + Be32(count) + Repeat(reward, count > 0 ? count : 0) + Be32(20261215) + "01" + Be32(9) +
           Be32(10) + Be32(0) + Be32(500) + Be32(20) + Be32(30);
  };
  uint32_t used = 0;
  auto eight = std::make_unique<MRDailySignInPara::CRspSignInPara>();
  EXPECT_EQ(UnpackOf(*eight, reply(8), &used), 0);
  EXPECT_EQ(used, 169u);
  EXPECT_EQ(eight->dwSaffronVipPlusPercent, 30u);
  auto none = std::make_unique<MRDailySignInPara::CRspSignInPara>();
  EXPECT_EQ(UnpackOf(*none, reply(0), &used), 0);
  EXPECT_EQ(used, 41u);
  auto nine = std::make_unique<MRDailySignInPara::CRspSignInPara>();
  EXPECT_EQ(UnpackOf(*nine, reply(9)), -7);
  auto cut = std::make_unique<MRDailySignInPara::CRspSignInPara>();
  EXPECT_EQ(UnpackMsg(*cut, reply(0).substr(0, 80)), -2);
  EXPECT_EQ(cut->dwGameVipPlusPercent, 20u);
  EXPECT_EQ(cut->dwSaffronVipPlusPercent, 0u);
}

// ---- treasure hunt

using LogicServiceTreasureHuntForClient::CReqTreasureBuy;
using LogicServiceTreasureHuntForClient::CRspTreasureBuy;
using LogicServiceTreasureHuntForClient::CRspTreasurePage;

// The status reply's bytes up to its first text, with the defaults of a fresh reply.
std::string PageHead() {
  return Be16(0) + Be32(0) + Be32(1) + Be32(0) + Be32(1) + Be32(0) + Be32(1) + Be32(0) + Be32(-1) +
         Repeat(Be16(10000) + Be32(0) + Be32(0), 3) + Be32(0);
}

TEST(TreasureHuntCodec, StatusMessagesAndTheirDefaults) {
  LogicServiceTreasureHuntForClient::CReqTreasurePage page;
  int rc = -100;
  EXPECT_EQ(lmtest::Hex(Body(page, &rc)), Be16(0) + Be32(1) + Be32(0) + Be32(0) + Be32(0));

  auto fresh = std::make_unique<CRspTreasurePage>();
  const std::string zero = Be32(2) + "3000";
  const std::string body = Body(*fresh, &rc);
  ASSERT_EQ(body.size(), 94u);
  EXPECT_EQ(lmtest::Hex(body), PageHead() + zero + Be32(0) + zero + Be32(0) + zero);
  EXPECT_TRUE(Has(Dump(*fresh), "[szNormalGiftDescStr]: 0\n"));

  // 64 characters go out as 63 and the NUL, and the field ends in a NUL afterwards.
  std::memset(fresh->szHighGiftDescStr, 'h', sizeof fresh->szHighGiftDescStr);
  const std::string longer = lmtest::Hex(Body(*fresh, &rc));
  EXPECT_TRUE(Has(longer, Be32(64) + Repeat("68", 63) + "00"));
  EXPECT_EQ(fresh->szHighGiftDescStr[63], '\0');

  CReqTreasureBuy buy;
  EXPECT_EQ(buy.dwUin, 1u);
  EXPECT_EQ(buy.iBuyGiftType, 4);
  EXPECT_EQ(buy.iBuyType, -1);
  EXPECT_EQ(buy.iBuyValue, -1);
  CRspTreasureBuy bought;
  EXPECT_EQ(bought.iBuyGiftType, 4);
  EXPECT_EQ(bought.iSecondsToTakeNormalGiftForFree, -1);
}

TEST(TreasureHuntCodec, DescriptionTextRules) {
  struct Case {
    const char* what;
    std::string text;  // the first text's bytes, its length included
    int result;
  };
  const Case kCases[] = {
      {"length 0", Be32(0), -4},
      {"length 65", Be32(65) + Repeat("61", 64) + "00", -3},
      {"no NUL at the end", Be32(2) + "613f", -5},
      {"an earlier NUL", Be32(3) + "610000", -5},
      {"a letter and its NUL", Be32(2) + "6100", 0},
      {"64 bytes", Be32(64) + Repeat("62", 63) + "00", 0},
      {"more than the body holds", Be32(9) + "6100", -2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    auto rsp = std::make_unique<CRspTreasurePage>();
    EXPECT_EQ(UnpackOf(*rsp, PageHead() + c.text), c.result == 0 ? -2 : c.result);  // the body ends after it
    EXPECT_EQ(rsp->szNormalGiftDescStr[63], '\0');
    if (c.result == 0) {
      EXPECT_EQ(std::strlen(rsp->szNormalGiftDescStr), c.text.size() / 2 - 5);
    }
  }
}

TEST(TreasureHuntCodec, BuyReplyItemsFollowArrayByArray) {
  const auto reply = [](int n) {
    std::string items;
    for (int array = 0; array < 5; ++array)
      for (int i = 0; i < n; ++i) items += Be32(100 * array + i);
    return Be16(1) + "ff" + Be32(0) + Be32(2) + Be32(60) + Be32(n) + items + Be32(1) + Be32(99) + Be32(0) + Be32(7) +
           Be16(0) + Be32(11) + Be32(1) + Be32(2) + Be32(3);
  };
  auto full = std::make_unique<CRspTreasureBuy>();
  uint32_t used = 0;
  ASSERT_EQ(UnpackOf(*full, reply(32), &used), 0);
  EXPECT_EQ(used, 1u + 52 + 20 * 32);
  EXPECT_EQ(full->ItemIndex[31], 31);
  EXPECT_EQ(full->ItemCount[0], 100);
  EXPECT_EQ(full->ItemOrder[31], 431);
  EXPECT_EQ(full->llLeftBeanCount, 7);
  EXPECT_EQ(full->iPresentItemVaildTime, 3);
  // The transparent byte dumps as its unsigned decimal value.
  EXPECT_TRUE(Has(Dump(*full), "[szTransparent][0 : 0]: 255\n"));

  auto over = std::make_unique<CRspTreasureBuy>();
  EXPECT_EQ(UnpackOf(*over, reply(33), &used), -7);
  EXPECT_EQ(used, 1u + 18);

  auto none = std::make_unique<CRspTreasureBuy>();
  ASSERT_EQ(UnpackOf(*none, reply(0)), 0);
  const std::string dump = Dump(*none);
  for (const char* line : {"[ItemIndex][0 : -1]:\n", "[ItemCount][0 : -1]:\n", "[ItemLevel][0 : -1]:\n",
                           "[ItemColor][0 : -1]:\n", "[ItemOrder][0 : -1]:\n"})
    EXPECT_TRUE(Has(dump, line)) << line;
  // Without its last field the class counts the reply received; cut inside that field it
  // does not (a short body is accepted only where a field ends).
  auto cut = std::make_unique<CRspTreasureBuy>();
  const std::string whole = reply(0);
  EXPECT_EQ(UnpackOf(*cut, whole.substr(0, whole.size() - 8)), -2);
  EXPECT_EQ(UnpackMsg(*cut, whole.substr(0, whole.size() - 8)), 0);
  EXPECT_EQ(cut->iPresentFinalCount, 2);
  EXPECT_EQ(cut->iPresentItemVaildTime, 0);
  auto inside = std::make_unique<CRspTreasureBuy>();
  EXPECT_EQ(UnpackMsg(*inside, whole.substr(0, whole.size() - 2)), -2);
  EXPECT_EQ(inside->iPresentFinalCount, 2);
}

TEST(TreasureHuntCodec, BuyRequestBoundsAndDumps) {
  auto buy = std::make_unique<CReqTreasureBuy>();
  const std::string ff = "\xff";
  ASSERT_TRUE(buy->set_szTransparent(ff.data(), 1));
  ASSERT_TRUE(buy->set_szPf(ff.data(), 1));
  ASSERT_TRUE(buy->set_szOpenId(ff.data(), 1));
  const std::string dump = Dump(*buy);
  EXPECT_TRUE(Has(dump, "[szTransparent][0 : 0]: 255\n"));
  EXPECT_TRUE(Has(dump, "[szPf][0 : 0]: 0xff\n"));
  EXPECT_TRUE(Has(dump, "[szOpenId][0 : 0]:\n"));  // secret: the length, no byte
  buy->nPfKeyLen = 128;
  int rc = -100;
  (void)PackOf(*buy, &rc);
  EXPECT_EQ(rc, 0);
  buy->nPfKeyLen = 129;
  const std::string cut = PackOf(*buy, &rc);
  EXPECT_EQ(rc, -7);
  EXPECT_EQ(lmtest::Hex(cut.substr(cut.size() - 2)), Be16(129));
}

// ---- identity

using LogicServiceIdentityOperation::CReqIdentityOperation;
using LogicServiceIdentityOperation::CRspIdentityOperation;
using LogicServiceIdentityOperation::IdentityIDInfo;

void FillAll(IdentityIDInfo& info) {
  info.nNameLen = 128;
  info.nIdentLen = 32;
  info.nReservStr1Len = info.nReservStr2Len = info.nReservStr3Len = 128;
  info.nReservStr4Len = 512;
  info.nReservStr5Len = 1024;
}

TEST(IdentityCodec, RecordAndMessageLengths) {
  auto req = std::make_unique<CReqIdentityOperation>();
  int rc = -100;
  EXPECT_EQ(PackOf(req->stIDInfo, &rc).size(), 34u);
  FillAll(req->stIDInfo);
  EXPECT_EQ(PackOf(req->stIDInfo, &rc).size(), 2114u);
  EXPECT_EQ(rc, 0);
  req->nTransparentLen = 256;
  req->nOpenIDLen = 1024;
  EXPECT_EQ(Body(*req, &rc).size(), 3418u);
  EXPECT_EQ(rc, 0);

  auto query = std::make_unique<CReqIdentityOperation>();
  ASSERT_TRUE(query->set_szOpenID(std::string(32, 'q').data(), 32));
  EXPECT_EQ(Body(*query, &rc).size(), 90u);

  for (const int ident : {32, 33}) {
    SCOPED_TRACE(ident);
    query->stIDInfo.nIdentLen = static_cast<int16_t>(ident);
    const std::string bytes = PackOf(query->stIDInfo, &rc);
    EXPECT_EQ(rc, ident == 32 ? 0 : -7);
    if (ident == 33) {
      EXPECT_EQ(lmtest::Hex(bytes), Be16(0) + Be16(33));
    }
  }
}

TEST(IdentityCodec, ReplyCutAfterTheOperationKeepsTheRecord) {
  const std::string empty =
      Be16(0) + Be32(0) + Be16(0) + Be32(1) + Repeat(Be16(0), 2) + Repeat(Be32(0), 5) + Repeat(Be16(0), 5);
  ASSERT_EQ(empty.size() / 2, 46u);
  auto rsp = std::make_unique<CRspIdentityOperation>();
  uint32_t used = 0;
  EXPECT_EQ(UnpackOf(*rsp, empty, &used), 0);
  EXPECT_EQ(used, 46u);

  auto cut = std::make_unique<CRspIdentityOperation>();
  cut->stIDInfo.nIdentLen = 18;
  cut->stIDInfo.iReservParam1 = 5;
  EXPECT_EQ(UnpackOf(*cut, empty.substr(0, 24)), -2);
  EXPECT_EQ(UnpackMsg(*cut, empty.substr(0, 24)), 0);
  EXPECT_EQ(cut->dwCmd, 1u);
  EXPECT_EQ(cut->stIDInfo.nIdentLen, 18);
  EXPECT_EQ(cut->stIDInfo.iReservParam1, 5);

  auto negative = std::make_unique<CRspIdentityOperation>();
  EXPECT_EQ(UnpackMsg(*negative, Be16(0) + Be32(7) + Be16(-1) + "41"), -6);
}

TEST(IdentityCodec, PersonalDataNeverShowsInADump) {
  auto req = std::make_unique<CReqIdentityOperation>();
  const std::string fresh = Dump(*req);
  EXPECT_TRUE(Has(fresh, "[dwCmd]: 0\n"));
  EXPECT_TRUE(Has(fresh, "[stIDInfo]\n    [nNameLen]: 0\n    [szName][0 : -1]:\n    [nIdentLen]: 0\n"));
  ASSERT_TRUE(req->set_szOpenID("OPENID-7", 8));
  ASSERT_TRUE(req->stIDInfo.set_szName("Zed", 3));
  ASSERT_TRUE(req->stIDInfo.set_szIdent("11010519491231002X", 18));
  ASSERT_TRUE(req->stIDInfo.set_szReservStr1("+8613800000000", 14));
  const std::string dump = Dump(*req);
  EXPECT_TRUE(Has(dump, "    [szName][0 : 2]:\n"));
  EXPECT_TRUE(Has(dump, "    [szIdent][0 : 17]:\n"));
  EXPECT_TRUE(Has(dump, "    [szReservStr1][0 : 13]:\n"));
  EXPECT_TRUE(Has(dump, "[szOpenID][0 : 7]:\n"));
  // Neither a byte of them in hex nor as text.
  for (const std::string secret : {"Zed", "11010519491231002X", "+8613800000000", "OPENID-7"}) {
    EXPECT_FALSE(Has(dump, secret)) << secret;
    EXPECT_FALSE(Has(dump, "0x" + lmtest::Hex(secret.substr(0, 1)) + " 0x" + lmtest::Hex(secret.substr(1, 1))))
        << secret;
  }
}

// ---- marquee

using GnaNotifyClientMarqueeMsgPara::GnaClientGetMarqueeReq;
using GnaNotifyClientMarqueeMsgPara::GnaNotifyClientMarqueeMsg;

TEST(MarqueeCodec, RequestAndTheNotificationsForm) {
  GnaClientGetMarqueeReq req;
  req.dwVersion = 4294967295u;
  req.iMarqeeSceneType = 10000;
  int rc = -100;
  EXPECT_EQ(Body(req, &rc).size(), 20u);
  EXPECT_TRUE(Has(Dump(req), "[dwVersion]: 4294967295\n"));

  auto msg = std::make_unique<GnaNotifyClientMarqueeMsg>();
  EXPECT_EQ(lmtest::Hex(Body(*msg, &rc)), "0000");
  EXPECT_EQ(Dump(*msg), "[nNMarqeeNum]: 0\n[SceneFlag][0 : -1]:\n");
  msg->nNMarqeeNum = 1;
  ASSERT_TRUE(msg->set_aszAszMarqeeBuf(0, "ab"));
  msg->SceneFlag[0] = 10000;
  EXPECT_EQ(lmtest::Hex(Body(*msg, &rc)),
            "0001"
            "00000003"
            "616200"
            "00002710");
  EXPECT_EQ(Dump(*msg), "[nNMarqeeNum]: 1\n[aszAszMarqeeBuf][0]: ab\n[SceneFlag][0 : 0]: 10000\n");

  // 1024 characters go out as 1023 and the NUL.
  std::memset(msg->aszAszMarqeeBuf[0], 'm', 1024);
  const std::string bytes = lmtest::Hex(Body(*msg, &rc));
  EXPECT_EQ(bytes, "0001" + Be32(1024) + Repeat("6d", 1023) + "00" + Be32(10000));
  EXPECT_EQ(msg->aszAszMarqeeBuf[0][1023], '\0');
}

TEST(MarqueeCodec, TextRulesAndTheCount) {
  struct Case {
    const char* what;
    std::string body;
    int result;
  };
  const std::string kilo = Be32(1024) + Repeat("6b", 1023) + "00";
  const Case kCases[] = {
      {"1024 with its NUL", "0001" + kilo + Be32(10001), 0},
      {"1025 with the bytes there", "0001" + Be32(1025) + Repeat("6b", 1024) + "00" + Be32(1), -3},
      {"1025 beyond the body", "0001" + Be32(1025) + "6b00", -2},
      {"length 0", "0001" + Be32(0) + Be32(1), -4},
      {"no NUL", "0001" + Be32(3) + "616263" + Be32(1), -5},
      {"an earlier NUL", "0001" + Be32(3) + "610000" + Be32(1), -5},
      {"17 texts", "0011" + kilo, -7},
      {"a negative count", "ffff" + kilo, -6},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    auto msg = std::make_unique<GnaNotifyClientMarqueeMsg>();
    uint32_t used = 0;
    EXPECT_EQ(UnpackOf(*msg, c.body, &used), c.result);
    if (c.result == -7 || c.result == -6) {
      EXPECT_EQ(used, 2u);  // before any text
    }
    for (const auto& text : msg->aszAszMarqeeBuf) EXPECT_EQ(text[1023], '\0');
  }
  // A refused text of the whole field keeps its bytes but ends in a NUL.
  auto full = std::make_unique<GnaNotifyClientMarqueeMsg>();
  EXPECT_EQ(UnpackOf(*full, "0001" + Be32(1024) + Repeat("6b", 1024) + Be32(1)), -5);
  EXPECT_EQ(std::strlen(full->aszAszMarqeeBuf[0]), 1023u);
}

TEST(MarqueeCodec, ACutInTheThirdTextKeepsTheFirstTwo) {
  const std::string two = Be32(2) + "6100" + Be32(3) + "626200";
  struct Case {
    const char* what;
    std::string tail;
  };
  // A count whose texts never came is a torn body, not a short one: -2 even through Unpack,
  // wherever the cut lies; the texts before it are read.
  const Case kCases[] = {
      {"before the third text", ""},
      {"after the third text's length", Be32(5)},
      {"inside the third text", Be32(5) + "6363"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    auto cut = std::make_unique<GnaNotifyClientMarqueeMsg>();
    EXPECT_EQ(UnpackMsg(*cut, "0003" + two + c.tail), -2);
    EXPECT_STREQ(cut->aszAszMarqeeBuf[0], "a");
    EXPECT_STREQ(cut->aszAszMarqeeBuf[1], "bb");
    EXPECT_STREQ(cut->aszAszMarqeeBuf[2], "");
    EXPECT_EQ(cut->nNMarqeeNum, 3);
  }
  auto refused = std::make_unique<GnaNotifyClientMarqueeMsg>();
  EXPECT_EQ(UnpackMsg(*refused, "0003" + two + Be32(2) + "6363"), -5);
}

// Each family's failures name its own source, and a trace never carries a field's bytes.
TEST(ActivityCodecTraces, NameTheFamilysSourceAndNoSecret) {
  const std::string secret = "S3CR3T-ID";
  const auto traced = [&](const char* source, auto&& fail) {
    SCOPED_TRACE(source);
    lmtest::LogCapture capture;
    EXPECT_NE(fail(), 0);
    EXPECT_GE(capture.count(std::string("Halyard_NRX_TRACE... ") + source + ":"), 1u);
    EXPECT_EQ(capture.allText().find(secret), std::string::npos);
    EXPECT_EQ(capture.allText().find(lmtest::Hex(secret)), std::string::npos);
  };
  int rc = 0;
  traced("GameLogic/Protocol/MRIdentityOperationMsgPara", [&] {
    auto req = std::make_unique<CReqIdentityOperation>();
    req->set_szOpenID(secret.data(), secret.size());
    req->stIDInfo.set_szName(secret.data(), secret.size());
    req->stIDInfo.nIdentLen = 33;
    (void)PackOf(*req, &rc);
    return rc;
  });
  traced("GameLogic/Protocol/TreasureHuntForClientMsgPara", [&] {
    auto buy = std::make_unique<CReqTreasureBuy>();
    buy->set_szPayToken(secret.data(), secret.size());
    buy->set_szOpenKey(secret.data(), secret.size());
    buy->nPfKeyLen = 129;
    (void)PackOf(*buy, &rc);
    return rc;
  });
  traced("GameLogic/Protocol/MRPlayerConfigMsgPara", [&] {
    auto rsp = std::make_unique<LogicServicePlayerConfig::CRspManipulatePlayerConfig>();
    return UnpackMsg(*rsp, Be16(0) + Be32(100));
  });
  traced("GameLogic/Protocol/VEXELNewbieGuidePara", [&] {
    VEXELNewbieGuidePara::CReqVEXELNewbieCheckPara check;
    check.set_szOpenID(secret.data(), secret.size());
    check.nGameAppIDLen = -1;
    (void)PackOf(check, &rc);
    return rc;
  });
  traced("GameLogic/Protocol/MRDailySignInPara", [&] {
    MRDailySignInPara::CReqSignInPara signIn;
    signIn.set_szOpenID(secret.data(), secret.size());
    signIn.nOpenKeyLen = 257;
    (void)PackOf(signIn, &rc);
    return rc;
  });
  traced("GameLogic/Protocol/GnaNotifyClientMarqueeMsgPara", [&] {
    auto msg = std::make_unique<GnaNotifyClientMarqueeMsg>();
    return UnpackMsg(*msg, "0011");
  });
  traced("Data/Sub/ServerAccess/ServerAccessTlv", [&] {
    ServerAccess::ServerAccessTlv record;
    return UnpackOf(record, "0205000000");
  });
}

TEST(ActivityCodecSeeds, GoldenPacketsReadWhole) {
  using prototest::ExpectSeedReadsWhole;
  ExpectSeedReadsWhole<LogicServicePlayerConfig::CRspManipulatePlayerConfig>("player_config_reply");
  ExpectSeedReadsWhole<VEXELNewbieGuidePara::CRspVEXELNewbieCheckPara>("newbie_check_reply");
  ExpectSeedReadsWhole<VEXELNewbieGuidePara::CRspVEXELNewbieGuideFinishPara>("newbie_finish_reply");
  ExpectSeedReadsWhole<MRDailySignInPara::CRspQuerySignInDataPara>("sign_in_query_reply");
  ExpectSeedReadsWhole<MRDailySignInPara::CRspSignInPara>("sign_in_reply");
  ExpectSeedReadsWhole<CRspTreasurePage>("treasure_page_reply");
  ExpectSeedReadsWhole<CRspTreasureBuy>("treasure_buy_reply");
  ExpectSeedReadsWhole<CRspIdentityOperation>("identity_reply");
  ExpectSeedReadsWhole<GnaNotifyClientMarqueeMsg>("marquee_notify");
  ExpectSeedReadsWhole<ServerAccess::ServerAccessTlv>("server_access_text");
}

}  // namespace activity_codec_test
