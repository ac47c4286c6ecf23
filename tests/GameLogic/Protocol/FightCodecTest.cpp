// Fight service codecs of ranked play: default packets byte for byte, reply sizes, counts and
// texts at their bounds, signed bytes and hidden secrets in dumps, replies that construct and
// clone every element, torn records; the request fillers and the season reward text.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameLogic/Logic/FightReplies.h"
#include "GameLogic/Protocol/ProtocolBytes.h"
#include "GameLogic/Protocol/SampleAccount.h"
#include "GameLogic/Protocol/ServiceRequests.h"
#include "gen/GameLogic/FightSvr/FightSvrMsgPara.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"

namespace {

using namespace FightSvr;
using lmtest::Hex;
using prototest::Be16;
using prototest::Be32;
using prototest::Body;
using prototest::Dump;
using prototest::Packet;
using prototest::PackOf;
using prototest::Repeat;
using prototest::UnpackMsg;
using prototest::Zeros;

const char kFightSource[] = "GameLogic/Protocol/FightSvrMsgPara";

// A default TFightInfo on the wire: chInFight, eighteen int32, nPlayerLvl 1, the rest zero.
const std::string kFightInfoHex = "00" + Zeros(72) + "0001" + Zeros(143 - 75);

TEST(FightCodec, DefaultsPackToTheirGoldenBytes) {
  int rc = 1;
  TFightInfo info;
  EXPECT_EQ(Hex(PackOf(info, &rc)), kFightInfoHex);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(kFightInfoHex.size(), 286u);
  TFightInfoRecord record;
  EXPECT_EQ(Hex(PackOf(record, &rc)),
            "00000000"
            "00000001" +
                Zeros(16));
  EXPECT_EQ(rc, 0);

  CReqFetchFightDuanRecord history;
  EXPECT_EQ(Hex(Packet(history, &rc)), "0010" + Zeros(14));
  EXPECT_EQ(rc, 0);
  CRspUpdateFightHeadFrame frame;
  EXPECT_EQ(Hex(Packet(frame, &rc)), "000a" + Zeros(8));
  EXPECT_EQ(rc, 0);
  CReqEnrollFight enrol;
  const std::string packet = Hex(Packet(enrol, &rc));
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(packet,
            "0022"
            "0000"
            "00000001" +
                Zeros(16) + "0000" + Zeros(8));
  // The other requests' fixed parts: the end request has chForceEnd, the detail request five
  // more lengths and the head frame its item.
  CReqEndFight end;
  EXPECT_EQ(Body(end, &rc).size(), 33u);
  CReqFetchFightDetail detail;
  EXPECT_EQ(Body(detail, &rc).size(), 32u);
  CReqUpdateFightHeadFrame setFrame;
  EXPECT_EQ(Body(setFrame, &rc).size(), 18u);
}

TEST(FightCodec, ReplySizesFollowTheirTextsAndLists) {
  struct Case {
    int transparent, list, text;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{32, 16, 256}, Case{7, 3, 11}}) {
    int rc = 1;
    auto enrol = std::make_unique<CRspEnrollFight>();
    enrol->nTransparentLen = static_cast<int16_t>(c.transparent);
    EXPECT_EQ(Body(*enrol, &rc).size(), 193u + c.transparent);
    EXPECT_EQ(rc, 0);
    auto end = std::make_unique<CRspEndFight>();
    end->nTransparentLen = static_cast<int16_t>(c.transparent);
    end->nFightStarChangeInfoNum = static_cast<int16_t>(c.list);
    EXPECT_EQ(Body(*end, &rc).size(), 228u + c.transparent + 9u * c.list);
    EXPECT_EQ(rc, 0);
    auto detail = std::make_unique<CRspFetchFightDetail>();
    detail->nTransparentLen = static_cast<int16_t>(c.transparent);
    detail->nFightSeasonRewardStrLen = static_cast<int16_t>(c.text);
    EXPECT_EQ(Body(*detail, &rc).size(), 217u + c.transparent + c.text);
    EXPECT_EQ(rc, 0);
    auto history = std::make_unique<CRspFetchFightDuanRecord>();
    history->chFightInfoRecordNum = static_cast<int8_t>(c.list * 2);
    EXPECT_EQ(Body(*history, &rc).size(), 5u + 24u * (c.list * 2));
    EXPECT_EQ(rc, 0);
  }
}

