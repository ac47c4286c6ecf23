// Text functions shared by the UI, the game logic and the configuration readers: number texts,
// splitting, URL encoding, GBK <-> UTF-8 conversion, cleaning and cutting of display texts, and
// two formatters (see "Formatting" below: which one to use matters).
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "framework/TextFormat.h"

class StringUtil {
public:
  // ---- Numbers -------------------------------------------------------------------------------
  static std::string intToString(int value);
  // Unsigned decimal text: the bit pattern of -1 gives 4294967295.
  static std::string intToDecimalString(uint32_t value);
  static std::string int64ToString(int64_t value);
  // "0" in front of values below 10 (also of negative ones: -3 gives "0-3").
  static std::string twoDigitString(int value);
  // Base-10 unsigned conversion: leading white space, optional sign (minus negates modulo
  // 2^32), stops at the first non-digit, 0 without digits, 4294967295 on overflow.
  static uint32_t toUInt(const std::string& text);
  // Number with the GBK units 万 (10^4), 亿 (10^8) or 千 (10^3); convert with gbkToUtf8 to show.
  static std::string formatLargeNumber(int64_t value);

  // ---- Splitting and encoding ----------------------------------------------------------------
  // Tabs become spaces, then the text is cut at every delimiter; pieces that are empty or equal
  // to the delimiter are dropped; pieces are appended to `out`. An empty delimiter appends the
  // whole (non-empty) text as one piece.
  static void split(std::string text, const std::string& delimiter, std::vector<std::string>& out);
  // ASCII letters and digits pass; every other byte, marks and space included, becomes %XX
  // (upper-case hexadecimal digits).
  static std::string urlEncode(const std::string& text);
  // urlEncode, the bytes of `kept` passing too.
  static std::string urlEncode(const std::string& text, const char* kept);

  // ---- GBK (code page 936) and UTF-8 ----------------------------------------------------------
  // Double-byte characters (lead 0x81-0xFE, trail 0x40-0x7E or 0x80-0xFE) become UTF-8; every
  // other byte, stray high bytes included, is copied unchanged.
  static std::string gbkToUtf8(const std::string& gbk);
  // As gbkToUtf8 over `length` bytes (-1: up to the terminating zero). No input or a length of
  // 0 returns 0 and leaves `out` untouched; otherwise `out` is replaced and its length returned.
  static int gbkToUtf8Chars(std::string& out, const char* gbk, int length);
  // Writes the conversion, without terminating zero, into `out` (at most `outSize` bytes and
  // never part of a character) and returns the bytes written. With a null `out` returns the
  // length the whole conversion has. 0 for no input or a length of 0.
  static int gbkToUtf8Buffer(char* out, int outSize, const char* gbk, int length);
  // Complete, well-formed UTF-8 sequences become GBK, "?" when the code page has no code for
  // the character (characters above U+FFFF included); every other byte is copied unchanged.
  static std::string utf8ToGbk(const std::string& utf8);
  static int utf8ToGbkChars(std::string& out, const char* utf8, int length);

  // ---- Display texts ----------------------------------------------------------------------------
  // Trims spaces at both ends (a text of spaces only stays) and cuts to at most `limit` bytes
  // without splitting a GBK double-byte character. Nothing happens for an empty text or limit 0.
  static void trimAndCutGbk(std::string& text, int limit);
  // True for null, "" or a text of spaces and tabs only.
  static bool isBlank(const char* text);
  // Removes colour tags of the form "/<c=...>" (one or several, with spaces after them) from
  // the end of the text.
  static void stripTrailingTags(std::string& text);
  // Within the first 1024 bytes, replaces each character of the symbol and emoji ranges
  // (U+2000-U+2940, U+E000-U+E4FF, U+1F000-U+1F6F0) by one space.
  static std::string blankOutEmoji(const std::string& text);
  // blankOutEmoji, or "--" when nothing but spaces and tabs would be left.
  static std::string displayTextOrDash(const std::string& text);
  // One string per UTF-8 character (length from the first byte); an incomplete last character
  // is dropped. `out` is cleared first.
  static void splitUtf8Chars(const std::string& text, std::vector<std::string>& out);
  // Keeps at most `limit` characters (limit - 3 when `ellipsis` and limit > 3 and the text is
  // longer) and, when `ellipsis` is set, always appends "...". Returns `ellipsis`.
  static bool truncateWithEllipsis(std::string& text, int limit, bool ellipsis);
  // Keeps the longest prefix of whole UTF-8 characters of at most `budget` bytes (a negative
  // budget keeps nothing) and appends `suffix` when anything was cut. A text that fits stays as
  // it is. Continuation bytes (10xxxxxx) never start a cut. Always true.
  static bool cutUtf8StringWithSuffix(std::string& text, int budget, std::string suffix);

  // ---- Formatting ------------------------------------------------------------------------------
  // Two formatters. Pick by where the FORMAT comes from:
  //
  //  * format / vformat: for formats written in this program's source. A printf subset that
  //    never writes more than `size` bytes (the text is cut, then zero-terminated; at most
  //    size - 1 characters) and returns the length written. Flags - + space # 0, width and
  //    precision (digits or *), lengths hh h l ll L z j t, conversions d i u o x X c s p f and
  //    %%; a null string prints "<NULL>"; %p prints the address in hex without prefix; "f" has
  //    precision 6 by default, at most 9, and rounds half up; e E g G a A consume their double
  //    and print nothing; %n consumes its pointer and stores nothing. The compiler checks the
  //    arguments against the format.
  //
  //  * formatText: for formats that come from OUTSIDE the program (string tables, downloaded
  //    configuration, server texts). Never pass such a text to format or printf.
  //      std::string s = StringUtil::formatText(table.GetString(12), {gold, name});
  //    The caller lists the values it supplies; their C++ types declare the conversions. The
  //    text's placeholders are taken left to right; each one takes the first value not yet
  //    used whose kind fits its conversion (integer: d i u o x X c; floating: f; text: s), so
  //    values of one kind fill placeholders in the order listed. A placeholder for which no
  //    such value is left is copied literally.
  //    Accepted inside a placeholder: flags - + space # 0, a width and a precision of up to
  //    kMaxTextField each, length letters h l ll L (ignored: the value's own width counts).
  //    Copied literally, never interpreted: "*" widths, %n, %p, e/g conversions, unknown
  //    letters, a lone "%" and placeholders cut by the end of the text. "%%" gives "%". Values
  //    left over are ignored. Nothing in the text can read memory or make the output grow
  //    beyond its own length plus the values and fields it names.
  static int format(char* buffer, size_t size, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
  static int vformat(char* buffer, size_t size, const char* fmt, va_list args) __attribute__((format(printf, 3, 0)));
  static std::string formatText(std::string_view text, std::initializer_list<FormatArg> args);

  static constexpr int kMaxTextField = TextFormat::kMaxTextField;
};
