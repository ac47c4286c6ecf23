// The selection panels drawn in a real window on the tests' own X server, the lobby fitted to
// the window: the play modes with their counts, a mode's room list (cut at its bottom edge) and
// a mode's session list.
// LM_WINDOW_SHOTS=<folder> keeps the frames as lobby_modes.png, lobby_rooms.png,
// lobby_room_hover.png and lobby_sessions.png.
#include <gtest/gtest.h>

#include <vector>

#include "Display/OuterMain/SelectPanels/LMSelectPlayRoomNew.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlaySession.h"
#include "Display/OuterMain/SelectPanels/SelectItems.h"
#include "Source/GUI/CustomListView.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LobbyScreen.h"
#include "support/WindowFrame.h"

namespace lobbyscreen {
namespace {

class SelectPanelsWindowTest : public LobbyScreenFixture {
protected:
  SelectPanelsWindowTest() { m_bWindowed = true; }
  // The lobby's own ground colour, at its bottom left corner.
  static int ground(const windowtest::Frame& frame) { return frame.colourAt(cocos2d::CCPoint(4, 4)); }
};

TEST_F(SelectPanelsWindowTest, TheModesRoomsAndSessionsAreDrawn) {
  openFitted();
  {
    windowtest::Frame frame(m_window.get(), "lobby_modes.png");
    for (int n = 1; n <= 4; ++n) {
      cocos2d::ui::Widget* button = modeButton(n);
      ASSERT_NE(button, nullptr);
      EXPECT_NE(frame.colourAt(button, 0.5f, 0.5f), ground(frame)) << "mode button " << n;
      EXPECT_GE(frame.colourAt(button, 0.5f, 0.5f), 0) << "inside the window";
    }
  }
  clickOn(modeButton(1));
  settle();
  {
    windowtest::Frame frame(m_window.get(), "lobby_rooms.png");
    auto* rooms = panel<NDisplay::LMSelectPlayRoomNew>();
    cocos2d::CCArray* items = rooms->getRoomList()->getItems();
    ASSERT_GE(items->count(), 4u);
    for (unsigned i = 0; i < 4; ++i) {
      auto* room = dynamic_cast<NDisplay::UIRoomItem*>(items->objectAtIndex(i));
      EXPECT_NE(frame.colourAt(room->getItemRoot(), 0.5f, 0.5f), ground(frame)) << "room " << i;
    }
  }
  {
    // More rows than the list holds: those past its bottom edge are not drawn below it. What
    // lies there (the ground, the quick-start corner) looks the same with the list hidden.
    auto* rooms = panel<NDisplay::LMSelectPlayRoomNew>();
    auto* list = rooms->getRoomList();
    auto* last = dynamic_cast<NDisplay::UIRoomItem*>(list->getItems()->lastObject());
    ASSERT_NE(last, nullptr);
    ASSERT_LT(last->getItemRoot()->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y,
              list->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y)
        << "the last row lies below the list's bottom";
    std::vector<cocos2d::CCPoint> below;
    for (float fx : {0.2f, 0.5f, 0.8f})
      below.push_back(list->convertToWorldSpace(cocos2d::CCPoint(list->getSize().width * fx, -3)));
    std::vector<int> bare;
    list->setVisible(false);
    step(1);
    {
      windowtest::Frame frame(m_window.get());
      for (const cocos2d::CCPoint& at : below) bare.push_back(frame.colourAt(at));
    }
    list->setVisible(true);
    step(1);
    windowtest::Frame frame(m_window.get());
    for (size_t i = 0; i < below.size(); ++i) {
      EXPECT_GE(bare[i], 0) << "inside the window";
      EXPECT_EQ(frame.colourAt(below[i]), bare[i]) << "below the list, point " << i;
    }
  }
  {
    // The pointer over the third row: its hover outline rings that row, inside its height.
    auto* rooms = panel<NDisplay::LMSelectPlayRoomNew>();
    auto* room = dynamic_cast<NDisplay::UIRoomItem*>(rooms->getRoomList()->getItems()->objectAtIndex(2));
    ASSERT_NE(room, nullptr);
    cocos2d::ui::Widget* row = room->getItemRoot();
    const cocos2d::CCPoint edge = row->convertToWorldSpace(cocos2d::CCPoint(310, 81));
    const cocos2d::CCPoint above = row->convertToWorldSpace(cocos2d::CCPoint(310, 96));
    int edgeBefore = 0, aboveBefore = 0;
    {
      windowtest::Frame frame(m_window.get());
      edgeBefore = frame.colourAt(edge);
      aboveBefore = frame.colourAt(above);
    }
    moveOnto(row);
    step(29);  // the outline has grown to its size
    windowtest::Frame frame(m_window.get(), "lobby_room_hover.png");
    EXPECT_NE(frame.colourAt(edge), edgeBefore) << "the outline along the row's top";
    EXPECT_EQ(frame.colourAt(above), aboveBefore) << "the row above untouched";
  }
  clickOn(control("Panel_SelectRoom_04", "Btn_huanwanfa"));
  settle();
  clickOn(modeButton(3));
  settle();
  {
    windowtest::Frame frame(m_window.get(), "lobby_sessions.png");
    auto* sessions = panel<NDisplay::LMSelectPlaySession>();
    cocos2d::CCArray* items = sessions->getSessionList()->getItems();
    ASSERT_EQ(items->count(), 3u);
    for (unsigned i = 0; i < items->count(); ++i) {
      auto* entry = static_cast<cocos2d::ui::Widget*>(items->objectAtIndex(i));
      EXPECT_NE(frame.colourAt(entry, 0.5f, 0.5f), ground(frame)) << "session entry " << i;
    }
  }
}

}  // namespace
}  // namespace lobbyscreen
