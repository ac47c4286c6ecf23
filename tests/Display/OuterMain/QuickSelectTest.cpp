// The lobby's quick-start corner as a player meets it: the remembered game type and play mode of
// the per-user file, the room name on the buttons, a start (the download wait, the ranked panel,
// the stamina hearts, the entry through the room unit), the welfare button's place and click (its
// picture guide the first time), the module display's delayed show, the ranked pair and the
// continue button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "Data/Sub/InGameUserData.h"
#include "Display/OuterMain/RecipientOuterWaitingDownload.h"
#include "Display/OuterMain/RecipientQuickSelect.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/LobbyScreen.h"
#include "support/LogCapture.h"

namespace lobbyscreen {
namespace {

using NDisplay::CRecipientQuickSelect;

// The tests run the quick-start corner over state that outlives a single lobby: the user's choice
// file, the ranked and in-game data, the welfare switch and the daily reward's text. SetUp and
// TearDown bring these back to a known start, so a test that changes another shared value has to
// restore it as well.
class QuickSelectTest : public LobbyScreenFixture {
protected:
  // The number is part of the choice file's name, and the first test spells that name out; change
  // both together.
  static constexpr uint32_t kUin = 4242;
  // With the first-entry flag up, the next openLobby reads the choice file. The file is removed
  // here, so a test that writes none gets the session defaults, game type 1 and mode index 0. The
  // recorder keeps the three listed local events, which the tests later read by their numbers.
  void SetUp() override {
    LobbyScreenFixture::SetUp();
    selfPlayer()->m_uUin = kUin;
    outer()->m_bIsFirstInGame = true;
    outer()->m_SessionCfg.nDefaultGameType = 1;
    outer()->m_SessionCfg.nDefaultQuickStart = 0;
    std::filesystem::remove(NLogic::CBehaviorOuterRoom::QuickStartFile(kUin));
    locals.record({LM_EV_UTE_REQ_SHOW_COMPETITIVE, LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING,
                   LM_EV_UI_SHOW_WELFARE_SEQUENCE_IMAGE_GUIDE});
  }
  // The file is found through kUin and not through the player, whose uin is set back to 0 further
  // down. The daily reward's text is emptied after the lobby fixture has closed, so a name written
  // while it closes does not stay either.
  void TearDown() override {
    std::filesystem::remove(NLogic::CBehaviorOuterRoom::QuickStartFile(kUin));
    LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = false;
    LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
    ranked->m_stFightInfor.bInStyle = false;
    ranked->m_stFightInfor.iSceneID = -1;
    ranked->m_bCompetitiveAutoSit = false;
    LMDataManager::GetInstancePtr()->getInGameUserData()->m_bIsEnterOKAutoSit = false;
    outer()->m_bIsFirstInGame = true;
    selfPlayer()->m_uUin = 0;
    LobbyScreenFixture::TearDown();
    CDailyRewardData::getInstance()->setPrompDesc("");
  }
  // Replaces the whole file, so a second call leaves nothing of the first choice. The stream is a
  // temporary that closes at the end of its statement; the text is on disk before a lobby reads
  // it.
  static void writeChoice(const std::string& body) {
    const std::string path = NLogic::CBehaviorOuterRoom::QuickStartFile(kUin);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "[QuickStart]\n" << body;
  }
  // Marks the package as "doing" in the section of the running version, which a start treats as
  // not yet there. Call it before the click that should run into the wait.
  void packageMissing() {
    m_program.write("Download/IncreDown.ini", std::string("[Ver_") + NLogic::CGameLogicComponent::kVersionText + "]\n" +
                                                  NLogic::CGameLogicComponent::PackageName(2) + "=doing\n");
  }
  // The four look-ups search the lobby afresh at each call. Several tests close and reopen the
  // lobby, and a pointer kept from before would then refer to a widget of the closed one.
  cocos2d::ui::Widget* quickStart() { return control("Pnl_QuickSelect", CRecipientQuickSelect::kQuickStart); }
  cocos2d::ui::Widget* welfare() { return control("Pnl_QuickSelect", CRecipientQuickSelect::kWelfare); }
  cocos2d::ui::Widget* fight() { return control("Pnl_QuickSelect", CRecipientQuickSelect::kQuickStartFight); }
  cocos2d::ui::Widget* resume() { return control("Pnl_QuickSelect", CRecipientQuickSelect::kContinueFight); }
  static std::string text(cocos2d::ui::Widget* holder, const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(holder ? holder->getOffspringByName(name) : nullptr);
    return label ? label->getStringValue() : "<none>";
  }
  // What n means depends on the event: for the economic change it is a set of bits naming the
  // changed values, for a finished download it is the table's number.
  static void send(int id, bool flag, int n = 0) {
    LMFramework::LMEventParamBase param;
    param.bParam1 = flag;
    param.nParam1 = n;
    CEventManager::GetInstancePtr()->SendEvent(id, &param);
  }
  // Time is counted in frames, 60 to the second: 0.3 s makes 18 steps and 0.5 s makes 30. The
  // added half rounds to the nearest frame, so a product that falls just short of a whole number
  // does not lose one.
  void seconds(float s) { step(static_cast<int>(s * 60.f + 0.5f)); }
  // The layer's visibility stands for the flight: it is shown while the hearts move and hidden
  // once they have arrived.
  bool heartsFlying() {
    cocos2d::ui::Widget* layer = control("Panel_Power_action");
    return layer && layer->isVisible();
  }
  // The picture guide on show, or null; its picture; a press on one of its buttons as the player
  // makes it (the button must show), then time for the page to change.
  cocos2d::ui::Widget* guide() {
    // A guide that exists but is hidden counts as closed, so callers need to test for null alone.
    cocos2d::ui::Widget* root = control("Panel_jiedujinji_BG");
    return root && root->isVisible() ? root : nullptr;
  }
  std::string guidePicture() {
    auto* image = dynamic_cast<cocos2d::ui::ImageView*>(guide() ? guide()->getOffspringByName("Img_bg") : nullptr);
    return image ? image->getTextureFile() : "<none>";
  }
  // A failed ASSERT leaves just this helper. The failure is recorded, but the calling test goes on
  // with its next line.
  void pressInGuide(const char* name) {
    cocos2d::ui::Widget* button = guide() ? guide()->getOffspringByName(name) : nullptr;
    ASSERT_TRUE(button && button->isVisible()) << name;
    clickOn(button);
    settle(30);  // no double click on the next press
  }
};

TEST_F(QuickSelectTest, TheFirstLobbyEntryReadsTheRememberedChoice) {
  // Only the tail of the path is compared; the folder in front of it is left open.
  EXPECT_NE(NLogic::CBehaviorOuterRoom::QuickStartFile(kUin).find("SaveData/LocalData4242.ini"), std::string::npos);
  struct Case {
    const char* file;  // null: no file
    int gameType, modeIndex;
  };
  // Each value falls back on its own. Without a file both defaults hold, 2 and 3; a file with
  // ModeIndex=1 alone gives game type 2 from the defaults and index 1; a file with both values
  // gives 4 and 2.
  const Case cases[] = {{nullptr, 2, 3}, {"ModeIndex=1\n", 2, 1}, {"GameType=4\nModeIndex=2\n", 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    std::filesystem::remove(NLogic::CBehaviorOuterRoom::QuickStartFile(kUin));
    if (c.file) writeChoice(c.file);
    // Opening the lobby lowers this flag, so it has to be raised again for each case or the file
    // would not be read.
    outer()->m_bIsFirstInGame = true;
    outer()->m_SessionCfg.nDefaultGameType = 2;
    outer()->m_SessionCfg.nDefaultQuickStart = 3;
    openLobby();
    EXPECT_FALSE(outer()->m_bIsFirstInGame);
    EXPECT_EQ(outer()->m_nCurSelectGameType, c.gameType);
    EXPECT_EQ(outer()->m_nCurSelectPlayModeIndex, c.modeIndex);
    runEmptyScene();
  }
}

TEST_F(QuickSelectTest, ALaterLobbyEntryKeepsTheChoiceMadeSince) {
  writeChoice("GameType=1\nModeIndex=0\n");
  openLobby();
  ASSERT_EQ(outer()->m_nCurSelectPlayModeIndex, 0);
  // Stands for a choice the player makes in the lobby after the file was read.
  outer()->m_nCurSelectPlayModeIndex = 3;
  // The file now disagrees with the memory in both values. Reading it again would give game type 2
  // and index 2 instead of the expected 1 and 3.
  writeChoice("GameType=2\nModeIndex=2\n");
  runEmptyScene();
  openLobby();
  EXPECT_EQ(outer()->m_nCurSelectPlayModeIndex, 3);
  EXPECT_EQ(outer()->m_nCurSelectGameType, 1);
}

TEST_F(QuickSelectTest, TheButtonsShowTheRoomAQuickStartEnters) {
  openLobby();
  // The checks below run on a second entry, with the first-entry flag already lowered.
  runEmptyScene();
  openLobby();
  cocos2d::ui::Widget* button = quickStart();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(text(button, "Label_changci_main_Copy"), "新手场");
  EXPECT_EQ(text(fight(), "Label_changci_main_Copy"), "新手场");
  EXPECT_EQ(outer()->m_nCurSelectSceneID, 1001);
  EXPECT_EQ(CDailyRewardData::getInstance()->getPrompDesc(), "新手场") << "kept by the daily reward";
  EXPECT_NE(button->getChildByTag(CRecipientQuickSelect::kQuickStartEffectTag), nullptr);
  // More beans: the next room; the old name leaves, the new one arrives.
  selfPlayer()->m_n64Bean = 1500;
  // The value 1 has bit 0 set, so the room is worked out anew from the 1500 beans.
  send(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, false, 1);
  settle();
  // The two labels share the change: the plain one carries the name that leaves, the "_Copy" one
  // the name that arrives. The current room is therefore read from "_Copy".
  EXPECT_EQ(text(button, "Label_changci_main"), "新手场");
  EXPECT_EQ(text(button, "Label_changci_main_Copy"), "初级场");
  EXPECT_EQ(CDailyRewardData::getInstance()->getPrompDesc(), "初级场");
  // A change of other values (bit 0 clear) keeps the name.
  selfPlayer()->m_n64Bean = 2500;
  // 2 is binary 10, so bit 0 is clear and the name stays although the beans went from 1500 to
  // 2500.
  send(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, false, 2);
  EXPECT_EQ(text(button, "Label_changci_main_Copy"), "初级场");
}

TEST_F(QuickSelectTest, AStartWhileThePackageIsMissingOpensTheDownloadWait) {
  // The play type decides which statistic the start reports: 6005 for -1, 6006 for the 2 tried
  // here.
  for (int playType : {-1, 2}) {
    SCOPED_TRACE(playType);
    openLobby();
    packageMissing();
    outer()->m_nCurSelectPlayType = playType;
    // Cleared after the lobby has opened, so that entries from the opening do not mix with those
    // of the click.
    log.clear();
    clickOn(quickStart());
    // "check" is in the filter although none is expected: a start that still asked for a room
    // would add an entry and break the comparison.
    EXPECT_EQ(only({"check", "statistic"}),
              (Log{"statistic 10000 10011", playType == -1 ? "statistic 6000 6005" : "statistic 6000 6006"}))
        << "the wait's own statistic, then the start's; no entry";
    auto* waiting = panel<NDisplay::CRecipientOuterWaitingDownload>();
    ASSERT_NE(waiting, nullptr);
    ASSERT_NE(waiting->getPanel(), nullptr);
    EXPECT_TRUE(waiting->getPanel()->isVisible());
    // A start that ends in the wait must not leave the mark of a start under way.
    EXPECT_FALSE(LMDataManager::GetInstancePtr()->m_bClickedQuickStart);
    waiting->hide();
    runEmptyScene();
  }
}

TEST_F(QuickSelectTest, AStartEntersTheRecommendedRoomThroughTheRoomUnit) {
  openLobby();
  log.clear();
  clickOn(quickStart());
  EXPECT_EQ(only({"check", "statistic"}), (Log{"check 1001", "check 1001", "statistic 6000 6005"}))
      << "the hearts check, then the room unit's own";
  EXPECT_TRUE(LMDataManager::GetInstancePtr()->m_bClickedQuickStart);
  // The start also asks for a seat as soon as the room lets the player in; TearDown lowers this
  // mark again.
  EXPECT_TRUE(LMDataManager::GetInstancePtr()->getInGameUserData()->m_bIsEnterOKAutoSit);
  EXPECT_FALSE(heartsFlying()) << "not a ranked room";
  // Another part of the lobby asks for a quick start.
  log.clear();
  // The event takes the same way into the room as the click, with both checks. The comparison
  // below filters on "check" alone and says nothing about statistics.
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_NORIFY_QUICK_ENTERGAME, nullptr);
  EXPECT_EQ(only({"check"}), (Log{"check 1001", "check 1001"}));
}

TEST_F(QuickSelectTest, TheRankedModeWithARunningSeriesOpensTheRankedPanel) {
  openLobby();
  // Selecting the ranked mode is not enough by itself; the running series set below is what sends
  // the start to the panel.
  outer()->m_nCurSelectPlayModeIndex = 1;
  LMDataManager::GetInstancePtr()->getCompetitiveData()->m_stFightInfor.bInStyle = true;
  LMDataManager::GetInstancePtr()->getCompetitiveData()->m_stFightInfor.iSceneID = 1006;
  // Empties the record, so that what is read after the click comes from the click.
  locals.take();
  log.clear();
  clickOn(quickStart());
  EXPECT_EQ(locals.take(), Log{"100330"});
  EXPECT_TRUE(only({"check", "statistic"}).empty()) << "no entry, no statistic";
}

TEST_F(QuickSelectTest, AnAllowedRankedRoomLetsThreeHeartsFlyFromTheStaminaBar) {
  // The room unit's answer is 0 when the player may enter; 5 stands for a refusal.
  for (int answer : {0, 5}) {
    SCOPED_TRACE(answer);
    outer()->m_vecSceneData[0].nPlayMode = 4;  // room 1001 is ranked
    EnterRoomUnit::answer = answer;
    openLobby();
    log.clear();
    clickOn(quickStart());
    EXPECT_EQ(only({"check"}).size(), 2u) << "the room unit is asked either way";
    // True with either answer: the mark tells that a start was made, not that the room accepted
    // it.
    EXPECT_TRUE(LMDataManager::GetInstancePtr()->m_bClickedQuickStart);
    if (answer != 0) {
      EXPECT_FALSE(heartsFlying()) << "a refused room costs no stamina";
    } else {
      ASSERT_TRUE(heartsFlying());
      int hearts = 0;
      cocos2d::CCArray* children = control("Panel_Power_action")->getChildren();
      for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = dynamic_cast<cocos2d::ui::Widget*>(children->objectAtIndex(i));
        // The template keeps its place in the layer beside its copies, so three flying hearts
        // count as four children of this name.
        if (child && child->getName() == std::string("Img_tili_1")) ++hearts;
      }
      EXPECT_EQ(hearts, 4) << "the template and three hearts";
      seconds(2.f);
      EXPECT_FALSE(heartsFlying()) << "the flight ended";
    }
    runEmptyScene();
  }
}

TEST_F(QuickSelectTest, TheWelfareButtonSitsBesideTheQuickStartWhenSwitchedOnAndNoPanelIsOpen) {
  struct Case {
    bool enabled;
    int shownPanel;
    bool shown;
  };
  // Both conditions are needed. Switched on with no panel open, the button shows and the quick
  // start moves to the right anchor; with the switch off, or with panel 1 open, it hides and the
  // quick start stands in the centre.
  const Case cases[] = {{true, 0, true}, {false, 0, false}, {true, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.enabled) + " " + std::to_string(c.shownPanel));
    LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = c.enabled;
    openLobby();
    // The panel number is set after the lobby has placed its buttons, so the event on the next
    // line is needed to have them placed again.
    outer()->m_nCurShownSelectPlayPanel = c.shownPanel;
    send(LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE, false, 633);
    EXPECT_EQ(welfare()->isVisible(), c.shown);
    const char* anchor = c.shown ? "Panel_QuickStartAnchor_Right" : "Panel_QuickStartAnchor_Center";
    // Compared without a tolerance, because the button is expected to take over the anchor's own
    // x.
    EXPECT_EQ(quickStart()->getPosition().x, control(anchor)->getPosition().x);
    if (c.shown) {
      EXPECT_NE(welfare()->getChildByTag(CRecipientQuickSelect::kWelfareEffectTag), nullptr);
    }
    // Put back by hand, since the number belongs to the lobby's logic and would otherwise reach
    // the next case.
    outer()->m_nCurShownSelectPlayPanel = 0;
    runEmptyScene();
  }
  // The switch turned on later: the common-information table's download places it again.
  LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = false;
  openLobby();
  ASSERT_FALSE(welfare()->isVisible());
  LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = true;
  // The event comes for each downloaded table, and the button must react to number 633 alone.
  // Sending another number first shows that the change below is due to 633 and not to the event as
  // such.
  send(LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE, false, 10041);
  EXPECT_FALSE(welfare()->isVisible()) << "another table";
  send(LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE, false, 633);
  EXPECT_TRUE(welfare()->isVisible());
}

