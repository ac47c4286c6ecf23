// The record-file entry points with their return codes, and the key comparators.
#include "ConfigTables/ResTable/RecordFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "Download/DebugLines.h"
#include "support/KelpTableWriter.h"
#include "support/TempDir.h"

namespace {

using lmtest::KelpTableWriter;
using lmtest::RecordBytes;

class RecordFileTest : public ::testing::Test {
protected:
  std::string put(const std::string& name, const std::string& bytes) { return dir.write(name, bytes); }

  static std::string table(int version, const std::string& extra = "") {
    KelpTableWriter w(8, 2);
    w.version(version).trailing(extra);
    if (version == 7) w.extraLen(static_cast<int>(extra.size()));
    w.addRecord(RecordBytes().i32(3).i32(30)).addRecord(RecordBytes().i32(5).i32(50));
    return w.build();
  }

  lmtest::TempDir dir;
};

TEST_F(RecordFileTest, HeadsOfEveryVersionAndExactSizes) {
  struct Case {
    int version;
    int headSize;
    std::string extra;
  };
  const Case kCases[] = {{3, 56, ""}, {4, 96, ""}, {5, 132, ""}, {6, 136, ""}, {7, 140, "strings"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.version);
    const std::string exact = put("v.bin", table(c.version, c.extra));
    RecordFileHead head;
    ASSERT_EQ(readRecordFileHead(exact.c_str(), &head), 0);
    EXPECT_EQ(head.stResHead.iVersion, c.version);
    EXPECT_EQ(head.stResHead.iUnit, 8);
    EXPECT_EQ(head.stResHead.iCount, 2);
    EXPECT_EQ(head.iHeadSize, c.headSize);
    const auto size = static_cast<int64_t>(table(c.version, c.extra).size());
    EXPECT_EQ(checkRecordFileHead(&head, size), 0);
    EXPECT_EQ(checkRecordFileHead(&head, size + 1), -1);

    std::unique_ptr<char[]> data;
    int dataSize = 0, unit = 0;
    ASSERT_EQ(loadRecordFile(&data, &dataSize, &unit, exact.c_str(), &head), 2);
    EXPECT_EQ(unit, 8);
    EXPECT_EQ(dataSize, 16 + static_cast<int>(c.extra.size()));
    int32_t second = 0;
    std::memcpy(&second, data.get() + 12, 4);
    EXPECT_EQ(second, 50);

    // One byte over the size the head announces.
    const std::string over = put("over.bin", table(c.version, c.extra) + "x");
    EXPECT_EQ(loadRecordFile(&data, &dataSize, &unit, over.c_str(), &head), -3);
  }
}

TEST_F(RecordFileTest, ErrorCodesAndTheirTexts) {
  std::unique_ptr<char[]> data;
  int dataSize = -7, unit = -7;
  RecordFileHead head;
  const std::string good = put("good.bin", table(3));
  // Missing outputs or name.
  EXPECT_EQ(loadRecordFile(nullptr, &dataSize, &unit, good.c_str(), &head), -11);
  EXPECT_EQ(loadRecordFile(&data, nullptr, &unit, good.c_str(), &head), -11);
  EXPECT_EQ(loadRecordFile(&data, &dataSize, &unit, nullptr, &head), -11);
  EXPECT_EQ(loadRecordFile(&data, &dataSize, &unit, good.c_str(), nullptr), -11);
  EXPECT_EQ(readRecordFileHead(nullptr, &head), -11);
  EXPECT_EQ(readRecordFileHead(good.c_str(), nullptr), -11);
  // No file: the head cannot be opened (-1), so the load cannot read it (-2).
  const std::string missing = dir.file("none.bin");
  EXPECT_EQ(readRecordFileHead(missing.c_str(), &head), -1);
  EXPECT_EQ(loadRecordFile(&data, &dataSize, &unit, missing.c_str(), &head), -2);
  // A short head.
  const std::string shortHead = put("short.bin", std::string(20, '\0'));
  EXPECT_EQ(readRecordFileHead(shortHead.c_str(), &head), -2);
  EXPECT_EQ(loadRecordFile(&data, &dataSize, &unit, shortHead.c_str(), &head), -2);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(dataSize, -7);
  EXPECT_EQ(checkRecordFileHead(nullptr, 100), -1);

  // Refused heads log their reason at debug level (not on the console).
  struct Case {
    KelpTableWriter writer;
    std::string text;
  };
  KelpTableWriter base(8, 1);
  base.version(3).addRecord(RecordBytes().i32(1).i32(2));
  const Case kCases[] = {
      {KelpTableWriter(base).magic(7), "error: KELP_FILE_MAGIC(1397052237) != pstHead->stResHead.iMagic(7)\n"},
      {KelpTableWriter(base).headerUnit(0), "error: pstHead->stResHead.iUnit(0) <= 0\n"},
  };
  for (const Case& c : kCases) {
    const std::string file = put("bad.bin", c.writer.build());
    dltest::DebugLines lines;
    EXPECT_EQ(loadRecordFile(&data, &dataSize, &unit, file.c_str(), &head), -3);
    EXPECT_EQ(lines.lines(), c.text);
  }
  // A negative count is read as "no records": 0, nothing read; the check alone refuses it.
  const std::string negative = put("neg.bin", KelpTableWriter(base).headerCount(-1).build());
  EXPECT_EQ(loadRecordFile(&data, &dataSize, &unit, negative.c_str(), &head), 0);
  dltest::DebugLines lines;
  EXPECT_EQ(checkRecordFileHead(&head, 64), -1);
  EXPECT_EQ(lines.lines(), "pstHead->stResHead.iCount(-1) < 0\n");
}

TEST_F(RecordFileTest, CountZeroReadsNothing) {
  KelpTableWriter w(8, 0);
  w.version(3).trailing("garbage that no size check would accept");
  const std::string empty = put("empty.bin", w.build());
  std::unique_ptr<char[]> data;
  int dataSize = -5, unit = -5;
  RecordFileHead head;
  EXPECT_EQ(loadRecordFile(&data, &dataSize, &unit, empty.c_str(), &head), 0);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(dataSize, -5);
  EXPECT_EQ(unit, -5);
}

TEST_F(RecordFileTest, RelocatedFieldsHoldOffsetsIntoTheData) {
  KelpTableWriter w(8, 2);
  const int text = w.addString("hello");
  w.version(3).relocate(4);
  w.addRecord(RecordBytes().i32(1).i32(w.distance(0, 4, text)));
  w.addRecord(RecordBytes().i32(2).i32(w.distance(1, 4, text)));
  const std::string file = put("rel.bin", w.build());
  std::unique_ptr<char[]> data;
  int dataSize = 0, unit = 0;
  RecordFileHead head;
  ASSERT_EQ(loadRecordFile(&data, &dataSize, &unit, file.c_str(), &head), 2);
  for (int r = 0; r < 2; ++r) {
    int32_t offset = -1;
    std::memcpy(&offset, data.get() + r * 8 + 4, 4);
    EXPECT_EQ(offset, text);
    EXPECT_STREQ(data.get() + offset, "hello");
  }
}

TEST(RecordKeyCompareTest, EqualSmallerLargerAndFarApart) {
  struct Case {
    int64_t key;
    int64_t record;
    int sign;
  };
  const Case kCases[] = {
      {7, 7, 0}, {6, 7, -1}, {8, 7, 1}, {-1, 0, -1}, {INT16_MIN, INT16_MAX, -1}, {INT16_MAX, INT16_MIN, 1},
  };
  const auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.key) + " vs " + std::to_string(c.record));
    const int16_t k16 = static_cast<int16_t>(c.key), r16 = static_cast<int16_t>(c.record);
    const int32_t k32 = static_cast<int32_t>(c.key), r32 = static_cast<int32_t>(c.record);
    EXPECT_EQ(sign(compareKey16(&k16, &r16)), c.sign);
    EXPECT_EQ(sign(compareKey32(&k32, &r32)), c.sign);
    EXPECT_EQ(sign(compareKey64(&c.key, &c.record)), c.sign);
  }
  // Keys whose difference overflows the width still keep their order.
  const int32_t lo32 = INT32_MIN, hi32 = INT32_MAX;
  EXPECT_LT(compareKey32(&lo32, &hi32), 0);
  EXPECT_GT(compareKey32(&hi32, &lo32), 0);
  const int64_t lo64 = INT64_MIN, hi64 = INT64_MAX;
  EXPECT_LT(compareKey64(&lo64, &hi64), 0);
  EXPECT_GT(compareKey64(&hi64, &lo64), 0);
  // The record's leading value only: what follows the key is not looked at.
  const char record[8] = {5, 0, 0, 0, 9, 9, 9, 9};
  const int32_t five = 5;
  EXPECT_EQ(compareKey32(&five, record), 0);

  EXPECT_EQ(recordKeyCompareFor(2), &compareKey16);
  EXPECT_EQ(recordKeyCompareFor(4), &compareKey32);
  EXPECT_EQ(recordKeyCompareFor(8), &compareKey64);
  EXPECT_EQ(recordKeyCompareFor(1), nullptr);
  EXPECT_EQ(recordKeyCompareFor(3), nullptr);
}

}  // namespace
