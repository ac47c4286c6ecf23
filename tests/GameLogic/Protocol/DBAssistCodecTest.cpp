// Database-assistance codecs: counts at and above their capacities, signed 8-bit counts,
// defaults, short bodies, the reversed head of the currency reply, the relief reply's dumps,
// whole-capacity clones; and the readers of avatar kinds, round statistics and reliefs left.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/ServersTime.h"
#include "GameLogic/Protocol/DBAssistReaders.h"
#include "GameLogic/Protocol/ProtocolBytes.h"
#include "gen/GameLogic/DBAssistSvr/DBAssistSvrMsgPara.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"
#include "support/ScopedTimeZone.h"

namespace {

using namespace DBAssistSvr;
using lmtest::Hex;
using prototest::Be16;
using prototest::Body;
using prototest::Dump;
using prototest::ExpectSeedReadsWhole;
using prototest::PackOf;
using prototest::Repeat;
using prototest::UnpackMsg;

// Six numbers from 1 to 6, then a two-byte count of 2 and the reserved bytes 0a and 0b. The sixth
// number is the valid time the test looks for.
const std::string kItem = "00000001000000020000000300000004000000050000000600020a0b";  // 28 bytes

TEST(DBAssistCodec, ItemCountsAndSkillCountsAtTheirBounds) {
  struct Case {
    int count;
    int result;
  };
  for (const Case& c : {Case{256, 0}, Case{257, -7}, Case{-1, -6}}) {
    auto rsp = std::make_unique<CRspGetItemInfo>();
    // The body holds 257 items whatever the count says. A count of 257 is therefore refused for
    // its size (-7) and not for missing bytes (-2).
    const std::string body =
        "0000"
        "00000000"
        "00000007" +
        Be16(c.count) + Repeat(kItem, 257) + "0000abcd";
    EXPECT_EQ(UnpackMsg(*rsp, body), c.result) << c.count;
    // The count is stored before it is judged, so after a refusal the field still holds 257 or -1.
    // Check the result before using it as a loop bound.
    EXPECT_EQ(rsp->nItemCount, c.count);
    if (c.result == 0) {
      EXPECT_EQ(rsp->astItem[255].iValidTime, 6);
      EXPECT_EQ(rsp->astItem[255].nReservedLen, 2);
      EXPECT_EQ(rsp->astItem[255].szReserved[1], 0x0b);
      EXPECT_EQ(rsp->dwServerTime, 1u);  // the 257th item's first field
    }
  }
  // chSkillIDCount is signed: 9 is above the capacity, 0x80 is negative.
  struct SkillCase {
    int byte;
    int result;
  };
  // As a signed byte 0x80 is -128, which gives the result for a negative count; read as unsigned
  // it would be 128 and give -7 instead.
  for (const SkillCase& c : {SkillCase{8, 0}, SkillCase{9, -7}, SkillCase{0x80, -6}}) {
    CRspChangeAvatar rsp;
    // Created before the read and anew for each case, so the count below covers this message
    // alone.
    lmtest::LogCapture capture;
    // Nine skill ids are present in each case, so a count of 9 cannot fail for lack of input.
    const std::string body =
        "0000"
        "00000000"
        "00000001"
        "00000002"
        "00000003"
        "00000004"
        "00000005"
        "00000006"
        "0007" +
        Hex(std::string(1, static_cast<char>(c.byte))) + Repeat("00000009", 9) + "0000";
    EXPECT_EQ(UnpackMsg(rsp, body), c.result) << c.byte;
    EXPECT_EQ(rsp.chSkillIDCount, static_cast<int8_t>(c.byte));
    // A refused count leaves one log entry under this name, and an accepted message leaves none.
    EXPECT_EQ(capture.count("GameLogic/Protocol/DBAssistSvrMsgPara"), c.result == 0 ? 0u : 1u);
  }
}

TEST(DBAssistCodec, DefaultsAndTheAvatarListCutAfterTheCurrentAvatar) {
  auto fresh = std::make_unique<CRspGetAvatarInfo>();
  EXPECT_EQ(fresh->dwUin, 1u);
  EXPECT_EQ(fresh->iCurrentAvatarIndex, -1);
  EXPECT_EQ(fresh->nAvatarCount, 0);
  EXPECT_EQ(fresh->stAvatarRoundStatInfo.nAvatarRoundInfoListLen, 0);
  // The last of the 64 entries is checked, since defaults have to reach beyond the list's length
  // of 0.
  EXPECT_EQ(fresh->stAvatarRoundStatInfo.astAvatarRoundInfoList[63].iWinRoundNum, 0);
  CRspChangeAvatar change;
  EXPECT_EQ(change.nLvl, 1);
  EXPECT_EQ(change.dwUin, 1u);
  CReqGetEcSysInfoFromDBAssist ec;
  EXPECT_EQ(ec.dwSrcUin, 1u);
  EXPECT_EQ(ec.dwDstUin, 1u);
  int rc = 1;
  // The two account numbers go out with their default of 1, and the four numbers after them as
  // zeros.
  EXPECT_EQ(Hex(Body(ec, &rc)),
            "0000"
            "00000001"
            "00000001" +
                Repeat("00000000", 4));
  EXPECT_EQ(rc, 0);

  // Ends right after iCurrentAvatarSeqID: no avatars, no invalid ones, no round statistics.
  auto rsp = std::make_unique<CRspGetAvatarInfo>();
  // These 26 bytes stop exactly between two fields, which is accepted: the lists behind keep their
  // defaults and the result is 0.
  EXPECT_EQ(UnpackMsg(*rsp,
                      "0000"
                      "00000000"
                      "00003039"
                      "00000001"
                      "00000002"
                      "10000001"
                      "00000005"),
            0);
  EXPECT_EQ(rsp->dwUin, 12345u);
  EXPECT_EQ(rsp->iCurrentAvatarIndex, 2);
  EXPECT_EQ(rsp->iCurrentAvatarID, 0x10000001);
  EXPECT_EQ(rsp->iCurrentAvatarSeqID, 5);
  EXPECT_EQ(rsp->nAvatarCount, 0);
  EXPECT_EQ(rsp->nInvalidAvatarCount, 0);
  EXPECT_EQ(rsp->stAvatarRoundStatInfo.nAvatarRoundInfoListLen, 0);
  // Cut inside a field: refused.
  auto torn = std::make_unique<CRspGetAvatarInfo>();
  // Here only three of the four bytes of dwUin are present, so the message fails with -2 where the
  // one above passed.
  EXPECT_EQ(UnpackMsg(*torn,
                      "0000"
                      "00000000"
                      "000030"),
            -2);
}

TEST(DBAssistCodec, CurrencyReplyReadsTheUinBeforeTheResult) {
  CRspGetEcSysInfoFromDBAssist rsp;
  // Neighbouring fields mostly hold different values, so two fields read in the wrong order show
  // up in the checks. If the result were read first, iResult would become 54321 and dwUin
  // 0xfffffffe.
  const std::string golden =
      "0001"
      "7f"
      "0000d431"          // dwUin 54321
      "fffffffe"          // iResult -2
      "0000000000000064"  // llCurrency
      "0000000000000001"
      "0000000000000002"
      "0000000000000003"
      "0000000000000004"
      "00000010"  // iLastChangeTime
      "00001b00"  // iLastPresentBeanTime 6912
      "00000012"
      "00000013"
      "00000014"
      "00000015"
      "ffffffffffffffff"  // llHistoryCurrency -1
      "00000001"          // iPresentBeanCount
      "00000003"          // iPresentCountPerDay
      "000003e8"          // iTriggerPresentPoint
      "00000bb8";         // iPresentBeanAmount
  EXPECT_EQ(UnpackMsg(rsp, golden), 0);
  EXPECT_EQ(rsp.dwUin, 54321u);
  EXPECT_EQ(rsp.iResult, -2);
  EXPECT_EQ(rsp.llCurrency, 100);
  // The four 64-bit numbers after llCurrency are 1 to 4, and this is the last of them.
  EXPECT_EQ(rsp.llDayDec, 4);
  EXPECT_EQ(rsp.iLastPresentBeanTime, 6912);
  EXPECT_EQ(rsp.iLastUpdateTime, 0x15);
  EXPECT_EQ(rsp.llHistoryCurrency, -1);
  EXPECT_EQ(rsp.iPresentBeanCount, 1);
  EXPECT_EQ(rsp.iPresentCountPerDay, 3);
  EXPECT_EQ(rsp.iTriggerPresentPoint, 1000);
  EXPECT_EQ(rsp.iPresentBeanAmount, 3000);
  int rc = 1;
  // Writing has to use the same unusual order, account number before result, or the bytes would
  // differ from those read.
  EXPECT_EQ(Hex(Body(rsp, &rc)), golden);
  EXPECT_EQ(rc, 0);
}

TEST(DBAssistCodec, ReliefReplyRoundTripsWithFullTextsAndDumpsReservedBytesInDecimal) {
  auto rsp = std::make_unique<CRspGetReliefFunds>();
  rsp->iResult = 0;
  rsp->dwUin = 7;
  rsp->nPresentBeanResultStrlen = 1024;
  // The bytes run through 0x80, 0x81 and 0x82, all with the top bit set, so the dump shows how it
  // treats such characters.
  for (int i = 0; i < 1024; ++i) rsp->szPresentBeanResultStr[i] = static_cast<char>(0x80 + (i % 3));
  rsp->nReservedLen = 64;
  // The first byte is 255 and each later one equals its index, which makes both ends of the dumped
  // list easy to recognise.
  for (int i = 0; i < 64; ++i) rsp->szReserved[i] = static_cast<char>(i == 0 ? 255 : i);
  std::vector<char> buf(2048);
  // The length goes in as the space available and comes back as the bytes written, here 1136 of
  // 2048.
  int16_t len = static_cast<int16_t>(buf.size());
  ASSERT_EQ(rsp->Pack(buf.data(), len), 0);
  EXPECT_EQ(len, 2 + 2 + 4 + 4 + 4 + 8 + 5 * 4 + 2 + 1024 + 2 + 64);
  auto back = std::make_unique<CRspGetReliefFunds>();
  ASSERT_EQ(back->Unpack(buf.data(), len), 0);
  EXPECT_EQ(back->nPresentBeanResultStrlen, 1024);
  // The length is given explicitly because the text fills its array to the last byte, with no room
  // for a terminator.
  EXPECT_EQ(std::string(back->szPresentBeanResultStr, 1024), std::string(rsp->szPresentBeanResultStr, 1024));
  EXPECT_EQ(std::string(back->szReserved, 64), std::string(rsp->szReserved, 64));
  const std::string dump = Dump(*back);
  // The text is dumped in hex with the sign extended, so byte 0x80 appears as 0xffffff80. The
  // reserved bytes are dumped as unsigned decimals, so 0xff appears as 255 and not -1.
  EXPECT_NE(dump.find("[szPresentBeanResultStr][0 : 1023]: 0xffffff80 0xffffff81 0xffffff82 0xffffff80"),
            std::string::npos);
  EXPECT_NE(dump.find("[szReserved][0 : 63]: 255 1 2 3"), std::string::npos);
  EXPECT_NE(dump.find(" 62 63\n"), std::string::npos);
  // One byte more than each capacity is refused.
  back->nReservedLen = 65;
  // The earlier Pack reduced this to 1136, while 65 reserved bytes would need 1137. Restoring the
  // full size leaves the count as the only reason to refuse.
  len = static_cast<int16_t>(buf.size());
  EXPECT_EQ(back->Pack(buf.data(), len), -7);
  // The request's open id shows its length, never its bytes.
  CReqGetReliefFunds req;
  req.set_szOpenID("\x5a\x5b\x5c", 3);
  const std::string reqDump = Dump(req);
  EXPECT_NE(reqDump.find("[nOpenIDLen]: 3\n"), std::string::npos) << reqDump;
  // Each byte of the id is searched for in the hex form that dumps use for text.
  for (const char* secret : {"0x5a", "0x5b", "0x5c"}) EXPECT_EQ(reqDump.find(secret), std::string::npos) << reqDump;
}

TEST(DBAssistCodec, CloneCopiesEveryAvatarAndItemWhateverTheCounts) {
  auto rsp = std::make_unique<CRspGetAvatarInfo>();
  // The counts stay far below the 256 entries filled next, so a clone that copied only the counted
  // entries would fail the checks.
  rsp->nAvatarCount = 1;
  rsp->nInvalidAvatarCount = 0;
  for (int i = 0; i < 256; ++i) {
    rsp->astAvatar[i].iID = 1000 + i;
    rsp->astInvalidAvatar[i].iExp = 2000 + i;
  }
  rsp->stAvatarRoundStatInfo.nAvatarRoundInfoListLen = 2;
  for (int i = 0; i < 64; ++i) rsp->stAvatarRoundStatInfo.astAvatarRoundInfoList[i].iTotalRoundNum = 3000 + i;
  // The clone comes back as an owning pointer to the base class. The cast below only gives access
  // to the fields, and the object lives as long as copy does.
  std::unique_ptr<NOVA::CMsgPara> copy = rsp->Clone();
  auto* clone = dynamic_cast<CRspGetAvatarInfo*>(copy.get());
  ASSERT_NE(clone, nullptr);
  // Entry 255 was given 1000 + 255 and lies well beyond the count of 1.
  EXPECT_EQ(clone->astAvatar[255].iID, 1255);
  EXPECT_EQ(clone->astInvalidAvatar[255].iExp, 2255);
  EXPECT_EQ(clone->stAvatarRoundStatInfo.astAvatarRoundInfoList[63].iTotalRoundNum, 3063);
  EXPECT_EQ(clone->iCurrentAvatarIndex, -1);

  auto items = std::make_unique<CRspGetItemInfo>();
  items->nItemCount = 0;
  items->astItem[255].iCount = 42;
  std::unique_ptr<NOVA::CMsgPara> itemCopy = items->Clone();
  // Casting to a reference throws when the type does not match, so a clone of the wrong class
  // fails the test here without a null check.
  EXPECT_EQ(dynamic_cast<CRspGetItemInfo&>(*itemCopy).astItem[255].iCount, 42);
}

TEST(DBAssistReaders, AvatarKindFromReservedBytes) {
  struct Case {
    int16_t len;
    std::string bytes;
    int kind;
  };
  // The kind is the first reserved byte taken as signed, so 0xff is -1. A length of zero or less
  // gives 0 even though a byte is stored there.
  const Case kCases[] = {
      {0, "\x01", 0},    // no reserved bytes
      {-3, "\x01", 0},   // a negative length
      {1, "\x01", 1},    //
      {3, "\x02xy", 2},  // only the first byte counts
      {1, "\xff", -1},   // a signed kind
      {40, "\x05", 5},   // a length above the capacity reads within it
  };
  for (const Case& c : kCases) {
    TAvatar avatar{};
    avatar.nReservedLen = c.len;
    std::copy(c.bytes.begin(), c.bytes.end(), avatar.szReserved);
    // The reader accepts both the listed avatar and the change reply, and the same bytes must give
    // the same kind from either.
    EXPECT_EQ(Protocol::AvatarKind(avatar), c.kind) << c.len;
    CRspChangeAvatar change;
    change.nReservedLen = c.len;
    std::copy(c.bytes.begin(), c.bytes.end(), change.szReserved);
    EXPECT_EQ(Protocol::AvatarKind(change), c.kind) << c.len;
  }
}

TEST(DBAssistReaders, RoundStatisticsTakeTheFirstMatchWithinTheList) {
  TAvatarRoundStatInfo info;
  // Avatar 11 appears twice, with totals of 10 and 30. The first entry wins; the two are neither
  // added up nor replaced by the later one.
  const int32_t ids[] = {11, 12, 11};
  for (int i = 0; i < 3; ++i) {
    info.astAvatarRoundInfoList[i].iAvatarID = ids[i];
    info.astAvatarRoundInfoList[i].iTotalRoundNum = 10 * (i + 1);
    info.astAvatarRoundInfoList[i].iWinRoundNum = i + 1;
  }
  // The last entry can only be found when the count reaches 64 or more. Its win count is left
  // alone, which is why 0 is expected for it.
  info.astAvatarRoundInfoList[63].iAvatarID = 64;
  info.astAvatarRoundInfoList[63].iTotalRoundNum = 99;
  struct Case {
    int16_t count;
    int32_t avatar;
    int32_t total;
    int32_t won;
  };
  const Case kCases[] = {
      {3, 11, 10, 1},    // first of two entries
      {3, 12, 20, 2},    //
      {1, 12, 0, 0},     // beyond the count
      {3, 13, 0, 0},     // none
      {100, 64, 99, 0},  // a count of 100 reads the 64 entries
      {-1, 11, 0, 0},    // a negative count reads none
  };
  for (const Case& c : kCases) {
    info.nAvatarRoundInfoListLen = c.count;
    // An avatar that is not found gives zeros, so a caller cannot tell it from one that has played
    // no rounds.
    const Protocol::AvatarRounds r = Protocol::RoundStatsOf(info, c.avatar);
    EXPECT_EQ(r.total, c.total) << c.count << " " << c.avatar;
    EXPECT_EQ(r.won, c.won) << c.count << " " << c.avatar;
  }
}

TEST(DBAssistReaders, ReliefLeftCountsLocalDaysOnTheServerClock) {
  // In this notation the sign is reversed: CST-8 is eight hours ahead of UTC. It must be set
  // before mktime below, which reads its fields as local time.
  lmtest::ScopedTimeZone tz("CST-8");
  // 2026-12-15 12:00 in UTC+8.
  std::tm noon{};
  // The year counts from 1900 and the month from 0, so 126 and 11 stand for December 2026.
  noon.tm_year = 126;
  noon.tm_mon = 11;
  noon.tm_mday = 15;
  noon.tm_hour = 12;
  // A negative value leaves it to mktime to work out whether daylight saving time applies.
  noon.tm_isdst = -1;
  const std::time_t at = std::mktime(&noon);
  const int16_t today = Protocol::ReliefDayNumber(at);
  // 2008-01-01 to 2026-12-15: 18 years with 5 leap days, then 348 days.
  EXPECT_EQ(today, 18 * 365 + 5 + 348);
  // The day changes at local midnight: twelve hours before noon is still day 6923, and one second
  // earlier is day 6922.
  EXPECT_EQ(Protocol::ReliefDayNumber(at - 12 * 3600), today);  // local midnight
  EXPECT_EQ(Protocol::ReliefDayNumber(at - 12 * 3600 - 1), today - 1);
  {
    // The same instant belongs to another day in another zone, so the day number depends on the
    // process's time zone. The inner setting lasts only for this block.
    lmtest::ScopedTimeZone utc("UTC0");
    EXPECT_EQ(Protocol::ReliefDayNumber(at - 12 * 3600), today - 1);  // 16:00 the day before in UTC
  }
  LMServersTime* clock = LMServersTime::getInstance();
  // The clock is one shared instance, so its state is copied here and put back at the end. The
  // checks in between are EXPECTs, which carry on after a failure, so the restoring line is still
  // reached.
  const LMServersTime saved = *clock;
  clock->setServersTime(static_cast<int>(at));
  struct Case {
    int32_t lastDay;
    int32_t given;
    int32_t left;
  };
  // With 3 allowed a day, one already given today leaves 2 and three leave 0. One given yesterday
  // no longer counts, leaving 3. A last day later than the clock's, as after the clock is set
  // back, is treated like today and leaves 2.
  for (const Case& c : {Case{today, 1, 2}, Case{today - 1, 1, 3}, Case{today, 3, 0}, Case{today + 1, 1, 2}}) {
    EXPECT_EQ(Protocol::ReliefLeftToday(c.lastDay, c.given, 3), c.left) << c.lastDay;
  }
  // The next day on the same clock.
  clock->setServersTime(static_cast<int>(at + 24 * 3600));
  // The record is unchanged, but the clock has moved on a day, so the one relief given no longer
  // counts and all 3 are available again.
  EXPECT_EQ(Protocol::ReliefLeftToday(today, 1, 3), 3);
  *clock = saved;
}

TEST(DBAssistCodec, FuzzSeedsAreWholePackets) {
  // Each seed is tied to the one class that must read it completely, so a layout change in any of
  // these five replies also affects its seed.
  ExpectSeedReadsWhole<CRspGetAvatarInfo>("dbassist_avatar_list");
  ExpectSeedReadsWhole<CRspGetItemInfo>("dbassist_item_list");
  ExpectSeedReadsWhole<CRspChangeAvatar>("dbassist_change_avatar");
  ExpectSeedReadsWhole<CRspGetEcSysInfoFromDBAssist>("dbassist_currency");
  ExpectSeedReadsWhole<CRspGetReliefFunds>("dbassist_relief");
}

}  // namespace
