// Tests of binary record tables: versions and size checks, key look-ups, texts, relocation,
// refusal of corrupt files, and the record loader.
#include "ConfigTables/ResTable/RecordTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/RecordLoader.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "support/KelpTableWriter.h"
#include "Download/DebugLines.h"
#include "support/LogCapture.h"
#include "support/TempProgramDir.h"

namespace {

using lmtest::KelpTableWriter;
using lmtest::RecordBytes;

int32_t int32At(const char* record, int offset) {
  int32_t v;
  std::memcpy(&v, record + offset, 4);
  return v;
}

class RecordTableTest : public ::testing::Test {
protected:
  // Writes a table file under "bincfg" and returns its name.
  std::string put(const std::string& name, const std::string& bytes) {
    dir.write("bincfg/" + name, bytes);
    return name;
  }

  // Records (min version, key, value) of 12 bytes.
  static std::string simpleTable(const std::vector<std::array<int, 3>>& rows, int version = 7) {
    KelpTableWriter w(12, static_cast<int>(rows.size()));
    w.version(version);
    for (const auto& r : rows) w.addRecord(RecordBytes().i32(r[0]).i32(r[1]).i32(r[2]));
    return w.build();
  }

  lmtest::TempProgramDir dir;
};

TEST_F(RecordTableTest, VersionFilterAtItsBoundary) {
  const std::string name = put("v.bin", simpleTable({{50000, 1, 10}, {0, 2, 20}, {-7, 3, 30}, {50001, 4, 40}}));
  struct Case {
    int clientVersion;
    bool newFound;
  };
  for (const Case& c : {Case{49999, false}, Case{50000, true}}) {
    CRecordTable table(name, c.clientVersion);
    ASSERT_TRUE(table.isLoaded());
    EXPECT_EQ(table.findByKey(1, 4) != nullptr, c.newFound) << c.clientVersion;
    EXPECT_NE(table.findByKey(2, 4), nullptr);
    EXPECT_NE(table.findByKey(3, 4), nullptr);
    EXPECT_EQ(table.findByKey(4, 4), nullptr);
    EXPECT_EQ(table.appliesToClient(table.recordAt(0)), c.newFound);
    EXPECT_EQ(table.findByDoubleKey(1, 4, 10, 4) != nullptr, c.newFound);
  }
}

TEST_F(RecordTableTest, KeyLookUps) {
  const std::string name = put("k.bin", simpleTable({{0, -1, 1}, {0, 5, 2}, {0, 5, 3}, {0, 6, 4}}));
  CRecordTable table(name, 1);
  ASSERT_TRUE(table.isLoaded());
  EXPECT_EQ(table.getCount(), 4);
  EXPECT_EQ(table.getUnitSize(), 12);
  EXPECT_EQ(table.findByKey(-1, 4), nullptr);  // a key of -1 is never indexed
  const char* five = table.findByKey(5, 4);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(int32At(five, 8), 3);  // the later of two records with the same key
  EXPECT_EQ(five, table.recordAt(2));
  EXPECT_EQ(table.findByKey(7, 4), nullptr);
  // Keys of other widths read the low bytes of the key field.
  EXPECT_EQ(table.findByKey(6, 4), table.recordAt(3));
  EXPECT_EQ(table.findByDoubleKey(5, 4, 2, 4), table.recordAt(1));
  EXPECT_EQ(table.findByDoubleKey(5, 4, 3, 4), table.recordAt(2));
  EXPECT_EQ(table.findByDoubleKey(5, 4, 9, 4), nullptr);
  EXPECT_EQ(table.findByDoubleKey(8, 4, 3, 4), nullptr);
  EXPECT_EQ(table.recordAt(-1), nullptr);
  EXPECT_EQ(table.recordAt(4), nullptr);
}

TEST_F(RecordTableTest, KeyWidths) {
  KelpTableWriter w(16, 2);
  w.addRecord(RecordBytes().i32(0).i64(-300).i32(0));
  w.addRecord(RecordBytes().i32(0).i64(0x100000007LL).i32(0));
  CRecordTable byte8(put("w8.bin", w.build()), 1);
  EXPECT_EQ(byte8.findByKey(-300, 8), byte8.recordAt(0));
  CRecordTable byte2(put("w8.bin", w.build()), 1);
  EXPECT_EQ(byte2.findByKey(-300, 2), byte2.recordAt(0));
  CRecordTable byte1(put("w8.bin", w.build()), 1);
  EXPECT_EQ(byte1.findByKey(7, 1), byte1.recordAt(1));

  lmtest::LogCapture log;
  CRecordTable odd(put("w8.bin", w.build()), 1);
  EXPECT_EQ(odd.findByKey(7, 3), nullptr);
  EXPECT_EQ(log.count("normal search error, din't support byte:3"), 2u);  // once per record
  EXPECT_EQ(odd.findByDoubleKey(7, 3, 0, 4), nullptr);
  EXPECT_TRUE(log.contains("double key search error, din't support key1 byte:3"));
  EXPECT_EQ(odd.findByDoubleKey(7, 4, 0, 5), nullptr);
  EXPECT_TRUE(log.contains("double key search error, din't support key2 byte:5"));
  // A key wider than what the record holds after offset 4 is not read.
  EXPECT_EQ(odd.findByDoubleKey(-300, 8, 0, 8), nullptr);
}

TEST_F(RecordTableTest, SortedSearch) {
  KelpTableWriter w(8, 5);
  for (int key : {-20, -3, 0, 9, 300}) w.addRecord(RecordBytes().i32(key).i32(key * 2));
  CRecordTable table(put("s.bin", w.build()), 1);
  ASSERT_TRUE(table.isLoaded());
  for (int i = 0; i < 5; ++i) {
    const int key = int32At(table.recordAt(i), 0);
    EXPECT_EQ(table.findSorted(key, 4), table.recordAt(i)) << key;
  }
  EXPECT_EQ(table.findSorted(1, 4), nullptr);
  // One byte: the keys read -20 -3 0 9 44, and the search key is cut the same way.
  EXPECT_EQ(table.findSorted(44, 1), table.recordAt(4));
  EXPECT_EQ(table.findSorted(300, 1), table.recordAt(4));
  EXPECT_EQ(table.findSorted(-3, 2), table.recordAt(1));  // two bytes: the key's low half
  lmtest::LogCapture log;
  EXPECT_EQ(table.findSorted(9, 3), nullptr);
  EXPECT_TRUE(log.contains("BSearch error, din't support byte:3"));
}

TEST_F(RecordTableTest, TextsByOffset) {
  KelpTableWriter w(12, 1);
  const int hello = w.addString("hello");
  w.addRecord(RecordBytes().i32(0).i32(1).i32(hello));
  w.trailing("end");  // a text the file does not terminate
  CRecordTable table(put("t.bin", w.build()), 1);
  ASSERT_TRUE(table.isLoaded());
  const int dataSize = table.getDataSize();
  EXPECT_EQ(dataSize, 12 + 6 + 3);
  EXPECT_STREQ(table.stringAt(int32At(table.recordAt(0), 8)), "hello");
  EXPECT_STREQ(table.stringAt(-1), "");
  EXPECT_STREQ(table.stringAt(dataSize - 3), "end");
  dltest::DebugLines lines;
  EXPECT_EQ(table.stringAt(dataSize), nullptr);
  EXPECT_EQ(table.stringAt(-2), nullptr);
  const std::string printed = lines.lines();
  EXPECT_NE(printed.find("error: iRealIndex(21) >= iBuff(21)\n"), std::string::npos) << printed;
}

TEST_F(RecordTableTest, EveryFormatVersionAndItsSizeCheck) {
  struct Case {
    int version;
    int flags;
    std::string extra;  // bytes after the records
    bool loads;
  };
  const Case kCases[] = {
      {1, 0, "", true},        {2, 0, "", true},         {2, 0, "junk", true},     {3, 0, "", true},
      {3, 0, "x", false},      {4, 0, "", true},         {4, 0, "x", false},       {5, 0, "", true},
      {5, 0, "x", false},      {6, 0, "", true},         {6, 0, "x", false},       {7, 0, "", true},
      {7, 0, "strings", true}, {8, 0, "anything", true}, {3, 2, "flagged", false},
  };
  for (const auto& c : kCases) {
    KelpTableWriter w(8, 2);
    w.version(c.version).trailing(c.extra);
    if (c.version == 7) w.extraLen(static_cast<int>(c.extra.size()));
    w.addRecord(RecordBytes().i32(0).i32(1)).addRecord(RecordBytes().i32(0).i32(2));
    if (c.flags) w.relocationCount(0).flags(c.flags);
    CRecordTable table(put("ver.bin", w.build()), 1);
    EXPECT_EQ(table.isLoaded(), c.loads) << "version " << c.version << " extra " << c.extra;
    if (c.loads) {
      EXPECT_NE(table.findByKey(2, 4), nullptr);
    }
  }
  // Version 7 whose extra length disagrees with the file.
  KelpTableWriter w(8, 1);
  w.addRecord(RecordBytes().i32(0).i32(1)).trailing("abc").extraLen(2);
  EXPECT_FALSE(CRecordTable(put("v7.bin", w.build()), 1).isLoaded());
}

// Tables of about 1 MiB: many tiny records with their texts, and one huge record with one huge
// text, load and are found as small ones are; a table over the cap is refused.
TEST_F(RecordTableTest, TablesOfAboutOneMiB) {
  // Each record's first field (its version, below the client's) is also its sorted key.
  const int records = (1 << 20) / 19;  // 12 bytes of record and about 7 of text each
  KelpTableWriter many(12, records);
  for (int i = 0; i < records; ++i)
    many.addRecord(RecordBytes().i32(i).i32(i).i32(many.addString("t" + std::to_string(i))));
  CRecordTable table(put("many.bin", many.build()), records);
  ASSERT_EQ(table.getCount(), records);
  EXPECT_GE(table.getDataSize(), 1000000);
  int found = 0;
  for (int i = 0; i < records; ++i) {
    const char* record = table.findByKey(i, 4);
    const char* name = record ? table.stringAt(int32At(record, 8)) : nullptr;
    if (name && record == table.findSorted(i, 4) && name == "t" + std::to_string(i)) ++found;
  }
  EXPECT_EQ(found, records);

  const int unit = 1 << 20;
  KelpTableWriter huge(unit, 1);
  const std::string text(1u << 20, 'x');
  const int at = huge.addString(text);
  huge.addRecord(RecordBytes().i32(0).i32(5).i32(at).chars("tail", unit - 12));
  CRecordTable big(put("huge.bin", huge.build()), 1);
  ASSERT_EQ(big.getCount(), 1);
  const char* record = big.findByKey(5, 4);
  ASSERT_EQ(record, big.recordAt(0));
  EXPECT_EQ(std::strlen(big.stringAt(int32At(record, 8))), text.size());
  EXPECT_STREQ(record + 12, "tail");

  // Five such records pass the 4 MiB cap of downloaded files: refused with a log line.
  KelpTableWriter over(unit, 5);
  for (int i = 0; i < 5; ++i) over.addRecord(RecordBytes().i32(0).i32(i));
  lmtest::LogCapture log;
  CRecordTable refused(put("over.bin", over.build()), 1);
  EXPECT_FALSE(refused.isLoaded());
  EXPECT_TRUE(log.contains("over.bin refused: over 4194304 bytes"));
}

TEST_F(RecordTableTest, RelocatedFieldsBecomeOffsetsIntoTheData) {
  KelpTableWriter w(16, 2);
  const int a = w.addString("alpha");
  const int b = w.addString("beta");
  w.addRecord(RecordBytes().i32(0).i32(1).i32(w.distance(0, 8, a)).i32(w.distance(0, 12, b)));
  w.addRecord(RecordBytes().i32(0).i32(2).i32(w.distance(1, 8, b)).i32(w.distance(1, 12, a)));
  w.relocate(8).relocate(12);
  CRecordTable table(put("r.bin", w.build()), 1);
  ASSERT_TRUE(table.isLoaded());
  const char* one = table.findByKey(1, 4);
  const char* two = table.findByKey(2, 4);
  ASSERT_TRUE(one && two);
  EXPECT_STREQ(table.stringAt(int32At(one, 8)), "alpha");
  EXPECT_STREQ(table.stringAt(int32At(one, 12)), "beta");
  EXPECT_STREQ(table.stringAt(int32At(two, 8)), "beta");
  EXPECT_STREQ(table.stringAt(int32At(two, 12)), "alpha");
}

TEST_F(RecordTableTest, CorruptFilesAreRefused) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* logged;  // the reason in the log, or "" for refusals that only print or fail reads
  };
  auto base = [] {
    KelpTableWriter w(12, 2);
    w.addRecord(RecordBytes().i32(0).i32(1).i32(0)).addRecord(RecordBytes().i32(0).i32(2).i32(0));
    return w;
  };
  auto relocated = [](int fieldOffset, int value) {
    KelpTableWriter w(12, 1);
    w.addString("text");
    w.addRecord(RecordBytes().i32(0).i32(1).i32(value)).relocate(fieldOffset);
    return w.build();
  };
  const std::string kPast = "records run past the end of the file";
  const Case kCases[] = {
      {"count beyond the data (unchecked version)", base().version(2).headerCount(3).build(), kPast.c_str()},
      {"count beyond the data (flagged)", base().headerCount(1000).relocationCount(0).build(), kPast.c_str()},
      {"huge count and unit", base().version(8).headerCount(0x7FFFFFFF).headerUnit(0x7FFFFFFF).build(), kPast.c_str()},
      {"length differs from a checked header", base().version(3).headerCount(3).build(),
       "file length differs from the header"},
      {"header length beyond the file", base().version(6).headLen(140).build().substr(0, 100), ""},
      {"header length above 140", base().headLen(4096).build(), "header length 4096"},
      {"header length below 56", base().headLen(8).build(), "header length 8"},
      {"negative header length", base().headLen(-4).build(), "header length -4"},
      {"too many relocations",
       [&] {
         KelpTableWriter w = base();
         w.addString(std::string(257 * 4, 'x'));  // room for 257 entries before the count
         return w.relocationCount(257).build();
       }(),
       "relocation count out of range"},
      {"negative relocation count", base().relocationCount(-1).build(), "relocation count out of range"},
      {"relocation list overlapping the records", base().relocationCount(6).build(),
       "relocation list overlaps the records"},
      {"relocated field outside the record", relocated(10, 0), "relocated field outside the record"},
      {"relocated target before the data", relocated(8, -100), "relocated field points outside the data"},
      {"relocated target after the data", relocated(8, 1000), "relocated field points outside the data"},
      {"unit 0", base().headerUnit(0).build(), ""},
      {"negative count", base().headerCount(-1).build(), ""},
      {"wrong magic", base().magic(0x12345678).build(), ""},
      {"shorter than the smallest header", base().build().substr(0, 55), ""},
      {"empty file", "", ""},
      {"no records", KelpTableWriter(12, 0).build(), ""},
  };
  for (const auto& c : kCases) {
    lmtest::LogCapture log;
    CRecordTable table(put("bad.bin", c.bytes), 1);
    EXPECT_FALSE(table.isLoaded()) << c.name;
    EXPECT_EQ(table.recordAt(0), nullptr) << c.name;
    EXPECT_EQ(table.findByKey(1, 4), nullptr) << c.name;
    EXPECT_EQ(table.findSorted(0, 4), nullptr) << c.name;
    if (*c.logged) {
      EXPECT_TRUE(log.contains(c.logged)) << c.name << ": " << log.allText();
      EXPECT_TRUE(log.contains("bad.bin")) << c.name;
    }
  }
}

