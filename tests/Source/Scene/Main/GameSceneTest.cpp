// The table scene's steps as the scene manager and the director drive them: the class of each
// play mode, what entering, showing and leaving tell the neighbours and in which order, the
// add-beans button clicked through the window, the shared layout kept across tables, the version
// label and what destruction leaves in the data store.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RemindWareData.h"
#include "Display/InGameMain/SingClockGroup.h"
#include "Display/Logic/ResizeManager.h"
#include "Source/Audio/GameSound.h"
#include "Source/Card/CardPanel.h"
#include "Source/GUI/UILayerBase.h"
#include "Source/ResManager/AnimationManager.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/input/CCTouch.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "GameSceneFixture.h"
#include "support/LogCapture.h"
#include "framework/Base/LMComponentIds.h"

namespace gamescenetest {
namespace {

class GameSceneTest : public GameSceneFixture {
protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // The music switch belongs to the global sound object and one test turns it off, so it is set
    // on both before and after each test.
    getGameSound().setMusicEnabled(true);
    // The handlers register on construction, so they have to come after the base SetUp, which
    // creates the event manager.
    mainUI = std::make_unique<NamedHandler>("lm_mainUI");
    music = std::make_unique<NamedHandler>("lm_MusicController");
  }
  void TearDown() override {
    // Both handlers unregister in their destructors and must go while the event manager still
    // exists; the base TearDown destroys it.
    mainUI.reset();
    music.reset();
    GameSceneFixture::TearDown();
    getGameSound().setMusicEnabled(true);
  }
  // Looks the control up in the shared layout, not in a particular scene, so it also works after
  // the table has been left. It gives null when no layout is loaded.
  cocos2d::ui::Widget* control(const char* name) {
    cocos2d::ui::Widget* layout = LMGameScene::getGameLayout();
    return layout ? layout->getOffspringByName(name) : nullptr;
  }
  std::unique_ptr<NamedHandler> mainUI;
  std::unique_ptr<NamedHandler> music;
  // Subscribes when the test object is built, before SetUp sets g_log; events heard until then are
  // dropped by Note.
  LocalEvents locals;
};

TEST_F(GameSceneTest, EachPlayModeBuildsItsTableAndOtherModesNone) {
  struct Case {
    int playMode;
    bool built;
    GameSceneMode mode;
    const char* className;
  };
  // Modes 26 and 0 share the normal table, 29 and 7 the challenge table. Mode 8 has no table; its
  // mode value is a filler that isn't compared.
  const Case kCases[] = {
      {28, true, GameSceneMode::Bankrupt, "class CInGameRecipientManagerBankrupt"},
      {26, true, GameSceneMode::Normal, "class CInGameRecipientManagerNormal"},
      {0, true, GameSceneMode::Normal, "class CInGameRecipientManagerNormal"},
      {29, true, GameSceneMode::Challenge, "class CInGameRecipientManagerChallenge"},
      {7, true, GameSceneMode::Challenge, "class CInGameRecipientManagerChallenge"},
      {27, true, GameSceneMode::Competitive, "class CInGameRecipientManagerCompetitive"},
      {8, false, GameSceneMode::Normal, ""},
  };
  for (const Case& c : kCases) {
    // Puts a plain scene in place first, so for a refused mode enterTable's cast of the running
    // scene gives null and the scene can be compared with the one before.
    runEmptyScene();
    cocos2d::CCScene* before = director()->getRunningScene();
    LMGameScene* table = enterTable(c.playMode);
    if (!c.built) {
      EXPECT_EQ(table, nullptr) << c.playMode;
      EXPECT_EQ(director()->getRunningScene(), before) << "the previous scene stays";
      continue;
    }
    ASSERT_NE(table, nullptr) << c.playMode;
    EXPECT_EQ(table->getMode(), c.mode) << c.playMode;
    EXPECT_STREQ(table->getName(), c.className);
    leaveTable();
  }
}

TEST_F(GameSceneTest, NoTableForAnUnknownSceneOrWithoutTheLayoutPackage) {
  // The store describes scene 501 only. Asking for 502 fails on the missing record; going back to
  // 501 leaves the package state as the only reason for the second refusal.
  lmtest::OneSceneStore store(kSceneId, 26);
  LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(kSceneId + 1);
  EXPECT_EQ(LMGameScene::createScene(), nullptr) << "scene id without record";
  LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(kSceneId);
  // Replaces the "done" entry that SetUp wrote for the same package, so the record exists but
  // doesn't count as downloaded.
  m_program.write("Download/IncreDown.ini", std::string("[Ver_") + NLogic::CGameLogicComponent::kVersionText + "]\n" +
                                                NLogic::CGameLogicComponent::PackageName(2) + "=doing\n");
  // Capturing starts after the first refusal, so the message found must come from the package
  // check.
  lmtest::LogCapture capture;
  EXPECT_EQ(LMGameScene::createScene(), nullptr) << "package not downloaded";
  EXPECT_EQ(LMGameScene::getGameLayout(), nullptr);
  EXPECT_TRUE(capture.contains("is not loaded"));
}

TEST_F(GameSceneTest, EnteringAndShowingTellTheNeighboursInOrder) {
  LMGameScene* table = enterTable(26);
  ASSERT_NE(table, nullptr);
  // The comparison is exact, so an extra, missing or swapped notice fails. A handler line reads
  // name, type, id: "lm_MusicController 7,100236 3 ..." is type 7, event 100236, operation 3 and
  // the music path.
  EXPECT_EQ(only({"local", "enter", "bag", "statistic", "lm_", "marquee", "activities"}),
            (Log{"local 100114", "enter class NDisplay::normal_first", "enter class NDisplay::normal_second",
                 "local 100053", "bag root", "bag refresh", "local 100167", "statistic 10000 10009",
                 "lm_MusicController 7,100236 3 MusicEx/MusicEx_Normal.m4a", "lm_mainUI 7,100088",
                 // the resize manager's finish notice: the table fitted to the window
                 "lm_mainUI 9,100089", "marquee 10002", "local 100582", "activities"}));
  cocos2d::ui::Widget* layout = LMGameScene::getGameLayout();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(table->getRootWidget(), layout);
  EXPECT_EQ(layout->getParent(), table->getUILayer()->getRootWidget()) << "on the scene's layer";
  EXPECT_FALSE(control("Panel_cuohe_playing")->isVisible());
  EXPECT_EQ(bag.root, layout);
  EXPECT_EQ(bag.layer, table->getUILayer());
  EXPECT_EQ(NDisplay::CResizeManager::getInstance()->getRootWidget(), layout);
  // Animations are rooted at the table's body panel, while the resize manager above holds the
  // whole layout.
  EXPECT_EQ(LMAnimationManager::getInstance()->getRootWidget(), table->getBody(1));
  auto* version = dynamic_cast<cocos2d::ui::Label*>(control("Label_version"));
  ASSERT_NE(version, nullptr);
  // Three parts joined by blanks: the string SetUp stored under kVersionStringId, the program
  // version, and the scene name enterTable put in the store.
  EXPECT_EQ(version->getStringValue(), "版本 2.17.2.15 新手场");
}

TEST_F(GameSceneTest, MarqueeTypeFollowsTheMode) {
  struct Case {
    int playMode;
    const char* marquee;
  };
  for (const Case& c :
       {Case{28, "marquee 10002"}, Case{26, "marquee 10002"}, Case{27, "marquee 10003"}, Case{29, "marquee 10004"}}) {
    // The log runs through the whole test, so without this the second case would also see the
    // first case's marquee line.
    log.clear();
    ASSERT_NE(enterTable(c.playMode), nullptr);
    EXPECT_EQ(only({"marquee"}), Log{c.marquee}) << c.playMode;
    leaveTable();
  }
}

TEST_F(GameSceneTest, ADesktopLinkIsReportedByItsOwnStatistic) {
  // Has to be written before the table is entered, since the statistic is sent on entry. Action
  // 10017 then takes the place of the usual 10009; it isn't sent in addition.
  m_program.write("GameAppInfo.ini", "[CreateLink]\nCreated=1\n");
  ASSERT_NE(enterTable(26), nullptr);
  EXPECT_EQ(only({"statistic"}), Log{"statistic 10000 10017"});
}

TEST_F(GameSceneTest, TheAddBeansButtonOpensTheBeanShopAndCountsTheClick) {
  ASSERT_NE(enterTable(26), nullptr);
  // Drops the lines of the entry, leaving just what the click causes.
  log.clear();
  clickOn(control("Btn_add_playing"));
  EXPECT_EQ(only({"local", "statistic"}), (Log{"local 100188", "statistic 8000 8002"}));
}

TEST_F(GameSceneTest, LeavingClearsTheTableInOrderAndKeepsTheLayout) {
  LMGameScene* table = enterTable(26);
  ASSERT_NE(table, nullptr);
  auto* bottom = dynamic_cast<cocos2d::ui::LMCardPanel*>(control("Panel_Bottom_card"));
  ASSERT_NE(bottom, nullptr);
  // From here the table is put into a used state: a card in the bottom panel, two controls visible
  // and a turn clock running. Otherwise the checks after leaving would hold even if nothing were
  // cleared.
  bottom->addCard(1, 3, 3, false);
  ASSERT_EQ(bottom->getCardChildrenCount(), 1);
  control("Img_bottomBg")->setVisible(true);
  control("Panel_dipaifanbei_playing")->setVisible(true);
  CSingClockGroup* clock = CSingClockGroup::getInstance();
  cocos2d::ui::Widget* host = control("Panel_cuohe_playing");
  clock->showSelfClock(host, 15, nullptr, nullptr, false);
  ASSERT_TRUE(clock->getClockState(nullptr));
  log.clear();
  leaveTable();
  EXPECT_FALSE(clock->getClockState(nullptr)) << "the turn clock stops with the table";
  EXPECT_FALSE(host->isVisible());
  EXPECT_EQ(only({"local", "bag", "lm_"}),
            (Log{"local 100583", "bag close", "local 100673", "local 100270", "local 100269 0",
                 "lm_MusicController 7,100236 3 MusicEx/MusicEx_Welcome.m4a", "local 100169"}));
  EXPECT_EQ(bottom->getCardChildrenCount(), 0);
  EXPECT_FALSE(control("Img_bottomBg")->isVisible());
  EXPECT_FALSE(control("Panel_dipaifanbei_playing")->isVisible());
  ASSERT_NE(LMGameScene::getGameLayout(), nullptr) << "the layout stays loaded";
  // The kept tree has to be detached from the old scene, or it couldn't be added to the next one.
  EXPECT_EQ(LMGameScene::getGameLayout()->getParent(), nullptr);
  // Freeing the tree must also clear the pointers that singletons hold into it: the animation
  // manager's root and the clock widgets of chairs 0 to 2.
  LMGameScene::purgeGameLayout();
  EXPECT_EQ(LMAnimationManager::getInstance()->getRootWidget(), nullptr) << "no widget of the freed tree is kept";
  for (int chair = 0; chair < 3; ++chair) EXPECT_EQ(clock->getClockWidget(chair), nullptr) << chair;
}

TEST_F(GameSceneTest, WithMusicOffNoMusicIsAskedForOnEntryOrExit) {
  getGameSound().setMusicEnabled(false);
  ASSERT_NE(enterTable(26), nullptr);
  leaveTable();
  EXPECT_EQ(only({"lm_MusicController"}), Log{});
  // The resize exchange doesn't depend on the music switch, which also shows that the handlers
  // were listening while no music was asked for.
  EXPECT_EQ(only({"lm_mainUI"}), (Log{"lm_mainUI 7,100088", "lm_mainUI 9,100089"}));
}

TEST_F(GameSceneTest, ASecondTableReusesTheLayout) {
  ASSERT_NE(enterTable(26), nullptr);
  cocos2d::ui::Widget* first = LMGameScene::getGameLayout();
  leaveTable();
  // Starts after the first table is left, so just the second entry is watched for the complaint
  // about a child added again.
  lmtest::LogCapture capture;
  LMGameScene* second = enterTable(27);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(LMGameScene::getGameLayout(), first);
  EXPECT_EQ(second->getRootWidget(), first);
  EXPECT_NE(first->getParent(), nullptr);
  EXPECT_FALSE(capture.contains("add child re-enter"));
}

// The exit releases the layout's timelines, the tree stays: the next table registers them again
// on that tree, and its speech bubble plays as the first table's did.
TEST_F(GameSceneTest, ASecondTablesBubblesPlayOnTheKeptLayout) {
  cocos2d::extension::ActionManager* actions = cocos2d::extension::ActionManager::shareManager();
  for (int playMode : {26, 27}) {
    SCOPED_TRACE(playMode);
    LMGameScene* table = enterTable(playMode);
    ASSERT_NE(table, nullptr);
    cocos2d::ui::Widget* bubble = LMGameScene::getGameLayout()->getOffspringByName("Img_selfqipao_playing");
    ASSERT_NE(bubble, nullptr);
    ASSERT_NE(actions->getActionByName(LMGameScene::kLayoutName, "Img_selfqipao_playing"), nullptr);
    // Starts transparent, so the 255 below can only come from the timeline, which fades from 0 at
    // frame 0 to 255 at frame 4. Twenty steps carry it past that last key.
    bubble->setOpacity(0);
    table->playAnimation(nullptr, cocos2d::CCString::create("Img_selfqipao_playing"));
    step(20);
    EXPECT_EQ(bubble->getOpacity(), 255);
    leaveTable();
    // The name must be gone after each exit. That makes the lookup in the second round, with mode
    // 27, proof of a new registration and not of a leftover.
    EXPECT_EQ(actions->getActionByName(LMGameScene::kLayoutName, "Img_selfqipao_playing"), nullptr)
        << "released with the table";
  }
}

TEST_F(GameSceneTest, TheVersionLabelFallsBackToTheFallbackScenesName) {
  // The store is set up by hand because enterTable builds and shows in one go, and this test has
  // to change the scene id between the two.
  m_store = std::make_unique<lmtest::OneSceneStore>(kSceneId, 26);
  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  LMOneSceneData fallback;
  fallback.unSceneID = 777;
  fallback.nPlayMode = 0;
  fallback.strSceneName = "Fallback";
  outer->m_vecSceneData.push_back(fallback);
  outer->m_nFallbackSceneID = 777;
  m_manager->preloadScene(LMGameScene::kSceneName);  // built while the scene has its record
  // Scene 506 has no record, and createScene would refuse it. The table already built is shown
  // instead, and its label takes the name from record 777, the fallback id.
  LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(kSceneId + 5);
  m_manager->replaceScene(LMGameScene::kSceneName);
  step();
  auto* version = dynamic_cast<cocos2d::ui::Label*>(control("Label_version"));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->getStringValue(), "版本 2.17.2.15 Fallback");
  m_manager->unregisterScene(LMGameScene::kSceneName);
}

