// The room panel in the lobby, opened as a player opens it (a mode click): its tabs, the room
// items and their tags, the recommended room and the scroll to it, the hover effect, the
// game-type-4 tips, a tab without session, the change-mode button and the count refresh.
#include <gtest/gtest.h>

#include <algorithm>

#include "Display/OuterMain/SelectPanels/LMSelectPlayRoomNew.h"
#include "Display/OuterMain/SelectPanels/SelectItems.h"
#include "GameLogic/Logic/BehaviorOnlineNum.h"
#include "Source/GUI/CustomListView.h"
#include "engine/ui/Label.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LobbyScreen.h"
#include "support/LogCapture.h"

namespace lobbyscreen {
namespace {

using NDisplay::LMSelectPlayRoomNew;
using NDisplay::UIRoomItem;

// Drives the room panel through the running lobby and checks the list, the selection numbers in
// outer() and the recorded events after each step. Rooms, beans and flags are put in place first,
// then openRooms() clicks its way to the list, and item(), itemTags() and tabImage() read back
// what is on show. Looped cases end with runEmptyScene() and step(), so the next openRooms()
// enters the lobby afresh with that case's data.
class SelectPlayRoomTest : public LobbyScreenFixture {
protected:
  void SetUp() override {
    LobbyScreenFixture::SetUp();
    locals.record({LM_EV_UIE_SWITCH_TO_MODE, LM_EV_UIE_SET_QUICKSTART_VISIBLE, LM_EV_UIE_SET_WELFARE_VISIBLE,
                   LM_EV_UI_TIPS_SHOW_COMPLEX_MESSAGE});
  }
  // The lobby, then a click on the first mode: its first session's rooms.
  LMSelectPlayRoomNew* openRooms() {
    openLobby();
    // The click needs a mode list on show, so a lobby that comes up on another panel is first
    // taken back to it.
    if (!control("Panel_SelectArea_New", "Panel_SelectPlay")->isVisible()) backToModes();
    clickOn(modeButton(1));
    // The mode list sends its switch only at a marker in its disappear timeline, so right after
    // the click the rooms are not there yet.
    settle();
    return panel<LMSelectPlayRoomNew>();
  }
  // Tags in list order. A tag is 600 plus the room's position in the configuration, so it tells
  // which room it is even when an earlier one is left out.
  std::vector<int> itemTags() {
    std::vector<int> tags;
    cocos2d::CCArray* items = panel<LMSelectPlayRoomNew>()->getRoomList()->getItems();
    for (unsigned i = 0; i < items->count(); ++i)
      tags.push_back(static_cast<cocos2d::CCNode*>(items->objectAtIndex(i))->getTag());
    return tags;
  }
  // Takes the place in the list, not the configuration position: with the third room left out,
  // item(2) carries tag 603.
  UIRoomItem* item(int index) {
    return dynamic_cast<UIRoomItem*>(
        panel<LMSelectPlayRoomNew>()->getRoomList()->getItem(static_cast<unsigned>(index)));
  }
  // The tab's image on show (1 to 4), 0 when none or more than one is.
  int tabImage(int tab) {
    const std::string name = "Panel_Tab_Room_0" + std::to_string(tab);
    // A second visible image turns the result to -1, and it stays there because -1 counts as true:
    // images 2 and 3 together go 0, 2, -1 and come back as 0.
    int shown = 0;
    for (int i = 1; i <= 4; ++i) {
      const std::string image = "Img_Tab_" + std::to_string(i);
      if (control(name.c_str(), image.c_str())->isVisible()) shown = shown ? -1 : i;
    }
    return shown < 0 ? 0 : shown;
  }
  cocos2d::ui::Widget* tab(int n) {
    const std::string name = "Panel_Tab_Room_0" + std::to_string(n);
    return control(name.c_str());
  }
};

TEST_F(SelectPlayRoomTest, AModeClickShowsTheFirstSessionsRoomsUnderTheFirstTab) {
  LMSelectPlayRoomNew* rooms = openRooms();
  ASSERT_NE(rooms, nullptr);
  ASSERT_TRUE(rooms->getSelectPlay()->isVisible());
  // Image 1 is the selected tab and image 4 an idle one; TabsSwitchSessionsAndShowTheirStates adds
  // 2 for the pointer over a tab and 3 for a press.
  EXPECT_EQ(tabImage(1), 1);
  for (int n : {2, 3, 4}) EXPECT_EQ(tabImage(n), 4) << n;
  EXPECT_EQ(itemTags(), (std::vector<int>{600, 601, 602, 603, 604, 605, 606}));
  EXPECT_EQ(outer()->m_nCurSelectPlayModeIndex, 0);
  EXPECT_EQ(outer()->m_nCurSelectPlayType, 0);
  EXPECT_EQ(outer()->m_nCurSelectGameType, 1);
  const Log heard = locals.take();
  // Other events may surround the pair, so only its adjacency is checked. Both asserts on end()
  // come before the dereference of quick + 1.
  const auto quick = std::find(heard.begin(), heard.end(), "100183 n0,0,0 u0 b1");
  ASSERT_NE(quick, heard.end());
  ASSERT_NE(quick + 1, heard.end());
  EXPECT_EQ(*(quick + 1), "100184 n0,0,0 u0 b0") << "quick start on, then welfare off";
  auto* label = dynamic_cast<cocos2d::ui::Label*>(item(1)->getItemRoot()->getOffspringByName("Lab_PlayerNum"));
  EXPECT_EQ(label->getStringValue(), "101");
}

TEST_F(SelectPlayRoomTest, ARoomWithoutRecordLeavesAGapInTheTags) {
  auto& scenes = outer()->m_vecSceneData;
  // Erased before the lobby opens. The later rooms keep their numbers, so 602 is missing and 603
  // follows 601.
  scenes.erase(scenes.begin() + 2);  // scene 1003
  openRooms();
  EXPECT_EQ(itemTags(), (std::vector<int>{600, 601, 603, 604, 605, 606}));
}

TEST_F(SelectPlayRoomTest, TheRecommendedRoomIsMarkedAndScrolledTo) {
  struct Case {
    int64_t beans;
    int recommended;
  };
  // The room whose bounds hold the beans: position 4 (scrolled to the top), 2 (at the start),
  // none (the first).
  const Case cases[] = {{4500, 4}, {2500, 2}, {90000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beans);
    selfPlayer()->m_n64Bean = c.beans;
    LMSelectPlayRoomNew* rooms = openRooms();
    EXPECT_EQ(rooms->getRecommendIndex(), c.recommended);
    // All seven rooms are looked at, so a second mark fails as well as a missing one.
    for (int i = 0; i < 7; ++i) {
      UIRoomItem* room = item(i);
      cocos2d::CCNode* effect = room->getItemRoot()->getChildByTag(LMSelectPlayRoomNew::kRecommendTag);
      const bool marked = i == c.recommended;
      EXPECT_EQ(effect != nullptr, marked) << i;
      EXPECT_EQ(room->getItemRoot()->getOffspringByName("Img_ItemSelect")->isVisible(), marked) << i;
      if (!effect) continue;
      EXPECT_FLOAT_EQ(effect->getPositionX(), 301.f);
      EXPECT_FLOAT_EQ(effect->getPositionY(), 45.f);
      EXPECT_FLOAT_EQ(effect->getScaleX(), 1.0509091f);
      EXPECT_FLOAT_EQ(effect->getScaleY(), 1.1f);
    }
    // Past the fourth room the list scrolls towards it (as far as the list goes) and shows it
    // whole; otherwise it stays at its start.
    cocos2d::ui::CustomListView* list = rooms->getRoomList();
    UIRoomItem* first = item(0);
    // Top edges are compared in world coordinates, where y grows upwards: a list scrolled towards
    // its later rooms has its first room's top above its own.
    const float firstTop = first->convertToWorldSpace(cocos2d::CCPoint(0, first->getSize().height)).y;
    const float listTop = list->convertToWorldSpace(cocos2d::CCPoint(0, list->getSize().height)).y;
    const float listBottom = list->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y;
    // Position 4 is the fifth room and needs the scroll; positions 0 and 2 leave the list at its
    // start. One point of tolerance absorbs rounding.
    if (c.recommended > 3) {
      EXPECT_GT(firstTop, listTop + 1.f);
      UIRoomItem* target = item(c.recommended);
      EXPECT_LE(target->convertToWorldSpace(cocos2d::CCPoint(0, target->getSize().height)).y, listTop + 1.f);
      EXPECT_GE(target->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y, listBottom - 1.f);
    } else {
      EXPECT_NEAR(firstTop, listTop, 1.f);
    }
    runEmptyScene();
    step();
  }
}

TEST_F(SelectPlayRoomTest, ARecommendedRoomBehindARoomLeftOutIsMarkedAndInView) {
  auto& scenes = outer()->m_vecSceneData;
  scenes.erase(scenes.begin() + 2);  // scene 1003: the rooms after it sit one place up the list
  struct Case {
    int64_t beans;
    int tag;  // the recommended room's configuration position + 600
  };
  // Six rooms remain, at places 0 to 5. Tag 606 sits at place 5 and tag 604 at place 3, so using
  // the configuration position as the place would miss both: 6 is past the end and 4 is the
  // neighbour.
  const Case cases[] = {{6500, 606}, {4500, 604}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beans);
    selfPlayer()->m_n64Bean = c.beans;
    LMSelectPlayRoomNew* rooms = openRooms();
    cocos2d::ui::CustomListView* list = rooms->getRoomList();
    // Every marked tag is collected, so the comparison catches a wrong room and a doubled mark
    // alike.
    std::vector<int> marked;
    UIRoomItem* target = nullptr;
    for (int i = 0; i < 6; ++i) {
      UIRoomItem* room = item(i);
      if (room->getItemRoot()->getChildByTag(LMSelectPlayRoomNew::kRecommendTag)) marked.push_back(room->getTag());
      if (room->getTag() == c.tag) target = room;
    }
    EXPECT_EQ(marked, std::vector<int>{c.tag});
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->getItemRoot()->getOffspringByName("Img_ItemSelect")->isVisible());
    const float listTop = list->convertToWorldSpace(cocos2d::CCPoint(0, list->getSize().height)).y;
    const float listBottom = list->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y;
    EXPECT_LE(target->convertToWorldSpace(cocos2d::CCPoint(0, target->getSize().height)).y, listTop + 1.f);
    EXPECT_GE(target->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y, listBottom - 1.f);
    runEmptyScene();
    step();
  }
}

