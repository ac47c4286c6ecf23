// Bodies of a whole game beyond dealing and playing: the result, bidding and doubling, the
// state after a reconnection, competitive points, base information, views, skills and
// items. Exact bytes, every bound and the constructed defaults.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Data/Sub/CompetitiveSkillMsg.h"
#include "GameLogic/Protocol/ProtocolBytes.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlvBase/GameSvrMsgParaKRLTlvBase.h"
#include "support/Bytes.h"

namespace {

using namespace GameSvr;
using lmtest::Hex;
using prototest::Codes;
using prototest::PackOf;
using prototest::Repeat;
using prototest::UnpackOf;

// Everything of a result up to its text: the spring byte, empty lists and zero values, and
// aiValue6 = 5, 5, 5 as the last field.
const std::string kResultHead = "01" + Repeat("00", 215) + Repeat("00000005", 3);
// Everything after the extra record: iValue7 = 7, bValue8 = 8, then zeros and empty lists.
const std::string kResultTail =
    "00000007"
    "08" +
    Repeat("00", 20 + 24 + 6);

// The defaults -1 and 255 differ from the 7 and 8 in the tail, so a case can't pass with fields
// that were never read. The extra count is a signed byte with room for one record: 2 is too many
// (-7), 0xff is negative (-6). The text count is two bytes wide and stops at 512, which is 0x0200.
TEST(TableGameBody, ResultDefaultsAndOptionalExtra) {
  TableMsgResult fresh;
  for (int32_t v : fresh.aiValue6) EXPECT_EQ(v, -1);
  EXPECT_EQ(fresh.iValue7, -1);
  EXPECT_EQ(fresh.bValue8, 255);
  EXPECT_EQ(fresh.chExtraNum, 0);

  const std::string extra =
      "0001"
      "0002"
      "0003"
      "0004"
      "0001"
      "09"
      "02"
      "aabb"
      "0003"
      "0004";
  struct Case {
    const char* what;
    std::string hex;
    int result;
  };
  const Case kCases[] = {
      {"no extra: iValue7 follows the count",
       kResultHead +
           "0000"
           "00" +
           kResultTail,
       0},
      {"one extra record before iValue7",
       kResultHead +
           "0000"
           "01" +
           extra + kResultTail,
       0},
      {"extra count 2",
       kResultHead +
           "0000"
           "02" +
           kResultTail,
       -7},
      {"extra count 0xff",
       kResultHead +
           "0000"
           "ff" +
           kResultTail,
       -6},
      {"text of 512", kResultHead + "0200" + Repeat("61", 512) + "00" + kResultTail, 0},
      {"text of 513", kResultHead + "0201" + Repeat("61", 513) + "00" + kResultTail, -7},
  };
  for (const auto& c : kCases) {
    TableMsgResult r;
    uint32_t used = 0;
    EXPECT_EQ(UnpackOf(r, c.hex, &used), c.result) << c.what;
    // Refused or not, every field before the failing one was read.
    EXPECT_EQ(r.bSpring, 1) << c.what;
    EXPECT_EQ(r.aiValue6[2], 5) << c.what;
    if (c.result == 0) {
      // Two hex digits make one byte, so this demands that an accepted result consumed its whole
      // input.
      EXPECT_EQ(used, c.hex.size() / 2) << c.what;
      EXPECT_EQ(r.iValue7, 7) << c.what;
      EXPECT_EQ(r.bValue8, 8) << c.what;
    }
  }
  // The fourth word of the extra record is nValue4, and the item's data bytes are aa bb with its
  // last word in nValue3. The cast gives 0xbb the same sign as the stored char, which may be
  // negative.
  TableMsgResult withExtra;
  ASSERT_EQ(UnpackOf(withExtra, kCases[1].hex), 0);
  EXPECT_EQ(withExtra.stExtra[0].nValue4, 4);
  EXPECT_EQ(withExtra.stExtra[0].astItems[0].abData[1], static_cast<char>(0xbb));
  EXPECT_EQ(withExtra.stExtra[0].astItems[0].nValue3, 4);
}

// The byte count includes the closing zero, so "ab" is sent as 3. The case of 129 supplies all of
// its 129 bytes, so the -3 comes from the limit and not from short input. A last byte other than
// zero gives -5, which means the text is never cut or terminated on the reader's side.
TEST(TableGameBody, ResultTextItemsFollowTheTextRules) {
  struct Case {
    const char* what;
    std::string hex;
    int result;
  };
  const Case kCases[] = {
      {"text",
       "00000001"
       "00000003"
       "616200",
       0},
      {"byte count 0",
       "00000001"
       "00000000",
       -4},
      {"byte count 129",
       "00000001"
       "00000081" +
           Repeat("61", 128) + "00",
       -3},
      {"not terminated",
       "00000001"
       "00000002"
       "6162",
       -5},
      {"count beyond the input",
       "00000001"
       "00000009"
       "6162",
       -2},
  };
  for (const auto& c : kCases) {
    ResultTextItem item;
    EXPECT_EQ(UnpackOf(item, c.hex), c.result) << c.what;
  }
}

// A bid is one byte and a four-byte time: 1200 is 0x4b0. The doubling record is two single bytes
// and a four-byte value, 6 bytes in all, and the same record sits inside the other doubling
// bodies.
TEST(TableGameBody, BiddingAndDoubling) {
  int rc = -100;
  TableMsgOrderCmd decline;
  decline.bOrder = 0;
  decline.iOpTimeMs = 1200;
  EXPECT_EQ(Hex(PackOf(decline, &rc)),
            "00"
            "000004b0");

  TableMsgMultiUpCmd up;
  up.stMulti.chMultiMode = 2;
  up.stMulti.chMulti = 4;
  up.stMulti.iModeValue = 100;
  EXPECT_EQ(Hex(PackOf(up, &rc)),
            "02"
            "04"
            "00000064");

  // One byte comes before the 6-byte doubling record and one after it, which makes 8. The third
  // byte is therefore chMulti and the last one chEnd.
  TableMsgMultiUp heard;
  uint32_t used = 0;
  ASSERT_EQ(UnpackOf(heard,
                     "01"
                     "01"
                     "02"
                     "00000000"
                     "01",
                     &used),
            0);
  EXPECT_EQ(used, 8u);
  EXPECT_EQ(heard.stMulti.chMulti, 2);
  EXPECT_EQ(heard.chEnd, 1);

  struct Case {
    const char* what;
    const char* hex;
    int result;
    uint32_t used;
  };
  // Options are 6 bytes each and at most 2: 1 + 2 * 6 + 3 = 16. Where the three trailing bytes are
  // one short, used stays at 1, so the two bytes that were there are not counted as read. The
  // count is signed, which makes 0x80 negative.
  const Case kCases[] = {
      {"no options",
       "00"
       "010203",
       0, 4},
      {"two options",
       "02"
       "010200000000"
       "020400000064"
       "010203",
       0, 16},
      {"three options", "03", -7, 1},
      {"count 0x80", "80", -6, 1},
      {"trailing bytes cut: the block is read whole or not at all",
       "00"
       "0102",
       -2, 1},
  };
  for (const auto& c : kCases) {
    TableMsgCanMulti can;
    EXPECT_EQ(UnpackOf(can, c.hex, &used), c.result) << c.what;
    EXPECT_EQ(used, c.used) << c.what;
  }

  // The constructed sync already holds a count of 9, so it does not pack as an empty list. It
  // always comes out here as 24 + 1 + 40 = 65 bytes, zero except for the count.
  TableMsgMultiSync sync;
  EXPECT_EQ(sync.chCommonMultiTypeNum, 9);
  const std::string bytes = PackOf(sync, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Hex(bytes), Repeat("00", 24) + "09" + Repeat("00", 36 + 4));

  TableMsgShare share;
  ASSERT_EQ(UnpackOf(share,
                     "02"
                     "05"
                     "0002"
                     "0304"
                     "07"),
            0);
  EXPECT_EQ(share.acCards[1], 4);
  // The same object is used again on purpose of the count alone: 0x0015 is 21, and no code bytes
  // need to follow for the refusal.
  EXPECT_EQ(UnpackOf(share,
                     "02"
                     "05"
                     "0015"),
            -7);
}

// A fresh record starts with 25 for the remaining time and with empty hands. The bytes in head end
// with three hands of 2, 0 and 1 cards, so the third hand's only card, 3, is the last byte of
// head.
TEST(TableGameBody, ReconnectionState) {
  TableMsgReplay fresh;
  EXPECT_EQ(fresh.iRemainTime, 25);
  EXPECT_EQ(fresh.chLordChair, 0);
  EXPECT_EQ(fresh.astHandCards[2].nCardNum, 0);

  const std::string head =
      "00"
      "05"
      "01"
      "00"
      "02"
      "010203"
      "000000"
      "000000"
      "0002"
      "0102"
      "0000"
      "0001"
      "03";
  TableMsgReplay r;
  // The count is stored before it is checked, so a refused body holds 18 in nThisCardNum. The
  // count of a body whose unpack failed must not be used to walk its array.
  EXPECT_EQ(UnpackOf(r, head +
                            "0000"
                            "0012" +
                            Codes(18)),
            -7);
  EXPECT_EQ(r.bSection, 5);
  EXPECT_EQ(r.astHandCards[0].nCardNum, 2);
  EXPECT_EQ(r.astHandCards[2].acCards[0], 3);
  EXPECT_EQ(r.nThisCardNum, 18);

  const std::string tail =
      "01"
      "02"
      "00" +
      Repeat("00000000", 6) +
      "00000019"
      "00000007"
      "0003"
      "616263"
      "00000002" +
      "0001"
      "ffff"
      "0000"
      "00000000"
      "00000064";
  TableMsgReplay whole;
  uint32_t used = 0;
  ASSERT_EQ(UnpackOf(whole,
                     head +
                         "0001"
                         "05"
                         "0000" +
                         tail,
                     &used),
            0);
  // The two lists between head and tail are written as 0001 05 0000, which is 10 hex digits or 5
  // bytes.
  EXPECT_EQ(used, (head.size() + 10 + tail.size()) / 2);
  EXPECT_EQ(whole.acLastCards[0], 5);
  EXPECT_EQ(std::string(whole.szRoundID, whole.nRoundIDLen), "abc");
  // ffff is read as a signed 16-bit number and so gives -1.
  EXPECT_EQ(whole.anPlayerValue[1], -1);
  EXPECT_EQ(whole.iTotalTimeOutLeft, 100);

  TableMsgConfigCardCmd config;
  // In memory the record is 100 bytes, yet an unset one packs to 17: a zero byte and four ints.
  // The wild form adds its two numbers at the very end.
  EXPECT_EQ(sizeof config, 100u);  // the record size the configuration behaviour sends
  int rc = -100;
  EXPECT_EQ(Hex(PackOf(config, &rc)), "00" + Repeat("00000000", 4));
  TableMsgConfigWildCardCmd wild;
  wild.bWildNumber = 3;
  wild.bExWildNumber = 9;
  EXPECT_EQ(Hex(PackOf(wild, &rc)), "00" + Repeat("00000000", 4) + "0309");
}

// All 100 types come first and then all 100 values, as two arrays under one count. The input is 9
// + 400 + 400 + 52 = 861 bytes. The types are 30 (0x1e) and the values 2, so arrays read in pairs
// would show up in the checks.
TEST(TableGameBody, CompetitivePoints) {
  TableMsgChallengePoint full;
  std::string hex =
      "01"
      "00000003"
      "00000064";
  for (int i = 0; i < 100; ++i) hex += "0000001e";
  for (int i = 0; i < 100; ++i) hex += "00000002";
  hex += Repeat("00000000", 6) +
         "00000000"
         "00000000" +
         Repeat("00000000", 5);
  uint32_t used = 0;
  ASSERT_EQ(UnpackOf(full, hex, &used), 0);
  EXPECT_EQ(used, hex.size() / 2);
  EXPECT_EQ(full.aiPointUpType[99], 30);
  EXPECT_EQ(full.aiPointUp[0], 2);

  TableMsgChallengePoint over;
  EXPECT_EQ(UnpackOf(over,
                     "01"
                     "00000003"
                     "00000065"
                     "0000001e",
                     &used),
            -7);
  // The 9 bytes are 1 + 4 + 4, the count of 101 included. The 30 that follows is not taken, so the
  // first type keeps its 0.
  EXPECT_EQ(used, 9u);  // refused before any type
  EXPECT_EQ(over.aiPointUpType[0], 0);

  TableMsgChallengePoint none;
  ASSERT_EQ(UnpackOf(none,
                     "01"
                     "00000003"
                     "00000000"
                     "0000002a" +
                         Repeat("00", 72 - 4)),
            0);
  EXPECT_EQ(none.iPoint, 42);  // iPoint follows the count directly

  struct Case {
    const char* what;
    int (*run)(const std::string&);
    std::string hex;
    int result;
  };
  // Each function builds its own body type, so one table covers all of them. The counts of 9 come
  // with no entries at all and still give -7, because the bound is checked before the entries are
  // read. Accepted and refused cases stand side by side for the item values (2 and 3), the extra
  // data (64 and 65) and the sync (100 and 101).
  const Case kCases[] = {
      {"item with 2 values",
       [](const std::string& h) {
         ItemValue s;
         return UnpackOf(s, h);
       },
       "00000001"
       "00000002"
       "00000002"
       "0000000a"
       "0000000b",
       0},
      {"item with 3 values",
       [](const std::string& h) {
         ItemValue s;
         return UnpackOf(s, h);
       },
       "00000001"
       "00000002"
       "00000003",
       -7},
      {"9 skill infos",
       [](const std::string& h) {
         SkillInfoList s;
         return UnpackOf(s, h);
       },
       "00000009", -7},
      {"9 items",
       [](const std::string& h) {
         ItemValueList s;
         return UnpackOf(s, h);
       },
       "00000009", -7},
      {"9 skill records",
       [](const std::string& h) {
         SkillRecordList s;
         return UnpackOf(s, h);
       },
       "00000009", -7},
      {"skill extra data of 64",
       [](const std::string& h) {
         SkillExtraItem s;
         return UnpackOf(s, h);
       },
       "00000001"
       "02"
       "00000003"
       "0040" +
           Repeat("61", 64),
       0},
      {"skill extra data of 65",
       [](const std::string& h) {
         SkillExtraItem s;
         return UnpackOf(s, h);
       },
       "00000001"
       "02"
       "00000003"
       "0041" +
           Repeat("61", 65),
       -7},
      {"sync of 100",
       [](const std::string& h) {
         TableMsgSyncChallengePoint s;
         return UnpackOf(s, h);
       },
       "00000001"
       "00000064" +
           Repeat("00000001", 200),
       0},
      {"sync of 101",
       [](const std::string& h) {
         TableMsgSyncChallengePoint s;
         return UnpackOf(s, h);
       },
       "00000001"
       "00000065",
       -7},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.run(c.hex), c.result) << c.what;
}

// Most timeouts start at values other than zero, and iTotalTimeOut starts at 0. A message that
// ends early leaves the defaults standing in the fields it did not reach.
TEST(TableGameBody, BaseInformationAndShortCommands) {
  TableMsgBaseInfo fresh;
  EXPECT_EQ(fresh.iGiveCardLimit, 25);
  EXPECT_EQ(fresh.iValue1, 25);
  EXPECT_EQ(fresh.iOrderTimeout, 10);
  EXPECT_EQ(fresh.iMultipleTimeout, 10);
  EXPECT_EQ(fresh.nValue2, -1);
  EXPECT_EQ(fresh.iValue5, 20);
  EXPECT_EQ(fresh.iTotalTimeOut, 0);

  const std::string info =
      "00000002"
      "0000000f"
      "0000000f"
      "00000005"
      "00000006"
      "00000064"
      "0007"
      "00000001"
      "00000001"
      "00000001"
      "0000003c";
  TableMsgBaseInfo whole;
  uint32_t used = 0;
  ASSERT_EQ(UnpackOf(whole, info, &used), 0);
  EXPECT_EQ(used, 42u);
  EXPECT_EQ(whole.iTotalTimeOut, 60);
  TableMsgBaseInfo cut;
  // 82 hex digits are 41 of the 42 bytes. The last int lacks one byte, so nothing of it is taken:
  // used stays at 38, iTotalTimeOut keeps 0, and the fields before it hold the values from the
  // wire, such as 1 in place of the default 20 in iValue5.
  EXPECT_EQ(UnpackOf(cut, info.substr(0, 82), &used), -2);
  EXPECT_EQ(used, 38u);
  EXPECT_EQ(cut.iSvrRoomType, 2);
  EXPECT_EQ(cut.nValue2, 7);
  EXPECT_EQ(cut.iValue5, 1);
  EXPECT_EQ(cut.iTotalTimeOut, 0);

  int rc = -100;
  // One byte and two arrays of three ints make 25 bytes. The fields that are not set here pack as
  // zeros from the constructor.
  TableMsgTestValuesCmd test;
  test.bOrderChair = 2;
  test.aiMulti[0] = 1;
  test.aiScore[2] = -1;
  EXPECT_EQ(Hex(PackOf(test, &rc)),
            "02"
            "00000001"
            "00000000"
            "00000000"
            "00000000"
            "00000000"
            "ffffffff");
  // A writer that runs out of room: nothing of the failing field is written.
  for (uint32_t room : {0u, 3u, 5u}) {
    std::vector<char> buf(8, 0x55);
    used = 99;
    EXPECT_EQ(test.pack(buf.data(), room, &used, 0), -1) << room;
    // The body is one byte followed by four-byte ints, so used is 1 plus the whole ints that fit:
    // room 3 gives 2 / 4 * 4 + 1 = 1 and room 5 gives 5. Room 0 needs its own branch, because room
    // - 1 would wrap around as an unsigned number.
    EXPECT_EQ(used, room == 0 ? 0u : (room - 1) / 4 * 4 + 1) << room;
  }
  TableMsgChangeWildCmd change;
  EXPECT_EQ(Hex(PackOf(change, &rc)), "00");
  TableMsgNoRuleCmd noRule;
  noRule.chNoRule = 1;
  EXPECT_EQ(Hex(PackOf(noRule, &rc)), "01");
  TableMsgLikeOrNotCmd like;
  like.bChair = 2;
  like.bLike = 1;
  EXPECT_EQ(Hex(PackOf(like, &rc)), "0201");
}

// The two kinds of card list have different limits. The last cards are refused at 18 (0x0012),
// while a hand takes more and is refused at 21 (0x0015). As in the plain reconnection body, the
// bad count is already stored when the call fails.
TEST(TableGameBody, WildReplayAndViews) {
  TableMsgWildReplay fresh;
  EXPECT_EQ(fresh.iRemainTime, 25);
  EXPECT_EQ(fresh.nLastCardNum, 0);
  EXPECT_EQ(fresh.astHandCards[1].nCardNum, 0);
  EXPECT_EQ(fresh.acThisWildCards[16], 0);

  const std::string head =
      "00"
      "05"
      "01"
      "00"
      "02"
      "010203"
      "000000"
      "000000"
      "0001"
      "09"
      "0000"
      "0000";
  TableMsgWildReplay r;
  EXPECT_EQ(UnpackOf(r, head + "0012"), -7);
  EXPECT_EQ(r.astHandCards[0].acCards[0], 9);
  EXPECT_EQ(r.nLastCardNum, 18);
  TableMsgWildReplay longHand;
  // The first hand is empty and the second carries the bad count, so the check has to run for a
  // hand beyond the first.
  EXPECT_EQ(UnpackOf(longHand,
                     "00"
                     "05"
                     "01"
                     "00"
                     "02"
                     "010203"
                     "000000"
                     "000000"
                     "0000"
                     "0015"),
            -7);

  // There are three records of four ints and no count in front, 3 * 16 = 48 bytes. The input of 94
  // hex digits is 47 bytes, one too few.
  TableMsgPrivateInfo priv;
  const std::string info = Repeat("0000000100000002000000030000000a", 3);
  uint32_t used = 0;
  ASSERT_EQ(UnpackOf(priv, info, &used), 0);
  EXPECT_EQ(used, 48u);
  EXPECT_EQ(priv.astPrivateInfo[2].stHead.iValue3, 3);
  EXPECT_EQ(UnpackOf(priv, info.substr(0, 94)), -2);
}

// iExtraType decides what follows it: a single byte for 0, a record for 1 and nothing for 2. A
// kind without a member is accepted and ends the body, so kind 2 uses 13 + 2 + 4 = 19 bytes. The
// description ends at 128 bytes and the skill values at 8.
TEST(TableGameBody, SkillBodies) {
  struct Case {
    const char* what;
    std::string hex;
    int result;
  };
  const std::string record =
      "02"
      "00000007"
      "00000001"
      "00000003";
  const Case kCases[] = {
      {"kind 2 ends after the selector",
       record + "0000"
                "00000002",
       0},
      {"kind 0: one byte",
       record + "0000"
                "00000000"
                "09",
       0},
      {"kind 1: the extra record",
       record + "0000"
                "00000001"
                "00000001"
                "0000"
                "00000002"
                "00000003",
       0},
      {"description of 128", record + "0080" + Repeat("61", 128) + "00000002", 0},
      {"description of 129", record + "0081" + Repeat("61", 129) + "00000002", -7},
      {"9 skill values",
       "02"
       "00000007"
       "00000009",
       -7},
  };
  for (const auto& c : kCases) {
    TableMsgSkill s;
    uint32_t used = 0;
    EXPECT_EQ(UnpackOf(s, c.hex, &used), c.result) << c.what;
    if (c.result == 0) {
      EXPECT_EQ(used, c.hex.size() / 2) << c.what;
    }
  }
  // Kind 2 reads nothing into stExtra, so the byte seen here comes from construction. With kind 1
  // the same memory would hold the extra record, so stValue has a meaning only where iExtraType is
  // 0.
  TableMsgSkill kept;
  ASSERT_EQ(UnpackOf(kept, kCases[0].hex), 0);
  EXPECT_EQ(kept.iExtraType, 2);
  EXPECT_EQ(kept.stExtra.stValue.bValue, 0);  // the default of the selector-0 member
  EXPECT_EQ(kept.stSkillRecord.aiValue[0], 3);
  TableMsgSkill one;
  ASSERT_EQ(UnpackOf(one, kCases[1].hex), 0);
  EXPECT_EQ(one.stExtra.stValue.bValue, 9);

  // The three record lists count in four bytes and the three extra lists in two, which makes 12 +
  // 6 = 18 bytes when all are empty. The first extra list is then refused at 9.
  TableMsgReplaySkill fresh;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(fresh.astSkillRecordList[i].iSkillCount, 0);
    EXPECT_EQ(fresh.astExtraList[i].nExtraNum, 0);
  }
  TableMsgReplaySkill replay;
  uint32_t used = 0;
  ASSERT_EQ(UnpackOf(replay, Repeat("00000000", 3) + Repeat("0000", 3), &used), 0);
  EXPECT_EQ(used, 18u);  // empty extra lists are two bytes each
  EXPECT_EQ(UnpackOf(replay, Repeat("00000000", 3) + "0009"), -7);
}

