// The generic tag-length-value element: wire form, owned value and refusals.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "sdk/NewMsgPara/NOVATLV.h"
#include "sdk/NewMsgPara/NetBufReader.h"
#include "sdk/NewMsgPara/NetBufWriter.h"

namespace {

TEST(NOVATLV, PacksTypeLengthValueAndReadsItBack) {
  NOVAPARA::NOVATLV tlv;
  tlv.setValue(20001, "xyz", 3);
  char buf[16] = {};
  NetBufWriter w(buf, sizeof buf);
  ASSERT_EQ(tlv.pack(w, 0), 0);
  ASSERT_EQ(w.used, 7u);
  EXPECT_EQ(std::string(buf, 7), std::string("\x4e\x21\x00\x03xyz", 7));

  NOVAPARA::NOVATLV back;
  back.setValue(1, "old", 3);
  NetBufReader r(buf, 7);
  ASSERT_EQ(back.unpack(r, 5), 0);
  EXPECT_EQ(back.type(), 20001);
  EXPECT_EQ(back.length(), 3);
  EXPECT_EQ(std::string(back.value(), 3), "xyz");
  EXPECT_EQ(r.position(), 7u);
}

TEST(NOVATLV, RefusalsAndEdges) {
  char buf[16] = {};
  {
    NOVAPARA::NOVATLV fresh;  // no value: -8 even with length 0
    NetBufWriter w(buf, sizeof buf);
    EXPECT_EQ(fresh.pack(w, 1), -8);
    EXPECT_EQ(w.used, 4u);  // type and length were written before the value
  }
  {
    // A length beyond the input is refused before anything is allocated.
    const char in[6] = {0, 1, static_cast<char>(0xFF), static_cast<char>(0xFF), 'a', 'b'};
    NOVAPARA::NOVATLV t;
    NetBufReader r(in, sizeof in);
    EXPECT_EQ(t.unpack(r, 0), -2);
    EXPECT_EQ(t.value(), nullptr);
    EXPECT_EQ(r.position(), 4u);
    EXPECT_TRUE(r.torn());
  }
  {
    // An empty value round-trips.
    const char in[4] = {0, 9, 0, 0};
    NOVAPARA::NOVATLV t;
    NetBufReader r(in, sizeof in);
    ASSERT_EQ(t.unpack(r, 0), 0);
    NetBufWriter w(buf, sizeof buf);
    EXPECT_EQ(t.pack(w, 0), 0);
    EXPECT_EQ(w.used, 4u);
  }
}

// One element unpacks element after element: each value is the one read, whether the storage
// of an earlier, longer value serves or a longer one needs more; a copy takes the bytes of the
// value, not the storage.
TEST(NOVATLV, UnpacksIntoTheStorageOfEarlierValues) {
  const std::string wire = std::string(
                               "\x00\x01\x00\x06"
                               "abcdef",
                               10) +
                           std::string(
                               "\x00\x02\x00\x02"
                               "gh",
                               6) +
                           std::string("\x00\x03\x00\x00", 4) +
                           std::string(
                               "\x00\x04\x00\x08"
                               "ijklmnop",
                               12);
  const struct {
    uint16_t type;
    std::string value;
  } kExpected[] = {{1, "abcdef"}, {2, "gh"}, {3, ""}, {4, "ijklmnop"}};
  NOVAPARA::NOVATLV t;
  NetBufReader r(wire.data(), static_cast<uint32_t>(wire.size()));
  for (const auto& e : kExpected) {
    ASSERT_EQ(t.unpack(r, 0), 0) << e.type;
    EXPECT_EQ(t.type(), e.type);
    ASSERT_EQ(t.length(), e.value.size());
    ASSERT_NE(t.value(), nullptr);
    EXPECT_EQ(std::string(t.value(), t.length()), e.value);
    // Packed again, exactly its own bytes.
    char buf[16] = {};
    NetBufWriter w(buf, sizeof buf);
    ASSERT_EQ(t.pack(w, 0), 0);
    EXPECT_EQ(w.used, 4u + e.value.size());
    if (e.type == 2) {
      NOVAPARA::NOVATLV copy(t);
      EXPECT_EQ(std::string(copy.value(), copy.length()), "gh");
    }
  }
  // A value cut short leaves no value; the next one is read whole.
  const std::string cut(
      "\x00\x05\x00\x09"
      "xy",
      6);
  NetBufReader shortInput(cut.data(), static_cast<uint32_t>(cut.size()));
  EXPECT_EQ(t.unpack(shortInput, 0), -2);
  EXPECT_EQ(t.value(), nullptr);
  NetBufReader again(wire.data(), 10);
  ASSERT_EQ(t.unpack(again, 0), 0);
  EXPECT_EQ(std::string(t.value(), t.length()), "abcdef");
}

// Short values (up to 8 bytes) are read as one 8-byte copy where 8 bytes of input follow the
// header: each length reads exactly its bytes, with the input ending right after the value or
// going on, element by element and through the leading form of an array.
TEST(NOVATLV, ShortValuesReadTheirOwnBytes) {
  const std::string bytes = "ABCDEFGHIJ";
  for (uint16_t n = 0; n <= 9; ++n) {
    for (const std::string& after : {std::string(), std::string("zzzzzzzz")}) {
      SCOPED_TRACE(std::to_string(n) + " value bytes, " + std::to_string(after.size()) + " after");
      const std::string value = bytes.substr(0, n);
      const std::string element = std::string("\x00\x07\x00", 3) + static_cast<char>(n) + value;
      const std::string wire = element + after;
      NOVAPARA::NOVATLV one;
      one.setValue(9, "12345678", 8);  // storage of an earlier, longer value
      NetBufReader r(wire.data(), static_cast<uint32_t>(wire.size()));
      ASSERT_EQ(one.unpack(r, 0), 0);
      EXPECT_EQ(r.position(), element.size());
      EXPECT_EQ(one.type(), 7);
      EXPECT_EQ(std::string(one.value(), one.length()), value);
      NOVAPARA::NOVATLV copy(one);
      EXPECT_EQ(std::string(copy.value(), copy.length()), value);

      // Two elements in a row through the leading form, the second possibly at the end.
      NOVAPARA::NOVATLV array[2];
      for (auto& e : array) e.setValue(1, "0123456789abcdef", 16);
      const std::string twice = element + element + after;
      NetBufReader lead(twice.data(), static_cast<uint32_t>(twice.size()));
      ASSERT_EQ(NOVAPARA::NOVATLV::unpackLeading(array, 2, lead, 0), 2);
      EXPECT_EQ(lead.position(), 2 * element.size());
      for (const auto& e : array) EXPECT_EQ(std::string(e.value(), e.length()), value);
    }
  }
}

TEST(NOVATLV, CopiesOwnTheirBytes) {
  NOVAPARA::NOVATLV a;
  a.setValue(4, "ticket", 6);
  NOVAPARA::NOVATLV b(a);
  a.setValue(5, "zz", 2);
  EXPECT_EQ(b.type(), 4);
  EXPECT_EQ(std::string(b.value(), b.length()), "ticket");
  a = b;
  b.reset();
  EXPECT_EQ(std::string(a.value(), a.length()), "ticket");
  EXPECT_EQ(b.value(), nullptr);
}

}  // namespace