TEST_F(SelectPlayRoomTest, TabsSwitchSessionsAndShowTheirStates) {
  LMSelectPlayRoomNew* rooms = openRooms();
  ASSERT_NE(rooms, nullptr);
  // Pointer, press and release in this order walk the tab through its images; the session changes
  // by the release, which also sets the first tab back to idle.
  moveOnto(tab(2));
  EXPECT_EQ(tabImage(2), 2);
  pressOn(tab(2));
  EXPECT_EQ(tabImage(2), 3);
  releaseOn(tab(2));
  EXPECT_EQ(tabImage(2), 1);
  EXPECT_EQ(tabImage(1), 4);
  // The second session has two rooms, and their tags start at 600 again.
  EXPECT_EQ(itemTags(), (std::vector<int>{600, 601}));
  EXPECT_EQ(outer()->m_nCurSelectGameType, 4);
  // The selected tab ignores the pointer.
  moveAway();
  // The pointer has left the tab before this, so it enters anew and would bring up image 2 if the
  // selected tab still reacted.
  moveOnto(tab(2));
  EXPECT_EQ(tabImage(2), 1);
}

TEST_F(SelectPlayRoomTest, GameTypeFourRaisesTheTipsOnlyForAnUnlockedNewcomer) {
  struct Case {
    bool seen;      // (1, 10010)
    bool unlocked;  // (5, 0)
    bool tips;
  };
  const Case cases[] = {{false, true, true}, {true, true, false}, {false, false, false}};
  for (const Case& c : cases) {
    // The trace reads as two digits, seen then unlocked: 1 is the unlocked newcomer, 11 has seen
    // the tips, 0 is not unlocked.
    SCOPED_TRACE(c.seen * 10 + c.unlocked);
    setFlag(1, 10010, c.seen);
    setFlag(5, 0, c.unlocked);
    openRooms();
    // Drops what the opening sent, so the count below covers the tab click alone. The second tab
    // is the one whose session has game type 4.
    locals.take();
    clickOn(tab(2));
    const Log heard = locals.take();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "100477"), c.tips ? 1 : 0);
    runEmptyScene();
    step();
  }
}

