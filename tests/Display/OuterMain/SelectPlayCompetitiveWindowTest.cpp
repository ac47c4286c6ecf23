// The ranked panel drawn in a real window on the tests' own X server, the lobby fitted to the
// window: the start view's sessions, the room list of a session with its recommended room
// ringed under the session's title, and the continue view of a running series with its hearts.
// LM_WINDOW_SHOTS=<folder> keeps the frames as ranked_sessions.png, ranked_rooms.png and
// ranked_continue.png, and lobby_after_ranked.png.
#include <gtest/gtest.h>

#include <vector>

#include "Display/OuterMain/SelectPanels/SelectItems.h"
#include "RankedPanelScreen.h"
#include "engine/ui/ListView.h"
#include "support/ScreenGeometry.h"
#include "support/ViewInput.h"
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
    // The session's title heads the room column from its first room on (the rooms fill the list
    // from its left edge, one room or many), above the rooms.
    const cocos2d::CCRect title = viewinput::WorldBox(part("Pnl_SelectRoom", "Img_SessionTitle"));
    const cocos2d::CCRect first = viewinput::WorldBox(rooms->getItem(0));
    EXPECT_NEAR(title.getMinX(), first.getMinX(), 1.f) << "the title starts over the first room";
    EXPECT_GE(title.getMinY(), first.getMaxY()) << "above the rooms";
  }
  runEmptyScene();
  step();
  series(1002, 2, 4, 30, 40);
  openFittedRanked();
  {
    windowtest::Frame frame(m_window.get(), "ranked_continue.png");
    cocos2d::ui::Widget* row = part("Pnl_Heart_Mode_Four");
    // Inside the drawn heart, a little below its middle.
    const int full = frame.colourAt(row->getOffspringByName("Img_Heart_01"), 0.5f, 0.45f);
    EXPECT_EQ(frame.colourAt(row->getOffspringByName("Img_Heart_02"), 0.5f, 0.45f), full);
    EXPECT_NE(frame.colourAt(row->getOffspringByName("Img_Heart_03"), 0.5f, 0.45f), full) << "a heart spent";
    EXPECT_NE(frame.colourAt(part("Pnl_Continue", "Btn_kaishitiaozhan"), 0.5f, 0.5f), ground(frame));
  }
}

// Back on the mode list after the ranked panel was open, the lobby's own start buttons are seen
// again: the ranked start button that stood in their place while the panel showed is hidden, and
// "快速开始" and "福利中心" lie under no other control (kept as lobby_after_ranked.png).
TEST_F(SelectPlayCompetitiveWindowTest, BackFromTheRankedPanelTheLobbysStartButtonsAreSeen) {
  rankedSessions(5, {1001, 1002});
  LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = true;
  openFittedRanked();
  cocos2d::ui::Widget* fight = control("Pnl_QuickSelect", "Btn_QuickStart_Fight");
  ASSERT_NE(fight, nullptr);
  EXPECT_TRUE(fight->isVisible()) << "the ranked panel shows its start button";
  EXPECT_EQ(screengeometry::WhyNotSeen(lobby()->getRootWidget(), {"排位赛"}), std::vector<std::string>{""});
  backToModes();
  settle();
  windowtest::Frame frame(m_window.get(), "lobby_after_ranked.png");
  EXPECT_FALSE(fight->isVisible());
  EXPECT_EQ(screengeometry::WhyNotSeen(lobby()->getRootWidget(), {"快速开始", "福利中心"}),
            (std::vector<std::string>{"", ""}));
  EXPECT_NE(frame.colourAt(control("Pnl_QuickSelect", "Btn_Fuli_Center_main"), 0.2f, 0.5f),
            frame.colourAt(control("Pnl_QuickSelect", "Btn_QuickStart_main"), 0.5f, 0.5f))
      << "the welfare button's own picture beside the quick start, no ranked button over both";
  LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = false;
}

