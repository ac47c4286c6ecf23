// The mission service's messages: the message-class operations on a lobby service class, the
// mission status request and reply, the progress notice, and the mission warehouse's
// structures and messages (sizes, count bounds, defaults after short bodies, secret dumps).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ProtocolBytes.h"
#include "gen/GameLogic/FetchMissionStatusPara/FetchMissionStatusPara.h"
#include "gen/GameLogic/MRMissionProgress/MRMissionProgress.h"
#include "gen/GameLogic/MRMissionWareHouse/MRMissionWareHousePara.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"

namespace {

using lmtest::Hex;
using lmtest::Unhex;
using prototest::Be16;
using prototest::Be32;
using prototest::PackOf;
using prototest::Repeat;
using prototest::UnpackOf;

// Number of bytes PackOf produced. After a refusal this is what was written up to that point, not
// 0, and `rc` tells the two cases apart.
template <class T>
size_t PackedSize(T& s, int* rc) {
  return PackOf(s, rc).size();
}

// ---------------------------------------------------------------- the message-class layer

using prototest::ExpectSeedReadsWhole;

// Pack and Unpack put a 2-byte length around the structure. The cases vary the room and the given
// length, and the end of the test checks that a clone is complete and independent.
TEST(LobbyMessageClass, PackUnpackAndCloneAroundTheStructure) {
  using MRMissionWareHouse::CRspShareFriendMissionFmWHPara;
  CRspShareFriendMissionFmWHPara m;
  m.iResultID = 5;
  // The setter stores the length along with the text, which is where the 0003 in the expected body
  // comes from.
  ASSERT_TRUE(m.set_szDesc("abc", 3));
  const std::string body =
      "00000005"
      "0003"
      "616263";

  // `room` goes in and `length` comes out through the same argument of Pack.
  struct PackCase {
    const char* what;
    int16_t room;
    int result;
    int16_t length;  // after the call, also in the prefix
  };
  // The body is 9 bytes, 11 with the prefix. With room for 7, the prefix and the result take 6,
  // and the one byte left cannot hold the 2-byte count, so none of it is written and the length is
  // 6.
  const PackCase kPacks[] = {
      {"room for all", 64, 0, 11},
      {"room for exactly all", 11, 0, 11},
      {"room ends inside the count", 7, -1, 6},
      {"room for the prefix only", 2, -1, 2},
  };
  for (const auto& c : kPacks) {
    // The buffer is exactly as large as the announced room, so a write beyond it leaves the
    // allocation and a memory checker can report it.
    std::vector<char> buf(c.room, 0x55);
    int16_t length = c.room;
    EXPECT_EQ(m.Pack(buf.data(), length), c.result) << c.what;
    EXPECT_EQ(length, c.length) << c.what;
    // The prefix is filled in on failure as well and then gives the shortened length.
    EXPECT_EQ(Hex(std::string(buf.data(), 2)), Be16(c.length)) << c.what;
    // Two hex digits per byte: what was written before the room ran out has to be a true beginning
    // of the full body.
    EXPECT_EQ(Hex(std::string(buf.data() + 2, length - 2)), body.substr(0, 2 * (length - 2))) << c.what;
  }

  struct UnpackCase {
    const char* what;
    std::string framed;  // hex: prefix and body
    int16_t length;
    int result;
    int32_t resultId;
    int16_t descLen;
  };
  // The length argument decides how much is read, not the prefix. With 0 or 1 there is no body,
  // and the preset 77 and 9 stay. In the last case 0081 is 129: refused with -7, but stored.
  const UnpackCase kUnpacks[] = {
      {"whole", "000b" + body, 11, 0, 5, 3},
      {"a prefix that disagrees is ignored", "ffff" + body, 11, 0, 5, 3},
      {"length 1 reads nothing", "00", 1, 0, 77, 9},
      {"length 0 reads nothing", "", 0, 0, 77, 9},
      {"a description above 128",
       "0000"
       "00000005"
       "0081",
       8, -7, 5, 129},
  };
  for (const auto& c : kUnpacks) {
    const std::string bytes = Unhex(c.framed);
    // Exactly the given bytes on the heap: a read past them is caught.
    std::unique_ptr<char[]> in(new char[bytes.size() + 1]);
    std::memcpy(in.get(), bytes.data(), bytes.size());
    CRspShareFriendMissionFmWHPara back;
    // Values that occur in none of the inputs, so a field that was not read can be told from one
    // that was.
    back.iResultID = 77;
    back.nDescLen = 9;
    EXPECT_EQ(back.Unpack(in.get(), c.length), c.result) << c.what;
    EXPECT_EQ(back.iResultID, c.resultId) << c.what;
    EXPECT_EQ(back.nDescLen, c.descLen) << c.what;
  }

  // A clone equals the original in every slot, elements past the length included, and lives
  // on its own.
  m.szDesc[100] = 'z';
  std::unique_ptr<NOVA::CMsgPara> clone = m.Clone();
  auto* copy = dynamic_cast<CRspShareFriendMissionFmWHPara*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->iResultID, 5);
  EXPECT_EQ(copy->nDescLen, 3);
  // Compares the whole array; the 'z' in slot 100 lies far beyond the length of 3.
  EXPECT_EQ(std::memcmp(copy->szDesc, m.szDesc, sizeof m.szDesc), 0);
  // Changing the original must not reach the copy, and destroying the copy below must not reach
  // the original.
  m.szDesc[0] = 'x';
  m.iResultID = 6;
  EXPECT_EQ(copy->szDesc[0], 'a');
  EXPECT_EQ(copy->iResultID, 5);
  clone.reset();
  EXPECT_EQ(m.szDesc[100], 'z');
}

