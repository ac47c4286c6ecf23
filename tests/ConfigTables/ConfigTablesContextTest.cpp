// Configuration layer context: its objects made at its start, gone after its stop, a late
// caller refused, a second start with a fresh configuration manager, and a record manager its
// owner deleted left alone.
#include "ConfigTables/ConfigTablesContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "platform/ProgramDir.h"
#include "support/TempDir.h"

namespace {

TEST(ConfigTablesContext, StartsAndStopsTwiceWithAFreshManagerAndNothingMadeLate) {
  lmtest::TempDir dir;
  lm::SetProgramDir(dir.path());
  const std::string path = dir.write("Config/Shop.ini", "[Item]\nPrice=10\n");
  {
    CConfigTablesContext context;
    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE(run);
      ASSERT_TRUE(context.Start());
      EXPECT_EQ(ConfigTablesGate().Names(), ConfigTablesGate().Alive());
      LMConfigDataBase* first = ConfigManager::GetInstance()->GetConfigData(path, CONFIG_FILE_INI, false);
      ASSERT_NE(nullptr, first);
      // The manager of this run keeps its object for the path.
      EXPECT_EQ(first, ConfigManager::GetInstance()->GetConfigData(path, CONFIG_FILE_INI, false));
      EXPECT_EQ(LMConfigMgr::GetInstancePtr(), LMConfigMgr::GetInstance());

      context.Stop();
      EXPECT_EQ(std::vector<std::string>{}, ConfigTablesGate().Alive());
      const size_t refused = ConfigTablesGate().RefusedCount();
      EXPECT_EQ(nullptr, ConfigManager::GetInstance());
      EXPECT_EQ(nullptr, LMConfigMgr::GetInstance());
      EXPECT_EQ(nullptr, LMConfigMgr::GetInstancePtr());
      EXPECT_EQ(refused + 2, ConfigTablesGate().RefusedCount());
    }
  }
  EXPECT_NE(nullptr, ConfigManager::GetInstance());  // made on demand once the context is gone
  lm::SetProgramDir("");
}

TEST(ConfigTablesContext, ARecordManagerItsOwnerDeletedIsNotDeletedAgain) {
  CConfigTablesContext context;
  ASSERT_TRUE(context.Start());
  delete LMConfigMgr::GetInstance();
  EXPECT_EQ(std::vector<std::string>{"ConfigManager"}, ConfigTablesGate().Alive());
  LMConfigMgr* next = LMConfigMgr::GetInstance();  // made again while the context runs
  EXPECT_EQ(next, LMConfigMgr::GetInstancePtr());
  context.Stop();
  EXPECT_EQ(nullptr, LMConfigMgr::GetInstancePtr());
}

}  // namespace
