// The client's item list of the room-entry extra: the facade's two items byte for byte, and
// reading lists with short, long, unknown and oversized items, one case per row.
#include <gtest/gtest.h>

#include <string>

#include "GameLogic/Protocol/LMGameTlv.h"
#include "support/Bytes.h"

namespace {

using lmtest::Hex;
using lmtest::Unhex;

// Drives TGameTlvList in both directions through a char buffer and an int16_t length. pack writes
// a count byte, then per item a type byte, a length byte and big-endian 32-bit words; unpack reads
// that layout back. Both return 0 on success and a negative code on refusal.
TEST(GameTlvList, TheFacadesTwoItemsPackTo17Bytes) {
  TGameTlvList list;
  list.count = 2;
  list.items[0].type = 2;
  list.items[0].word1 = 0x01020304;
  list.items[0].word2 = -2;
  list.items[1].type = 3;
  // 32010007 is 0x01e86f17, the last four bytes expected below. The total is 1 + (2 + 8) + (2 + 4)
  // = 17.
  list.items[1].word1 = 32010007;
  char field[TGameTlvList::kFieldRoom] = {};
  // A negative value going in must not matter: pack overwrites it and does not take it as the room
  // available.
  int16_t length = -5;
  ASSERT_EQ(list.pack(field, &length), 0);
  ASSERT_EQ(length, 17);
  // count, then type 2 with 8 value bytes, then type 3 with 4.
  EXPECT_EQ(Hex(std::string(field, 17)),
            "02"
            "0208"
            "01020304"
            "fffffffe"
            "0304"
            "01e86f17");
  // The test sets no item length; pack derives it from the type and stores it in the item.
  EXPECT_EQ(list.items[0].length, 8);
  EXPECT_EQ(list.items[1].length, 4);
}

TEST(GameTlvList, PackRefusals) {
  char field[TGameTlvList::kFieldRoom] = {};
  // This marker is shared by the calls below, so a refusal that wrote a length would show in a
  // later check too.
  int16_t length = 99;
  TGameTlvList empty;
  EXPECT_EQ(empty.pack(field, &length), 0);
  EXPECT_EQ(length, 99);  // nothing written, the length kept

  TGameTlvList unknown;
  unknown.count = 1;
  unknown.items[0].type = 4;
  EXPECT_EQ(unknown.pack(field, &length), -31);
  EXPECT_EQ(length, 99);

  TGameTlvList tooMany;
  tooMany.count = 17;
  EXPECT_EQ(tooMany.pack(field, &length), -7);

  // Sixteen items of 10 bytes do not fit the 128-byte field.
  TGameTlvList full;
  // With the count byte this needs 1 + 16 * 10 = 161 bytes; twelve items would end at 121, a
  // thirteenth at 131.
  full.count = 16;
  for (auto& item : full.items) item.type = 2;
  EXPECT_EQ(full.pack(field, &length), -1);
  EXPECT_EQ(length, 99);
  // The same list gave -1 above, so -19 shows that the null buffer is noticed before the room runs
  // out.
  EXPECT_EQ(full.pack(nullptr, &length), -19);
}

TEST(GameTlvList, UnpackTable) {
  struct Case {
    const char* name;
    std::string hex;
    int result;
    // Checked on failure too: a cut item leaves the count read, while a refused 17 leaves 0.
    int count;
    int type0, word1, word2;  // of the first item
  };
  // The item's length byte decides how far to move on. A type 3 item of length 8 yields one word
  // and skips four bytes, so the next item is still found.
  const Case kCases[] = {
      {"type 2 complete",
       "01"
       "0208"
       "00000007"
       "00000009",
       0, 1, 2, 7, 9},
      {"type 2 with one word",
       "01"
       "0204"
       "00000007",
       0, 1, 2, 7, 0},
      {"type 2 cut inside a word",
       "01"
       "0206"
       "00000007"
       "0000",
       -2, 1, 0, 0, 0},
      {"type 3 with extra bytes skipped",
       "02"
       "0308"
       "00000005"
       "aaaaaaaa"
       "0104"
       "00000006",
       0, 2, 3, 5, 0},
      {"type 1 without value",
       "01"
       "0100",
       0, 1, 1, 0, 0},
      {"unknown type never skipped",
       "01"
       "0404"
       "00000001",
       -31, 1, 4, 0, 0},
      {"length byte 200",
       "01"
       "03c8"
       "00000001",
       -2, 1, 0, 0, 0},
      {"length beyond the input",
       "01"
       "0308"
       "00000001",
       -2, 1, 0, 0, 0},
      {"type byte only",
       "01"
       "03",
       -2, 1, 0, 0, 0},
      {"count 0", "00", 0, 0, 0, 0, 0},
      {"count 17 refused",
       "11"
       "0304"
       "00000001",
       -7, 0, 0, 0, 0},
      {"negative count", "ff", 0, -1, 0, 0, 0},
  };
  for (const Case& c : kCases) {
    // A fresh list per row, so a word the input lacks is expected to read 0.
    TGameTlvList list;
    const std::string bytes = Unhex(c.hex);
    EXPECT_EQ(list.unpack(bytes.data(), static_cast<int16_t>(bytes.size())), c.result) << c.name;
    EXPECT_EQ(list.count, c.count) << c.name;
    if (c.result == 0 && c.count > 0) {
      EXPECT_EQ(list.items[0].type, c.type0) << c.name;
      EXPECT_EQ(list.items[0].word1, c.word1) << c.name;
      EXPECT_EQ(list.items[0].word2, c.word2) << c.name;
    }
  }
}

TEST(GameTlvList, AnEmptyFieldLeavesTheListAlone) {
  TGameTlvList list;
  // Were the byte 5 read despite length 0, this 3 would change.
  list.count = 3;
  EXPECT_EQ(list.unpack("\x05", 0), 0);
  EXPECT_EQ(list.count, 3);
}

TEST(GameTlvList, RoundTripOfTheFacadesList) {
  TGameTlvList out;
  out.count = 2;
  // The initialisers run type, length, word1, word2; the length 0 is replaced in packing.
  out.items[0] = {2, 0, 12, 34};
  out.items[1] = {3, 0, 56, 0};
  char field[TGameTlvList::kFieldRoom];
  int16_t length = 0;
  ASSERT_EQ(out.pack(field, &length), 0);
  TGameTlvList in;
  ASSERT_EQ(in.unpack(field, length), 0);
  ASSERT_EQ(in.count, 2);
  EXPECT_EQ(in.items[0].word2, 34);
  EXPECT_EQ(in.items[1].word1, 56);
  EXPECT_EQ(in.items[1].length, 4);
}

}  // namespace
