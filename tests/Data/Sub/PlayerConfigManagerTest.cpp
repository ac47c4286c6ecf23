// The per-player sections kept on the server: start contents, reads and writes, merging and
// the decision to ask the server.
#include "Data/Sub/PlayerConfigManager.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace player_config_manager_test {

// Values are stored as text under numeric keys, and key 0 is the mark that the section was pulled
// from the server. It starts as "0" in three sections and is absent from NEWBIE; both count as not
// pulled. The maps compare by content, so the order in which keys are written here does not
// matter.
TEST(LMPlayerConfigManager, StartContents) {
  LMPlayerConfigManager config;
  const auto& sections = config.getSections();
  ASSERT_EQ(sections.size(), 4u);
  struct Case {
    int type;
    const char* name;
    std::map<int32_t, std::string> values;
  };
  const Case kCases[] = {
      {4, "BACKGROUND", {{40001, "32000000"}, {0, "0"}}},
      {7,
       "INGAMENEWBIETIPS",
       {{70013, "0"},
        {70014, "0"},
        {70015, "0"},
        {70001, "0"},
        {70002, "0"},
        {70003, "0"},
        {70004, "0"},
        {70005, "0"},
        {70006, "0"},
        {0, "0"}}},
      {5, "UNLOCK", {{50001, "0"}, {50002, "0"}, {50003, "1"}, {50004, "0"}, {0, "0"}}},
      {1, "NEWBIE", {{10010, "0"}, {10011, "0"}, {10005, "0"}, {10007, "0"}, {10008, "0"}, {10009, "0"}}},
  };
  for (const auto& c : kCases) {
    const LMPlayerConfig& section = sections.at(c.type);
    EXPECT_EQ(section.m_sectionName, c.name);
    EXPECT_EQ(section.m_saveFileName, "NewDivideAccount") << c.name;
    EXPECT_TRUE(section.m_bPerUserFile) << c.name;
    EXPECT_FALSE(section.m_bKeyByClientType) << c.name;
    EXPECT_EQ(section.m_mapValues, c.values) << c.name;
  }
}

// Reading from a section that was not pulled logs a warning but still returns the stored value.
// The default is used when the key or the whole section is missing, not when the stored value is
// 0.
TEST(LMPlayerConfigManager, ReadsAndWrites) {
  LMPlayerConfigManager config;
  lmtest::LogCapture log;
  EXPECT_EQ(config.getValue(4, 40001, 5), 32000000);
  EXPECT_TRUE(log.contains("ServerAccess-waring+++++++had not pull data, type:4, key:40001"));
  EXPECT_EQ(config.getValue(1, 10010, 7), 0);  // the stored value, not the default
  EXPECT_TRUE(log.contains("had not pull data, type:1, key:10010"));
  EXPECT_EQ(config.getValue(1, 12345, 7), 7);

  EXPECT_FALSE(config.setValue(9, 1, 1));
  EXPECT_TRUE(log.contains("error, type:9, key:1, value:1"));
  EXPECT_EQ(config.getValue(9, 1, 5), 5);
  EXPECT_TRUE(log.contains("error, type:9, key:1, defaultValue:5"));
  EXPECT_TRUE(config.getValue(9, 1, true));
  // The failed write and the reads must not create section 9 as a side effect, as an operator[] on
  // the map would.
  EXPECT_EQ(config.getSections().count(9), 0u);

  EXPECT_TRUE(config.setValue(5, 50002, -42));
  EXPECT_EQ(config.getSections().at(5).m_mapValues.at(50002), "-42");
  EXPECT_EQ(config.getValue(5, 50002, 0), -42);
  EXPECT_TRUE(log.contains("m_sectionName:UNLOCK, key:50002, value:-42"));
  EXPECT_TRUE(config.setValue(5, 50001, true));
  EXPECT_TRUE(config.getValue(5, 50001, false));
  // The stored "0" reads as false and wins over the default true.
  EXPECT_FALSE(config.getValue(5, 50004, true));

  // Texts read like atoi.
  LMPlayerConfig section;
  section.setValue(1, std::string("12ab"));
  section.setValue(2, std::string("ab"));
  section.setValue(3, std::string(" -7"));
  EXPECT_EQ(section.getValue(1, 99), 12);
  EXPECT_EQ(section.getValue(2, 99), 0);
  EXPECT_EQ(section.getValue(3, 99), -7);
  EXPECT_EQ(section.getValue(4, 99), 99);
  // The number is parsed when it is read, so the text "12ab" passes through the merge and comes
  // out as 12.
  config.mergeSection(7, section);
  EXPECT_EQ(config.getValue(7, 1, 0), 12);

  // Once key 0 is set the section counts as pulled.
  log.clear();
  // The value read next is the same as before; what changes is that the warning no longer appears.
  config.setValue(4, 0, 1);
  EXPECT_EQ(config.getValue(4, 40001, 0), 32000000);
  EXPECT_FALSE(log.contains("had not pull data"));
}

