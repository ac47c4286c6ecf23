// The share, storage-tank, match-result and mission treasure-box messages: sizes on the wire,
// round trips, the extension record's skipping and presets, and the refusals of counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ProtocolBytes.h"
#include "gen/GameLogic/MRMissionTreasureRewardPara/MRMissionTreasureRewardPara.h"
#include "gen/GameLogic/MRReactRtiMsgPara/MRReactRtiMsgPara.h"
#include "gen/GameLogic/RTIMsgParaBase/RTIMsgParaBase.h"
#include "support/Bytes.h"

namespace {

namespace Rti = MRReactRtiMsgPara;
namespace Box = MRMissionTreasureRewardPara;
using prototest::PackOf;
using prototest::UnpackOf;

std::string ShareI16(int v) { return lmtest::Hex(lmtest::Bytes({v >> 8, v})); }
std::string ShareI32(int64_t v) {
  const auto u = static_cast<uint32_t>(v);
  return lmtest::Hex(lmtest::Bytes(
      {static_cast<int>(u >> 24), static_cast<int>(u >> 16), static_cast<int>(u >> 8), static_cast<int>(u)}));
}

RTIMsgParaBase::RtiMatchResultInfo MatchResult(int nick, int url, int name, int bonuses) {
  RTIMsgParaBase::RtiMatchResultInfo r;
  r.dwUin = 4000000000u;
  r.iAccount = 1;
  r.iClient = 2;
  r.iGameID = 260;
  r.iSceneID = 1021;
  r.iSeriesId = 9;
  r.nNickLen = static_cast<int16_t>(nick);
  std::memset(r.szNick, 'n', sizeof r.szNick);
  r.nHeadUrlLen = static_cast<int16_t>(url);
  std::memset(r.szHeadUrl, 'u', sizeof r.szHeadUrl);
  r.nMatchNameLen = static_cast<int16_t>(name);
  std::memset(r.szMatchName, 'm', sizeof r.szMatchName);
  r.iRank = 3;
  r.iBonusListLen = bonuses;
  for (int i = 0; i < 32; ++i) r.astBonusList[i] = {};
  for (int i = 0; i < bonuses && i < 32; ++i) {
    r.astBonusList[i].dwId = static_cast<uint32_t>(100 + i);
    r.astBonusList[i].dwCount = static_cast<uint32_t>(i + 1);
  }
  return r;
}

TEST(ShareTreasureCodecTest, SizesOnTheWire) {
  int rc = -99;
  Rti::CNotifyShareInfo offer;
  EXPECT_EQ(PackOf(offer, &rc).size(), 22u);
  EXPECT_EQ(rc, 0);
  Box::CNtfMRGetMissionRewardPara notice;
  EXPECT_EQ(PackOf(notice, &rc).size(), 12u);
  notice.nRewardCount = 8;
  for (auto& item : notice.astRewardInfo) item = {};
  notice.nDescLen = 256;
  std::memset(notice.szDesc, 'd', sizeof notice.szDesc);
  EXPECT_EQ(PackOf(notice, &rc).size(), 332u);
  Box::CReqMROpenTreasureBoxPara req;
  const std::string packed = PackOf(req, &rc);
  EXPECT_EQ(packed.size(), 30u);
  EXPECT_EQ(lmtest::Hex(packed.substr(0, 12)), ShareI32(-1) + ShareI32(-1) + ShareI32(-1));
  Box::CRspMROpenTreasureBoxPara reply;
  EXPECT_EQ(PackOf(reply, &rc).size(), 8u);

  // The match result: 38 bytes bare, 550 at every maximum.
  for (const auto& [r, size] :
       {std::pair{MatchResult(0, 0, 0, 0), 38u}, std::pair{MatchResult(64, 128, 64, 32), 550u}}) {
    Rti::RtiShareExInfoTLV tlv;
    tlv.nType = 1;
    tlv.nLen = 999;  // the packed size replaces whatever is held
    tlv.stValue.stMatchResultInfo = r;
    const std::string bytes = PackOf(tlv, &rc);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(bytes.size(), 4u + size);
    EXPECT_EQ(lmtest::Hex(bytes.substr(0, 4)), ShareI16(1) + ShareI16(static_cast<int>(size)));
  }
  Rti::RtiShareExInfoTLV none;
  none.nType = 7;
  none.nLen = 12;
  EXPECT_EQ(lmtest::Hex(PackOf(none, &rc)), ShareI16(7) + ShareI16(0));

  // The storage tank's frame fits exactly in 10 bytes, not in 9.
  Rti::CStorageTankAdd tank;
  tank.iAddNumber = 3;
  tank.iIsFull = 1;
  char out[16] = {};
  int16_t length = 10;
  EXPECT_EQ(tank.Pack(out, length), 0);
  EXPECT_EQ(length, 10);
  EXPECT_EQ(lmtest::Hex(std::string(out, 10)), "000a" + ShareI32(3) + ShareI32(1));
  length = 9;
  EXPECT_EQ(tank.Pack(out, length), -1);
}

TEST(ShareTreasureCodecTest, RoundTrips) {
  int rc = -99;
  Rti::CNotifyShareInfo offer;
  offer.nTransparentParamLen = 2;
  offer.TransparentparamList[0] = -5;
  offer.TransparentparamList[1] = 70000;
  offer.iTemplateId = 12;
  offer.nCanReward = 1;
  offer.nShareToLanYardTitleLen = 3;
  std::memcpy(offer.szShareToLanYardTitle, "abc", 3);
  offer.nClientDisplayMetaLen = 1;
  offer.astClientDisplayMetaList[0].nPosition = 2;
  offer.astClientDisplayMetaList[0].nDisplayTextLen = 2;
  std::memcpy(offer.astClientDisplayMetaList[0].szDisplayText, "hi", 2);
  offer.stShareExInfoTLV.nType = 1;
  offer.stShareExInfoTLV.stValue.stMatchResultInfo = MatchResult(3, 0, 2, 2);
  const std::string bytes = PackOf(offer, &rc);
  ASSERT_EQ(rc, 0);
  Rti::CNotifyShareInfo back;
  ASSERT_EQ(UnpackOf(back, lmtest::Hex(bytes)), 0);
  EXPECT_EQ(back.TransparentparamList[1], 70000);
  EXPECT_EQ(std::string(back.szShareToLanYardTitle, 3), "abc");
  EXPECT_EQ(back.astClientDisplayMetaList[0].nPosition, 2);
  EXPECT_EQ(back.stShareExInfoTLV.nLen, static_cast<int16_t>(38 + 3 + 2 + 16));
  const auto& m = back.stShareExInfoTLV.stValue.stMatchResultInfo;
  EXPECT_EQ(m.dwUin, 4000000000u);
  EXPECT_EQ(m.iBonusListLen, 2);
  EXPECT_EQ(m.astBonusList[1].dwId, 101u);

  Box::CRspMROpenTreasureBoxPara reply;
  reply.iResultID = 0;
  reply.nRewardCount = 2;
  reply.astRewardInfo[0] = {};
  reply.astRewardInfo[1] = {};
  reply.astRewardInfo[1].iItemID = 55;
  reply.astRewardInfo[1].iItemCount = 6;
  reply.nDescLen = 1;
  reply.szDesc[0] = 'z';
  Box::CRspMROpenTreasureBoxPara replyBack;
  ASSERT_EQ(UnpackOf(replyBack, lmtest::Hex(PackOf(reply, &rc))), 0);
  EXPECT_EQ(replyBack.astRewardInfo[1].iItemCount, 6);
  EXPECT_EQ(replyBack.szDesc[0], 'z');

  // A reply that ends inside its third item: the codec says -2, the first two items stand.
  const std::string torn =
      ShareI32(0) + ShareI16(3) + ShareI32(1) + ShareI32(10) + ShareI32(2) + ShareI32(20) + ShareI32(3);
  Box::CRspMROpenTreasureBoxPara part;
  EXPECT_EQ(UnpackOf(part, torn), -2);
  EXPECT_EQ(part.astRewardInfo[1].iItemCount, 20);
}

TEST(ShareTreasureCodecTest, TheExtensionRecordSkipsPresetsAndRefuses) {
  const std::string head =
      ShareI16(0) + ShareI32(0) + ShareI16(0) + ShareI16(0) + ShareI16(0) + ShareI16(0) + ShareI16(0) + ShareI16(0);
  struct Case {
    const char* name;
    std::string tlv;
    int rc;
    uint32_t uin;     // of the match result after the decode
    int32_t account;  // likewise
  };
  const Case kCases[] = {
      {"type 0, no value", ShareI16(0) + ShareI16(0), 0, 77, 66},
      {"type 7 skipped whole", ShareI16(7) + ShareI16(10) + std::string(20, 'f'), 0, 77, 66},
      {"type 1, the user number only", ShareI16(1) + ShareI16(4) + ShareI32(123), 0, 123, 0},
      {"type 1, longer than the record",
       ShareI16(1) + ShareI16(42) + ShareI32(5) + ShareI32(6) + std::string(60, '0') + ShareI32(9), 0, 5, 6},
      // The chosen member is preset before its length is checked.
      {"length past the end", ShareI16(1) + ShareI16(40) + ShareI32(1), -2, 0, 0},
      {"negative length", ShareI16(7) + ShareI16(-1) + ShareI32(1), -2, 77, 66},
      {"value torn inside a field", ShareI16(1) + ShareI16(6) + ShareI32(1) + ShareI16(2), -2, 1, 0},
      // A value whose announced bytes end right after a count stands, the count without its bytes.
      {"type 1, ending after the nickname's count",
       ShareI16(1) + ShareI16(26) + ShareI32(5) + ShareI32(6) + ShareI32(0) + ShareI32(0) + ShareI32(0) + ShareI32(0) +
           ShareI16(3),
       0, 5, 6},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Rti::CNotifyShareInfo offer;
    offer.stShareExInfoTLV.stValue.stMatchResultInfo.dwUin = 77;
    offer.stShareExInfoTLV.stValue.stMatchResultInfo.iAccount = 66;
    uint32_t used = 0;
    const std::string body = head + c.tlv;
    EXPECT_EQ(UnpackOf(offer, body, &used), c.rc);
    EXPECT_EQ(offer.stShareExInfoTLV.stValue.stMatchResultInfo.dwUin, c.uin);
    EXPECT_EQ(offer.stShareExInfoTLV.stValue.stMatchResultInfo.iAccount, c.account);
    if (c.rc == 0) {
      EXPECT_EQ(used * 2, body.size()) << "the outer reader moves past the whole value";
      Rti::CNotifyShareInfo message;
      EXPECT_EQ(prototest::UnpackMsg(message, body), 0);
    }
  }
}

TEST(ShareTreasureCodecTest, CountsOutsideTheirRoomsAreRefused) {
  const std::string shareHead = ShareI16(0) + ShareI32(0) + ShareI16(0);
  struct Case {
    const char* name;
    std::function<int()> run;
    int rc;
  };
  const Case kCases[] = {
      {"offer: 21 parameters",
       [&] {
         Rti::CNotifyShareInfo s;
         return UnpackOf(s, ShareI16(21));
       },
       -7},
      {"offer: negative parameters",
       [&] {
         Rti::CNotifyShareInfo s;
         return UnpackOf(s, ShareI16(-1));
       },
       -6},
      {"offer: 97-byte title",
       [&] {
         Rti::CNotifyShareInfo s;
         return UnpackOf(s, shareHead + ShareI16(97));
       },
       -7},
      {"offer: 55 cards",
       [&] {
         Rti::CNotifyShareInfo s;
         return UnpackOf(s, shareHead + ShareI16(0) + ShareI16(0) + ShareI16(0) + ShareI16(55));
       },
       -7},
      {"offer: 21 display texts",
       [&] {
         Rti::CNotifyShareInfo s;
         return UnpackOf(s, shareHead + ShareI16(0) + ShareI16(0) + ShareI16(0) + ShareI16(0) + ShareI16(21));
       },
       -7},
      {"offer: 193-byte display text",
       [&] {
         Rti::CNotifyShareInfo s;
         return UnpackOf(s, shareHead + ShareI16(0) + ShareI16(0) + ShareI16(0) + ShareI16(0) + ShareI16(1) +
                                ShareI16(1) + ShareI16(193));
       },
       -7},
      {"report: 65-byte nick",
       [&] {
         Rti::CNotifyReportShareResult s;
         s.stUserInfo.nNickLen = 65;
         int rc = 0;
         PackOf(s, &rc);
         return rc;
       },
       -7},
      {"report: 21 values",
       [&] {
         Rti::CNotifyReportShareResult s;
         s.nTransparentParamLen = 21;
         int rc = 0;
         PackOf(s, &rc);
         return rc;
       },
       -7},
      {"notice: 9 items",
       [&] {
         Box::CNtfMRGetMissionRewardPara s;
         return UnpackOf(s, ShareI16(9));
       },
       -7},
      {"notice: 257-byte text",
       [&] {
         Box::CNtfMRGetMissionRewardPara s;
         return UnpackOf(s, ShareI16(0) + ShareI16(257));
       },
       -7},
      {"notice: negative text",
       [&] {
         Box::CNtfMRGetMissionRewardPara s;
         return UnpackOf(s, ShareI16(0) + ShareI16(-2));
       },
       -6},
      {"request: 1025-byte pay token",
       [&] {
         Box::CReqMROpenTreasureBoxPara s;
         s.nPayTokenLen = 1025;
         int rc = 0;
         PackOf(s, &rc);
         return rc;
       },
       -7},
      {"match result: 33 bonuses",
       [&] {
         RTIMsgParaBase::RtiMatchResultInfo s = MatchResult(0, 0, 0, 33);
         std::vector<char> out(1024);
         NetBufWriter w(out.data(), static_cast<uint32_t>(out.size()));
         return s.pack(w, 1);
       },
       -7},
      {"match result: 65-byte nick",
       [&] {
         RTIMsgParaBase::RtiMatchResultInfo s = MatchResult(65, 0, 0, 0);
         std::vector<char> out(1024);
         NetBufWriter w(out.data(), static_cast<uint32_t>(out.size()));
         return s.pack(w, 7);
       },
       -7},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.run(), c.rc) << c.name;

  // A refused reply has already stored what came before the count.
  Box::CRspMROpenTreasureBoxPara reply;
  reply.iResultID = 0;
  EXPECT_EQ(UnpackOf(reply, ShareI32(31) + ShareI16(9)), -7);
  EXPECT_EQ(reply.iResultID, 31);
  EXPECT_EQ(reply.nRewardCount, 9);
}

TEST(ShareTreasureSeeds, GoldenOffersReadWhole) {
  prototest::ExpectSeedReadsWhole<Rti::CNotifyShareInfo>("share_offer");
  prototest::ExpectSeedReadsWhole<Rti::CNotifyShareInfo>("share_offer_count_at_value_end");
}

// The player's open id and open key stay out of the dumps of the messages that carry them.
TEST(ShareTreasureCodec, DumpsKeepTheOpenIdAndKeyOut) {
  Box::CReqMROpenTreasureBoxPara box;
  box.nOpenIDLen = 3;
  std::memcpy(box.szOpenID, "\x51\x52\x53", 3);
  box.nOpenKeyLen = 3;
  std::memcpy(box.szOpenKey, "\x54\x55\x56", 3);
  Rti::CNotifyReportShareResult report;
  report.stUserInfo.nOpenIDLen = 3;
  std::memcpy(report.stUserInfo.szOpenID, "\x51\x52\x53", 3);
  report.stUserInfo.nOpenKeyLen = 3;
  std::memcpy(report.stUserInfo.szOpenKey, "\x54\x55\x56", 3);
  for (const std::string& dump : {prototest::Dump(box), prototest::Dump(report)}) {
    EXPECT_NE(dump.find("[nOpenIDLen]: 3"), std::string::npos) << dump;
    for (const char* secret : {"0x51", "0x52", "0x53", "0x54", "0x55", "0x56"})
      EXPECT_EQ(dump.find(secret), std::string::npos) << secret << "\n" << dump;
  }
}

}  // namespace
