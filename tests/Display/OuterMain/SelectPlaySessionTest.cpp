// The session panel in the lobby, opened as a player opens it (a click on a mode that lists its
// sessions): the match-list request, the items with their effects and the grey placeholder, the
// margins, the match sessions left out while their match is not listed, the tournament series,
// an item click into the room list and the change-mode button.
#include <gtest/gtest.h>

#include <algorithm>

#include "Display/OuterMain/SelectPanels/LMSelectPlayRoomNew.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlaySession.h"
#include "Display/OuterMain/SelectPanels/SelectItems.h"
#include "Source/GUI/CustomListView.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LobbyScreen.h"

namespace lobbyscreen {
namespace {

using NDisplay::LMSelectPlaySession;
using NDisplay::UISessionItem;

// Opens the lobby's session panel with clicks and checks its items, what a click on them leads to
// and what is left after leaving the lobby. Most checks start from openSessions, which goes back
// to the mode buttons if they are hidden, clicks one and lets the screen settle; the items are
// then read by their position in the shown list. Tests that change which sessions a mode lists
// edit the shared configuration and call relink before opening. Raised events gather in locals, so
// a test that compares them exactly empties it with take() just before the click it examines.
class SelectPlaySessionTest : public LobbyScreenFixture {
protected:
  void SetUp() override {
    LobbyScreenFixture::SetUp();
    // Several tests compare the whole recording, so an event added to this set can turn up in
    // those exact comparisons.
    locals.record({LM_EV_UIE_SWITCH_TO_MODE, LM_EV_UIE_SWITCH_TO_ROOM, LM_EV_UIE_SET_QUICKSTART_VISIBLE,
                   LOCAL_EVENT_RECIPIENT_SHOW_RVQ_MATCH_VIEW, LM_EV_UI_SHOW_RVQ_NEWBIE_GUIDE});
  }
  // The lobby, then a click on mode button n (3: "bisai", 4: "laizi").
  LMSelectPlaySession* openSessions(int button) {
    openLobby();
    // The mode button must be on screen to be clicked, so a lobby that comes up past the mode
    // buttons is first sent back to them.
    if (!control("Panel_SelectArea_New", "Panel_SelectPlay")->isVisible()) backToModes();
    // Cleared after the lobby is open, so the log holds just what the click on the mode causes,
    // such as the single match-list request.
    log.clear();
    clickOn(modeButton(button));
    settle();
    return panel<LMSelectPlaySession>();
  }
  cocos2d::ui::CustomListView* list() { return panel<LMSelectPlaySession>()->getSessionList(); }
  // The index counts shown items. It differs from the position in the mode's full list, which the
  // item keeps as its user data, once a session is left out.
  cocos2d::ui::Widget* entry(unsigned index) { return list()->getItem(index); }
  unsigned entries() { return list()->getItems()->count(); }
};

TEST_F(SelectPlaySessionTest, AModeWithSessionsListsThemAfterAskingForTheMatches) {
  LMSelectPlaySession* sessions = openSessions(3);
  ASSERT_NE(sessions, nullptr);
  EXPECT_TRUE(sessions->getSelectPlay()->isVisible());
  EXPECT_EQ(only({"lm_GameLogic"}), Log{"lm_GameLogic 9,100303"});
  // The match session (match 77) is not in the empty match list: two sessions and the placeholder.
  ASSERT_EQ(entries(), 3u);
  EXPECT_NE(dynamic_cast<UISessionItem*>(entry(0)), nullptr);
  EXPECT_NE(dynamic_cast<UISessionItem*>(entry(1)), nullptr);
  EXPECT_EQ(dynamic_cast<UISessionItem*>(entry(2)), nullptr) << "the grey placeholder";
  EXPECT_EQ(entry(0)->getUserDataInt(), 0u);
  // The mode lists sessions {0, 3, 1}. Session 3 at position 1 is left out, so the second item
  // shown is session 1 and carries position 2.
  EXPECT_EQ(entry(1)->getUserDataInt(), 2u) << "its position in the mode's full list";
  EXPECT_FLOAT_EQ(list()->getItemsMargin(), 25.f);
  EXPECT_EQ(outer()->m_SessionCfg.vecModeBtnCfg[2].vecSessionBtnCfgIndex, (std::vector<int>{0, 3, 1}))
      << "the configuration keeps the session";
  // Nothing emptied the recording before the lobby opened, so the event is searched for among the
  // others instead of being compared with the whole list.
  const Log heard = locals.take();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "100183 n0,0,0 u0 b0"), heard.end());
}

