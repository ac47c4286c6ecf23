// The avatar tables of the configuration unit: the avatar records of record table 13 and the
// avatar level-up text table, read at program start and after their downloads; a table that
// cannot be read keeps what was loaded.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/AvatarBaseData.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "platform/ProgramDir.h"
#include "support/KelpTableWriter.h"
#include "support/LogCapture.h"
#include "support/TableKit.h"
#include "support/TempDir.h"

namespace {

using lmtest::KelpTableWriter;
using lmtest::RecordBytes;
using NLogic::CBehaviorConfigFile;

// Both stores are process-wide, so the fixture empties them before and after a test; otherwise the
// size checks would count the avatars of another test.
void ResetAvatarStores() {
  LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.clear();
  getConfigMap().clear();
}

// An avatar record: gate, id, sex, highest level, voice flag, three texts, the actions.
RecordBytes AvatarRow(int id, int sex, int maxLevel, int file, int name, int desc, const std::vector<int>& actions,
                      int count = -1) {
  RecordBytes row;
  row.i32(0).i32(id).i32(sex).i32(maxLevel).i32(0).i32(file).i32(name).i32(desc);
  // Eight numbers and the count make nine, the 36 bytes in the record size of the table below. A
  // count given by the caller is written as it is, even when it does not match the actions that
  // follow.
  row.i32(count < 0 ? static_cast<int>(actions.size()) : count);
  for (int action : actions) row.i32(action);
  return row;
}

class AvatarConfigTest : public ::testing::Test {
protected:
  AvatarConfigTest() {
    // From here on the unit's reads look in the temporary folder. The member unit was built before
    // this body ran, and the reset drops whatever the stores hold by now.
    lm::SetProgramDir(dir.path());
    ResetAvatarStores();
    component.add(CBehaviorConfigFile::kUnitName, &unit);
    unit.onEnter();
  }
  // The unit leaves while the component and the kit still exist, as members are destroyed only
  // after this body.
  ~AvatarConfigTest() override {
    unit.onExit();
    NovaMsgManager::GetInstance()->clearHandlers();
    ResetAvatarStores();
    lm::SetProgramDir("");
  }

  lmtest::TempDir dir;
  tablekit::TableKit kit;
  std::unique_ptr<LMConfigMgr> records = std::make_unique<LMConfigMgr>(100);
  CBehaviorConfigFile unit;
  novatest::ScopedUnitComponent component;  // last: released before the units go
};

TEST_F(AvatarConfigTest, AvatarRecordsGiveSexNamesAndActions) {
  // 40 actions in a record with room for them all: the first 37 count.
  KelpTableWriter table(36 + 40 * 4, 3);
  const int file = table.addString("girl.skel");
  const int name = table.addString("Girl");
  const int desc = table.addString("A girl");
  // A text is split at its first "_": idle_1200 is the action idle with time 1200. The filler
  // brings the list to 40, so index 36, the last of the 37 that count, holds act_7.
  std::vector<int> actions = {table.addString("idle_1200"), table.addString("wave"), table.addString("jump_3_x")};
  const int filler = table.addString("act_7");
  while (actions.size() < 40) actions.push_back(filler);
  table.addRecord(AvatarRow(7, 2, 30, file, name, desc, actions));
  table.addRecord(AvatarRow(3, 0, 10, -1, name, -1, {}));
  table.addRecord(AvatarRow(9, 1, 5, file, name, desc, {filler}, 999));  // a count beyond the actions
  dir.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR].fileName, table.build());
  // 744 is the id under which the avatar table is downloaded; the table is read inside this call,
  // so the checks can follow at once.
  unit.onTransformCfgDownloaded(744, true, "");

  LMAvatarBaseData* avatars = LMAvatarBaseData::GetInstancePtr();
  ASSERT_EQ(avatars->m_mapAvatarConfig.size(), 3u);
  const stAvatarConfigItem* girl = avatars->findAvatarConfig(7);
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(girl->cAvatarSex, 'F') << "sex flag 2";
  EXPECT_EQ(girl->nAvatarMaxlevel, 30);
  EXPECT_EQ(girl->strFileName, "girl.skel");
  EXPECT_EQ(girl->strAvatarName, "Girl");
  EXPECT_EQ(girl->strAvatarDesc, "A girl");
  EXPECT_EQ(girl->nConfigActionName[0], "idle");
  EXPECT_EQ(girl->nConfigActionTime[0], 1200);
  EXPECT_EQ(girl->nConfigActionName[1], "wave") << "no \"_\": the whole text";
  EXPECT_EQ(girl->nConfigActionTime[1], 0);
  EXPECT_EQ(girl->nConfigActionName[2], "jump");
  EXPECT_EQ(girl->nConfigActionTime[2], 3) << "atoi of what follows the first \"_\"";
  EXPECT_EQ(girl->nConfigActionName[36], "act");
  EXPECT_EQ(girl->nConfigActionTime[36], 7);
  EXPECT_EQ(avatars->getAvartarSex(3), 'M');
  EXPECT_EQ(avatars->getFileName(3), "");
  EXPECT_EQ(avatars->findAvatarConfig(3)->nConfigActionName[0], "");
  EXPECT_EQ(avatars->findAvatarConfig(9)->nConfigActionName[0], "act");

  // The table gone: the avatars stay.
  std::remove(dir.file(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR].fileName).c_str());
  // A new manager starts without the records of the first one, so the parse cannot be served from
  // them and has to miss the removed file.
  records = std::make_unique<LMConfigMgr>(100);
  lmtest::LogCapture log;
  unit.parseAvatarConfig(0);
  EXPECT_TRUE(log.contains("avatar table not read"));
  EXPECT_EQ(avatars->m_mapAvatarConfig.size(), 3u);
}

