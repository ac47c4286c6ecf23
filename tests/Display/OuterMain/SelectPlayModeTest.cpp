// The play-mode panel in the lobby: its buttons as the configuration sets them up (effects,
// counts, the ranked lock), a click on the ranked mode and on the others with the disappear
// timeline's marker, the panel number written by the room switch, the popup hold of the appear
// timeline and the ranked guide after it.
#include <gtest/gtest.h>

#include <algorithm>

#include "Display/InGameMain/RecipientCompetitiveNewbie.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlayMode.h"
#include "Source/GUI/CustomButton.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/ui/Label.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LobbyScreen.h"
#include "support/LogCapture.h"

namespace lobbyscreen {
namespace {

using NDisplay::LMSelectPlayMode;

class SelectPlayModeTest : public LobbyScreenFixture {
protected:
  void SetUp() override {
    LobbyScreenFixture::SetUp();
    locals.record({LM_EV_UIE_SWITCH_TO_MODE, LM_EV_UIE_SWITCH_TO_SESSION, LM_EV_UIE_SWITCH_TO_ROOM,
                   LM_EV_UTE_REQ_SHOW_COMPETITIVE, LM_EV_UTE_SHOW_COMPETITIVE_GUIDE, 100176});
  }
  std::string countOf(int n) {
    const std::string name = "Btn_Mode0" + std::to_string(n) + "_Label_renshuNum_main";
    auto* label = dynamic_cast<cocos2d::ui::Label*>(control("Panel_SelectArea_New", name.c_str()));
    return label ? label->getStringValue() : "<none>";
  }
  cocos2d::ui::Widget* modeList() { return control("Panel_SelectArea_New", "Panel_SelectPlay"); }
  cocos2d::extension::ActionObject* timeline(const char* name) {
    return cocos2d::extension::ActionManager::shareManager()->getActionByName("main_1.json", name);
  }
};

TEST_F(SelectPlayModeTest, ButtonsFollowTheConfiguredModes) {
  struct Case {
    int modes;
    std::vector<std::string> counts;
  };
  const Case cases[] = {
      {2, {"1000", "2000", "0", "0"}},
      {4, {"1000", "2000", "3000", "4000"}},
      {5, {"1000", "2000", "3000", "4000"}},
  };
  const char* const keys[] = {"jingdian", "jingji", "bisai", "laizi"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modes);
    configure(c.modes);
    lmtest::LogCapture logs;
    openLobby();
    auto* modes = panel<LMSelectPlayMode>();
    ASSERT_NE(modes, nullptr);
    for (int n = 1; n <= 4; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(countOf(n), c.counts[static_cast<size_t>(n - 1)]);
      auto* button = dynamic_cast<cocos2d::ui::CustomButton*>(modeButton(n));
      ASSERT_NE(button, nullptr);
      if (n > c.modes) {
        EXPECT_EQ(button->getTouchEventTarget(), nullptr);
        continue;
      }
      const std::string key = keys[n - 1];
      EXPECT_EQ(button->getTouchEventTarget(), static_cast<cocos2d::CCObject*>(modes));
      auto* idle = dynamic_cast<CCSpriteCCB*>(button->getNormalCCBNode());
      ASSERT_NE(idle, nullptr);
      EXPECT_EQ(idle->getCurrentAnimation(), key + "_ButtonNormal");
      EXPECT_EQ(idle->getPosition().x, -13.f);
      EXPECT_EQ(idle->getPosition().y, -80.f);
      ASSERT_NE(button->getHoverCCBNode(), nullptr);
      EXPECT_EQ(button->getHoverCCBNode()->getPosition().y, -80.f);
      EXPECT_EQ(button->getCeilPositionTextureName(), "sidai_" + key + ".png");
    }
    EXPECT_EQ(logs.count("node not valid! --> Btn_Mode05"), c.modes == 5 ? 1u : 0u);
    runEmptyScene();
    step();
  }
}

TEST_F(SelectPlayModeTest, ButtonsScaleOnPressAndPointer) {
  openLobby();
  cocos2d::ui::Widget* button = modeButton(3);
  moveOnto(button);
  EXPECT_FLOAT_EQ(button->getScale(), LMSelectPlayMode::kHoverScale);
  pressOn(button);
  EXPECT_FLOAT_EQ(button->getScale(), LMSelectPlayMode::kPressScale);
  moveAway();
  EXPECT_FLOAT_EQ(button->getScale(), LMSelectPlayMode::kPressScale);
}

TEST_F(SelectPlayModeTest, TheRankedLockFollowsTheUnlockLevel) {
  const int unlock = LMCommonInfoManager::getInstance()->m_nUnlockCompetitiveLevel;
  for (int level : {unlock - 1, unlock}) {
    SCOPED_TRACE(level);
    selfPlayer()->m_nLevel = level;
    openLobby();
    cocos2d::ui::Widget* ranked = modeButton(2);
    const bool locked = level < unlock;
    EXPECT_EQ(ranked->isTouchEnabled(), !locked);
    EXPECT_EQ(control("Btn_Mode02", "Img_lock")->isVisible(), locked);
    if (locked) {
      auto* text = dynamic_cast<cocos2d::ui::Label*>(control("Btn_Mode02", "Label_lock_jinji"));
      EXPECT_EQ(text->getStringValue(), "Level " + std::to_string(unlock) + " unlocks");
      clickOn(ranked);
      EXPECT_TRUE(locals.take().empty()) << "a locked ranked mode is not clicked";
    }
    runEmptyScene();
    step();
  }
}

TEST_F(SelectPlayModeTest, TheRankedModeAsksForItsPanelAtOnceAndMarksTheUnlockOnce) {
  setFlag(5, 50002, false);
  // The ranked panel's own guide was seen: its spotlight would hold the next click.
  setFlag(1, NDisplay::CRecipientCompetitiveNewbie::kSelectRoomKey, true);
  openLobby();
  locals.take();
  clickOn(modeButton(2));
  EXPECT_EQ(locals.take(), (Log{"100176 n5,0,0 u0 b0", "100330"})) << "saved, then asked at the click";
  EXPECT_FALSE(timeline(LMSelectPlayMode::kDisappear)->isPlaying());
  EXPECT_TRUE(flag(5, 50002, false));
  EXPECT_FALSE(modeList()->isVisible()) << "the ranked panel takes over";
  backToModes();
  locals.take();
  clickAt(modeButton(2), 0.3f, 0.3f);  // elsewhere: not a double click
  EXPECT_EQ(locals.take(), Log{"100330"}) << "saved once";
}

TEST_F(SelectPlayModeTest, OtherModesSwitchAtTheDisappearMarker) {
  struct Case {
    int button;
    Log sent;
    bool hidden;  // at the end: the switch has written the shown panel's number
  };
  const Case cases[] = {
      {1, {"100180 n1,0,0 u0 b1"}, true},  // the rooms of its first session at once
      {3, {"100178 n2,0,0 u0 b0"}, true},  // its sessions (the ranked panel notes the session panel)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    openLobby();
    locals.take();
    clickOn(modeButton(c.button));
    EXPECT_TRUE(locals.heard.empty()) << "nothing before the marker";
    EXPECT_TRUE(timeline(LMSelectPlayMode::kDisappear)->isPlaying());
    // Frame by frame: the marker ends first and the list is still shown then; the end hides it.
    int frames = 0;
    while (locals.heard.empty() && frames++ < 60) step();
    EXPECT_EQ(locals.heard, c.sent);
    EXPECT_TRUE(modeList()->isVisible()) << "the marker comes before the end";
    EXPECT_TRUE(panel<LMSelectPlayMode>()->isSwitching());
    settle();
    EXPECT_FALSE(panel<LMSelectPlayMode>()->isSwitching());
    EXPECT_EQ(modeList()->isVisible(), !c.hidden);
    backToModes();
    outer()->m_nCurShownSelectPlayPanel = 0;
    locals.take();
  }
}

TEST_F(SelectPlayModeTest, AModeWithoutSessionsSendsNothingAndKeepsTheList) {
  outer()->m_SessionCfg.vecModeBtnCfg[3].vecSessionBtnCfgIndex.clear();
  relink();
  openLobby();
  locals.take();
  clickOn(modeButton(4));
  settle();
  EXPECT_TRUE(locals.heard.empty());
  EXPECT_TRUE(modeList()->isVisible()) << "no other panel was shown";
}

// A card that would do nothing is not offered: the mode without sessions has no card on the
// list (a click where it would stand reaches nothing), the same mode with its sessions back has
// its card again and a click on it leads to them. The ranked mode lists no sessions of its own
// and keeps its card either way.
TEST_F(SelectPlayModeTest, OnlyModesWithSessionsShowTheirCards) {
  struct Case {
    const char* state;
    std::vector<int> laiziSessions;
    std::vector<int> rankedSessions;
    Log sent;  // after a click in the middle of the laizi card's place
  };
  const Case cases[] = {
      {"no sessions", {}, {}, {}},
      {"sessions back", {1}, {2}, {"100178 n3,0,0 u0 b0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    outer()->m_SessionCfg.vecModeBtnCfg[3].vecSessionBtnCfgIndex = c.laiziSessions;
    outer()->m_SessionCfg.vecModeBtnCfg[1].vecSessionBtnCfgIndex = c.rankedSessions;
    relink();
    runEmptyScene();  // the lobby entered afresh lays its cards out again
    openLobby();
    locals.take();
    cocos2d::ui::Widget* card = modeButton(4);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->isVisible(), !c.laiziSessions.empty());
    for (int n : {1, 2, 3}) EXPECT_TRUE(modeButton(n)->isVisible()) << n;
    clickOn(card);
    settle();
    EXPECT_EQ(locals.take(), c.sent);
    if (c.sent.empty()) {
      EXPECT_TRUE(modeList()->isVisible()) << "no other panel was shown";
    } else {
      backToModes();
    }
    outer()->m_nCurShownSelectPlayPanel = 0;
  }
}

TEST_F(SelectPlayModeTest, TheRoomSwitchWritesThePanelNumberAndTheRankedFlag) {
  openLobby();
  // While the list goes out the number is written too, and the list stays for its timeline.
  clickOn(modeButton(1));
  step(30);
  EXPECT_EQ(outer()->m_nCurShownSelectPlayPanel, 1);
  EXPECT_TRUE(modeList()->isVisible());
  settle();
  struct Case {
    int panel;
    bool ranked;
  };
  for (const Case& c : {Case{4, true}, Case{1, false}, Case{2, false}}) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = c.panel;
    param.nParam2 = 1;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_SWITCH_TO_ROOM, &param);
    EXPECT_EQ(outer()->m_nCurShownSelectPlayPanel, c.panel);
    EXPECT_EQ(outer()->m_bIsCompetivitePanelOnShown, c.ranked);
  }
}