// The end-fight reply's body up to its star-change count.
std::string EndFightHead() {
  return "0000"
         "00000000"
         "00000063" +
         kFightInfoHex + Repeat(Be32(5), 7) + Repeat(Be32(6), 7);
}

TEST(FightCodec, ReplyCountsAndTextsAtTheirBounds) {
  struct RecordCase {
    int count, result;
  };
  for (const RecordCase& c : {RecordCase{32, 0}, RecordCase{33, -7}, RecordCase{0x80, -6}, RecordCase{0xFF, -6}}) {
    auto rsp = std::make_unique<CRspFetchFightDuanRecord>();
    lmtest::LogCapture capture;
    const std::string body = Be32(-3) + Hex(std::string(1, static_cast<char>(c.count))) +
                             Repeat(
                                 "0000000b"
                                 "5fe12345"
                                 "00000064"
                                 "00000002"
                                 "00000003"
                                 "ffffffff",
                                 33);
    EXPECT_EQ(UnpackMsg(*rsp, body), c.result) << c.count;
    EXPECT_EQ(rsp->iResult, -3) << c.count;
    EXPECT_EQ(rsp->chFightInfoRecordNum, static_cast<int8_t>(c.count));
    EXPECT_EQ(capture.count(kFightSource), c.result == 0 ? 0u : 1u);
    if (c.result == 0) {
      EXPECT_EQ(rsp->astFightInfoRecord[31].iFightEndTime, 0x5fe12345);
      EXPECT_EQ(rsp->astFightInfoRecord[31].iFightStar, -1);
    }
  }
  struct StarCase {
    int count, result;
  };
  for (const StarCase& c : {StarCase{16, 0}, StarCase{17, -7}, StarCase{-1, -6}}) {
    auto rsp = std::make_unique<CRspEndFight>();
    const std::string body = EndFightHead() + Be16(c.count) +
                             Repeat(
                                 "01"
                                 "00000004"
                                 "00000002",
                                 17) +
                             Zeros(17);
    EXPECT_EQ(UnpackMsg(*rsp, body), c.result) << c.count;
    EXPECT_EQ(rsp->dwUin, 99u);
    EXPECT_EQ(rsp->stAfterEndFightDuanInfo.iFightScore2AddStar, 6);
    if (c.result == 0) {
      EXPECT_EQ(rsp->astFightStarChangeInfo[15].chFightStarChangeReason, 1);
      EXPECT_EQ(rsp->astFightStarChangeInfo[15].iFightStarAfterStarChange, 2);
      EXPECT_EQ(rsp->iFightPointChg, 0x01000000);  // the seventeenth change's first bytes
    }
  }
  struct TextCase {
    int length, result;
  };
  for (const TextCase& c : {TextCase{256, 0}, TextCase{257, -7}}) {
    auto rsp = std::make_unique<CRspFetchFightDetail>();
    const std::string body = "0000" + Zeros(8) + kFightInfoHex + Zeros(5) + Zeros(28) + "01" + Zeros(28) +
                             Be16(c.length) + Repeat("31", 257);
    EXPECT_EQ(UnpackMsg(*rsp, body), c.result) << c.length;
    EXPECT_EQ(rsp->chIsNewFightSeason, 1);
    EXPECT_EQ(rsp->stFightInfo.nPlayerLvl, 1);
  }
}

