// Avatar configuration, the level table's look-ups and the avatar exchange list.
#include "Data/Sub/AvatarBaseData.h"

#include <gtest/gtest.h>

#include "Data/Sub/AvatarExchangeConfig.h"

namespace avatar_data_test {

// kAvatar gets a configuration entry and level rows, kUnconfigured gets level rows only, so the
// look-ups can be compared with and without a configured maximum level.
constexpr int32_t kAvatar = 10000003;
constexpr int32_t kUnconfigured = 10000004;

// Levels 1..4 of an avatar: experience 100, 200, 300, 400; skills at levels 2 and 4.
class AvatarLevelsTest : public ::testing::Test {
protected:
  // Both tables are reached through shared accessors, so they are copied before anything is
  // written. Rows that were there already stay in place during a test, next to the ones added
  // here.
  void SetUp() override {
    m_savedAvatars = avatars()->m_mapAvatarConfig;
    m_savedLevels = getConfigMap();
    stAvatarConfigItem avatar;
    avatar.nAvatarID = kAvatar;
    avatar.cAvatarSex = 'F';
    avatar.nAvatarMaxlevel = 4;
    avatar.strAvatarName = "Lin";
    avatar.strAvatarDesc = "desc";
    avatar.strFileName = "lin.xml";
    avatars()->m_mapAvatarConfig[kAvatar] = avatar;
    for (int32_t id : {kAvatar, kUnconfigured}) {
      for (int32_t level = 1; level <= 4; ++level) {
        stAvatarLevelConfig row;
        row.nAvatarID = id;
        row.nLevel = level;
        row.nExp = level * 100;
        // Skill 501 sits in a different column on each of its two rows, so a search that reads a
        // single skill column misses one of them.
        if (level == 2) row.nSkillID2 = 501;
        if (level == 4) row.nSkillID3 = 501;
        getConfigMap()[avatarLevelKey(id, level)] = row;
      }
    }
  }
  // Putting the whole maps back also undoes the edits that tests make through getConfigMap().
  void TearDown() override {
    avatars()->m_mapAvatarConfig = m_savedAvatars;
    getConfigMap() = m_savedLevels;
  }