TEST_F(AvatarConfigTest, LevelupRowsAreKeyedByAvatarAndLevelAndTheFirstRowOfAKeyCounts) {
  // Cells count from the word "row" as 0, so the avatar is cell 1, the level cell 2 and the key of
  // the first row "7_3". A short row leaves the missing fields 0.
  dir.write("Config/Avatar_levelup",
            "row 7 3\n"
            "row 8 1 100 300 20001 0 20003 1 2 3 4 5 6 7 99\n"
            "row 8 1 555\n"
            "row 8 2 4294967295\n");
  unit.onTransformCfgDownloaded(601, true, "");
  std::map<std::string, stAvatarLevelConfig>& levels = getConfigMap();
  ASSERT_EQ(levels.size(), 3u);
  const stAvatarLevelConfig& short7 = levels.at("7_3");
  EXPECT_EQ(short7.nAvatarID, 7);
  EXPECT_EQ(short7.nLevel, 3);
  EXPECT_EQ(short7.nExp, 0);
  EXPECT_EQ(short7.nAttribute8, 0);
  const stAvatarLevelConfig& full = levels.at("8_1");
  EXPECT_EQ(full.nExp, 100) << "the first row of the key";
  EXPECT_EQ(full.nLevelParam, 300 & 0xFF) << "an 8-bit flag";
  EXPECT_EQ(full.nSkillID1, 20001);
  EXPECT_EQ(full.nSkillID2, 0);
  EXPECT_EQ(full.nSkillID3, 20003);
  EXPECT_EQ(full.nAttribute1, 1);
  EXPECT_EQ(full.nAttribute2, 3) << "cells 9 and 10 swapped";
  EXPECT_EQ(full.nAttribute3, 2);
  EXPECT_EQ(full.nAttribute4, 4);
  EXPECT_EQ(full.nAttribute8, 7) << "cells beyond 14 are ignored";
  // nExp is signed; 4294967295 keeps its 32 bits and reads back through the cast.
  EXPECT_EQ(static_cast<uint32_t>(levels.at("8_2").nExp), 4294967295u);

  std::vector<int32_t> kinds;
  // The list ends in 8 while nAttribute8 holds 7, so it is not a plain copy of the fields.
  getLevelAttributes(8, 1, kinds);
  EXPECT_EQ(kinds, (std::vector<int32_t>{1, 3, 2, 4, 5, 6, 8}));

  // The online copy wins; an unreadable table keeps the levels.
  dir.write("Config/Avatar_levelup_OL", "row 9 9 9\n");
  // A read that succeeds replaces the whole map: the three levels give way to one. short7 and full
  // refer to the old entries and must not be used after this call.
  unit.readAvatarLevelup(0);
  EXPECT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels.count("9_9"), 1u);
  std::remove(dir.file("Config/Avatar_levelup_OL").c_str());
  std::remove(dir.file("Config/Avatar_levelup").c_str());
  lmtest::LogCapture log;
  unit.readAvatarLevelup(0);
  EXPECT_TRUE(log.contains("AvatarLevelup::readAvatarLevelup there is no Avatar_levelup config"));
  EXPECT_EQ(levels.size(), 1u);
}

}  // namespace
