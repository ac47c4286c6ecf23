// Tests of LMConfigMgr: records with defaults, record lists by client version, reloads after
// configuration downloads, and the string tables.
#include "ConfigTables/ResTable/LMConfigMgr.h"

#include <gtest/gtest.h>

#include "ConfigTables/ResTable/ResTableList.h"
#include "support/KelpTableWriter.h"
#include "support/LogCapture.h"
#include "support/TempProgramDir.h"

namespace {

using lmtest::KelpTableWriter;
using lmtest::RecordBytes;

#pragma pack(push, 1)
struct RankRecord {
  int32_t iMinClientVersion;
  int32_t iKey;
  int32_t iNameOffset;
};
struct HugeRecord {
  char bytes[64];
};
#pragma pack(pop)

class LMConfigMgrTest : public ::testing::Test {
protected:
  // A table of RankRecords (min version, key) whose names are "name<key>".
  void writeTable(int tableId, const std::vector<std::pair<int, int>>& rows, const std::string& prefix = "name") {
    KelpTableWriter w(12, static_cast<int>(rows.size()));
    for (const auto& [minVersion, key] : rows)
      w.addRecord(RecordBytes().i32(minVersion).i32(key).i32(w.addString(prefix + std::to_string(key))));
    dir.write(std::string("bincfg/") + s_AllResTable[tableId].fileName, w.build());
  }

  lmtest::TempProgramDir dir;
};

TEST_F(LMConfigMgrTest, RecordsAndTheirDefault) {
  writeTable(RES_TABLE_FIGHTER_DUAN, {{0, 1}, {0, 2}});
  LMConfigMgr mgr(100);
  EXPECT_EQ(LMConfigMgr::GetInstancePtr(), &mgr);
  const RankRecord* one = mgr.GetRecord<RankRecord>(RES_TABLE_FIGHTER_DUAN, 1);
  EXPECT_EQ(one->iKey, 1);
  EXPECT_STREQ(mgr.GetTableString(RES_TABLE_FIGHTER_DUAN, one->iNameOffset), "name1");
  EXPECT_TRUE(mgr.HasRecord(RES_TABLE_FIGHTER_DUAN, 2));
  EXPECT_FALSE(mgr.HasRecord(RES_TABLE_FIGHTER_DUAN, 3));

  lmtest::LogCapture log;
  const RankRecord* missing = mgr.GetRecord<RankRecord>(RES_TABLE_FIGHTER_DUAN, 3);
  EXPECT_EQ(missing->iMinClientVersion, 0);
  EXPECT_EQ(missing->iKey, 0);
  EXPECT_EQ(missing->iNameOffset, 0);
  EXPECT_EQ(mgr.GetRecord<RankRecord>(RES_TABLE_MARQUEE, 1), missing);  // one shared default per type
  EXPECT_EQ(log.count("NULL Record, enmResTable:10, nKey:3"), 1u);
  EXPECT_EQ(log.count("NULL Record, enmResTable:9, nKey:1"), 1u);
  // A record type longer than the table's records is never laid over them.
  EXPECT_EQ(mgr.GetRecord<HugeRecord>(RES_TABLE_FIGHTER_DUAN, 1)->bytes[0], 0);
  EXPECT_TRUE(log.contains("record type of 64 bytes is longer than the 12-byte records of table 10"));
  EXPECT_EQ(
      mgr.GetRecordByDoubleKey<RankRecord>(RES_TABLE_FIGHTER_DUAN, 2, mgr.GetRecord<RankRecord>(10, 2)->iNameOffset)
          ->iKey,
      2);
  EXPECT_STREQ(mgr.GetTableString(RES_TABLE_FIGHTER_DUAN, -5), "");
  EXPECT_STREQ(mgr.GetTableString(RES_TABLE_MARQUEE, 0), "");
  EXPECT_STREQ(mgr.GetTableString(RES_TABLE_FIGHTER_DUAN, 100000), "");
  EXPECT_STREQ(mgr.GetRecordByIndex(RES_TABLE_FIGHTER_DUAN, one->iNameOffset), "name1");
}

// A record type with the natural alignment of its 8-byte field, laid over 17-byte records.
struct WideRecord {
  int32_t iMinClientVersion;
  int32_t iKey;
  int64_t llValue;
};

int64_t Value(int key) { return (static_cast<int64_t>(key) << 40) | (key * 7); }

TEST_F(LMConfigMgrTest, RecordsReachTheCallerAligned) {
  KelpTableWriter w(17, 8);
  for (int key = 1; key <= 8; ++key) w.addRecord(RecordBytes().i32(0).i32(key).i64(Value(key)));
  dir.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_FIGHTER_DUAN].fileName, w.build());
  LMConfigMgr mgr(100);
  std::vector<const WideRecord*> records;
  for (int key = 1; key <= 8; ++key) {
    const WideRecord* record = mgr.GetRecord<WideRecord>(RES_TABLE_FIGHTER_DUAN, key);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(record) % alignof(WideRecord), 0u) << key;
    records.push_back(record);
  }
  // Each stays valid while the others are fetched.
  for (int key = 1; key <= 8; ++key) {
    EXPECT_EQ(records[key - 1]->iKey, key);
    EXPECT_EQ(records[key - 1]->llValue, Value(key));
  }
  // The second key is the low half of the value.
  const WideRecord* pair = mgr.GetRecordByDoubleKey<WideRecord>(RES_TABLE_FIGHTER_DUAN, 3, 21);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pair) % alignof(WideRecord), 0u);
  EXPECT_EQ(pair->llValue, Value(3));
}

