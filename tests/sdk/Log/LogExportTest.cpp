// Scrambled log export: the hours packed, the enciphered file and its failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LoggerFixture.h"
#include "platform/LocalTime.h"
#include "sdk/Log/SymmetryCrypt.h"
#include "sdk/ZipEntries.h"

namespace {

using lmtest::LoggerFixture;
using lmtest::ReadFile;
using lmtest::UtcMs;

class LogExport : public LoggerFixture {
protected:
  void SetUp() override {
    for (const char* hour : {"07", "08", "09", "10"})
      dir.write(std::string("Log7/7_2024-01-05_") + hour + ".log", std::string("log of ") + hour + "\n");
    clock.setWallMs(UtcMs(2024, 1, 5, 10, 20, 0));
    logger->GetFileSystem().SetGameId(7);
  }
  bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
  }
  std::string decrypt(const std::string& sealed, const char* key) {
    std::vector<unsigned char> plain(sealed.size());
    int len = static_cast<int>(plain.size());
    NOVA::CSymmetryCrypt crypt;
    if (!crypt.Decrypt(reinterpret_cast<const unsigned char*>(sealed.data()), static_cast<int>(sealed.size()), key,
                       plain.data(), &len))
      return std::string();
    return std::string(reinterpret_cast<const char*>(plain.data()), static_cast<size_t>(len));
  }
};

TEST_F(LogExport, PacksTheHoursOverlappingThePeriod) {
  const std::string out = logger->ExportLogFilesAt("export.zip", 2, UtcMs(2024, 1, 5, 10, 20, 0), false);
  ASSERT_EQ(out, logDir() + "export.zip");
  bool ok = false;
  auto entries = lmtest::ReadZipEntries(out, &ok);
  ASSERT_TRUE(ok);
  std::sort(entries.begin(), entries.end());
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].first, "7_2024-01-05_08.log");
  EXPECT_EQ(entries[0].second, "log of 08\n");
  EXPECT_EQ(entries[2].first, "7_2024-01-05_10.log");
}

TEST_F(LogExport, LongSpansDoNotWrap) {
  // 2000 hours of milliseconds would overflow 32 bits; every file of the span is packed.
  const std::string out = logger->ExportLogFilesAt("long.zip", 2000, 0, false);
  EXPECT_EQ(lmtest::ReadZipEntries(out).size(), 4u);
}

TEST_F(LogExport, ScrambledExportLeavesOnlyTheCipherFile) {
  const std::string out = logger->ExportLogFilesAt("export.zip", 2, 0, true);
  ASSERT_EQ(out, logDir() + "export.zip.cry");
  EXPECT_FALSE(exists(logDir() + "export.zip"));
  const std::string sealed = ReadFile(out);
  ASSERT_FALSE(sealed.empty());
  EXPECT_EQ(sealed.size() % 8, 0u);
  // The key is the export-key setting; another key does not open the file.
  EXPECT_EQ(decrypt(sealed, "plumtreeorchard2"), "");
  const std::string zip = decrypt(sealed, NOVA::CNovaDataMgr::GetInstance()->m_strLogExportKey.c_str());
  ASSERT_FALSE(zip.empty());
  lmtest::TempDir unpacked;
  const std::string zipPath = unpacked.write("back.zip", zip);
  bool ok = false;
  EXPECT_EQ(lmtest::ReadZipEntries(zipPath, &ok).size(), 3u);
  EXPECT_TRUE(ok);
}

TEST_F(LogExport, EmptyPeriodGivesAnEmptyArchive) {
  std::string out = logger->ExportLogFilesAt("none.zip", 1, UtcMs(2024, 1, 6, 12, 0, 0), false);
  ASSERT_EQ(out, logDir() + "none.zip");
  // A zip without entries is its end-of-directory record alone (minizip's reader refuses such
  // an archive, so the bytes are checked).
  const std::string bytes = ReadFile(out);
  ASSERT_EQ(bytes.size(), 22u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x05\x06", 4));
  EXPECT_EQ(bytes.substr(4), std::string(18, '\0'));
  out = logger->ExportLogFilesAt("none2.zip", 1, UtcMs(2024, 1, 6, 12, 0, 0), true);
  EXPECT_EQ(out, logDir() + "none2.zip.cry");
}

TEST_F(LogExport, FailedCipherWriteKeepsThePlainArchive) {
  // A folder where the cipher file would go: the write fails.
  dir.write("Log7/export.zip.cry/blocker", "x");
  const std::string out = logger->ExportLogFilesAt("export.zip", 2, 0, true);
  EXPECT_EQ(out, "");
  EXPECT_TRUE(exists(logDir() + "export.zip"));
}

TEST_F(LogExport, ArchiveThatCannotBeMadeGivesEmptyResult) {
  EXPECT_EQ(logger->ExportLogFilesAt("missing/folder.zip", 2, 0, true), "");
}

TEST_F(LogExport, InterfaceTakesLocalCalendarTime) {
  lm::CalendarTime end;
  end.year = 2024;
  end.month = 1;
  end.day = 5;
  end.hour = 7;
  end.minute = 30;
  std::string out;
  logger->ExportLogFiles(out, "seven.zip", 1, &end, false);
  bool ok = false;
  const auto entries = lmtest::ReadZipEntries(out, &ok);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].first, "7_2024-01-05_07.log");
}

}  // namespace