TEST_F(SelectPlayModeTest, TheAppearHoldsPopupsUntilItsEndOrTheExit) {
  LMPopupPanelManager* popups = LMPopupPanelManager::getInstance();
  popups->requestWait();  // someone else's hold
  enterLobby();
  EXPECT_EQ(popupHolds(), 2);
  EXPECT_TRUE(panel<LMSelectPlayMode>()->isAppearing());
  settle();
  EXPECT_EQ(popupHolds(), 1);
  // Left while the list comes in: released once, the other hold kept.
  runEmptyScene();
  step();
  enterLobby();
  EXPECT_EQ(popupHolds(), 2);
  runEmptyScene();
  step();
  EXPECT_EQ(popupHolds(), 1);
  settle();
  EXPECT_EQ(popupHolds(), 1);
  // Back to the mode list from another panel: no hold is taken or released.
  openLobby();
  EXPECT_EQ(popupHolds(), 1);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_SWITCH_TO_MODE, nullptr);
  settle();
  EXPECT_EQ(popupHolds(), 1);
  popups->requestGoingOn();
}

TEST_F(SelectPlayModeTest, TheRankedGuideAfterTheListCameIn) {
  setFlag(5, 0, true);
  setFlag(1, 10005, false);
  struct Case {
    int games;
    Log sent;
    bool finger;
  };
  const Case cases[] = {{0, {"100211 n1,0,0 u0 b0"}, false}, {5, {}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.games);
    // The ranked guide's unlock tips record themselves as shown: each case starts unshown.
    setFlag(5, 50004, false);
    LMDataManager::GetInstancePtr()->getCompetitiveData()->m_nTotalGameCnt = c.games;
    log.clear();
    openLobby();
    Log guide;
    for (const std::string& line : locals.take())
      if (line.rfind("100211", 0) == 0) guide.push_back(line);
    EXPECT_EQ(guide, c.sent);
    cocos2d::ui::Widget* hint = control("Btn_Mode02", "Panel_Mode02");
    EXPECT_EQ(hint->getChildByTag(LMSelectPlayMode::kFingerTag) != nullptr, c.finger);
    EXPECT_EQ(only({"statistic 29100 29114"}).size(), c.finger ? 1u : 0u) << "the finger's statistic";
    EXPECT_EQ(only({"statistic 29100 29101"}).size(), c.finger ? 0u : 1u) << "the unlock tips' statistic";
    runEmptyScene();
    step();
    EXPECT_EQ(hint->getChildByTag(LMSelectPlayMode::kFingerTag), nullptr) << "the exit removes the finger";
  }
}