  static LMAvatarBaseData* avatars() { return LMAvatarBaseData::GetInstancePtr(); }

private:
  std::map<int32_t, stAvatarConfigItem> m_savedAvatars;
  std::map<std::string, stAvatarLevelConfig> m_savedLevels;
};

TEST_F(AvatarLevelsTest, ConfiguredAndUnknownAvatars) {
  EXPECT_EQ(avatars()->getAvartarSex(kAvatar), 'F');
  EXPECT_EQ(avatars()->getAvartarSex(kUnconfigured), 77);
  EXPECT_EQ(avatars()->getAvatarMaxLevel(kAvatar), 4);
  EXPECT_EQ(avatars()->getAvatarMaxLevel(kUnconfigured), 0);
  EXPECT_EQ(avatars()->getAvartarName(kAvatar), "Lin");
  EXPECT_EQ(avatars()->getAvatarDesc(kAvatar), "desc");
  EXPECT_EQ(avatars()->getFileName(kAvatar), "lin.xml");
  EXPECT_EQ(avatars()->getAvartarName(kUnconfigured), "");
  EXPECT_TRUE(avatars()->IsEffectiveAvatar(kAvatar));
  EXPECT_FALSE(avatars()->IsEffectiveAvatar(kUnconfigured));
  EXPECT_EQ(avatars()->findAvatarConfig(kUnconfigured), nullptr);
  EXPECT_EQ(avatarLevelKey(3, 12), "3_12");
  // Asserted rather than expected, because the next line dereferences the result.
  ASSERT_NE(getAvatarLevelConfig(kAvatar, 2), nullptr);
  EXPECT_EQ(getAvatarLevelConfig(kAvatar, 2)->nExp, 200);
  EXPECT_EQ(getAvatarLevelConfig(kAvatar, 5), nullptr);
  avatars()->setResourcePath("res/");
  EXPECT_EQ(avatars()->m_strResourcePath, "res/");
}

TEST_F(AvatarLevelsTest, LevelByExperience) {
  struct Case {
    int32_t avatar;
    uint32_t exp;
    int32_t startLevel;
    int32_t level;
  };
  // A row's nExp is the experience at which its level is left: 100 already gives level 2, and 250
  // passes 100 and 200 but not 300, so it gives 3. The search moves up from startLevel, which is
  // why 50 from level 3 stays at 3. The cap applies to the start as well (7 becomes 4), and an
  // avatar without rows ends at level 1.
  const Case kCases[] = {
      {kAvatar, 50, 0, 1},         {kAvatar, 50, 3, 3},
      {kAvatar, 100, 0, 2},        {kAvatar, 250, 1, 3},
      {kAvatar, 9999, 0, 4},                                            // one past the last row, capped at 4
      {kUnconfigured, 9999, 0, 5}, {kUnconfigured, 0xFFFFFFFFu, 2, 5},  // no cap without configuration
      {kAvatar, 9999, 7, 4},       {12345, 10, 0, 1},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(calcLevelByExp(c.avatar, c.exp, c.startLevel), c.level)
        << c.avatar << " exp " << c.exp << " from " << c.startLevel;
  }
}

TEST_F(AvatarLevelsTest, SkillUnlockAndAttributes) {
  EXPECT_EQ(getSkillUnlockLevel(kAvatar, 0, 501), 2);
  // Starting from 3 passes over the unlock at level 2 and finds the one at level 4. An unknown
  // skill and skill 0 both give 0.
  EXPECT_EQ(getSkillUnlockLevel(kAvatar, 3, 501), 4);
  EXPECT_EQ(getSkillUnlockLevel(kAvatar, 0, 502), 0);
  EXPECT_EQ(getSkillUnlockLevel(kAvatar, 0, 0), 0);
  // Ordered by experience, not by level.
  getConfigMap()[avatarLevelKey(kAvatar, 4)].nExp = 150;
  // By experience the rows now run level 1 (100), level 4 (150), level 2 (200), level 3 (300), so
  // level 4 is the first that carries the skill.
  EXPECT_EQ(getSkillUnlockLevel(kAvatar, 0, 501), 4);

  // References into a std::map stay valid while other entries come and go, so the row can be
  // edited between the calls below.
  stAvatarLevelConfig& row = getConfigMap()[avatarLevelKey(kAvatar, 1)];
  row.nAttribute1 = row.nAttribute2 = row.nAttribute3 = row.nAttribute4 = 1;
  row.nAttribute5 = row.nAttribute6 = row.nAttribute8 = 1;
  // The leftover 99 shows that the output is replaced, not appended to.
  std::vector<int32_t> kinds{99};
  getLevelAttributes(kAvatar, 1, kinds);
  // Only columns with a value are listed, in a fixed order that puts 3 before 2.
  EXPECT_EQ(kinds, (std::vector<int32_t>{1, 3, 2, 4, 5, 6, 8}));
  row.nAttribute1 = row.nAttribute4 = row.nAttribute6 = 0;
  getLevelAttributes(kAvatar, 1, kinds);
  EXPECT_EQ(kinds, (std::vector<int32_t>{3, 2, 5, 8}));
  getLevelAttributes(kAvatar, 9, kinds);
  EXPECT_TRUE(kinds.empty());
}

TEST(LMAvatarExchangeConfig, RefillAndFind) {
  LMAvatarExchangeConfig* config = LMAvatarExchangeConfig::getInstance();
  // A copy, not a reference: the list is refilled below and must be put back at the end.
  const std::vector<LMAvatarExchangeItem> saved = config->getList();
  config->getList() = {{1, 10, 0, 1, 0, 0, 0}, {2, 20, 0, 2, 0, 0, 0}};
  // A second reading replaces the rows.
  config->getList().clear();
  // Both rows share the id 3, and find returns the first of them, avatar 30 rather than 31.
  config->getList().push_back({3, 30, 5, 1, 0, 0, 0});
  config->getList().push_back({3, 31, 6, 2, 0, 0, 0});
  EXPECT_EQ(config->find(1), nullptr);
  ASSERT_NE(config->find(3), nullptr);
  EXPECT_EQ(config->find(3)->dwAvatarID, 30u);
  EXPECT_EQ(config->find(4), nullptr);
  config->getList() = saved;
}

}  // namespace avatar_data_test