TEST_F(GameSceneTest, TheFrameUpdatesRegisteredRecipientsAndDestructionFreesTheSeat) {
  LMGameScene* table = enterTable(26);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(recipients.size(), 2u);
  // Registers just the second of the mode's two recipients. No frame is stepped between this and
  // the direct update call, so the counts must be exactly 0 and 1.
  table->registerUpdate("", recipients[1]);
  m_manager->getCurrentScene()->update(1.f / 60);
  EXPECT_EQ(recipients[0]->updates, 0);
  EXPECT_EQ(recipients[1]->updates, 1);

  // A value other than 0, so the reset is visible.
  LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0)->m_nPlayerState = 2;
  leaveTable();
  m_manager.reset();  // lets go of the current scene
  // Drains the autorelease pool so that the scene's last references go and its destructor runs;
  // the seat is checked after that.
  cocos2d::CCPoolManager::sharedPoolManager()->pop();
  EXPECT_EQ(LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0)->m_nPlayerState, 0);
}

}  // namespace
}  // namespace gamescenetest

namespace gamescenetest {
namespace {

// An in-game controller in the place of the game logic component.
// The lobby's day records as far as the table reads them: the keys recorded today.
class DayRecordUnit : public LMFramework::CLogicUnit, public NLogic::ILocalDayRecord {
public:
  explicit DayRecordUnit(std::set<std::string> today) : m_today(std::move(today)) {}
  bool isRecordedToday(const std::string& key) override { return m_today.count(key) != 0; }
  // Kept in this unit's own set, so a new day's state for each case comes simply from building a
  // new unit.
  void recordToday(const std::string& key) override { m_today.insert(key); }
  bool needReqFuliWeeklyReport() override { return false; }
  void setRecordValue(const std::string&, const std::string&, int) override {}

private:
  std::set<std::string> m_today;
};

// Shown, the table hands the welfare centre's mission bubble to the reminders' check: only with
// the welfare system and its in-game bubble switched on and the bubble's reminder item
// configured; the item shows what the day record says and carries string 365.
TEST_F(GameSceneTest, TheMissionBubbleGoesToTheRemindersWhenSwitchedOnAndConfigured) {
  constexpr const char* kKey = "llcustom@mission_ui_Bubble_ForYunyingPlaying";
  constexpr const char* kRecord = "ShowFuliMissionTipsBubbleInGame";
  struct Case {
    const char* name;
    bool welfare, bubbleTips, item, recordedToday;
    bool handed;  // item marked changed, 100355 sent
  };
  // In the three cases that are switched off or lack the item, the day record is set as in the
  // first case, so the one missing condition alone explains the silence.
  const Case kCases[] = {
      {"recorded today", true, true, true, true, true},       {"not recorded today", true, true, true, false, true},
      {"welfare system off", false, true, true, true, false}, {"bubble switch off", true, false, true, true, false},
      {"no reminder item", true, true, false, true, false},
  };
  LMCommonInfoManager* info = LMCommonInfoManager::getInstance();
  CRemindWareData* reminders = CRemindWareData::getInstance();
  LMDataManager::GetInstancePtr()->getOuterGameData()->m_mapStringInfo[365] = "Missions waiting";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // SetUp has already started the logic without a day record. Units are created at start, so the
    // logic is stopped and started again for the hook to add this case's unit.
    lmtest::StopGameLogic();
    g_moreUnits = [&c](StandInUnits& units) {
      std::set<std::string> today;
      if (c.recordedToday) today.insert(kRecord);
      units.addUnit(new DayRecordUnit(today), NLogic::ILocalDayRecord::kUnitName);
    };
    startLogic();
    // The reminder data is a singleton; items and change marks of the previous case would spoil
    // this one.
    reminders->clear();
    TRemindWareItem* item = nullptr;
    if (c.item) {
      item = reminders->createItem();
      item->strName = kKey;
      // The item is reached in two steps, name to index and index to item, so both maps need the
      // same index.
      reminders->m_mapNameToIndex[kKey] = 4;
      reminders->m_mapIndexToItem[4] = item;
      item->bOperateShow = !c.recordedToday;  // the table sets it either way
    }
    info->m_bEnableWelfareSystem = c.welfare;
    info->m_bShowInGameMissionBubbleTips = c.bubbleTips;
    log.clear();
    ASSERT_NE(enterTable(26), nullptr);
    // LocalEvents adds a number when the event carries a base parameter; the bare line expected
    // here means it is sent without one.
    const Log heard = only({"local 100355"});
    if (c.handed) {
      EXPECT_EQ(heard, Log{"local 100355"});
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->bOperateShow, c.recordedToday);
      EXPECT_EQ(item->strText, "Missions waiting");
      // Compares pointers: the list holds this very item, and once.
      EXPECT_EQ(reminders->m_vecChangedItems, std::vector<TRemindWareItem*>{item});
    } else {
      EXPECT_TRUE(heard.empty());
      EXPECT_TRUE(reminders->m_vecChangedItems.empty());
      if (item) {
        EXPECT_EQ(item->strText, "");
      }
    }
    leaveTable();
  }
  // These switches sit in a singleton that outlives the test, so they are put back to off for the
  // tests that follow.
  info->m_bEnableWelfareSystem = false;
  info->m_bShowInGameMissionBubbleTips = false;
  reminders->clear();
}

