// Challenge-match codecs of the game server: golden bytes and bounds of the records, the
// match-status records' skipping rules, the message classes' layouts and defaults, the
// match-points text and the dumps the match handler logs.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GameLogic/Protocol/ProtocolBytes.h"
#include "gen/GameLogic/GameSvrMatchPara/GameSvrMatchPara.h"
#include "gen/GameLogic/GameSvrMatchParaBase/GameSvrMatchParaBase.h"
#include "support/Bytes.h"
#include "support/TempDir.h"

namespace {

using namespace GameSvr;
using lmtest::Hex;
using lmtest::Unhex;
using prototest::Be16;
using prototest::Body;
using prototest::PackOf;
using prototest::Repeat;
using prototest::UnpackMsg;
using prototest::UnpackOf;

// The cursor form of the dump, into a buffer of `size` bytes.
template <class T>
std::string DumpOf(T& s, int* rc, uint32_t size = 65536) {
  // The text is cut to `used` and not at a terminator, so a dump that fails still returns what was
  // written before it stopped. The tests on refused counts and small buffers rely on that.
  std::vector<char> buf(size);
  uint32_t used = 0;
  *rc = s.visualize(buf.data(), size, &used);
  return std::string(buf.data(), used);
}

std::string ReadGolden(const char* name) {
  bool ok = false;
  std::string text = lmtest::ReadFile(lmtest::SourceDir() + "/tests/GameLogic/Protocol/golden/" + name, &ok);
  // A golden file that cannot be read fails the test here without stopping it; the comparison in
  // the caller then fails as well.
  EXPECT_TRUE(ok) << name;
  return text;
}

using prototest::ExpectSeedReadsWhole;

// Packs each record at a full count, then one past it. A count above its capacity gives -7 and a
// negative one -6. In both cases packing stops right after the count, so the size or the last
// bytes show how far it got.
TEST(ChallengeMatchRecords, GoldenBytesAndBounds) {
  // Starts at 1, a value none of the checks expects, so a call that leaves rc alone cannot pass
  // for a success.
  int rc = 1;
  PlayerRankInfo p{};
  p.dwUin = 0xFFFFFFFFu;
  p.nRank = 2;
  p.llCurrencyValue = 5;
  // The record takes 22 bytes (4 + 2 + 2 + 4 + 2 + 8), the size that the rank lists below multiply
  // by.
  EXPECT_EQ(Hex(PackOf(p, &rc)),
            "ffffffff"
            "0002"
            "0000"
            "00000000"
            "0000"
            "0000000000000005");
  // The uin is printed unsigned; as a signed number it would read -1.
  EXPECT_NE(DumpOf(p, &rc).find("[dwUin]: 4294967295\n"), std::string::npos);

  FightTopMatchRule rule;
  EXPECT_EQ(rule.iGamePerRound, 1);
  EXPECT_EQ(Hex(PackOf(rule, &rc)),
            "00000000"
            "00000001");
  rule.iRoundCnt = 10;
  // Ten rounds take 48 bytes: the 8 of the empty rule plus 10 numbers of 4 bytes. Eleven rounds
  // leave just the count, 0000000b.
  EXPECT_EQ(PackOf(rule, &rc).size(), 48u);
  rule.iRoundCnt = 11;
  EXPECT_EQ(Hex(PackOf(rule, &rc)), "0000000b");
  EXPECT_EQ(rc, -7);

  GameSvrTlvRankList ranks;
  EXPECT_EQ(ranks.iValue0, -1);
  ranks.nPlayerNum = 33;
  // 14 bytes come before the count, so packing stops at 16 with the refused 33 as the last thing
  // written.
  EXPECT_EQ(PackOf(ranks, &rc).size(), 16u);
  EXPECT_EQ(rc, -7);
  GameSvrTlvRankList ranksIn;
  // Supplies enough bytes for 33 records (0021 is 33), so the refusal comes from the bound and not
  // from input that ends early.
  EXPECT_EQ(UnpackOf(ranksIn, Repeat("00", 14) + "0021" + Repeat("00", 33 * 22)), -7);

  GameSvrTlv10028 triples;
  triples.nTripleNum = 4;
  EXPECT_EQ(PackOf(triples, &rc).size(), 50u);

  RoundInfo round{};
  // The longest name allowed; the bytes are unpacked again to show that a full name, and a rank of
  // 65535, come through unchanged.
  round.nRoundNameLen = 256;
  round.wRank = 65535;
  const std::string full = PackOf(round, &rc);
  EXPECT_EQ(rc, 0);
  RoundInfo back{};
  EXPECT_EQ(UnpackOf(back, Hex(full)), 0);
  EXPECT_EQ(back.wRank, 65535);
  round.nRoundNameLen = 257;
  // 257 is 0101, written after the six bytes that precede the name's length.
  EXPECT_EQ(Hex(PackOf(round, &rc)), Repeat("00", 6) + "0101");
  EXPECT_EQ(rc, -7);
  round.nRoundNameLen = 0;
  // The name must be valid again first, or packing would stop at it and never reach the negative
  // description length.
  round.nDescLen = -1;
  PackOf(round, &rc);
  EXPECT_EQ(rc, -6);

  RoundInfoExt ext;
  ext.nUpgradeWaitingMsgNum = 2;
  ext.astUpgradeWaitingStatus[0].iInputNum = 7;
  ext.astUpgradeWaitingStatus[1].iOutputNum = 8;
  ext.nMatchRoundIdxInfoLen = 1;
  ext.szMatchRoundIdxInfo[0] = 0x41;
  const std::string stage =
      "0000"
      "0000"
      "0000"
      "0000";
  // nUpgradeWaitingMsgNum governs two arrays that do not stand together: two 8-byte stages follow
  // the count at once, and two 14-byte status records come after the text 41. The 7 sits in the
  // first status record and the 8 in the second, which fixes both their order and the places of
  // iInputNum and iOutputNum.
  EXPECT_EQ(Hex(PackOf(ext, &rc)),
            "00"
            "00000000"
            "0000"
            "0000"
            "0000"
            "0002" +
                stage + stage + Repeat("00", 12) +
                "0000"
                "0001"
                "41" +
                "000000000000"
                "00000007"
                "00000000" +
                "000000000000"
                "00000000"
                "00000008");
  ext.nUpgradeWaitingMsgNum = 6;
  EXPECT_EQ(Hex(PackOf(ext, &rc)),
            "00"
            "00000000"
            "0000"
            "0000"
            "0000"
            "0006");
  EXPECT_EQ(rc, -7);
  ext.nUpgradeWaitingMsgNum = 0;
  ext.chShowRemainTime = static_cast<int8_t>(0x80);
  // The flag is a signed byte and is widened before printing, so 0x80 shows as ffffff80. The
  // expected text keeps that form on purpose of matching the dump exactly.
  EXPECT_NE(DumpOf(ext, &rc).find("[chShowRemainTime]: 0xffffff80\n"), std::string::npos);

  MatchGameResult result{};
  EXPECT_EQ(PackOf(result, &rc).size(), 34u);

  SimpleRankInfo simple{};
  simple.nNickLen = 64;
  simple.nHeadUrlLen = 256;
  // 64 + 256 bytes of text and 14 bytes of fixed fields make 334.
  EXPECT_EQ(PackOf(simple, &rc).size(), 334u);
  simple.nNickLen = 65;
  EXPECT_EQ(Hex(PackOf(simple, &rc)),
            "00000000"
            "0000"
            "0041");
  EXPECT_EQ(rc, -7);

  PlayerExtRankInfo nick{};
  // With an empty nickname just its 16-bit length is sent.
  EXPECT_EQ(PackOf(nick, &rc).size(), 2u);

  ChallengeMatchInfo info;
  EXPECT_EQ(info.nValue1, 3);
  EXPECT_EQ(PackOf(info, &rc).size(), 64u);
  info.nListNum = 2;
  info.anList1[0] = 1, info.anList1[1] = 2, info.anList2[0] = 3, info.anList2[1] = 4;
  // One count serves both lists, and the first is written whole before the second: 2, then 1 2,
  // then 3 4, never in pairs.
  EXPECT_NE(Hex(PackOf(info, &rc))
                .find("0002"
                      "0001"
                      "0002"
                      "0003"
                      "0004"
                      "0000"),
            std::string::npos);
  info.nListNum = 6;
  EXPECT_EQ(Hex(PackOf(info, &rc)),
            "0000"
            "0003" +
                Repeat("00", 20) + "0006");
  EXPECT_EQ(rc, -7);

  ChallengeMatchCounts counts{};
  counts.iValueNum = 8;
  // 28 bytes up to and including the count, then 8 numbers of 4 bytes. With 9 the size falls back
  // to those 28.
  EXPECT_EQ(PackOf(counts, &rc).size(), 60u);
  counts.iValueNum = 9;
  EXPECT_EQ(PackOf(counts, &rc).size(), 28u);
  EXPECT_EQ(rc, -7);
  ChallengeMatchParams params;
  EXPECT_EQ(PackOf(params, &rc).size(), 64u);
}

// Each record is a type, a length and a value. The length decides how far the reader moves on, so
// unknown types and extra bytes are passed over, while a value that stops inside a field is
// refused with -2.
TEST(ChallengeMatchRecords, MatchStatusRecordsSkipAndRefuse) {
  struct Case {
    const char* hex;
    int result;
    uint32_t used;
  };
  const Case kCases[] = {
      {"0001"
       "0004"
       "00000005",
       0, 8},  // a shorter value keeps its defaults
      {"0001"
       "0006"
       "000000050000",
       -2, 4},  // ends inside the second field
      {"0001"
       "000c"
       "00000005"
       "00000006"
       "00000007",
       0, 16},  // last four bytes skipped
      {"0009"
       "0005"
       "0102030405",
       0, 9},  // unknown type skipped whole
      {"fffe"
       "0002"
       "0102",
       0, 6},  // a negative type is unknown
      {"0001"
       "8000",
       -2, 4},  // a length with its top bit set
  };
  for (const Case& c : kCases) {
    TMatchStatusTLV t;
    t.nType = 0;
    t.stValue.construct(0);
    uint32_t used = 0;
    EXPECT_EQ(UnpackOf(t, c.hex, &used), c.result) << c.hex;
    // The bytes used are compared for accepted records alone.
    if (c.result == 0) {
      EXPECT_EQ(used, c.used) << c.hex;
    }
    if (c.result == 0 && t.nType == 1) {
      EXPECT_EQ(t.stValue.stEnrollInfo.iLeftTimeToBeginMatchInSec, 5);
      // Tells the rows apart by their hex length: the 16-byte record has 32 digits and brings the
      // second field, 6. The 8-byte record has 16 digits and leaves that field at its default, 0.
      EXPECT_EQ(t.stValue.stEnrollInfo.iCurrentEnrollPlayerCnt, std::string(c.hex).size() > 24 ? 6 : 0);
    }
  }
  TMatchStatusTLV t;
  // Type and length treat the top bit differently: 8000 as a type is merely unknown and skipped by
  // its length of 2, but 8000 as a length is refused, as the next check shows.
  ASSERT_EQ(UnpackOf(t,
                     "8000"
                     "0002"
                     "0102" +
                         Repeat("00", 0x8000)),
            0);  // only the type is negative
  // Far more input than the length: still refused, the length is never read as 32768.
  EXPECT_EQ(UnpackOf(t,
                     "0001"
                     "8000" +
                         Repeat("00", 0x8000)),
            -2);

  int rc = 1;
  t.nType = 9;
  // Packing ignores nLen and writes the length it works out itself: 0 for the unknown type 9, and
  // 24 (0018) for type 3 although nLen is 0.
  t.nLen = 5;
  EXPECT_EQ(Hex(PackOf(t, &rc)),
            "0009"
            "0000");
  t.nType = 3;
  t.nLen = 0;
  // The value has to be constructed for the same type that nType names, because packing picks the
  // layout by nType.
  t.stValue.construct(3);
  EXPECT_EQ(Hex(PackOf(t, &rc)).substr(0, 8),
            "0003"
            "0018");
  t.nType = 4;
  t.stValue.construct(4);
  // construct also sets the defaults of the chosen value, here one game per round.
  EXPECT_EQ(t.stValue.stFightTopMatchRule.iGamePerRound, 1);
}

// Checks each message's body by its bytes or its size, then takes each count to its maximum and
// one past it. Where a message is refused, packing and reading must give the same code.
TEST(ChallengeMatchMessages, RequestsAndAnswers) {
  int rc = 1;
  auto sync = std::make_unique<CRequestSynMatchPlayerInfoRZPara>();
  EXPECT_EQ(Hex(Body(*sync, &rc)), "00000000");
  auto session = std::make_unique<CRequestMatchSessionRZPara>();
  session->iMatchSessionID = 0x1234;
  EXPECT_EQ(Hex(Body(*session, &rc)),
            "00000000"
            "00001234");
  auto enroll = std::make_unique<CRequestEnrollMatchRZPara>();
  auto cancel = std::make_unique<CRequestCancelEnrollMatchRZPara>();
  EXPECT_EQ(Hex(Body(*enroll, &rc)), "00000000");
  EXPECT_EQ(Hex(Body(*cancel, &rc)), "00000000");
  auto rank = std::make_unique<CRequestGetPlayerRankInfoRZPara>();
  EXPECT_EQ(Body(*rank, &rc).size(), 16u);

  // Synchronisation answer: eight records, a full first text.
  auto syncAnswer = std::make_unique<CResponseSynMatchPlayerInfoRZPara>();
  EXPECT_EQ(syncAnswer->iMatchSessionID, -1);
  syncAnswer->nText1Len = 512;
  std::memset(syncAnswer->szText1, 0x54, 512);
  syncAnswer->nTMatchStatusTLVNum = 8;
  const std::string syncBody = Body(*syncAnswer, &rc);
  ASSERT_EQ(rc, 0);
  auto syncBack = std::make_unique<CResponseSynMatchPlayerInfoRZPara>();
  EXPECT_EQ(UnpackMsg(*syncBack, Hex(syncBody)), 0);
  // Looks at the last of the 512 bytes, which a text cut short or ended by a terminator would
  // lose.
  EXPECT_EQ(syncBack->szText1[511], 0x54);
  syncAnswer->nTMatchStatusTLVNum = 9;
  Body(*syncAnswer, &rc);
  EXPECT_EQ(rc, -7);

  // Session answer.
  auto fresh = std::make_unique<CResponseMatchSessionRZPara>();
  EXPECT_EQ(fresh->iMatchSessionID, -1);
  // The input ends right after the session id, at a field boundary. That counts as received, and
  // the fields that did not arrive keep their default of -1.
  EXPECT_EQ(UnpackMsg(*fresh,
                      "0000"
                      "00000007"),
            0);
  EXPECT_EQ(fresh->iMatchSessionID, 7);
  for (int32_t v : {fresh->iPastSeconds, fresh->iMatchBeginTime, fresh->iCurRoundBeginTime, fresh->iCurRoundCountdown,
                    fresh->iCurRoundDuaration})
    EXPECT_EQ(v, -1);
  auto s = std::make_unique<CResponseMatchSessionRZPara>();
  s->iServerTime = 0x0A0B0C0D;
  const std::string noRound = Hex(Body(*s, &rc));
  // The first 40 bytes. The 0000 before the server time is nRoundInfoNum: with no round present,
  // the time follows it directly.
  EXPECT_EQ(noRound.substr(0, 80),
            "0000"
            "ffffffff"
            "0000"
            "0000" +
                Repeat("00", 20) +
                "ffffffff"
                "0000"
                "0a0b0c0d");
  EXPECT_EQ(DumpOf(*s, &rc).find("[stRoundInfo]"), std::string::npos);
  // The message holds at most one round, so 2 is too many (-7) and -1 is negative (-6). Packing,
  // dumping and unpacking must agree on the code.
  for (int bad : {2, -1}) {
    const int code = bad < 0 ? -6 : -7;
    s->nRoundInfoNum = static_cast<int16_t>(bad);
    Body(*s, &rc);
    EXPECT_EQ(rc, code);
    DumpOf(*s, &rc);
    EXPECT_EQ(rc, code);
    auto in = std::make_unique<CResponseMatchSessionRZPara>();
    EXPECT_EQ(UnpackMsg(*in,
                        "0000"
                        "00000001"
                        "0000"
                        "0000" +
                            Repeat("00", 20) + "00000000" + Be16(bad) + Repeat("00", 80)),
              code);
  }
  // Set back to 0, as the loop left -1 here and each later pack would stop at it before reaching
  // the counts under test.
  s->nRoundInfoNum = 0;
  for (auto [count, max] :
       {std::pair<int16_t CResponseMatchSessionRZPara::*, int>{&CResponseMatchSessionRZPara::nMatchGameResultNum, 32},
        {&CResponseMatchSessionRZPara::nTMatchStatusTLVNum, 8}}) {
    (*s).*count = static_cast<int16_t>(max);
    Body(*s, &rc);
    EXPECT_EQ(rc, 0);
    (*s).*count = static_cast<int16_t>(max + 1);
    Body(*s, &rc);
    EXPECT_EQ(rc, -7);
    (*s).*count = 0;
  }

  // Status notification: three small scores right before iEnterMatchPlayerNum.
  auto status = std::make_unique<CNotifyMatchPlayerStatusRZPara>();
  status->nPlayerRankNum = 3;
  status->playerMatchSmallScore[0] = 11, status->playerMatchSmallScore[1] = 12, status->playerMatchSmallScore[2] = 13;
  status->iEnterMatchPlayerNum = 0x7F;
  const std::string statusBody = Hex(Body(*status, &rc));
  ASSERT_EQ(rc, 0);
  // The scores have no count of their own: nPlayerRankNum, set far ahead of them, decides that
  // three are written. Changing it without filling the scores changes this part of the body too.
  EXPECT_NE(statusBody.find("0000"
                            "0000000b0000000c0000000d"
                            "0000007f"),
            std::string::npos);
  status->nPlayerRankNum = 33;
  const std::string refused = Hex(Body(*status, &rc));
  EXPECT_EQ(rc, -7);
  // 0021 is 33, so the refused count is the last thing written.
  EXPECT_EQ(refused.substr(refused.size() - 4), "0021");
  DumpOf(*status, &rc);
  EXPECT_EQ(rc, -7);
  auto statusIn = std::make_unique<CNotifyMatchPlayerStatusRZPara>();
  // The added zeros keep the input from ending at the count; the reader must refuse 33 itself.
  EXPECT_EQ(UnpackMsg(*statusIn, refused + Repeat("00", 800)), -7);

  // Enrolment and cancellation answers.
  auto enrolled = std::make_unique<CResponseEnrollMatchRZPara>();
  EXPECT_EQ(Body(*enrolled, &rc).size(), 16u);
  for (int len : {512, 513, -1}) {
    const int code = len == 512 ? 0 : (len < 0 ? -6 : -7);
    enrolled->nMsgLen = static_cast<int16_t>(len);
    Body(*enrolled, &rc);
    EXPECT_EQ(rc, code) << len;
    auto in = std::make_unique<CResponseEnrollMatchRZPara>();
    // 520 bytes follow the length, enough for 512 and for 513, so -7 comes from the bound alone.
    EXPECT_EQ(UnpackMsg(*in,
                        "0000"
                        "0000"
                        "0000" +
                            Be16(len) + Repeat("41", 520)),
              code)
        << len;
  }
  auto cancelled = std::make_unique<CResponseCancelEnrollMatchRZPara>();
  EXPECT_EQ(Body(*cancelled, &rc).size(), 2u);
  // Even an empty body is accepted, and the result keeps its default of 0, so a reader cannot tell
  // it from a reply that says 0.
  EXPECT_EQ(UnpackMsg(*cancelled, ""), 0);
  EXPECT_EQ(cancelled->shResultID, 0);

  // Rank answer with two players.
  auto ranks = std::make_unique<CReponseGetPlayerRankInfoRZPara>();
  ranks->nPlayerNum = 2;
  ranks->iMatchSessionID = 9;
  ranks->playerMatchSmallScore[0] = 1, ranks->playerMatchSmallScore[1] = 2;
  // The two players appear three times under one count: 44 bytes of rank records (2 × 22), two
  // empty nicknames of 0000 each, and the scores 1 and 2 at the very end.
  EXPECT_EQ(Hex(Body(*ranks, &rc)),
            "0000"
            "00000000"
            "00000000"
            "0002" +
                Repeat("00", 44) +
                "0000"
                "0000" +
                "0000" +
                "00000009"
                "00000001"
                "00000002");
}

TEST(ChallengeMatchMessages, MatchPointsText) {
  int rc = 1;
  auto points = std::make_unique<CReponseAddMatchPointRZPara>();
  EXPECT_EQ(points->iMatchSessionID, -1);
  std::strcpy(points->szMsg, "abc");
  // This text has a 32-bit length that includes its terminator, so "abc" is sent as 4 and
  // 61626300.
  EXPECT_EQ(Hex(Body(*points, &rc)),
            "0000"
            "ffffffff"
            "00000000"
            "00000000"
            "00000004"
            "61626300");
  struct Case {
    std::string hex;
    int result;
  };
  const std::string head =
      "0000"
      "00000001"
      "00000000"
      "00000000";
  // A length of 0 leaves no place for the terminator (-4); 513 with all its bytes present is above
  // the 512 of szMsg (-3); 600 with 20 bytes there is reported as short input (-2), not as too
  // long; and two bytes without a closing zero give -5.
  const Case kCases[] = {{"00000000", -4},
                         {"00000201" + Repeat("41", 512) + "00", -3},
                         {"00000258" + Repeat("41", 20), -2},
                         {"00000002"
                          "4142",
                          -5}};
  for (const Case& c : kCases) {
    CReponseAddMatchPointRZPara in;
    EXPECT_EQ(UnpackOf(in, head + c.hex), c.result) << c.result;
  }
  // Leaves the text without a terminator. Packing must still send a valid one, so the last byte
  // gives way: 511 bytes of 41 and a zero, under a length of 512.
  std::memset(points->szMsg, 0x41, 512);
  const std::string packed = Hex(Body(*points, &rc));
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(packed.substr(28), "00000200" + Repeat("41", 511) + "00");
  // The zero is written into the message itself and not just into the output, so packing changes
  // its own source.
  EXPECT_EQ(points->szMsg[511], '\0');
}

TEST(ChallengeMatchMessages, GoldenDumps) {
  int rc = 1;
  auto s = std::make_unique<CResponseMatchSessionRZPara>();
  s->iMatchSessionID = 77;
  s->nRoundInfoNum = 1;
  s->stRoundInfo[0].nRoundNameLen = 2;
  s->stRoundInfo[0].wRank = 65535;
  s->stRoundInfoExt.nUpgradeWaitingMsgNum = 1;
  s->nMatchGameResultNum = 1;
  // A byte with its top bit set, so the golden text also pins how a negative flag is printed.
  s->astMatchGameResult[0].chGameResult = static_cast<int8_t>(0x80);
  s->nTMatchStatusTLVNum = 1;
  s->astTMatchStatusTLVs[0].nType = 1;
  s->astTMatchStatusTLVs[0].nLen = 8;
  // Constructed as type 1 before stEnrollInfo is touched, since construct would set the player
  // count again if it came later.
  s->astTMatchStatusTLVs[0].stValue.construct(1);
  s->astTMatchStatusTLVs[0].stValue.stEnrollInfo.iCurrentEnrollPlayerCnt = 3;
  EXPECT_EQ(DumpOf(*s, &rc), ReadGolden("MatchSessionDump.txt"));
  EXPECT_EQ(rc, 0);

  auto n = std::make_unique<CNotifyMatchPlayerStatusRZPara>();
  n->nPlayerRankNum = 1;
  n->astPlayerMatchRankInfo[0].dwUin = 0x80000001u;
  n->dwUin = 0xFFFFFFFEu;
  n->nSimplePlayerRankNum = 1;
  n->astSimpleRankInfo[0].nNickLen = 3;
  const std::string statusDump = DumpOf(*n, &rc);
  EXPECT_EQ(statusDump, ReadGolden("MatchStatusDump.txt"));
  // An empty list is dumped with the range 0 to count - 1, which reads [0 : -1]. The golden file
  // holds the same form.
  EXPECT_NE(statusDump.find("[playerMatchRank][0 : -1]:\n"), std::string::npos);

  auto r = std::make_unique<CReponseGetPlayerRankInfoRZPara>();
  r->nPlayerNum = 2;
  r->dwFinishFlag = 0x80000000u;
  r->astPlayerExtRankInfo[1].nNickLen = 5;
  EXPECT_EQ(DumpOf(*r, &rc), ReadGolden("PlayerRankDump.txt"));

  // A buffer one line short of the whole text stops there with -1.
  const std::string whole = DumpOf(*r, &rc);
  // Skips the final newline and finds the one before it; the position after that is where the last
  // line begins.
  const size_t lastLine = whole.rfind('\n', whole.size() - 2) + 1;
  const std::string cut = DumpOf(*r, &rc, static_cast<uint32_t>(lastLine + 1));
  EXPECT_EQ(rc, -1);
  // The dump ends with the last line that fitted whole, and nothing of the next one is left
  // behind.
  EXPECT_EQ(cut, whole.substr(0, lastLine));
}

// Ties each stored seed to the type that has to read it; a change to one of these layouts needs
// its seed brought along.
TEST(ChallengeMatchMessages, FuzzSeedsAreWholePackets) {
  ExpectSeedReadsWhole<CResponseMatchSessionRZPara>("match_session_reply");
  ExpectSeedReadsWhole<CNotifyMatchPlayerStatusRZPara>("match_status_notify");
  ExpectSeedReadsWhole<CReponseGetPlayerRankInfoRZPara>("player_rank_reply");
  ExpectSeedReadsWhole<CResponseSynMatchPlayerInfoRZPara>("syn_match_player_reply");
  ExpectSeedReadsWhole<CResponseEnrollMatchRZPara>("enroll_match_reply");
  ExpectSeedReadsWhole<CReponseAddMatchPointRZPara>("add_match_point_reply");
  ExpectSeedReadsWhole<TMatchStatusTLV>("match_status_tlv");
}

}  // namespace
