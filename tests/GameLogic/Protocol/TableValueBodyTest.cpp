// Bodies of the table messages 49 to 59, 66, 67 and 70: text lists, value records and data
// blocks that the client only decodes or encodes. Every bound, in both kinds of one-byte
// count, and the places where a count is tested away from its count field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GameLogic/Protocol/ProtocolBytes.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "support/Bytes.h"

namespace {

using namespace GameSvr;
using lmtest::Hex;
using prototest::PackOf;
using prototest::Repeat;
using prototest::UnpackOf;

// Each call unpacks into a fresh T, so no case sees values left by another. The instantiation has
// the signature of ReadCase::run, which lets Read<T> stand in the tables as a plain function
// pointer.
template <class T>
int Read(const std::string& hex, uint32_t* used = nullptr) {
  T s;
  return UnpackOf(s, hex, used);
}

// One unpack and its expected result and read position (0: position not checked).
struct ReadCase {
  const char* what;
  int (*run)(const std::string&, uint32_t*);
  std::string hex;
  int result;
  uint32_t used;
};

// N is deduced from the array, so a table can grow without a count to maintain. The name of the
// case goes into the failure text because all cases share these two checks.
template <size_t N>
void CheckReads(const ReadCase (&cases)[N]) {
  for (const auto& c : cases) {
    uint32_t used = 0;
    EXPECT_EQ(c.run(c.hex, &used), c.result) << c.what;
    if (c.used != 0) {
      EXPECT_EQ(used, c.used) << c.what;
    }
  }
}

TEST(TableValueBody, CountsAndTexts) {
  // One count byte and eight texts of length 1 make 1 + 8 * 2 = 17 bytes. The 21 (33) appended in
  // the table is byte 18, where the refusal is expected.
  const std::string eightTexts = "08" + Repeat(
                                            "01"
                                            "61",
                                            8);
  // Here -7 is a count above its bound, -6 a negative count, -2 input that ends early, -3 a text
  // length above its bound and -4 a text length of 0. The position checked for a refusal is just
  // behind the count, for a tagged text 1 + 4 + 4 = 9, except in type 56. The short text's ff
  // gives -7, so its count is read as 255 and not as -1.
  const ReadCase kCases[] = {
      {"short text of 54", Read<ShortText>, "36" + Repeat("61", 54), 0, 55},
      {"short text of 55", Read<ShortText>, "37" + Repeat("61", 55), -7, 1},
      {"short text length 0xff", Read<ShortText>, "ff", -7, 1},
      {"33 tagged texts after 8 texts", Read<TableMsgType49>, eightTexts + "21", -7, 18},
      {"tagged text past the input", Read<TaggedText>,
       "01"
       "00000002"
       "00000009"
       "6162",
       -2, 9},
      {"tagged text count 33", Read<TaggedText>,
       "01"
       "00000002"
       "00000021" +
           Repeat("61", 33),
       -3, 9},
      {"tagged text count 0", Read<TaggedText>,
       "01"
       "00000002"
       "00000000",
       -4, 9},
      {"type 53 data of 111", Read<TableMsgType53>,
       "00000001"
       "00000002"
       "01"
       "02"
       "000000" +
           Repeat(Repeat("00", 18) + "00000001"
                                     "00",
                  3) +
           "6f",
       -7, 0},
      {"type 56 count -1 after two fields", Read<TableMsgType56>,
       "ffff"
       "00000007"
       "09",
       -6, 7},
      {"type 66 data of 7169", Read<TableMsgType66>,
       "00000000"
       "00000001"
       "00"
       "0000" +
           Repeat("00", 14) +
           Repeat(Repeat("00", 32) + "00000001"
                                     "00"
                                     "00"
                                     "0000",
                  3) +
           "1c01",
       -7, 0},
      {"type 67 data of 4097", Read<TableMsgType67>, "1001", -7, 2},
      {"type 70 data of 1025", Read<TableMsgType70>,
       "00000000"
       "0401",
       -7, 6},
      {"entry text count 0", Read<ValueListEntry>, Repeat("00", 32) + "00000000", -4, 36},
  };
  CheckReads(kCases);
  // The table compares just result and position, so the bytes are unpacked again into an object
  // whose fields can be looked at.
  TableMsgType56 late;
  ASSERT_EQ(UnpackOf(late,
                     "ffff"
                     "00000007"
                     "09"),
            -6);
  EXPECT_EQ(late.iValue, 7);  // the fields between count and bytes were read first
  EXPECT_EQ(late.bValue, 9);

  TableMsgType66 big;
  // Hex for 4 + 4 + 1 + 2 + 14 bytes and three entries of 32 + 4 + 1 + 1 + 2 = 40, together 145
  // bytes. The texts have length 1 and hold their NUL alone, because a length of 0 would end the
  // unpack with -4 before the data count is reached.
  const std::string head =
      "00000000"
      "00000001"
      "00"
      "0000" +
      Repeat("00", 14) +
      Repeat(Repeat("00", 32) +
                 "00000001"
                 "00"
                 "00"
                 "0000",
             3);
  uint32_t used = 0;
  // 1c00 is 7168, one below the count refused in the table. The head has two hex digits to a byte,
  // so the position is 145 + 2 + 7168 = 7315.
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

  // No call below is expected to give -100, so a PackOf that left rc untouched would show.
  int rc = -100;
  TableMsgCmd51 c51;
  // As int8_t this is -128, a negative count. A failed pack can leave bytes in the buffer, so its
  // caller must go by the result and not by the size.
  c51.chTextLen = static_cast<int8_t>(0x80);
  EXPECT_EQ(Hex(PackOf(c51, &rc)), "80");  // refused after the byte was written
  EXPECT_EQ(rc, -6);
  c51.chTextLen = 2;
  // chTextLen counts the two characters alone, and no NUL goes into the bytes.
  c51.szText[0] = 'o';
  c51.szText[1] = 'k';
  c51.iValue = 5;
  EXPECT_EQ(Hex(PackOf(c51, &rc)),
            "02"
            "6f6b"
            "00000005");

  TableMsgCmd53 c53;
  // This length is taken from the string and includes its NUL, so "hi" goes out as 3.
  std::strcpy(c53.szText, "hi");
  EXPECT_EQ(Hex(PackOf(c53, &rc)),
            "00000003"
            "686900");

  TableMsgCmd59 c59;
  EXPECT_EQ(PackOf(c59, &rc).size(), 12u);
  TableMsgType59 t59;
  EXPECT_EQ(PackOf(t59, &rc).size(), 16u);

  TableMsgCmd66 c66;
  c66.wValue = 7;
  EXPECT_EQ(Hex(PackOf(c66, &rc)),
            "00000001"
            "00"
            "0007");

  TableMsgCmd70 c70;
  // Data of 1024 bytes is one below the size refused when type 70 is read. The other fields add 6
  // bytes, 1030 in all.
  c70.nDataLen = 1024;
  EXPECT_EQ(PackOf(c70, &rc).size(), 1030u);
  EXPECT_EQ(rc, 0);
  // ...and fits the facade's 1040-byte command with its 8 frame bytes.
  TableCmd cmd;
  cmd.iMsgType = 70;
  // construct(70) comes before stCmd70 is touched, as it sets up the body that belongs to the
  // type. The 1030 bytes of body and 8 of frame give 1038.
  cmd.stBody.construct(70);
  cmd.stBody.stCmd70.nDataLen = 1024;
  std::vector<char> buf(1040);
  uint32_t used = 0;
  EXPECT_EQ(cmd.pack(buf.data(), 1040, &used, 0), 0);
  EXPECT_EQ(used, 1038u);
}

TEST(TableValueBody, ValueRecordsAndTexts) {
  // head63 is 3 * 4 + 3 * 8 + 2 * 4 + 4 = 48 bytes and head60 is 4 + 3 * 4 + 3 * 8 = 40, so the
  // four-byte counts behind them end at 52 and 44. The last value of head63 differs from the ones
  // before it, so that iValue can be told from its neighbours.
  const std::string head63 = Repeat("00000001", 3) + Repeat("0000000000000002", 3) + Repeat("00000003", 2) + "00000004";
  const std::string head60 = "00000001" + Repeat("00000002", 3) + Repeat("0000000000000003", 3);
  // A text length includes the NUL: 1 with a single 00 is the empty text, while 0 is refused. The
  // NUL at the end must also be the first one, so 61 62 00 63 00 gives -5.
  const ReadCase kCases[] = {
      {"type 63 with 4 entries", Read<TableMsgType63>, head63 + "00000004" + Repeat("00000009", 12), 0, 48 + 4 + 48},
      {"type 63 with 5 entries", Read<TableMsgType63>, head63 + "00000005", -7, 52},
      {"type 63 with -1 entries", Read<TableMsgType63>, head63 + "ffffffff", -6, 52},
      {"type 65 without entries", Read<TableMsgType65>, Repeat("00000001", 3) + "00000000", 0, 16},
      {"type 60 text of 257", Read<TableMsgType60>, head60 + "00000101" + Repeat("61", 257), -3, 44},
      {"type 60 text of 0", Read<TableMsgType60>, head60 + "00000000", -4, 44},
      {"type 60 NUL inside", Read<TableMsgType60>,
       head60 + "00000005"
                "6162006300",
       -5, 0},
      {"type 60 empty text", Read<TableMsgType60>,
       head60 + "00000001"
                "00",
       0, 45},
      {"type 62", Read<TableMsgType62>, Repeat("00", 32), 0, 32},
  };
  CheckReads(kCases);
  // The refused count stays in iEntryNum although the list takes 4 entries, so code that walks the
  // list has to check the unpack result first.
  TableMsgType63 refused;
  ASSERT_EQ(UnpackOf(refused, head63 + "00000005"), -7);
  EXPECT_EQ(refused.iValue, 4);  // the fields before the list were read
  EXPECT_EQ(refused.stEntryList.iEntryNum, 5);

  // The text comes first in type 69, so its length of 0 ends the unpack before the 7 and the 8 are
  // reached.
  TableMsgType69 textFirst;
  EXPECT_EQ(UnpackOf(textFirst,
                     "00000000"
                     "00000007"
                     "00000008"),
            -4);
  EXPECT_EQ(textFirst.iValue1, 0);
  EXPECT_EQ(textFirst.iValue2, 0);

  TableMsgCmd68 cmd;
  cmd.iValue1 = 1;
  cmd.iValue2 = -1;
  int rc = -100;
  const std::string bytes = PackOf(cmd, &rc);
  EXPECT_EQ(Hex(bytes),
            "00000001"
            "ffffffff");
  TableMsgType68 back;
  ASSERT_EQ(UnpackOf(back, Hex(bytes)), 0);
  EXPECT_EQ(back.iValue2, -1);
  TableMsgCmd60 c60;
  TableMsgCmd61 c61;
  TableMsgCmd69 c69;
  // One rc is shared by three calls whose order C++ leaves open, so just the sizes are compared.
  EXPECT_EQ(PackOf(c60, &rc).size() + PackOf(c61, &rc).size() + PackOf(c69, &rc).size(), 12u);
}

TEST(TableValueBody, CardListBodies) {
  // The count of lists is a signed byte: ff is -1 and gives -6, unlike the short text's ff. A list
  // is a four-byte count and one byte per card, so a list of 21 is refused at 3 + 4 = 7. Type 76
  // ends in nine empty lists, 3 + 2 + 1 + 3 + 9 * 4 = 45 bytes.
  const ReadCase kCases[] = {
      {"type 71 with 8 lists", Read<TableMsgType71>,
       "01"
       "02"
       "08" +
           Repeat("00000001"
                  "05",
                  8),
       0, 3 + 8 * 5},
      {"type 71 with 9 lists", Read<TableMsgType71>,
       "01"
       "02"
       "09",
       -7, 3},
      {"type 71 count 0xff", Read<TableMsgType71>,
       "01"
       "02"
       "ff",
       -6, 3},
      {"type 71 without lists", Read<TableMsgType71>,
       "01"
       "02"
       "00",
       0, 3},
      {"type 71 list of 21 cards", Read<TableMsgType71>,
       "01"
       "02"
       "01"
       "00000015",
       -7, 7},
      {"type 75 of empty lists", Read<TableMsgType75>, Repeat("00000000", 3), 0, 12},
      {"type 76 empty", Read<TableMsgType76>,
       "010203"
       "0004"
       "00"
       "0a0b0c" +
           Repeat("00000000", 9),
       0, 45},
  };
  CheckReads(kCases);

  // Ending inside abValues: -2, the three groups keep their zero counts.
  TableMsgType76 cut;
  EXPECT_EQ(UnpackOf(cut,
                     "010203"
                     "0004"
                     "00"
                     "0a0b"),
            -2);
  EXPECT_EQ(cut.astCardLists3[2].iCardNum, 0);

  // Three types must read these bytes and command 72 must write them, so a layout changed in one
  // place alone shows here.
  const std::string same =
      "07"
      "00000002"
      "0304";
  TableMsgType72 t72;
  TableMsgType73 t73;
  TableMsgType74 t74;
  ASSERT_EQ(UnpackOf(t72, same), 0);
  ASSERT_EQ(UnpackOf(t73, same), 0);
  ASSERT_EQ(UnpackOf(t74, same), 0);
  EXPECT_EQ(t72.stCardList.acCards[1], 4);
  EXPECT_EQ(t73.bValue, 7);
  EXPECT_EQ(t74.stCardList.iCardNum, 2);
  TableMsgCmd72 cmd;
  cmd.bValue = 7;
  cmd.stCardList.iCardNum = 2;
  cmd.stCardList.acCards[0] = 3;
  cmd.stCardList.acCards[1] = 4;
  int rc = -100;
  EXPECT_EQ(Hex(PackOf(cmd, &rc)), same);
}

TEST(TableValueBody, ShortBodiesAndCodeBlocks) {
  // The count 80 is accepted as 128, so the block's count is unsigned. Type 403 has a signed
  // two-byte count, and its full body is 3 + 2 + 54 + 4 + 1 + 1 = 65 bytes.
  const ReadCase kCases[] = {
      {"block of 128", Read<ByteBlock128>, "80" + Repeat("61", 128), 0, 129},
      {"block of 129", Read<ByteBlock128>, "81" + Repeat("61", 129), -7, 1},
      {"block count 0xff", Read<ByteBlock128>, "ff", -7, 1},
      {"type 401 of two empty blocks", Read<TableMsgType401>,
       "00"
       "00",
       0, 2},
      {"type 403 count -1", Read<TableMsgType403>,
       "010203"
       "ffff",
       -6, 5},
      {"type 403 of 54", Read<TableMsgType403>,
       "010203"
       "0036" +
           Repeat("01", 54) +
           "00000001"
           "04"
           "05",
       0, 65},
      // The codes are one block: input that ends inside them reads none of them.
      {"type 403 with its codes cut short", Read<TableMsgType403>,
       "010203"
       "0036" +
           Repeat("01", 10),
       -2, 5},
      {"type 406", Read<TableMsgType406>,
       "01"
       "00000002",
       0, 5},
      {"type 408", Read<TableMsgType408>, Repeat("00000001", 4), 0, 16},
  };
  CheckReads(kCases);

  TableMsgType408 fresh;
  EXPECT_EQ(fresh.iValue2, 25);
  EXPECT_EQ(fresh.iValue4, 20);
  // The fields are read one by one, so short input leaves a mixture: iValue1 from the input,
  // iValue3 still at its starting value.
  TableMsgType408 shortOne;
  EXPECT_EQ(UnpackOf(shortOne, "00000009"), -2);
  EXPECT_EQ(shortOne.iValue1, 9);
  EXPECT_EQ(shortOne.iValue3, 25);

  // The third block announces 3 bytes and has one, while the two before it stay filled. The cast
  // below is needed because abBytes holds plain char, in which 0xcc may be negative.
  TableMsgType416 blocks;
  EXPECT_EQ(UnpackOf(blocks,
                     "01"
                     "aa"
                     "02"
                     "bbcc"
                     "03"
                     "dd"),
            -2);
  EXPECT_EQ(blocks.astBlocks[1].bByteNum, 2);
  EXPECT_EQ(blocks.astBlocks[1].abBytes[1], static_cast<char>(0xcc));

  int rc = -100;
  // The count is tested after 7 bytes are out, itself included. With 54 codes and 4 bytes behind
  // them the body is 65.
  TableMsgCmd402 cmd;
  cmd.nCardNum = 55;
  EXPECT_EQ(PackOf(cmd, &rc).size(), 7u);
  EXPECT_EQ(rc, -7);
  cmd.nCardNum = 54;
  EXPECT_EQ(PackOf(cmd, &rc).size(), 65u);
  EXPECT_EQ(rc, 0);
  // Room that ends inside the codes: none of them is written.
  std::vector<char> room(20);
  uint32_t used = 0;
  // Behind the first 7 bytes there is room for 13, fewer than the 54 codes. Pack reports missing
  // room as -1, where unpack reports missing input as -2.
  EXPECT_EQ(cmd.pack(room.data(), 20, &used, 1), -1);
  EXPECT_EQ(used, 7u);
  TableMsgCmd401 c401;
  c401.nCardNum = 2;
  c401.acCards[1] = 0x36;
  EXPECT_EQ(Hex(PackOf(c401, &rc)),
            "0002"
            "0036");
}

TEST(TableValueBody, LargeBodiesOfTheFourHundreds) {
  // 1 + 4 + 96 + 4 * 4 + 96 + 4 * 2 = 221 bytes. They are all zero, so a read would be seen in a
  // field that starts at -1.
  const std::string empty404 =
      "00"
      "00000000" +
      Repeat("00", 96) + Repeat("00000000", 4) + Repeat("00", 96) + Repeat("0000", 4);
  const std::string head409 =
      "00000000"
      "0000"
      "00000000" +
      Repeat("00", 4);
  // The count behind head409 ends at 14 + 2 = 16 and is signed, while type 412 takes 80 as 128 and
  // refuses it as too large. Type 405 with 16 values is 32 + 1 + 16 * 4 + 4 = 101 bytes.
  const ReadCase kCases[] = {
      {"type 404 empty", Read<TableMsgType404>, empty404, 0, 221},
      {"type 405 of 16", Read<TableMsgType405>, Repeat("00", 32) + "10" + Repeat("00000001", 16) + "00000002", 0, 101},
      {"type 405 of 17", Read<TableMsgType405>, Repeat("00", 32) + "11", -7, 33},
      {"type 409 empty", Read<TableMsgType409>, head409 + "0000" + Repeat("00", 24), 0, 40},
      {"type 409 of 4 blocks", Read<TableMsgType409>,
       head409 + "0004" +
           Repeat("01"
                  "aa",
                  4) +
           Repeat("00", 24),
       0, 48},
      {"type 409 of 5 blocks", Read<TableMsgType409>, head409 + "0005", -7, 16},
      {"type 409 of -1 blocks", Read<TableMsgType409>, head409 + "ffff", -6, 16},
      {"type 412 of 5", Read<TableMsgType412>, "05", -7, 1},
      {"type 412 count 0x80", Read<TableMsgType412>, "80", -7, 1},
      {"type 414 of one entry", Read<TableMsgType414>,
       "09"
       "01"
       "0102"
       "02"
       "aabb"
       "03",
       0, 8},
      {"type 414 empty", Read<TableMsgType414>,
       "09"
       "00",
       0, 2},
      {"type 415 list of 9", Read<TableMsgType415>,
       "00000000"
       "00000009",
       -7, 8},
  };
  CheckReads(kCases);

  TableMsgType404 fresh;
  for (int32_t v : fresh.aiValues6) EXPECT_EQ(v, -1);
  TableMsgType404 early;
  // The input is 150 of the 221 bytes, two hex digits each, and ends inside the second run of 96,
  // which begins at 117. aiValues6 keeps its -1 throughout.
  EXPECT_EQ(UnpackOf(early, empty404.substr(0, 2 * 150)), -2);
  for (int32_t v : early.aiValues6) EXPECT_EQ(v, -1);
  TableMsgType405 sync;
  EXPECT_EQ(sync.chValueNum, 9);
  EXPECT_EQ(sync.aiValues[8], 0);
}

TEST(TableValueBody, FiveHundreds) {
  // One count serves both card arrays of type 504, so 20 cards take 2 + 20 + 20 + 2 = 44 bytes.
  // With a count of 0 the two closing bytes follow at once.
  const ReadCase kCases[] = {
      {"type 504 of 20", Read<TableMsgType504>,
       "01"
       "14" +
           Repeat("01", 20) + Repeat("02", 20) + "0304",
       0, 44},
      {"type 504 of 21", Read<TableMsgType504>,
       "01"
       "15" +
           Repeat("01", 21),
       -7, 2},
      {"type 504 of 0", Read<TableMsgType504>,
       "01"
       "00"
       "0304",
       0, 4},
      {"type 506", Read<TableMsgType506>,
       "01"
       "00000001"
       "05"
       "0203",
       0, 8},
      {"type 502 of 2 bytes", Read<TableMsgType502>, "0102", -2, 0},
  };
  CheckReads(kCases);
  TableMsgType502 cut;
  EXPECT_EQ(UnpackOf(cut, "0102"), -2);
  EXPECT_EQ(cut.abValues[0], 0);  // nothing of the block was read

  // 504 and 505 decode the same bytes alike, through the frame.
  for (int type : {504, 505}) {
    // The body is constructed for the type before it is unpacked. Both types are read through
    // stType504, and with a count of 1 the aa goes to the first array and the bb to the second.
    TableMsgBody body;
    const std::string bytes = lmtest::Unhex(
        "01"
        "01"
        "aa"
        "bb"
        "03"
        "04");
    NetBufReader r(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ASSERT_EQ(body.construct(type), 0);
    ASSERT_EQ(body.unpack(type, r, 1), 0) << type;
    EXPECT_EQ(body.stType504.stCardList.acCards2[0], 0xbb) << type;
    EXPECT_EQ(r.position(), 6u);
  }
  int rc = -100;
  TableMsgCmd501 c501;
  EXPECT_EQ(PackOf(c501, &rc).size(), 1u);
  TableMsgType501 t501;
  EXPECT_EQ(PackOf(t501, &rc).size(), 2u);
  TableMsgCmd502 c502;
  // A list of 21 cards is refused when packed as well, like the one in type 71 when read.
  c502.stCardList.iCardNum = 21;
  PackOf(c502, &rc);
  EXPECT_EQ(rc, -7);
}

}  // namespace