TEST_F(RecordTableTest, HeaderRefusalsAreLogged) {
  dltest::DebugLines lines;
  KelpTableWriter w(12, 1);
  w.addRecord(RecordBytes().i32(0).i32(1).i32(0));
  CRecordTable(put("m.bin", KelpTableWriter(w).magic(1).build()), 1);
  CRecordTable(put("u.bin", KelpTableWriter(w).headerUnit(-2).build()), 1);
  const std::string printed = lines.lines();
  EXPECT_NE(printed.find("error: KELP_FILE_MAGIC(1397052237) != pstHead->stResHead.iMagic(1)\n"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("error: pstHead->stResHead.iUnit(-2) <= 0\n"), std::string::npos) << printed;
}

TEST_F(RecordTableTest, LoaderFindsTablesByIdAndName) {
  CRecordLoader loader(1);
  std::string names;
  loader.ListTableNames(names);
  std::string expected = "\n";
  for (size_t id = 1; id < kResTableCount; ++id) expected += std::string(s_AllResTable[id].fileName) + "\n";
  EXPECT_EQ(names, expected);
  EXPECT_EQ(loader.GetTableName(RES_TABLE_AVATAR), "AvatarCfg_pc.bin");

  lmtest::LogCapture log;
  EXPECT_EQ(loader.GetTable(0), nullptr);
  EXPECT_EQ(loader.GetTable(17), nullptr);
  EXPECT_TRUE(log.contains("Error config, refer to s_AllResTable, ResTalbeID:17"));
  EXPECT_FALSE(loader.IsTableLoaded(17));
  EXPECT_EQ(loader.GetTableName(99), "");
  loader.ListTableNames(names);
  EXPECT_EQ(names, expected + "\n");  // the unknown id got an empty entry

  // A missing file is tried again on the next request.
  EXPECT_EQ(loader.GetTable(RES_TABLE_CHAT_EMOJ), nullptr);
  EXPECT_FALSE(loader.IsTableLoaded(RES_TABLE_CHAT_EMOJ));
  put("ChatEmojCfg_pc.bin", simpleTable({{0, 1, 100}}));
  IRecordTable* table = loader.GetTable(RES_TABLE_CHAT_EMOJ);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(loader.IsTableLoaded(RES_TABLE_CHAT_EMOJ));
  EXPECT_EQ(loader.GetTableByPath("ChatEmojCfg_pc.bin"), table);

  // Unloading and loading again reads the new file.
  put("ChatEmojCfg_pc.bin", simpleTable({{0, 1, 200}}));
  EXPECT_EQ(int32At(loader.GetTable(RES_TABLE_CHAT_EMOJ)->findByKey(1, 4), 8), 100);
  loader.UnloadTable(RES_TABLE_CHAT_EMOJ);
  EXPECT_FALSE(loader.IsTableLoaded(RES_TABLE_CHAT_EMOJ));
  EXPECT_EQ(int32At(loader.GetTable(RES_TABLE_CHAT_EMOJ)->findByKey(1, 4), 8), 200);

  // A table beside the program is found before one in "bincfg".
  dir.write("Direct.bin", simpleTable({{0, 1, 300}}));
  put("Direct.bin", simpleTable({{0, 1, 400}}));
  EXPECT_EQ(int32At(loader.GetTableByPath("Direct.bin")->findByKey(1, 4), 8), 300);
}

}  // namespace
