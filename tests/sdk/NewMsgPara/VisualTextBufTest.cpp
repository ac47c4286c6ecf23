// The dump text buffer: line forms and the room rules that keep the text terminated.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sdk/NewMsgPara/VisualTextBuf.h"

namespace {

// The calls append to one buffer, so the expected string is their output end to end. The ASSERT on
// each call stops the test at the first refusal instead of comparing a text with a piece missing.
TEST(VisualTextBuf, LineForms) {
  char buf[256];
  VisualTextBuf t(buf, sizeof buf);
  ASSERT_EQ(t.printField(1, '\n', "[dwUin]", "%u", 7u), 0);
  ASSERT_EQ(t.printArrayHeader(0, "[szName]", 3), 0);
  ASSERT_EQ(t.putChar('|'), 0);
  // A count of 0 prints the last index as -1, just as the count of 3 above prints 2. The
  // subtraction has to stay signed: a 32-bit unsigned one would show 4294967295.
  ASSERT_EQ(t.printArrayHeader(2, "[szRoundName]", 0), 0);
  ASSERT_EQ(t.putChar('\n'), 0);
  ASSERT_EQ(t.printText("[szNick]", "abc"), 0);
  EXPECT_STREQ(buf,
               "    [dwUin]: 7\n"
               "[szName][0 : 2]:|"
               "        [szRoundName][0 : -1]:\n"
               "[szNick]: abc\n");
  EXPECT_EQ(t.length(), std::strlen(buf));
}

TEST(VisualTextBuf, RefusesWhatDoesNotFitAndKeepsTheText) {
  struct Case {
    const char* what;
    uint32_t capacity;
    const char* before;  // appended first with printf
    int (*op)(VisualTextBuf&);
    int result;
    const char* text;
  };
  // A refused piece leaves nothing of itself, but pieces already written stay. In 8 bytes "[a]: "
  // takes 5, "12" and its NUL fill the other 3, and the separator is refused after the value. With
  // 1234 the value is refused and only the label stays.
  const Case kCases[] = {
      // "abc" plus its NUL needs 4 bytes.
      {"printf exactly fills (no NUL room)", 4, "x", [](VisualTextBuf& t) { return t.printf("abc"); }, -1, "x"},
      {"printf fits with NUL", 5, "x", [](VisualTextBuf& t) { return t.printf("abc"); }, 0, "xabc"},
      {"putChar needs two bytes", 3, "ab", [](VisualTextBuf& t) { return t.putChar('c'); }, -1, "ab"},
      {"putChar with two bytes", 4, "ab", [](VisualTextBuf& t) { return t.putChar('c'); }, 0, "abc"},
      {"indent needs four spaces and a NUL", 6, "x", [](VisualTextBuf& t) { return t.indent(2); }, -1, "x    "},
      {"indent fits", 6, "x", [](VisualTextBuf& t) { return t.indent(1); }, 0, "x    "},
      {"field separator without room", 8, "", [](VisualTextBuf& t) { return t.printField(0, '\n', "[a]", "%d", 12); },
       -1, "[a]: 12"},
      {"field value without room", 8, "", [](VisualTextBuf& t) { return t.printField(0, '\n', "[a]", "%d", 1234); }, -1,
       "[a]: "},
      {"header without room", 10, "", [](VisualTextBuf& t) { return t.printArrayHeader(0, "[a]", 5); }, -1, ""},
  };
  for (const auto& c : kCases) {
    // Four spare bytes lie past the capacity the buffer is told of; the last loop reads them to
    // catch a write beyond it.
    std::vector<char> buf(c.capacity + 4, '#');
    VisualTextBuf t(buf.data(), c.capacity);
    ASSERT_EQ(t.printf("%s", c.before), 0) << c.what;
    EXPECT_EQ(c.op(t), c.result) << c.what;
    EXPECT_STREQ(buf.data(), c.text) << c.what;
    EXPECT_EQ(t.length(), std::strlen(c.text)) << c.what;
    for (size_t i = c.capacity; i < buf.size(); ++i) EXPECT_EQ(buf[i], '#') << c.what;
  }
}

}  // namespace