TEST(FightCodec, RequestTextsAtTheirBounds) {
  struct Case {
    const char* field;
    int16_t CReqFetchFightDetail::*length;
    int bound;
  };
  const Case kCases[] = {
      {"transparent", &CReqFetchFightDetail::nTransparentLen, 32},
      {"open id", &CReqFetchFightDetail::nOpenIdLen, 128},
      {"open key", &CReqFetchFightDetail::nOpenKeyLen, 256},
      {"pf key", &CReqFetchFightDetail::nPfKeyLen, 256},
      {"pf", &CReqFetchFightDetail::nPfLen, 256},
      {"pay token", &CReqFetchFightDetail::nPayTokenLen, 256},
  };
  for (const Case& c : kCases) {
    for (int extra : {0, 1}) {
      auto req = std::make_unique<CReqFetchFightDetail>();
      (*req).*c.length = static_cast<int16_t>(c.bound + extra);
      int rc = 1;
      const std::string body = Body(*req, &rc);
      EXPECT_EQ(rc, extra == 0 ? 0 : -7) << c.field << " " << c.bound + extra;
      if (extra == 0) {
        EXPECT_EQ(body.size(), 32u + c.bound) << c.field;
      }
    }
  }
  // The open id of the requests without transparent bytes, and a negative length.
  for (int length : {128, 129, -1}) {
    CReqUpdateFightHeadFrame frame;
    frame.nOpenIdLen = static_cast<int16_t>(length);
    CReqEndFight end;
    end.nOpenIdLen = static_cast<int16_t>(length);
    int rc = 1;
    Body(frame, &rc);
    const int expected = length == 128 ? 0 : (length < 0 ? -6 : -7);
    EXPECT_EQ(rc, expected) << length;
    Body(end, &rc);
    EXPECT_EQ(rc, expected) << length;
  }
}

