// Whole-file replacement and the little-endian fields of the SDK's state files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "sdk/FileReplace.h"
#include "sdk/LittleEndian.h"
#include "support/TempDir.h"

namespace {

using NOVA::FileReplaceResult;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(FileReplace, ReplacesWholeOrLeavesTheOldFile) {
  lmtest::TempDir dir;
  const std::string target = dir.write("a.dat", "old contents");
  EXPECT_EQ(FileReplaceResult::kOk, NOVA::ReplaceFileContents(target, "new", 3));
  EXPECT_EQ("new", Read(target));
  EXPECT_EQ(FileReplaceResult::kOk, NOVA::ReplaceFileContents(target, nullptr, 0));
  EXPECT_EQ("", Read(target));

  // No folder for the temporary file: nothing is written.
  EXPECT_EQ(FileReplaceResult::kOpenFailed,
            NOVA::ReplaceFileContents(dir.file("missing/b.dat"), "x", 1));
  EXPECT_FALSE(lmtest::Exists(dir.file("missing")));

  // A folder in the target's place cannot be renamed over: the temporary file goes again.
  ASSERT_EQ(0, ::mkdir(dir.file("folder").c_str(), 0755));
  EXPECT_EQ(FileReplaceResult::kRenameFailed, NOVA::ReplaceFileContents(dir.file("folder"), "x", 1));
  EXPECT_FALSE(lmtest::Exists(dir.file("folder.tmp")));
}

TEST(LittleEndian, PutAndGetAgree) {
  std::string bytes;
  NOVA::PutLe(bytes, 0x11223344u, 4);
  NOVA::PutLe(bytes, 0x0102030405060708ull, 8);
  NOVA::PutLe(bytes, 0xABCDu, 1);
  ASSERT_EQ(13u, bytes.size());
  EXPECT_EQ(std::string("\x44\x33\x22\x11", 4), bytes.substr(0, 4));
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  EXPECT_EQ(0x11223344u, NOVA::GetLe(p, 4));
  EXPECT_EQ(0x0102030405060708ull, NOVA::GetLe(p + 4, 8));
  EXPECT_EQ(0xCDu, NOVA::GetLe(p + 12, 1));
}

}  // namespace
