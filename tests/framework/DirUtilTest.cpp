// DirUtil, DirIterator and the path functions on a temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <string>
#include <vector>

#include "framework/DirIterator.h"
#include "sdk/DirUtil.h"
#include "framework/PathFunctions.h"
#include "platform/ProgramDir.h"
#include "support/TempDir.h"

namespace {

bool IsDir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(DirUtil, FilesAndFolders) {
  lmtest::TempDir dir;
  EXPECT_FALSE(DirUtil::makeDir(""));
  EXPECT_TRUE(DirUtil::makeDir(dir.file("made")));
  EXPECT_FALSE(DirUtil::makeDir(dir.file("made")));  // already there
  EXPECT_TRUE(IsDir(dir.file("made")));
  dir.write("made/f.txt", "x");
  EXPECT_TRUE(DirUtil::isPathExist(dir.path() + "\\made\\f.txt"));
  EXPECT_TRUE(DirUtil::isPathExist(dir.file("made/*.txt")));
  EXPECT_FALSE(DirUtil::isPathExist(""));
  EXPECT_TRUE(DirUtil::removeFile(dir.file("made/f.txt")));
  EXPECT_FALSE(DirUtil::removeFile(dir.file("made/f.txt")));
  EXPECT_FALSE(DirUtil::removeFile(""));
  EXPECT_FALSE(DirUtil::isPathExist(dir.file("made/f.txt")));
}

TEST(DirUtil, StandardFoldersFollowTheProgramFolder) {
  lmtest::TempDir dir;
  EXPECT_EQ(DirUtil::getPathSeparator(), '/');
  EXPECT_EQ(DirUtil::getWritableDir(), lm::ExecutableDir());
  lm::SetProgramDir(dir.path());
  const std::string root = dir.path() + "/";
  EXPECT_EQ(DirUtil::getWritableDir(), root);
  EXPECT_EQ(DirUtil::getResourceDir(), root);
  EXPECT_EQ(DirUtil::getCacheDir(), root);
  EXPECT_EQ(DirUtil::getDocumentDir(), root);
  EXPECT_EQ(GetExeDirectory(), root);
  EXPECT_EQ(GetExeDirectoryW(), std::u16string(root.begin(), root.end()));
  lm::SetProgramDir("");
  EXPECT_EQ(GetExeDirectory(), lm::ExecutableDir());
}

TEST(DirIterator, DotEntriesAndNamesWithoutDot) {
  lmtest::TempDir dir;
  dir.write("a.txt", "1");
  dir.write("README", "2");
  ASSERT_TRUE(DirUtil::makeDir(dir.file("sub")));
  DirIterator it;
  ASSERT_TRUE(it.open(dir.path() + "\\*.*"));
  std::vector<std::string> names, dots, dirs;
  do {
    names.push_back(it.getName());
    if (it.isDotEntry()) dots.push_back(it.getName());
    if (it.isDirectory()) dirs.push_back(it.getName());
    EXPECT_EQ(it.getFullPath(), dir.path() + "/" + it.getName());
  } while (it.next());
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "README", "a.txt", "sub"}));
  EXPECT_EQ(dots, (std::vector<std::string>{".", ".."}));
  EXPECT_EQ(dirs, (std::vector<std::string>{".", "..", "sub"}));
  it.close();
  EXPECT_FALSE(it.next());
  EXPECT_EQ(it.getName(), "");
  EXPECT_FALSE(it.open(dir.file("none/*.*")));
}

