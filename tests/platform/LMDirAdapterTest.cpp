// The directory adapter on a temporary folder: searches, entry facts, file operations.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <string>
#include <vector>

#include "platform/LMDirAdapter.h"
#include "platform/ProgramDir.h"
#include "support/TempDir.h"

namespace {

// Holds copies of the answers, because the adapter describes only the entry its search stands on
// and Next moves it on.
struct Entry {
  std::string name;
  bool dot;
  bool dir;
};

// A successful Open already stands on the first match, so the loop reads before it calls Next;
// testing Next first would lose that entry. A failed Open gives an empty list, which is how the
// cases without a match are checked.
std::vector<Entry> Visit(NOVA::LMDirAdapter& a, const std::string& pattern) {
  std::vector<Entry> out;
  if (!a.Open(pattern)) return out;
  do {
    out.push_back({a.GetName(), a.IsDotEntry(), a.IsDirectory()});
  } while (a.Next());
  return out;
}

class LMDirAdapterTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The contents differ in length so that sizes tell files apart: 5 bytes here, 1 byte in
    // sub/inner.txt.
    dir.write("a.txt", "12345");
    dir.write("noext", "");
    dir.write("b.log", "x");
    dir.write("sub/inner.txt", "y");
  }
  lmtest::TempDir dir;
  // Googletest builds a new fixture for each test, so no search is carried from one test to
  // another. Within a test the adapter is reused, and its folder part does carry over.
  NOVA::LMDirAdapter adapter;
};

TEST_F(LMDirAdapterTest, StarDotStarVisitsEveryNameWithDotEntriesFirst) {
  std::vector<Entry> got = Visit(adapter, dir.path() + "/*.*");
  // This must stop the test on a mismatch: the loop below runs to got.size(), and a seventh entry
  // would read past the end of want.
  ASSERT_EQ(got.size(), 6u);
  // The comparison is by position, so the order counts too: the dot entries, then the names in
  // ascending order. "noext" is listed because "*.*" asks for no dot.
  const Entry want[] = {{".", true, true},       {"..", true, true},      {"a.txt", false, false},
                        {"b.log", false, false}, {"noext", false, false}, {"sub", false, true}};
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].name, want[i].name) << i;
    EXPECT_EQ(got[i].dot, want[i].dot) << got[i].name;
    EXPECT_EQ(got[i].dir, want[i].dir) << got[i].name;
  }
}

TEST_F(LMDirAdapterTest, PatternsWrittenWithBackslashesAndNarrowWildcards) {
  struct Case {
    std::string pattern;
    std::vector<std::string> names;
  };
  // "\\*.txt" is a single backslash in the pattern and separates folders like a slash. "/no*.*"
  // finds "noext" because the ".*" part may match nothing.
  const Case kCases[] = {
      {"\\*.txt", {"a.txt"}}, {"/*.log", {"b.log"}}, {"/?.txt", {"a.txt"}}, {"/no*.*", {"noext"}},
      {"/a.txt", {"a.txt"}},  {"/missing.txt", {}},  {"/*.zip", {}},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> names;
    for (const Entry& e : Visit(adapter, dir.path() + c.pattern)) names.push_back(e.name);
    EXPECT_EQ(names, c.names) << c.pattern;
  }
}