// A new player's first panel: the ranked guide's spotlight over the tier badge. The frame rings
// the badge (its rim drawn around it, the badge seen through its middle) and the dark layer dims
// the whole window around the frame, the tips and the hint (no bright hole elsewhere); once the
// guide is through, the same points show undimmed. The badge at the window's left edge, the
// tips (meant left of the frame) stand right of it, inside the window, their text seen.
TEST_F(SelectPlayCompetitiveWindowTest, TheGuidesSpotlightRingsTheBadgeAndDimsTheRest) {
  setFlag(1, kRankedGuideKey, false);
  LMDataManager::GetInstancePtr()->getOuterGameData()->m_mapStringInfo[403] = "你的段位在这里";
  openFittedRanked();
  cocos2d::ui::Widget* target = part("Pnl_Segment", "Pnl_Select_Guid01");
  cocos2d::ui::Widget* mask = control("Pnl_CompetitiveGuideMask");
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(mask && mask->isVisible());
  cocos2d::ui::Widget* ring = mask->getOffspringByName("Img_Frame");
  const cocos2d::CCRect aimed = viewinput::WorldBox(target);
  const cocos2d::CCRect framed = viewinput::WorldBox(ring);
  EXPECT_NEAR(framed.getMidX(), aimed.getMidX(), 1.f);
  EXPECT_NEAR(framed.getMidY(), aimed.getMidY(), 1.f);
  ASSERT_GT(framed.size.width, aimed.size.width);
  // What the mask draws itself, beside the dark layer: the frame, the tips and the hint.
  // (the frame's rim reaches a few points past its box)
  std::vector<cocos2d::CCRect> own = {cocos2d::CCRect(framed.getMinX() - 3.f, framed.getMinY() - 3.f,
                                                      framed.size.width + 6.f, framed.size.height + 6.f)};
  for (const char* name : {"Panel_Tips", "Panel_Next"}) {
    cocos2d::CCRect box = viewinput::WorldBox(mask->getOffspringByName(name));
    box.origin = box.origin - cocos2d::CCPoint(40.f, 40.f);  // the arrows reach past the panel
    box.size = box.size + cocos2d::CCSize(80.f, 80.f);
    own.push_back(box);
  }
  const cocos2d::CCRect screen = viewinput::WorldBox(mask);
  cocos2d::ui::Widget* tips = mask->getOffspringByName("Img_tips_bg");
  ASSERT_TRUE(tips && tips->isVisible());
  const cocos2d::CCRect tipsBox = viewinput::WorldBox(tips);
  EXPECT_GE(tipsBox.getMinX(), screen.getMinX()) << "the tips stay inside the window";
  EXPECT_LE(tipsBox.getMaxX(), screen.getMaxX());
  EXPECT_GE(tipsBox.getMinX(), viewinput::WorldBox(mask->getOffspringByName("Panel_Frame")).getMaxX())
      << "right of the frame";
  EXPECT_TRUE(mask->getOffspringByName("Img_arrow_left")->isVisible()) << "the arrow turned to the frame";
  EXPECT_FALSE(mask->getOffspringByName("Img_arrow_right")->isVisible());
  EXPECT_EQ(screengeometry::WhyNotSeen(mask, {"你的段位在这里"}), std::vector<std::string>{""});
  std::vector<cocos2d::CCPoint> around;
  for (float x = screen.getMinX() + 5.f; x < screen.getMaxX(); x += 20.f)
    for (float y = screen.getMinY() + 5.f; y < screen.getMaxY(); y += 20.f) {
      const cocos2d::CCPoint at(x, y);
      bool mine = false;
      for (const cocos2d::CCRect& box : own) mine = mine || box.containsPoint(at);
      if (!mine) around.push_back(at);
    }
  ASSERT_GT(around.size(), 100u);
  // The player's head in the top bar (its picture drawn late, at the end of the frame) lies
  // under the mask like the rest of the lobby.
  cocos2d::ui::Widget* head = control("Panel_top_main", "Panel_headTop_main");
  ASSERT_NE(head, nullptr);
  const cocos2d::CCRect headBox = viewinput::WorldBox(head);
  ASSERT_FALSE(framed.intersectsRect(headBox)) << "the head is outside the spotlight";
  const cocos2d::CCPoint onHead(headBox.getMidX(), headBox.getMidY());
  around.push_back(onHead);
  const windowtest::Frame masked(m_window.get(), "ranked_guide.png");
  const int ringed = masked.colourAt(target, 0.5f, 0.5f);
  const cocos2d::CCSize ringSize = ring->getContentSize();
  const cocos2d::CCPoint rim = ring->convertToWorldSpace(cocos2d::CCPoint(ringSize.width * 0.5f, 2.f));
  const int rimColour = masked.colourAt(rim);
  // The three steps closed by clicks on the dark area, then the panel as it is.
  for (int i = 0; i < 3; ++i) {
    clickOn(part("Btn_huanwanfa"));
    settle(12);
  }
  cocos2d::ui::Widget* left = control("Pnl_CompetitiveGuideMask");
  ASSERT_FALSE(left && left->isVisible()) << "the guide is through";
  const windowtest::Frame plain(m_window.get());
  // The frame is a rim: the badge shows through its middle as it is drawn without the guide,
  // and the rim itself is drawn around it.
  EXPECT_EQ(plain.colourAt(target, 0.5f, 0.5f), ringed) << "the badge shows through the frame";
  EXPECT_NE(plain.colourAt(rim), rimColour) << "the frame's rim is drawn";
  int bright = 0;
  for (const cocos2d::CCPoint& at : around) {
    const int before = plain.colourAt(at);
    const int after = masked.colourAt(at);
    if (before < 0 || after < 0) continue;
    const int lit = ((before >> 16) & 0xff) + ((before >> 8) & 0xff) + (before & 0xff);
    const int dim = ((after >> 16) & 0xff) + ((after >> 8) & 0xff) + (after & 0xff);
    if (lit > 24 && dim >= lit) {
      ++bright;
      ADD_FAILURE() << "undimmed at (" << at.x << ", " << at.y << ")";
      if (bright >= 5) break;
    }
  }
  EXPECT_EQ(bright, 0);
  const int headLit = plain.colourAt(onHead);
  const int headMasked = masked.colourAt(onHead);
  ASSERT_GE(headLit, 0);
  ASSERT_GE(headMasked, 0);
  const auto sum = [](int c) { return ((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff); };
  EXPECT_GT(sum(headLit), 24) << "the head is drawn";
  EXPECT_LT(sum(headMasked), sum(headLit)) << "the head is dimmed";
}

}  // namespace
}  // namespace lobbyscreen
