// Exact bytes and dump lines of the generator's fixture family: one case per field kind,
// the text and tag-length-value rules, short bodies and versions.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gen/tools/NrxFixture/NrxFixture.h"
#include "gen/tools/NrxFixtureUse/NrxFixtureUse.h"
#include "gen/tools/NrxFixedRoom/NrxFixedRoom.h"
#include "sdk/NewMsgPara/NrxRegistry.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"

namespace {

using namespace NrxFixture;

using lmtest::Hex;
using lmtest::Unhex;

// Packs, unpacks and dumps generated structures and compares the outcome with exact hex, text,
// return codes and used lengths. PackOf and DumpOf fetch a structure's bytes and dump, while tests
// of limited room or torn input call pack and unpack on buffers of their own. The used length is
// checked after refusals too, since it tells how far the coder got. Message classes also have Pack
// and Unpack, which work on a framed message with a two-byte prefix and a 16-bit length. Among the
// codes, -1 means too little room, -2 input that ends early, -6 a negative count and -7 a count
// above its maximum.
template <class T>
std::string PackOf(T& s, int* rc = nullptr) {
  // One byte more than the largest encoding, so a refusal seen through this helper does not come
  // from the size of this buffer.
  std::vector<char> buf(T::kMaxPackedSize + 1);
  uint32_t used = 0;
  const int r = s.pack(buf.data(), static_cast<uint32_t>(buf.size()), &used, 0);
  if (rc) *rc = r;
  // After a failure this is the part written before the refusal; several tests compare exactly
  // that part.
  return std::string(buf.data(), used);
}

template <class T>
std::string DumpOf(T& s) {
  std::vector<char> buf(65536);
  uint32_t used = 0;
  // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a function that
  // returns a value.
  EXPECT_EQ(s.visualize(buf.data(), static_cast<uint32_t>(buf.size()), &used), 0);
  return std::string(buf.data(), used);
}

TEST(NrxFixture, ScalarsAreBigEndianInDeclarationOrder) {
  TLeaf leaf;
  EXPECT_EQ(leaf.chA, -1);  // declared defaults
  EXPECT_EQ(leaf.nC, 1000);
  leaf.chA = -2;
  leaf.bB = 0xC8;
  leaf.nC = -3;
  leaf.wD = 0xFFFE;
  leaf.iE = -4;
  leaf.dwF = 0x01020304;
  leaf.llG = -2;
  leaf.ullH = 1ull << 32;
  // Negative values go out in two's complement at their own width: -3 in two bytes is fffd, -4 in
  // four bytes is fffffffc. The fields follow each other without padding, 30 bytes in all.
  EXPECT_EQ(Hex(PackOf(leaf)),
            "fe"
            "c8"
            "fffd"
            "fffe"
            "fffffffc"
            "01020304"
            "fffffffffffffffe"
            "0000000100000000");
  // The signed byte is widened to 32 bits before it is shown in hex, so -2 reads 0xfffffffe, while
  // the unsigned byte stays 0xc8.
  EXPECT_EQ(DumpOf(leaf),
            "[chA]: 0xfffffffe\n[bB]: 0xc8\n[nC]: -3\n[wD]: 65534\n[iE]: -4\n"
            "[dwF]: 16909060\n[llG]: -2\n[ullH]: 4294967296\n");
}

TEST(NrxFixture, TextFieldsFollowTheByteCountRules) {
  TText t;
  std::strcpy(t.szName, "abc");
  // The four-byte count includes the NUL: three letters give 4.
  EXPECT_EQ(Hex(PackOf(t)), "0000000461626300");

  struct Case {
    const char* what;
    const char* hex;
    int result;
  };
  // The field holds 8 bytes, NUL included. Count 0 is refused because even an empty text has its
  // NUL, and the NUL must be the last counted byte and the first one in the text. The check
  // against the input comes before the check against the field: count 10 with three bytes left
  // gives -2, not -3.
  const Case kCases[] = {
      {"exact", "0000000461626300", 0},
      {"full field", "00000008616263646566670000", 0},
      {"count 0", "00000000", -4},
      {"count above the field", "00000009616263646566676800", -3},
      {"no terminator", "0000000461626364", -5},
      {"earlier NUL", "0000000461006300", -5},
      {"count beyond the input", "0000000a616263", -2},
  };
  for (const auto& c : kCases) {
    TText back;
    const std::string in = Unhex(c.hex);
    EXPECT_EQ(back.unpack(in.data(), static_cast<uint32_t>(in.size()), nullptr, 0), c.result) << c.what;
  }
  // A refused text that filled the field keeps its bytes but still ends in a NUL.
  TText full;
  // Sixteen '6' digits decode to eight 0x66 bytes, the letter f, which fill the field and leave no
  // NUL.
  const std::string all = Unhex("00000008" + std::string(16, '6'));
  EXPECT_EQ(full.unpack(all.data(), static_cast<uint32_t>(all.size()), nullptr, 0), -5);
  EXPECT_EQ(std::string(full.szName, 7), std::string(7, 'f'));
  EXPECT_EQ(full.szName[7], '\0');
}

TEST(NrxFixture, A512CharacterTextIsCutTo511) {
  CFixtureAll all;
  // Fills the whole field and leaves no terminator, so pack has to make room for one.
  std::memset(all.szTitle, 'x', sizeof all.szTitle);
  const std::string bytes = PackOf(all);
  // The count 0x200 is 512: the 511 letters kept and the NUL.
  const std::string expected = Unhex("00000200") + std::string(511, 'x') + std::string(1, '\0');
  EXPECT_NE(bytes.find(expected), std::string::npos);
  // The cut is made in the structure itself, not just in the bytes sent: packing changes the
  // caller's text.
  EXPECT_EQ(all.szTitle[511], '\0');
}

TEST(NrxFixture, CountsAreCheckedAtTheirData) {
  CFixtureAll all;
  all.bScoreNum = 5;  // the maximum, serving both score arrays
  for (int i = 0; i < 5; ++i) all.aiScore[i] = all.aiScore2[i] = i;
  // A value no pack here returns, so an rc left unset would show.
  int rc = -100;
  PackOf(all, &rc);
  EXPECT_EQ(rc, 0);
  all.bScoreNum = 6;
  // With 6 above the maximum of 5, the count byte still goes out. The refusal comes where the
  // counted array begins, which is why the field in between is in the partial bytes as well.
  const std::string partial = PackOf(all, &rc);
  EXPECT_EQ(rc, -7);
  // Written: result, fixed array, the empty name (count 0), the count, then the field
  // between the count and its data.
  EXPECT_EQ(Hex(partial),
            "ffff"
            "000000"
            "0000"
            "06"
            "00000000");
  all.bScoreNum = 0;
  // The negative name count is written as ffff and then refused before any name byte, so the score
  // count is never reached.
  all.nNameLen = -1;
  EXPECT_EQ(Hex(PackOf(all, &rc)),
            "ffff"
            "000000"
            "ffff");
  EXPECT_EQ(rc, -6);
}

TEST(NrxFixture, TagLengthValueRecords) {
  TTlv rec;
  rec.nType = 1;
  // Selects the union's member for tag 1 and gives it its defaults; the fields are filled in after
  // this.
  rec.stValue.construct(1);
  rec.stValue.stOne.dwValue = 7;
  rec.stValue.stOne.nLen = 2;
  rec.stValue.stOne.szData[0] = 'h';
  rec.stValue.stOne.szData[1] = 'i';
  rec.wLen = 999;  // a placeholder: pack writes the value's real size
  // The size on the wire is 4 + 2 + 2 = 8 bytes: the number, the inner count and the two letters.
  // The 999 does not appear.
  EXPECT_EQ(Hex(PackOf(rec)),
            "0001"
            "0008"
            "00000007"
            "0002"
            "6869");

  rec.nType = 99;  // names no member: an empty value
  EXPECT_EQ(Hex(PackOf(rec)),
            "0063"
            "0000");

  struct Case {
    const char* what;
    const char* hex;
    int result;
    uint32_t used;
    uint32_t dwValue;
  };
  // The size field, not the known layout, decides where the record ends. A 10-byte value has 6
  // bytes this side knows, and the other 4 are skipped, so 2 + 2 + 10 = 14 bytes are used. When
  // the value is refused, the used length stays at 4, the tag and the size.
  const Case kCases[] = {
      {"longer value from a newer peer is skipped", "0001000a000000050000aabbccdd", 0, 14, 5},
      {"shorter value keeps defaults",
       "00010004"
       "00000006",
       0, 8, 6},
      {"unknown tag skips the value",
       "0063"
       "0003"
       "aabbcc",
       0, 7, 0},
      {"length beyond the input",
       "0001"
       "0010"
       "00000001",
       -2, 4, 0},
      {"value cut inside a field",
       "0001"
       "0005"
       "0000000100",
       -2, 4, 0},
  };
  for (const auto& c : kCases) {
    TTlv back;
    back.stValue.construct(1);
    const std::string in = Unhex(c.hex);
    uint32_t used = 0;
    EXPECT_EQ(back.unpack(in.data(), static_cast<uint32_t>(in.size()), &used, 0), c.result) << c.what;
    EXPECT_EQ(used, c.used) << c.what;
    // The member's number means something just where the value was accepted under tag 1; the
    // unknown tag fills no member.
    if (c.result == 0 && back.nType == 1) {
      EXPECT_EQ(back.stValue.stOne.dwValue, c.dwValue) << c.what;
    }
  }
}

TEST(NrxFixture, ShortBodiesByFamilyRule) {
  // Tolerant class: a body cut where a field ends is accepted, the rest keeps its defaults.
  CFixtureAll all;
  all.nResult = 5;
  std::vector<char> buf(CFixtureAll::kMaxPackedSize + 2);
  // Pack takes its length as a signed 16-bit number, so a larger buffer has to be announced as
  // 32767 at most.
  int16_t length = static_cast<int16_t>(buf.size() > 32767 ? 32767 : buf.size());
  ASSERT_EQ(all.Pack(buf.data(), length), 0);

  struct Case {
    const char* what;
    int16_t length;  // of the framed message
    int result;
  };
  // The lengths count the two-byte prefix: nResult ends at 4, the three-byte fixed array at 7, and
  // the name count would end at 9. Length 5 passes because it falls between two one-byte elements;
  // length 8 splits the count and is refused.
  const Case kCases[] = {
      {"prefix only", 2, 0},
      {"after nResult", 4, 0},
      {"inside the fixed array", 5, 0},
      {"one byte of a two-byte count", 8, -2},
  };
  for (const auto& c : kCases) {
    CFixtureAll back;
    // Overwrites the declared default of -1, so the object does not start as a freshly constructed
    // one.
    back.nResult = 0;
    EXPECT_EQ(back.Unpack(buf.data(), c.length), c.result) << c.what;
  }
  CFixtureAll back;
  // Four bytes hold the prefix and nResult, so 5 comes from the wire and the tail keeps its
  // default.
  ASSERT_EQ(back.Unpack(buf.data(), 4), 0);
  EXPECT_EQ(back.nResult, 5);
  EXPECT_EQ(back.ullTail, 0u);

  // A count whose elements never came is a torn body, not a short one.
  CFixtureStrict strictMsg;
  // Two zero bytes stand in the place of the prefix, as Unpack expects a framed message.
  const std::string counted = std::string(2, '\0') + Unhex(
                                                         "00000001"
                                                         "0002"
                                                         "0002"
                                                         "0007");
  EXPECT_EQ(strictMsg.Unpack(counted.data(), static_cast<int16_t>(counted.size())), -2);
  // This class refuses the short body as well, where the tolerant one accepted a message that
  // ended after its first field.
  const std::string early = std::string(2, '\0') + Unhex("00000001");
  EXPECT_EQ(strictMsg.Unpack(early.data(), static_cast<int16_t>(early.size())), -2);

  CFixtureAll tolerant;
  // The name announces 4 bytes and 2 arrive. Tolerance does not stretch to a counted array that
  // has begun, though the cut falls between two elements.
  std::string torn = std::string(2, '\0') + Unhex(
                                                "0001"
                                                "000000"
                                                "0004"
                                                "6162");
  EXPECT_EQ(tolerant.Unpack(torn.data(), static_cast<int16_t>(torn.size())), -2);
}

TEST(NrxFixture, VersionsBelowTheBaseAreRefused) {
  TNewer n;
  n.iX = 3;
  std::vector<char> buf(16);
  uint32_t used = 0;
  // Version 1 is refused before anything is written, hence the used length of 0. Version 0 is not
  // held against the base and is accepted, as is version 2 when unpacking.
  EXPECT_EQ(n.pack(buf.data(), 16, &used, 1), -9);
  EXPECT_EQ(used, 0u);
  EXPECT_EQ(n.pack(buf.data(), 16, &used, 0), 0);
  EXPECT_EQ(n.unpack(buf.data(), used, nullptr, 1), -9);
  EXPECT_EQ(n.unpack(buf.data(), used, nullptr, 2), 0);
}

TEST(NrxFixture, DumpLines) {
  CFixtureAll all;
  all.chOptNum = 1;
  all.nNameLen = 2;
  all.szName[0] = 1;
  // A negative value where char is signed; the dump must show it as 200, not -56.
  all.szName[1] = static_cast<char>(0xC8);
  all.dwHex = 0xAB;
  const std::string dump = DumpOf(all);
  const char* kLines[] = {
      "[nResult]: -1\n",
      "[aFixed][0 : 2]: 0x00 0x00 0x00\n",
      "[szName][0 : 1]: 1 200\n",
      "[szBlob][0 : -1]:\n",
      "playerMatchRank\n    [chA]: 0xffffffff\n",
      "[astFixed][1]\n    [chA]",
      "[astOpt]\n    [chA]",
      "[szTitle]: \n",
      "[dwHex]: 0x000000ab\n",
  };
  for (const char* line : kLines) EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
  // With a count of 0 an optional array of structures leaves no line at all, unlike the empty
  // szBlob, which still prints its range as 0 : -1.
  all.chOptNum = 0;
  EXPECT_EQ(DumpOf(all).find("[astOpt]"), std::string::npos);
}

TEST(NrxFixture, SecretBytesDumpOnlyTheirLength) {
  TSecretKey k;
  k.nKeyLen = 3;
  std::memcpy(k.szKey, "\x5a\x5b\x5c", 3);
  k.iAfter = 7;
  k.dwNumber = 123456789;
  const std::string dump = DumpOf(k);
  // The key shows its index range without bytes, and the number is replaced by ***; the ordinary
  // fields around them print as usual.
  EXPECT_EQ(dump, "[nKeyLen]: 3\n[szKey][0 : 2]:\n[iAfter]: 7\n[dwNumber]: ***\n");
  // 123456789 is 075bcd15 in hex, so the masking applies to the dump alone.
  EXPECT_EQ(Hex(PackOf(k)), "00035a5b5c00000007075bcd15");  // the wire form keeps every byte
}

TEST(NrxFixture, FailureDeepInsideLeavesOneTracePerLevel) {
  CFixtureAll all;
  all.nTlvNum = 1;
  all.astTlv[0].nType = 1;
  all.astTlv[0].stValue.construct(1);
  all.astTlv[0].stValue.stOne.nLen = 9;  // above its 8 bytes
  // Must be in place before the pack, since the records are produced during it.
  lmtest::LogCapture capture;
  int rc = 0;
  PackOf(all, &rc);
  EXPECT_EQ(rc, -7);
  // The member's count check, the union, the record's value, the message's array.
  const auto records = capture.records();
  // The same failure is reported once at each level it passes on its way out, while the caller
  // still gets the innermost code, -7.
  ASSERT_EQ(records.size(), 4u);
  for (const auto& r : records) {
    EXPECT_EQ(r.tag, "NRX_ERROR");
    EXPECT_EQ(r.level, 4);
    EXPECT_EQ(r.text, "Halyard_NRX_TRACE... tools/examples/NrxFixtureMsgPara:" + std::to_string(r.line));
  }
  // Innermost first: the lines differ level by level.
  EXPECT_NE(records[0].line, records[3].line);
}

TEST(NrxFixture, ExtrasOwnTheirValues) {
  CFixtureExtras ex;
  ex.nExtraNum = 2;
  ex.astExtra[0].setValue(4, "key", 3);
  ex.astExtra[1].setValue(20001, "", 0);
  std::vector<char> buf(64);
  int16_t length = 64;
  ASSERT_EQ(ex.Pack(buf.data(), length), 0);
  // The prefix is the length of the whole message, itself included: 2 + 2 + 7 + 4 = 15, or 000f.
  // An extra takes four bytes of type and size plus its data, so the empty one takes just four.
  EXPECT_EQ(Hex(std::string(buf.data(), length)),
            "000f"
            "0002"
            "00040003"
            "6b6579"
            "4e210000");
  auto clone = ex.Clone();
  // Changed after the clone was made. If the two shared their storage, the clone would now pack
  // "new" instead of "key".
  ex.astExtra[0].setValue(4, "new", 3);
  std::vector<char> again(64);
  int16_t len2 = 64;
  ASSERT_EQ(clone->Pack(again.data(), len2), 0);
  EXPECT_EQ(std::string(again.data(), len2), std::string(buf.data(), length));
}

TEST(NrxFixture, UnionsListTheirSelectorsOnce) {
  // A member shared by two selectors appears under both, in ascending order.
  ASSERT_EQ(UValue::kSelectorCount, 3u);
  EXPECT_EQ(UValue::kSelectors[0], 1);
  EXPECT_EQ(UValue::kSelectors[1], 2);
  EXPECT_EQ(UValue::kSelectors[2], 3);
  struct Case {
    int64_t selector;
    bool member;
  };
  // The last selector is 2^32 + 1, whose low 32 bits equal 1. It would pass for a member if the
  // selector were narrowed to 32 bits before the comparison.
  const Case kCases[] = {
      {0, false}, {1, true}, {2, true}, {3, true}, {4, false}, {-1, false}, {int64_t{1} << 32 | 1, false}};
  for (const auto& c : kCases) EXPECT_EQ(UValue::hasMember(c.selector), c.member) << c.selector;
}

TEST(NrxFixture, UnionBySelectorEntryCodesSelectorThenMember) {
  const NrxEntry* entry = nullptr;
  // The registry is searched by family and name together, as a name alone need not be unique
  // across families.
  for (const NrxEntry* e : NrxEntries())
    if (std::string(e->family) == "NrxFixture" && std::string(e->name) == "UValueBySelector") entry = e;
  ASSERT_NE(entry, nullptr);
  // Selector 3 reaches the member that selector 2 names too.
  const std::string in = Unhex(
      "0000000000000003"
      "00000003616200"
      "ffffffffffffffff");
  void* obj = entry->create();
  uint32_t used = 0;
  EXPECT_EQ(entry->unpack(obj, in.data(), static_cast<uint32_t>(in.size()), &used, 0), 0);
  // 8 bytes of selector, 4 of count, 3 of text and 8 for the last field make 23, the whole input.
  EXPECT_EQ(used, in.size());
  std::vector<char> out(64);
  EXPECT_EQ(entry->pack(obj, out.data(), 64, &used, 0), 0);
  EXPECT_EQ(std::string(out.data(), used), in);
  // A selector without a member is the 8 selector bytes alone.
  const std::string none = Unhex(
      "0000000000000009"
      "aabb");
  // The same object is reused on purpose: the member left from selector 3 must not affect this
  // result. The two trailing bytes stay unread.
  EXPECT_EQ(entry->unpack(obj, none.data(), static_cast<uint32_t>(none.size()), &used, 0), 0);
  EXPECT_EQ(used, 8u);
  // The object came from the entry as a void pointer, so it has to go back through the entry,
  // which knows its type.
  entry->destroy(obj);
}

TEST(NrxFixture, PackRoomIsCappedPerStructure) {
  TCapped c;
  // 4 bytes of type, 2 of count and 10 of data give the 16 that fit. With room for 15, these bytes
  // are written up to the last free one before the refusal.
  c.iType = 4;
  c.nNum = 10;
  for (int i = 0; i < 10; ++i) c.abData[i] = static_cast<uint8_t>(i);
  struct Case {
    uint32_t room;
    int result;
    uint32_t used;
  };
  // 16 bytes fit the cap exactly; the caller's larger buffer does not lift it.
  const Case kCases[] = {{15, -1, 15}, {16, 0, 16}, {1000, 0, 16}};
  for (const auto& k : kCases) {
    std::vector<char> buf(k.room);
    uint32_t used = 0;
    EXPECT_EQ(c.pack(buf.data(), k.room, &used, 0), k.result) << k.room;
    EXPECT_EQ(used, k.used) << k.room;
  }
  c.nNum = 11;  // 17 bytes: above the cap with any caller's buffer
  std::vector<char> big(1000, 0x55);
  uint32_t used = 0;
  EXPECT_EQ(c.pack(big.data(), 1000, &used, 0), -1);
  EXPECT_EQ(used, 16u);
  // The byte just past the cap keeps its fill, although the caller's buffer goes on.
  EXPECT_EQ(big[16], 0x55);
}

// A family's fixed room caps the buffer-form pack also where the caller's buffer covers the
// structure's largest encoding (40002 bytes here): a value over the cap is refused as with a
// buffer of the cap's size, and nothing is written past the cap.
TEST(NrxFixedRoom, CapHoldsWhenTheBufferCoversTheLargestEncoding) {
  constexpr uint32_t kCap = 32766;
  static_assert(NrxFixedRoom::TWideBlob::kMaxPackedSize > kCap, "the largest encoding must exceed the cap");
  // On the heap, because the structure holds tens of thousands of bytes.
  const auto blob = std::make_unique<NrxFixedRoom::TWideBlob>();
  // Neighbouring bytes differ and the pattern repeats after 256, so a value copied from a slightly
  // wrong place would not match.
  for (uint32_t i = 0; i < sizeof blob->abData; ++i) blob->abData[i] = static_cast<uint8_t>(i * 7);
  struct Case {
    uint16_t length;
    uint32_t size;
    int result;
  };
  // The value has a two-byte length before it, so kCap - 2 = 32764 bytes fill the cap exactly and
  // kCap - 1 is one too many. Both are tried with a buffer of the cap's size and a larger one,
  // which must give the same result.
  const Case kCases[] = {
      {100, NrxFixedRoom::TWideBlob::kMaxPackedSize, NRX_OK},
      {kCap - 2, kCap, NRX_OK},
      {kCap - 2, NrxFixedRoom::TWideBlob::kMaxPackedSize, NRX_OK},
      {kCap - 1, kCap, NRX_NO_ROOM},
      {kCap - 1, NrxFixedRoom::TWideBlob::kMaxPackedSize, NRX_NO_ROOM},
      {kCap - 1, 50000, NRX_NO_ROOM},
      {40000, 50000, NRX_NO_ROOM},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("value of " + std::to_string(c.length) + " bytes, buffer of " + std::to_string(c.size));
    blob->wLen = c.length;
    std::vector<char> buf(c.size, static_cast<char>(0x55));
    // Starts at a value no case expects, so a used length that pack failed to set would be
    // noticed.
    uint32_t used = 99999;
    EXPECT_EQ(blob->pack(buf.data(), c.size, &used, 0), c.result);
    if (c.result == NRX_OK) {
      ASSERT_EQ(used, 2u + c.length);
      // The length is sent high byte first: 32764 is 7f, then fc.
      EXPECT_EQ(static_cast<uint8_t>(buf[0]), c.length >> 8);
      EXPECT_EQ(static_cast<uint8_t>(buf[1]), c.length & 0xFF);
      EXPECT_EQ(std::memcmp(buf.data() + 2, blob->abData, c.length), 0);
    } else {
      // The writer form's refusal: the length written, the value not.
      EXPECT_EQ(used, 2u);
    }
    // With a buffer of exactly the cap's size there is no tail to look at.
    if (c.size > kCap) {
      EXPECT_EQ(std::string(buf.begin() + kCap, buf.end()), std::string(c.size - kCap, static_cast<char>(0x55)));
    }
  }
}

TEST(NrxFixture, ConsumedSizedValues) {
  struct Case {
    const char* what;
    const char* hex;
    int result;
    uint32_t used;
  };
  // The used length includes the two-byte size. A value that ends after its inner count is
  // accepted even when the counted bytes are absent; one that stops within a field is refused, and
  // just the 2 bytes of size count as used.
  const Case kCases[] = {
      {"count read, its bytes never came",
       "0006"
       "00000007"
       "0003",
       0, 8},
      {"ends at a field boundary",
       "0004"
       "00000007",
       0, 6},
      {"stops inside a field",
       "0005"
       "00000007"
       "00",
       -2, 2},
      {"whole value",
       "0008"
       "00000007"
       "0002"
       "aabb",
       0, 10},
  };
  for (const auto& c : kCases) {
    TSizedConsumed s;
    const std::string in = Unhex(c.hex);
    uint32_t used = 0;
    EXPECT_EQ(s.unpack(in.data(), static_cast<uint32_t>(in.size()), &used, 0), c.result) << c.what;
    EXPECT_EQ(used, c.used) << c.what;
  }
  TSizedConsumed s;
  const std::string in = Unhex(
      "000600000007"
      "0003");
  ASSERT_EQ(s.unpack(in.data(), static_cast<uint32_t>(in.size()), nullptr, 0), 0);
  EXPECT_EQ(s.stValue.dwValue, 7u);
  // The count stays at 3 although no data followed, so after a successful unpack it does not prove
  // that three bytes were received.
  EXPECT_EQ(s.stValue.nLen, 3);
}

TEST(NrxFixture, EmptyOnlySizedValues) {
  struct Case {
    const char* what;
    const char* hex;
    int result;
    uint32_t used;
  };
  // Here a value is either absent or complete: size 4 ends neatly after the number and is still
  // refused, where the structure of the previous test takes it. Surplus bytes are skipped and
  // counted, 2 + 8 = 10.
  const Case kCases[] = {
      {"size 0 leaves the value as constructed",
       "0000"
       "ffff",
       0, 2},
      {"size 1 stops inside the first field",
       "0001"
       "00",
       -2, 2},
      {"size 4 ends at a field boundary, still short",
       "0004"
       "00000007",
       -2, 2},
      {"whole value",
       "0006"
       "00000007"
       "0000",
       0, 8},
      {"longer value skipped past",
       "0008"
       "00000007"
       "0000"
       "aabb",
       0, 10},
      {"size beyond the input",
       "0009"
       "00000007",
       -2, 2},
  };
  for (const auto& c : kCases) {
    TSizedEmpty s;
    s.stValue.dwValue = 99;  // an empty area constructs the value afresh
    const std::string in = Unhex(c.hex);
    uint32_t used = 0;
    EXPECT_EQ(s.unpack(in.data(), static_cast<uint32_t>(in.size()), &used, 0), c.result) << c.what;
    EXPECT_EQ(used, c.used) << c.what;
    // Picks out the row of size 0, the one success that uses two bytes; the 99 set above must be
    // gone.
    if (c.result == 0 && c.used == 2) {
      EXPECT_EQ(s.stValue.dwValue, 0u) << c.what;
    }
  }
  // The record rule of TTlv accepts the same cut at a field boundary.
  TTlv rec;
  const std::string cut = Unhex(
      "0001"
      "0004"
      "00000007");
  EXPECT_EQ(rec.unpack(cut.data(), static_cast<uint32_t>(cut.size()), nullptr, 0), 0);
}

TEST(NrxFixture, StructuresNestAcrossFamiliesWithTheirDumpSettings) {
  NrxFixtureUse::CUseAcross m;
  m.chSmall = -2;
  // All bits set, which the dump prints as the signed number -1.
  m.ullBig = ~0ull;
  m.nNum = 2;
  m.abList[0] = 0xAA;
  m.abList[1] = 0xBB;
  m.stMember.dwValue = 9;
  m.bKind = 1;
  m.stValue.construct(1);
  m.stValue.stOne.dwValue = 3;
  std::vector<char> buf(256);
  uint32_t used = 0;
  ASSERT_EQ(m.pack(buf.data(), 256, &used, 0), 0);
  // The nested leaf was left untouched, so its declared defaults travel: ff for -1 and 03e8 for
  // 1000.
  EXPECT_EQ(Hex(std::string(buf.data(), used)),
            "fe"
            "ffffffffffffffff"
            "0002"
            "aabb"
            "ff"
            "00"
            "03e8"
            "0000"
            "00000000"
            "00000000"
            "0000000000000000"
            "0000000000000000"
            "00000009"
            "0000"
            "01"
            "00000003"
            "0000");
  std::vector<char> text(4096);
  // The separator is ' ', yet every line ends in a line feed.
  ASSERT_EQ(m.visualize(text.data(), 4096, &used, 0, ' '), 0);
  const std::string dump(text.data(), used);
  const std::string head = "[chSmall]: 0xfffffffe\n[ullBig]: -1\n[nNum]: 2\n[abList][0 : 1]:\n";
  // The list's line gives its range and no bytes, though the wire form above carries aabb.
  EXPECT_EQ(dump.substr(0, head.size()), head);
  EXPECT_NE(dump.find("[stLeaf]\n    [chA]: 0xffffffff\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[stOne]\n    [dwValue]: 3\n"), std::string::npos) << dump;
}

TEST(NrxFixture, BlockArraysAreWholeOrNothing) {
  TBlock b;
  // A marker that differs from the input's aa, so a partial read would show.
  b.abBlock[0] = 7;
  const std::string in = Unhex(
      "01"
      "aabb");
  uint32_t used = 0;
  EXPECT_EQ(b.unpack(in.data(), static_cast<uint32_t>(in.size()), &used, 0), -2);
  EXPECT_EQ(used, 1u);
  EXPECT_EQ(b.abBlock[0], 7);  // nothing of the block was read
  // Room 3 leaves two bytes after the first field for a block of three. Unlike the element-wise
  // data under PackRoomIsCappedPerStructure, a block is not begun unless it fits whole.
  std::vector<char> out(3, 0x55);
  EXPECT_EQ(b.pack(out.data(), 3, &used, 0), -1);
  EXPECT_EQ(used, 1u);
  EXPECT_EQ(out[1], 0x55);
  std::vector<char> room(4);
  EXPECT_EQ(b.pack(room.data(), 4, &used, 0), 0);
  EXPECT_EQ(used, 4u);
}

TEST(NrxFixture, TextsConstructToTheirDefaults) {
  TTextDefaults t;
  EXPECT_STREQ(t.szDesc, "0");
  for (const auto& name : t.aszNames) EXPECT_STREQ(name, "ab c");
  // The default is a text like any other on the wire: its byte count, the text and its NUL.
  EXPECT_EQ(Hex(PackOf(t)),
            "00000002"
            "3000"
            "00");
  std::strcpy(t.szDesc, "xyz");
  // Shows that construct restores the default over a value set later, not just on a new object.
  t.construct();
  EXPECT_STREQ(t.szDesc, "0");
}

TEST(NrxFixture, CountsStopAtTheirMaximumBelowTheCapacity) {
  // The largest encoding is reckoned from the maximum counts, not from the capacity of the arrays:
  // 2 + 7 + 1 + 12 = 22 bytes.
  EXPECT_EQ(TMaxCounts::kMaxPackedSize, 2u + 7 + 1 + 3 * 4);
  struct Case {
    int len;
    int num;
    int result;
  };
  // Each limit is tried at its maximum and one above, and the length also below zero. Keep the
  // lengths to one digit: the wire count is built by putting "000" before the decimal number.
  const Case kCases[] = {{7, 3, 0}, {8, 0, -7}, {0, 4, -7}, {-1, 0, -6}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.len) + "/" + std::to_string(c.num));
    TMaxCounts m;
    m.nLen = static_cast<int16_t>(c.len);
    m.bNum = static_cast<uint8_t>(c.num);
    int rc = 100;
    PackOf(m, &rc);
    EXPECT_EQ(rc, c.result);
    // The same counts on the wire, with room for every announced element.
    std::string in =
        Unhex(c.len < 0 ? "ffff" : "000" + std::to_string(c.len)) + std::string(c.len > 0 ? c.len : 0, 'a');
    in += std::string(1, static_cast<char>(c.num)) + std::string(4 * c.num, '\0');
    TMaxCounts back;
    EXPECT_EQ(back.unpack(in.data(), static_cast<uint32_t>(in.size()), nullptr, 0), c.result);
  }
}