TEST_F(SelectPlayRoomTest, ATabWithoutSessionKeepsTheList) {
  openRooms();
  // Capturing starts once the rooms are open, so the message found comes from the click on the
  // third tab, index 2 counted from zero.
  lmtest::LogCapture logs;
  clickOn(tab(3));
  EXPECT_TRUE(logs.contains("room panel not found! index=2"));
  EXPECT_EQ(tabImage(3), 1);
  EXPECT_EQ(tabImage(1), 4);
  // The selection moves to the empty tab although the list still holds the seven rooms of the
  // first session.
  EXPECT_EQ(outer()->m_nCurSelectPlayType, 2);
  EXPECT_EQ(itemTags(), (std::vector<int>{600, 601, 602, 603, 604, 605, 606}));
}

TEST_F(SelectPlayRoomTest, PointerOverARoomScalesItAndHangsTheHoverEffect) {
  openRooms();
  UIRoomItem* room = item(1);
  // The scale goes on the item's root, the effect on this holder inside it, so both are checked
  // separately.
  cocos2d::ui::Widget* holder = room->getItemRoot()->getOffspringByName(LMSelectPlayRoomNew::kItemHoverHolder);
  moveOnto(room);
  EXPECT_FLOAT_EQ(room->getItemRoot()->getScale(), UIRoomItem::kHoverScale);
  cocos2d::CCNode* effect = holder->getChildByTag(LMSelectPlayRoomNew::kHoverTag);
  ASSERT_NE(effect, nullptr);
  EXPECT_FLOAT_EQ(effect->getScaleX(), 0.979661f);
  EXPECT_FLOAT_EQ(effect->getPositionX(), 294.f);
  EXPECT_FLOAT_EQ(effect->getPositionY(), 25.f);
  moveAway();
  EXPECT_FLOAT_EQ(room->getItemRoot()->getScale(), 1.f);
  // Leaving removes the effect node instead of hiding it.
  EXPECT_EQ(holder->getChildByTag(LMSelectPlayRoomNew::kHoverTag), nullptr);
  moveOnto(room);
  pressOn(room);
  EXPECT_FLOAT_EQ(room->getItemRoot()->getScale(), UIRoomItem::kPressScale);
}

