// Match-server, ticket-registration and challenge-history codecs: sizes and bounds of the
// records, golden layouts of the messages, defaults and short bodies, secret texts kept out
// of dumps, and the split of the series' alert and prize texts.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "GameLogic/Protocol/OlympicSeriesSplit.h"
#include "GameLogic/Protocol/ProtocolBytes.h"
#include "gen/GameLogic/LogicServiceCommonRegister/MRCommonRegisterMsgPara.h"
#include "gen/GameLogic/LogicSvc_ChallengeHistoryInfo/ChallengeHistoryInfoMsgPara.h"
#include "gen/GameLogic/MarloOlympicSvr/OlympicSvrMsgPara.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"

namespace {

using namespace MarloOlympicSvr;
using lmtest::Hex;
using lmtest::Unhex;
using prototest::Be16;
using prototest::Body;
using prototest::PackOf;
using prototest::Repeat;
using prototest::UnpackMsg;
using prototest::UnpackOf;

// Text of a record's dump: visualize writes into a 64 KiB buffer and reports the length through
// `used`, so the returned string ends there and not at a terminator. The result code goes to `rc`
// only when the caller passes a pointer.
template <class T>
std::string MatchServerDumpOf(T& s, int* rc = nullptr) {
  std::vector<char> buf(65536);
  uint32_t used = 0;
  const int r = s.visualize(buf.data(), static_cast<uint32_t>(buf.size()), &used);
  if (rc) *rc = r;
  return std::string(buf.data(), used);
}

// The packed bytes, or nothing when packing failed.
template <class T>
std::string PackedOk(T& s) {
  // Starts at 1 so that a code that was never set cannot pass for success. The empty string
  // returned on failure has size 0, which no expected size in the table below matches.
  int rc = 1;
  std::string bytes = PackOf(s, &rc);
  return rc == 0 ? bytes : std::string();
}

// One length or count of a record: at its maximum it round-trips; one above it is refused
// with -7 and a negative one with -6, right after the field, both ways, nothing else moved.
template <class T>
void CheckBound(const char* name, int16_t T::*len, int max) {
  SCOPED_TRACE(name);
  // All other lengths stay at their defaults, so the one set here is what can be refused.
  T s;
  s.*len = static_cast<int16_t>(max);
  int rc = 1;
  const std::string full = PackOf(s, &rc);
  ASSERT_EQ(rc, 0);
  T back;
  // The round trip is judged by packing again: equal bytes mean that the length and the elements
  // behind it all came back.
  EXPECT_EQ(UnpackOf(back, Hex(full)), 0);
  EXPECT_EQ(PackOf(back, &rc), full);
  for (int bad : {max + 1, -1}) {
    const int code = bad < 0 ? -6 : -7;
    s.*len = static_cast<int16_t>(bad);
    // Packing writes the bad length before it refuses it, so the output ends with that length: 65
    // for a limit of 64 leaves 0041 as the last two bytes, and -1 leaves ffff.
    const std::string head = PackOf(s, &rc);
    EXPECT_EQ(rc, code);
    ASSERT_GE(head.size(), 2u);
    EXPECT_EQ(Hex(head.substr(head.size() - 2)), Be16(bad));  // stops right after the field
    // The same bytes, followed by more than enough input, read back to the same place.
    T target;
    // A fill pattern instead of zeros makes a stray store visible, since a zero written over a
    // zero would go unnoticed. `before` keeps the pattern for the comparison at the end.
    std::memset(static_cast<void*>(&target), 0x5A, sizeof target);
    T before = target;
    uint32_t used = 0;
    // Filler behind the length keeps an early end of input, which these codecs report as -2, from
    // being mistaken for the refusal.
    EXPECT_EQ(UnpackOf(target, Hex(head) + Repeat("11", max + 2), &used), code);
    EXPECT_EQ(used, head.size());
    // The refused value does land in the record: after -6 or -7 the length member is out of range
    // and must not be used to walk the array.
    EXPECT_EQ(target.*len, bad);
    target.*len = before.*len;
    // Only the fields up to the refused one were stored; compare what lies behind it.
    const std::string after = std::string(reinterpret_cast<const char*>(&(target.*len)) + 2,
                                          reinterpret_cast<const char*>(&target) + sizeof target);
    // The 2 is the width of the int16_t length. The comparison runs from there to the end of the
    // object, so it covers the members declared behind the length and relies on declaration order
    // following the order on the wire.
    const std::string was = std::string(reinterpret_cast<const char*>(&(before.*len)) + 2,
                                        reinterpret_cast<const char*>(&before) + sizeof before);
    EXPECT_EQ(after, was);
  }
}

// Pins the packed sizes of the records first, then the limit of their lengths and counts. A field
// added to a record or an array resized shows up here as a changed number.
TEST(MatchServerRecords, SizesAndBounds) {
  // One row of the size table. `pack` is a plain function pointer, so the lambdas below may not
  // capture anything.
  struct Size {
    const char* name;
    std::string (*pack)(bool full);
    size_t empty, full;
  };
  // With every length at 0 the record takes 24 bytes. The full one adds 64 for the nick and five
  // texts of 1024: 24 + 64 + 5120 = 5208.
  auto userInfo = [](bool full) {
    TUserInfo u;
    if (full) {
      u.nNickLen = 64;
      u.nOpenIDLen = u.nOpenKeyLen = u.nPfKeyLen = u.nPfLen = u.nPayTokenLen = 1024;
    }
    return PackedOk(u);
  };
  // Counts are nested: raising only the number of levels would add five empty levels of 2 bytes
  // each, so the count inside each level is raised as well to reach the largest size.
  auto series = [](bool full) {
    TSeries s;
    if (full) {
      s.nTitleLen = s.nTimeDescLen = 32;
      s.nTicketLen = 3;
      s.nBonusLevelListLen = 5;
      for (auto& level : s.astBonusLevelList) level.nBonusListLen = 3;
    }
    return PackedOk(s);
  };
  // Both lists hold elements with a count of their own, so all of these have to be 3 too before
  // the record reaches its full 10751 bytes.
  auto detail = [](bool full) {
    TSeriesDetailMsg d;
    if (full) {
      d.nBonusLevelListLen = d.nBonusInfoListLen = 100;
      for (auto& level : d.astBonusLevelList) level.nBonusListLen = 3;
      for (auto& info : d.astBonusInfoList) info.nBonusListLen = 3;
      d.nDescLen = d.nRoleLen = 1024;
      d.nBonusDescLen = 128;
      d.nDieoutArrayLen = d.nPointRadixArrayLen = 64;
    }
    return PackedOk(d);
  };
  // Takes the record by value because PackOf needs an object it can bind to, and the calls below
  // hand in temporaries.
  auto fixed = [](auto record) {
    int rc = 1;
    return PackOf(record, &rc).size();
  };
  const Size kSizes[] = {
      {"TUserInfo", userInfo, 24, 5208}, {"TSeries", series, 89, 379}, {"TSeriesDetailMsg", detail, 63, 10751}};
  for (const auto& c : kSizes) {
    // A record that fails to pack gives an empty string here, so these two size checks catch a
    // refused length as well.
    EXPECT_EQ(c.pack(false).size(), c.empty) << c.name;
    EXPECT_EQ(c.pack(true).size(), c.full) << c.name;
  }
  // Five ids of 4 bytes each; DefaultsAndShortBodies goes through the same five.
  EXPECT_EQ(fixed(TSvrInfoMsg()), 20u);
  EXPECT_EQ(fixed(TTicketLeft()), 16u);
  EXPECT_EQ(fixed(TLockInfo()), 10u);
  EXPECT_EQ(fixed(TRankInfoEx()), 46u);
  // An empty level is nothing but its 2-byte count.
  EXPECT_EQ(fixed(TBonusLevel()), 2u);

  // The number is the capacity of the array behind the length. For the nick, CheckBound tries 64,
  // then 65 and -1. When an array is resized, its row here has to follow.
  CheckBound<TUserInfo>("nick", &TUserInfo::nNickLen, 64);
  CheckBound<TUserInfo>("open id", &TUserInfo::nOpenIDLen, 1024);
  CheckBound<TUserInfo>("open key", &TUserInfo::nOpenKeyLen, 1024);
  CheckBound<TUserInfo>("pf key", &TUserInfo::nPfKeyLen, 1024);
  CheckBound<TUserInfo>("pf", &TUserInfo::nPfLen, 1024);
  CheckBound<TUserInfo>("pay token", &TUserInfo::nPayTokenLen, 1024);
  CheckBound<TMatch>("title", &TMatch::nTitleLen, 32);
  CheckBound<TMatch>("announcement", &TMatch::nAnnouncementLen, 1024);
  CheckBound<TMatchExtra>("reserve text 1", &TMatchExtra::nReserveText1Len, 1024);
  CheckBound<TMatchExtra>("reserve text 5", &TMatchExtra::nReserveText5Len, 1024);
  CheckBound<TLockInfo>("extend buf", &TLockInfo::nExtendBufLen, 256);
  CheckBound<TRank>("rank nick", &TRank::nNickLen, 64);
  CheckBound<TRankInfoEx>("bonus desc", &TRankInfoEx::nBonusDescLen, 64);
  CheckBound<TRankInfoEx2>("rank open id", &TRankInfoEx2::nOpenIDLen, 32);
  CheckBound<TRankInfoEx2>("rank open key", &TRankInfoEx2::nOpenKeyLen, 512);
  CheckBound<TMarquee>("marquee", &TMarquee::nTextLen, 512);
  CheckBound<TSeries>("series title", &TSeries::nTitleLen, 32);
  CheckBound<TSeries>("time desc", &TSeries::nTimeDescLen, 32);
  // For lists the limit counts elements and not bytes: three tickets, five levels.
  CheckBound<TSeries>("tickets", &TSeries::nTicketLen, 3);
  CheckBound<TSeries>("bonus levels", &TSeries::nBonusLevelListLen, 5);
  CheckBound<TBonusLevel>("bonuses", &TBonusLevel::nBonusListLen, 3);
  CheckBound<TBonusInfoMsg>("bonus infos", &TBonusInfoMsg::nBonusListLen, 3);
  CheckBound<TCdkeyUrl>("url", &TCdkeyUrl::nUrlLen, 256);
  CheckBound<TSeriesPaneldesc>("panel", &TSeriesPaneldesc::nStringBufferLen, 50);
  CheckBound<TAlertConfig>("alert", &TAlertConfig::nAlertConfigStrLen, 50);
  CheckBound<TSimpleBonusDesc>("simple bonus", &TSimpleBonusDesc::nSimpleBonusDescLen, 128);
  CheckBound<TSeriesDetailMsg>("detail levels", &TSeriesDetailMsg::nBonusLevelListLen, 100);
  CheckBound<TSeriesDetailMsg>("desc", &TSeriesDetailMsg::nDescLen, 1024);
  CheckBound<TSeriesDetailMsg>("role", &TSeriesDetailMsg::nRoleLen, 1024);
  CheckBound<TSeriesDetailMsg>("detail bonus desc", &TSeriesDetailMsg::nBonusDescLen, 128);
  CheckBound<TSeriesDetailMsg>("dieout", &TSeriesDetailMsg::nDieoutArrayLen, 64);
  CheckBound<TSeriesDetailMsg>("point radix", &TSeriesDetailMsg::nPointRadixArrayLen, 64);
  CheckBound<TSeriesDetailMsg>("bonus info list", &TSeriesDetailMsg::nBonusInfoListLen, 100);
  // The registration record comes from another namespace but keeps the same rule: -7 above the
  // limit, -6 below zero.
  CheckBound<LogicServiceCommonRegister::TInfo>("address", &LogicServiceCommonRegister::TInfo::nAddressLen, 512);
  CheckBound<LogicServiceCommonRegister::TInfo>("name", &LogicServiceCommonRegister::TInfo::nNameLen, 128);
}

// The fixed fields before the flag take 4 + 4 + 2 + 2 + 16 = 28 bytes, and the whole input is the
// 89 bytes of an empty series.
TEST(MatchServerRecords, HotFlagIsASignedByte) {
  // A series with every list and text empty, hot flag FF at offset 28.
  const std::string hex =
      "00000001"
      "00000002"
      "0000"
      "0000" +
      Repeat("00", 16) + "ff" + Repeat("00", 16) +
      "0000"
      "0000" +
      Repeat("00", 12) + Repeat("00", 28);
  TSeries s;
  ASSERT_EQ(UnpackOf(s, hex), 0);
  // FF has to come back as -1 and not 255, which pins the member to a signed type on platforms
  // where plain char is unsigned.
  EXPECT_EQ(s.chIsHot, -1);
  // The dump widens the byte to 32 bits with its sign before printing it in hex, hence eight
  // digits instead of 0xff.
  EXPECT_NE(MatchServerDumpOf(s).find("[chIsHot]: 0xffffffff\n"), std::string::npos);
}

// Hex of a match with nothing in it: a 4-byte id and two zero text lengths, 8 bytes.
std::string EmptyMatch() {
  return "00000000"
         "0000"
         "0000";
}
// Hex of an empty extra record: 44 bytes of fixed fields, then five zero text lengths, 54 bytes in
// all.
std::string EmptyMatchExtra() { return Repeat("00", 44) + Repeat("0000", 5); }

// A single count governs two lists. All matches come first and all extras after them, not in
// pairs, so a reader has to keep the count until the second list.
TEST(MatchServerMessages, MatchListLaysOutBothListsAfterItsCount) {
  auto rsp = std::make_unique<CRspFetchMatchList>();
  rsp->nMatchListLen = 16;
  // Every element gets its own value, ids 1 to 16 and types 100 to 115, so a swapped list or a
  // shifted element changes the bytes.
  for (int i = 0; i < 16; ++i) rsp->astMatchList[i].iId = i + 1, rsp->astMatchExtraList[i].iMatchType = 100 + i;
  int rc = 1;
  const std::string body = Body(*rsp, &rc);
  ASSERT_EQ(rc, 0);
  std::string expect =
      "0000"
      "0000"
      "0010";
  for (int i = 0; i < 16; ++i)
    expect += Hex(lmtest::Bytes({0, 0, 0, i + 1})) +
              "0000"
              "0000";
  // The match type is the first field of the extra record; the other 40 fixed bytes and the five
  // lengths are zero.
  for (int i = 0; i < 16; ++i) expect += Hex(lmtest::Bytes({0, 0, 0, 100 + i})) + Repeat("00", 40) + Repeat("0000", 5);
  EXPECT_EQ(Hex(body), expect);
  auto back = std::make_unique<CRspFetchMatchList>();
  EXPECT_EQ(UnpackMsg(*back, expect), 0);
  // The last element of the second list: 100 + 15. It comes out right only if everything before it
  // was read with the correct width.
  EXPECT_EQ(back->astMatchExtraList[15].iMatchType, 115);

  auto refused = std::make_unique<CRspFetchMatchList>();
  // All 17 elements of both lists are supplied, so the refusal can come only from the limit of 16
  // and not from missing input.
  EXPECT_EQ(UnpackMsg(*refused,
                      "0000"
                      "0000"
                      "0011" +
                          Repeat(EmptyMatch(), 17) + Repeat(EmptyMatchExtra(), 17)),
            -7);
  // As with single records, the refused count is stored in the message.
  EXPECT_EQ(refused->nMatchListLen, 17);
  rsp->nMatchListLen = 17;
  // Packing stops at the same place as unpacking: the count is written, and no element follows it.
  EXPECT_EQ(Hex(Body(*rsp, &rc)),
            "0000"
            "0000"
            "0011");
  EXPECT_EQ(rc, -7);

  // Three announced, the body stops inside the third: a torn list, not a short body.
  auto torn = std::make_unique<CRspFetchMatchList>();
  EXPECT_EQ(UnpackMsg(*torn,
                      "0000"
                      "0000"
                      "0003" +
                          Repeat(EmptyMatch(), 2) + "000000"),
            -2);
}

// Some lists bring their own count, such as the simple bonus texts, while others run in parallel
// to the series and take their length from nSeriesListLen.
TEST(MatchServerMessages, SeriesListParallelListsFollowTheIdKeyedOnes) {
  auto rsp = std::make_unique<CRspFetchSeriesList>();
  rsp->nSeriesListLen = 2;
  rsp->nSimpleBonusDescListLen = 1;
  rsp->astSimpleBonusDescList[0].iSeries_id = 9;
  // A different value in each slot, one of them negative, shows both the order of the entries and
  // that the 16-bit sign survives.
  rsp->UserDefinedMatchSourceList[0] = 1;
  rsp->UserDefinedMatchSourceList[1] = -2;
  rsp->astUserJoinCountLimitList[1].iJoinLimitCount = 5;
  int rc = 1;
  const std::string body = Hex(Body(*rsp, &rc));
  ASSERT_EQ(rc, 0);
  // An empty series, the same 89 bytes that SizesAndBounds pins.
  const std::string series = Repeat("00", 89);
  // The 0002 at the front is all that tells a reader that the match sources 0001 and fffe, and the
  // join limits 0 and 5 at the end, have two entries each. The 0001 in the middle counts only the
  // simple bonus with id 9.
  const std::string expect =
      "0000"
      "0000"
      "0002" +
      Repeat(series, 2) + "0000" +
      "0001"
      "00000009"
      "0000" +
      Repeat("00", 96) + Repeat("0000", 2) + Repeat("0000", 2) +
      "0001"
      "fffe" +
      Repeat("00", 8) +
      "00000000"
      "00000005";
  EXPECT_EQ(body, expect);
  auto back = std::make_unique<CRspFetchSeriesList>();
  EXPECT_EQ(UnpackMsg(*back, expect), 0);
  EXPECT_EQ(back->UserDefinedMatchSourceList[1], -2);
  EXPECT_EQ(back->astUserJoinCountLimitList[1].iJoinLimitCount, 5);
}

// Layouts and limits of several smaller messages. Most blocks test the largest accepted count and
// then the next one, which must be refused.
TEST(MatchServerMessages, RankJoinStartAndRegistrationLayouts) {
  auto rank = std::make_unique<CRspGameRank>();
  rank->nRankListLen = 2;
  rank->iGameStatus = 0x01020304;
  // Above the signed range, and set only in the second element, so it marks where the 46-byte
  // record of that rank begins.
  rank->astRankInfoExList[1].dwUin = 0xFFFFFFF0u;
  int rc = 1;
  // One count, three lists: 10 bytes per rank, then 46 per rank, then, after the game status, 4
  // per rank. The status sits between the second and third lists, so it moves with the count.
  const std::string rankExpect =
      "0000"
      "0000" +
      Repeat("00", 12) + "0002" + Repeat(Repeat("00", 10), 2) + Repeat("00", 46) + "fffffff0" + Repeat("00", 42) +
      "01020304" +
      Repeat(
          "0000"
          "0000",
          2);
  EXPECT_EQ(Hex(Body(*rank, &rc)), rankExpect);
  EXPECT_EQ(rc, 0);
  rank->nRankListLen = 32;
  // The 22 fixed bytes are 18 up to and including the count plus 4 for the status. At the limit of
  // 32 ranks the body is 22 + 32 * 60 = 1942 bytes.
  EXPECT_EQ(Body(*rank, &rc).size(), 22u + 32u * (10 + 46 + 4));
  EXPECT_EQ(rc, 0);
  rank->nRankListLen = 33;
  Body(*rank, &rc);
  EXPECT_EQ(rc, -7);

  auto join = std::make_unique<CRspJoinGame>();
  join->nTicketLen = 3;
  // Three tickets, the most the message takes, make a body of 100 bytes; the fourth is refused
  // below.
  EXPECT_EQ(Body(*join, &rc).size(), 14u + 48 + 28 + 10);
  EXPECT_EQ(rc, 0);
  join->nTicketLen = 4;
  Body(*join, &rc);
  EXPECT_EQ(rc, -7);

  auto req = std::make_unique<CReqJoinGame>();
  // Each length is put back to 0 at the end of its round. Otherwise the 13 left in the first one
  // would be refused again and hide whether the second length packs at all.
  for (auto len : {&CReqJoinGame::nPingoIdentLen, &CReqJoinGame::nHeadUrlLen}) {
    (*req).*len = 12;
    Body(*req, &rc);
    EXPECT_EQ(rc, 0);
    (*req).*len = 13;
    Body(*req, &rc);
    EXPECT_EQ(rc, -7);
    (*req).*len = 0;
  }

  auto start = std::make_unique<CReqStartGame>();
  start->iSeriesId = 1;
  // The lowest value of a signed byte, -128. It travels as the single byte 80, but the dump below
  // shows it widened with its sign.
  start->chObFlag = static_cast<int8_t>(0x80);
  const std::string startBody = Hex(Body(*start, &rc));
  // The 24 zero bytes in front are an empty TUserInfo; the series id and two more 4-byte numbers
  // follow, and the flag is the last byte.
  EXPECT_EQ(startBody, Repeat("00", 24) +
                           "00000001"
                           "00000000"
                           "00000000"
                           "80");
  EXPECT_NE(MatchServerDumpOf(*start).find("[chObFlag]: 0xffffff80\n"), std::string::npos);
  start->chObFlag = 0x7F;
  // A positive flag is printed without leading zeros, so the number of digits in the dump depends
  // on the sign.
  EXPECT_NE(MatchServerDumpOf(*start).find("[chObFlag]: 0x7f\n"), std::string::npos);

  auto started = std::make_unique<CRspStartGame>();
  EXPECT_EQ(UnpackMsg(*started,
                      "0000"
                      "0000" +
                          Repeat("00", 20) +
                          "0000"
                          "ffff"),
            0);
  // The interval is signed: ffff is -1 and not 65535.
  EXPECT_EQ(started->nStartTimeInterval, -1);

  using namespace LogicServiceCommonRegister;
  auto reg = std::make_unique<CReqRegisterTicket>();
  // Here the limit is reached through the enclosing message: a refusal inside the nested record
  // has to become the result of the whole body.
  reg->stInfo.nAddressLen = 512;
  Body(*reg, &rc);
  EXPECT_EQ(rc, 0);
  reg->stInfo.nAddressLen = 513;
  Body(*reg, &rc);
  EXPECT_EQ(rc, -7);
  for (int bad : {-1, 1025}) {
    auto reply = std::make_unique<CRspRegisterTicket>();
    // The message length sits behind 30 fixed bytes. With 1100 bytes after it, even the announced
    // 1025 would be there, so -7 is about the limit alone.
    EXPECT_EQ(UnpackMsg(*reply, "0000" + Repeat("00", 28) + Be16(bad) + Repeat("41", 1100)), bad < 0 ? -6 : -7);
    reply->nMsgLen = static_cast<int16_t>(bad);
    Body(*reply, &rc);
    EXPECT_EQ(rc, bad < 0 ? -6 : -7);
  }
}

// A body may end after any whole field. Unpacking then succeeds, and the fields it never reached
// keep the defaults of the constructor, which for many ids is -1 and not 0.
TEST(MatchServerMessages, DefaultsAndShortBodies) {
  auto list = std::make_unique<CReqFetchMatchList>();
  EXPECT_EQ(list->iSeriesId, -1);
  EXPECT_EQ(list->iGameId, -1);
  EXPECT_EQ(list->iMatchId, -1);
  EXPECT_EQ(list->iNeedEnrollStatus, 0);

  auto start = std::make_unique<CRspStartGame>();
  // A reference into the message, so it would also show later changes; the loop below reads the
  // defaults before anything is unpacked.
  const TSvrInfoMsg& s = start->stSvrInfo;
  for (int32_t id : {s.iServerId, s.iRoomId, s.iSceneId, s.iSeriesId, s.iGameId}) EXPECT_EQ(id, -1);
  EXPECT_EQ(UnpackMsg(*start,
                      "0007"
                      "0002"
                      "4142"),
            0);  // ends after szResultStr
  EXPECT_EQ(start->nResultID, 7);
  // Still the default: the short body must not reset what it does not carry.
  EXPECT_EQ(start->stSvrInfo.iGameId, -1);
  EXPECT_EQ(start->nTicketKeyLen, 0);
  EXPECT_EQ(start->nStartTimeInterval, 0);

  // Series detail ending after iAddOnTimes: the four indexes were never reached.
  auto detail = std::make_unique<CRspSeriesDetail>();
  EXPECT_EQ(detail->stSeriesDetail.iReBuyArrayBegIndex, -1);
  EXPECT_EQ(detail->stSeriesDetail.nBonusInfoListLen, 0);
  // The bytes stop exactly at the end of iAddOnTimes, value 3. A cut inside a field would not be
  // accepted.
  EXPECT_EQ(UnpackMsg(*detail,
                      "0000"
                      "0000"
                      "00000005"
                      "00000001"
                      "00000000"
                      "00"
                      "00000000"
                      "0000"
                      "0000"
                      "0000"
                      "0000"
                      "00000001"
                      "00000002"
                      "00000003"),
            0);
  EXPECT_EQ(detail->stSeriesDetail.iId, 5);
  EXPECT_EQ(detail->stSeriesDetail.iAddOnTimes, 3);
  const TSeriesDetailMsg& d = detail->stSeriesDetail;
  for (int32_t v : {d.iReBuyArrayBegIndex, d.iReBuyArrayEndIndex, d.iAddOnArrayBegIndex, d.iAddOnArrayEndIndex})
    EXPECT_EQ(v, -1);

  auto reply = std::make_unique<LogicServiceCommonRegister::CRspRegisterTicket>();
  // 2 + 4 + 20 + 4 = 30 bytes, so the body ends with the ticket number 9 and the message length
  // after it stays 0.
  EXPECT_EQ(UnpackMsg(*reply,
                      "0000"
                      "00000000" +
                          Repeat("00", 20) + "00000009"),
            0);
  EXPECT_EQ(reply->iTicketNum, 9);
  EXPECT_EQ(reply->nMsgLen, 0);
}

// Two independent checks: packing into too little room stays within that room, and a clone copies
// every slot of the arrays.
TEST(MatchServerMessages, FixedRoomAndCloneOverTheWholeBody) {
  auto marquee = std::make_unique<CRspMarquee>();
  marquee->nMarqueeListLen = 2;
  marquee->astMarqueeList[0].nTextLen = 100;
  // The buffer is larger than the room announced below, so a write past the 40 bytes lands on the
  // 0x33 pattern and can be seen.
  std::vector<char> buf(64, 0x33);
  int16_t len = 40;  // less room than the 2 + 6 + 102 + 2 bytes of the body
  // `len` goes in as the room and comes back as the length written, on failure too, so it has to
  // be set again before each call.
  EXPECT_EQ(marquee->Pack(buf.data(), len), -1);
  EXPECT_LE(len, 40);
  for (size_t i = 40; i < buf.size(); ++i) EXPECT_EQ(buf[i], 0x33) << i;

  auto list = std::make_unique<CRspFetchMatchList>();
  // Only three elements count, yet all 16 are filled: a clone that copied just the announced ones
  // would fail below.
  list->nMatchListLen = 3;
  for (int i = 0; i < 16; ++i) {
    list->astMatchList[i].iId = 1000 + i;
    // The last byte of the text lies far beyond its length of 0, so it shows that the arrays are
    // copied whole.
    list->astMatchList[i].szAnnouncement[1023] = static_cast<char>(i);
    list->astMatchExtraList[i].iReserve10 = 2000 + i;
  }
  std::unique_ptr<NOVA::CMsgPara> copy = list->Clone();
  // Clone hands back the base class; the cast proves that the copy has the concrete message type.
  auto* c = dynamic_cast<CRspFetchMatchList*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->nMatchListLen, 3);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(c->astMatchList[i].iId, 1000 + i);
    EXPECT_EQ(c->astMatchList[i].szAnnouncement[1023], static_cast<char>(i));
    EXPECT_EQ(c->astMatchExtraList[i].iReserve10, 2000 + i);
  }
}