TEST(NrxFixture, CountedBlocksAreWholeOrNothing) {
  TBlockCounted b;
  b.nNum = 4;
  std::memcpy(b.acCodes, "\x01\x02\x03\x04", 4);
  b.iAfter = 9;
  EXPECT_EQ(Hex(PackOf(b)),
            "0004010203040000"
            "0009");
  // Room that ends inside the codes: the count only.
  for (uint32_t room : {2u, 3u, 5u}) {
    std::vector<char> out(room, 0x55);
    uint32_t used = 0;
    // The count takes two bytes, leaving 0, 1 or 3 for four codes. The used length stays at 2 in
    // each case.
    EXPECT_EQ(b.pack(out.data(), room, &used, 0), -1) << room;
    EXPECT_EQ(used, 2u) << room;
    if (room > 2) {
      EXPECT_EQ(out[2], 0x55) << room;
    }
  }
  // Input that ends inside the codes: none of them read.
  for (const char* hex : {"0004", "000401", "0004010203"}) {
    TBlockCounted back;
    std::memset(back.acCodes, 0x77, sizeof back.acCodes);
    const std::string in = Unhex(hex);
    uint32_t used = 0;
    EXPECT_EQ(back.unpack(in.data(), static_cast<uint32_t>(in.size()), &used, 0), -2) << hex;
    EXPECT_EQ(used, 2u) << hex;
    // The count has already been stored when the codes are refused, so after -2 the structure
    // holds a count without its data.
    EXPECT_EQ(back.nNum, 4) << hex;
    EXPECT_EQ(back.acCodes[0], 0x77) << hex;
  }
}

