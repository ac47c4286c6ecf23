// Search paths, name resolution ("\\", letter case), whole-file reads and path helpers.
#include <gtest/gtest.h>

#include <memory>

#include "support/EngineFixture.h"
#include "engine/core/platform/CCFileUtils.h"
#include "platform/ProgramDir.h"
#include "support/TempDir.h"

using namespace cocos2d;

namespace {

// Checks how a name becomes a file: the search paths and resolution folders tried, the folding of
// slashes and dots, and the match in another letter case. The fixture moves the shared utilities'
// root to a temporary folder, and the tests write files there and look at which one answers. Files
// of the same name get different contents, so what is read shows which folder won. Separate
// utilities objects are built where the default root, chosen at construction, is the subject.
class FileUtilsTest : public enginetest::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    files()->setDefaultResRootPath(m_dir.path());
  }
  CCFileUtils* files() { return CCFileUtils::sharedFileUtils(); }
  lmtest::TempDir m_dir;
};

TEST_F(FileUtilsTest, SecondSearchPathIsUsedWhenTheFirstLacksTheFile) {
  m_dir.write("first/both.txt", "first");
  m_dir.write("second/both.txt", "second");
  m_dir.write("second/only.txt", "only");
  // One entry ends in a slash and the other does not. They are stored in one form, which is why
  // adding "second" below is recognised as a repeat.
  files()->setSearchPaths({"first", "second/"});
  EXPECT_EQ(files()->fullPathForFilename("only.txt"), m_dir.file("second/only.txt"));
  EXPECT_EQ(files()->getStringFromFile("only.txt"), "only");
  EXPECT_EQ(files()->getStringFromFile("both.txt"), "first");
  files()->addSearchPath("second", true);  // already present: stays where it is
  EXPECT_EQ(files()->getStringFromFile("both.txt"), "first");
  // A path already in the list is not moved by adding it again, so it has to be removed before it
  // can go to the front.
  files()->removeSearchPath("second");
  files()->addSearchPath("second", true);  // now searched first
  EXPECT_EQ(files()->getStringFromFile("both.txt"), "second");
  EXPECT_EQ(files()->getSearchPaths().size(), 2u);  // not added twice
}

TEST_F(FileUtilsTest, AFolderAddedToNoSearchPathsKeepsTheRootSearched) {
  m_dir.write("image/UI/panel.json", "root");
  m_dir.write("docs/image/extra.png", "extra");
  // No search path was set, so the root is being searched by default; adding a folder must join it
  // and not take its place.
  files()->addSearchPath("docs/image/");
  EXPECT_EQ(files()->getStringFromFile("image/UI/panel.json"), "root");
  EXPECT_EQ(files()->getStringFromFile("extra.png"), "extra");
  files()->addSearchPath("docs/", true);  // before the root
  EXPECT_EQ(files()->getSearchPaths().front(), m_dir.path() + "/docs/");
  // The three are docs/, the root and docs/image/, in that order.
  EXPECT_EQ(files()->getSearchPaths().size(), 3u);
  // Unlike adding, setting replaces everything, the root included, so a file that only the root
  // leads to is no longer found.
  files()->setSearchPaths({"docs/image"});  // a whole list is taken as it is
  EXPECT_EQ(files()->getStringFromFile("image/UI/panel.json"), "");
}

TEST_F(FileUtilsTest, NamesWithBackslashesAndOtherLetterCaseResolve) {
  m_dir.write("a/b.txt", "ab");
  m_dir.write("Image/UI/Panel.json", "{}");
  // A folder and a file whose names differ only in letter case: each is found for its kind.
  m_dir.write("x/data/inner.txt", "folder");
  // This pair can exist side by side only on a file system that tells letter case apart.
  m_dir.write("x/DATA", "file");
  struct Case {
    const char* name;
    const char* expected;  // relative to the root; "" when not found
  };
  // The last part of a name must be a file and the parts before it folders: x/Data picks the file
  // DATA, X/Data/INNER.txt goes through the folder data. A name that runs on past a file, like
  // a/B.txt/c, is not found, and neither is an empty one.
  const Case kCases[] = {
      {"a\\b.txt", "a/b.txt"},
      {"a/b.txt", "a/b.txt"},
      {"A/B.TXT", "a/b.txt"},
      {"image\\ui\\panel.json", "Image/UI/Panel.json"},
      {"./a//b.txt", "a/b.txt"},
      {"x/Data", "x/DATA"},
      {"X/Data/INNER.txt", "x/data/inner.txt"},
      {"a/missing.txt", ""},
      {"a/B.txt/c", ""},
      {"", ""},
  };
  for (const auto& c : kCases) {
    bool exists = files()->isFileExist(c.name);
    EXPECT_EQ(exists, c.expected[0] != 0) << c.name;
    if (exists) {
      EXPECT_EQ(files()->fullPathForFilename(c.name), m_dir.file(c.expected)) << c.name;
    }
  }
}

