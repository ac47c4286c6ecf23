// The generic tag-length-value element: wire form, owned value and refusals.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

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

// The leading form reads what element-by-element reads read: elements without a value, with
// an inline value or with heap storage, values of 0 to 10 bytes, the input cut at every length.
// Both forms start from the same elements; the leading form's count is followed by one-by-one
// reads of the rest, as the generated arrays do.
TEST(NOVATLV, LeadingFormReadsAsOneByOne) {
  const uint16_t kLengths[] = {3, 8, 0, 9, 1, 7, 8, 2, 10, 5, 8, 0};
  constexpr int kCount = sizeof kLengths / sizeof kLengths[0];
  std::string wire;
  for (int k = 0; k < kCount; ++k) {
    const uint16_t n = kLengths[k];
    wire += std::string("\x00", 1) + static_cast<char>(k + 1) + std::string("\x00", 1) + static_cast<char>(n);
    for (uint16_t i = 0; i < n; ++i) wire += static_cast<char>('a' + (k + i) % 26);
  }
  wire += "tail bytes";
  // Element k's storage before the read: none, inline, or on the heap (16 bytes).
  auto prepare = [](NOVAPARA::NOVATLV* elements) {
    for (int k = 0; k < kCount; ++k) {
      elements[k].reset();
      if (k % 3 == 1) elements[k].setValue(40, "12345", 5);
      if (k % 3 == 2) elements[k].setValue(41, "0123456789abcdef", 16);
    }
  };
  for (uint32_t cut = 0; cut <= wire.size(); ++cut) {
    SCOPED_TRACE("input of " + std::to_string(cut) + " bytes");
    NOVAPARA::NOVATLV lead[kCount];
    NOVAPARA::NOVATLV each[kCount];
    prepare(lead);
    prepare(each);
    // Where each value was stored: an element with heap storage keeps it for a short value.
    const char* leadStorage[kCount];
    const char* eachStorage[kCount];
    for (int k = 0; k < kCount; ++k) {
      leadStorage[k] = lead[k].value();
      eachStorage[k] = each[k].value();
    }
    NetBufReader rl(wire.data(), cut);
    NetBufReader re(wire.data(), cut);
    int rcLead = 0;
    int rcEach = 0;
    for (int k = NOVAPARA::NOVATLV::unpackLeading(lead, kCount, rl, 0); k < kCount && rcLead == 0; ++k)
      rcLead = lead[k].unpack(rl, 0);
    for (int k = 0; k < kCount && rcEach == 0; ++k) rcEach = each[k].unpack(re, 0);
    EXPECT_EQ(rcLead, rcEach);
    EXPECT_EQ(rl.position(), re.position());
    EXPECT_EQ(rl.torn(), re.torn());
    for (int k = 0; k < kCount; ++k) {
      SCOPED_TRACE("element " + std::to_string(k));
      EXPECT_EQ(lead[k].type(), each[k].type());
      EXPECT_EQ(lead[k].length(), each[k].length());
      ASSERT_EQ(lead[k].value() == nullptr, each[k].value() == nullptr);
      EXPECT_EQ(lead[k].value() == leadStorage[k], each[k].value() == eachStorage[k]);
      if (each[k].value() != nullptr) {
        EXPECT_EQ(std::string(lead[k].value(), lead[k].length()), std::string(each[k].value(), each[k].length()));
      }
    }
  }
}

// Values of up to 8 bytes live inside the element, longer ones on the heap: one element taking
// values of lengths that cross the line either way, set, read one by one or through the leading
// form, keeps exactly the value's bytes, and so do its copies and the element it moves to.
TEST(NOVATLV, ValuesCrossBetweenInlineAndHeapStorage) {
  const std::string bytes = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGH";
  const uint16_t kLengths[] = {0, 8, 9, 3, 40, 8, 0, 17, 1};
  enum Way { kSet, kUnpack, kLeading };
  for (const Way way : {kSet, kUnpack, kLeading}) {
    NOVAPARA::NOVATLV t[1];
    for (const uint16_t n : kLengths) {
      SCOPED_TRACE(std::to_string(way) + ": " + std::to_string(n) + " bytes");
      const std::string value = bytes.substr(n % 5, n);
      const std::string wire = std::string("\x00\x06\x00", 3) + static_cast<char>(n) + value;
      if (way == kSet) {
        t[0].setValue(6, value.data(), n);
      } else {
        NetBufReader r(wire.data(), static_cast<uint32_t>(wire.size()));
        // The leading form leaves a value its storage cannot hold to the one-by-one form, as
        // the generated arrays do.
        const int leading = way == kLeading ? NOVAPARA::NOVATLV::unpackLeading(t, 1, r, 0) : 0;
        if (leading == 0) {
          ASSERT_EQ(t[0].unpack(r, 0), 0);
        }
        EXPECT_EQ(r.position(), wire.size());
      }
      ASSERT_NE(t[0].value(), nullptr);
      EXPECT_EQ(t[0].type(), 6);
      EXPECT_EQ(std::string(t[0].value(), t[0].length()), value);
      char buf[64] = {};
      NetBufWriter w(buf, sizeof buf);
      ASSERT_EQ(t[0].pack(w, 0), 0);
      EXPECT_EQ(std::string(buf, w.used), wire);

      NOVAPARA::NOVATLV copy(t[0]);
      NOVAPARA::NOVATLV moved(std::move(copy));
      EXPECT_EQ(copy.value(), nullptr);  // NOLINT(bugprone-use-after-move): moved-from state
      EXPECT_EQ(std::string(moved.value(), moved.length()), value);
      NOVAPARA::NOVATLV assigned;
      assigned.setValue(1, bytes.data(), static_cast<uint16_t>(n == 40 ? 3 : 30));
      assigned = std::move(moved);
      EXPECT_EQ(std::string(assigned.value(), assigned.length()), value);
      NetBufWriter again(buf, sizeof buf);
      ASSERT_EQ(assigned.pack(again, 0), 0);
      EXPECT_EQ(std::string(buf, again.used), wire);
    }
  }
}

// A value set from the element's own bytes, shorter or as long, inline or on the heap.
TEST(NOVATLV, SetsValueFromItsOwnBytes) {
  for (const uint16_t n : {uint16_t{5}, uint16_t{8}, uint16_t{9}, uint16_t{20}}) {
    const std::string value = std::string("0123456789abcdefghij").substr(0, n);
    for (const uint16_t from : {uint16_t{0}, uint16_t{1}}) {
      NOVAPARA::NOVATLV t;
      t.setValue(3, value.data(), n);
      t.setValue(4, t.value() + from, static_cast<uint16_t>(n - from));
      EXPECT_EQ(std::string(t.value(), t.length()), value.substr(from)) << n << " from " << from;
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
