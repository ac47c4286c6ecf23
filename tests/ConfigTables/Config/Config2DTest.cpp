// Tests of two-dimensional text tables and file digests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigTables/Config/Config2D.h"
#include "ConfigTables/Config/Md5.h"
#include "sdk/InputLimits.h"
#include "sdk/Log/LMLog.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Cells = std::vector<std::string>;

class Config2DTest : public ::testing::Test {
protected:
  lmtest::TempDir dir;
};

TEST_F(Config2DTest, RowsFromALooseTextTable) {
  const std::string path = dir.write("t.txt",
                                     "\xEF\xBB\xBF"
                                     "First 1 2\r\n"
                                     "# a note\r\n"
                                     "\r\n"
                                     "\n"
                                     "  A  1 2\r\n"
                                     "B\t3\t\t4\n"
                                     "  #indented comment\n"
                                     "A 9 9\n"
                                     " \n"
                                     "Last x");
  Config2D table;
  lmtest::LogCapture log;
  testing::internal::CaptureStdout();
  ASSERT_TRUE(table.load(path));
  // The lines read go to the log at debug level, never to the console.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  bool logged = false;
  for (const lmtest::CapturedRecord& r : log.records())
    logged = logged || (r.text == "Last x" && r.level == NOVA::LOG_DEBUG);
  EXPECT_TRUE(logged);
  ASSERT_EQ(table.rowCount(), 5u);
  EXPECT_EQ(table.getRow("First"), (Cells{"First", "1", "2"}));
  EXPECT_EQ(table.getRow("A"), (Cells{"A", "1", "2"}));  // the first of two rows named A
  EXPECT_EQ(table.getRow("B"), (Cells{"B", "3", "4"}));
  EXPECT_EQ(table.getRow("Last"), (Cells{"Last", "x"}));
  EXPECT_EQ(table.getRowByIndex(3), (Cells{"A", "9", "9"}));
  EXPECT_TRUE(table.getRow("Missing").empty());
  EXPECT_TRUE(table.getRow("Firs").empty());
  EXPECT_TRUE(table.getRowByIndex(5).empty());
  EXPECT_TRUE(table.getRowByIndex(4294967295u).empty());
}

TEST_F(Config2DTest, LoadResults) {
  struct Case {
    const char* name;
    std::string content;
    bool loaded;
    size_t rows;
  };
  const Case kCases[] = {
      {"comments and blank lines only", "# x\n\n#y\r\n", true, 0},
      {"empty file", "", false, 0},
      {"blank lines only", "\n\n\n", false, 0},
      {"a CR alone", "\r\n", true, 0},
      {"byte-order mark only", "\xEF\xBB\xBF\n", true, 0},
  };
  for (const auto& c : kCases) {
    Config2D table;
    EXPECT_EQ(table.load(dir.write("case.txt", c.content)), c.loaded) << c.name;
    EXPECT_EQ(table.rowCount(), c.rows) << c.name;
  }
  Config2D table;
  ASSERT_TRUE(table.load(dir.write("one.txt", "R 1\n")));
  EXPECT_FALSE(table.load(dir.file("missing.txt")));
  EXPECT_EQ(table.rowCount(), 0u);  // a failed load leaves the table empty
}

// About 1 MiB of many rows, of one row with one huge cell and of one long bracket run load as
// before; a table over the cap is refused with a log line.
TEST_F(Config2DTest, LargeTablesAndTheSizeCap) {
  std::string many;
  int count = 0;
  while (many.size() < (1u << 20)) many += "R" + std::to_string(count++) + " 1 2\n";
  const std::string huge(1u << 20, 'h');
  Config2D table;
  testing::internal::CaptureStdout();
  ASSERT_TRUE(table.load(dir.write("many.txt", many)));
  EXPECT_EQ(table.getRow("R" + std::to_string(count - 1)), (Cells{"R" + std::to_string(count - 1), "1", "2"}));
  EXPECT_EQ(table.getRowByIndex(static_cast<unsigned>(count)), Cells{});
  ASSERT_TRUE(table.load(dir.write("huge.txt", "R " + huge + "\n")));
  EXPECT_EQ(table.getRow("R"), (Cells{"R", huge}));
  ASSERT_TRUE(table.load(dir.write("deep.txt", std::string(1u << 20, '[') + " x\n")));
  EXPECT_EQ(table.getRowByIndex(0).size(), 2u);
  lmtest::LogCapture capture;
  EXPECT_FALSE(table.load(dir.write("big.txt", many + std::string(NOVA::kMaxConfigFileBytes, 'x'))));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(table.getRowByIndex(0), Cells{});
  EXPECT_TRUE(capture.contains("refused: larger than 4194304 bytes"));
}

TEST_F(Config2DTest, FileDigests) {
  struct Case {
    std::string content;
    const char* md5;
  };
  const Case kCases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {std::string(4096 * 3 + 17, 'a'), nullptr},  // crosses the read chunks
  };
  for (const auto& c : kCases) {
    unsigned char digest[16];
    ASSERT_EQ(getFileMd5(dir.write("d.bin", c.content), digest), 1);
    if (c.md5) {
      EXPECT_EQ(Md5::toHex(digest), c.md5) << c.content;
    } else {
      Md5 md5;
      for (char ch : c.content) md5.update(&ch, 1);  // byte by byte against the file's chunks
      unsigned char expect[16];
      md5.finish(expect);
      EXPECT_EQ(Md5::toHex(digest), Md5::toHex(expect));
    }
  }
  unsigned char digest[16] = {1, 2, 3};
  EXPECT_EQ(getFileMd5(dir.file("missing.bin"), digest), 0);
  EXPECT_EQ(Md5::toHex(digest), std::string(32, '0'));
  EXPECT_EQ(getFileMd5(dir.path(), digest), 0);  // a folder is no file
}

}  // namespace
