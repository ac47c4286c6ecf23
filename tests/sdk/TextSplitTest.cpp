// SDK text helpers: colon and delimiter splitting, HTTP dates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/TextSplit.h"

namespace {

TEST(SplitByColon, HostAndPort) {
  struct Case {
    const char* text;
    const char* first;
    const char* second;
  };
  const Case kCases[] = {{"host:80", "host", "80"}, {"host:", "", ""},     {"host", "", ""},
                         {":80", "", "80"},         {"a:b:c", "a", "b:c"}, {"", "", ""}};
  for (const auto& c : kCases) {
    std::string first = "old", second = "old";
    NOVA::SplitByColon(c.text, first, second);
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(second, c.second) << c.text;
  }
}

TEST(SplitString, NonEmptyPiecesAppended) {
  struct Case {
    const char* text;
    const char* delimiter;
    std::vector<std::string> pieces;
  };
  const Case kCases[] = {
      {"a,,b,", ",", {"a", "b"}},
      {"a,b,c", ",", {"a", "b", "c"}},
      {",,", ",", {}},
      {"", ",", {}},
      {"one", ",", {"one"}},
      {"x||y|||z", "||", {"x", "y", "|z"}},
      {"a b\tc", " ", {"a", "b\tc"}},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> out{"kept"};
    NOVA::SplitString(c.text, c.delimiter, out);
    std::vector<std::string> want{"kept"};
    want.insert(want.end(), c.pieces.begin(), c.pieces.end());
    EXPECT_EQ(out, want) << c.text;
  }
}

TEST(ParseHttpDate, GmtDatesOnly) {
  struct Case {
    std::string headers;
    int64_t seconds;
  };
  const Case kCases[] = {
      {"HTTP/1.1 200 OK\r\nDate: Tue, 15 Nov 1994 08:12:31 GMT\r\nServer: x\r\n\r\n", 784887151},
      {"HTTP/1.1 200 OK\r\nDate: Tue, 15 Nov 1994 08:12:31 CET\r\n\r\n", 0},
      {"HTTP/1.1 200 OK\r\ndate: tue, 29 feb 2000 23:59:59 GMT\r\nDate: Tue, 29 Feb 2000 23:59:59 GMT\r\n", 951868799},
      {"HTTP/1.1 200 OK\r\nDate: Tue, 15 Nov 1994 08:12:31 GMT", 0},  // no line end
      {"Date: Tue, 15 Nov 1994 08:12:31 GMT\r\n", 0},                 // at the very start
      {"HTTP/1.1 200 OK\r\nServer: x\r\n\r\n", 0},
      {"HTTP/1.1 200 OK\r\nDate: garbage GMT\r\n", 0},
      {"HTTP/1.1 200 OK\r\nDate: Thu, 01 Jan 1970 00:00:00 GMT\r\n", 0},
      {"HTTP/1.1 200 OK\r\nDate:GMT\r\n", 0},
      {"x\r\nDate: Sun, 6 Nov 1994 08:49:37 GMT\r\n", 784111777},
  };
  for (const auto& c : kCases) EXPECT_EQ(NOVA::ParseHttpDate(c.headers), c.seconds) << c.headers;
}

// Texts of about 1 MiB, of many pieces or header lines and of one huge piece, read as short
// ones are.
TEST(TextSplit, TextsOfAboutOneMiB) {
  std::string many;
  size_t count = 0;
  while (many.size() < (1u << 20)) many += std::to_string(count++) + ",";
  std::vector<std::string> out;
  NOVA::SplitString(many, ",", out);
  ASSERT_EQ(out.size(), count);
  EXPECT_EQ(out.back(), std::to_string(count - 1));

  const std::string huge(1u << 20, 'h');
  out.clear();
  NOVA::SplitString(",," + huge + ",", ",", out);
  EXPECT_EQ(out, std::vector<std::string>{huge});
  std::string host, port;
  NOVA::SplitByColon(huge + ":" + huge, host, port);
  EXPECT_EQ(host, huge);
  EXPECT_EQ(port, huge);

  std::string headers = "HTTP/1.1 200 OK\r\n";
  while (headers.size() < (1u << 20)) headers += "X-Pad: " + std::to_string(headers.size()) + "\r\n";
  EXPECT_EQ(NOVA::ParseHttpDate(headers + "Date: Sun, 6 Nov 1994 08:49:37 GMT\r\n"), 784111777);
  EXPECT_EQ(NOVA::ParseHttpDate("x\r\nDate: Sun, 6 Nov 1994 08:49:37" + std::string(1u << 20, ' ') + "GMT\r\n"),
            784111777);
  // A year of a million digits is held at the largest int, far in the future.
  EXPECT_GT(NOVA::ParseHttpDate("x\r\nDate: Sun, 6 Nov " + std::string(1u << 20, '9') + " 08:49:37 GMT\r\n"),
            int64_t{1} << 50);
  EXPECT_EQ(NOVA::ParseHttpDate("x\r\nDate: " + huge + " GMT\r\n"), 0);
}

}  // namespace