// ---------------------------------------------------------------- mission status

TEST(MissionStatus, RequestIs30BytesAnd4PerMission) {
  MissionSvr::CReqFetchMissionStatusPara req;
  struct Case {
    int ids;
    int result;
    size_t size;
  };
  // 30 + 4 * 64 = 286 at the limit. With 65 the packing stops right after the count, which is the
  // last of the 30 fixed bytes, so the size falls back to 30.
  const Case kCases[] = {{0, 0, 30}, {1, 0, 34}, {64, 0, 286}, {65, -7, 30}};
  for (const auto& c : kCases) {
    req.wMissionIDNum = static_cast<uint16_t>(c.ids);
    // All 64 slots are filled in each round, whatever the count, so the count alone decides how
    // many ids travel.
    for (int i = 0; i < 64; ++i) req.MissionID[i] = 1000 + i;
    int rc = 100;
    EXPECT_EQ(PackedSize(req, &rc), c.size) << c.ids;
    EXPECT_EQ(rc, c.result) << c.ids;
  }
  req.dwUin = 0x01020304;
  req.m_shGameID = 7;
  req.wMissionIDNum = 1;
  int rc = 0;
  EXPECT_EQ(Hex(PackOf(req, &rc)),
            "01020304"
            "00000000"
            "0007"
            "00000000"
            "00000000"
            "00000000"
            "0000"
            "0000"
            "0000"
            "0001"
            "000003e8");
}

// Hex of the 22 bytes in front of the lists. The fixed numbers match what the reply test stores:
// uin 9, game 7, scene 3, client type 1.
std::string ReplyHead(int result, int missions) {
  return Be16(result) + Be32(9) + Be32(0) + Be16(7) + Be32(3) + Be32(1) + Be16(missions);
}
// Hex of one status: an 8-byte head that ends in the number of counters, then 8 bytes per counter,
// the high half first. A counter of -2 gives ffffffff and fffffffe.
std::string Status(int id, std::vector<int64_t> values) {
  std::string hex = Be16(7) + Be16(id) + Be16(2) + Be16(static_cast<int>(values.size()));
  for (int64_t v : values) hex += Be32(v >> 32) + Be32(v & 0xFFFFFFFF);
  return hex;
}
// Hex of one extension: the finish count and 32 reserved bytes that travel without a length.
std::string Ext(int finished) { return Be16(finished) + Repeat("00", 32); }

