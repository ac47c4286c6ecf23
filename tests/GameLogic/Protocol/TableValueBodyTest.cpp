// Bodies of the table messages 49 to 59, 66, 67 and 70: text lists, value records and data
// blocks that the client only decodes or encodes. Every bound, in both kinds of one-byte
// count, and the places where a count is tested away from its count field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GameLogic/Protocol/ProtocolBytes.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlvBase/GameSvrMsgParaKRLTlvBase.h"
#include "support/Bytes.h"

namespace {

using namespace GameSvr;
using lmtest::Hex;
using prototest::PackOf;
using prototest::Repeat;
using prototest::UnpackOf;

template <class T>
int Read(const std::string& hex, uint32_t* used = nullptr) {
  T s;
  return UnpackOf(s, hex, used);
}

TEST(TableValueBody, CountsAndTexts) {
  struct Case {
    const char* what;
    int (*run)(const std::string&, uint32_t*);
    std::string hex;
    int result;
    uint32_t used;
  };
  const std::string eightTexts = "08" + Repeat("01" "61", 8);
  const Case kCases[] = {
      {"short text of 54", Read<ShortText>, "36" + Repeat("61", 54), 0, 55},
      {"short text of 55", Read<ShortText>, "37" + Repeat("61", 55), -7, 1},
      {"short text length 0xff", Read<ShortText>, "ff", -7, 1},
      {"33 tagged texts after 8 texts", Read<TableMsgType49>, eightTexts + "21", -7, 18},
      {"tagged text past the input", Read<TaggedText>, "01" "00000002" "00000009" "6162", -2, 9},
      {"tagged text count 33", Read<TaggedText>, "01" "00000002" "00000021" + Repeat("61", 33), -3, 9},
      {"tagged text count 0", Read<TaggedText>, "01" "00000002" "00000000", -4, 9},
      {"type 53 data of 111", Read<TableMsgType53>,
       "00000001" "00000002" "01" "02" "000000" + Repeat(Repeat("00", 18) + "00000001" "00", 3) + "6f", -7, 0},
      {"type 56 count -1 after two fields", Read<TableMsgType56>, "ffff" "00000007" "09", -6, 7},
      {"type 66 data of 7169", Read<TableMsgType66>,
       "00000000" "00000001" "00" "0000" + Repeat("00", 14) +
           Repeat(Repeat("00", 32) + "00000001" "00" "00" "0000", 3) + "1c01",
       -7, 0},
      {"type 67 data of 4097", Read<TableMsgType67>, "1001", -7, 2},
      {"type 70 data of 1025", Read<TableMsgType70>, "00000000" "0401", -7, 6},
      {"entry text count 0", Read<ValueListEntry>, Repeat("00", 32) + "00000000", -4, 36},
  };
  for (const auto& c : kCases) {
    uint32_t used = 0;
    EXPECT_EQ(c.run(c.hex, &used), c.result) << c.what;
    if (c.used != 0) {
      EXPECT_EQ(used, c.used) << c.what;
    }
  }
  TableMsgType56 late;
  ASSERT_EQ(UnpackOf(late, "ffff" "00000007" "09"), -6);
  EXPECT_EQ(late.iValue, 7);  // the fields between count and bytes were read first
  EXPECT_EQ(late.bValue, 9);

  TableMsgType66 big;
  const std::string head = "00000000" "00000001" "00" "0000" + Repeat("00", 14) +
                           Repeat(Repeat("00", 32) + "00000001" "00" "00" "0000", 3);
  uint32_t used = 0;
  ASSERT_EQ(UnpackOf(big, head + "1c00" + Repeat("ab", 7168), &used), 0);
  EXPECT_EQ(used, head.size() / 2 + 2 + 7168);
}

TEST(TableValueBody, DefaultsAndCommands) {
  TableMsgType49 t49;
  EXPECT_EQ(t49.bValue, 3);
  TableMsgType52 t52;
  EXPECT_EQ(t52.bValue, 3);
  TableMsgType55 t55;
  EXPECT_EQ(t55.szText1[0], '\0');
  EXPECT_EQ(t55.stEntry.nBytesLen, 0);

  int rc = -100;
  TableMsgCmd51 c51;
  c51.chTextLen = static_cast<int8_t>(0x80);
  EXPECT_EQ(Hex(PackOf(c51, &rc)), "80");  // refused after the byte was written
  EXPECT_EQ(rc, -6);
  c51.chTextLen = 2;
  c51.szText[0] = 'o';
  c51.szText[1] = 'k';
  c51.iValue = 5;
  EXPECT_EQ(Hex(PackOf(c51, &rc)), "02" "6f6b" "00000005");

  TableMsgCmd53 c53;
  std::strcpy(c53.szText, "hi");
  EXPECT_EQ(Hex(PackOf(c53, &rc)), "00000003" "686900");

  TableMsgCmd59 c59;
  EXPECT_EQ(PackOf(c59, &rc).size(), 12u);
  TableMsgType59 t59;
  EXPECT_EQ(PackOf(t59, &rc).size(), 16u);

  TableMsgCmd66 c66;
  c66.wValue = 7;
  EXPECT_EQ(Hex(PackOf(c66, &rc)), "00000001" "00" "0007");

  TableMsgCmd70 c70;
  c70.nDataLen = 1024;
  EXPECT_EQ(PackOf(c70, &rc).size(), 1030u);
  EXPECT_EQ(rc, 0);
}

}  // namespace
