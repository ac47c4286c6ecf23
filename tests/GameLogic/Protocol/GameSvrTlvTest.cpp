// The game server's tag-length-value record and its value union: exact bytes of the members
// the client writes and reads, every bound, the constructed defaults, and how a record
// skips or refuses a value.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "GameLogic/Protocol/ProtocolBytes.h"
#include "gen/GameLogic/GameSvrMsgParaBase/GameSvrMsgParaBase.h"
#include "support/Bytes.h"

namespace {

using namespace GameSvr;
using lmtest::Hex;
using lmtest::Unhex;
using prototest::PackOf;
using prototest::Repeat;
using prototest::UnpackOf;

constexpr uint32_t kTlvElementBuffer = 1752;  // the SDK TLV element the facade fills

std::string PackValue(GameSvrTlvValue& v, int64_t type, uint32_t version, int* rc, uint32_t room = kTlvElementBuffer) {
  // One byte is allocated even for a room of 0, because data() of an empty vector may be null, and
  // a null buffer is a failure of its own (-19).
  std::vector<char> buf(room == 0 ? 1 : room);
  uint32_t used = 0;
  *rc = v.pack(type, buf.data(), room, &used, version);
  // The result holds exactly the bytes reported as used, also after a failure, so a test can see
  // how far a refused pack got.
  return std::string(buf.data(), used);
}

TEST(GameSvrTlv, TypesWithoutAMemberCodeNothing) {
  // The list takes gaps inside the number ranges as well as negative numbers. -10001 checks that
  // the sign is not dropped, since 10001 does have a member.
  for (int64_t type : {6, 10002, 10011, 10032, 10038, 20004, -1, -10001}) {
    EXPECT_FALSE(GameSvrTlvValue::hasMember(type)) << type;
    GameSvrTlvValue v;
    EXPECT_EQ(v.construct(type), 0);
    int rc = -100;
    EXPECT_EQ(PackValue(v, type, 1, &rc), "") << type;
    EXPECT_EQ(rc, 0);
    const std::string ten(10, '\x11');
    // Starting at 99 shows that unpack itself sets the counter to 0 and does not merely leave it
    // alone.
    uint32_t used = 99;
    EXPECT_EQ(v.unpack(type, ten.data(), 10, &used, 1), 0) << type;
    EXPECT_EQ(used, 0u) << type;
  }
  // A record of such a type is skipped whole.
  GameSvrTLV rec;
  uint32_t used = 0;
  EXPECT_EQ(UnpackOf(rec,
                     "0006"
                     "0003"
                     "aabbcc"
                     "ff",
                     &used),
            0);
  // Type, length and the three skipped bytes make 2 + 2 + 3 = 7. The trailing ff lies beyond the
  // record and stays unread, so a following record would start in the right place.
  EXPECT_EQ(used, 7u);
  // Every row of the value table.
  const std::set<int64_t> kTypes = {1,     2,     3,     4,     5,     7,     8,     9,     10,    11,    12,    13,
                                    14,    15,    10001, 10003, 10004, 10005, 10006, 10007, 10008, 10009, 10010, 10012,
                                    10013, 10014, 10015, 10016, 10017, 10018, 10019, 10020, 10021, 10022, 10023, 10024,
                                    10025, 10026, 10027, 10028, 10029, 10030, 10031, 10033, 10034, 10035, 10036, 10037,
                                    10039, 10040, 10041, 10042, 10043, 10044, 10045, 10046, 10047, 10048, 10049, 20000,
                                    20001, 20002, 20003, 20005, 20006, 20007, 20008};
  // Comparing as sets ignores the order of kSelectors. A type added to the union or taken out of
  // it must also change the list above.
  EXPECT_EQ(std::set<int64_t>(std::begin(GameSvrTlvValue::kSelectors), std::end(GameSvrTlvValue::kSelectors)), kTypes);
}

TEST(GameSvrTlv, UnionPacksByBuffer) {
  GameSvrTlvValue a;
  a.construct(10008);
  a.stTlv10008.nMsgLen = 3;
  std::memcpy(a.stTlv10008.szMsg, "abc", 3);
  int rc = -100;
  const std::string t10008 = PackValue(a, 10008, 1, &rc);
  EXPECT_EQ(Hex(t10008),
            "0003"
            "616263");
  // The union was constructed for 10008, yet packing it as 10049 gives the same bytes, so the two
  // types share one layout. The version makes no difference here either: 0, 1 and 7 agree.
  EXPECT_EQ(PackValue(a, 10049, 1, &rc), t10008);
  EXPECT_EQ(PackValue(a, 10008, 7, &rc), t10008);
  EXPECT_EQ(PackValue(a, 10008, 0, &rc), t10008);

  GameSvrTlvValue key;
  key.construct(4);
  key.stTicketKey.nTicketKeyLen = 129;
  uint32_t used = 0;
  std::vector<char> buf(kTlvElementBuffer);
  EXPECT_EQ(key.pack(4, buf.data(), kTlvElementBuffer, &used, 1), -7);
  // The 129 is written as a 2-byte length before it is found to exceed the capacity, so two bytes
  // count as used.
  EXPECT_EQ(used, 2u);
  EXPECT_EQ(key.pack(4, nullptr, kTlvElementBuffer, &used, 1), -19);
}

TEST(GameSvrTlv, ARecordThatDoesNotFitCountsWhatItWrote) {
  // The type, the length as the record holds it, and the value's first field: a money change
  // packed into 8 bytes reports 6 used, as every field written before a failure counts.
  GameSvrTLV rec;
  rec.nType = 10006;
  rec.wLen = 0;
  rec.stValue.construct(10006);
  rec.stValue.stMoneyChange.nMoneyChangeReason = 3;
  // After 2 + 2 + 2 bytes the next field, the 8-byte llValue, does not fit into the 2 bytes left,
  // which gives -1. The length stays 0000 because it is patched only after the whole value is
  // packed.
  std::vector<char> out(8);
  uint32_t used = 0;
  EXPECT_EQ(rec.pack(out.data(), 8, &used, 1), -1);
  EXPECT_EQ(used, 6u);
  EXPECT_EQ(Hex(std::string(out.data(), used)),
            "2716"
            "0000"
            "0003");
}

TEST(GameSvrTlv, ConstructBySelector) {
  GameSvrTlvValue v;
  // Filling the union with 0x5a first makes any field that construct forgets stand out, where
  // fresh memory might happen to be zero. The cast to void* tells the compiler that writing over
  // raw bytes is intended.
  std::memset(static_cast<void*>(&v), 0x5a, sizeof v);
  ASSERT_EQ(v.construct(10001), 0);
  EXPECT_EQ(v.stPlayerInfo.iPlayerID, -1);
  EXPECT_EQ(v.stPlayerInfo.nSeatID, -1);
  EXPECT_EQ(v.stPlayerInfo.stExtTlv.nType, 0);
  EXPECT_EQ(v.stPlayerInfo.szNick[63], 0);  // byte strings zero-filled too

  std::memset(static_cast<void*>(&v), 0x5a, sizeof v);
  ASSERT_EQ(v.construct(20005), 0);
  EXPECT_EQ(v.stTlv20005.stGroup.nListNum, 0);
  // The lists are checked although nListNum is 0: construct also clears the slots beyond the
  // count, down to each nested item.
  for (const auto& list : v.stTlv20005.stGroup.astList) {
    EXPECT_EQ(list.nItemNum, 0);
    for (const auto& item : list.astItem) EXPECT_EQ(item.iValue, 0);
  }
  std::memset(static_cast<void*>(&v), 0x5a, sizeof v);
  ASSERT_EQ(v.construct(20007), 0);
  EXPECT_EQ(v.stTlv20007.iDataLen, 0);
  EXPECT_EQ(v.stTlv20007.iValue14, 0);

  struct Case {
    int64_t type;
    int32_t (*value)(const GameSvrTlvValue&);
    int32_t expected;
  };
  // Most of these defaults are not zero, so clearing the memory alone would not pass. The
  // accessors widen or narrow each field to int32_t so that one loop can compare them all.
  const Case kCases[] = {
      {10023, [](const GameSvrTlvValue& x) { return x.stTlv10023.iValue6; }, 10},
      {10023, [](const GameSvrTlvValue& x) { return x.stTlv10023.iValue7; }, 16},
      {10022, [](const GameSvrTlvValue& x) { return x.stTlv10022.iValue5; }, 1},
      {10015, [](const GameSvrTlvValue& x) { return static_cast<int32_t>(x.stScoreOffsets.allOffsetScore[31]); }, 0},
      {10010, [](const GameSvrTlvValue& x) { return int32_t{x.stRoomInfo.nCanShowUpHandCard}; }, 1},
  };
  for (const auto& c : kCases) {
    // The pattern is written again for every row, since the rows share one union and an earlier
    // construct could otherwise supply the expected value.
    std::memset(static_cast<void*>(&v), 0x5a, sizeof v);
    ASSERT_EQ(v.construct(c.type), 0);
    EXPECT_EQ(c.value(v), c.expected) << c.type;
  }
}

// The length in the record, not the size of the member, decides where reading stops. A longer
// value is read and its rest skipped, and a value that ends between fields keeps the later
// defaults. A length beyond the input, or counted bytes cut short, gives -2 and counts only the 4
// header bytes as used.
TEST(GameSvrTlv, RecordsReadExactlyTheirLength) {
  struct Case {
    const char* what;
    const char* hex;
    int result;
    uint32_t used;
  };
  // Row one has length 4 for a 2-byte member, so 7 is read, aabb is skipped and 4 + 4 = 8 bytes
  // are used. Tests below refer to rows 0, 1 and 5 by index, so new rows belong at the end.
  const Case kCases[] = {
      {"longer value: read to the member's end, rest skipped",
       "271d"
       "0004"
       "0007"
       "aabb",
       0, 8},
      {"shorter value keeps defaults",
       "2726"
       "0008"
       "00000001"
       "00000002",
       0, 12},
      {"length beyond the input",
       "2726"
       "0014"
       "00000001",
       -2, 4},
      {"ticket key of length 0",
       "0004"
       "0000",
       0, 4},
      {"count read, bytes missing",
       "0004"
       "0005"
       "0005"
       "616263",
       -2, 4},
      {"money change of 10 bytes",
       "2716"
       "000a"
       "0003"
       "0000000000000009",
       0, 14},
  };
  for (const auto& c : kCases) {
    GameSvrTLV rec;
    uint32_t used = 0;
    EXPECT_EQ(UnpackOf(rec, c.hex, &used), c.result) << c.what;
    EXPECT_EQ(used, c.used) << c.what;
  }
  GameSvrTLV longer;
  ASSERT_EQ(UnpackOf(longer, kCases[0].hex), 0);
  EXPECT_EQ(longer.stValue.stTlv10013.nValue, 7);
  GameSvrTLV shorter;
  ASSERT_EQ(UnpackOf(shorter, kCases[1].hex), 0);
  EXPECT_EQ(shorter.stValue.stTlv10022.iValue2, 2);
  // Eight bytes fill only the first two 4-byte fields, and iValue5 keeps its constructed 1.
  EXPECT_EQ(shorter.stValue.stTlv10022.iValue5, 1);
  GameSvrTLV money;
  ASSERT_EQ(UnpackOf(money, kCases[5].hex), 0);
  EXPECT_EQ(money.stValue.stMoneyChange.llValue, 9);
  // The 10 value bytes are the 2-byte reason and the 8-byte llValue, so the record ends before
  // llMoney, which stays 0.
  EXPECT_EQ(money.stValue.stMoneyChange.llMoney, 0);

  // Pack patches the length with the value's real size.
  GameSvrTLV out;
  out.nType = 10013;
  out.stValue.construct(10013);
  out.stValue.stTlv10013.nValue = 5;
  // The wrong 999 must not reach the output. The expected length is 2, the packed size of the
  // single 16-bit value.
  out.wLen = 999;
  int rc = -100;
  EXPECT_EQ(Hex(PackOf(out, &rc)),
            "271d"
            "0002"
            "0005");
}

// The challenge-match values: the fight-top round rule (10027), the triples (10028) and the
// rank list (10029), through the record as the server sends them.
TEST(GameSvrTlv, MatchValues) {
  struct Case {
    const char* what;
    const char* hex;  // the whole record
  };
  // The lengths follow from the counts. Two rounds take 4 + 2 * 4 + 4 = 16 (0x10) bytes, one
  // triple takes 2 + 12 = 14 (0x0e), and the rank list takes a 16-byte head plus 22 bytes for its
  // one player, 38 (0x26).
  const Case kCases[] = {
      {"round rule",
       "272b"
       "0010"
       "00000002"
       "00000040"
       "00000010"
       "00000003"},
      {"triples",
       "272c"
       "000e"
       "0001"
       "00000001"
       "00000002"
       "00000003"},
      {"rank list",
       "272d"
       "0026"
       "00000007"
       "0001"
       "0002"
       "0003"
       "0004"
       "0005"
       "0001"
       "80000001"
       "0002"
       "0003"
       "00000064"
       "0004"
       "0000000000000005"},
  };
  for (const auto& c : kCases) {
    GameSvrTLV rec;
    uint32_t used = 0;
    ASSERT_EQ(UnpackOf(rec, c.hex, &used), 0) << c.what;
    // Two hex digits stand for one byte, so this demands that the whole record was consumed.
    EXPECT_EQ(used * 2, std::strlen(c.hex)) << c.what;
    rec.wLen = 0;  // pack patches it
    int rc = -100;
    EXPECT_EQ(Hex(PackOf(rec, &rc)), c.hex) << c.what;
    EXPECT_EQ(rc, 0) << c.what;
  }
  GameSvrTLV rule;
  ASSERT_EQ(UnpackOf(rule, kCases[0].hex), 0);
  EXPECT_EQ(rule.stValue.stFightTopMatchRule.iRoundCnt, 2);
  // The player counts come as an array of iRoundCnt elements, here 0x40 and 0x10, and
  // iGamePerRound follows directly after the last one.
  EXPECT_EQ(rule.stValue.stFightTopMatchRule.playerCnt[1], 16);
  EXPECT_EQ(rule.stValue.stFightTopMatchRule.iGamePerRound, 3);
  GameSvrTLV triples;
  ASSERT_EQ(UnpackOf(triples, kCases[1].hex), 0);
  EXPECT_EQ(triples.stValue.stTlv10028.nTripleNum, 1);
  EXPECT_EQ(triples.stValue.stTlv10028.astTriple[0].iValue3, 3);
  GameSvrTLV ranks;
  ASSERT_EQ(UnpackOf(ranks, kCases[2].hex), 0);
  EXPECT_EQ(ranks.stValue.stRankList.iValue0, 7);
  EXPECT_EQ(ranks.stValue.stRankList.nValue5, 5);
  EXPECT_EQ(ranks.stValue.stRankList.nPlayerNum, 1);
  // The top bit is set on purpose: the number must come back as unsigned and not as a negative
  // value.
  EXPECT_EQ(ranks.stValue.stRankList.astPlayerRankInfo[0].dwUin, 0x80000001u);
  EXPECT_EQ(ranks.stValue.stRankList.astPlayerRankInfo[0].iMatchScore, 100);
  EXPECT_EQ(ranks.stValue.stRankList.astPlayerRankInfo[0].llCurrencyValue, 5);

  // Counts beyond capacity or negative are refused inside the record.
  const Case kBad[] = {
      {"11 rounds",
       "272b"
       "0004"
       "0000000b"},
      {"5 triples",
       "272c"
       "0002"
       "0005"},
      {"33 players",
       "272d"
       "0010"
       "ffffffff"
       "0000"
       "0000"
       "0000"
       "0000"
       "0000"
       "0021"},
  };
  for (const auto& c : kBad) {
    GameSvrTLV rec;
    EXPECT_EQ(UnpackOf(rec, c.hex), -7) << c.what;
  }
  GameSvrTLV negative;
  EXPECT_EQ(UnpackOf(negative,
                     "272c"
                     "0002"
                     "ffff"),
            -6);

  // The union's construct: the rule plays one game a round, the rank list's first value is -1
  // and every slot of its list is cleared.
  GameSvrTlvValue v;
  std::memset(static_cast<void*>(&v), 0x5a, sizeof v);
  ASSERT_EQ(v.construct(10027), 0);
  EXPECT_EQ(v.stFightTopMatchRule.iRoundCnt, 0);
  EXPECT_EQ(v.stFightTopMatchRule.iGamePerRound, 1);
  std::memset(static_cast<void*>(&v), 0x5a, sizeof v);
  ASSERT_EQ(v.construct(10028), 0);
  EXPECT_EQ(v.stTlv10028.nTripleNum, 0);
  std::memset(static_cast<void*>(&v), 0x5a, sizeof v);
  ASSERT_EQ(v.construct(10029), 0);
  EXPECT_EQ(v.stRankList.iValue0, -1);
  EXPECT_EQ(v.stRankList.nValue1, 0);
  EXPECT_EQ(v.stRankList.nPlayerNum, 0);
  // Index 31 is the last slot, so the clearing reaches the end of the array although nPlayerNum is
  // 0.
  EXPECT_EQ(v.stRankList.astPlayerRankInfo[31].dwUin, 0u);
  EXPECT_EQ(v.stRankList.astPlayerRankInfo[31].llCurrencyValue, 0);
  int rc = -100;
  // With no players only the 16-byte head is packed: the -1, five 16-bit values and the count. The
  // 32 cleared slots add nothing.
  EXPECT_EQ(Hex(PackValue(v, 10029, 1, &rc)),
            "ffffffff"
            "0000"
            "0000"
            "0000"
            "0000"
            "0000"
            "0000");
  EXPECT_EQ(rc, 0);
}

TEST(GameSvrTlv, ByteStringValues) {
  struct Case {
    const char* what;
    int (*pack)(int16_t count, std::string* bytes);
    int16_t count;
    int result;
    size_t size;
  };
  // These helpers set only the length, so the packed bytes are the zeros from construction. That
  // is enough to test the bounds and the sizes.
  auto ticket = [](int16_t n, std::string* out) {
    GameSvrTlvTicketKey s;
    s.nTicketKeyLen = n;
    int rc = 0;
    *out = PackOf(s, &rc);
    return rc;
  };
  auto t10008 = [](int16_t n, std::string* out) {
    GameSvrTlv10008 s;
    s.nMsgLen = n;
    int rc = 0;
    *out = PackOf(s, &rc);
    return rc;
  };
  auto t10 = [](int16_t n, std::string* out) {
    GameSvrTlv10 s;
    s.nDataLen = n;
    int rc = 0;
    *out = PackOf(s, &rc);
    return rc;
  };
  // A full ticket key takes 2 + 128 = 130 bytes, while a refused one leaves just its 2-byte
  // length. The capacity belongs to the member: 1024 bytes fit type 10008 but are too many for
  // type 10.
  const Case kCases[] = {
      {"ticket key 128", ticket, 128, 0, 130},  {"ticket key 129", ticket, 129, -7, 2},
      {"10008 of 1024", t10008, 1024, 0, 1026}, {"1024 in type 10", t10, 1024, -7, 2},
      {"negative", ticket, -1, -6, 2},
  };
  for (const auto& c : kCases) {
    std::string bytes;
    EXPECT_EQ(c.pack(c.count, &bytes), c.result) << c.what;
    EXPECT_EQ(bytes.size(), c.size) << c.what;
  }
  GameSvrTlvTicketKey in;
  EXPECT_EQ(UnpackOf(in, "ffff"), -6);
  EXPECT_EQ(UnpackOf(in,
                     "0005"
                     "616263"),
            -2);
  EXPECT_EQ(in.nTicketKeyLen, 5);  // the refused count is kept
  GameSvrTlvClientTransInfo trans;
  uint32_t used = 99;
  // A single byte cannot fill the first field, so nothing is consumed and the counter drops from
  // 99 to 0.
  EXPECT_EQ(UnpackOf(trans, "00", &used), -2);
  EXPECT_EQ(used, 0u);
}

TEST(GameSvrTlv, PlayerRecords) {
  GameSvrTlvPlayerInfo fresh;
  int rc = -100;
  const std::string bytes = PackOf(fresh, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Hex(bytes.substr(0, 14)),
            "ffffffff"
            "00000000"
            "ffff"
            "ffff"
            "ffff");
  EXPECT_EQ(Hex(bytes.substr(bytes.size() - 4)), "00000000");

  GameSvrTlvPlayerInfo skills;
  skills.iAvatarSkillNum = 32;
  // Each skill is a 4-byte number, so 32 of them add 128 bytes to the empty record.
  EXPECT_EQ(PackOf(skills, &rc).size(), bytes.size() + 128);
  skills.iAvatarSkillNum = 33;
  const std::string cut = PackOf(skills, &rc);
  EXPECT_EQ(rc, -7);
  EXPECT_EQ(Hex(cut.substr(cut.size() - 4)), "00000021");  // refused after its four bytes

  struct Case {
    const char* what;
    const char* hex;
    int result;
    uint32_t used;
  };
  // The nested record follows the same rules as the outer one: the flag is one byte, and the two
  // bytes after it are skipped. Lengths of 0x8000 and 0xffff fail with -2 as longer than the
  // input, not with -6 as negative numbers.
  const Case kExt[] = {
      {"flag of length 3",
       "0002"
       "0003"
       "01aabb",
       0, 7},
      {"unknown type 9 skipped",
       "0009"
       "0006"
       "010203040506",
       0, 10},
      {"length 0x8000",
       "0004"
       "8000"
       "0000",
       -2, 4},
      {"length 0xffff",
       "0004"
       "ffff"
       "0000",
       -2, 4},
  };
  for (const auto& c : kExt) {
    PlayerExtTlv ext;
    uint32_t used = 0;
    EXPECT_EQ(UnpackOf(ext, c.hex, &used), c.result) << c.what;
    EXPECT_EQ(used, c.used) << c.what;
  }
  PlayerExtTlv flag;
  ASSERT_EQ(UnpackOf(flag, kExt[0].hex), 0);
  EXPECT_EQ(flag.stValue.stFlag.chFlag, 1);

  // Two 4-byte values and a 2-byte size stand before the nested block, and the size bounds what
  // the block may read. With size 1 the 2-byte nested count does not fit, so only 10 bytes are
  // used. With size 10 the count and 4 data bytes are read, the other 4 bytes are skipped, and the
  // total is 10 + 10 + 2 = 22.
  const Case kTrans[] = {
      {"size 0",
       "00000001"
       "00000002"
       "0000"
       "0000",
       0, 12},
      {"size 1",
       "00000001"
       "00000002"
       "0001"
       "00"
       "0000",
       -2, 10},
      {"size 10, nested count 4",
       "00000001"
       "00000002"
       "000a"
       "0004"
       "01020304"
       "aabbcc11"
       "0000",
       0, 22},
  };
  for (const auto& c : kTrans) {
    PlayerExtTransInfo t;
    t.stTransInfo.nTransInfoLen = 7;  // what a size of 0 must not leave behind
    uint32_t used = 0;
    EXPECT_EQ(UnpackOf(t, c.hex, &used), c.result) << c.what;
    EXPECT_EQ(used, c.used) << c.what;
    if (c.result == 0) {
      // Characters 16 to 19 of the hex text are the size field, and the test looks only at its
      // last digit. That digit may be 0 only in rows of size 0, which expect an empty block; the
      // other accepted row expects 4.
      EXPECT_EQ(t.stTransInfo.nTransInfoLen, c.hex[16 + 3] == '0' ? 0 : 4) << c.what;
    }
  }

  // The largest player record still fits the SDK's TLV element.
  GameSvrTLV rec;
  rec.nType = 10001;
  rec.stValue.construct(10001);
  GameSvrTlvPlayerInfo& p = rec.stValue.stPlayerInfo;
  p.nNickLen = 64;
  p.nTextLen = 128;
  p.iAvatarSkillNum = 32;
  p.nHeadUrlLen = 256;
  p.nVipInfoLen = 64;
  p.stExtTlv.nType = 4;
  // The nested union needs its own construct, matching the nType set just above, before stBuffer
  // may be used.
  p.stExtTlv.stValue.construct(4);
  p.stExtTlv.stValue.stBuffer.nDataLen = 1024;
  std::vector<char> buf(kTlvElementBuffer);
  uint32_t used = 0;
  EXPECT_EQ(rec.pack(buf.data(), kTlvElementBuffer, &used, 1), 0);
  // Demanding equality and not just an upper bound ties kMaxPackedSize to the capacities set
  // above. The 4 is the record's type and length.
  EXPECT_EQ(used, 4u + GameSvrTlvPlayerInfo::kMaxPackedSize);
  EXPECT_LE(used, kTlvElementBuffer);
  GameSvrTLV back;
  EXPECT_EQ(back.unpack(buf.data(), used, &used, 1), 0);
  EXPECT_EQ(back.stValue.stPlayerInfo.stExtTlv.stValue.stBuffer.nDataLen, 1024);
}

TEST(GameSvrTlv, RoomValues) {
  GameSvrTlvRoomInfo fresh;
  int rc = -100;
  const std::string room = PackOf(fresh, &rc);
  // The twelve bytes from offset 28 are six 16-bit fields, and the second and fourth of them start
  // at 1.
  EXPECT_EQ(Hex(room.substr(28, 12)),
            "0000"
            "0001"
            "0000"
            "0001"
            "0000"
            "0000");
  // The 71 bytes are the 40 up to nHasEmptyBomb, then 2 + 2 + 2 + 4 for the next fields, 1 for the
  // data count and 20 for the rest.
  EXPECT_EQ(room.size(), 71u);

  // These 40 bytes end with nHasEmptyBomb set to 2, so each row below continues with the field
  // after it.
  const std::string head = Repeat("00", 28) +
                           "0000"
                           "0001"
                           "0000"
                           "0001"
                           "0000"
                           "0002";
  struct Case {
    const char* what;
    std::string hex;
    int result;
  };
  // This count is a single signed byte: 4 is accepted, 5 gives -7, and 0x80 becomes -128 and gives
  // -6.
  const Case kCases[] = {
      {"4 data bytes",
       head +
           "0000"
           "0000"
           "0000"
           "00000000"
           "04"
           "01020304" +
           Repeat("00", 20),
       0},
      {"5 data bytes",
       head + "0000"
              "0000"
              "0000"
              "00000000"
              "05"
              "0102030405",
       -7},
      {"count 0x80",
       head + "0000"
              "0000"
              "0000"
              "00000000"
              "80",
       -6},
  };
  for (const auto& c : kCases) {
    GameSvrTlvRoomInfo r;
    EXPECT_EQ(UnpackOf(r, c.hex), c.result) << c.what;
  }
  // A record whose value ends after nHasEmptyBomb keeps the later defaults.
  GameSvrTLV rec;
  uint32_t used = 0;
  ASSERT_EQ(UnpackOf(rec,
                     "271a"
                     "0028" +
                         head,
                     &used),
            0);
  // The type is 0x271a (10010) and the length 0x28, or 40, which with the 4 header bytes makes 44.
  EXPECT_EQ(used, 44u);
  EXPECT_EQ(rec.stValue.stRoomInfo.nHasEmptyBomb, 2);
  EXPECT_EQ(rec.stValue.stRoomInfo.nTextLen, 0);

  GameSvrTlv10004 t10004;
  EXPECT_EQ(Hex(PackOf(t10004, &rc)),
            "0000"
            "0001"
            "00000000"
            "0000");
  GameSvrTlv3 t3;
  EXPECT_EQ(PackOf(t3, &rc).size(), 36u);
  GameSvrTlv3 longText;
  longText.nText5Len = 257;
  PackOf(longText, &rc);
  EXPECT_EQ(rc, -7);
}

TEST(GameSvrTlv, ChangeNotices) {
  int rc = -100;
  GameSvrTlvMoneyChange money;
  EXPECT_EQ(PackOf(money, &rc).size(), 22u);

  GameSvrTlv20005 groups;
  groups.stGroup.nListNum = 2;
  // Every slot gets 4 items, but only the first nListNum lists are packed, which is why the size
  // below counts two.
  for (auto& list : groups.stGroup.astList) list.nItemNum = 4;
  const std::string bytes = PackOf(groups, &rc);
  EXPECT_EQ(rc, 0);
  // Each item takes 6 bytes, so a list takes 2 + 24 = 26, and the whole value 8 + 12 + 54 + 2 =
  // 76.
  EXPECT_EQ(bytes.size(), 8u + 12u + (2u + 2u * (2u + 4u * 6u)) + 2u);
  // One item too many in the second list fails the whole value, so an error deep in the nesting
  // comes back through every level.
  groups.stGroup.astList[1].nItemNum = 5;
  PackOf(groups, &rc);
  EXPECT_EQ(rc, -7);

  GameSvrTlv10036 t10036;
  const std::string b10036 = PackOf(t10036, &rc);
  // Seven single-byte fields start at offset 14. The last three have defaults of their own: 0x13
  // (19), 1 and 3.
  EXPECT_EQ(Hex(b10036.substr(14, 7)),
            "00"
            "00"
            "00"
            "00"
            "13"
            "01"
            "03");
  GameSvrTlv10033 t10033;
  EXPECT_EQ(Hex(PackOf(t10033, &rc)),
            "ffffffff"
            "ffffffff"
            "00000000");
  GameSvrTlv10034 t10034;
  EXPECT_EQ(t10034.iValue2, -1);
  EXPECT_EQ(t10034.iValue9, -1);
  GameSvrTlv10035 t10035;
  EXPECT_EQ(t10035.iValue1, -1);
}

TEST(GameSvrTlv, TableValues) {
  int rc = -100;
  GameSvrTlv7 t7;
  t7.nText1Len = 48;
  t7.nText2Len = 48;
  EXPECT_EQ(PackOf(t7, &rc).size(), 104u);
  t7.nText1Len = 49;
  // The first text length is written and refused at once, so only its two bytes remain.
  EXPECT_EQ(PackOf(t7, &rc).size(), 2u);
  EXPECT_EQ(rc, -7);

  GameSvrTlvScoreOffsets offsets;
  offsets.allOffsetScore[0] = -5;
  const std::string all = PackOf(offsets, &rc);
  ASSERT_EQ(all.size(), 256u);
  GameSvrTlvScoreOffsets back;
  uint32_t used = 0;
  // One byte short of 32 values of 8 bytes each: 31 whole values are read and stay in the struct,
  // and the last one fails without being counted.
  EXPECT_EQ(UnpackOf(back, Hex(all.substr(0, 255)), &used), -2);
  EXPECT_EQ(used, 248u);  // after 31 values
  EXPECT_EQ(back.allOffsetScore[0], -5);

  struct Case {
    const char* what;
    const char* hex;
    int result;
  };
  const Case kMsg[] = {{"empty", "0000", 0}, {"1025", "0401", -7}, {"0xffff", "ffff", -6}};
  for (const auto& c : kMsg) {
    GameSvrTlvTableMsg m;
    EXPECT_EQ(UnpackOf(m, c.hex), c.result) << c.what;
  }
  GameSvrTlvTableMsg empty;
  EXPECT_EQ(Hex(PackOf(empty, &rc)), "0000");

  GameSvrTlvTaoDouInfo tao;
  tao.iPairNum = 4;
  // Each pair takes 8 bytes, so 4 pairs give 20 + 32 = 52. With 5 the refusal comes after the 20
  // bytes up to and including the count.
  EXPECT_EQ(PackOf(tao, &rc).size(), 52u);
  tao.iPairNum = 5;
  EXPECT_EQ(PackOf(tao, &rc).size(), 20u);
  EXPECT_EQ(rc, -7);

  // The sit-down record nests its values at version 1, whatever it is given.
  GameSvrTlvValue v;
  v.construct(10023);
  // Two nested values are made different from their defaults, so the comparisons cover more than a
  // freshly constructed record.
  v.stTlv10023.stValue1.nDataLen = 1;
  v.stTlv10023.stValue8.iValue7 = 3;
  const std::string one = PackValue(v, 10023, 1, &rc);
  EXPECT_EQ(rc, 0);
  for (uint32_t version : {0u, 7u}) EXPECT_EQ(PackValue(v, 10023, version, &rc), one) << version;
  // The member is copied out and packed without the union, which shows that the member itself
  // ignores the version it is given.
  GameSvrTlv10023 direct = v.stTlv10023;
  std::vector<char> buf(GameSvrTlv10023::kMaxPackedSize);
  for (uint32_t version : {0u, 7u}) {
    ASSERT_EQ(direct.pack(buf.data(), static_cast<uint32_t>(buf.size()), &used, version), 0);
    EXPECT_EQ(std::string(buf.data(), used), one) << version;
  }
}

TEST(GameSvrTlv, FixedScalarValues) {
  int rc = -100;
  GameSvrTlv10025 v25;
  v25.bValue6 = 6;
  v25.bValue8 = 8;
  const std::string b25 = PackOf(v25, &rc);
  ASSERT_EQ(b25.size(), 43u);
  GameSvrTlv10025 cut;
  uint32_t used = 0;
  EXPECT_EQ(UnpackOf(cut, Hex(b25.substr(0, 42)), &used), -2);
  EXPECT_EQ(used, 39u);  // the three single bytes are read, iValue9 is not
  EXPECT_EQ(cut.bValue8, 8);

  GameSvrTlv10039 v39;
  // 0x0102 makes the byte order visible, and -2 comes out as fffe in two's complement.
  v39.nValue6 = 0x0102;
  v39.nValue7 = -2;
  const std::string b39 = PackOf(v39, &rc);
  ASSERT_EQ(b39.size(), 64u);
  EXPECT_EQ(Hex(b39.substr(20, 4)),
            "0102"
            "fffe");

  GameSvrTlvValue v;
  for (int64_t type : {8, 10018, 10020, 10030, 20003}) {
    std::memset(static_cast<void*>(&v), 0x5a, sizeof v);
    ASSERT_EQ(v.construct(type), 0);
    // Each type has its own union member, so the value must be read through the one just
    // constructed. The last branch serves 20003, the only type here that starts at -1.
    const int32_t value = type == 8       ? v.stTlv8.iValue
                          : type == 10018 ? v.stTlv10018.iValue
                          : type == 10020 ? v.stTlv10020.iValue
                          : type == 10030 ? v.stTlv10030.iValue
                                          : v.stTlv20003.iValue;
    EXPECT_EQ(value, type == 20003 ? -1 : 0) << type;
  }

  GameSvrTlv9 one;
  EXPECT_EQ(UnpackOf(one, ""), -2);
  // A real byte with room 0 separates the two shortages: no space to write gives -1, while no
  // input to read gives -2. A null buffer would test something else.
  char full = 0;
  EXPECT_EQ(one.pack(&full, 0, &used, 1), -1);
}

TEST(GameSvrTlv, CountedArrayAndTextValues) {
  int rc = -100;
  GameSvrTlv10040 texts;
  // The 4-byte length of a text counts its terminator, so an empty text is length 1 followed by a
  // zero byte.
  EXPECT_EQ(Hex(PackOf(texts, &rc)),
            "00000001"
            "00"
            "00000001"
            "00");
  std::memset(texts.szText1, 'a', 127);
  texts.szText1[127] = 'b';  // a text that fills its capacity is cut to 127 characters
  // Pack writes the terminator into the struct itself, replacing the 'b', so packing can change
  // its source. The length sent is 127 + 1 = 128, or 0x80.
  const std::string cut = PackOf(texts, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Hex(cut.substr(0, 4)), "00000080");
  EXPECT_EQ(cut[4 + 127], '\0');
  EXPECT_EQ(texts.szText1[127], '\0');

  struct Case {
    const char* what;
    std::string hex;
    int result;
  };
  // The order of the checks decides the code. Missing bytes give -2 even when the length is over
  // the capacity, and only when the bytes are there does 129 give -3. Length 0 gives -4, as even
  // an empty text has its terminator, and -5 means that the first zero byte is not exactly the
  // last one.
  const Case kTexts[] = {
      {"length 129 with the bytes", "00000081" + Repeat("61", 129), -3},
      {"length 129 without them",
       "00000081"
       "6161",
       -2},
      {"length 0", "00000000", -4},
      {"terminated",
       "00000003"
       "616200"
       "00000001"
       "00",
       0},
      {"NUL too early",
       "00000003"
       "610062",
       -5},
      {"no NUL at the end",
       "00000003"
       "616263",
       -5},
      {"a and two NULs",
       "00000003"
       "610000",
       -5},
  };
  for (const auto& c : kTexts) {
    GameSvrTlv10040 t;
    EXPECT_EQ(UnpackOf(t, c.hex), c.result) << c.what;
  }

  // In 20002 a count of 0xffff gives -7 and not -6, so that field is not treated as negative. The
  // width differs too: 10037 has a 4-byte count, 10017 and 10041 a 2-byte one.
  const Case kCounts[] = {
      {"20002 length 0xffff",
       "00000000"
       "ffff",
       -7},
      {"10037 of 11", "0000000b", -7},
      {"10037 of 10", "0000000a" + Repeat("00000001", 10), 0},
      {"10017 of 9", "0009", -7},
      {"10041 of 32", "0020" + Repeat("00000001", 32), 0},
  };
  // This table runs in step with kCounts by index, and the loop takes its bound from kCounts, so a
  // new row there needs its function at the same place here.
  int (*const kRun[])(const std::string&) = {
      [](const std::string& h) {
        GameSvrTlv20002 s;
        return UnpackOf(s, h);
      },
      [](const std::string& h) {
        GameSvrTlv10037 s;
        return UnpackOf(s, h);
      },
      [](const std::string& h) {
        GameSvrTlv10037 s;
        return UnpackOf(s, h);
      },
      [](const std::string& h) {
        GameSvrTlv10017 s;
        return UnpackOf(s, h);
      },
      [](const std::string& h) {
        GameSvrTlv10041 s;
        return UnpackOf(s, h);
      },
  };
  for (size_t i = 0; i < sizeof kCounts / sizeof kCounts[0]; ++i)
    EXPECT_EQ(kRun[i](kCounts[i].hex), kCounts[i].result) << kCounts[i].what;

  GameSvrTlv20006 both;
  both.nText1Len = 65;
  both.nText2Len = 1;
  EXPECT_EQ(PackOf(both, &rc).size(), 16u);  // both lengths written, then refused
  EXPECT_EQ(rc, -7);

  GameSvrTlvValue v;
  std::memset(static_cast<void*>(&v), 0x5a, sizeof v);
  ASSERT_EQ(v.construct(20000), 0);
  EXPECT_EQ(v.stTlv20000.nValue6, 256);
  EXPECT_EQ(v.stTlv20000.nValue7, -1);
  EXPECT_EQ(v.stTlv20000.nValueNum, 0);

  GameSvrTlv10019 nested;
  nested.nValue = 1;
  nested.stTableMsg.nMsgLen = 2;
  // The nested message adds only its 2-byte length and 2 zero bytes, with no type or length header
  // of its own.
  EXPECT_EQ(Hex(PackOf(nested, &rc)),
            "0001"
            "0002"
            "0000");
  nested.stTableMsg.nMsgLen = 1025;
  PackOf(nested, &rc);
  EXPECT_EQ(rc, -7);
}

TEST(GameSvrTlv, CompositeValue10026) {
  GameSvrTlvValue v;
  std::memset(static_cast<void*>(&v), 0x5a, sizeof v);
  ASSERT_EQ(v.construct(10026), 0);
  GameSvrTlv10026& c = v.stTlv10026;
  // All entries are checked, as each must start at -1 although nEntryNum is 0.
  for (const auto& e : c.astEntry) EXPECT_EQ(e.nValue1, -1);
  EXPECT_EQ(c.stHead.astItem[31].llValue4, 0);
  int rc = -100;
  EXPECT_EQ(PackOf(c, &rc).size(), 31u);

  c.stHead.nItemNum = 32;
  c.stHead.nPairNum = 8;
  c.nEntryNum = 8;
  // The sum is 29 fixed bytes, 32 items of 28, 8 pairs of 8, a 2-byte entry count and 8 entries of
  // 18: 29 + 896 + 64 + 2 + 144 = 1135.
  EXPECT_EQ(PackOf(c, &rc).size(), 1135u);
  EXPECT_EQ(rc, 0);
  for (uint32_t version : {0u, 2u}) {
    // The buffer has exactly the size needed, so a pack that asked for even one spare byte would
    // fail.
    std::vector<char> buf(1135);
    uint32_t used = 0;
    EXPECT_EQ(c.pack(buf.data(), 1135, &used, version), 0);
    EXPECT_EQ(used, 1135u);
  }
  c.stHead.nPairNum = 9;
  // The ninth pair is refused right after the 2-byte pair count, when all the items are already
  // written: 18 + 896 + 1 + 2 = 917 bytes.
  EXPECT_EQ(PackOf(c, &rc).size(), 18u + 32u * 28u + 1u + 2u);
  EXPECT_EQ(rc, -7);
  // The pair count must be valid again, because it is packed before the entry count and would stop
  // the pack first.
  c.stHead.nPairNum = 8;
  c.nEntryNum = 9;
  EXPECT_EQ(PackOf(c, &rc).size(), 29u + 32u * 28u + 8u * 8u + 2u);
  EXPECT_EQ(rc, -7);

  // Three entries read overwrite only the first three slots.
  GameSvrTlv10026 back;
  // The 29 zero bytes state no items and no pairs. Then come the entry count 3 and three entries
  // of 18 bytes, each starting with nValue1 = 1.
  const std::string hex = Repeat("00", 29) + "0003" + Repeat("0001" + Repeat("00", 16), 3);
  ASSERT_EQ(UnpackOf(back, hex), 0);
  EXPECT_EQ(back.astEntry[2].nValue1, 1);
  EXPECT_EQ(back.astEntry[3].nValue1, -1);
}

}  // namespace