TEST_F(SelectPlayRoomTest, ChangeModeAsksForTheModesAtItsMarkerAndHidesAtItsEnd) {
  LMSelectPlayRoomNew* rooms = openRooms();
  locals.take();
  clickOn(control("Panel_SelectRoom_04", "Btn_huanwanfa"));
  EXPECT_TRUE(locals.heard.empty()) << "nothing at the click";
  // The selected type is cleared at the click itself, before the event goes out at the marker.
  EXPECT_EQ(outer()->m_nCurSelectPlayType, -1);
  // Stepping stops at the frame that brings the event, so the panel is caught before its timeline
  // ends. The limit of 60 frames turns a missing event into a failed assert instead of an endless
  // loop.
  int frames = 0;
  while (locals.heard.empty() && frames++ < 60) step();
  ASSERT_FALSE(locals.heard.empty());
  EXPECT_EQ(locals.heard.front(), "100179");
  EXPECT_TRUE(rooms->getSelectPlay()->isVisible()) << "the mode list's event does not hide it";
  settle();
  EXPECT_FALSE(rooms->getSelectPlay()->isVisible());
  EXPECT_TRUE(control("Panel_SelectArea_New", "Panel_SelectPlay")->isVisible());
}

TEST_F(SelectPlayRoomTest, OnlineCountsRefreshTheRoomItems) {
  LMSelectPlayRoomNew* rooms = openRooms();
  ASSERT_NE(rooms, nullptr);
  // The new count goes straight into the stored scene data; the event carries no number, so the
  // label can only change if the panel reads the store again.
  outer()->m_vecSceneData[0].unOnlineNumber = 4321;
  EXPECT_TRUE(lobby()->dispatchEvent(0, LM_EV_UI_ONLINE_NUMBER_RSP, nullptr, 0, 0)) << "not consumed";
  auto* label = dynamic_cast<cocos2d::ui::Label*>(item(0)->getItemRoot()->getOffspringByName("Lab_PlayerNum"));
  EXPECT_EQ(label->getStringValue(), "4321");
}

TEST_F(SelectPlayRoomTest, TheServersOnlineCountsReachTheOpenRoomList) {
  openRooms();
  // The lobby server's answer as the online-count behaviour takes it: the store and then the
  // local bus.
  NLogic::CBehaviorOnlineNum::onSceneOnlineRsp({{kFirstScene, 4321}, {kFirstScene + 1, 77}});
  // Two different counts for neighbouring scenes show that each one reaches its own room and not
  // just the first.
  for (const auto& [index, count] : std::vector<std::pair<int, std::string>>{{0, "4321"}, {1, "77"}}) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(item(index)->getItemRoot()->getOffspringByName("Lab_PlayerNum"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getStringValue(), count) << index;
  }
}

}  // namespace
}  // namespace lobbyscreen