// The data store keeps skill notices in its own record: the same fields, the same limits
// and, up to the one-byte extra value, the same places in memory.
TEST(TableGameBody, DataStoreSkillRecordMatchesTheBody) {
  // The limits are compared while compiling, so a changed one stops the build. The offsets below
  // are compared when the test runs.
  static_assert(CompetitiveSkillMsg::kMaxValues == 8 && CompetitiveSkillMsg::kMaxDesc == 128, "limits");
  static_assert(CompetitiveSkillExtraItem::kMaxData == 64 && CompetitiveSkillExtraInfo::kMaxItems == 8, "limits");
  // The skill id and its values sit one level deeper in the body, so the offset of stSkillRecord
  // is added to the offset inside the record.
  EXPECT_EQ(offsetof(CompetitiveSkillMsg, iSkillID),
            offsetof(TableMsgSkill, stSkillRecord) + offsetof(SkillRecord, iSkillID));
  EXPECT_EQ(offsetof(CompetitiveSkillMsg, aiValue),
            offsetof(TableMsgSkill, stSkillRecord) + offsetof(SkillRecord, aiValue));
  EXPECT_EQ(offsetof(CompetitiveSkillMsg, nSkillDescLen), offsetof(TableMsgSkill, nSkillDescLen));
  EXPECT_EQ(offsetof(CompetitiveSkillMsg, szSkillDesc), offsetof(TableMsgSkill, szSkillDesc));
  EXPECT_EQ(offsetof(CompetitiveSkillMsg, iExtraType), offsetof(TableMsgSkill, iExtraType));
  // stExtra is a union, so its one-byte member starts where the union starts; that is the place
  // the data store's bExtraValue has to match.
  EXPECT_EQ(offsetof(CompetitiveSkillMsg, bExtraValue), offsetof(TableMsgSkill, stExtra));
  EXPECT_EQ(sizeof(CompetitiveSkillExtraInfo), sizeof(SkillExtraInfo));
  EXPECT_EQ(offsetof(CompetitiveSkillExtraInfo, astItems), offsetof(SkillExtraInfo, astItems));
  EXPECT_EQ(offsetof(CompetitiveSkillExtraItem, szData), offsetof(SkillExtraItem, szData));
}

