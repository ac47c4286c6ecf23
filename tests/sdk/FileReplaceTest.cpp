// Whole-file replacement, finished files moved into place, and the little-endian fields of the SDK's state files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
  EXPECT_EQ(FileReplaceResult::kOpenFailed, NOVA::ReplaceFileContents(dir.file("missing/b.dat"), "x", 1));
  EXPECT_FALSE(lmtest::Exists(dir.file("missing")));

  // A folder in the target's place cannot be renamed over: the temporary file goes again.
  ASSERT_EQ(0, ::mkdir(dir.file("folder").c_str(), 0755));
  EXPECT_EQ(FileReplaceResult::kRenameFailed, NOVA::ReplaceFileContents(dir.file("folder"), "x", 1));
  EXPECT_FALSE(lmtest::Exists(dir.file("folder.tmp")));
}

// kOwnerOnly files are the user's alone whatever the umask; others follow the umask. A link
// planted at the temporary name is replaced, never written through.
TEST(FileReplace, AccessOfTheNewFile) {
  lmtest::TempDir dir;
  const mode_t oldMask = ::umask(022);
  struct Case {
    NOVA::FileAccess access;
    mode_t mode;
  };
  const Case kCases[] = {{NOVA::FileAccess::kOwnerOnly, 0600}, {NOVA::FileAccess::kDefault, 0644}};
  for (const auto& c : kCases) {
    const std::string target = dir.write("a.dat", "old");
    ASSERT_EQ(0, ::chmod(target.c_str(), 0666));
    EXPECT_EQ(FileReplaceResult::kOk, NOVA::ReplaceFileContents(target, "new", 3, c.access));
    struct stat st {};
    ASSERT_EQ(0, ::stat(target.c_str(), &st));
    EXPECT_EQ(c.mode, st.st_mode & 0777);
  }
  ::umask(oldMask);

  const std::string victim = dir.write("victim", "keep");
  const std::string target = dir.file("b.dat");
  ASSERT_EQ(0, ::symlink(victim.c_str(), (target + ".tmp").c_str()));
  EXPECT_EQ(FileReplaceResult::kOk, NOVA::ReplaceFileContents(target, "mine", 4));
  EXPECT_EQ("keep", Read(victim));
  EXPECT_EQ("mine", Read(target));
}

// A finished file takes the final name, replacing the old file; where it cannot (a folder in
// the way) it goes, and the folder stays.
TEST(FileReplace, AFinishedFileMovesIntoPlaceOrGoes) {
  lmtest::TempDir dir;
  const std::string target = dir.write("pkg.zip", "old");
  const std::string part = dir.write("pkg.zip.part", "whole body");
  EXPECT_EQ(FileReplaceResult::kOk, NOVA::MoveFileIntoPlace(part, target));
  EXPECT_EQ("whole body", Read(target));
  EXPECT_FALSE(lmtest::Exists(part));

  ASSERT_EQ(0, ::mkdir(dir.file("folder").c_str(), 0755));
  ASSERT_EQ(0, ::mkdir(dir.file("folder/inside").c_str(), 0755));
  const std::string blocked = dir.write("folder.part", "x");
  EXPECT_EQ(FileReplaceResult::kRenameFailed, NOVA::MoveFileIntoPlace(blocked, dir.file("folder")));
  EXPECT_FALSE(lmtest::Exists(blocked));
  EXPECT_TRUE(lmtest::Exists(dir.file("folder/inside")));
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