TEST_F(QuickSelectTest, AWelfareClickShowsTheGuideFirstThenOpensTheWelfareCentre) {
  LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = true;
  openLobby();
  // A true flag means the guide has been seen, so this first click goes straight to the centre.
  setFlag(1, CRecipientQuickSelect::kWelfareGuideKey, true);
  locals.take();
  log.clear();
  clickOn(welfare());
  EXPECT_TRUE(locals.take().empty());
  EXPECT_EQ(only({"go", "statistic"}), (Log{"statistic 26000 26001", "go llcustom@welfare_ui 1"}));
  // Before the guide was seen the click asks for the guide only: its three pictures come up (the
  // popup queue notes the panel shown) and the centre waits.
  setFlag(1, CRecipientQuickSelect::kWelfareGuideKey, false);
  log.clear();
  seconds(0.5f);  // not a double click
  clickOn(welfare());
  EXPECT_EQ(locals.take(), Log{"100602"});
  // The guide comes up through the popup queue some frames after the request, not within the
  // click.
  settle(12);
  ASSERT_NE(guide(), nullptr);
  EXPECT_EQ(guidePicture(), "image/Icon/CommonGuide/WelfareGuide/pic01_xsyd_fulizhongxin.png");
  EXPECT_EQ(only({"go", "statistic"}), Log{"statistic 10000 10010"}) << "the guide only, no centre yet";
  log.clear();
  // The player pages through the pictures and starts: the guide is kept as seen and the centre
  // opens, without the button's own statistic.
  pressInGuide("Btn_continue");
  EXPECT_EQ(guidePicture(), "image/Icon/CommonGuide/WelfareGuide/pic02_xsyd_fulizhongxin.png");
  pressInGuide("Btn_continue");
  EXPECT_EQ(guidePicture(), "image/Icon/CommonGuide/WelfareGuide/pic03_xsyd_fulizhongxin.png");
  EXPECT_TRUE(only({"go"}).empty()) << "not before the start";
  // Reaching the third picture does not count as having seen the guide; the flag changes with the
  // start button.
  EXPECT_FALSE(flag(1, CRecipientQuickSelect::kWelfareGuideKey, false));
  pressInGuide("Btn_start");
  EXPECT_EQ(guide(), nullptr) << "the guide closed";
  EXPECT_TRUE(flag(1, CRecipientQuickSelect::kWelfareGuideKey, false));
  // "statistic" stays in the filter to prove that opening the centre from the guide reports
  // nothing, unlike the click on the button itself.
  EXPECT_EQ(only({"go", "statistic"}), Log{"go llcustom@welfare_ui 1"});
  // The next click opens the centre at once.
  log.clear();
  seconds(0.5f);
  clickOn(welfare());
  EXPECT_TRUE(locals.take().empty());
  EXPECT_EQ(only({"go", "statistic"}), (Log{"statistic 26000 26001", "go llcustom@welfare_ui 1"}));
}

