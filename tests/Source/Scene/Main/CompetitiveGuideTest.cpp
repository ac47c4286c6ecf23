// The ranked mode's introduction on the shipped lobby: which guide panel each request and each
// of the player's answers leads to (through recording guide panels that answer as the real ones
// do), the marks it leaves in the player's configuration (section 5 saved, every section written
// to the local cache by the real server-access unit), the developer switch that shows the unlock
// tips every time, and where the ends lead (the ranked selection, a quick ranked entry).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Display/OuterMain/RecipientCompetitiveGuide.h"
#include "GameLogic/Logic/BehaviorServerAccess.h"
#include "LobbySceneFixture.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "support/DisplayStandIns.h"

namespace gamescenetest {
namespace {

using Guide = NDisplay::CRecipientCompetitiveGuide;
using Panels = lmtest::RecordingGuidePanels;

const std::string kGuideUnlockTipsLine = std::string("unlock tips 1 ") + Guide::kUnlockTitle + " " + Guide::kText;
const std::string kGuideNewbieTipsLine = std::string("tips 0 ") + Guide::kNewbieTitle + " " + Guide::kText;
const std::string kGuidePicturesLine =
    "pictures 3 image/Icon/CommonGuide/pic_xsyd_1.png image/Icon/CommonGuide/pic_xsyd_2.png "
    "image/Icon/CommonGuide/pic_xsyd_3.png flag 0 value 0";

class CompetitiveGuideTest : public LobbySceneFixture {
protected:
  void SetUp() override {
    LobbySceneFixture::SetUp();
    for (int id : {Guide::kEventShowRanked, Guide::kEventQuickEnter, 100176})
      locals.subscribeEvent(id, &locals, &LocalEvents::onEvent);
    ASSERT_NE(enterLobby(), nullptr);
    fresh();
  }
  void TearDown() override {
    LMPlayerConfigManager::getInstance()->initSections();
    outer()->m_nCurSelectPlayModeIndex = 0;
    LobbySceneFixture::TearDown();
  }
  static LMOuterGameData* outer() { return LMDataManager::GetInstancePtr()->getOuterGameData(); }
  static bool mark(int key) {
    return LMPlayerConfigManager::getInstance()->getValue(E_PLAYER_CONFIG_UNLOCK, key, false);
  }
  // The guide not seen, nothing logged or queued, the local cache of section 4 gone.
  void fresh() {
    LMPlayerConfigManager::getInstance()->setValue(E_PLAYER_CONFIG_UNLOCK, Guide::kShownKey, false);
    LMPlayerConfigManager::getInstance()->setValue(E_PLAYER_CONFIG_UNLOCK, Guide::kDoneKey, false);
    std::remove(backgroundCache().c_str());
    outer()->m_nCurSelectPlayModeIndex = 0;
    log.clear();
    panels.calls.clear();
  }
  static std::string backgroundCache() {
    return NLogic::CBehaviorServerAccess::cachePath(
        LMPlayerConfigManager::getInstance()->getSections().at(E_PLAYER_CONFIG_BACKGROUND));
  }
  static bool cached() {
    FILE* file = std::fopen(backgroundCache().c_str(), "r");
    if (file) std::fclose(file);
    return file != nullptr;
  }
  static void request(int nKind, bool withParam = true) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = nKind;
    CEventManager::GetInstancePtr()->SendEvent(Guide::kEventShowGuide, withParam ? &param : nullptr);
  }
  // What left the guide: statistics, saves and raised events.
  Log sent() {
    step();
    return only({"statistic 29100", "local"});
  }

