// Zero-terminated strings read from a data stream: the terminator is kept, the next string
// starts after it, and a stream that ends early gives what was there.
#include <gtest/gtest.h>

#include <string>

#include "sdk/Log/LMFileDataStream.h"
#include "sdk/Transaction/Command/StreamString.h"
#include "support/TempDir.h"

namespace {

TEST(StreamString, ReadsUpToAndIncludingTheZeroByte) {
  lmtest::TempDir dir;
  std::string path = dir.write("s.dat", std::string("ab\0cde\0fg", 9));
  NOVA::LMFileDataStream stream;
  ASSERT_TRUE(stream.Open(path.c_str(), NOVA::LMFileDataStream::kRead));
  std::string first, second, third, fourth;
  EXPECT_EQ(NOVA::ReadStreamString(stream, first), 3u);
  EXPECT_EQ(first, std::string("ab\0", 3));
  EXPECT_EQ(NOVA::ReadStreamString(stream, second), 4u);
  EXPECT_EQ(second, std::string("cde\0", 4));
  EXPECT_EQ(NOVA::ReadStreamString(stream, third), 2u) << "the end without a terminator";
  EXPECT_EQ(third, "fg");
  EXPECT_EQ(NOVA::ReadStreamString(stream, fourth), 0u);
  EXPECT_EQ(fourth, "");
}

}  // namespace