TEST(NrxFixture, BoundedSettersCopyAtMostTheField) {
  struct Case {
    const char* what;
    const char* data;
    size_t size;
    bool whole;
    int16_t count;
  };
  // The setter returns whether the data went in whole and stores the size it copied: nine bytes
  // give false and a count of 8. No data with size 0 is a success, but a null pointer with size 3
  // gives false and count 0.
  const Case kCases[] = {
      {"fits", "hello", 5, true, 5},
      {"exactly the capacity", "12345678", 8, true, 8},
      {"cut to the capacity", "123456789", 9, false, 8},
      {"nothing", nullptr, 0, true, 0},
      {"size without data", nullptr, 3, false, 0},
  };
  for (const auto& c : kCases) {
    TMember1 m;
    std::memset(m.szData, '.', sizeof m.szData);
    EXPECT_EQ(m.set_szData(c.data, c.size), c.whole) << c.what;
    EXPECT_EQ(m.nLen, c.count) << c.what;
    // Also keeps the null rows away from the std::string constructor, which must not be given a
    // null pointer with a length.
    if (c.count > 0) {
      EXPECT_EQ(std::string(m.szData, m.nLen), std::string(c.data, c.count)) << c.what;
    }
  }
  // A count with a maximum below the capacity bounds the setter too.
  TMaxCounts limited;
  // Eight bytes are offered and the count stops at 7, so the copied size respects the same maximum
  // that pack enforces.
  EXPECT_FALSE(limited.set_szData("12345678", 8));
  EXPECT_EQ(limited.nLen, 7);

  // Texts keep room for their NUL.
  TText t;
  EXPECT_TRUE(t.set_szName("abcdefg"));
  EXPECT_STREQ(t.szName, "abcdefg");
  // Seven letters and the NUL fill the field; the eighth letter is dropped and the result is
  // false.
  EXPECT_FALSE(t.set_szName("abcdefgh"));
  EXPECT_STREQ(t.szName, "abcdefg");
  EXPECT_TRUE(t.set_szName(nullptr));
  EXPECT_STREQ(t.szName, "");
  CFixtureAll all;
  EXPECT_TRUE(all.set_aszTexts(2, "x"));
  EXPECT_STREQ(all.aszTexts[2], "x");
  // A text that is too long is stored cut, not rejected: false comes back, yet the first seven
  // characters are there.
  EXPECT_FALSE(all.set_aszTexts(0, "1234567890"));
  EXPECT_STREQ(all.aszTexts[0], "1234567");
  EXPECT_FALSE(all.set_aszTexts(3, "y"));  // no fourth text
  EXPECT_FALSE(all.set_aszTexts(-1, "y"));
}

