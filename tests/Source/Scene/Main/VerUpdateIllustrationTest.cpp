// What is new in this version, on the shipped lobby: the item for the running version chosen
// from the configured ones on the first lobby entry of a process, once per installation through
// the real local record's machine-wide file (a unit every unit manager has), its command or
// picture guide and the guide's finish command, and the check again when the update-illustration
// table has just been downloaded.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/OuterMain/VerUpdate/RecipientVerUpdateIllustration.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "LobbySceneFixture.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "support/DeviceVersion.h"
#include "support/DisplayStandIns.h"
#include "support/LogCapture.h"

namespace gamescenetest {
namespace {

using Illustration = NDisplay::CRecipientVerUpdateIllustration;

class VerUpdateIllustrationTest : public LobbySceneFixture {
protected:
  void TearDown() override {
    items().clear();
    LobbySceneFixture::TearDown();
  }
  static std::vector<VerUpdateIllustrationItem>& items() {
    return LMDataManager::GetInstancePtr()->getOuterGameData()->m_vecVerUpdateIllustration;
  }
  // An item shown to the versions from-to (both included).
  static VerUpdateIllustrationItem item(int id, int type, const char* from, const char* to) {
    VerUpdateIllustrationItem out;
    out.nID = id;
    out.iShowType = type;
    out.strFakeUrl = "cmd-" + std::to_string(id);
    out.vecVersionRange.emplace_back(VersionNumber(from), VersionNumber(to));
    return out;
  }
  // A new process on this computer: the lobby entered for the first time.
  void firstEntry() {
    freshProcess();
    ASSERT_NE(enterLobby(), nullptr);
  }
  // The machine-wide record file deleted (and the configuration manager's copy of it).
  static void forgetShown() {
    const std::string path = NLogic::CBehaviorLocalRecord().getSharedRecordPath();
    ASSERT_FALSE(path.empty());
    ConfigManager::GetInstance()->CreateConfigData(path, CONFIG_FILE_INI);
    std::remove(path.c_str());
  }
  static void downloaded(int nConfigId) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = nConfigId;
    CEventManager::GetInstancePtr()->SendEvent(Illustration::kEventConfigDownloaded, &param);
  }
  // The commands run and the statistics reported, then the guides queued.
  Log presented() {
    Log out = only({"go", "statistic 27010"});
    out.insert(out.end(), guides.calls.begin(), guides.calls.end());
    guides.calls.clear();
    return out;
  }

  lmtest::RecordingGuidePanels guides;
};

TEST_F(VerUpdateIllustrationTest, TheLastConfiguredItemWhoseRangesHoldTheRunningVersionRunsItsCommand) {
  struct Case {
    const char* version;
    const char* command;  // null: no item holds the version
  };
  const Case kCases[] = {
      {"1.6.0", "cmd-2"},  // in both ranges: the item configured last
      {"1.2.0", "cmd-1"},  // only in the first
      {"2.0.0", "cmd-2"},  // a range's upper end is in it
      {"2.0.1", nullptr},  // past every range
      {"3.1.4", "cmd-3"},  // a range of one version
      {"3.1.5", nullptr},  //
      {"1.6", nullptr},    // fewer than three numbers read as 0.0.0
  };
  items() = {item(1, 1, "1.0.0", "1.9.9"), item(2, 1, "1.5.0", "2.0.0"), item(3, 1, "3.1.4", "3.1.4")};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.version);
    lmtest::ScopedDeviceVersion device(c.version);
    forgetShown();
    lmtest::LogCapture logs;
    firstEntry();
    if (c.command) {
      EXPECT_EQ(presented(),
                (Log{"statistic 27010 27011", "statistic 27010 27012", std::string("go ") + c.command + " 1"}));
    } else {
      EXPECT_EQ(presented(), Log{});
      EXPECT_TRUE(logs.contains("can't find update Items"));
    }
    EXPECT_TRUE(logs.contains(std::string("currVer = ") + c.version));
  }
}

TEST_F(VerUpdateIllustrationTest, AnItemIsPresentedOncePerInstallationAndADownloadChecksAgain) {
  lmtest::ScopedDeviceVersion device("2.17.2");
  forgetShown();
  firstEntry();
  EXPECT_EQ(presented(), Log{}) << "nothing configured: nothing shown";
  items() = {item(7, 1, "2.17.0", "2.17.9")};
  log.clear();
  runEmptyScene();
  ASSERT_NE(enterLobby(), nullptr);
  EXPECT_EQ(presented(), Log{}) << "the check runs on the process's first entry only";

  lmtest::LogCapture logs;
  downloaded(707);
  EXPECT_EQ(presented(), Log{}) << "another table";
  downloaded(Illustration::kConfigId);
  EXPECT_EQ(presented(), (Log{"statistic 27010 27011", "statistic 27010 27012", "go cmd-7 1"}))
      << "the table arrived while in the lobby";
  log.clear();
  downloaded(Illustration::kConfigId);
  firstEntry();
  EXPECT_EQ(presented(), Log{});
  EXPECT_EQ(logs.count("updateVersion shown id = 7"), 2u) << "a second download and a new process";

  forgetShown();
  downloaded(Illustration::kConfigId);
  EXPECT_EQ(only({"go"}), Log{"go cmd-7 1"}) << "the shown record deleted: shown again";
}

TEST_F(VerUpdateIllustrationTest, PicturesShowAsGuideSixWhoseFinishRunsTheItemsSecondCommand) {
  lmtest::ScopedDeviceVersion device("2.17.2");
  forgetShown();
  VerUpdateIllustrationItem pictures = item(12, 2, "2.0.0", "3.0.0");
  pictures.vecStrImage = {"image/Icon/Update/new_1.png", "image/Icon/Update/new_2.png"};
  pictures.strGuideFinishUrl = "cmd-after";
  items() = {item(11, 1, "1.0.0", "1.9.9"), pictures};
  firstEntry();
  EXPECT_EQ(presented(), (Log{"statistic 27010 27011",
                              "pictures 6 image/Icon/Update/new_1.png image/Icon/Update/new_2.png flag 1 value 12"}));
  log.clear();
  guides.picturesFinish(7, 12);  // a guide id no lobby guide uses
  guides.picturesFinish(6, 99);
  EXPECT_EQ(presented(), Log{}) << "another guide, or an id no item has";
  guides.picturesFinish(6, 12);
  EXPECT_EQ(presented(), (Log{"statistic 27010 27012", "go cmd-after 1"}));

  // Nothing to show still marks the item shown.
  struct Case {
    int type;
    const char* logged;
  };
  const Case kCases[] = {{2, "vecStrImage size == 0"}, {3, "error iShowType = 3"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.type);
    forgetShown();
    items() = {item(20 + c.type, c.type, "2.0.0", "3.0.0")};
    lmtest::LogCapture logs;
    log.clear();
    downloaded(Illustration::kConfigId);
    EXPECT_TRUE(logs.contains(c.logged));
    EXPECT_EQ(presented(), Log{"statistic 27010 27011"});
    downloaded(Illustration::kConfigId);
    EXPECT_TRUE(logs.contains("updateVersion shown id = " + std::to_string(20 + c.type)));
  }
}

// Without the game logic (and so without its local record) nothing is chosen or marked.
TEST(VerUpdateIllustrationAloneTest, WithoutTheLocalRecordNothingIsCheckedOrMarked) {
  lmtest::LogCapture logs;
  Illustration illustration;
  illustration.checkUpdateIllustration();
  EXPECT_FALSE(logs.contains("currVer"));
}

}  // namespace
}  // namespace gamescenetest