// m_ushMissionNum governs both lists: all statuses come first, then as many extensions.
TEST(MissionStatus, ReplyCarriesStatusesThenExtensionsUnderOneCount) {
  auto rsp = std::make_unique<MissionSvr::CRspFetchMissionStatusPara>();
  int rc = 100;
  EXPECT_EQ(PackedSize(*rsp, &rc), 22u);
  rsp->nResultID = 0;
  rsp->dwUin = 9;
  rsp->m_shGameID = 7;
  rsp->dwSceneID = 3;
  rsp->iMissionClientType = 1;
  rsp->m_ushMissionNum = 2;
  for (int i = 0; i < 2; ++i) {
    rsp->astMissionStatus[i].m_shGameID = 7;
    rsp->astMissionStatus[i].m_shMissionID = static_cast<int16_t>(10 + i);
    rsp->astMissionStatus[i].m_shMissionStatus = 2;
    rsp->astMissionStatusExt[i].nPeriodFinishCount = static_cast<int16_t>(i + 1);
  }
  // Only the second status carries a counter, so the two statuses differ in size and the
  // extensions start at the right place only if each size is respected.
  rsp->astMissionStatus[1].m_ushCountValueNum = 1;
  rsp->astMissionStatus[1].m_alCountValue[0] = -2;
  rsp->astMissionStatusExt[0].szReserved[31] = 'r';  // whatever it holds, 32 bytes travel
  // The first extension is written out by hand, because its last reserved byte is the 'r', 0x72.
  const std::string expected =
      ReplyHead(0, 2) + Status(10, {}) + Status(11, {-2}) + Be16(1) + Repeat("00", 31) + "72" + Ext(2);
  EXPECT_EQ(Hex(PackOf(*rsp, &rc)), expected);
  EXPECT_EQ(rc, 0);

  struct Case {
    const char* what;
    std::string hex;
    int result;
  };
  // The 401 case ends right after the count, so -7 instead of -2 shows that the limit is checked
  // before any element is read. In the last case 12 digits keep three fields of the status, and a
  // count of 5 takes the place of its own.
  const Case kCases[] = {
      {"two missions", expected, 0},
      {"400 missions", ReplyHead(0, 400) + Repeat(Status(1, {}), 400) + Repeat(Ext(0), 400), 0},
      {"401 missions refused before any element", ReplyHead(0, 401), -7},
      {"five counter values", ReplyHead(0, 1) + Status(1, {}).substr(0, 12) + Be16(5), -7},
  };
  for (const auto& c : kCases) {
    auto back = std::make_unique<MissionSvr::CRspFetchMissionStatusPara>();
    EXPECT_EQ(UnpackOf(*back, c.hex), c.result) << c.what;
  }
  // Unpacked again into a fresh reply, because the loop above checks only the result codes.
  auto back = std::make_unique<MissionSvr::CRspFetchMissionStatusPara>();
  ASSERT_EQ(UnpackOf(*back, expected), 0);
  EXPECT_EQ(back->astMissionStatus[1].m_alCountValue[0], -2);
  EXPECT_EQ(back->astMissionStatusExt[1].nPeriodFinishCount, 2);
  EXPECT_EQ(back->astMissionStatusExt[0].szReserved[31], 'r');
}

// The reserved bytes are dumped and packed in full even when nothing was put into them: 2 + 32 =
// 34.
TEST(MissionStatus, ExtensionIsAlways34Bytes) {
  MissionSvr::CMissionStatusExt ext;
  int rc = 100;
  EXPECT_EQ(PackedSize(ext, &rc), 34u);
  std::memset(ext.szReserved, 0xAB, sizeof ext.szReserved);
  EXPECT_EQ(Hex(PackOf(ext, &rc)), "0000" + Repeat("ab", 32));
  EXPECT_NE(prototest::Dump(ext).find("[szReserved][0 : 31]: 0xab"), std::string::npos);
}