TEST_F(LMConfigMgrTest, RecordListsFollowTheClientVersion) {
  writeTable(RES_TABLE_CHAT_EMOJ, {{50000, 1}, {0, 2}, {-7, 3}});
  struct Case {
    int clientVersion;
    size_t count;
  };
  for (const Case& c : {Case{49999, 2}, Case{50000, 3}}) {
    LMConfigMgr mgr(c.clientVersion);
    std::vector<const char*> records = {nullptr};
    EXPECT_EQ(mgr.GetRecordsOfTable(RES_TABLE_CHAT_EMOJ, records), static_cast<int>(c.count));
    EXPECT_EQ(records.size(), c.count);
    EXPECT_EQ(reinterpret_cast<const RankRecord*>(records.back())->iKey, 3);
  }
  LMConfigMgr mgr(1);
  std::vector<const char*> records;
  lmtest::LogCapture log;
  EXPECT_EQ(mgr.GetRecordsOfTable(RES_TABLE_AVATAR, records), 0);
  EXPECT_TRUE(log.contains("NULL Table, fullPath:AvatarCfg_pc.bin"));
  EXPECT_EQ(mgr.GetRecordsOfTable(0, records), 0);
  EXPECT_EQ(mgr.GetRecordsOfTable(40, records), 0);
}

TEST_F(LMConfigMgrTest, DownloadsReloadTheirTable) {
  writeTable(RES_TABLE_FIGHTER_DUAN, {{0, 1}}, "old");
  writeTable(RES_TABLE_MARQUEE, {{0, 1}}, "old");
  LMConfigMgr mgr(1);
  for (const ResTableInfo& info : s_AllResTable)
    if (info.stuffId) mgr.RegisterStuffTable(info.stuffId, info.id);
  mgr.RegisterStuffTable(727, RES_TABLE_MARQUEE);  // an item already known keeps its table

  auto nameOf = [&](int table) {
    return std::string(mgr.GetTableString(table, mgr.GetRecord<RankRecord>(table, 1)->iNameOffset));
  };
  EXPECT_EQ(nameOf(RES_TABLE_FIGHTER_DUAN), "old1");
  EXPECT_EQ(nameOf(RES_TABLE_MARQUEE), "old1");
  writeTable(RES_TABLE_FIGHTER_DUAN, {{0, 1}}, "new");
  writeTable(RES_TABLE_MARQUEE, {{0, 1}}, "new");

  lmtest::LogCapture log;
  mgr.OnStuffUpdated(727, false);
  EXPECT_EQ(nameOf(RES_TABLE_FIGHTER_DUAN), "old1");
  mgr.OnStuffUpdated(4242, true);  // no table: only the string-table check
  EXPECT_EQ(nameOf(RES_TABLE_FIGHTER_DUAN), "old1");
  EXPECT_FALSE(log.contains("Update ResTable"));

  mgr.OnStuffUpdated(727, true);
  EXPECT_EQ(nameOf(RES_TABLE_FIGHTER_DUAN), "new1");
  EXPECT_EQ(nameOf(RES_TABLE_MARQUEE), "old1");
  EXPECT_TRUE(log.contains("Update ResTable, StuffID:727, ResTalbeID:10"));
}