TEST(FightCodec, DumpsShowSignedBytesAndHideSecrets) {
  auto rsp = std::make_unique<CRspFetchFightDetail>();
  const std::string body =
      "0001"
      "ff" +
      Zeros(8) + "ff" + kFightInfoHex.substr(2) + Zeros(4) + "80" + Zeros(28) + "00" + Zeros(28) +
      "0002"
      "ff41";
  ASSERT_EQ(UnpackMsg(*rsp, body), 0);
  EXPECT_EQ(rsp->stFightInfo.chInFight, -1);
  const std::string dump = Dump(*rsp);
  EXPECT_NE(dump.find("[szTransparent][0 : 0]: 255"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[chInFight]: 0xffffffff"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[chIsNeed2EndFight]: 0xffffff80"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[szFightSeasonRewardStr][0 : 1]: 0xffffffff 0x41"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[stFightDuanInfo]"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[stLastFightDuanInfo]"), std::string::npos) << dump;

  // Credentials show their lengths only.
  auto req = std::make_unique<CReqFetchFightDetail>();
  req->set_szOpenId(
      "\xff"
      "OPENID",
      7);
  req->set_szOpenKey("OPENKEY", 7);
  req->set_szPfKey("pfkey", 5);
  req->set_szPf(
      "\xff"
      "P",
      2);
  req->set_szPayToken("PAYTOKEN", 8);
  const std::string text = Dump(*req);
  EXPECT_NE(text.find("[szOpenId][0 : 6]:"), std::string::npos) << text;
  EXPECT_NE(text.find("[szPf][0 : 1]: 0xffffffff 0x50"), std::string::npos) << text;
  for (const char* secret : {"0x4f 0x50", "0x4b 0x45", "0x70 0x66", "0x50 0x41", "0xffffffff 0x4f"})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret << "\n" << text;

  auto end = std::make_unique<CRspEndFight>();
  end->nFightStarChangeInfoNum = 2;
  end->astFightStarChangeInfo[1].chFightStarChangeReason = -2;
  const std::string ended = Dump(*end);
  EXPECT_NE(ended.find("[astFightStarChangeInfo][1]"), std::string::npos) << ended;
  EXPECT_NE(ended.find("[chFightStarChangeReason]: 0xfffffffe"), std::string::npos) << ended;
  EXPECT_EQ(ended.find("[astFightStarChangeInfo][2]"), std::string::npos) << ended;
}

TEST(FightCodec, RepliesConstructAndCloneEveryElement) {
  auto end = std::make_unique<CRspEndFight>();
  EXPECT_EQ(end->dwUin, 1u);
  EXPECT_EQ(end->stFightInfo.nPlayerLvl, 1);
  EXPECT_EQ(end->stBeforeEndFightDuanInfo.iFightDuanID, 0);
  for (const TFightStarChangeInfo& change : end->astFightStarChangeInfo) EXPECT_EQ(change.iFightStarAfterStarChange, 0);
  end->astFightStarChangeInfo[15].iFightDuanIDAfterStarChange = 7;  // beyond the count
  end->stAfterEndFightDuanInfo.iFightStar = 3;
  end->stFightInfo.iRoundEndLeftTime = 60;
  std::unique_ptr<NOVA::CMsgPara> copy = end->Clone();
  auto* endCopy = dynamic_cast<CRspEndFight*>(copy.get());
  ASSERT_NE(endCopy, nullptr);
  EXPECT_EQ(endCopy->astFightStarChangeInfo[15].iFightDuanIDAfterStarChange, 7);
  EXPECT_EQ(endCopy->stAfterEndFightDuanInfo.iFightStar, 3);
  EXPECT_EQ(endCopy->stFightInfo.iRoundEndLeftTime, 60);
  // The nested records are message classes of their own: their copies dump and clone too.
  std::unique_ptr<NOVA::CMsgPara> duan = endCopy->stAfterEndFightDuanInfo.Clone();
  ASSERT_NE(dynamic_cast<TFightDuanInfo*>(duan.get()), nullptr);
  EXPECT_EQ(dynamic_cast<TFightDuanInfo*>(duan.get())->iFightStar, 3);

  auto history = std::make_unique<CRspFetchFightDuanRecord>();
  for (const TFightInfoRecord& r : history->astFightInfoRecord) EXPECT_EQ(r.iFightEndTime, 1);
  history->astFightInfoRecord[31].iFightScore = 900;
  copy = history->Clone();
  auto* historyCopy = dynamic_cast<CRspFetchFightDuanRecord*>(copy.get());
  ASSERT_NE(historyCopy, nullptr);
  EXPECT_EQ(historyCopy->astFightInfoRecord[31].iFightScore, 900);
  EXPECT_EQ(historyCopy->astFightInfoRecord[30].iFightEndTime, 1);
  auto detail = std::make_unique<CRspFetchFightDetail>();
  EXPECT_EQ(detail->stFightInfo.nPlayerLvl, 1);
  EXPECT_EQ(detail->stLastFightDuanInfo.iFightPoint2AddStar, 0);
}

TEST(FightCodec, RecordsFromFewerBytesAreTornAndRepliesFromFewerKeepDefaults) {
  struct Case {
    const char* name;
    std::function<int(const std::string&)> unpack;
    size_t size;
  };
  const auto unpackAs = [](auto proto) {
    return [proto](const std::string& hex) mutable { return prototest::UnpackOf(proto, hex); };
  };
  const Case kCases[] = {
      {"TFightInfo", unpackAs(TFightInfo()), 143},
      {"TFightDuanInfo", unpackAs(TFightDuanInfo()), 28},
      {"TFightStarChangeInfo", unpackAs(TFightStarChangeInfo()), 9},
      {"TFightInfoRecord", unpackAs(TFightInfoRecord()), 24},
  };
  for (const Case& c : kCases) {
    lmtest::LogCapture capture;
    EXPECT_EQ(c.unpack(Repeat("07", static_cast<int>(c.size))), 0) << c.name;
    EXPECT_EQ(c.unpack(Repeat("07", static_cast<int>(c.size - 1))), -2) << c.name;
    EXPECT_EQ(capture.count(kFightSource), 1u) << c.name;
  }
  // A reply that stops behind the player's number: the rest keeps its defaults.
  auto rsp = std::make_unique<CRspFetchFightDetail>();
  EXPECT_EQ(UnpackMsg(*rsp,
                      "0000"
                      "00000000"
                      "00000063"),
            0);
  EXPECT_EQ(rsp->dwUin, 99u);
  EXPECT_EQ(rsp->stFightInfo.nPlayerLvl, 1);
  EXPECT_EQ(rsp->nFightSeasonRewardStrLen, 0);
  CRspUpdateFightHeadFrame frame;
  EXPECT_EQ(UnpackMsg(frame, "00000005"), 0);
  EXPECT_EQ(frame.iResult, 5);
  EXPECT_EQ(frame.iFightHeadFrameItemID, 0);
  // One that stops inside a field is torn.
  EXPECT_EQ(UnpackMsg(frame,
                      "00000000"
                      "01e8"),
            -2);
}

TEST(FightCodec, GoldenSeedsReadWhole) {
  prototest::ExpectSeedReadsWhole<CRspEnrollFight>("fight_enroll_reply");
  prototest::ExpectSeedReadsWhole<CRspEndFight>("fight_end_reply");
  prototest::ExpectSeedReadsWhole<CRspFetchFightDetail>("fight_detail_reply");
  prototest::ExpectSeedReadsWhole<CRspFetchFightDuanRecord>("fight_record_reply");
  prototest::ExpectSeedReadsWhole<CRspUpdateFightHeadFrame>("fight_head_frame_reply");
}

TEST(FightRequests, FillersSetTheAccountFieldsOrSendNothing) {
  for (size_t openId : {size_t{0}, size_t{128}, size_t{129}}) {
    Protocol::ServiceAccount a = prototest::SampleAccount();
    a.openId = std::string(openId, 'o');
    const bool fits = openId <= 128;
    lmtest::LogCapture capture;
    CReqEnrollFight enrol;
    EXPECT_EQ(NLogic::FillEnrollFightRequest(enrol, a, 31, 1), fits);
    CReqEndFight end;
    EXPECT_EQ(NLogic::FillEndFightRequest(end, a, 32, true, 3), fits);
    auto detail = std::make_unique<CReqFetchFightDetail>();
    EXPECT_EQ(NLogic::FillFightDetailRequest(*detail, a), fits);
    CReqFetchFightDuanRecord history;
    EXPECT_EQ(NLogic::FillFightDuanRecordRequest(history, a), fits);
    CReqUpdateFightHeadFrame frame;
    EXPECT_EQ(NLogic::FillFightHeadFrameRequest(frame, a, 1104, NLogic::kDefaultFightHeadFrame), fits);
    EXPECT_EQ(capture.count("exceeds 128"), fits ? 0u : 5u) << openId;
    EXPECT_EQ(capture.allText().find("ooo"), std::string::npos);
    if (!fits) {
      // Nothing filled: the defaults stand.
      EXPECT_EQ(enrol.dwUin, 1u);
      EXPECT_EQ(enrol.nOpenIdLen, 0);
      EXPECT_EQ(detail->nOpenKeyLen, 0);
      EXPECT_EQ(frame.iFightHeadFrameItemID, 0);
      continue;
    }
    EXPECT_EQ(std::string(enrol.szOpenId, enrol.nOpenIdLen), a.openId);
    EXPECT_EQ(enrol.dwUin, 4242u);
    EXPECT_EQ(enrol.iAppID, 260);
    EXPECT_EQ(enrol.iClientType, 5);
    EXPECT_EQ(enrol.iAccountType, 2);
    EXPECT_EQ(enrol.iAbilityBits, 3);
    EXPECT_EQ(enrol.iSceneID, 31);
    EXPECT_EQ(enrol.iEnrollType, 1);
    EXPECT_EQ(end.chForceEnd, 1);
    EXPECT_EQ(end.iSceneID, 32);
    EXPECT_EQ(end.iEndReason, 3);
    EXPECT_EQ(end.iAbilityBits, 3);
    EXPECT_EQ(std::string(detail->szPfKey, detail->nPfKeyLen), "pfkey");
    EXPECT_EQ(std::string(detail->szPf, detail->nPfLen), "desktop");
    EXPECT_EQ(std::string(detail->szPayToken, detail->nPayTokenLen), "PAY");
    EXPECT_EQ(std::string(detail->szOpenKey, detail->nOpenKeyLen), "OKEY");
    EXPECT_EQ(history.nOpenIdLen, static_cast<int16_t>(openId));
    EXPECT_EQ(history.iAccountType, 2);
    EXPECT_EQ(frame.iAppID, 1104);
    EXPECT_EQ(frame.iFightHeadFrameItemID, 32010000);
    int rc = 1;
    EXPECT_EQ(Body(enrol, &rc).size(), 32u + openId);
    EXPECT_EQ(rc, 0);
  }
  // The end from the lobby's panel, and session texts cut to their 256 bytes.
  Protocol::ServiceAccount a = prototest::SampleAccount();
  a.openKey = std::string(300, 'k');
  a.pf = std::string(257, 'p');
  a.payToken = std::string(1100, 't');
  CReqEndFight end;
  ASSERT_TRUE(NLogic::FillEndFightRequest(end, a, 7, false, 2));
  EXPECT_EQ(end.chForceEnd, 0);
  auto detail = std::make_unique<CReqFetchFightDetail>();
  ASSERT_TRUE(NLogic::FillFightDetailRequest(*detail, a));
  EXPECT_EQ(detail->nOpenKeyLen, 256);
  EXPECT_EQ(detail->nPfLen, 256);
  EXPECT_EQ(detail->nPayTokenLen, 256);
  int rc = 1;
  EXPECT_EQ(Body(*detail, &rc).size(), 32u + 3 + 3 * 256 + 5);
  EXPECT_EQ(rc, 0);
}

TEST(FightRequests, SeasonRewardTexts) {
  struct Case {
    const char* text;
    std::vector<std::pair<int32_t, int32_t>> rewards;
  };
  const Case kCases[] = {
      {"1,2001,0,5;7,8", {{2001, 5}}},
      {"", {}},
      {";;", {}},
      {" 1, 2001 ,\t0,  5", {{2001, 5}}},
      {"1,2,3,4;5,6,7,8;", {{2, 4}, {6, 8}}},
      {"1,2,3,4,5;1,2,3", {}},
      {"1,x9,3,-4;1,12ab,3,7z", {{0, 0}, {12, 7}}},
      {"1,999999999999999999999999999999,3,2147483648", {{2147483647, 2147483647}}},
      {"0,2147483647,0,00000000000000000000000000000042", {{2147483647, 42}}},
  };
  for (const Case& c : kCases) {
    const std::vector<NLogic::SeasonReward> got = NLogic::ParseSeasonRewards(c.text);
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const NLogic::SeasonReward& r : got) pairs.emplace_back(r.itemId, r.count);
    EXPECT_EQ(pairs, c.rewards) << '"' << c.text << '"';
  }
}

TEST(FightRequests, SeasonRewardEntriesKeepAllFourSignedNumbers) {
  using Entries = std::vector<std::array<int32_t, 4>>;
  struct Case {
    const char* text;
    Entries entries;
  };
  const Case kCases[] = {
      {"1,2,3,4;5,6", {{1, 2, 3, 4}}},
      {"", {}},
      {" -7,+8, 9x,\t10;1,2,3,4,5", {{-7, 8, 9, 10}}},
      {"-99999999999,99999999999,-,+", {{INT32_MIN, INT32_MAX, 0, 0}}},
      {"1,2,3,4;;0,0,0,-0;", {{1, 2, 3, 4}, {0, 0, 0, 0}}},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(NLogic::ParseSeasonRewardEntries(c.text), c.entries) << '"' << c.text << '"';
  }
}

}  // namespace