TEST(MissionProgress, NoticeIs24BytesAndACutInsideAFieldIsRefused) {
  MRMissionProgress::CNotifyClientMissionProgress n;
  n.dwM_uiUin = 1;
  n.nM_shGameID = 2;
  n.nM_shMissionID = 3;
  n.nM_shMissionStatus = 4;
  n.nM_shPeriodFinishCount = 5;
  n.nM_shConditionID = 6;
  n.nM_shConditionIdx = 7;
  n.llM_i64ConditionValue = 0x0102030405060708LL;
  int rc = 100;
  // `hex` holds the raw packed bytes; Hex() turns them into digits where they are compared or cut.
  const std::string hex = PackOf(n, &rc);
  EXPECT_EQ(Hex(hex),
            "00000001"
            "0002"
            "0003"
            "0004"
            "0005"
            "0006"
            "0007"
            "0102030405060708");

  // 23 bytes: the structure reads the first seven fields and reports the early end.
  MRMissionProgress::CNotifyClientMissionProgress back;
  // 46 digits are 23 bytes: 16 for the first seven fields and 7 of the 8 that the last one needs.
  const std::string cut = Hex(hex).substr(0, 46);
  EXPECT_EQ(UnpackOf(back, cut), -2);
  EXPECT_EQ(back.nM_shConditionIdx, 7);
  // A value that arrives incomplete is not stored in part; the field keeps its default of 0.
  EXPECT_EQ(back.llM_i64ConditionValue, 0);
  // The message class accepts a body cut only where a field ends: this one ends inside one.
  MRMissionProgress::CNotifyClientMissionProgress msg;
  EXPECT_EQ(prototest::UnpackMsg(msg, cut), -2);
  // 32 digits are 16 bytes and end exactly behind nM_shConditionIdx, so only the last field is
  // missing and the body is accepted.
  EXPECT_EQ(prototest::UnpackMsg(msg, cut.substr(0, 32)), 0);
  EXPECT_EQ(msg.nM_shConditionIdx, 7);
  const std::string dump = prototest::Dump(n);
  // The dump prints the 64-bit value in decimal; the number is 0x0102030405060708.
  EXPECT_NE(dump.find("[llM_i64ConditionValue]: 72623859790382856\n"), std::string::npos) << dump;
}

// ---------------------------------------------------------------- the mission warehouse

using namespace MRMissionWareHouse;

TEST(MissionWareHouse, SizesAndBoundsOfTheStructures) {
  // The size is compared only when packing is expected to succeed, so the refused cases below
  // simply pass 0 for it.
  auto check = [](const char* what, auto& s, int result, size_t size) {
    int rc = 100;
    const size_t got = PackedSize(s, &rc);
    EXPECT_EQ(rc, result) << what;
    if (result == 0) {
      EXPECT_EQ(got, size) << what;
    }
  };
  TMRMFriendMissionTitle title;
  // Just the two counts of 4 bytes each.
  check("title, both counts 0", title, 0, 8);
  title.dwNickLen = 64;
  title.iHeadUrlLen = 256;
  check("title, both full", title, 0, 1288);
  title.dwNickLen = 65;
  check("nick 65", title, -7, 0);
  // Back in range first: packing stops at the first bad count, so the 65 left here would give -7
  // and hide the -1 of the head address.
  title.dwNickLen = 0;
  title.iHeadUrlLen = -1;
  check("head address -1", title, -6, 0);
  title.iHeadUrlLen = 257;
  check("head address 257", title, -7, 0);

  TMRMFriendMissionPlayerAssist assist;
  assist.nOpenIDLen = 40;
  check("assist 40", assist, 0, 42);
  assist.nOpenIDLen = 41;
  check("assist 41", assist, -7, 0);

  TMRMFriendMissionInfoAssist helped;
  helped.iPlayerNum = -5;  // a plain number
  helped.iSelfProcess = 3;
  check("any player number", helped, 0, 54);
  int rc = 0;
  // 92 digits skip the first 46 of the 54 bytes; the last 8 hold the player number and the
  // process, here fffffffb and 00000003.
  EXPECT_EQ(Hex(PackOf(helped, &rc)).substr(92), Be32(-5) + Be32(3));

  TMRMNewMissionInfo params;
  params.iStrNum = 8;
  // Eight empty strings still cost 2 bytes each for their lengths.
  check("strings 8", params, 0, 8 + 8 * 2);
  params.iStrNum = 9;
  check("strings 9", params, -7, 0);
  TMRMPlayerPlugMission plug;
  plug.nM_shPlugMissionNum = 4;
  // 10 fixed bytes and 12 per plug mission: 58 at the limit of four.
  check("plug missions 4", plug, 0, 10 + 4 * 12);
  plug.nM_shPlugMissionNum = 5;
  check("plug missions 5", plug, -7, 0);

  CReqFetMissionFmWHPara fetch;
  check("fetch request, all lengths 0", fetch, 0, 48);
  fetch.nM_shTransparentLen = 128;
  fetch.nM_shOpenIDLen = 40;
  fetch.nM_shAccessLen = 256;
  fetch.nM_shSkeyLen = 256;
  // 48 + 128 + 40 + 256 + 256 = 728. Four limits are reached together, so none of the arrays can
  // be smaller than its length allows.
  check("fetch request, all full", fetch, 0, 728);

  auto reply = std::make_unique<CRspFetMissionFmWHPara>();
  check("fetch reply, all counts 0", *reply, 0, 59);
  auto accept = std::make_unique<CRspAcptMissionFmWHPara>();
  accept->iM_iRewardNum = 8;
  accept->iM_iMissionRewardNum = -3;  // a plain number: no array follows
  // 50 + 8 * 16 = 178. The negative mission reward number next to it must neither be refused nor
  // change the size.
  check("rewards 8", *accept, 0, 50 + 8 * 16);
  accept->iM_iRewardNum = 9;
  check("rewards 9", *accept, -7, 0);

  CReqAcptMissionFmWHPara take;
  check("accept request, all lengths 0", take, 0, 70);
  take.nM_shPayTokenLen = 256;
  check("pay token 256", take, 0, 70 + 256);
  take.nM_shPayTokenLen = 257;
  check("pay token 257", take, -7, 0);

  CRspShareFriendMissionFmWHPara share;
  // A 4-byte result and the 2-byte length of an empty description.
  check("share reply", share, 0, 6);
}