TEST_F(QuickSelectTest, TheModuleDisplayShowsTheQuickStartHalfASecondAfterTheLastRequest) {
  openLobby();
  // A request with false hides the button at once; the delay applies to showing.
  send(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, false);
  ASSERT_FALSE(quickStart()->isVisible());
  send(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, true);
  seconds(0.3f);
  // The second request starts the half second anew. Counted from the first, the button would be
  // due at 0.5 s; counted from this one at 0.3 s, it is due at 0.8 s. It is still hidden at 0.7 s
  // and shown at 0.9 s.
  send(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, true);
  seconds(0.4f);
  EXPECT_FALSE(quickStart()->isVisible()) << "0.7 s after the first, 0.4 s after the second";
  seconds(0.2f);
  EXPECT_TRUE(quickStart()->isVisible());
  // While the ranked panel shows, a display request hides both buttons.
  LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = true;
  // Brings the welfare button up first, so that the hiding checked below is a real change for both
  // buttons.
  send(LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE, false, 633);
  ASSERT_TRUE(welfare()->isVisible());
  outer()->m_bIsCompetivitePanelOnShown = true;
  send(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, true);
  EXPECT_FALSE(quickStart()->isVisible());
  EXPECT_FALSE(welfare()->isVisible());
  // Twice the delay passes, which shows that the refused request left no show pending.
  seconds(1.f);
  EXPECT_FALSE(quickStart()->isVisible());
  // Leaving the lobby cancels a pending show.
  outer()->m_bIsCompetivitePanelOnShown = false;
  send(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, true);
  cocos2d::ui::Widget* button = quickStart();
  // Closing the lobby lets go of its widgets. This reference keeps the button alive for the checks
  // that follow and is given back at the end.
  button->retain();
  runEmptyScene();
  // Hidden by hand after the lobby has closed, so that a show still pending would turn it visible
  // again and be noticed.
  button->setVisible(false);
  seconds(1.f);
  EXPECT_FALSE(button->isVisible());
  EXPECT_EQ(button->getChildByTag(CRecipientQuickSelect::kQuickStartEffectTag), nullptr) << "effect removed";
  button->release();
}

