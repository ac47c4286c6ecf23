// Bodies of dealing and playing: exact bytes, the bounds of every count and the defaults
// that constructed bodies hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/GameLogic/GameSvrMsgParaKRLTlvBase/GameSvrMsgParaKRLTlvBase.h"
#include "GameLogic/Protocol/ProtocolBytes.h"
#include "support/Bytes.h"

namespace {

using namespace GameSvr;
using lmtest::Hex;
using lmtest::Unhex;
using prototest::Codes;
using prototest::PackOf;
using prototest::UnpackOf;

// The count is checked after the three leading fields and before the codes. Both -1 and 21 are
// therefore written as ffff and 0015, followed by the type and the highest card, and then packing
// stops with -6 for a negative count or -7 for one above 20.
TEST(TableBody, PlayCommandsByCardCount) {
  struct Case {
    int16_t cards;
    int result;
    const char* expectHex;  // null: the header, the codes and the times
  };
  const Case kCases[] = {
      {0, 0,
       "0000"
       "00000000"
       "00"
       "0000000a"
       "0000000a"},
      {20, 0, nullptr},
      {21, -7,
       "0015"
       "00000000"
       "00"},  // refused at the codes: the fields before them written
      {-1, -6,
       "ffff"
       "00000000"
       "00"},
  };
  for (const auto& c : kCases) {
    TableMsgGiveCmd g;
    g.nCardNum = c.cards;
    // All 20 places are filled whatever the count is, so the zero-card case also shows that codes
    // beyond the count stay off the wire.
    for (int i = 0; i < 20; ++i) g.acCards[i] = static_cast<uint8_t>(i + 1);
    g.iGiveTimeMs = 10;
    g.iOpTime = 10;
    // No case expects -100, so a result that was never stored cannot pass for a real one.
    int rc = -100;
    const std::string bytes = PackOf(g, &rc);
    EXPECT_EQ(rc, c.result) << c.cards;
    const std::string want = c.expectHex ? c.expectHex
                                         : "0014"
                                           "00000000"
                                           "00" +
                                               Codes(20) +
                                               "0000000a"
                                               "0000000a";
    EXPECT_EQ(Hex(bytes), want) << c.cards;
    // The packed bytes go straight back in, including the prefix of a refused pack. The reader
    // meets the same bad count at the same place and must give the same number as the writer.
    TableMsgGiveCmd back;
    EXPECT_EQ(UnpackOf(back, Hex(bytes)), c.result) << c.cards;
  }
}

// With a count of 0 no code bytes lie between the highest card and bValue2, so the body is 1 + 1 +
// 1 + 2 + 4 + 1 + 1 + 4 = 15 bytes. A reader that skipped the later fields of an empty play would
// stop short of that.
TEST(TableBody, PassKeepsTypeMaxAndTrailingFields) {
  TableMsgGive g;
  uint32_t used = 0;
  ASSERT_EQ(UnpackOf(g,
                     "09"
                     "01"
                     "02"
                     "0000"
                     "00000005"
                     "0e"
                     "07"
                     "00000010",
                     &used),
            0);
  EXPECT_EQ(used, 15u);
  EXPECT_EQ(g.bValue1, 9);
  EXPECT_EQ(g.nCardNum, 0);
  EXPECT_EQ(g.iCardType, 5);
  EXPECT_EQ(g.bMaxCard, 0x0e);
  EXPECT_EQ(g.bValue2, 7);
  EXPECT_EQ(g.iTotalTimeOutLeft, 16);
}

// Both arrays are nCardNum long and the second starts where the first ends: 2 + 4 + 1 + 3 + 3 + 4
// + 4 = 21 bytes for three cards.
TEST(TableBody, WildPlaysCarryTwoArraysUnderOneCount) {
  TableMsgWildGiveCmd w;
  w.nCardNum = 3;
  w.iCardType = 2;
  w.bMaxCard = 4;
  for (int i = 0; i < 3; ++i) {
    w.acCards[i] = static_cast<uint8_t>(0x10 + i);
    w.acPlayAsCards[i] = static_cast<uint8_t>(0x20 + i);
  }
  w.iGiveTimeMs = 1;
  w.iOpTime = 2;
  int rc = -100;
  const std::string bytes = PackOf(w, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Hex(bytes),
            "0003"
            "00000002"
            "04"
            "101112"
            "202122"
            "00000001"
            "00000002");
  EXPECT_EQ(bytes.size(), 21u);

  struct Case {
    const char* hex;
    int result;
  };
  // The received form has three bytes ahead of the count. 0x0015 is 21 and too many, 0x8000 is
  // negative as a signed 16-bit number, and the last case ends after two of the three codes of the
  // second array, which is short input (-2) and not a bad count.
  const Case kCases[] = {
      {"00"
       "01"
       "02"
       "0003"
       "00000002"
       "04"
       "101112"
       "202122"
       "00"
       "00000000",
       0},
      {"00"
       "01"
       "02"
       "0015"
       "00000002"
       "04",
       -7},
      {"00"
       "01"
       "02"
       "8000"
       "00000002"
       "04",
       -6},
      {"00"
       "01"
       "02"
       "0003"
       "00000002"
       "04"
       "101112"
       "2021",
       -2},
  };
  for (const auto& c : kCases) {
    TableMsgWildGive back;
    EXPECT_EQ(UnpackOf(back, c.hex), c.result) << c.hex;
  }
  TableMsgWildGive back;
  ASSERT_EQ(UnpackOf(back, kCases[0].hex), 0);
  EXPECT_EQ(back.acPlayAsCards[2], 0x22);
}

// The lambdas capture nothing, so they convert to plain function pointers and different body types
// can share one case table.
TEST(TableBody, CountBoundsOfDealBottomAndRecordLists) {
  struct Case {
    const char* what;
    int (*run)(const std::string& hex);
    std::string hex;
    int result;
  };
  auto deal = [](const std::string& h) {
    TableMsgDeal s;
    return UnpackOf(s, h);
  };
  auto beneath = [](const std::string& h) {
    TableMsgBeneath s;
    return UnpackOf(s, h);
  };
  auto record = [](const std::string& h) {
    RememberCardList s;
    return UnpackOf(s, h);
  };
  // The one-byte counts differ in sign. The bottom count 0x80 is -128 and gives -6, while the
  // record count 0xc8 is 200 and gives -7. Several refused cases carry no data after the count, so
  // the bound has to be checked before the input length, or they would give -2. The text length
  // 0x41 is 65, one above the limit.
  const Case kCases[] = {
      {"deal of 17", deal, "0011" + Codes(17), 0},
      {"deal of 18", deal, "0012" + Codes(18), -7},
      {"bottom of 4", beneath,
       "01"
       "04" +
           Codes(4) +
           "00"
           "02"
           "00000002"
           "6869",
       0},
      {"bottom of 5", beneath,
       "01"
       "05" +
           Codes(5),
       -7},
      {"bottom count 0x80", beneath,
       "01"
       "80",
       -6},
      {"bottom count 0xff", beneath,
       "01"
       "ff",
       -6},
      {"bottom text above 64", beneath,
       "01"
       "00"
       "00"
       "02"
       "00000041",
       -7},
      {"record of 40", record, "28" + Codes(40), 0},
      {"record of 41", record, "29" + Codes(41), -7},
      {"record count 200", record, "c8", -7},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.run(c.hex), c.result) << c.what;
}

// Without a round id the body is 4 + 2 + 1 + 5 * 4 = 27 bytes.
TEST(TableBody, GameStartWithAnEmptyRoundId) {
  TableMsgGameStart s;
  uint32_t used = 0;
  ASSERT_EQ(UnpackOf(s,
                     "00000007"
                     "0000"
                     "01"
                     "00000002"
                     "00000003"
                     "00000004"
                     "00007530"
                     "0000003c",
                     &used),
            0);
  EXPECT_EQ(used, 27u);  // the flag byte follows the empty count directly
  EXPECT_EQ(s.iSceneID, 7);
  EXPECT_EQ(s.nRoundIDLen, 0);
  EXPECT_EQ(s.bFlag, 1);
  EXPECT_EQ(s.iTotalTimeOutLeft, 30000);
  EXPECT_EQ(s.iTotalTimeOut, 60);
  TableMsgGameStart id;
  ASSERT_EQ(UnpackOf(id,
                     "00000007"
                     "0003"
                     "616263"
                     "00"
                     "00000000"
                     "00000000"
                     "00000000"
                     "00000000"
                     "00000000"),
            0);
  // The id travels without a terminator, so the string is built from the stored length and not
  // from a closing zero.
  EXPECT_EQ(std::string(id.szRoundID, id.nRoundIDLen), "abc");
}

// The fields are set to 5 first, so construct() must really overwrite them; nValue2 goes to 1 and
// not to 0. The two list types differ in the width of their count, four bytes against two, which
// shows in their empty forms.
TEST(TableBody, ConstructedDefaultsAndEmptyLists) {
  TableMsgType103 t;
  t.nValue1 = 5;
  t.nValue2 = 5;
  EXPECT_EQ(t.construct(), 0);
  EXPECT_EQ(t.nValue1, 0);
  EXPECT_EQ(t.nValue2, 1);

  int rc = -100;
  CardList list;
  EXPECT_EQ(Hex(PackOf(list, &rc)), "00000000");
  ShortCardList shortList;
  EXPECT_EQ(Hex(PackOf(shortList, &rc)), "0000");
  ShortCardList tooLong;
  EXPECT_EQ(UnpackOf(tooLong, "0015"), -7);
  TableMsgSyncHandCard sync;
  ASSERT_EQ(UnpackOf(sync,
                     "00000002"
                     "0102"),
            0);
  EXPECT_EQ(sync.stHandCards.iCardNum, 2);
  EXPECT_EQ(sync.stHandCards.acCards[1], 2);
}

// None of the first body's lists carries a count, so a missing byte can't be made up for: 3 + 60 +
// 40 + 3 = 106 bytes. Codes(60) runs from 1 to 60 and Codes(40, 100) starts at 100, so acCards2,
// the second 20 of those 40, begins with 120.
TEST(TableBody, FixedLayouts) {
  // 3 bytes, three lists of 20 codes, 40 codes, 3 bytes.
  const std::string full = "010203" + Codes(60) + Codes(40, 100) + "0a0b0c";
  TableMsgCards cards;
  uint32_t used = 0;
  ASSERT_EQ(UnpackOf(cards, full, &used), 0);
  EXPECT_EQ(used, 106u);
  EXPECT_EQ(cards.astCards[2].acCards[19], 60);
  EXPECT_EQ(cards.acCards2[0], 120);
  EXPECT_EQ(cards.bValue3, 0x0c);
  TableMsgCards cut;
  // 210 hex digits are 105 bytes, one short of the body.
  EXPECT_EQ(UnpackOf(cut, full.substr(0, 210), &used), -2);

  TableMsgSetCardCmd set;
  for (int i = 0; i < 5; ++i) set.astCards[i].acCards[0] = static_cast<uint8_t>(i + 1);
  int rc = -100;
  const std::string bytes = PackOf(set, &rc);
  EXPECT_EQ(rc, 0);
  ASSERT_EQ(bytes.size(), 100u);
  // Five lists of 20 codes without counts make 100 bytes, so the third list starts at byte 40.
  EXPECT_EQ(bytes[40], 3);

  // After 55 fixed codes come three lists with a one-byte count each, of 2, 0 and 1 codes. The
  // code 0xff is kept as it is: the count is bounded, the codes are not.
  TableMsgRememberCard remember;
  ASSERT_EQ(UnpackOf(remember,
                     Codes(55) + "02"
                                 "03ff"
                                 "00"
                                 "01"
                                 "35",
                     &used),
            0);
  EXPECT_EQ(used, 55u + 3u + 1u + 2u);
  EXPECT_EQ(remember.astPlayedCards[0].acCards[1], 0xff);
  EXPECT_EQ(remember.astPlayedCards[2].acCards[0], 0x35);
}

}  // namespace