TEST_F(LMDirAdapterTest, FolderPartAndFullPath) {
  // The search is written with backslashes, but the answers come back with slashes. The folder
  // part keeps its final slash, so folder plus name is the full path.
  ASSERT_TRUE(adapter.Open(dir.path() + "\\sub\\*.txt"));
  EXPECT_EQ(adapter.GetDirectory(), dir.path() + "/sub/");
  EXPECT_EQ(adapter.GetFullPath(), dir.path() + "/sub/inner.txt");
  EXPECT_EQ(adapter.GetSize(), 1u);
  // A pattern without a folder part keeps the folder part of the previous search.
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  // The file is looked up in the working directory, hence the chdir. Size 5 proves that a.txt was
  // found there, although GetDirectory still answers with sub/.
  ASSERT_TRUE(adapter.Open("a.txt"));
  EXPECT_EQ(adapter.GetDirectory(), dir.path() + "/sub/");
  EXPECT_EQ(adapter.GetSize(), 5u);
  // A new adapter has no earlier search to take a folder from, so the folder part is empty and the
  // full path is the bare name.
  NOVA::LMDirAdapter fresh;
  ASSERT_TRUE(fresh.Open("a.txt"));
  EXPECT_EQ(fresh.GetDirectory(), "");
  EXPECT_EQ(fresh.GetFullPath(), "a.txt");
  // The working directory belongs to the whole process, so it is moved out of the temporary folder
  // before the test ends.
  ASSERT_EQ(chdir("/"), 0);
}

TEST_F(LMDirAdapterTest, BaseNames) {
  struct Case {
    const char* file;
    const char* base;
  };
  // The name is cut at its last dot: "x.tar.gz" loses only ".gz", "e." only the dot. In ".hidden"
  // the last dot is also the first character, so nothing is left.
  const Case kCases[] = {{"x.tar.gz", "x.tar"}, {"plain", "plain"}, {".hidden", ""}, {"e.", "e"}};
  for (const auto& c : kCases) {
    dir.write(std::string("names/") + c.file, "");
    ASSERT_TRUE(adapter.Open(dir.path() + "/names/" + c.file)) << c.file;
    EXPECT_EQ(adapter.GetName(), c.file);
    EXPECT_EQ(adapter.GetBaseName(), c.base) << c.file;
  }
}

TEST_F(LMDirAdapterTest, NoSearchGivesEmptyAnswers) {
  // Both searches fail, one on an empty pattern and one on a missing folder. The answers below are
  // therefore those of an adapter that has never stood on an entry.
  EXPECT_FALSE(adapter.Open(""));
  EXPECT_FALSE(adapter.Open(dir.path() + "/nowhere/*.*"));
  EXPECT_FALSE(adapter.Next());
  EXPECT_EQ(adapter.GetName(), "");
  EXPECT_EQ(adapter.GetFullPath(), "");
  EXPECT_EQ(adapter.GetSize(), 0u);
  EXPECT_FALSE(adapter.IsDirectory());
  EXPECT_FALSE(adapter.IsDotEntry());
  EXPECT_EQ(adapter.GetModifyTime(), 0u);
  ASSERT_TRUE(adapter.Open(dir.path() + "/a.txt"));
  // After a search that did find a file, Close must bring back the same empty answers, with
  // nothing left over from a.txt.
  adapter.Close();
  EXPECT_EQ(adapter.GetName(), "");
  EXPECT_FALSE(adapter.Next());
}

TEST_F(LMDirAdapterTest, EntryTimesAreTheModificationTime) {
  struct utimbuf times {
    1500000000, 1600000000
  };  // access, modification
  ASSERT_EQ(utime(dir.file("a.txt").c_str(), &times), 0);
  ASSERT_TRUE(adapter.Open(dir.path() + "/a.txt"));
  EXPECT_EQ(adapter.GetModifyTime(), 1600000000u);
  // The creation time repeats the modification time. The two times set above differ, so an answer
  // taken from the access time would show.
  EXPECT_EQ(adapter.GetCreationTime(), 1600000000u);
  EXPECT_EQ(adapter.GetAccessTime(), 1500000000u);
}

TEST_F(LMDirAdapterTest, LinkToFolderIsNoFolder) {
  lmtest::TempDir outside;
  outside.write("secret.txt", "s");
  // The target is a real folder, so a check that followed the link would answer true. Judging the
  // link itself keeps a walk that descends by IsDirectory from leaving the tree.
  ASSERT_EQ(symlink(outside.path().c_str(), dir.file("link").c_str()), 0);
  ASSERT_TRUE(adapter.Open(dir.path() + "/link"));
  EXPECT_FALSE(adapter.IsDirectory());
  EXPECT_FALSE(adapter.IsDotEntry());
}