TEST_F(LMConfigMgrTest, AnUnloadedTableIsReadAgainAndReportsItsRecordSize) {
  LMConfigMgr mgr(1);
  EXPECT_EQ(mgr.GetRecordSize(RES_TABLE_FIGHTER_STRATEGY), 0) << "no file";
  writeTable(RES_TABLE_FIGHTER_STRATEGY, {{0, 1}}, "old");
  EXPECT_EQ(mgr.GetRecordSize(RES_TABLE_FIGHTER_STRATEGY), 12);
  auto name = [&] {
    return std::string(mgr.GetTableString(RES_TABLE_FIGHTER_STRATEGY,
                                          mgr.GetRecord<RankRecord>(RES_TABLE_FIGHTER_STRATEGY, 1)->iNameOffset));
  };
  EXPECT_EQ(name(), "old1");
  writeTable(RES_TABLE_FIGHTER_STRATEGY, {{0, 1}}, "new");
  EXPECT_EQ(name(), "old1") << "the loaded copy serves until it is dropped";
  mgr.UnloadTable(RES_TABLE_FIGHTER_STRATEGY);
  EXPECT_EQ(name(), "new1");
}

TEST_F(LMConfigMgrTest, StringTables) {
  dir.write("StringInfo.ini", "[all]\nStrCount=3\n[str0]\nstrValue=main zero\n[str1]\nstrValue=main one\n");
  dir.write("patches/LocalConfig/StaticStringInfo.ini", "[all]\n1=static one\n7=static seven\n");
  LMConfigMgr mgr(1);
  lmtest::LogCapture log;
  EXPECT_EQ(mgr.GetString(0), "main zero");  // the first look-up reads the tables
  EXPECT_TRUE(log.contains("Read StringInfo"));
  EXPECT_EQ(mgr.GetString(1), "static one");
  EXPECT_EQ(mgr.GetString(2), "");  // declared but missing: an empty text, no complaint
  EXPECT_EQ(mgr.GetString(7), "static seven");
  EXPECT_FALSE(log.contains("did't find string"));
  EXPECT_EQ(mgr.GetString(9), "");
  EXPECT_TRUE(log.contains("did't find string, string id:9"));

  // A download of the string table rereads it.
  dir.write("StringInfo.ini", "[all]\nStrCount=1\n[str0]\nstrValue=downloaded zero\n");
  EXPECT_EQ(mgr.GetString(0), "main zero");
  mgr.OnStuffUpdated(kStringTableStuffId, true);
  EXPECT_EQ(mgr.GetString(0), "downloaded zero");
  EXPECT_EQ(mgr.GetString(1), "static one");
}

TEST_F(LMConfigMgrTest, StringTableFallbacksAndLimits) {
  dir.write("Config/StringInfo.ini",
            "[all]\nStrCount=2147483647\n[str0]\nstrValue=from Config\n[str70000]\nstrValue=beyond\n");
  dir.write("LocalConfig/StaticStringInfo.ini", "[all]\n99999999999=clamped\n");
  LMConfigMgr mgr(1);
  lmtest::LogCapture log;
  mgr.ReadStringInfo(true);
  EXPECT_EQ(mgr.GetString(0), "from Config");
  EXPECT_TRUE(log.contains("string table declares 2147483647 texts, reading the first 65536"));
  EXPECT_EQ(mgr.GetString(LMConfigMgr::kMaxStringCount - 1), "");
  EXPECT_EQ(mgr.GetString(70000), "");
  EXPECT_EQ(mgr.GetString(2147483647), "clamped");
}

TEST_F(LMConfigMgrTest, GetInstanceCreatesOnce) {
  LMConfigMgr* first = LMConfigMgr::GetInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(LMConfigMgr::GetInstance(), first);
  delete first;  // the destructor clears the global pointer
  EXPECT_EQ(LMConfigMgr::GetInstancePtr(), nullptr);
}

}  // namespace
