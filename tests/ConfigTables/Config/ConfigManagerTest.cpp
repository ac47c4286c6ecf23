// Tests of ConfigManager and the INI configuration data it hands out.
#include "ConfigTables/Config/ConfigManager.h"

#include <gtest/gtest.h>

#include "ConfigTables/Config/LMConfigDataBase.h"
#include "sdk/Log/LMLog.h"
#include "support/LogCapture.h"
#include "support/TempProgramDir.h"

namespace {

class ConfigManagerTest : public ::testing::Test {
protected:
  ConfigManager& manager() { return *ConfigManager::GetInstance(); }

  lmtest::TempProgramDir dir;
};

TEST_F(ConfigManagerTest, DownloadedCopyIsPreferred) {
  dir.write("Config/Shop_OL.ini", "[Item]\nPrice=30\n");
  dir.write("Config/Shop.ini", "[Item]\nPrice=10\n");
  lmtest::LogCapture log;
  LMConfigDataBase* data = manager().GetConfigDataEx("Shop", CONFIG_FILE_INI, true);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->getString("Item", "Price", false), "30");
  EXPECT_FALSE(log.contains("GetConfigDataEx"));
}

TEST_F(ConfigManagerTest, ShippedCopyWhenNothingWasDownloaded) {
  dir.write("Config/Shop.ini", "[Item]\nPrice=10\n");
  lmtest::LogCapture log;
  LMConfigDataBase* data = manager().GetConfigDataEx("Shop", CONFIG_FILE_INI, true);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->getString("Item", "Price", false), "10");
  ASSERT_EQ(log.records().size(), 1u);
  const lmtest::CapturedRecord r = log.records()[0];
  EXPECT_EQ(r.text, "[GetConfigDataEx]: no OL cfg for now! name=Shop_OL.ini");
  EXPECT_EQ(r.level, NOVA::LOG_DEBUG);
  EXPECT_EQ(r.tag, "GAME");
}

TEST_F(ConfigManagerTest, MissingTableLogsBothLinesAndGivesNull) {
  lmtest::LogCapture log;
  EXPECT_EQ(manager().GetConfigDataEx("Nothing", CONFIG_FILE_INI, true), nullptr);
  const auto records = log.records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].text, "[GetConfigDataEx]: no OL cfg for now! name=Nothing_OL.ini");
  EXPECT_EQ(records[1].text, "[GetConfigDataEx]: cfg not exist! name=Nothing.ini");
  EXPECT_EQ(records[1].level, NOVA::LOG_ERROR);
  EXPECT_EQ(records[1].tag, "NOVA");
}

TEST_F(ConfigManagerTest, TablesInOtherFolders) {
  dir.write("LocalConfig/Cards.ini", "[a]\nk=v\n");
  LMConfigDataBase* data = manager().GetConfigDataInDir("LocalConfig", "Cards", CONFIG_FILE_INI, false);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->getString("a", "k", false), "v");
  lmtest::LogCapture log;
  EXPECT_EQ(manager().GetConfigDataInDir("LocalConfig", "Missing", CONFIG_FILE_INI, false), nullptr);
  EXPECT_TRUE(log.records().empty());
}

TEST_F(ConfigManagerTest, PathsAndKinds) {
  EXPECT_EQ(manager().GetConfigData("", CONFIG_FILE_INI, false), nullptr);
  const std::string xml = dir.write("a.xml", "<a/>");
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(manager().GetConfigData(xml, CONFIG_FILE_XML, false), nullptr);
    EXPECT_EQ(manager().GetConfigData(xml, CONFIG_FILE_NONE, true), nullptr);
  }
  EXPECT_EQ(ConfigManager::ExtensionOf(CONFIG_FILE_INI), ".ini");
  EXPECT_EQ(ConfigManager::ExtensionOf(CONFIG_FILE_XML), ".xml");
  EXPECT_EQ(ConfigManager::ExtensionOf(7), "");
}

