// Data context: every store made at its start and gone after its stop, a late caller refused,
// a second start with fresh stores, stores made on demand again once the context ends, and
// every store kept in the layer's slot in the context's table.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Data/DataContext.h"
#include "Data/Source/RecordCardData.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/AvatarExchangeConfig.h"
#include "Data/Sub/BagUIDataManager.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/DataWeekRechargeMission.h"
#include "Data/Sub/EconomicSys/WealthCheckManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/HeadFrameData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/PlayerInfoManager.h"
#include "Data/Sub/RemindWareData.h"
#include "Data/Sub/RetentionData.h"
#include "Data/Sub/SceneUIData.h"
#include "Data/Sub/ServersTime.h"
#include "Data/Sub/ShopData.h"
#include "support/TempDir.h"

namespace {

// Each store through its own accessor: whether it answers while the context is stopped.
std::vector<std::string> AnsweringStores() {
  struct Entry {
    const char* name;
    bool answers;
  };
  // Building this array calls each accessor once, in the order listed, before the loop below looks
  // at any answer. Names and order both matter: the caller compares the result with
  // DataGate().Names() as a vector, so a new store needs its row at the same position as in the
  // gate's list. Outside a context, the same calls also make the stores.
  const Entry entries[] = {
      {"LMDataManager", LMDataManager::GetInstancePtr() != nullptr},
      {"LMServersTime", LMServersTime::getInstance() != nullptr},
      {"LMItemInfoConfig", LMItemInfoConfig::getInstance() != nullptr},
      {"ItemInfoManager", ItemInfoManager::getInstance() != nullptr},
      {"LMMatchDataManager", LMMatchDataManager::getInstance() != nullptr},
      {"LMPlayerConfigManager", LMPlayerConfigManager::getInstance() != nullptr},
      {"LMCommonInfoManager", LMCommonInfoManager::getInstance() != nullptr},
      {"LMLevelGateData", LMLevelGateData::getInstance() != nullptr},
      {"LMExchangeDataManager", LMExchangeDataManager::getInstancePtr() != nullptr},
      {"LMHeadFrameData", LMHeadFrameData::getInstance() != nullptr},
      {"SceneUIDataManager", SceneUIDataManager::getInstancePtr() != nullptr},
      {"ShopDataManager", ShopDataManager::getInstancePtr() != nullptr},
      {"ShopUIDataManager", ShopUIDataManager::getInstancePtr() != nullptr},
      {"DataMission", DataMission::GetInstancePtr() != nullptr},
      {"DataWeekRechargeMission", DataWeekRechargeMission::getInstance() != nullptr},
      {"CRemindWareData", CRemindWareData::getInstance() != nullptr},
      {"LMAvatarBaseData", LMAvatarBaseData::GetInstancePtr() != nullptr},
      {"LMAvatarExchangeConfig", LMAvatarExchangeConfig::getInstance() != nullptr},
      {"LMRetentionData", LMRetentionData::GetInstancePtr() != nullptr},
      {"NewbieGiftBagData", NewbieGiftBagData::getInstance() != nullptr},
      {"LMOneWordSetting", LMOneWordSetting::getInstance() != nullptr},
      {"BagUIDataManager", BagUIDataManager::getInstancePtr() != nullptr},
      {"CDailyRewardData", CDailyRewardData::getInstance() != nullptr},
      {"LMMarqueeDataManager", LMMarqueeDataManager::getInstance() != nullptr},
      {"LMWealthCheckManager", LMWealthCheckManager::getInstance() != nullptr},
      {"PlayerInfoManager", PlayerInfoManager::GetInstancePtr() != nullptr},
      {"LMRecordCardData", LMRecordCardData::getInstance() != nullptr},
  };
  std::vector<std::string> names;
  for (const Entry& e : entries) {
    if (e.answers) names.emplace_back(e.name);
  }
  return names;
}

TEST(DataContext, StartsAndStopsTwiceWithFreshStoresAndNothingMadeLate) {
  // The value must not leak into the context: the first run expects its clock to read 0, not 1234.
  LMServersTime::getInstance()->setLocalTime(1234);  // made on demand, outside a context
  {
    // The inner block ends the context's lifetime before the on-demand checks that follow it.
    CDataContext context;
    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE(run);
      ASSERT_TRUE(context.Start());
      // Both sides are lists, so this holds the order of the living stores as well as their
      // number.
      EXPECT_EQ(DataGate().Names(), DataGate().Alive());
      EXPECT_EQ(0, LMServersTime::getInstance()->getLocalTime());  // a fresh clock
      // Leaves a mark for the next pass: if the second start reused the old clock, the zero check
      // above would read 99.
      LMServersTime::getInstance()->setLocalTime(99);

      context.Stop();
      EXPECT_EQ(std::vector<std::string>{}, DataGate().Alive());
      // The refusal counter keeps adding up across runs, so its value is taken first and only the
      // growth is checked.
      const size_t refused = DataGate().RefusedCount();
      EXPECT_EQ(std::vector<std::string>{}, AnsweringStores());
      // AnsweringStores asked each store once, so the counter must have grown by exactly one per
      // name.
      EXPECT_EQ(refused + DataGate().Names().size(), DataGate().RefusedCount());
      // Asked again after the late calls: a refused accessor must not have left a store behind.
      EXPECT_EQ(std::vector<std::string>{}, DataGate().Alive());
    }
  }
  // Once the context is gone the stores are made on demand again.
  EXPECT_EQ(DataGate().Names(), AnsweringStores());
  // The 99 set in the second run is gone, because this clock was made anew after the context
  // ended.
  EXPECT_EQ(0, LMServersTime::getInstance()->getLocalTime());
}

// Reads the source text instead of calling the stores, so a store added with a slot accessor but
// not entered in the gate's names makes the two sets differ, and so does a name without such an
// accessor.
TEST(DataContext, OwnsEveryStoreWhoseAccessorKeepsItInTheLayersSlot) {
  const std::string data = lmtest::SourceDir() + "/client/Data";
  if (!lmtest::Exists(data)) GTEST_SKIP() << "no source tree at " << data;
  // Group 1 catches the type between the angle brackets, with spaces allowed around it. It matches
  // a single identifier, so a type written with a namespace prefix is not picked up.
  const std::regex slot("DataSlot<\\s*(\\w+)\\s*>::Get\\(\\)");
  // A set, because one accessor pattern may occur several times and directory order is not fixed.
  std::set<std::string> kept;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    // Headers are passed over; an accessor counts when its body stands in a .cpp file.
    if (entry.path().extension() != ".cpp") continue;
    // The text needs a named variable: the regex iterators point into it for the whole loop.
    const std::string text = lmtest::ReadFile(entry.path().string());
    for (std::sregex_iterator it(text.begin(), text.end(), slot), end; it != end; ++it) {
      kept.insert((*it)[1].str());
    }
  }
  const std::vector<std::string> names = DataGate().Names();
  // The names go into a set too, so order plays no part in this comparison.
  EXPECT_EQ(kept, std::set<std::string>(names.begin(), names.end()));
}

}  // namespace