TEST_F(SelectPlayModeTest, TheGuideWaitsForItsFlags) {
  LMDataManager::GetInstancePtr()->getCompetitiveData()->m_nTotalGameCnt = 0;
  // Shown before, or not unlocked by the server: nothing; the test key with a draw of 4 forces it.
  openLobby();
  for (const std::string& line : locals.take()) EXPECT_NE(line.rfind("100211", 0), 0u) << line;
  runEmptyScene();
  step();
  gamescenetest::ConfigUnit::testKeys = {"CompetitiveNewbie"};
  for (int value : {3, 8}) {
    draw = value;
    locals.take();
    openLobby();
    size_t guides = 0;
    for (const std::string& line : locals.take())
      if (line.rfind("100211", 0) == 0) ++guides;
    EXPECT_EQ(guides, value % 4 == 0 ? 1u : 0u) << value;
    runEmptyScene();
    step();
  }
}

TEST_F(SelectPlayModeTest, TheOuterModuleEventPlaysTheHookAndListTimelines) {
  openLobby();
  struct Case {
    bool shown;
    const char* hook;
    const char* list;
  };
  const Case cases[] = {{false, LMSelectPlayMode::kHookDisappear, LMSelectPlayMode::kDisappear},
                        {true, LMSelectPlayMode::kHookAppear, LMSelectPlayMode::kAppear}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    LMFramework::LMEventParamBase param;
    param.bParam1 = c.shown;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, &param);
    EXPECT_TRUE(timeline(c.hook)->isPlaying());
    EXPECT_TRUE(timeline(c.list)->isPlaying());
    locals.take();
    settle();
    EXPECT_TRUE(locals.take().empty()) << "played without the panels' handshake";
  }
}

}  // namespace
}  // namespace lobbyscreen