TEST_F(SelectPlaySessionTest, EntriesFollowTheSessionsAndTheMatchList) {
  struct Case {
    int button;
    std::vector<int> matches;
    std::vector<int> sessionsOfMode;
    // Counts the sessions without the placeholder: the first case expects 1 + 1 = 2 entries.
    unsigned items;
    bool placeholder;
    float margin;
  };
  // One shown session gets the placeholder, three or four do not, and the margin drops from 25 to
  // 0 with the fourth. Listing match 77 is what brings session 3 back into the second and third
  // cases.
  const Case cases[] = {
      {4, {}, {1}, 1, true, 25.f},
      {3, {77}, {0, 3, 1}, 3, false, 25.f},
      {3, {77}, {0, 3, 1, 2}, 4, false, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    // Buttons are numbered from 1 and the configuration from 0, so button 3 edits
    // vecModeBtnCfg[2].
    outer()->m_SessionCfg.vecModeBtnCfg[static_cast<size_t>(c.button - 1)].vecSessionBtnCfgIndex = c.sessionsOfMode;
    relink();
    std::vector<TMatchInfo> matches;
    for (int id : c.matches) {
      TMatchInfo match;
      match.nMatchId = id;
      matches.push_back(match);
    }
    // Set before the panel opens, because the list leaves out match sessions according to the
    // matches known by then.
    LMMatchDataManager::getInstance()->setAllMatchInfo(matches);
    openSessions(c.button);
    ASSERT_EQ(entries(), c.items + (c.placeholder ? 1 : 0));
    EXPECT_FLOAT_EQ(list()->getItemsMargin(), c.margin);
    if (c.placeholder) {
      // The placeholder follows the last session, so its index equals the number of sessions:
      // entry(1) in the first case.
      cocos2d::ui::Widget* grey = entry(c.items);
      EXPECT_TRUE(grey->isVisible());
      EXPECT_FALSE(grey->getOffspringByName("Img_ItemTitle")->isVisible());
      EXPECT_FALSE(grey->getOffspringByName("Lab_PlayerNum")->isVisible());
      auto* bg = dynamic_cast<cocos2d::ui::ImageView*>(grey->getOffspringByName("Img_ItemBg"));
      EXPECT_NE(bg->getTextureFile().find("session_bg_gray.png"), std::string::npos);
    }
    // Leaves the lobby so that the next case opens it anew with its own configuration and matches.
    runEmptyScene();
    step();
  }
}

TEST_F(SelectPlaySessionTest, IconsAreMovingEffectsOrStillImagesWithTheirShine) {
  openSessions(3);
  // Session "jingdian" has a moving icon; "laizi" shows its still image and the gold shine.
  struct Case {
    unsigned entry;
    float x, y;
    const char* still;
  };
  const Case cases[] = {{0, 0.f, -26.f, ""}, {1, 25.f, -20.f, "session_icon_laizi.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    cocos2d::ui::Widget* icon = entry(c.entry)->getOffspringByName(LMSelectPlaySession::kIconHolder);
    cocos2d::CCNode* effect = icon->getChildByTag(LMSelectPlaySession::kIconEffectTag);
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->getPositionX(), c.x);
    EXPECT_FLOAT_EQ(effect->getPositionY(), c.y);
    auto* still =
        dynamic_cast<cocos2d::ui::ImageView*>(entry(c.entry)->getOffspringByName(LMSelectPlaySession::kIconImage));
    // An empty name skips the picture check; the first item's icon is the moving effect itself.
    if (*c.still) {
      EXPECT_NE(still->getTextureFile().find(c.still), std::string::npos) << still->getTextureFile();
    }
  }
  // The gold background carries its effect.
  cocos2d::ui::Widget* gold = entry(1)->getOffspringByName("Img_ItemBg");
  EXPECT_NE(gold->getChildByTag(LMSelectPlaySession::kBackgroundEffectTag), nullptr);
  EXPECT_EQ(entry(0)->getOffspringByName("Img_ItemBg")->getChildByTag(LMSelectPlaySession::kBackgroundEffectTag),
            nullptr);
}

TEST_F(SelectPlaySessionTest, AnItemClickOpensItsSessionsRooms) {
  openSessions(3);
  // Drops what opening the panel raised, so the exact comparison after the click sees the click's
  // events alone.
  locals.take();
  UISessionItem* laizi = dynamic_cast<UISessionItem*>(entry(1));
  ASSERT_NE(laizi, nullptr);
  moveOnto(laizi);
  EXPECT_FLOAT_EQ(laizi->getItemRoot()->getScale(), UISessionItem::kHoverScale);
  moveAway();
  clickOn(laizi);
  // The third session of the mode, though the list shows it second.
  EXPECT_EQ(locals.take(), (Log{"100180 n1,2,1 u2 b0", "100183 n0,0,0 u0 b1"})) << "then the room list's tab";
  settle();
  EXPECT_EQ(outer()->m_nCurShownSelectPlayPanel, 1) << "written by the play-mode panel first";
  EXPECT_FALSE(panel<LMSelectPlaySession>()->getSelectPlay()->isVisible());
  auto* rooms = panel<NDisplay::LMSelectPlayRoomNew>();
  EXPECT_TRUE(rooms->getSelectPlay()->isVisible());
  EXPECT_EQ(rooms->getRoomList()->getItems()->count(), 2u);
}

TEST_F(SelectPlaySessionTest, TheTournamentSeriesOpensItsOwnViews) {
  // Puts session 4, the tournament series, first in the mode, so entry(0) is the item to click.
  outer()->m_SessionCfg.vecModeBtnCfg[2].vecSessionBtnCfgIndex = {4, 0};
  relink();
  struct Case {
    bool seen;
    const char* sent;
  };
  // The flag set in each pass decides the event: 100553 once it is set, 100572 while it is not. In
  // both cases the session panel stays visible instead of giving way to the room list.
  for (const Case& c : {Case{true, "100553"}, Case{false, "100572"}}) {
    SCOPED_TRACE(c.seen);
    setFlag(1, 10011, c.seen);
    openSessions(3);
    locals.take();
    clickOn(entry(0));
    settle();
    EXPECT_EQ(locals.take(), Log{c.sent});
    EXPECT_TRUE(panel<LMSelectPlaySession>()->getSelectPlay()->isVisible());
    runEmptyScene();
    step();
  }
}

TEST_F(SelectPlaySessionTest, ChangeModeAsksForTheModesAtItsMarker) {
  LMSelectPlaySession* sessions = openSessions(3);
  locals.take();
  clickOn(control("Panel_SelectRoom_03", "Btn_huanwanfa"));
  // Right after the click the play type is already -1 but no event has been raised; that comes
  // while settle() runs the frames, so these two checks must stay before it.
  EXPECT_TRUE(locals.heard.empty());
  EXPECT_EQ(outer()->m_nCurSelectPlayType, -1);
  settle();
  ASSERT_FALSE(locals.heard.empty());
  EXPECT_EQ(locals.heard.front(), "100179");
  EXPECT_FALSE(sessions->getSelectPlay()->isVisible());
  EXPECT_TRUE(control("Panel_SelectArea_New", "Panel_SelectPlay")->isVisible());
}

TEST_F(SelectPlaySessionTest, LeavingTheLobbyTakesTheSessionButtonsSelectionEffects) {
  outer()->m_SessionCfg.vecSessionBtnCfg[1].bSelectEffect = true;
  openSessions(3);
  // A session button of the selection area carrying its selection effect (the shipped layout
  // has none: a small fixture of the widget the panel looks for).
  cocos2d::ui::Widget* hook = control("Panel_SelectArea_New", "Panel_SelectPlay");
  ASSERT_NE(hook, nullptr);
  cocos2d::ui::Widget* button = cocos2d::ui::Widget::create();
  button->setName("Btn_Session02");
  hook->addChild(button);
  // The tag is the base plus the button's number. Session index 1 has the effect switched on and
  // its button is number 02, so the node at base + 2 must go while the one at base + 1 stays.
  button->addChild(cocos2d::CCNode::create(), 0, LMSelectPlaySession::kSelectEffectTagBase + 2);
  button->addChild(cocos2d::CCNode::create(), 0, LMSelectPlaySession::kSelectEffectTagBase + 1);
  runEmptyScene();
  step();
  EXPECT_EQ(button->getChildByTag(LMSelectPlaySession::kSelectEffectTagBase + 2), nullptr);
  EXPECT_NE(button->getChildByTag(LMSelectPlaySession::kSelectEffectTagBase + 1), nullptr) << "not its number";
}

TEST_F(SelectPlaySessionTest, ReenteringTheLobbyOnTheSessionListRebuildsIt) {
  LMSelectPlaySession* sessions = openSessions(3);
  ASSERT_NE(sessions, nullptr);
  // This local hides the fixture's entries() method, so the counts below go through getItems().
  // The list is held across the exit to show that the same one is emptied and filled again.
  cocos2d::ui::CustomListView* entries = sessions->getSessionList();
  outer()->m_nCurShownSelectPlayPanel = 3;
  runEmptyScene();
  step();
  EXPECT_EQ(entries->getItems()->count(), 0u) << "the exit empties the list";
  // Changed while the lobby is closed: reading 777 afterwards proves that the items were built
  // again from the configuration.
  outer()->m_SessionCfg.vecSessionBtnCfg[0].onlineNumber = 777;
  enterLobby();
  ASSERT_EQ(entries->getItems()->count(), 3u);
  auto* label = dynamic_cast<cocos2d::ui::Label*>(entries->getItem(0)->getOffspringByName("Lab_PlayerNum"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getStringValue(), "777");
}

}  // namespace
}  // namespace lobbyscreen