TEST_F(FileUtilsTest, MissingFileGivesAnEmptyResult) {
  files()->setPopupNotify(false);
  // Starts at a value no missing file could give, so the zero below proves that the call wrote it.
  unsigned long size = 99;
  unsigned char* data = files()->getFileData("nothing/here.bin", "rb", &size);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(files()->getStringFromFile("nothing/here.bin"), "");
  // A name that is not found comes back with its slashes turned but without the root, so a
  // returned path does not prove that the file exists.
  EXPECT_EQ(files()->fullPathForFilename("nothing\\here.bin"), "nothing/here.bin");
  EXPECT_EQ(files()->getFileData(nullptr, "rb", &size), nullptr);
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndAbsolutePaths) {
  // The length is given because the bytes contain a zero, which would otherwise end the string
  // after one character.
  std::string bytes("x\0y\xff", 4);
  std::string path = m_dir.write("data/blob.bin", bytes);
  unsigned long size = 0;
  // The caller owns the returned array; the array form of unique_ptr frees it with delete[].
  std::unique_ptr<unsigned char[]> data(files()->getFileData("data/blob.bin", "rb", &size));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data.get()), size), bytes);
  EXPECT_TRUE(files()->isAbsolutePath(path));
  EXPECT_EQ(files()->getStringFromFile(path), bytes);
  // Only the folder of the second path is used: its file name is replaced by c.png, which need not
  // exist.
  EXPECT_EQ(files()->fullPathFromRelativeFile("c.png", (m_dir.path() + "/data/blob.bin").c_str()),
            m_dir.file("data/c.png"));
}

TEST_F(FileUtilsTest, ResolutionFoldersAreTriedInOrderInsideEachSearchPath) {
  m_dir.write("res/hd/pic.png", "hd");
  m_dir.write("res/pic.png", "sd");
  files()->setSearchPaths({"res"});
  files()->setSearchResolutionsOrder({"hd"});
  EXPECT_EQ(files()->getStringFromFile("pic.png"), "hd");
  // With no resolution folders the search path itself is used, so the copy in res/ answers.
  files()->setSearchResolutionsOrder({});
  EXPECT_EQ(files()->getStringFromFile("pic.png"), "sd");
}

TEST_F(FileUtilsTest, RootAndWritableFolders) {
  EXPECT_EQ(files()->getDefaultResRootPath(), m_dir.path() + "/");
  EXPECT_EQ(files()->getWritablePath(), lm::WritableDir());  // the one answer every writer gets
  // The closing slash is added when it is missing, so callers can append a file name directly.
  files()->setWritablePath(m_dir.path() + "/save");
  EXPECT_EQ(files()->getWritablePath(), m_dir.path() + "/save/");
  // The default root is the executable's folder.
  CCFileUtils fresh;
  EXPECT_FALSE(fresh.getDefaultResRootPath().empty());
  EXPECT_EQ(fresh.getDefaultResRootPath().back(), '/');
  // The test program's own file serves as the proof that the default root is the folder it runs
  // from.
  EXPECT_TRUE(fresh.isFileExist(fresh.getDefaultResRootPath() + "engine_core_tests"));
  // ... or the program folder given in its place, which the SDK's files follow as well.
  lm::SetProgramDir(m_dir.path() + "/program");
  m_dir.write("program/res/a.txt", "a");
  CCFileUtils moved;
  // Cleared before the checks: the object took its root when it was built and must keep it.
  // Clearing also keeps the setting from reaching later tests.
  lm::SetProgramDir("");
  EXPECT_EQ(moved.getDefaultResRootPath(), m_dir.path() + "/program/");
  EXPECT_EQ(moved.getStringFromFile("res/a.txt"), "a");
}

TEST(FileUtilsPaths, NormalizeAndExtractName) {
  struct Case {
    const char* in;
    const char* normalized;
    const char* name;
  };
  // Only the last extension is dropped, so file.tar.gz gives file.tar, and a path ending in a
  // slash has no file name at all.
  const Case kCases[] = {
      {"a\\b\\c.png", "a/b/c.png", "c"},
      {"/root//x/./y/../z.ccbi", "/root/x/z.ccbi", "z"},
      {"../up/file.tar.gz", "../up/file.tar.gz", "file.tar"},
      {"dir/", "dir/", ""},
      {"/../a", "/a", "a"},
      {"plain", "plain", "plain"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(CCFileUtils::normalizePath(c.in), c.normalized) << c.in;
    EXPECT_EQ(CCFileUtils::extractFileName(c.in), c.name) << c.in;
  }
  // Paths normal already come back unchanged; every other one is folded, at the edges too.
  const std::pair<const char*, const char*> kFolded[] = {
      {"", ""},
      {"/", "/"},
      {"/abs/path/file.png", "/abs/path/file.png"},
      {"rel/dir/", "rel/dir/"},
      {"..a/.b/c.", "..a/.b/c."},
      {"//", "/"},
      {"\\", "/"},
      {".", ""},
      {"./", ""},
      {"..", ".."},
      {"/..", "/"},
      {"/./a/", "/a/"},
      {"a/.", "a"},
      {"a/..", ""},
      {"a/../", ""},
      {"a/b/../../../c/", "../c/"},
      {"../a/../../b", "../../b"},
      {"/x/../../y", "/y"},
      {"/res/ui//pic.png", "/res/ui/pic.png"},
      {"C:\\dir\\", "C:/dir/"},
      {"a\\..\\b", "b"},
  };
  // Leading dots are treated by kind of path. A relative one keeps the steps it cannot undo:
  // a/b/../../../c/ uses up a and b and leaves ../c/. An absolute one cannot climb above its root,
  // so /x/../../y gives /y.
  for (const auto& c : kFolded) EXPECT_EQ(CCFileUtils::normalizePath(c.first), c.second) << c.first;
}

}  // namespace
