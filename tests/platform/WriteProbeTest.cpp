// The start-up write probe: a folder that takes a byte, one that is missing, and folders whose
// writes fail although files can still be made there (a file-size limit, a full disk).
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/WriteProbe.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* d = ::opendir(folder.c_str());
  if (!d) return names;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(d);
  return names;
}

// Runs the probe in a child process prepared by `prepare` (which returns false when the child
// cannot be set up, such as a mount it may not make); the child's answer comes back through a
// pipe. *skipped is set when the child could not be prepared.
std::string ProbeInChild(const std::string& folder, bool (*prepare)(const std::string&), bool* skipped) {
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    std::string answer = "\x01";
    if (prepare(folder)) answer = "\x02" + lm::WriteProbeProblem(folder);
    const ssize_t n = ::write(fds[1], answer.data(), answer.size());
    ::_exit(n == static_cast<ssize_t>(answer.size()) ? 0 : 1);
  }
  ::close(fds[1]);
  std::string answer;
  char buffer[512];
  ssize_t n = 0;
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) answer.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  *skipped = answer == "\x01";
  return answer.empty() ? "the child said nothing" : answer.substr(1);
}

// Files may be made but not grow: the limit's signal is ignored, so the write fails.
bool LimitFileSize(const std::string&) {
  std::signal(SIGXFSZ, SIG_IGN);
  const struct rlimit none = {0, 0};
  return ::setrlimit(RLIMIT_FSIZE, &none) == 0;
}

// A small memory file system, in a mount namespace of the child's own, filled to the last
// page. False where mounting is not allowed.
bool MountFullDisk(const std::string& folder) {
  if (::unshare(CLONE_NEWNS) != 0) return false;
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) return false;
  const int fd = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
  if (fd < 0) return false;
  const std::string block(4096, 'x');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  ::close(fd);
  return true;
}

TEST(WriteProbe, AWritableFolderPassesAndKeepsNothing) {
  lmtest::TempDir dir;
  for (const std::string& folder : {dir.path(), dir.path() + "/"}) {
    EXPECT_EQ("", lm::WriteProbeProblem(folder)) << folder;
    EXPECT_TRUE(Entries(dir.path()).empty()) << folder;
  }
}

TEST(WriteProbe, AMissingFolderIsNamedWithTheReason) {
  lmtest::TempDir dir;
  const std::string problem = lm::WriteProbeProblem(dir.file("missing"));
  EXPECT_NE(std::string::npos, problem.find("cannot write in the program folder " + dir.file("missing/"))) << problem;
  EXPECT_NE(std::string::npos, problem.find("No such file or directory")) << problem;
}

// Making the probe's file works in both; only writing its byte fails.
TEST(WriteProbe, AFolderWhoseWritesFailIsRefused) {
  struct Case {
    const char* name;
    bool (*prepare)(const std::string&);
    const char* reason;
  };
  const Case kCases[] = {{"file-size limit", LimitFileSize, "File too large"},
                         {"full disk", MountFullDisk, "No space left on device"}};
  for (const auto& c : kCases) {
    lmtest::TempDir dir;
    bool skipped = false;
    const std::string problem = ProbeInChild(dir.path(), c.prepare, &skipped);
    if (skipped) {
      ASSERT_STREQ("full disk", c.name) << "a file-size limit can always be set";
      GTEST_SKIP() << "no small file system can be mounted here (needs root or a user namespace); the "
                      "file-size limit case covers the failing write";
    }
    EXPECT_NE(std::string::npos, problem.find("cannot write in the program folder " + dir.path() + "/"))
        << c.name << ": " << problem;
    EXPECT_NE(std::string::npos, problem.find(c.reason)) << c.name << ": " << problem;
    EXPECT_TRUE(Entries(dir.path()).empty()) << c.name;
  }
}

}  // namespace