  LocalEvents locals;
  Panels panels;
};

TEST_F(CompetitiveGuideTest, TheUnlockTipsShowOnceUnlessTheDeveloperSwitchIsOn) {
  request(Guide::kRequestUnlock);
  EXPECT_EQ(panels.calls, std::vector<std::string>{kGuideUnlockTipsLine});
  EXPECT_EQ(sent(), (Log{"statistic 29100 29101", "local 100176 0"})) << "shown, section 5 saved";
  EXPECT_TRUE(mark(Guide::kShownKey)) << "recorded at once";
  EXPECT_FALSE(mark(Guide::kDoneKey));
  EXPECT_TRUE(cached()) << "every section written to the local cache";

  panels.calls.clear();
  log.clear();
  request(Guide::kRequestUnlock);
  EXPECT_TRUE(panels.calls.empty()) << "seen already";
  EXPECT_EQ(sent(), Log{});

  ConfigUnit::testKeys = {Guide::kTestKey};
  request(Guide::kRequestUnlock);
  request(Guide::kRequestUnlock);
  EXPECT_EQ(panels.calls, (std::vector<std::string>{kGuideUnlockTipsLine, kGuideUnlockTipsLine}))
      << "the switch shows them every time";

  // The newbie tips record nothing; other requests and a request without a parameter do nothing.
  fresh();
  request(Guide::kRequestNewbie);
  request(3);
  request(Guide::kRequestUnlock, false);
  EXPECT_EQ(panels.calls, std::vector<std::string>{kGuideNewbieTipsLine});
  EXPECT_EQ(sent(), Log{});
  EXPECT_FALSE(mark(Guide::kShownKey));
  EXPECT_FALSE(cached());
}

TEST_F(CompetitiveGuideTest, EachAnswerLeadsOnAndTheEndsMarkTheGuideDone) {
  struct Case {
    const char* what;
    void (*answer)();
    const char* queued;  // null: nothing queued
    Log events;          // statistics, the section's save and raised events, in order
    bool done;           // 50002 and 50004 set
    int modeIndex;
  };
  const Case kCases[] = {
      {"newbie tips: continue",
       [] { Panels::tipsContinue(0); },
       kGuidePicturesLine.c_str(),
       {"statistic 29100 29105"},
       false,
       0},
      {"unlock tips: continue",
       [] { Panels::tipsContinue(1); },
       kGuidePicturesLine.c_str(),
       {"statistic 29100 29105"},
       false,
       0},
      // Guide ids no guide of the lobby uses (the tournament's and the welfare centre's guides answer
      // their own).
      {"another guide's continue", [] { Panels::tipsContinue(7); }, nullptr, {}, false, 0},
      // A skip opens the ranked panel, which takes the ranked mode index.
      {"newbie tips: skip", [] { Panels::tipsSkip(0); }, nullptr, {"local 100176 0", "local 100330"}, true, 1},
      {"unlock tips: skip", [] { Panels::tipsSkip(1); }, nullptr, {"local 100176 0"}, true, 0},
      {"another guide's skip", [] { Panels::tipsSkip(7); }, nullptr, {}, false, 0},
      {"pictures: skip", [] { Panels::picturesSkip(3, 0); }, nullptr, {"local 100176 0", "local 100330"}, true, 1},
      {"another guide's pictures skipped", [] { Panels::picturesSkip(7, 0); }, nullptr, {}, false, 0},
      {"pictures: finish", [] { Panels::picturesFinish(3, 0); }, nullptr, {"local 100176 0", "local 100544"}, true, 1},
      {"another guide's pictures finished", [] { Panels::picturesFinish(7, 0); }, nullptr, {}, false, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    fresh();
    c.answer();
    EXPECT_EQ(panels.calls, c.queued ? std::vector<std::string>{c.queued} : std::vector<std::string>{});
    EXPECT_EQ(sent(), c.events);
    EXPECT_EQ(mark(Guide::kDoneKey), c.done);
    EXPECT_EQ(mark(Guide::kShownKey), c.done);
    EXPECT_EQ(cached(), c.done);
    EXPECT_EQ(outer()->m_nCurSelectPlayModeIndex, c.modeIndex);
  }
}

}  // namespace
}  // namespace gamescenetest