TEST(MissionWareHouse, FetchReplyLayoutAndDefaultsAfterAShortBody) {
  auto reply = std::make_unique<CRspFetMissionFmWHPara>();
  // These three defaults are not 0, so a body that ends before them leaves 1, -1 and -1 in the
  // message.
  EXPECT_EQ(reply->iM_iReserver, 1);
  EXPECT_EQ(reply->nCurrMissionIdx, -1);
  EXPECT_EQ(reply->iM_iMissionType, -1);
  reply->bCurrFMType = 2;
  // Two different bytes show the byte order, and a one-byte kind puts the index at offset 29: the
  // wire format has no padding.
  reply->nCurrMissionIdx = 0x0304;
  int rc = 0;
  const std::string hex = Hex(PackOf(*reply, &rc));
  // Result, empty transparent data, four numbers, no missions, the reserved 1, then the
  // one-byte kind and the index right behind it.
  EXPECT_EQ(hex.substr(0, 2 * 31),
            "0000"
            "0000"
            "00000000"
            "00000000"
            "00000000"
            "00000000"
            "00000000"
            "00000001"
            "02"
            "0304");

  struct Case {
    const char* what;
    std::string body;
    int result;
  };
  // The first six fields, 20 bytes, with an empty transparent text and the configuration version 3
  // at the end.
  const std::string head =
      "0005"
      "0000"
      "00000009"
      "00000001"
      "00000002"
      "00000003";
  // The first two bodies stop between fields and are accepted. In the third, 0015 is 21; the count
  // is refused with -7 although no element follows, so the limit is checked before the input is.
  const Case kCases[] = {
      {"cut after the configuration version", head, 0},
      {"cut after the mission count", head + "00000000", 0},
      {"21 friend missions asked",
       head + "00000000"
              "00000001"
              "00"
              "ffff"
              "0015",
       -7},
  };
  for (const auto& c : kCases) {
    auto back = std::make_unique<CRspFetMissionFmWHPara>();
    EXPECT_EQ(prototest::UnpackMsg(*back, c.body), c.result) << c.what;
    EXPECT_EQ(back->nM_shResultID, 5) << c.what;
    // A refused body stops at a different field, so only the result id in front is compared for
    // it.
    if (c.result != 0) continue;
    EXPECT_EQ(back->iM_iConfVersion, 3) << c.what;
    EXPECT_EQ(back->iM_iReserver, 1) << c.what;
    EXPECT_EQ(back->nCurrMissionIdx, -1) << c.what;
    EXPECT_EQ(back->iM_iMissionType, -1) << c.what;
  }

  // A share reply without its description, and one cut after the result.
  CRspShareFriendMissionFmWHPara share;
  EXPECT_EQ(prototest::UnpackMsg(share,
                                 "00000007"
                                 "0000"),
            0);
  EXPECT_EQ(share.iResultID, 7);
  CRspShareFriendMissionFmWHPara cut;
  // Without its length the description counts as empty.
  EXPECT_EQ(prototest::UnpackMsg(cut, "00000008"), 0);
  EXPECT_EQ(cut.iResultID, 8);
  EXPECT_EQ(cut.nDescLen, 0);

  // A 10-byte body of the asked-help record ends inside its third field: refused, the two
  // fields before it read.
  TMRMFriendMissionItemAskHelp asked;
  // Preset to show that the cut third field is left alone and not cleared.
  asked.iMissionStatus = 4;
  EXPECT_EQ(prototest::UnpackMsg(asked,
                                 "00000001"
                                 "00000002"
                                 "0000"),
            -2);
  EXPECT_EQ(asked.iAskHelpTime, 1);
  EXPECT_EQ(asked.iMissionID, 2);
  EXPECT_EQ(asked.iMissionStatus, 4);
}