TEST_F(LMDirAdapterTest, FileAndFolderOperations) {
  EXPECT_FALSE(adapter.MakeDir(""));
  EXPECT_TRUE(adapter.MakeDir(dir.path() + "\\made"));
  EXPECT_FALSE(adapter.MakeDir(dir.path() + "/made"));  // exists
  EXPECT_FALSE(adapter.MakeDir(dir.path() + "/x/y"));   // parent missing
  EXPECT_TRUE(adapter.IsDirectoryPath(dir.path() + "/made"));
  EXPECT_FALSE(adapter.IsDirectoryPath(dir.path() + "/a.txt"));
  EXPECT_FALSE(adapter.IsDirectoryPath(dir.path() + "/none"));
  EXPECT_FALSE(adapter.IsDirectoryPath(""));

  EXPECT_FALSE(adapter.RemoveDir(dir.path() + "/sub"));  // not empty
  EXPECT_TRUE(adapter.RemoveDir(dir.path() + "/made"));
  EXPECT_FALSE(adapter.RemoveDir(""));

  EXPECT_FALSE(adapter.RemoveFile(dir.path() + "/sub"));  // a folder is no file
  EXPECT_TRUE(adapter.RemoveFile(dir.path() + "\\b.log"));
  EXPECT_FALSE(adapter.RemoveFile(dir.path() + "/b.log"));
  EXPECT_FALSE(adapter.RemoveFile(""));

  struct Case {
    std::string path;
    bool exists;
  };
  const Case kCases[] = {
      {dir.path() + "/a.txt", true},
      {dir.path() + "/sub", true},
      {dir.path() + "/sub/", true},
      {dir.path() + "\\sub\\inner.txt", true},
      {dir.path() + "/*.txt", true},
      {dir.path() + "/*.log", false},
      {dir.path() + "/s*/inner.txt", false},  // only the last name may be a pattern
      {dir.path() + "/sub/inner.tx?", true},
      {dir.path() + "/b.log", false},
      {"", false},
      {"/", true},
  };
  for (const auto& c : kCases) EXPECT_EQ(adapter.IsPathExist(c.path), c.exists) << c.path;
}

TEST_F(LMDirAdapterTest, StandardFoldersAreTheProgramFolder) {
  EXPECT_EQ(adapter.GetPathSeparator(), '/');
  // Read before the program folder is changed, so that it can serve as the expected value at the
  // end.
  std::string exe = lm::ExecutableDir();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe.back(), '/');
  EXPECT_EQ(adapter.GetWritableDir(), exe);
  // The path is given without a final slash, and the four folder answers below have one.
  lm::SetProgramDir(dir.path());
  EXPECT_EQ(adapter.GetWritableDir(), dir.path() + "/");
  EXPECT_EQ(adapter.QueryResourceDir(), dir.path() + "/");
  EXPECT_EQ(adapter.GetCacheDir(), dir.path() + "/");
  EXPECT_EQ(adapter.GetDocumentDir(), dir.path() + "/");
  // The program folder is shared by the process, not kept in the adapter. An empty text drops the
  // setting, so later tests get the executable's folder again.
  lm::SetProgramDir("");
  EXPECT_EQ(adapter.GetDocumentDir(), exe);
}

TEST(LMDirAdapterMatch, WindowsWildcardRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // "?" stands for exactly one character, so "ab" fails, and a pattern must cover the whole name,
  // so "x.log.1" fails. A backslash here is an ordinary character that matches itself.
  const Case kCases[] = {
      {"*.*", "a.txt", true},   {"*.*", "noext", true},      {"*.*", ".", true},     {"*.*", "..", true},
      {"*.log", "x.log", true}, {"*.log", "x.log.1", false}, {"a*.*", "abc", true},  {"a*.*", "bcd", false},
      {"?", "ab", false},       {"*", ".hidden", true},      {"a\\b", "a\\b", true},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(NOVA::LMDirAdapter::MatchPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  }
}

}  // namespace