// Merging an unknown type takes over the whole section with its name, file and flags. For a known
// type just the values go in: new keys are added, equal keys overwritten, and the existing name
// and flags stay.
TEST(LMPlayerConfigManager, Merging) {
  LMPlayerConfigManager config;
  LMPlayerConfig fresh;
  fresh.m_sectionName = "FRESH";
  fresh.m_saveFileName = "Other";
  fresh.m_bKeyByClientType = true;
  fresh.setValue(3, 4);
  config.mergeSection(12, fresh);
  const LMPlayerConfig& added = config.getSections().at(12);
  EXPECT_EQ(added.m_sectionName, "FRESH");
  EXPECT_EQ(added.m_saveFileName, "Other");
  EXPECT_TRUE(added.m_bKeyByClientType);
  EXPECT_FALSE(added.m_bPerUserFile);
  EXPECT_EQ(added.m_mapValues.at(3), "4");

  LMPlayerConfig update;
  update.m_sectionName = "IGNORED";
  update.setValue(40001, 32000005);
  update.setValue(0, 1);
  update.setValue(77, 8);
  config.mergeSection(4, update);
  const LMPlayerConfig& background = config.getSections().at(4);
  EXPECT_EQ(background.m_sectionName, "BACKGROUND");
  EXPECT_TRUE(background.m_bPerUserFile);
  // The section began with keys 40001 and 0; the update overwrites both and adds 77, which makes
  // three.
  EXPECT_EQ(background.m_mapValues.size(), 3u);
  EXPECT_EQ(background.getValue(40001, 0), 32000005);
  EXPECT_EQ(background.getValue(77, 0), 8);
}

// The server is asked as long as key 0 is unset. After that the type decides: 1 and 5 still ask
// while certain values are 0, 4 and 7 ask regardless, and type 9 is satisfied by key 0 alone.
TEST(LMPlayerConfigManager, WhenToAskTheServer) {
  LMPlayerConfigManager config;
  auto need = [&config](int type) { return needCheckServerData(type, config.getSections().at(type)); };
  EXPECT_TRUE(need(1));
  EXPECT_TRUE(need(4));
  EXPECT_TRUE(need(5));
  EXPECT_TRUE(need(7));
  LMPlayerConfig other;
  EXPECT_TRUE(needCheckServerData(9, other));

  for (int key : {10010, 10011}) config.setValue(1, key, 1);
  EXPECT_TRUE(need(1));  // not pulled yet
  config.setValue(1, 0, 1);
  // The other NEWBIE values, such as 10005, are still "0" here, so they do not take part in the
  // decision.
  EXPECT_FALSE(need(1));
  config.setValue(5, 50004, 1);
  config.setValue(5, 0, 1);
  EXPECT_TRUE(need(5));  // 50002 still 0
  // A value of 3 is enough, so the check is for non-zero and not for 1. Key 50001 is still "0" and
  // does not matter.
  config.setValue(5, 50002, 3);
  EXPECT_FALSE(need(5));
  for (int type : {4, 7}) {
    config.setValue(type, 0, 1);
    EXPECT_TRUE(need(type)) << type;
  }
  other.setValue(0, 1);
  EXPECT_FALSE(needCheckServerData(9, other));
  EXPECT_EQ(LMPlayerConfigManager::getInstance(), LMPlayerConfigManager::getInstance());
}

}  // namespace player_config_manager_test
