// The log file on a disk that refuses writes (full, or over the file-size limit): records are
// written whole or not at all, the lost ones are counted, and the count is written once space
// returns. Three ways to refuse: a write function over a disk of a few bytes (always runs), a
// child process under a small file-size limit (always runs), and a real full tmpfs (needs the
// right to mount; skipped with the reason otherwise).
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "sdk/Log/LogRecord.h"
#include "sdk/Log/LoggerFileSystem.h"
#include "sdk/Log/LoggerFixture.h"
#include "support/TempDir.h"

namespace {

using lmtest::LoggerFixture;
using lmtest::ReadFile;
using lmtest::UtcMs;

std::atomic<long> g_capacity{0};
std::atomic<int> g_error{ENOSPC};

// A disk of g_capacity bytes holding only the log file: writes go in until it is full (the
// last one cut short, as on a filling disk), then fail with the chosen error. Space the file
// gives back by being cut is free again.
long CapacityWrite(int fd, const void* data, unsigned long size) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return -1;
  const long left = g_capacity.load() - static_cast<long>(st.st_size);
  if (left <= 0) {
    errno = g_error.load();
    return -1;
  }
  return ::write(fd, data, std::min<unsigned long>(size, static_cast<unsigned long>(left)));
}

std::unique_ptr<NOVA::LogRecord> Record(int n, size_t textBytes = 40) {
  const std::string text = "record " + std::to_string(n) + " " + std::string(textBytes, 'r');
  return NOVA::LogRecord::Create("a.cpp", n, "event", "GAME", text.c_str(), text.size(),
                                 UtcMs(2026, 1, 1, 0, 10, n % 60));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t begin = 0;
  while (begin < text.size()) {
    const size_t end = text.find('\n', begin);
    lines.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  return lines;
}

// Every line of the file is one whole record: it ends with a line feed, starts with the
// record's time and holds no second record.
void ExpectWholeRecords(const std::string& text) {
  ASSERT_TRUE(text.empty() || text.back() == '\n') << "the last record was cut: " << text.substr(text.size() - 40);
  for (const std::string& line : Lines(text)) {
    EXPECT_EQ(0u, line.find("2026-01-01 00:")) << line;
    EXPECT_EQ(std::string::npos, line.find("2026-01-01 00:", 1)) << "two records on one line: " << line;
    EXPECT_NE(std::string::npos, line.find("|")) << line;
  }
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class LogFileOnAFullDisk : public LoggerFixture {
protected:
  LogFileOnAFullDisk() {
    files().SetGameId(7);
    files().SetWriteFunction(&CapacityWrite);
    g_error = ENOSPC;
  }
  ~LogFileOnAFullDisk() override { files().SetWriteFunction(nullptr); }
  NOVA::LoggerFileSystem& files() { return logger->GetFileSystem(); }
  std::string file() const { return logDir() + "7_2026-01-01_00.log"; }
};

TEST_F(LogFileOnAFullDisk, RecordsAreWrittenWholeOrCountedAndTheCountFollowsOnce) {
  const struct {
    const char* what;
    long capacity;  // bytes the disk holds
    int error;
    int batch;  // records written before each flush
  } kCases[] = {
      {"full from the start", 0, ENOSPC, 10},          {"full inside the first batch", 300, ENOSPC, 10},
      {"full inside a later batch", 2000, ENOSPC, 10}, {"full one record at a time", 700, ENOSPC, 1},
      {"over the file-size limit", 900, EFBIG, 10},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ::unlink(file().c_str());
    ASSERT_TRUE(files().OpenLogFile(UtcMs(2026, 1, 1, 0, 10, 0) / 1000));
    g_capacity = c.capacity;
    g_error = c.error;
    int n = 0;
    bool lost = false;
    for (int b = 0; b < 40 / c.batch; ++b) {
      for (int i = 0; i < c.batch; ++i) lost |= !files().WriteRecord(*Record(n++));
      lost |= !files().FlushLogFile();
    }
    EXPECT_TRUE(lost);
    const std::string full = ReadFile(file());
    ExpectWholeRecords(full);
    EXPECT_LE(static_cast<long>(full.size()), c.capacity);
    const size_t kept = Lines(full).size();
    EXPECT_EQ(40u, kept + files().GetDroppedRecords());
    // The records kept are the first ones, in order.
    for (size_t i = 0; i < kept; ++i)
      EXPECT_NE(std::string::npos, Lines(full)[i].find("record " + std::to_string(i) + " "));

    // Space returns: the next batch starts with the count, once.
    g_capacity = 1 << 20;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(files().WriteRecord(*Record(n++)));
    EXPECT_TRUE(files().FlushLogFile());
    EXPECT_TRUE(files().WriteRecord(*Record(n++)));
    EXPECT_TRUE(files().FlushLogFile());
    const std::string after = ReadFile(file());
    ExpectWholeRecords(after);
    EXPECT_EQ(0u, after.find(full)) << "what was written stays";
    const std::string added = after.substr(full.size());
    EXPECT_EQ(1u, Count(after, "log records were dropped")) << added;
    EXPECT_EQ(0u, Lines(added)[0].find("2026-01-01 00:10:")) << added;
    EXPECT_NE(std::string::npos, Lines(added)[0].find(std::to_string(40 - kept) +
                                                      " log records were dropped: the log file could not be "
                                                      "written (" +
                                                      std::strerror(c.error) + ")."))
        << added;
    EXPECT_EQ(5u, Lines(added).size()) << added;
    EXPECT_EQ(0u, files().GetDroppedRecords());
    files().CloseLogFile();
  }
}

TEST_F(LogFileOnAFullDisk, ARecordLargerThanTheSpaceLeftIsCountedAndTheSmallerOnesAfterItFit) {
  ASSERT_TRUE(files().OpenLogFile(UtcMs(2026, 1, 1, 0, 10, 0) / 1000));
  g_capacity = 400;
  EXPECT_TRUE(files().WriteRecord(*Record(0)));
  EXPECT_TRUE(files().WriteRecord(*Record(1, 2000)));
  EXPECT_TRUE(files().WriteRecord(*Record(2)));
  EXPECT_FALSE(files().FlushLogFile());
  const std::string text = ReadFile(file());
  ExpectWholeRecords(text);
  ASSERT_EQ(3u, Lines(text).size()) << text;
  EXPECT_NE(std::string::npos, Lines(text)[0].find("record 0 "));
  EXPECT_NE(std::string::npos, Lines(text)[1].find("|1 log records were dropped: "));
  EXPECT_NE(std::string::npos, Lines(text)[2].find("record 2 "));
  EXPECT_EQ(0u, files().GetDroppedRecords());
  files().CloseLogFile();
}

TEST_F(LogFileOnAFullDisk, ACountNotWrittenBeforeTheCloseIsWrittenByTheNextRun) {
  ASSERT_TRUE(files().OpenLogFile(UtcMs(2026, 1, 1, 0, 10, 0) / 1000));
  g_capacity = 0;
  for (int i = 0; i < 6; ++i) files().WriteRecord(*Record(i));
  files().CloseLogFile();
  EXPECT_EQ(0u, files().GetDroppedRecords()) << "carried over in the log folder";
  EXPECT_EQ("", ReadFile(file()));

  // The next run, with space again.
  g_capacity = 1 << 20;
  NOVA::LoggerFileSystem next;
  next.SetGameId(7);
  ASSERT_TRUE(next.OpenLogFile(UtcMs(2026, 1, 1, 0, 20, 0) / 1000));
  EXPECT_EQ(6u, next.GetDroppedRecords());
  EXPECT_TRUE(next.WriteRecord(*Record(7)));
  next.CloseLogFile();
  const std::string text = ReadFile(file());
  ExpectWholeRecords(text);
  ASSERT_EQ(2u, Lines(text).size()) << text;
  EXPECT_NE(std::string::npos, Lines(text)[0].find("|6 log records were dropped: the log file could not be written (" +
                                                   std::string(std::strerror(ENOSPC)) + ")."));
  EXPECT_NE(std::string::npos, Lines(text)[1].find("record 7 "));
  // Taken once: a third run has nothing to add.
  NOVA::LoggerFileSystem third;
  third.SetGameId(7);
  ASSERT_TRUE(third.OpenLogFile(UtcMs(2026, 1, 1, 0, 30, 0) / 1000));
  EXPECT_EQ(0u, third.GetDroppedRecords());
}

// The real limit in a child process: over RLIMIT_FSIZE, with SIGXFSZ ignored as the client
// does, writes fail with EFBIG and the child lives to exit normally.
TEST_F(LogFileOnAFullDisk, UnderAFileSizeLimitTheProcessLivesAndTheFileStaysWhole) {
  files().SetWriteFunction(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {2000, 2000};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
    NOVA::LoggerFileSystem& fs = files();
    if (!fs.OpenLogFile(UtcMs(2026, 1, 1, 0, 10, 0) / 1000)) ::_exit(4);
    for (int i = 0; i < 100; ++i) fs.WriteRecord(*Record(i));
    fs.FlushLogFile();
    ::_exit(fs.GetDroppedRecords() > 0 ? 0 : 5);
  }
  int status = 0;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(0, WEXITSTATUS(status));
  const std::string text = ReadFile(file());
  ExpectWholeRecords(text);
  EXPECT_LE(text.size(), 2000u);
  EXPECT_GT(text.size(), 1000u);
}

// A real 256 KiB tmpfs as the program folder, filled to its last page.
class LogFileOnAFullTmpfs : public LogFileOnAFullDisk {
protected:
  void SetUp() override {
    files().SetWriteFunction(nullptr);
    m_mount = dir.path() + "/Log7";
    ASSERT_EQ(0, ::mkdir(m_mount.c_str(), 0755));
    if (::mount("lmtest", m_mount.c_str(), "tmpfs", 0, "size=256k") != 0)
      GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno)
                   << "): the full-disk logic is covered by the small-disk and file-size-limit cases";
    m_mounted = true;
    const int fd = ::open((m_mount + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ASSERT_EQ(0, ::close(fd));
  }
  void TearDown() override {
    files().CloseLogFile();
    if (m_mounted) ::umount2(m_mount.c_str(), MNT_DETACH);
  }
  std::string m_mount;
  bool m_mounted = false;
};

TEST_F(LogFileOnAFullTmpfs, NothingIsCutAndTheCountFollowsWhenSpaceReturns) {
  ASSERT_TRUE(files().OpenLogFile(UtcMs(2026, 1, 1, 0, 10, 0) / 1000));
  for (int i = 0; i < 30; ++i) files().WriteRecord(*Record(i, 300));
  EXPECT_FALSE(files().FlushLogFile());
  const std::string full = ReadFile(file());
  ExpectWholeRecords(full);
  EXPECT_EQ(30u, Lines(full).size() + files().GetDroppedRecords());
  ASSERT_EQ(0, ::unlink((m_mount + "/filler").c_str()));
  EXPECT_TRUE(files().WriteRecord(*Record(30)));
  EXPECT_TRUE(files().FlushLogFile());
  const std::string after = ReadFile(file());
  ExpectWholeRecords(after);
  EXPECT_EQ(1u, Count(after, "log records were dropped: the log file could not be written (No space left on device)"));
  EXPECT_NE(std::string::npos, after.find("record 30 "));
}

}  // namespace