TEST_F(QuickSelectTest, TheRankedPairAndTheContinueButton) {
  openLobby();
  EXPECT_FALSE(fight()->isVisible());
  EXPECT_FALSE(resume()->isVisible());
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_QUICK_SELECT_SHOW_FIGHT_START, nullptr);
  EXPECT_TRUE(fight()->isVisible());
  EXPECT_FALSE(resume()->isVisible());
  EXPECT_NE(fight()->getChildByTag(CRecipientQuickSelect::kFightEffectTag), nullptr);
  // Each of the two events shows its own button and hides the other; the effect on the fight
  // button goes with it.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_QUICK_SELECT_SHOW_FIGHT_CONTINUE, nullptr);
  EXPECT_FALSE(fight()->isVisible());
  EXPECT_TRUE(resume()->isVisible());
  EXPECT_EQ(fight()->getChildByTag(CRecipientQuickSelect::kFightEffectTag), nullptr);

  LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
  ranked->m_bCompetitiveAutoSit = true;
  ranked->m_stFightInfor.iSceneID = 1006;
  locals.take();
  clickOn(resume());
  EXPECT_FALSE(ranked->m_bCompetitiveAutoSit);
  // The click carries the series' room, 1006, over from the ranked data into the in-game data
  // before the loading is asked for.
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getInGameUserData()->getSceneID(), 1006);
  EXPECT_EQ(locals.take(), Log{"100337"});
  // With the package missing the continue button opens the wait instead.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_REQ_HIDE_ENTER_ROOM_LOADING, nullptr);
  packageMissing();
  // The first click lowered this mark. Raised again, it shows whether the second click got as far:
  // it stays up when the start turns off into the wait.
  ranked->m_bCompetitiveAutoSit = true;
  seconds(0.5f);  // not a double click
  clickOn(resume());
  EXPECT_TRUE(ranked->m_bCompetitiveAutoSit);
  EXPECT_TRUE(locals.take().empty());
  EXPECT_NE(panel<NDisplay::CRecipientOuterWaitingDownload>()->getPanel(), nullptr);
}

