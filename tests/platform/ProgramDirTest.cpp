// The program's folders: where its resources are read (beside it, or share/landlord/ when
// installed) and the one folder every writer writes to (beside it in a build tree, else the
// user's data folder).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/ProgramDir.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using lmtest::ScopedEnv;

class ProgramDirTest : public ::testing::Test {
protected:
  std::string installedBin() {
    m_dir.write("prefix/share/landlord/resources.manifest", "image/a.png\n");
    m_dir.write("prefix/bin/landlord", "");
    return m_dir.path() + "/prefix/bin/";
  }
  lmtest::TempDir m_dir;
};

TEST_F(ProgramDirTest, AnInstalledProgramReadsShareAndWritesToTheUserDataFolder) {
  const std::string bin = installedBin();
  ScopedEnv data("XDG_DATA_HOME", (m_dir.path() + "/data").c_str());
  EXPECT_EQ(lm::ResourceDirOf(bin), m_dir.path() + "/prefix/share/landlord/");
  const std::string writable = lm::WritableDirOf(bin);
  EXPECT_EQ(writable, m_dir.path() + "/data/landlord/");
  struct stat st;
  ASSERT_EQ(stat(writable.c_str(), &st), 0);  // made on first ask, for the owner only
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(ProgramDirTest, WhereTheWritableFolderLies) {
  const std::string home = m_dir.path() + "/home";
  ScopedEnv homeVar("HOME", home.c_str());
  const std::string build = m_dir.path() + "/build/client/";
  m_dir.write("build/client/landlord", "");
  struct Case {
    const char* what;
    std::string executableDir;
    std::string xdgDataHome;  // empty: unset
    std::string expected;
  };
  const Case kCases[] = {
      {"a build tree keeps its files beside the program", build, "", build},
      {"a bin/ folder without installed resources is a build tree too", m_dir.path() + "/bin/", "",
       m_dir.path() + "/bin/"},
      {"installed, without XDG_DATA_HOME: under the home", installedBin(), "", home + "/.local/share/landlord/"},
      {"a relative XDG_DATA_HOME is ignored", installedBin(), "relative/data", home + "/.local/share/landlord/"},
      {"XDG_DATA_HOME with a trailing slash", installedBin(), m_dir.path() + "/xdg/", m_dir.path() + "/xdg/landlord/"},
  };
  m_dir.write("bin/landlord", "");
  for (const Case& c : kCases) {
    ScopedEnv data("XDG_DATA_HOME", c.xdgDataHome.empty() ? nullptr : c.xdgDataHome.c_str());
    EXPECT_EQ(lm::WritableDirOf(c.executableDir), c.expected) << c.what;
  }
  // Without any home the program's own folder is all there is.
  ScopedEnv noHome("HOME", nullptr);
  ScopedEnv noData("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(lm::WritableDirOf(installedBin()), installedBin());
}

TEST_F(ProgramDirTest, AnUnwritableProgramFolderWritesToTheUserDataFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write everywhere";
  const std::string folder = m_dir.path() + "/readonly/";
  m_dir.write("readonly/landlord", "");
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  ScopedEnv data("XDG_DATA_HOME", (m_dir.path() + "/data").c_str());
  EXPECT_EQ(lm::WritableDirOf(folder), m_dir.path() + "/data/landlord/");
  EXPECT_EQ(lm::ResourceDirOf(folder), folder);
  chmod(folder.c_str(), 0755);
}

TEST_F(ProgramDirTest, AFolderSetInTheExecutablesPlaceIsBothFolders) {
  lm::SetProgramDir(m_dir.path());
  EXPECT_EQ(lm::ResourceDir(), m_dir.path() + "/");
  EXPECT_EQ(lm::WritableDir(), m_dir.path() + "/");
  lm::SetProgramDir("");
  // The test program runs from its build folder, which it may write.
  EXPECT_EQ(lm::WritableDir(), lm::ExecutableDir());
  EXPECT_EQ(lm::ResourceDir(), lm::ExecutableDir());
}

}  // namespace
