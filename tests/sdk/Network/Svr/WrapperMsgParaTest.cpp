// The game server's wrapper message: entries as (length, position) in order, and every body
// whose entries would run past its end refused whole.
#include <gtest/gtest.h>

#include <string>

#include "sdk/Network/Svr/WrapperMsgPara.h"

namespace {

using NOVA::CWrapperMsgPara;

// The high byte goes first, so 258 becomes the bytes 1 and 2; bits above the low 16 are dropped.
std::string U16(unsigned v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; }

// A body: total length, count, then each entry as length and bytes.
std::string Body(const std::vector<std::string>& entries, int count = -1, int total = -1) {
  std::string rest;
  for (const std::string& e : entries) rest += U16(static_cast<unsigned>(e.size())) + e;
  // A negative argument asks for the true value, which leaves 0 free to be stated as a wrong count
  // or total.
  const unsigned n = count < 0 ? static_cast<unsigned>(entries.size()) : static_cast<unsigned>(count);
  // The total includes the four head bytes: "ab" and "cd" take 4 bytes each with their lengths, so
  // the body states 12.
  const unsigned length = total < 0 ? static_cast<unsigned>(rest.size() + 4) : static_cast<unsigned>(total);
  return U16(length) + U16(n) + rest;
}

TEST(WrapperMsgParaTest, ThreeEntriesInOrderPointingIntoTheInput) {
  const std::string body = Body({"first", "", "third message"});
  CWrapperMsgPara wrapper;
  ASSERT_EQ(wrapper.Unpack(body.data(), static_cast<int16_t>(body.size())), 0);
  EXPECT_EQ(wrapper.GetCount(), 3);
  EXPECT_EQ(wrapper.GetTotalLength(), body.size());
  ASSERT_EQ(wrapper.Entries().size(), 3u);
  const char* at = body.data() + 4;
  const std::string expected[] = {"first", "", "third message"};
  for (size_t i = 0; i < 3; ++i) {
    const CWrapperMsgPara::Entry& e = wrapper.Entries()[i];
    EXPECT_EQ(e.length, expected[i].size());
    EXPECT_EQ(e.data, at + 2) << "a position into the input, not a copy";
    EXPECT_EQ(std::string(e.data, e.length), expected[i]);
    // The entries start at offsets 4, 11 and 13: "first" takes 7 bytes with its length, the empty
    // entry just its 2 length bytes.
    at += 2 + e.length;
  }
  char out[8];
  int16_t length = sizeof out;
  EXPECT_EQ(wrapper.Pack(out, length), -1) << "never sent";
  EXPECT_EQ(wrapper.Clone(), nullptr);
}

TEST(WrapperMsgParaTest, BadBodiesAreRefusedWhole) {
  const std::string good = Body({"ab", "cd"});
  struct Case {
    const char* name;
    std::string body;
    int16_t length;
    bool nullInput;
    int expected;
  };
  // The good body has 12 bytes. A stated total of 8 has room for "ab" alone, and 11 cuts off the
  // last byte of "cd". A length of -5 is also below 2 but expects -1, so the sign has to be judged
  // before the shortness.
  const Case kCases[] = {
      {"length 2 or less", good, 2, false, -3},
      {"length 0", good, 0, false, -3},
      {"no input", good, 10, true, -1},
      {"negative length", good, -5, false, -1},
      {"count beyond the entries", Body({"ab"}, 2), 0, false, -2},
      {"entry length past the input", good.substr(0, good.size() - 1), 0, false, -2},
      {"entry past the stated total", Body({"ab", "cd"}, -1, 8), 0, false, -2},
      {"stated total one byte short of the last entry", Body({"ab", "cd"}, -1, 11), 0, false, -2},
      {"stated total inside its own head", Body({"ab"}, -1, 3), 0, false, -2},
      {"stated total zero", Body({"ab"}, -1, 0), 0, false, -2},
      {"body shorter than its own head", good.substr(0, 3), 0, false, -2},
  };
  for (const Case& c : kCases) {
    CWrapperMsgPara wrapper;
    // In the table a length of 0 stands for the whole body, except in the -3 cases, where the 0
    // itself is passed.
    const int16_t length = c.length != 0 || c.expected == -3 ? c.length : static_cast<int16_t>(c.body.size());
    EXPECT_EQ(wrapper.Unpack(c.nullInput ? nullptr : c.body.data(), length), c.expected) << c.name;
    // Several bodies hold a readable "ab" before the bad entry, so this fails if entries parsed
    // before the refusal are kept.
    EXPECT_TRUE(wrapper.Entries().empty()) << c.name;
    EXPECT_EQ(wrapper.GetCount(), 0) << c.name;
  }
}

}  // namespace