TEST(MissionWareHouse, SecretsStayOutOfDumpsAndLogs) {
  CReqAcptMissionFmWHPara take;
  const std::string secret(40, '\x5e');  // '^': 94 as a number, 0x5e as hex
  // The setters return false when they do not take the text, so a secret that was never stored
  // cannot make the searches below pass.
  ASSERT_TRUE(take.set_szM_abOpenID(secret.data(), secret.size()));
  ASSERT_TRUE(take.set_szM_abAccessToken(secret.data(), secret.size()));
  ASSERT_TRUE(take.set_szM_abSkey(secret.data(), secret.size()));
  ASSERT_TRUE(take.set_szM_abPayToken(secret.data(), secret.size()));
  // Not a secret: its two characters appear in the dump as 0x70 0x66.
  ASSERT_TRUE(take.set_szM_abPf("pf", 2));
  // Starts before the dump, Pack and Visualize, so whatever these three log is searched below.
  lmtest::LogCapture capture;
  const std::string dump = prototest::Dump(take);
  std::vector<char> buf(2048);
  int16_t length = static_cast<int16_t>(buf.size());
  EXPECT_EQ(take.Pack(buf.data(), length), 0);
  EXPECT_EQ(take.Visualize(0), 0);
  // The search covers the whole dump, names and numbers included. A new field that happens to
  // print 94 or 5e would fail here without any secret being shown.
  EXPECT_EQ(dump.find("94"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("5e"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[szM_abPayToken][0 : 39]:\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[szM_abPf][0 : 1]: 0x70 0x66\n"), std::string::npos) << dump;
  // Logs are searched for the character itself, which would appear if the text were written out
  // unchanged.
  EXPECT_EQ(capture.allText().find("^"), std::string::npos);

  // The open id of another player is left out of the nested record's dump in the same way.
  TMRMFriendMissionItemAssist helped;
  ASSERT_TRUE(helped.set_szOpenID(secret.data(), secret.size()));
  EXPECT_EQ(prototest::Dump(helped).find("94"), std::string::npos);
}

// Ties each message class to the seed of that name; if a layout changes, the seed has to be
// regenerated to remain a whole packet.
TEST(MissionWareHouse, FuzzSeedsAreWholePackets) {
  ExpectSeedReadsWhole<MissionSvr::CRspFetchMissionStatusPara>("mission_status_reply");
  ExpectSeedReadsWhole<MRMissionProgress::CNotifyClientMissionProgress>("mission_progress_notify");
  ExpectSeedReadsWhole<CRspFetMissionFmWHPara>("mission_warehouse_fetch_reply");
  ExpectSeedReadsWhole<CRspAcptMissionFmWHPara>("mission_warehouse_accept_reply");
}

}  // namespace
