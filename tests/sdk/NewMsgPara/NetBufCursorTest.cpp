// The codec cursors: byte order, every failure code, and that a failing call moves nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "sdk/NewMsgPara/BigEndian.h"
#include "sdk/NewMsgPara/CodecResult.h"
#include "sdk/NewMsgPara/NetBufReader.h"
#include "sdk/NewMsgPara/NetBufWriter.h"
#include "support/Bytes.h"

namespace {

TEST(NetBufWriter, WritesBigEndianAndRefusesWithoutMoving) {
  struct Case {
    const char* what;
    uint32_t capacity;
    uint32_t usedBefore;
    std::function<int(NetBufWriter&)> op;
    int result;
    uint32_t usedAfter;
    const char* bytes;  // hex of the whole buffer afterwards (buffer starts as 0xEE)
  };
  const unsigned char src[3] = {0xA1, 0xA2, 0xA3};
  const Case kCases[] = {
      {"u8", 2, 0, [](NetBufWriter& w) { return w.writeU8(0x7F); }, 0, 1, "7fee"},
      {"u8 full", 2, 2, [](NetBufWriter& w) { return w.writeU8(1); }, -1, 2, "eeee"},
      {"u16", 2, 0, [](NetBufWriter& w) { return w.writeU16(0x0102); }, 0, 2, "0102"},
      {"u16 one left", 2, 1, [](NetBufWriter& w) { return w.writeU16(0x0102); }, -1, 1, "eeee"},
      {"u32", 4, 0, [](NetBufWriter& w) { return w.writeU32(0x01020304); }, 0, 4, "01020304"},
      {"u32 three left", 4, 1, [](NetBufWriter& w) { return w.writeU32(1); }, -1, 1, "eeeeeeee"},
      {"u64 order", 8, 0, [](NetBufWriter& w) { return w.writeU64(0x0102030405060708ull); }, 0, 8, "0102030405060708"},
      {"i64 -2", 8, 0, [](NetBufWriter& w) { return w.writeI64(-2); }, 0, 8, "fffffffffffffffe"},
      {"u64 seven left", 8, 1, [](NetBufWriter& w) { return w.writeU64(1); }, -1, 1, "eeeeeeeeeeeeeeee"},
      {"bytes exact", 3, 0, [&](NetBufWriter& w) { return w.writeBytes(src, 3); }, 0, 3, "a1a2a3"},
      {"bytes over", 3, 1, [&](NetBufWriter& w) { return w.writeBytes(src, 3); }, -1, 1, "eeeeee"},
      {"bytes null n0", 3, 0, [](NetBufWriter& w) { return w.writeBytes(nullptr, 0); }, -8, 0, "eeeeee"},
      {"bytes null before room", 3, 3, [](NetBufWriter& w) { return w.writeBytes(nullptr, 5); }, -8, 3, "eeeeee"},
      {"reserve", 4, 0, [](NetBufWriter& w) { return w.reserveU32(); }, 0, 4, "eeeeeeee"},
      {"reserve short", 4, 1, [](NetBufWriter& w) { return w.reserveU32(); }, -1, 1, "eeeeeeee"},
      {"u8At last", 3, 0, [](NetBufWriter& w) { return w.writeU8At(9, 2); }, 0, 0, "eeee09"},
      {"u8At capacity", 3, 0, [](NetBufWriter& w) { return w.writeU8At(9, 3); }, -1, 0, "eeeeee"},
      {"u16At beyond used", 4, 0, [](NetBufWriter& w) { return w.writeU16At(0x0A0B, 2); }, 0, 0, "eeee0a0b"},
      {"u16At capacity-1", 4, 0, [](NetBufWriter& w) { return w.writeU16At(1, 3); }, -1, 0, "eeeeeeee"},
      {"u16At past capacity", 4, 0, [](NetBufWriter& w) { return w.writeU16At(1, 9); }, -1, 0, "eeeeeeee"},
      {"u32At", 6, 6, [](NetBufWriter& w) { return w.writeU32At(0x01020304, 1); }, 0, 6, "ee01020304ee"},
      {"u32At short", 6, 0, [](NetBufWriter& w) { return w.writeU32At(1, 3); }, -1, 0, "eeeeeeeeeeee"},
  };
  for (const auto& c : kCases) {
    std::vector<char> buf(c.capacity, static_cast<char>(0xEE));
    NetBufWriter w(buf.data(), c.capacity);
    w.used = c.usedBefore;
    EXPECT_EQ(c.op(w), c.result) << c.what;
    EXPECT_EQ(w.used, c.usedAfter) << c.what;
    EXPECT_EQ(lmtest::Hex({buf.data(), buf.size()}), c.bytes) << c.what;
  }
}

TEST(NetBufReader, ReadsBigEndianAndRefusesWithoutMoving) {
  const char in[9] = {1, 2, 3, 4, 5, 6, 7, 8, static_cast<char>(0xFF)};
  struct Case {
    const char* what;
    uint32_t length;
    uint32_t start;  // skipped first
    std::function<int(NetBufReader&, uint64_t*)> op;
    int result;
    uint32_t positionAfter;
    uint64_t value;
  };
  const Case kCases[] = {
      {"u8", 9, 8,
       [](NetBufReader& r, uint64_t* v) {
         uint8_t x = 0;
         int rc = r.readU8(&x);
         *v = x;
         return rc;
       },
       0, 9, 0xFF},
      {"u8 empty", 9, 9,
       [](NetBufReader& r, uint64_t* v) {
         uint8_t x = 0;
         int rc = r.readU8(&x);
         *v = x;
         return rc;
       },
       -2, 9, 0},
      {"u16", 9, 0,
       [](NetBufReader& r, uint64_t* v) {
         uint16_t x = 0;
         int rc = r.readU16(&x);
         *v = x;
         return rc;
       },
       0, 2, 0x0102},
      {"u16 one left", 9, 8,
       [](NetBufReader& r, uint64_t* v) {
         uint16_t x = 0;
         int rc = r.readU16(&x);
         *v = x;
         return rc;
       },
       -2, 8, 0},
      {"u32", 9, 1,
       [](NetBufReader& r, uint64_t* v) {
         uint32_t x = 0;
         int rc = r.readU32(&x);
         *v = x;
         return rc;
       },
       0, 5, 0x02030405},
      {"u32 three left", 9, 6,
       [](NetBufReader& r, uint64_t* v) {
         uint32_t x = 0;
         int rc = r.readU32(&x);
         *v = x;
         return rc;
       },
       -2, 6, 0},
      {"u64", 9, 0, [](NetBufReader& r, uint64_t* v) { return r.readU64(v); }, 0, 8, 0x0102030405060708ull},
      {"u64 seven left", 8, 1, [](NetBufReader& r, uint64_t* v) { return r.readU64(v); }, -2, 1, 0},
      {"bytes", 9, 0,
       [](NetBufReader& r, uint64_t* v) {
         char b[3];
         int rc = r.readBytes(b, 3);
         *v = uint64_t(b[2]);
         return rc;
       },
       0, 3, 3},
      {"bytes short", 9, 7,
       [](NetBufReader& r, uint64_t*) {
         char b[3];
         return r.readBytes(b, 3);
       },
       -2, 7, 0},
      {"bytes null first", 9, 9, [](NetBufReader& r, uint64_t*) { return r.readBytes(nullptr, 3); }, -8, 9, 0},
      {"skip", 9, 0, [](NetBufReader& r, uint64_t*) { return r.skip(9); }, 0, 9, 0},
      {"skip past", 9, 2, [](NetBufReader& r, uint64_t*) { return r.skip(8); }, -2, 2, 0},
  };
  for (const auto& c : kCases) {
    NetBufReader r(in, c.length);
    ASSERT_EQ(r.skip(c.start), 0) << c.what;
    uint64_t v = 0;
    EXPECT_EQ(c.op(r, &v), c.result) << c.what;
    EXPECT_EQ(r.position(), c.positionAfter) << c.what;
    if (c.result == 0) {
      EXPECT_EQ(v, c.value) << c.what;
    }
  }
}

TEST(NetBufReader, NullInputHasNothingToRead) {
  NetBufReader r(nullptr, 10);
  uint8_t x;
  EXPECT_EQ(r.readU8(&x), -2);
  EXPECT_EQ(r.remaining(), 0u);
}

// A run of fixed fields is checked once: take and claim hand out the whole run or nothing.
TEST(NetBufCursors, TakeAndClaimGiveTheWholeRunOrNothing) {
  const char in[6] = {1, 2, 3, 4, 5, 6};
  struct Case {
    uint32_t length;  // of the input, and the writer's capacity
    uint32_t start;   // position or bytes used before
    uint32_t n;
    bool given;
  };
  const Case kCases[] = {
      {6, 0, 6, true},  {6, 2, 4, true}, {6, 2, 5, false},           {6, 6, 0, true},
      {6, 6, 1, false}, {0, 0, 0, true}, {6, 1, 0xFFFFFFFFu, false},
  };
  for (const auto& c : kCases) {
    const std::string what = std::to_string(c.start) + "+" + std::to_string(c.n) + " of " + std::to_string(c.length);
    NetBufReader r(in, c.length);
    ASSERT_EQ(r.skip(c.start), 0) << what;
    const char* p = r.take(c.n);
    EXPECT_EQ(p != nullptr, c.given) << what;
    if (p) {
      EXPECT_EQ(p, in + c.start) << what;
    }
    EXPECT_EQ(r.position(), c.given ? c.start + c.n : c.start) << what;
    if (c.given) {
      // What take gives, pass gives the caller that checked remaining() itself.
      NetBufReader checked(in, c.length);
      ASSERT_EQ(checked.skip(c.start), 0) << what;
      ASSERT_GE(checked.remaining(), c.n) << what;
      EXPECT_EQ(checked.pass(c.n), in + c.start) << what;
      EXPECT_EQ(checked.position(), c.start + c.n) << what;
    }

    std::vector<char> out(c.length + 1, static_cast<char>(0xEE));
    NetBufWriter w(out.data(), c.length);
    w.used = c.start;
    char* q = w.claim(c.n);
    EXPECT_EQ(q != nullptr, c.given) << what;
    if (q) {
      EXPECT_EQ(q, out.data() + c.start) << what;
    }
    EXPECT_EQ(w.used, c.given ? c.start + c.n : c.start) << what;
    EXPECT_EQ(out, std::vector<char>(c.length + 1, static_cast<char>(0xEE))) << "claim writes nothing: " << what;
  }
  NetBufWriter none(nullptr, 8);
  EXPECT_EQ(none.claim(0), nullptr);
}

TEST(NetBufCursors, BigEndianLoadsAndStoresOfEveryWidth) {
  char b[8];
  nrxwire::Put8(b, 0xA1);
  EXPECT_EQ(lmtest::Hex({b, 1}), "a1");
  EXPECT_EQ(nrxwire::Get8(b), 0xA1);
  nrxwire::Put16(b + 1, 0x0102);  // unaligned
  EXPECT_EQ(lmtest::Hex({b + 1, 2}), "0102");
  EXPECT_EQ(nrxwire::Get16(b + 1), 0x0102);
  nrxwire::Put32(b + 1, 0x01020304u);
  EXPECT_EQ(lmtest::Hex({b + 1, 4}), "01020304");
  EXPECT_EQ(nrxwire::Get32(b + 1), 0x01020304u);
  nrxwire::Put64(b, 0x0102030405060708ull);
  EXPECT_EQ(lmtest::Hex({b, 8}), "0102030405060708");
  EXPECT_EQ(nrxwire::Get64(b), 0x0102030405060708ull);
  char copy[8] = {};
  nrxwire::Copy(copy, b, 5);
  EXPECT_EQ(lmtest::Hex({copy, 8}), "0102030405000000");
}

TEST(OwnedBlock, ReleaseFreesOnlyOwnedBuffers) {
  char local[4];
  NetBufWriter borrowed(local, 4);
  borrowed.release();
  EXPECT_EQ(borrowed.buffer, nullptr);
  NetBufWriter owned(new char[8], 8);
  owned.owns = true;
  owned.release();  // freed here; the leak checker would report it otherwise
  EXPECT_EQ(owned.buffer, nullptr);
  EXPECT_FALSE(owned.owns);
}

}  // namespace
