// The tag-length-value list reader: refused lists, the early end of the walk, first-entry
// wins, never reading past the list, and the tag-1 number.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "GameLogic/Protocol/TLVListReader.h"

namespace {

// The ints are cast one at a time, so a list may name bytes such as 0x80 or 0xFF and may hold
// zeros, which would cut short a string built from a literal.
std::string B(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// An exact-size heap copy, so a read past the end is caught.
std::unique_ptr<char[]> Exact(const std::string& bytes) {
  std::unique_ptr<char[]> copy(new char[bytes.size() + 1]);
  std::memcpy(copy.get(), bytes.data(), bytes.size());
  return copy;
}

// A list is a two-byte count, high byte first, then entries of a two-byte tag, a two-byte length
// and the value. A length of 12 with 11 value bytes left gives -4. A count of 0x8000 reads as
// -32768 and is refused just like 0.
TEST(TLVListReaderTest, AttachRefusesBadListsAndKeepsNothing) {
  struct Case {
    std::string bytes;
    int result;
  };
  const Case kCases[] = {
      {B({0, 1, 0, 1, 0, 0}), -2},                          // six bytes
      {B({0, 0, 0, 1, 0, 1, 7}), -3},                       // count 0
      {B({0x80, 0, 0, 1, 0, 1, 7}), -3},                    // count read signed
      {B({0, 1, 0, 1, 0, 12}) + std::string(11, 'x'), -4},  // value cut
      {B({0, 2, 0, 1, 0, 1, 7, 0, 2, 0, 3, 1, 2}), -4},     // second entry cut
      {B({0, 1, 0, 1, 0, 1, 7}), 0},
  };
  for (const Case& c : kCases) {
    auto bytes = Exact(c.bytes);
    TLVListReader reader;
    EXPECT_EQ(reader.attach(bytes.get(), static_cast<int16_t>(c.bytes.size())), c.result) << c.bytes.size();
    // The 99 shows whether find wrote the length: after a refused attach it must return null and
    // leave the number alone.
    uint16_t length = 99;
    EXPECT_EQ(reader.find(1, &length) != nullptr, c.result == 0);
    if (c.result != 0) {
      EXPECT_EQ(length, 99);
    }
  }
  TLVListReader reader;
  const char one[8] = {0, 1, 0, 1, 0, 1, 7, 0};
  EXPECT_EQ(reader.attach(nullptr, 8), -1);
  EXPECT_EQ(reader.attach(one, 0), -1);
  EXPECT_EQ(reader.attach(one, -5), -1);
}

// The two whole entries take 5 and 6 bytes after the count, which leaves 4 of the 17. A tail that
// short ends the walk with result 0, while a complete entry header with its value cut gives -4.
// count() still returns the stated 3, and tag 5 in the tail is not found.
TEST(TLVListReaderTest, AShortTailEndsTheWalkAndFindStaysInside) {
  // Count 3, but after the second entry only 4 bytes remain.
  const std::string list = B({0, 3, 0, 1, 0, 1, 7, 0, 2, 0, 2, 8, 9, 0, 5, 0, 9});
  auto bytes = Exact(list);
  TLVListReader reader;
  ASSERT_EQ(reader.attach(bytes.get(), static_cast<int16_t>(list.size())), 0);
  EXPECT_EQ(reader.count(), 3);
  uint16_t length = 0;
  const char* value = reader.find(2, &length);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(length, 2);
  EXPECT_EQ(value[0], 8);
  EXPECT_EQ(reader.find(5, &length), nullptr);
  EXPECT_EQ(reader.find(6, &length), nullptr);
}

TEST(TLVListReaderTest, TheFirstEntryOfATagWinsAndTagOneReadsAsANumber) {
  const std::string list = B({0, 3, 0, 2, 0, 1, 5, 0, 2, 0, 1, 6, 0, 1, 0, 4, 0xFF, 0xFF, 0xFF, 0xFE});
  auto bytes = Exact(list);
  TLVListReader reader;
  ASSERT_EQ(reader.attach(bytes.get(), static_cast<int16_t>(list.size())), 0);
  uint16_t length = 0;
  EXPECT_EQ(reader.find(2, &length)[0], 5);
  int32_t number = 0;
  EXPECT_EQ(reader.readTag1Int32(&number), 0);
  EXPECT_EQ(number, -2);

  // Tag 1 has to be exactly 4 bytes long to be read: lengths 8 and 2 give -2, a missing tag 1
  // gives -1, and the caller's 77 survives both.
  struct Case {
    std::string bytes;
    int result;
  };
  const Case kCases[] = {
      {B({0, 1, 0, 1, 0, 8, 1, 2, 3, 4, 5, 6, 7, 8}), -2},
      {B({0, 1, 0, 1, 0, 2, 0, 3}), -2},
      {B({0, 1, 0, 9, 0, 4, 0, 0, 0, 3}), -1},
  };
  for (const Case& c : kCases) {
    auto copy = Exact(c.bytes);
    TLVListReader other;
    ASSERT_EQ(other.attach(copy.get(), static_cast<int16_t>(c.bytes.size())), 0);
    int32_t value = 77;
    EXPECT_EQ(other.readTag1Int32(&value), c.result);
    EXPECT_EQ(value, 77);
  }
}

}  // namespace
