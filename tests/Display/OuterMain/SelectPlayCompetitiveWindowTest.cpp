// The ranked panel drawn in a real window on the tests' own X server, the lobby fitted to the
// window: the start view's sessions, the room list of a session with its recommended room
// ringed, and the continue view of a running series with its hearts.
// LM_WINDOW_SHOTS=<folder> keeps the frames as ranked_sessions.png, ranked_rooms.png and
// ranked_continue.png.
#include <gtest/gtest.h>

#include "Display/OuterMain/SelectPanels/SelectItems.h"
#include "RankedPanelScreen.h"
#include "engine/ui/ListView.h"
#include "support/WindowFrame.h"

namespace lobbyscreen {
namespace {

class SelectPlayCompetitiveWindowTest : public RankedPanelFixture {
protected:
  SelectPlayCompetitiveWindowTest() { m_bWindowed = true; }
  void openFittedRanked() {
    openFitted();
    clickOn(modeButton(2));
    settle();
  }
  cocos2d::ui::ListView* list(const char* area, const char* name) {
    return dynamic_cast<cocos2d::ui::ListView*>(part(area, name));
  }
  // The panel's own ground, beside its views.
  int ground(const windowtest::Frame& frame) { return frame.colourAt(part("Pnl_Segment"), 0.5f, 0.05f); }
};

TEST_F(SelectPlayCompetitiveWindowTest, TheSessionsRoomsAndRunningSeriesAreDrawn) {
  rankedSessions(5, {1001, 1002, 1003, 1004, 1005, 1006});
  selfPlayer()->m_n64Bean = 1500;  // the second room suits
  openFittedRanked();
  cocos2d::ui::ListView* sessions = list("Pnl_SelectSession", "ListView_SelectSession");
  ASSERT_NE(sessions, nullptr);
  {
    windowtest::Frame frame(m_window.get(), "ranked_sessions.png");
    for (unsigned i = 0; i < 4; ++i)
      EXPECT_NE(frame.colourAt(sessions->getItem(i), 0.5f, 0.5f), ground(frame)) << "session " << i;
    EXPECT_NE(frame.colourAt(part("Pnl_SelectSession", "CBtn_PageDown"), 0.5f, 0.5f), ground(frame));
  }
  clickOn(sessions->getItem(0));
  settle();
  cocos2d::ui::ListView* rooms = list("Pnl_SelectRoom", "ListView_SelectRoom");
  ASSERT_NE(rooms, nullptr);
  step(30);  // the ring has grown to its size
  {
    windowtest::Frame frame(m_window.get(), "ranked_rooms.png");
    auto* marked = dynamic_cast<NDisplay::UIRoomItem*>(rooms->getItem(1));
    auto* plain = dynamic_cast<NDisplay::UIRoomItem*>(rooms->getItem(2));
    ASSERT_NE(marked, nullptr);
    ASSERT_NE(plain, nullptr);
    for (unsigned i = 0; i < 4; ++i)
      EXPECT_NE(frame.colourAt(rooms->getItem(i), 0.5f, 0.5f), ground(frame)) << "room " << i;
    // The ring lies along the recommended room's edge, not along its neighbour's.
    EXPECT_NE(frame.colourAt(marked->getItemRoot(), 0.5f, 0.995f), frame.colourAt(plain->getItemRoot(), 0.5f, 0.995f));
  }
  runEmptyScene();
  step();
  series(1002, 2, 4, 30, 40);
  openFittedRanked();
  {
    windowtest::Frame frame(m_window.get(), "ranked_continue.png");
    cocos2d::ui::Widget* row = part("Pnl_Heart_Mode_Four");
    // Beside the heart's mark, low in its picture.
    const int full = frame.colourAt(row->getOffspringByName("Img_Heart_01"), 0.2f, 0.2f);
    EXPECT_EQ(frame.colourAt(row->getOffspringByName("Img_Heart_02"), 0.2f, 0.2f), full);
    EXPECT_NE(frame.colourAt(row->getOffspringByName("Img_Heart_03"), 0.2f, 0.2f), full) << "a heart spent";
    EXPECT_NE(frame.colourAt(part("Pnl_Continue", "Btn_kaishitiaozhan"), 0.5f, 0.5f), ground(frame));
  }
}

}  // namespace
}  // namespace lobbyscreen
