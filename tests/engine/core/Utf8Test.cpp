// The one UTF-8 rule of the engine's texts: whole sequences are characters, every bad byte is
// one character of its own (U+FFFD); counting, cutting, the last character and encoding.
#include "engine/core/base/ccUTF8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

TEST(Utf8Test, ReadsWholeSequencesAndEveryBadByteAsOneCharacter) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<uint32_t> decoded;
    std::string firstTwo;
    // A byte offset, not a character index, and 0 for empty text. In the row of two, three and
    // four bytes the characters start at 0, 2 and 5, so it is 5.
    size_t lastStart;
  };
  const uint32_t R = 0xFFFD;
  // Literals such as "\xE4\xBD" "a" stay split in two because a hex escape takes in every hex
  // digit after it, and a joined \xBDa would be one escape.
  const Case kCases[] = {
      {"empty", "", {}, "", 0},
      {"ASCII", "abc", {'a', 'b', 'c'}, "ab", 2},
      {"two, three and four bytes",
       "\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80",
       {0xE9, 0x4F60, 0x1F600},
       "\xC3\xA9\xE4\xBD\xA0",
       5},
      {"a lead byte cut short",
       "\xE4\xBD"
       "a",
       {R, R, 'a'},
       "\xE4\xBD",
       2},
      {"a lead byte at the end", "a\xF0\x9F", {'a', R, R}, "a\xF0", 2},
      {"stray continuation bytes", "\x80\xBF", {R, R}, "\x80\xBF", 1},
      {"overlong forms", "\xC0\xAF\xE0\x80\xAF", {R, R, R, R, R}, "\xC0\xAF", 4},
      {"a surrogate", "\xED\xA0\x80", {R, R, R}, "\xED\xA0", 2},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, "\xF4\x90", 3},
      {"bytes no sequence starts with",
       "\xF8\xFF"
       "b",
       {R, R, 'b'},
       "\xF8\xFF",
       2},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(utf8::decode(c.text), c.decoded) << c.name;
    EXPECT_EQ(utf8::length(c.text), c.decoded.size()) << c.name;
    EXPECT_EQ(utf8::prefix(c.text, 2), c.firstTwo) << c.name;
    // A limit beyond the character count returns the text byte for byte: bad bytes are kept, not
    // rewritten as U+FFFD.
    EXPECT_EQ(utf8::prefix(c.text, 100), c.text) << c.name;
    EXPECT_EQ(utf8::lastCharacterStart(c.text), c.lastStart) << c.name;
  }
}

TEST(Utf8Test, EncodesWhatItDecodes) {
  // Apart from 0x41, these sit where the encoded length changes or ends: 0x7FF is the last of two
  // bytes, 0x800 and 0xFFFF bound three, 0x10000 and 0x10FFFF bound four.
  for (uint32_t cp : {0x41u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
    std::string text;
    utf8::append(&text, cp);
    EXPECT_EQ(utf8::decode(text), std::vector<uint32_t>{cp}) << cp;
    EXPECT_EQ(utf8::characterBytes(text, 0), text.size()) << cp;
  }
  std::string bad;
  // Neither a surrogate nor a value past 0x10FFFF can be encoded, so each becomes U+FFFD, the
  // bytes EF BF BD.
  utf8::append(&bad, 0xD800);
  utf8::append(&bad, 0x110000);
  EXPECT_EQ(bad, "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(utf8::characterBytes("a", 1), 0u);
}

}  // namespace