TEST(NrxFixture, RecordValueThatFailsCountsWhatItWrote) {
  // A value that fails inside a record leaves the tag, the size placeholder and the part of the
  // value written in the used length, as every other field does.
  struct Case {
    const char* what;
    uint32_t room;
    int16_t len;
    int result;
    const char* hex;
  };
  // The 03e7 is the 999 set below, still unpatched. Room 8 holds the tag, the size and the number;
  // the refused count of 9 is itself written, so that case ends with 0009.
  const Case kCases[] = {
      {"room ends inside the value", 8, 2, -1,
       "0001"
       "03e7"
       "00000007"},
      {"count refused inside the value", 64, 9, -7,
       "0001"
       "03e7"
       "00000007"
       "0009"},
      {"room ends at the size", 4, 2, -1,
       "0001"
       "03e7"},
  };
  for (const auto& c : kCases) {
    TTlv rec;
    rec.nType = 1;
    rec.wLen = 999;  // the placeholder, patched only when the value is whole
    rec.stValue.construct(1);
    rec.stValue.stOne.dwValue = 7;
    rec.stValue.stOne.nLen = c.len;
    std::vector<char> out(c.room);
    uint32_t used = 0;
    EXPECT_EQ(rec.pack(out.data(), c.room, &used, 0), c.result) << c.what;
    EXPECT_EQ(Hex(std::string(out.data(), used)), c.hex) << c.what;
  }
}

}  // namespace
