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
      // Only the field named Date counts, not another that holds the word.
      {"HTTP/1.1 200 OK\r\nX-Backend-Date: Mon, 01 Jan 2001 00:00:00 GMT\r\nDate: Tue, 15 Nov 1994 08:12:31 GMT\r\n",
       784887151},
      {"HTTP/1.1 200 OK\r\nX-Date-Version: 2\r\nDate: Tue, 15 Nov 1994 08:12:31 GMT\r\n", 784887151},
      {"HTTP/1.1 200 OK\r\nSet-Cookie: a=b; Date: Mon, 01 Jan 2001 00:00:00 GMT\r\n\r\n", 0},
      {"HTTP/1.1 200 OK\r\nDATE:Tue, 15 Nov 1994 08:12:31 GMT\r\n", 784887151},
  };
  for (const auto& c : kCases) EXPECT_EQ(NOVA::ParseHttpDate(c.headers), c.seconds) << c.headers;
}

}  // namespace