// Each secret is filled with a byte of its own, and the dump is searched for its hex form. The
// names and index ranges still appear, only the values are left out.
TEST(MatchServerMessages, SecretsNeverReachADump) {
  auto start = std::make_unique<CReqStartGame>();
  TUserInfo& u = start->stUserInfo;
  u.nOpenIDLen = u.nOpenKeyLen = u.nPayTokenLen = 4;
  std::memset(u.szOpenID, 0x61, 4);
  std::memset(u.szOpenKey, 0x62, 4);
  std::memset(u.szPayToken, 0x63, 4);
  u.nPfLen = 1;
  // Not treated as a secret: its value is printed, which shows that the dump does reach the bytes
  // of ordinary texts.
  u.szPf[0] = 0x64;
  std::string dump = MatchServerDumpOf(*start);
  // The range is printed with nothing after the colon, so a reader of the dump still learns that
  // four bytes were present.
  EXPECT_NE(dump.find("[szOpenID][0 : 3]:\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[szPayToken][0 : 3]:\n"), std::string::npos);
  EXPECT_NE(dump.find("[szPf][0 : 0]: 0x64\n"), std::string::npos);
  for (const char* b : {"0x61", "0x62", "0x63"}) EXPECT_EQ(dump.find(b), std::string::npos) << b;

  auto started = std::make_unique<CRspStartGame>();
  started->nTicketKeyLen = 2;
  started->szTicketKey[0] = started->szTicketKey[1] = 0x65;
  EXPECT_EQ(MatchServerDumpOf(*started).find("0x65"), std::string::npos);

  auto rank = std::make_unique<CRspGameRank>();
  rank->nRankListLen = 1;
  // The open id and open key sit in the third of the parallel lists, so the values have to be left
  // out for nested records as well.
  rank->astRankInfoEx2List[0].nOpenIDLen = rank->astRankInfoEx2List[0].nOpenKeyLen = 1;
  rank->astRankInfoEx2List[0].szOpenID[0] = rank->astRankInfoEx2List[0].szOpenKey[0] = 0x66;
  EXPECT_EQ(MatchServerDumpOf(*rank).find("0x66"), std::string::npos);

  auto reg = std::make_unique<LogicServiceCommonRegister::CReqRegisterTicket>();
  auto& info = reg->stInfo;
  // All seven texts of the registration record are covered. Each needs a length of 1, because with
  // a length of 0 there would be no byte to leak and the test would prove nothing.
  info.nNameLen = info.nIdentLen = info.nPhoneLen = info.nMailLen = info.nAddressLen = info.nPostNumLen =
      info.nReservedLen = 1;
  for (char* p :
       {info.szName, info.szIdent, info.szPhone, info.szMail, info.szAddress, info.szPostNum, info.szReserved})
    p[0] = 0x67;
  dump = MatchServerDumpOf(*reg);
  EXPECT_EQ(dump.find("0x67"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[szAddress][0 : 0]:\n"), std::string::npos);
}

TEST(ChallengeHistory, WorkedExampleBytesDumpAndFailures) {
  using namespace LogicSvc_ChallengeHistoryInfo;
  // iGameID is left alone on purpose: its default of 260 is the 00000104 in the expected bytes.
  CReqChallengeHistoryInfo req;
  req.nTransparentLen = 2;
  req.szTransparent[0] = 1;
  req.szTransparent[1] = 2;
  req.dwUin = 258;
  req.iClientType = 1;
  req.iAccountType = 2;
  const std::string golden =
      "0002"
      "0102"
      "00000102"
      "00000104"
      "00000001"
      "00000002";
  int rc = 1;
  EXPECT_EQ(Hex(PackOf(req, &rc)), golden);
  EXPECT_EQ(rc, 0);
  std::vector<char> msg(64, 0);
  int16_t len = 64;
  EXPECT_EQ(req.Pack(msg.data(), len), 0);
  EXPECT_EQ(len, 22);
  // The message class puts a 2-byte length in front that counts itself: 20 + 2 = 22, which is
  // 0x16.
  EXPECT_EQ(Hex(std::string(msg.data(), 22)), "0016" + golden);
  EXPECT_EQ(MatchServerDumpOf(req),
            "[nTransparentLen]: 2\n[szTransparent][0 : 1]: 0x01 0x02\n[dwUin]: 258\n[iGameID]: 260\n"
            "[iClientType]: 1\n[iAccountType]: 2\n");
  {
    lmtest::LogCapture capture;
    req.nTransparentLen = 129;
    // The previous call left 22 in `len`; without this the failing call would start with the wrong
    // room.
    len = 64;
    EXPECT_EQ(req.Pack(msg.data(), len), -7);
    // After the refusal the prefix gives the bytes written so far, 4 of them: the prefix itself
    // and the refused count 129, which is 0081.
    EXPECT_EQ(Hex(std::string(msg.data(), 4)), "00040081");
    EXPECT_EQ(capture.count("GameLogic/Protocol/ChallengeHistoryInfoMsgPara"), 1u);
  }
  CReqChallengeHistoryInfo back;
  back.iGameID = 7;
  back.iClientType = 8;
  back.iAccountType = 9;
  uint32_t used = 0;
  // Sixteen hex digits are 8 bytes and end right after dwUin. Read as a bare structure, the
  // missing fields are an error, although those before them are stored.
  EXPECT_EQ(UnpackOf(back, golden.substr(0, 16), &used), -2);
  EXPECT_EQ(used, 8u);
  EXPECT_EQ(back.dwUin, 258u);
  CReqChallengeHistoryInfo fresh;
  // The same 8 bytes as a message body are accepted, because the cut falls between two fields. The
  // game id then keeps its default 260.
  EXPECT_EQ(UnpackMsg(fresh, golden.substr(0, 16)), 0);
  EXPECT_EQ(fresh.iGameID, 260);
  EXPECT_EQ(fresh.iClientType, 0);
  EXPECT_EQ(fresh.iAccountType, 0);

  CReqChallengeHistoryInfo plain;
  EXPECT_EQ(Hex(PackOf(plain, &rc)),
            "0000"
            "00000000"
            "00000104"
            "00000000"
            "00000000");
}

TEST(ChallengeHistory, ReplyCountsAndShortBody) {
  using namespace LogicSvc_ChallengeHistoryInfo;
  struct Case {
    int count;
    int result;
  };
  // The limit itself, one above it and a negative count.
  for (const Case& c : {Case{20, 0}, Case{21, -7}, Case{-1, -6}}) {
    auto rsp = std::make_unique<CRspChallengeHistoryInfo>();
    // 21 entries are supplied every time. With a count of 20 the last one is left over, and
    // unpacking still returns 0; with 21 the refusal cannot come from missing input.
    EXPECT_EQ(UnpackMsg(*rsp,
                        "0000"
                        "0000"
                        "00000005" +
                            Be16(c.count) + Repeat("00000003", 21)),
              c.result)
        << c.count;
    EXPECT_EQ(rsp->nInfoCount, c.count);
    // Entries are stored only after the count has been accepted, so a refused reply leaves the
    // last slot at 0.
    EXPECT_EQ(rsp->Info[19], c.result == 0 ? 3 : 0) << c.count;
    rsp->nInfoCount = static_cast<int16_t>(c.count);
    int rc = 1;
    PackOf(*rsp, &rc);
    EXPECT_EQ(rc, c.result) << c.count;
  }
  auto rsp = std::make_unique<CRspChallengeHistoryInfo>();
  // One transparent byte, aa, then the result fff6, which is -10 as a signed 16-bit value.
  EXPECT_EQ(UnpackMsg(*rsp,
                      "0001"
                      "aa"
                      "fff6"),
            0);  // only its first three fields
  EXPECT_EQ(rsp->nResult, -10);
  EXPECT_EQ(rsp->dwUin, 0u);
  EXPECT_EQ(rsp->nInfoCount, 0);
  EXPECT_NE(MatchServerDumpOf(*rsp).find("[szTransparent][0 : 0]: 0xaa\n"), std::string::npos);
}

// The alert text is split at commas into numbers, the prize text at dollar signs into strings.
// Empty pieces are dropped in both.
TEST(MatchSeriesText, AlertTimesAndPrizeTextsAreSplit) {
  struct Case {
    const char* text;
    std::vector<int32_t> times;
  };
  // A piece that is no number becomes 0 instead of being dropped, and a number outside 32 bits is
  // clamped to the nearest limit. An empty text gives no times at all.
  const Case kAlerts[] = {{"5,10,30", {5, 10, 30}},
                          {"5,,10", {5, 10}},
                          {"", {}},
                          {"x", {0}},
                          {"99999999999999999999,-99999999999999999999",
                           {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}}};
  for (const Case& c : kAlerts) {
    TAlertConfig config;
    config.iSeries_id = 4;
    config.nAlertConfigStrLen = static_cast<int16_t>(std::strlen(c.text));
    // The terminator is not copied, so the split has to go by the length field.
    std::memcpy(config.szAlertConfigStr, c.text, std::strlen(c.text));
    const TAlertTimeInfo info = ToAlertTimeInfo(config);
    EXPECT_EQ(info.nSeries_id, 4);
    EXPECT_EQ(info.vecAlertTime, c.times) << c.text;
  }
  // A refused length beyond the array reads only the array.
  TAlertConfig over;
  // With no comma anywhere the whole array is one long number, which is clamped to the maximum. A
  // wrong bound would reach past these characters.
  std::memset(over.szAlertConfigStr, '7', sizeof over.szAlertConfigStr);
  over.nAlertConfigStrLen = 400;
  EXPECT_EQ(ToAlertTimeInfo(over).vecAlertTime, std::vector<int32_t>{std::numeric_limits<int32_t>::max()});
  // A negative length counts as an empty text.
  over.nAlertConfigStrLen = -3;
  EXPECT_TRUE(ToAlertTimeInfo(over).vecAlertTime.empty());

  TSimpleBonusDesc desc;
  desc.iSeries_id = 6;
  desc.nSimpleBonusDescLen = 6;
  // Six characters with an empty piece between the two adjacent dollar signs; it vanishes, so
  // three texts remain.
  std::memcpy(desc.szSimpleBonusDesc, "a$b$$c", 6);
  const TTicketStrInfo texts = ToTicketStrInfo(desc);
  EXPECT_EQ(texts.nSeries_id, 6);
  EXPECT_EQ(texts.vecTicketStrInfo, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