// The ranked pair stands where the quick start and the welfare buttons do: showing either ranked
// button hides those two, and once the ranked panel has closed the quick start's delayed show
// brings them back and hides the ranked pair, so no lobby page shows both pairs over each other.
TEST_F(QuickSelectTest, TheRankedPairTakesTheQuickStartPairsPlaceAndGivesItBack) {
  LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = true;
  openLobby();
  send(LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE, false, 633);
  ASSERT_TRUE(quickStart()->isVisible());
  ASSERT_TRUE(welfare()->isVisible());
  for (int shown : {LM_EV_UI_QUICK_SELECT_SHOW_FIGHT_START, LM_EV_UI_QUICK_SELECT_SHOW_FIGHT_CONTINUE}) {
    SCOPED_TRACE(shown);
    outer()->m_bIsCompetivitePanelOnShown = true;
    // Each round begins with the quick start pair on show, the second one because the first has
    // brought it back.
    CEventManager::GetInstancePtr()->SendEvent(shown, nullptr);
    EXPECT_TRUE(fight()->isVisible() || resume()->isVisible());
    EXPECT_FALSE(quickStart()->isVisible());
    EXPECT_FALSE(welfare()->isVisible());
    // Must be lowered before the display request; while it is up, such a request hides the quick
    // start pair instead of scheduling its return.
    outer()->m_bIsCompetivitePanelOnShown = false;
    send(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, true);
    // 36 frames, just past the 30 of the delay.
    seconds(0.6f);
    EXPECT_TRUE(quickStart()->isVisible());
    EXPECT_TRUE(welfare()->isVisible());
    EXPECT_FALSE(fight()->isVisible());
    EXPECT_FALSE(resume()->isVisible());
  }
}

}  // namespace
}  // namespace lobbyscreen