TEST(DirIterator, RecursiveListingOrderWithoutFollowingLinks) {
  lmtest::TempDir dir;
  lmtest::TempDir outside;
  outside.write("secret.txt", "must not be listed");
  dir.write("a.txt", "abc");
  dir.write("sub/b.txt", "bb");
  dir.write("sub/deeper/c.txt", "c");
  dir.write("z.txt", "");
  dir.write("other/d.txt", "d");
  ASSERT_EQ(symlink(outside.path().c_str(), dir.file("link").c_str()), 0);
  struct utimbuf times {
    1600000000, 1600000000
  };
  ASSERT_EQ(utime(dir.file("a.txt").c_str(), &times), 0);

  std::vector<DirFileInfo> out;
  out.push_back({"kept", 1, 2});  // the list is appended to, never cleared
  DirIterator it;
  EXPECT_FALSE(it.listFilesRecursive(dir.path(), out));
  std::vector<std::string> paths;
  for (const DirFileInfo& f : out) paths.push_back(f.strFullPath);
  const std::string d = dir.path() + "/";
  EXPECT_EQ(paths, (std::vector<std::string>{"kept", d + "a.txt", d + "link", d + "z.txt", d + "other/d.txt",
                                             d + "sub/b.txt", d + "sub/deeper/c.txt"}));
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out[1].dwSize, 3u);
  EXPECT_EQ(out[1].dwCreationTime, 1600000000u);
  EXPECT_EQ(out[5].dwSize, 2u);

  std::vector<DirFileInfo> none;
  EXPECT_FALSE(it.listFilesRecursive(dir.file("a.txt"), none));
  EXPECT_FALSE(it.listFilesRecursive(dir.file("missing"), none));
  EXPECT_TRUE(none.empty());
}

TEST(PathFunctions, RecursiveCreation) {
  lmtest::TempDir dir;
  EXPECT_TRUE(CreateDirectoryRecursive(dir.path()));  // exists already
  EXPECT_TRUE(CreateDirectoryRecursive(dir.path() + "\\x\\y\\z\\"));
  EXPECT_TRUE(IsDir(dir.file("x/y/z")));
  EXPECT_TRUE(CreateDirectoryRecursive(dir.file("x/y/z")));
  EXPECT_TRUE(
      CreateDirectoryRecursiveW(u"" + std::u16string(dir.path().begin(), dir.path().end()) + u"/w\u00e9/\u4e2d"));
  EXPECT_TRUE(IsDir(dir.file("w\xc3\xa9/\xe4\xb8\xad")));
  // A file in the way stops the creation; folders made before stay.
  dir.write("file", "");
  EXPECT_FALSE(CreateDirectoryRecursive(dir.file("file/a/b")));
  EXPECT_FALSE(CreateDirectoryRecursive(""));
  EXPECT_FALSE(CreateDirectoryRecursive(dir.path() + "/" + std::string(5000, 'n')));
}

TEST(PathFunctions, ParentOfAFile) {
  lmtest::TempDir dir;
  EXPECT_TRUE(CreateParentDirectory(dir.path() + "\\x\\y\\file.txt"));
  EXPECT_TRUE(IsDir(dir.file("x/y")));
  EXPECT_FALSE(IsDir(dir.file("x/y/file.txt")));
  for (const char* bad : {"<", ">", "\"", "|", "*", "?"}) {
    const std::string path = dir.path() + "/bad" + bad + "/f.txt";
    EXPECT_FALSE(CreateParentDirectory(path)) << bad;
    EXPECT_FALSE(IsDir(dir.path() + "/bad" + bad)) << bad;
    std::u16string wide(path.begin(), path.end());
    EXPECT_FALSE(CreateParentDirectoryW(wide)) << bad;
  }
  std::u16string wide = std::u16string(dir.path().begin(), dir.path().end()) + u"/p/q/f.bin";
  EXPECT_TRUE(CreateParentDirectoryW(wide));
  EXPECT_TRUE(IsDir(dir.file("p/q")));
}

}  // namespace

TEST(PathFunctions, JoinPathAddsOneSeparatorAtMost) {
  struct Case {
    const char* folder;
    const char* name;
    const char* joined;
  };
  const Case cases[] = {{"/a/b", "c.png", "/a/b/c.png"},
                        {"/a/b/", "c.png", "/a/b/c.png"},
                        {"a\\b\\", "c", "a\\b\\c"},
                        {"", "c.png", "c.png"},
                        {"/", "c", "/c"}};
  for (const Case& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.folder;
}
