// Reading a typed chat's bytes: the uin, the flags and marker that give its kind, and the text,
// never past the notification's length or its data block.
#include "Display/InGameMain/TableTextChat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/Event/Param/LMEventParamUIChatMsgParamRsp.h"

namespace {

// Builds the 11-byte header and puts the text straight after it. The uin fills bytes 0 to 3 and
// the flags bytes 5 to 8, both in the host's byte order; bytes 4, 9 and 10 stay zero. No NUL is
// added after the text, so a case that needs one appends it itself.
std::string TextChatBytes(uint32_t uin, uint32_t flags, const std::string& text) {
  std::string out(11, '\0');
  std::memcpy(&out[0], &uin, 4);
  std::memcpy(&out[5], &flags, 4);
  return out + text;
}

TEST(TableTextChatTest, KindsAndShownLines) {
  struct Case {
    uint32_t uin;
    uint32_t flags;
    const char* text;
    int kind;
    bool shown;
  };
  // Bits 0x40 and 0x10 give kind 1 only together; either alone stays kind 0. 0x40000 wins over
  // 0x20000, so 0x60000 is 16, not 18. With uin 0 a line of four characters is hidden and one of
  // five shows, while uin 7 shows even "hi".
  const Case cases[] = {
      {7, 0, "hi", 0, true},
      {0, 0, "abcd", 0, false},
      {0, 0, "abcde", 0, true},
      {7, 0x10000, "hi", 3, false},
      {7, 0x50, "hi", 1, false},
      {7, 0x40, "hi", 0, true},
      {7, 0x40 | 0x10000, "hi", 3, false},
      {7, 0x40000, "hi", 16, false},
      {7, 0x20000, "hi", 18, false},
      {7, 0x60000, "hi", 16, false},
      {7, 0x10, "hi", 0, true},
  };
  for (const Case& c : cases) {
    const std::string bytes = TextChatBytes(c.uin, c.flags, c.text) + std::string(1, '\0');
    NDisplay::TableTextChat chat;
    ASSERT_TRUE(NDisplay::TableTextChat::read(bytes.data(), static_cast<int>(bytes.size()), 1024, &chat)) << c.flags;
    EXPECT_EQ(chat.uUin, c.uin);
    EXPECT_EQ(chat.strText, c.text);
    EXPECT_EQ(chat.kind(), c.kind) << std::hex << c.flags;
    EXPECT_EQ(chat.isShown(), c.shown) << std::hex << c.flags << " " << c.text;
  }
}

TEST(TableTextChatTest, ReadsWithinTheLengthAndTheBlock) {
  struct Case {
    const char* what;
    std::string bytes;
    int length;
    int capacity;
    bool read;
    std::string text;
  };
  const std::string header = TextChatBytes(9, 0, "");
  // The text gets what is left of the smaller of length and capacity after the 11 header bytes:
  // length 14 leaves 3 ("abc"), capacity 15 leaves 4 ("abcd") though the length says 3000. It
  // stops at a NUL or after 1023 bytes, and an empty result counts as a failed read.
  const Case cases[] = {
      {"no text", header, 11, 1024, false, ""},
      {"an empty text", header + std::string(1, '\0'), 12, 1024, false, ""},
      {"a negative length", header + "abc", -5, 1024, false, ""},
      {"the length cuts the text", header + "abcdef", 14, 1024, true, "abc"},
      {"a NUL ends the text", header + std::string("ab\0cd", 5), 16, 1024, true, "ab"},
      {"a length past the block", header + "abcdef", 3000, 15, true, "abcd"},
      {"no NUL within 1023 bytes", header + std::string(1100, 'x'), 1111, 2000, true, std::string(1023, 'x')},
  };
  for (const Case& c : cases) {
    NDisplay::TableTextChat chat;
    EXPECT_EQ(NDisplay::TableTextChat::read(c.bytes.data(), c.length, c.capacity, &chat), c.read) << c.what;
    if (c.read) {
      EXPECT_EQ(chat.strText, c.text) << c.what;
    }
  }
  NDisplay::TableTextChat chat;
  EXPECT_FALSE(NDisplay::TableTextChat::read(nullptr, 40, 40, &chat));

  // A notification that claims more than its block holds reads the block only.
  NLogic::LMEventParamUIChatMsgParamRsp param;
  // Fills the block to its last byte with no NUL, so only the block's size can stop the read: 1024
  // - 11 = 1013 characters.
  const std::string full = TextChatBytes(9, 0, std::string(1024 - 11, 'y'));
  std::memcpy(param.acData, full.data(), sizeof param.acData);
  param.shDataLen = 30000;
  ASSERT_TRUE(NDisplay::TableTextChat::read(param, &chat));
  EXPECT_EQ(chat.strText, std::string(1013, 'y'));
}

}  // namespace