// Two drops are sent as three arrays in a row, two of ints and one of bytes: 4 + 8 + 8 + 2 = 22. A
// refused count is itself counted in used, so 11 drops give 4, and a bad second list gives 4 for
// the empty first one plus 4.
TEST(TableGameBody, ItemBodies) {
  struct Case {
    const char* what;
    int (*run)(const std::string&, uint32_t*);
    std::string hex;
    int result;
    uint32_t used;
  };
  auto drop = [](const std::string& h, uint32_t* u) {
    TableMsgDropItem s;
    return UnpackOf(s, h, u);
  };
  auto replay = [](const std::string& h, uint32_t* u) {
    TableMsgReplayItem s;
    return UnpackOf(s, h, u);
  };
  const Case kCases[] = {
      {"no drops", drop, "00000000", 0, 4},
      {"two drops", drop,
       "00000002"
       "0000000a"
       "0000000b"
       "00000001"
       "00000002"
       "01"
       "ff",
       0, 22},
      {"11 drops", drop,
       "0000000b"
       "0000000a",
       -7, 4},
      {"three empty lists", replay, Repeat("00000000", 3), 0, 12},
      {"a list of 9", replay,
       "00000000"
       "00000009",
       -7, 8},
  };
  for (const auto& c : kCases) {
    uint32_t used = 0;
    EXPECT_EQ(c.run(c.hex, &used), c.result) << c.what;
    EXPECT_EQ(used, c.used) << c.what;
  }

  int rc = -100;
  TableMsgItemUseCmd use;
  use.iItemID = 30020002;
  // construct has to name the same item as iItemID, and it comes before the value is set because
  // it puts the defaults in place.
  use.stItemData.construct(30020002);
  use.stItemData.stValue.bValue = 1;
  EXPECT_EQ(Hex(PackOf(use, &rc)),
            "01ca11a2"
            "00000000"
            "01");
  // pack goes by iItemID and not by the member constructed last: the union still holds the 1 from
  // above, but 12345 selects nothing.
  use.iItemID = 12345;  // no member: nothing after the two ints
  EXPECT_EQ(Hex(PackOf(use, &rc)),
            "00003039"
            "00000000");
  use.iItemID = 40000010;
  // The members share their memory, so the union is constructed again for the new id. That clears
  // what the single byte left behind and sets the other three text counts to 0, which then pack as
  // 0000 each.
  use.stItemData.construct(40000010);
  use.stItemData.stTexts.nText1Len = 2;
  use.stItemData.stTexts.szText1[0] = 'h';
  use.stItemData.stTexts.szText1[1] = 'i';
  EXPECT_EQ(Hex(PackOf(use, &rc)),
            "02625a0a"
            "00000000"
            "0002"
            "6869"
            "0000"
            "0000"
            "0000");

  // 257 is 0x0101. The count is written before its bound is checked, so the output of the refused
  // pack is those two bytes and no text.
  ItemUseTexts texts;
  texts.nText1Len = 257;
  EXPECT_EQ(Hex(PackOf(texts, &rc)), "0101");
  EXPECT_EQ(rc, -7);
}

}  // namespace
