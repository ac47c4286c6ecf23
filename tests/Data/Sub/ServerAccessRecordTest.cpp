// The server-access value record: its wire form per type, the decoder's reading of exactly the
// announced bytes, its dump, and the conversions to and from the value the client holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Data/Sub/ServerAccess/ServerAccessRecord.h"
#include "gen/Data/ServerAccessTlv/ServerAccessTlv.h"
#include "sdk/NewMsgPara/NRX/HeronSvrPara/ServerAccessTlvValue.h"
#include "support/Bytes.h"

namespace server_access_record_test {

using ServerAccess::ServerAccessTlv;

std::string PackHex(ServerAccessTlv& r, int* rc) {
  char buf[ServerAccessTlv::kMaxPackedSize + 8];
  uint32_t used = 0;
  *rc = r.pack(buf, sizeof buf, &used, 0);
  return lmtest::Hex(std::string(buf, used));
}

std::string DumpOf(ServerAccessTlv& r) {
  // The callers dump into a zeroed 1024-byte buffer.
  std::vector<char> text(1024, 0);
  uint32_t used = 0;
  EXPECT_EQ(r.visualize(text.data(), 1024, &used), 0);
  return std::string(text.data(), used);
}

// Unpacks from an exact-size copy, so a read past the record's bytes is caught.
int UnpackHex(ServerAccessTlv& r, const std::string& hex, uint32_t* used) {
  const std::string bytes = lmtest::Unhex(hex);
  std::vector<char> in(bytes.begin(), bytes.end());
  return r.unpack(in.empty() ? "" : in.data(), static_cast<uint32_t>(in.size()), used, 0);
}

TEST(ServerAccessRecord, PacksEachTypeWithItsOwnLengthAndDumpsIt) {
  ServerAccessTlv r;
  int rc = -100;
  r.chType = 1;
  r.stValue.stAccessDataInt8.chInt8 = -1;
  EXPECT_EQ(PackHex(r, &rc), "0101ff");
  EXPECT_EQ(rc, 0);
  EXPECT_NE(DumpOf(r).find("    [stAccessDataInt8]\n        [chInt8]: 0xff\n"), std::string::npos);

  r.chType = 3;
  r.stValue.stAccessDataInt64.llInt64 = -2;
  EXPECT_EQ(PackHex(r, &rc), "0308fffffffffffffffe");

  // Pack writes the length on the wire only; the dump shows the record's own.
  r.chType = 2;
  r.chLen = 4;
  r.stValue.stAccessDataInt32.iInt32 = 5;
  EXPECT_EQ(PackHex(r, &rc), "020400000005");
  EXPECT_EQ(DumpOf(r), "[chType]: 0x02\n[chLen]: 0x04\n[stValue]\n    [stAccessDataInt32]\n        [iInt32]: 5\n");

  r.chType = 4;
  ASSERT_TRUE(r.stValue.stAccessDataStrBuf.set_szBuff("abc", 3));
  r.chLen = 4;
  EXPECT_EQ(PackHex(r, &rc), "040403616263");
  EXPECT_EQ(DumpOf(r),
            "[chType]: 0x04\n[chLen]: 0x04\n[stValue]\n    [stAccessDataStrBuf]\n        [chBufLen]: 0x03\n"
            "        [szBuff][0 : 2]: 0x61 0x62 0x63\n");

  // A type that selects no value packs as the type and a zero length.
  r.chType = 9;
  EXPECT_EQ(PackHex(r, &rc), "0900");
  r.chType = 4;
  r.stValue.stAccessDataStrBuf.chBufLen = -1;
  (void)PackHex(r, &rc);
  EXPECT_EQ(rc, -6);
}

TEST(ServerAccessRecord, ReadsExactlyTheAnnouncedBytes) {
  struct Case {
    const char* hex;
    int result;
    uint32_t used;
  };
  const Case kCases[] = {
      {"020600000007aabb", 0, 8},  // longer than its member: the rest is skipped
      {"0200", 0, 2},              // no value bytes: the preset 0
      {"0203000000", -2, 2},       // the member stops inside the announced bytes
      {"040105", 0, 3},            // the text ends after its count
      {"0900", 0, 2},              // no member
      {"02", -2, 1},
      {"0205000000", -2, 2},  // more announced than there is
      {"04ff", -2, 2},        // a length of 0x80 or more always fails
      {"048000", -2, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.hex);
    ServerAccessTlv r;
    r.stValue.stAccessDataInt32.iInt32 = 77;
    uint32_t used = 99;
    EXPECT_EQ(UnpackHex(r, c.hex, &used), c.result);
    EXPECT_EQ(used, c.used);
  }
  ServerAccessTlv r;
  uint32_t used = 0;
  ASSERT_EQ(UnpackHex(r, "020600000007aabb", &used), 0);
  EXPECT_EQ(r.stValue.stAccessDataInt32.iInt32, 7);
  r.stValue.stAccessDataInt32.iInt32 = 77;
  ASSERT_EQ(UnpackHex(r, "0200", &used), 0);
  EXPECT_EQ(r.stValue.stAccessDataInt32.iInt32, 0);
  // The text's count is kept; the preset clears the member, so no earlier byte shows behind it.
  ASSERT_TRUE(r.stValue.stAccessDataStrBuf.set_szBuff("zzzzz", 5));
  ASSERT_EQ(UnpackHex(r, "040105", &used), 0);
  EXPECT_EQ(r.stValue.stAccessDataStrBuf.chBufLen, 5);
  EXPECT_EQ(std::string(r.stValue.stAccessDataStrBuf.szBuff, 5), std::string(5, '\0'));
  // ... and such a record gives no value: its bytes never came.
  ServerAccessTlvValue v;
  EXPECT_FALSE(ServerAccessRecord::FromRecord(r, v));
  EXPECT_EQ(v.kind, ServerAccessTlvValue::kUnset);
}

TEST(ServerAccessRecord, TextsUpTo126BytesTravelAndReadBack) {
  for (const uint32_t n : {1u, 2u, 126u}) {
    SCOPED_TRACE(n);
    const std::string text(n, 'k');
    ServerAccessTlvValue value;
    ASSERT_EQ(value.FromText(text.data(), n), 0);
    ServerAccessTlv out;
    ASSERT_TRUE(ServerAccessRecord::ToRecord(value, out));
    int rc = -100;
    const std::string hex = PackHex(out, &rc);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(hex.substr(0, 6), lmtest::Hex(lmtest::Bytes({4, static_cast<int>(n + 1), static_cast<int>(n)})));
    ServerAccessTlv in;
    uint32_t used = 0;
    ASSERT_EQ(UnpackHex(in, hex, &used), 0);
    EXPECT_EQ(used, n + 3);
    ServerAccessTlvValue back;
    ASSERT_TRUE(ServerAccessRecord::FromRecord(in, back));
    EXPECT_EQ(back.ToText(), text);
  }
  // 127 bytes would need a length byte of 0x80, which the record's unpack refuses: the
  // conversion refuses it before anything is packed, and leaves the record as it was.
  const std::string text(127, 'k');
  ServerAccessTlvValue value;
  ASSERT_EQ(value.FromText(text.data(), 127), 0);
  ServerAccessTlv out;
  out.chType = 2;
  EXPECT_FALSE(ServerAccessRecord::ToRecord(value, out));
  EXPECT_EQ(out.chType, 2);
  // Nor does the record pack it: a count of 128 does not fit its signed count byte. One that
  // comes in with 0x80 is refused (above).
  out.chType = 4;
  ASSERT_TRUE(out.stValue.stAccessDataStrBuf.set_szBuff(text.data(), text.size()));
  int rc = -100;
  (void)PackHex(out, &rc);
  EXPECT_EQ(rc, -1);
  // An unset value has no record either.
  EXPECT_FALSE(ServerAccessRecord::ToRecord(ServerAccessTlvValue{}, out));
}

TEST(ServerAccessRecord, TheValueConversionsSurviveTheRecord) {
  struct Case {
    const char* text;
    uint8_t kind;
    const char* back;
    const char* headHex;  // type and length bytes
  };
  const Case kCases[] = {
      {"127", 1, "127", "0101"},
      {"-127", 1, "-127", "0101"},
      {"128", 2, "128", "0204"},
      {"-128", 2, "-128", "0204"},
      {"2147483647", 2, "2147483647", "0204"},
      {"-2147483648", 3, "-2147483648", "0308"},
      {"9223372036854775808", 4, "9223372036854775808", "0414"},
      {"12a", 4, "12a", "0404"},
      {"1 ", 4, "1 ", "0403"},
      {" 12", 1, "12", "0101"},
      {"+12", 1, "12", "0101"},
      {"", 1, "0", "0101"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    ServerAccessTlvValue value;
    ASSERT_EQ(value.FromText(c.text, static_cast<uint32_t>(std::string(c.text).size())), 0);
    EXPECT_EQ(value.kind, c.kind);
    ServerAccessTlv out;
    ASSERT_TRUE(ServerAccessRecord::ToRecord(value, out));
    int rc = -100;
    const std::string hex = PackHex(out, &rc);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(hex.substr(0, 4), c.headHex);
    ServerAccessTlv in;
    ASSERT_EQ(UnpackHex(in, hex, nullptr), 0);
    ServerAccessTlvValue back;
    ASSERT_TRUE(ServerAccessRecord::FromRecord(in, back));
    EXPECT_EQ(back.kind, c.kind);
    EXPECT_EQ(back.size, value.size);
    EXPECT_EQ(back.ToText(), c.back);
  }
  // A record whose type selects no value converts to nothing.
  ServerAccessTlv none;
  none.chType = 9;
  ServerAccessTlvValue v;
  EXPECT_FALSE(ServerAccessRecord::FromRecord(none, v));
}

TEST(ServerAccessRecord, TheLoggedDumpIsCutToItsRoom) {
  ServerAccessTlv r;
  r.chType = 4;
  r.chLen = 4;
  ASSERT_TRUE(r.stValue.stAccessDataStrBuf.set_szBuff("abc", 3));
  std::vector<char> whole(65536, 0);
  uint32_t wholeLength = 0;
  ASSERT_EQ(r.visualize(whole.data(), static_cast<uint32_t>(whole.size()), &wholeLength), 0);
  const std::string full(whole.data(), wholeLength);
  EXPECT_EQ(ServerAccessRecord::Dump(r), full);
  // A room beyond the dump's own is never used.
  EXPECT_EQ(ServerAccessRecord::Dump(r, 1u << 20), full);

  // Too little room: the dump ends after its last piece that fitted, within the room.
  EXPECT_EQ(ServerAccessRecord::Dump(r, 64), "[chType]: 0x04\n[chLen]: 0x04\n[stValue]\n    ");
  for (uint32_t room = 0; room <= full.size() + 1; ++room) {
    SCOPED_TRACE(room);
    const std::string cut = ServerAccessRecord::Dump(r, room);
    EXPECT_LT(cut.size(), room == 0 ? 1u : room);
    EXPECT_EQ(full.compare(0, cut.size(), cut), 0) << cut;
    if (room > full.size()) {
      EXPECT_EQ(cut, full);
    }
  }

  // The longest record a reply can hold (a count of 127 bytes, which the decoder accepts when
  // they did not come) dumps whole in the log's room.
  r.chLen = 1;
  r.stValue.stAccessDataStrBuf.chBufLen = 127;
  ASSERT_EQ(r.visualize(whole.data(), static_cast<uint32_t>(whole.size()), &wholeLength), 0);
  EXPECT_LT(wholeLength, ServerAccessRecord::kDumpRoom);
  EXPECT_EQ(ServerAccessRecord::Dump(r), std::string(whole.data(), wholeLength));
}

}  // namespace server_access_record_test
