// The record-table loader's file operations: in-memory seeks that clamp and answer with the
// position, all-or-nothing reads (an overflowing size × count reads nothing), the three places
// a name is looked up in, read-only opening, and a record table loaded through the table alone.
#include "ConfigTables/ResTable/ResFileOps.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/RecordTable.h"
#include "support/KelpTableWriter.h"
#include "support/LogCapture.h"
#include "support/TempProgramDir.h"

namespace {

// Closes an opened in-memory file when the test ends.
struct OpenedMemFile {
  explicit OpenedMemFile(const std::string& path, const char* mode = "rb") : file(MemFileOpen(path.c_str(), mode)) {}
  ~OpenedMemFile() { MemFileClose(file); }
  OpenedMemFile(const OpenedMemFile&) = delete;
  OpenedMemFile& operator=(const OpenedMemFile&) = delete;
  MemFile* file;
};

// Bytes 0, 1, 2, ... of the given length.
std::string CountingBytes(size_t n) {
  std::string bytes(n, '\0');
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(i);
  return bytes;
}

TEST(ResFileOps, SeeksClampAndAnswerWithThePosition) {
  lmtest::TempProgramDir dir;
  const OpenedMemFile opened(dir.write("hundred.bin", CountingBytes(100)));
  MemFile* f = opened.file;
  ASSERT_NE(f, nullptr);
  struct Case {
    long offset;
    int origin;
    int position;
  };
  const Case cases[] = {
      {50, 0, 50},  {2, 1, 52},    {-10, 2, 90}, {10, 2, 100},       {-1000, 1, 0},    {5, 7, 0},          {40, 0, 40},
      {-3, -1, 40}, {101, 0, 100}, {-1, 0, 0},   {LONG_MAX, 1, 100}, {LONG_MIN, 2, 0}, {LONG_MAX, 2, 100}, {0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + " from " + std::to_string(c.origin));
    EXPECT_EQ(MemFileSeek(f, c.offset, c.origin), c.position);
    EXPECT_EQ(MemFileTell(f), c.position);
  }
  EXPECT_EQ(MemFileSeek(nullptr, 0, 0), -1);
  EXPECT_EQ(MemFileTell(nullptr), -1);
}

TEST(ResFileOps, ReadsAreAllOrNothing) {
  lmtest::TempProgramDir dir;
  const OpenedMemFile opened(dir.write("hundred.bin", CountingBytes(100)));
  MemFile* f = opened.file;
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(MemFileSeek(f, 80, 0), 80);
  std::vector<unsigned char> out(64, 0xEE);
  struct Case {
    const char* name;
    size_t size;
    size_t count;
    size_t result;
    long position;  // after the read
  };
  const Case cases[] = {
      {"32 bytes, 20 left", 8, 4, 0, 80},    {"0 items", 8, 0, 0, 80},
      {"items of 0 bytes", 0, 3, 0, 80},     {"a product past the size type", SIZE_MAX / 2 + 1, 2, 0, 80},
      {"16 of the 20", 8, 2, 2, 96},         {"the last 4", 1, 4, 4, 100},
      {"one byte at the end", 1, 1, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MemFileRead(out.data(), c.size, c.count, f), c.result);
    EXPECT_EQ(MemFileTell(f), c.position);
  }
  // Only the two whole reads copied, each at its position.
  EXPECT_EQ(out[0], 96);
  EXPECT_EQ(out[3], 99);
  EXPECT_EQ(out[4], 84);
  EXPECT_EQ(out[15], 95);
  EXPECT_EQ(out[16], 0xEE);
  EXPECT_EQ(MemFileRead(out.data(), 1, 1, nullptr), 0u);
  EXPECT_EQ(MemFileSeek(f, 0, 0), 0);
  EXPECT_EQ(MemFileRead(nullptr, 1, 1, f), 0u);
  EXPECT_EQ(MemFileTell(f), 0);
}

TEST(ResFileOps, EmptyFileOpensWithNothingToRead) {
  lmtest::TempProgramDir dir;
  const OpenedMemFile opened(dir.write("empty.bin", ""));
  ASSERT_NE(opened.file, nullptr);
  EXPECT_EQ(MemFileSeek(opened.file, 0, 2), 0);
  char byte = 'x';
  EXPECT_EQ(MemFileRead(&byte, 1, 1, opened.file), 0u);
  EXPECT_EQ(byte, 'x');
}

TEST(ResFileOps, NamesAreLookedUpInThreePlaces) {
  lmtest::TempProgramDir dir;  // the resource and document folder of the tests
  dir.write("bincfg/OnlyInBincfg.bin", "bincfg");
  dir.write("bincfg/Both.bin", "bincfg");
  dir.write("Both.bin", "resource");
  const std::string elsewhere = dir.write("elsewhere/Path.bin", "path");
  struct Case {
    std::string name;
    std::string bytes;  // empty: no file
  };
  const Case cases[] = {
      {"OnlyInBincfg.bin", "bincfg"}, {"Both.bin", "resource"}, {elsewhere, "path"}, {"Missing.bin", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lmtest::LogCapture log;
    const OpenedMemFile opened(c.name);
    if (c.bytes.empty()) {
      EXPECT_EQ(opened.file, nullptr);
      EXPECT_TRUE(log.records().empty()) << log.allText();
      continue;
    }
    ASSERT_NE(opened.file, nullptr);
    std::string got(static_cast<size_t>(MemFileSeek(opened.file, 0, 2)), '\0');
    MemFileSeek(opened.file, 0, 0);
    ASSERT_EQ(MemFileRead(&got[0], got.size(), 1, opened.file), 1u);
    EXPECT_EQ(got, c.bytes);
  }
  EXPECT_EQ(MemFileClose(nullptr), 0);
  EXPECT_EQ(MemFileOpen(nullptr, "rb"), nullptr);
}

TEST(ResFileOps, OpensOnlyToReadAndLeavesTheFileAlone) {
  lmtest::TempProgramDir dir;
  dir.write("bincfg/Table.bin", "keep");
  for (const char* mode : {"wb", "w", "a", "ab", "r+", "rb+", "rw", "", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(mode ? mode : "null");
    const OpenedMemFile opened("Table.bin", mode);
    EXPECT_EQ(opened.file, nullptr);
  }
  EXPECT_EQ(dir.read("bincfg/Table.bin"), "keep");
  for (const char* mode : {"r", "rb", "rt"}) {
    const OpenedMemFile opened("Table.bin", mode);
    EXPECT_NE(opened.file, nullptr) << mode;
  }
}

// The in-memory operations, each call noted: what the loader asked the table for.
struct ResFileOpsRecorder {
  static std::vector<std::string>& calls() {
    static std::vector<std::string> noted;
    return noted;
  }
  static MemFile* open(const char* name, const char* mode) {
    calls().push_back(std::string("open ") + mode);
    return MemFileOpen(name, mode);
  }
  static int close(MemFile* file) {
    calls().push_back("close");
    return MemFileClose(file);
  }
  static size_t read(void* dest, size_t size, size_t count, MemFile* file) {
    calls().push_back("read " + std::to_string(size * count));
    return MemFileRead(dest, size, count, file);
  }
  static int seek(MemFile* file, long offset, int origin) {
    calls().push_back("seek " + std::to_string(offset) + " " + std::to_string(origin));
    return MemFileSeek(file, offset, origin);
  }
  static long tell(MemFile* file) {
    calls().push_back("tell");
    return MemFileTell(file);
  }
};

TEST(ResFileOps, RecordTablesLoadThroughTheTable) {
  lmtest::TempProgramDir dir;
  lmtest::KelpTableWriter w(12, 2);
  w.version(7);
  w.addRecord(lmtest::RecordBytes().i32(0).i32(1).i32(100));
  w.addRecord(lmtest::RecordBytes().i32(0).i32(2).i32(200));
  const std::string bytes = w.build();
  dir.write("bincfg/Noted.bin", bytes);

  const ResFileOperations held = ResFileOps;
  ResFileOps = {&ResFileOpsRecorder::open, &ResFileOpsRecorder::close, &ResFileOpsRecorder::read,
                &ResFileOpsRecorder::seek, &ResFileOpsRecorder::tell};
  ResFileOpsRecorder::calls().clear();
  CRecordTable table("Noted.bin", 1);
  CRecordTable missing("Missing.bin", 1);
  ResFileOps = held;

  ASSERT_TRUE(table.isLoaded());
  EXPECT_EQ(table.getCount(), 2);
  EXPECT_FALSE(missing.isLoaded());
  const std::vector<std::string>& calls = ResFileOpsRecorder::calls();
  ASSERT_GE(calls.size(), 6u);
  EXPECT_EQ(calls.front(), "open rb");
  EXPECT_EQ(calls[1], "seek 0 2");
  EXPECT_EQ(calls[2], "tell");
  // The body after the header in one read, then the close; the missing table is only tried.
  const std::string body = "read " + std::to_string(bytes.size() - 140);
  EXPECT_EQ(calls[calls.size() - 3], body);
  EXPECT_EQ(calls[calls.size() - 2], "close");
  EXPECT_EQ(calls.back(), "open rb");
  size_t opens = 0, closes = 0;
  for (const std::string& c : calls) {
    opens += c.rfind("open", 0) == 0;
    closes += c == "close";
  }
  EXPECT_EQ(opens, 2u);
  EXPECT_EQ(closes, 1u);
}

}  // namespace
