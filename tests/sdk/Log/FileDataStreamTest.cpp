// File stream: open modes, size cache, refused seeks; recursive mutex.
#include <dirent.h>
#include <gtest/gtest.h>

#include <string>

#include "sdk/Log/LMFileDataStream.h"
#include "sdk/Log/LMMutex.h"
#include "support/TempDir.h"

namespace {

using NOVA::LMFileDataStream;

TEST(FileDataStream, OpenModesTable) {
  struct Case {
    int mode;
    const char* fopenMode;  // nullptr: opens nothing
  };
  const Case kCases[] = {{1, "rb"},    {2, "wb"},    {10, "wb"},   {3, "r+b"},    {4, "ab"},
                         {6, "ab"},    {7, "a+b"},   {11, "w+b"},  {17, "r+t"},   {19, "r+t"},
                         {18, "w+t"},  {27, "w+t"},  {20, "a+t"},  {22, "a+t"},   {23, "a+t"},
                         {5, nullptr}, {0, nullptr}, {8, nullptr}, {16, nullptr}, {31, nullptr}};
  for (const auto& c : kCases) {
    const char* got = LMFileDataStream::FopenMode(c.mode);
    if (c.fopenMode)
      EXPECT_STREQ(got, c.fopenMode) << c.mode;
    else
      EXPECT_EQ(got, nullptr) << c.mode;
  }
}

TEST(FileDataStream, ModesBehaveOnRealFiles) {
  lmtest::TempDir dir;
  const std::string path = dir.write("f.txt", "abc");
  LMFileDataStream s;
  // Mode 5 opens nothing and reports that no file is open.
  EXPECT_FALSE(s.Open(path.c_str(), 5));
  // Append modes keep what is there.
  ASSERT_TRUE(s.Open(path.c_str(), 4));
  EXPECT_EQ(s.Write("de", 2), 2u);
  s.Close();
  ASSERT_TRUE(s.Open(path.c_str(), 20));
  EXPECT_EQ(s.Write("f\n", 2), 2u);
  s.Close();
  EXPECT_EQ(dir.read("f.txt"), "abcdef\n");
  // Write modes truncate.
  ASSERT_TRUE(s.Open(path.c_str(), 2));
  EXPECT_EQ(s.Write("x", 1), 1u);
  s.Close();
  EXPECT_EQ(dir.read("f.txt"), "x");
  // Read of a missing file fails; a closed stream reads and writes nothing.
  EXPECT_FALSE(s.Open(dir.file("missing").c_str(), 1));
  char buf[4];
  EXPECT_EQ(s.Read(buf, 4), 0u);
  EXPECT_EQ(s.Write("y", 1), 0u);
  EXPECT_TRUE(s.IsEnd());
  EXPECT_EQ(s.GetSize(), 0u);
  EXPECT_FALSE(s.Seek(0));
}

TEST(FileDataStream, SizeIsCachedUntilReopenAndNegativeSeekRefused) {
  lmtest::TempDir dir;
  const std::string path = dir.write("g.bin", std::string(10, 'a'));
  LMFileDataStream s;
  ASSERT_TRUE(s.Open(path.c_str(), 7));  // a+b
  EXPECT_EQ(s.GetSize(), 10u);
  EXPECT_EQ(s.Write("bbbbb", 5), 5u);
  s.Flush();
  EXPECT_EQ(s.GetSize(), 10u);  // cached
  s.Close();
  ASSERT_TRUE(s.Open(path.c_str(), 1));
  EXPECT_EQ(s.GetSize(), 15u);
  EXPECT_FALSE(s.Seek(static_cast<uint32_t>(-1)));
  EXPECT_FALSE(s.Seek(2147483648u));
  ASSERT_TRUE(s.Seek(12));
  EXPECT_EQ(s.Tell(), 12u);
  char buf[8] = {};
  EXPECT_EQ(s.Read(buf, 8), 3u);
  EXPECT_EQ(std::string(buf, 3), "bbb");
  EXPECT_TRUE(s.IsEnd());
}

size_t OpenDescriptors() {
  size_t n = 0;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    while (::readdir(d)) ++n;
    ::closedir(d);
  }
  return n;
}

TEST(FileDataStream, OpeningAnOpenStreamClosesTheFirstFile) {
  lmtest::TempDir dir;
  const std::string first = dir.file("first.bin");
  const std::string second = dir.file("second.bin");
  const size_t before = OpenDescriptors();
  {
    LMFileDataStream s;
    ASSERT_TRUE(s.Open(first.c_str(), 2));  // w
    EXPECT_EQ(s.Write("abc", 3), 3u);
    ASSERT_TRUE(s.Open(second.c_str(), 2));
    ASSERT_TRUE(s.Open(second.c_str(), 1));  // r
    EXPECT_EQ(OpenDescriptors(), before + 1);
    // What was written before the reopen is on disk.
    EXPECT_EQ(lmtest::ReadFile(first), "abc");
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST(Mutex, RecursiveLockAndGuard) {
  NOVA::LMMutex m;
  {
    NOVA::LMAutoLock outer(m);
    NOVA::LMAutoLock inner(m);  // an owner may lock again
    EXPECT_TRUE(m.TryLock());
    m.Unlock();
  }
  EXPECT_TRUE(m.TryLock());
  m.Unlock();
}

}  // namespace