TEST_F(ConfigManagerTest, SameObjectUntilReloadWhichWritesBackFirst) {
  const std::string path = dir.write("user.ini", "[QuickStart]\nGameType=1\n");
  LMConfigDataBase* first = manager().GetConfigData(path, CONFIG_FILE_INI, false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(manager().GetConfigData(path, CONFIG_FILE_INI, false), first);
  first->setOption(true);
  first->setIntValue("QuickStart", "ModeIndex", -5, false);
  EXPECT_EQ(lmtest::ReadFile(path), "[QuickStart]\nGameType=1\n");  // not flushed yet

  LMConfigDataBase* second = manager().GetConfigData(path, CONFIG_FILE_INI, true);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(lmtest::ReadFile(path), "[QuickStart]\r\nGameType=1\r\nModeIndex=-5\r\n");
  EXPECT_FALSE(second->isWritable());
  EXPECT_EQ(second->getIntValue("QuickStart", "ModeIndex", false, 0), -5);
}

TEST_F(ConfigManagerTest, TypedValues) {
  const std::string path = dir.write("values.ini",
                                     "[v]\nmixed=12abc\nword=abc\nneg= -7x\nbig=9000000000\nhuge=99999999999999999999\n"
                                     "empty=\n");
  LMConfigDataBase* data = manager().GetConfigData(path, CONFIG_FILE_INI, true);
  ASSERT_NE(data, nullptr);
  struct Case {
    const char* key;
    int value;
  };
  const Case kCases[] = {{"mixed", 12}, {"word", 0}, {"neg", -7}, {"missing", 99}, {"empty", 99}, {"huge", 2147483647}};
  for (const auto& c : kCases) EXPECT_EQ(data->getIntValue("v", c.key, false, 99), c.value) << c.key;
  EXPECT_EQ(data->getInt64Value("v", "big"), 9000000000LL);
  EXPECT_EQ(data->getInt64Value("v", "missing"), 0);
  EXPECT_EQ(data->getInt64Value("v", "mixed"), 12);
}

TEST_F(ConfigManagerTest, RememberedSectionAndSectionAccess) {
  const std::string path = dir.write("s.ini", "[a]\nk=1\nj=2\n[b]\nx=3\n");
  LMConfigDataBase* data = manager().GetConfigData(path, CONFIG_FILE_INI, true);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->currentSection(), "");
  data->getString("a", "k", false);
  EXPECT_EQ(data->currentSection(), "");
  data->getIntValue("b", "x", true, 0);
  EXPECT_EQ(data->currentSection(), "b");
  EXPECT_EQ(data->getSection("a").size(), 2u);
  EXPECT_TRUE(data->getSection("zz").empty());
  LMConfigDataBase::KeyMap keys;
  data->getSectionKeys("b", keys);
  EXPECT_EQ(keys, (LMConfigDataBase::KeyMap{{"x", "3"}}));
  EXPECT_TRUE(data->removeKey("a", "k", false, true));
  EXPECT_EQ(data->currentSection(), "a");
  EXPECT_TRUE(data->removeSection("b"));
  EXPECT_FALSE(data->removeSection("b"));
  data->reload();
  EXPECT_EQ(data->getString("b", "x", false), "3");  // nothing was written, the file still has it
}

TEST_F(ConfigManagerTest, MissingFileByPathGivesAnObjectThatCreatesItOnFlush) {
  const std::string path = dir.file("Settings.ini");
  LMConfigDataBase* data = manager().GetConfigData(path, CONFIG_FILE_INI, true);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->getString("GameAppInfo", "GameVersion", false), "");
  EXPECT_EQ(data->getIntValue("GameAppInfo", "Created", false, 4), 4);
  data->setOption(true);
  data->setString("GameAppInfo", "GameVersion", "1.0.0", true, false);
  EXPECT_EQ(lmtest::ReadFile(path), "[GameAppInfo]\r\nGameVersion=1.0.0\r\n");
}

}  // namespace