// Stands under the game logic's component id and logs the four calls a table makes on its
// controller, through the same log as the local events, so their relative order can be compared.
class InGameController : public lm_common::Component_impl<lm_common::IComponent, InGameController>,
                         public ILMInGameController {
public:
  static lm_common::IComponent* make() { return new InGameController(); }
  void onGameSceneEnter(LMGameScene* pScene) override { note("enter", pScene); }
  void onGameSceneShown(LMGameScene* pScene) override { note("shown", pScene); }
  void onGameSceneExit(LMGameScene* pScene) override { note("exit", pScene); }
  void onGameSceneDestroyed(LMGameScene* pScene) override { note("destroyed", pScene); }

private:
  static void note(const char* what, LMGameScene* pScene) {
    // A null scene changes the line, so the exact comparison in the test also proves that each
    // call brought its scene.
    Note(std::string("controller ") + what + (pScene ? "" : " without scene"));
  }
};

using InGameControllerTest = GameSceneTest;

TEST_F(InGameControllerTest, TheControllerUnderTheLogicsIdHearsTheTablesLife) {
  lm_common::ComponentManager* registry = lm_common::ComponentManager::GetInstance();
  registry->ReleaseAllComponents();
  registry->set_factory("InGameControllerStandIn", &InGameController::make);
  registry->GenComponent("InGameControllerStandIn")->setId(LM_ID_GAME_LOGIC);
  ASSERT_NE(enterTable(26), nullptr);
  leaveTable();
  // Leaving gives just the exit; "controller destroyed" follows when the manager lets go of the
  // scene and the pool is drained.
  m_manager.reset();
  cocos2d::CCPoolManager::sharedPoolManager()->pop();
  // Fixes the order on both sides: the controller hears of the entry before event 100053 goes out,
  // but of the exit after 100673 and before 100169.
  EXPECT_EQ(only({"controller", "local 100053", "local 100673", "local 100169"}),
            (Log{"controller enter", "local 100053", "controller shown", "local 100673", "controller exit",
                 "local 100169", "controller destroyed"}));
}

}  // namespace
}  // namespace gamescenetest
