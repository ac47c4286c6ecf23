// Tests of StringUtil: number texts, splitting, URL encoding, GBK <-> UTF-8, display texts and
// both formatters (the checked one against hostile texts).
#include "framework/StringUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>

namespace {

// Makes byte strings readable in failure messages: "\xB0\xA1" becomes "B0 A1". The loop variable
// is unsigned because a negative char would give a negative index into kHex.
std::string hex(const std::string& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

TEST(StringUtilNumbers, DecimalTexts) {
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would not be an int expression.
  EXPECT_EQ(StringUtil::intToString(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(StringUtil::intToString(42), "42");
  // The cast turns -1 into the largest 32-bit value, so the text must be that of an unsigned
  // number, without a sign.
  EXPECT_EQ(StringUtil::intToDecimalString(static_cast<uint32_t>(-1)), "4294967295");
  EXPECT_EQ(StringUtil::int64ToString(INT64_MIN), "-9223372036854775808");
  struct Case {
    int value;
    const char* text;
  };
  // A zero goes in front of the listed values below 10, the negative one included, so -3 gives
  // "0-3". Longer numbers are not cut.
  const Case kCases[] = {{10, "10"}, {0, "00"}, {5, "05"}, {-3, "0-3"}, {123, "123"}};
  for (const auto& c : kCases) EXPECT_EQ(StringUtil::twoDigitString(c.value), c.text) << c.value;
}

TEST(StringUtilNumbers, ToUInt) {
  struct Case {
    const char* text;
    uint32_t value;
  };
  // Leading white space and one sign are accepted, and reading stops at the first character that
  // is no digit. Small negative numbers wrap modulo 2^32, so "-2" gives 4294967294, while anything
  // out of range becomes 4294967295. In "- 5" the space after the sign ends the number before it
  // starts, which gives 0.
  const Case kCases[] = {
      {"42", 42},
      {"  \t\n42", 42},
      {"+7", 7},
      {"-1", 4294967295u},
      {"-2", 4294967294u},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"4294967295", 4294967295u},
      {"4294967296", 4294967295u},
      {"99999999999999999999999", 4294967295u},
      {"-99999999999", 4294967295u},
      {"- 5", 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(StringUtil::toUInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(StringUtilNumbers, LargeNumberUnits) {
  // The units are GBK bytes, not UTF-8, so the result must go through gbkToUtf8 before UTF-8 code
  // shows it. In the cases they stand for 10^4, 10^8 and 10^3, in this order.
  const std::string wan = "\xCD\xF2", yi = "\xD2\xDA", qian = "\xC7\xA7";
  struct Case {
    int64_t value;
    std::string text;
  };
  // From 10^4 up the quotient keeps six significant digits: 99999999 / 10^4 = 9999.9999 is shown
  // as 10000, and 123456789 / 10^8 as 1.23457. Between 0 and 9999 only whole thousands get a unit,
  // so 2500 stays as it is. Negative values are divided by 1000 and truncated toward zero, which
  // turns -1500 into -1 and -999 into 0.
  const Case kCases[] = {
      {9999, "9999"},
      {10000, "1" + wan},
      {12345, "1.2345" + wan},
      {99999999, "10000" + wan},
      {100000000, "1" + yi},
      {123456789, "1.23457" + yi},
      {5000, "5" + qian},
      {3000, "3" + qian},
      {2500, "2500"},
      {0, "0" + qian},
      {-1500, "-1" + qian},
      {-999, "0" + qian},
      {INT64_MAX, "9.22337e+10" + yi},
  };
  for (const auto& c : kCases) EXPECT_EQ(StringUtil::formatLargeNumber(c.value), c.text) << c.value;
  // Shown through the UTF-8 conversion, the units are the familiar characters.
  EXPECT_EQ(StringUtil::gbkToUtf8(StringUtil::formatLargeNumber(10000)), "1\xE4\xB8\x87");
}

TEST(StringUtilText, Split) {
  struct Case {
    std::string text;
    std::string delimiter;
    std::vector<std::string> pieces;
  };
  // Empty pieces are dropped, so ",,," gives nothing. A single space as delimiter also splits at a
  // tab. A longer delimiter is matched as a whole, and an empty one returns the text in one piece.
  const Case kCases[] = {
      {"a,b,,c,", ",", {"a", "b", "c"}}, {",,,", ",", {}},
      {"a\tb c", " ", {"a", "b", "c"}},  {"x::y::::z", "::", {"x", "y", "z"}},
      {"single", ";", {"single"}},       {"", ",", {}},
      {"whole", "", {"whole"}},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> out;
    StringUtil::split(c.text, c.delimiter, out);
    EXPECT_EQ(out, c.pieces) << '"' << c.text << "\" at \"" << c.delimiter << '"';
  }
  // split appends to the vector, unlike splitUtf8Chars below, which replaces the contents. A
  // caller that reuses a vector has to clear it first.
  std::vector<std::string> out = {"kept"};
  StringUtil::split("1 2", " ", out);
  EXPECT_EQ(out, (std::vector<std::string>{"kept", "1", "2"}));
}

TEST(StringUtilText, UrlEncode) {
  struct Case {
    std::string text;
    std::string encoded;
  };
  // Encoding works byte by byte with upper-case hex digits, so the two bytes of U+00E9 give two
  // escapes, and a space becomes %20 rather than a plus sign. The text with a NUL is built with an
  // explicit length, because a plain literal would end at the NUL.
  const Case kCases[] = {
      {"azAZ09", "azAZ09"},
      // The marks other encoders keep are encoded too: only letters and digits pass.
      {"-_.~", "%2D%5F%2E%7E"},
      {"a b", "a%20b"},
      {"\xC3\xA9", "%C3%A9"},
      {"a+b/c?d=e&f%", "a%2Bb%2Fc%3Fd%3De%26f%25"},
      {std::string("\0\xFF", 2), "%00%FF"},
  };
  for (const auto& c : kCases) EXPECT_EQ(StringUtil::urlEncode(c.text), c.encoded) << hex(c.text);
  // Bytes named to pass do, the rest (NUL too) are encoded as before.
  EXPECT_EQ(StringUtil::urlEncode(std::string("a-_.~ &\0", 8), "-_."), "a-_.%7E%20%26%00");
  // An empty list of passing bytes acts like no list: the hyphen is still encoded.
  EXPECT_EQ(StringUtil::urlEncode("a-b", ""), "a%2Db");
}

// A pair needs a lead byte from 0x81 to 0xFE and a trail byte from 0x40 to 0xFE other than 0x7F.
// Bytes that form no pair are copied unchanged, and codes without a standard character go to the
// private use area, which lets them be converted back.
TEST(StringUtilGbk, KnownPairs) {
  struct Case {
    std::string gbk;
    std::string utf8;
  };
  const Case kCases[] = {
      {"\xA1\xA4", "\xC2\xB7"},                                // U+00B7
      {"\xB0\xA1", "\xE5\x95\x8A"},                            // U+554A
      {"A\xB0\xA1z", "A\xE5\x95\x8Az"}, {"ab\x81", "ab\x81"},  // a lone lead byte at the end is copied
      {"\x80\xFF", "\x80\xFF"},                                // bytes that start no pair are copied
      {"\x81\x7F", "\x81\x7F"},                                // 0x7F is no trail byte
      {"\xAA\xA1", "\xEE\x80\x80"},                            // first user-defined code: U+E000
      {"\xA1\x40", "\xEE\x93\x86"},                            // U+E4C6
      {"\xA2\xAB", "\xEE\x9D\xA6"},                            // first unassigned code: U+E766
      {"\xFE\xA0", "\xEE\xA1\xA4"},                            // last unassigned code: U+E864
  };
  for (const auto& c : kCases) EXPECT_EQ(hex(StringUtil::gbkToUtf8(c.gbk)), hex(c.utf8)) << hex(c.gbk);
}

// A complete sequence without a GBK code becomes one question mark, however many bytes it has,
// while broken sequences are copied byte for byte. The euro sign does not come back: it turns into
// the byte 0x80, which gbkToUtf8 copies as it is.
TEST(StringUtilGbk, Utf8ToGbk) {
  struct Case {
    std::string utf8;
    std::string gbk;
  };
  const Case kCases[] = {
      {"\x41\xE5\x95\x8A", "\x41\xB0\xA1"},
      {"\xC2\xB7", "\xA1\xA4"},
      {"\xE0\xB8\x81", "?"},             // U+0E01 has no GBK code
      {"\xF0\x9F\x98\x80", "?"},         // an emoji above U+FFFF
      {"x\xE5\x95", "x\xE5\x95"},        // a sequence cut by the end is copied
      {"\x95\x8A", "\x95\x8A"},          // continuation bytes without lead
      {"\xE5\x41\x42", "\xE5\x41\x42"},  // a lead whose followers are ASCII keeps them
      {"\xC1\x81", "?"},                 // an over-long "A" is not an "A"
      {"\xE2\x82\xAC", "\x80"},          // the euro sign has a one-byte code
      {"\xEE\x80\x80", "\xAA\xA1"},      // private use back to the user-defined area
  };
  for (const auto& c : kCases) EXPECT_EQ(hex(StringUtil::utf8ToGbk(c.utf8)), hex(c.gbk)) << hex(c.utf8);
}

// Goes through the whole double-byte range: 126 lead bytes times 190 trail bytes (191 without
// 0x7F) make the 23940 codes counted at the end. The count guards against loop bounds that skip
// part of the range.
TEST(StringUtilGbk, EveryDoubleByteCodeRoundTrips) {
  std::set<std::string> seen;
  int codes = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      ++codes;
      const std::string gbk = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::string utf8 = StringUtil::gbkToUtf8(gbk);
      // Two or three bytes are what UTF-8 needs for characters from U+0080 to U+FFFF, so each pair
      // must become exactly one such character.
      ASSERT_TRUE(utf8.size() == 2 || utf8.size() == 3) << hex(gbk) << " -> " << hex(utf8);
      // 0xC2 is the smallest lead byte of a well-formed multi-byte sequence. A pair that was
      // merely copied, such as 81 40, has the right size but fails here.
      ASSERT_GE(static_cast<unsigned char>(utf8[0]), 0xC2) << hex(gbk);
      ASSERT_EQ(StringUtil::utf8ToGbk(utf8), gbk) << hex(gbk) << " -> " << hex(utf8);
      // insert reports false in second when the text is already in the set.
      ASSERT_TRUE(seen.insert(utf8).second) << "two codes share " << hex(utf8);
    }
  }
  EXPECT_EQ(codes, 23940);
}

// A length of -1 means that the input ends at its NUL, and any other length is taken in bytes. A
// null input or a length of 0 returns 0 and leaves the output as it was.
TEST(StringUtilGbk, CharsAndBufferForms) {
  std::string out = "untouched";
  EXPECT_EQ(StringUtil::gbkToUtf8Chars(out, "\xB0\xA1", 0), 0);
  EXPECT_EQ(StringUtil::gbkToUtf8Chars(out, nullptr, -1), 0);
  EXPECT_EQ(out, "untouched");
  // The literal is split because a hex escape takes in all hex digits that follow, and the "a"
  // would join \xA1. The result is 3 bytes for the pair plus 1 for the letter; the "b" behind the
  // NUL is not read.
  EXPECT_EQ(StringUtil::gbkToUtf8Chars(out,
                                       "\xB0\xA1"
                                       "a\0b",
                                       -1),
            4);
  EXPECT_EQ(out,
            "\xE5\x95\x8A"
            "a");
  // With an explicit length the NUL is an ordinary byte and is converted along with the rest.
  EXPECT_EQ(StringUtil::gbkToUtf8Chars(out, "a\0b", 3), 3);
  EXPECT_EQ(out, std::string("a\0b", 3));

  // Without a buffer the call only measures: two pairs of 3 bytes each make 6. The size leaves no
  // room for a terminator.
  EXPECT_EQ(StringUtil::gbkToUtf8Buffer(nullptr, 0, "\xB0\xA1\xB0\xA1", -1), 6);
  // Filled with a marker so that a byte written past the result would show.
  char buf[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
  EXPECT_EQ(StringUtil::gbkToUtf8Buffer(buf, 8, "\xB0\xA1", -1), 3);
  EXPECT_EQ(std::string(buf, 4), "\xE5\x95\x8A#");  // no terminating zero
  // A character that does not fit whole is left out.
  EXPECT_EQ(StringUtil::gbkToUtf8Buffer(buf, 5, "\xB0\xA1\xB0\xA1", -1), 3);
  EXPECT_EQ(StringUtil::gbkToUtf8Buffer(buf, 8, "x", 0), 0);

  // The opposite direction keeps the same rules for the lengths 0 and -1.
  out = "untouched";
  EXPECT_EQ(StringUtil::utf8ToGbkChars(out, "\xE5\x95\x8A", 0), 0);
  EXPECT_EQ(out, "untouched");
  EXPECT_EQ(StringUtil::utf8ToGbkChars(out, "\xE5\x95\x8A", -1), 2);
  EXPECT_EQ(out, "\xB0\xA1");
}

TEST(StringUtilDisplay, TrimAndCutGbk) {
  struct Case {
    std::string text;
    int limit;
    std::string result;
  };
  // Spaces at both ends go first, then the text is cut to the limit in bytes without splitting a
  // pair: with limit 3, two pairs of 2 bytes keep only the first. A text made up of spaces and a
  // limit of 0 both leave the string unchanged.
  const Case kCases[] = {
      {"  abc  ", 10, "abc"},
      {"\xB0\xA1\xB0\xA1", 3, "\xB0\xA1"},
      {"\xB0\xA1\xB0\xA1", 4, "\xB0\xA1\xB0\xA1"},
      {"a\xB0\xA1", 2, "a"},
      {"abcdef", 4, "abcd"},
      {"   ", 2, "   "},
      {"  x ", 0, "  x "},
      {"", 5, ""},
      {"\tx\t", 1, "\t"},  // only the space character is trimmed
  };
  for (const auto& c : kCases) {
    std::string text = c.text;
    StringUtil::trimAndCutGbk(text, c.limit);
    EXPECT_EQ(hex(text), hex(c.result)) << hex(c.text) << " limit " << c.limit;
  }
}

// Null, empty, spaces and tabs count as blank. A line feed does not, so this is narrower than the
// usual idea of white space.
TEST(StringUtilDisplay, BlankTexts) {
  EXPECT_TRUE(StringUtil::isBlank(nullptr));
  EXPECT_TRUE(StringUtil::isBlank(""));
  EXPECT_TRUE(StringUtil::isBlank(" \t "));
  EXPECT_FALSE(StringUtil::isBlank(" a"));
  EXPECT_FALSE(StringUtil::isBlank("\n"));
}

TEST(StringUtilDisplay, StripTrailingTags) {
  struct Case {
    std::string text;
    std::string result;
  };
  // A tag is a slash directly followed by <, one letter, an equals sign, a value and >. Tags are
  // removed from the end one after another, along with spaces behind them, so "name/<c=1>/<b=2>  "
  // becomes "name". A tag with other text behind it stays.
  const Case kCases[] = {
      {"name/<c=FF0000>", "name"},
      {"name/<c=1>/<b=2>  ", "name"},
      {"a/<c=x y>", "a"},
      {"plain", "plain"},
      {"ends>", "ends>"},
      {"x/<cc=1>", "x/<cc=1>"},
      {"x/ <c=1>", "x/ <c=1>"},
      {"/<c=1>", ""},
      {"", ""},
      {"x/<c=1>y", "x/<c=1>y"},
  };
  for (const auto& c : kCases) {
    std::string text = c.text;
    StringUtil::stripTrailingTags(text);
    EXPECT_EQ(text, c.result) << '"' << c.text << '"';
  }
}

TEST(StringUtilDisplay, EmojiAndDash) {
  struct Case {
    std::string text;
    std::string blanked;
    std::string shown;
  };
  // Each emoji or private-use character becomes a single space, not one space per byte. The
  // display form shows "--" when only blanks remain, so a lone emoji or a tab gives the dash.
  // Incomplete sequences are copied, since they cannot be recognised as a character.
  const Case kCases[] = {
      {"\xF0\x9F\x98\x80", " ", "--"},  // U+1F600
      {"", "", "--"},
      {"\t", "\t", "--"},
      {"a\xE2\x98\xBA"
       "b",
       "a b", "a b"},                                                // U+263A
      {"\xE4\xB8\xAD", "\xE4\xB8\xAD", "\xE4\xB8\xAD"},              // U+4E2D stays
      {"\xEE\x80\x81", " ", "--"},                                   // U+E001
      {"\xF0\x9F\x98", "\xF0\x9F\x98", "\xF0\x9F\x98"},              // cut sequence copied
      {"\xF0\x41\x42\x43", "\xF0\x41\x42\x43", "\xF0\x41\x42\x43"},  // ASCII after a lead kept
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(hex(StringUtil::blankOutEmoji(c.text)), hex(c.blanked)) << hex(c.text);
    EXPECT_EQ(hex(StringUtil::displayTextOrDash(c.text)), hex(c.shown)) << hex(c.text);
  }
  // The result is limited to 1024 bytes, so a longer text is cut even when it has nothing to blank
  // out.
  EXPECT_EQ(StringUtil::blankOutEmoji(std::string(2000, 'x')).size(), 1024u);
}

TEST(StringUtilDisplay, SplitAndTruncateUtf8) {
  struct SplitCase {
    std::string text;
    std::vector<std::string> chars;
  };
  // A stray continuation byte becomes a piece of its own, but a sequence cut off by the end of the
  // text is dropped. Joining the pieces therefore need not give the original text.
  const SplitCase kSplits[] = {
      {"a\xE4", {"a"}},
      {"a\xE4\xB8\xAD"
       "b",
       {"a", "\xE4\xB8\xAD", "b"}},
      {"\x80x", {"\x80", "x"}},
      {"\xF0\x9F\x98\x80", {"\xF0\x9F\x98\x80"}},
      {"", {}},
  };
  for (const auto& c : kSplits) {
    // Starts with an old entry to show that splitUtf8Chars replaces the contents of the vector.
    std::vector<std::string> out = {"old"};
    StringUtil::splitUtf8Chars(c.text, out);
    EXPECT_EQ(out, c.chars) << hex(c.text);
  }

  struct TruncCase {
    std::string text;
    int limit;
    bool ellipsis;
    std::string result;
  };
  // The dots count toward the limit when there is room: limit 10 keeps 7 letters plus 3 dots. With
  // limit 3 the three letters stay and the dots are added on top. The dots also follow a text that
  // fits, as "abc" with limit 10 shows.
  const TruncCase kTruncs[] = {
      {"abcdefghijkl", 10, true, "abcdefg..."},
      {"abc", 10, true, "abc..."},
      {"abcdefghijkl", 3, true, "abc..."},
      {"abcdefghijkl", 10, false, "abcdefghij"},
      {"\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD", 4, true, "\xE4\xB8\xAD..."},
      {"abc", -1, false, ""},
  };
  for (const auto& c : kTruncs) {
    std::string text = c.text;
    // The return value matches the ellipsis flag in each case and does not tell whether anything
    // was cut.
    EXPECT_EQ(StringUtil::truncateWithEllipsis(text, c.limit, c.ellipsis), c.ellipsis);
    EXPECT_EQ(text, c.result) << c.text << " limit " << c.limit;
  }
}

// Cutting to a byte budget on character boundaries, with and without a mark.
TEST(StringUtilDisplay, CutUtf8ToByteBudgetWithSuffix) {
  const std::string zhong = "\xE4\xB8\xAD";  // one 3-byte character
  struct Case {
    std::string text;
    int budget;
    std::string suffix;
    std::string result;
  };
  // The budget covers the kept text and not the mark, so "abcdef" with budget 3 ends up 5 bytes
  // long as "abc..". A caller with a fixed buffer must add the length of the mark.
  const Case kCases[] = {
      {"abcdef", 6, "..", "abcdef"},  // exactly the budget: untouched, no mark
      {"abcdef", 9, "..", "abcdef"},
      {"abcdef", 3, "..", "abc.."},                          // ASCII cut at the budget
      {zhong + zhong + zhong, 5, "~", zhong + "~"},          // a character never split
      {zhong + zhong + zhong, 6, "~", zhong + zhong + "~"},  // a character ending at the budget stays
      {zhong + zhong + zhong, 2, "~", "~"},
      {"a" + zhong, 3, "~", "a~"},  // the next character would pass it
      {"abc", -1, "..", ".."},      // a negative budget keeps only the mark
      {"abcdef", 0, "", ""},
      {"abcdef", 4, "", "abcd"},                           // no mark wanted
      {"", -5, "x", ""},                                   // nothing cut from an empty text: no mark
      {"\xF0\x9F\x98\x80z", 4, "|", "\xF0\x9F\x98\x80|"},  // a 4-byte character kept whole
      {"\x80\x80\x80\x80", 2, "|", "|"},                   // stray continuation bytes start nothing
  };
  for (const auto& c : kCases) {
    std::string text = c.text;
    // True is returned for an untouched text as well, so it is no sign of a cut.
    EXPECT_TRUE(StringUtil::cutUtf8StringWithSuffix(text, c.budget, c.suffix));
    EXPECT_EQ(text, c.result) << hex(c.text) << " budget " << c.budget;
  }
}

// Arguments of the wrong width on purpose: the formatter must convert them as printf does.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wformat"
#endif
TEST(StringUtilFormat, PrintfSubset) {
  char buf[64];
  struct Case {
    std::string result;
    int length;
  };
  // Copies the shared buffer right after its own format call. The entries of a braced list are
  // evaluated from left to right, so each copy is taken before the next call overwrites the
  // buffer.
  auto run = [&](int n) { return Case{std::string(buf), n}; };
  const char* volatile nullText = nullptr;  // hidden from the compiler's format check
  // Ties round away from zero (2.25 gives 2.3, 2.5 gives 3), and more than nine decimals are cut
  // to nine. The # flag adds no prefix, and h keeps 16 bits: 70000 - 65536 = 4464. %e and %g print
  // nothing but still take their arguments; otherwise %d would not read the 9.
  const std::pair<Case, std::string> kCases[] = {
      {run(StringUtil::format(buf, sizeof buf, "%5.1f", 2.25)), "  2.3"},
      {run(StringUtil::format(buf, sizeof buf, "%.2f", 1.05)), "1.05"},
      {run(StringUtil::format(buf, sizeof buf, "%f", 1.9999999999)), "2.000000"},
      {run(StringUtil::format(buf, sizeof buf, "%.0f|%.12f", 2.5, 0.5)), "3|0.500000000"},
      {run(StringUtil::format(buf, sizeof buf, "%08.3f", -3.14159)), "-003.142"},
      {run(StringUtil::format(buf, sizeof buf, "%s", nullText)), "<NULL>"},
      {run(StringUtil::format(buf, sizeof buf, "%.3s|%-4s|%4s", "abcdef", "ab", "ab")), "abc|ab  |  ab"},
      {run(StringUtil::format(buf, sizeof buf, "%05d|%-5d|%+d|% d", -42, 7, 3, 4)), "-0042|7    |+3| 4"},
      {run(StringUtil::format(buf, sizeof buf, "%.4d|%x|%X|%o|%#x", 7, 255, 255, 8, 16)), "0007|ff|FF|10|10"},
      {run(StringUtil::format(buf, sizeof buf, "%u|%hd|%hu", -1, 70000, 70000)), "4294967295|4464|4464"},
      {run(StringUtil::format(buf, sizeof buf, "%lld|%llu", static_cast<long long>(INT64_MIN), ~0ULL)),
       "-9223372036854775808|18446744073709551615"},
      {run(StringUtil::format(buf, sizeof buf, "%zu|%ld", static_cast<size_t>(12), -5L)), "12|-5"},
      {run(StringUtil::format(buf, sizeof buf, "%*d|%-*d|%.*s", 4, 1, 3, 2, 2, "xyz")), "   1|2  |xy"},
      {run(StringUtil::format(buf, sizeof buf, "%*d|", -3, 9)), "9  |"},
      {run(StringUtil::format(buf, sizeof buf, "%c%c|100%%", 'o', 'k')), "ok|100%"},
      {run(StringUtil::format(buf, sizeof buf, "%e%g|%d", 1.5, 2.5, 9)), "|9"},
      {run(StringUtil::format(buf, sizeof buf, "%p", reinterpret_cast<void*>(0xbeef))), "beef"},
  };
  for (const auto& [got, want] : kCases) {
    EXPECT_EQ(got.result, want);
    // The returned length counts the characters written without the terminating NUL.
    EXPECT_EQ(got.length, static_cast<int>(want.size())) << want;
  }
}
#ifdef __clang__
#pragma clang diagnostic pop
#endif

TEST(StringUtilFormat, CutAtBufferSize) {
  char buf[8] = "#######";
  // Returns what was stored, not the length the full text would need as snprintf does: 5 digits in
  // 4 bytes leave 3 digits and the NUL. The result alone does not show that the text was cut.
  EXPECT_EQ(StringUtil::format(buf, 4, "%d", 12345), 3);
  EXPECT_STREQ(buf, "123");
  EXPECT_EQ(buf[4], '#');  // nothing beyond the given size
  // One byte has room for the terminator only.
  EXPECT_EQ(StringUtil::format(buf, 1, "abc"), 0);
  EXPECT_STREQ(buf, "");
  buf[0] = '#';
  // With size 0 not even a terminator is written, so the buffer must not be read as a string
  // afterwards.
  EXPECT_EQ(StringUtil::format(buf, 0, "abc"), 0);
  EXPECT_EQ(buf[0], '#');
  // A huge width is cut by the buffer, not allocated.
  char small[16];
  EXPECT_EQ(StringUtil::format(small, sizeof small, "%999999999d", 5), 15);
  EXPECT_EQ(std::string(small), std::string(15, ' '));
}

TEST(StringUtilFormat, PercentNStoresNothing) {
  char buf[32];
  int count = -7;
  // %n takes its pointer argument without writing through it. If it were not taken, %d would print
  // part of the pointer instead of 5.
  const int n = StringUtil::format(buf, sizeof buf, "ab%n|%d", &count, 5);
  EXPECT_EQ(std::string(buf), "ab|5");  // the arguments after %n stay in step
  EXPECT_EQ(n, 4);
  // -7 cannot be a character count, so any store through the pointer would show.
  EXPECT_EQ(count, -7);
}

TEST(StringUtilFormat, CheckedFormatterFillsDeclaredValues) {
  const std::string name = "Lee";
  struct Case {
    std::string result;
    std::string want;
  };
  // The values carry their own types, so their width does not depend on the text: %d prints all 64
  // bits of ~0ULL, while an int of -1 under %u gives 4294967295. Values left over after the last
  // placeholder are ignored.
  const Case kCases[] = {
      {StringUtil::formatText("%d gold for %s", {120, name}), "120 gold for Lee"},
      {StringUtil::formatText("%5d|%-4s|%05.1f|%x", {42, "ab", 2.25, 255}), "   42|ab  |002.3|ff"},
      {StringUtil::formatText("%u %x", {-1, -1}), "4294967295 ffffffff"},
      {StringUtil::formatText("%lld %d", {static_cast<long long>(INT64_MIN), 3LL}), "-9223372036854775808 3"},
      {StringUtil::formatText("%d", {~0ULL}), "18446744073709551615"},
      {StringUtil::formatText("%.2s%c", {"xyz", 'Q'}), "xyQ"},
      {StringUtil::formatText("100%% %s", {static_cast<const char*>(nullptr)}), "100% <NULL>"},
      {StringUtil::formatText("no placeholders", {1, 2}), "no placeholders"},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.result, c.want);
}

// A placeholder takes the next unused value of its own kind, which is why "%s %d" gives "Lee 7"
// although the integer was passed first. One that finds no such value, or is not supported, is
// printed as it stands. Widths are accepted up to 64, so "%65d" stays literal, and a star is
// refused because it would take its width from the values.
TEST(StringUtilFormat, CheckedFormatterPrintsHostileTextLiterally) {
  struct Case {
    const char* text;
    std::string want;
  };
  // Each text gets one integer and one string; nothing else may be read.
  const Case kCases[] = {
      {"%s%s%s", "Lee%s%s"},
      {"%n%d", "%n7"},
      {"%999999d|%s", "%999999d|Lee"},
      {"%d %.999999s", "7 %.999999s"},
      {"%", "%"},
      {"tail %", "tail %"},
      {"%5", "%5"},
      {"%s %d", "Lee 7"},       // a translation may reorder values of different kinds
      {"%d %d %d", "7 %d %d"},  // only one integer was supplied
      {"%*d %d", "%*d 7"},
      {"%p %x", "%p 7"},
      {"%e %g %f", "%e %g %f"},
      {"%q %s", "%q Lee"},
      {"%-+ #08d|", "+7      |"},
      {"%+08d|", "+0000007|"},
      {"%64d", std::string(63, ' ') + "7"},
      {"%65d", "%65d"},
  };
  // The same two values are used for each text, so a difference in the result comes from the text
  // alone. Where flags conflict, minus wins over zero and plus over space: "%-+ #08d" gives "+7"
  // padded on the right to 8 characters.
  for (const auto& c : kCases) EXPECT_EQ(StringUtil::formatText(c.text, {7, "Lee"}), c.want) << c.text;
}

}  // namespace
