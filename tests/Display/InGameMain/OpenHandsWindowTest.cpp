// The other seats' open hands drawn in a real window on the tests' own X server, at the shipped
// normal table with the figures seated: both opponents show their cards during the play, then
// each plays a pair. The open hands, the figures with their card counters and the played cards
// each keep a place of their own, clear of the bottom cards, at the tests' window and after
// resizes to wider ones, and the side seats' names stay in sight beside them.
// LM_WINDOW_SHOTS=<folder> keeps the frames as table_open_hands.png, table_open_hands_wide.png,
// table_open_hands_1600x900.png and table_open_hands_1600x700.png.
#include <gtest/gtest.h>

#include <vector>

#include "Display/Logic/ResizeManager.h"
#include "ModeBoardFixture.h"
#include "engine/core/director/CCEGLView.h"
#include "gen/framework/Event/LMEventId.h"
#include "peers/TableMessages.h"
#include "support/DrawnBoxes.h"
#include "support/ScreenGeometry.h"
#include "support/WindowFrame.h"

namespace {

using cocos2d::CCRect;
using drawnboxes::CardsBox;
using drawnboxes::Describe;

class OpenHandsWindowTest : public modeboard::ModeBoardFixture {
protected:
  OpenHandsWindowTest() { m_bWindowed = true; }

  // The shipped normal table in the play, the other seats' figures sat down, the own hand dealt.
  void atPlayingTable() {
    atShippedTable(0);
    for (uint32_t chair = 1; chair < 3; ++chair) {
      LMFramework::LMEventParamBase param;
      param.unParam1 = chair;
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_AVATAR_CHANGE, &param);
    }
    dealOwnHand({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 53, 54, 16, 17});
    CCardManager* cards = store()->getCardManager();
    for (int v = 1; v < 3; ++v) *cards->GetHandCount(v) = 17;
    steps(0.5f);
  }
  // A server message, and the table's messages held meanwhile let go a second later.
  void serverSays(const GameSvr::TableMsg& msg) {
    ASSERT_TRUE(kit->injectTableMsg(msg));
    step();
    steps(1.f);
    kit->pump();
  }
  cocos2d::ui::LMCardPanel* panel(const char* name) { return dynamic_cast<cocos2d::ui::LMCardPanel*>(control(name)); }
  // The window's size as the program hands it to the table.
  void resizeTo(float width, float height) {
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(width, height);
    NDisplay::CResizeManager::getInstance()->EventProc(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE, nullptr, {});
    steps(0.5f);
  }
  windowtest::Frame frameNow(const char* shot = "") {
    step(2);
    return windowtest::Frame(m_window.get(), shot);
  }
  void show(const std::vector<const char*>& names, bool visible) {
    for (const char* name : names) control(name)->setVisible(visible);
  }
};

// The points of the box (in window points, one a step) drawn otherwise in the two frames.
int DrawnOtherwise(const windowtest::Frame& a, const windowtest::Frame& b, const CCRect& box) {
  int count = 0;
  for (float y = box.getMinY() + 0.5f; y < box.getMaxY(); y += 1.f)
    for (float x = box.getMinX() + 0.5f; x < box.getMaxX(); x += 1.f)
      if (a.colourAt(cocos2d::CCPoint(x, y)) != b.colourAt(cocos2d::CCPoint(x, y))) ++count;
  return count;
}

TEST_F(OpenHandsWindowTest, BothOpenHandsLieClearOfTheFiguresCountersAndPlays) {
  runEmptyScene();
  atPlayingTable();
  // The right seat (chair 1) holds 5 of hearts to 8 of clubs, the left seat (chair 2) 9 of
  // clubs to the ace of diamonds; both show them, then each plays a pair.
  std::vector<uint8_t> right, left;
  for (uint8_t code = 18; code <= 34; ++code) right.push_back(code);
  for (uint8_t code = 35; code <= 51; ++code) left.push_back(code);
  serverSays(peers::tablemsg::Share(1, 1, right));
  serverSays(peers::tablemsg::Share(2, 1, left));
  serverSays(peers::tablemsg::Notice(1, 2, {18, 31}, 3, 5));
  serverSays(peers::tablemsg::Notice(2, 0, {36, 49}, 3, 10));
  steps(1.f);  // the show-cards effects are over

  cocos2d::ui::LMCardPanel* openRight = panel("Panel_rightMing_card");
  cocos2d::ui::LMCardPanel* openLeft = panel("Panel_leftMing_card");
  cocos2d::ui::LMCardPanel* playRight = panel("Panel_rightGive_card");
  cocos2d::ui::LMCardPanel* playLeft = panel("Panel_leftGive_card");
  ASSERT_TRUE(openRight && openLeft && playRight && playLeft);
  ASSERT_EQ(openRight->getCardChildrenCount(), 15) << "the pair left the open hand";
  ASSERT_EQ(openLeft->getCardChildrenCount(), 15);
  ASSERT_EQ(playRight->getCardChildrenCount(), 2);
  ASSERT_EQ(playLeft->getCardChildrenCount(), 2);
  ASSERT_TRUE(openRight->isVisible() && openLeft->isVisible());

  const std::vector<const char*> kCards = {"Panel_rightMing_card", "Panel_leftMing_card", "Panel_rightGive_card",
                                           "Panel_leftGive_card"};
  const std::vector<const char*> kFigures = {"Img_RightAvar", "Img_LeftAvar", "Img_SelfAvar"};
  const struct {
    float width, height;
    const char* shot;
  } kFrames[] = {{800, 600, "table_open_hands.png"},
                 {1280, 720, "table_open_hands_wide.png"},
                 {1600, 900, "table_open_hands_1600x900.png"},
                 {1600, 700, "table_open_hands_1600x700.png"}};
  for (const auto& f : kFrames) {
    SCOPED_TRACE(f.shot);
    resizeTo(f.width, f.height);
    const windowtest::Frame table = frameNow(f.shot);
    EXPECT_TRUE(table.drawnOverCloth(openRight->getCardAt(14))) << "the right open hand is drawn";
    EXPECT_TRUE(table.drawnOverCloth(openLeft->getCardAt(14))) << "the left open hand is drawn";
    // Where the figures (their desks and card counters with them) are drawn: what changes when
    // they go, with every card out of the way.
    show(kCards, false);
    const windowtest::Frame figures = frameNow();
    show(kFigures, false);
    const windowtest::Frame bare = frameNow();
    show(kCards, true);
    show(kFigures, true);

    const struct {
      const char* name;
      CCRect box;
    } placed[] = {
        {"the right open hand", CardsBox(openRight)},
        {"the left open hand", CardsBox(openLeft)},
        {"the right seat's play", CardsBox(playRight)},
        {"the left seat's play", CardsBox(playLeft)},
    };
    const CCRect window(0, 0, f.width, f.height);
    for (size_t i = 0; i < std::size(placed); ++i) {
      const CCRect& a = placed[i].box;
      EXPECT_TRUE(drawnboxes::Inside(a, window)) << placed[i].name << " " << Describe(a) << " leaves the window";
      EXPECT_EQ(DrawnOtherwise(figures, bare, a), 0) << "a figure is drawn where " << placed[i].name << " lies";
      for (size_t j = i + 1; j < std::size(placed); ++j)
        EXPECT_FALSE(drawnboxes::Overlap(a, placed[j].box))
            << placed[i].name << " " << Describe(a) << " and " << placed[j].name << " " << Describe(placed[j].box);
    }
    // Shown at the first size, the right hand keeps its share of the table's width after every
    // resize; the bottom cards' panel (where it shows them from the deal's end on) lies clear of
    // both hands.
    EXPECT_FLOAT_EQ(openRight->getPositionX(), tablescreen::RightOpenHandX(openRight, 770.f));
    const CCRect bottomCards = drawnboxes::OwnBox(control("Panel_dipai_playing"));
    for (const auto& cards : {placed[0], placed[1]})
      EXPECT_FALSE(drawnboxes::Overlap(bottomCards, cards.box))
          << "the bottom cards " << Describe(bottomCards) << " and " << cards.name << " " << Describe(cards.box);
    // The side seats' name panels (their names, beans and the strip under them) lie clear of
    // the open hands drawn after them.
    for (const char* seat : {"Panel_Rightinformation", "Panel_Leftinformation"}) {
      cocos2d::ui::Widget* info = control(seat);
      ASSERT_TRUE(info && info->isVisible()) << seat;
      const CCRect strip = drawnboxes::OwnBox(info->getChildByName("Img_infoBackground"));
      const CCRect seatFrame = drawnboxes::OwnBox(info->getChildByName("Img_seatFrame"));
      for (const auto& cards : {placed[0], placed[1]}) {
        EXPECT_FALSE(drawnboxes::Overlap(seatFrame, cards.box))
            << seat << " " << Describe(seatFrame) << " under " << cards.name;
        EXPECT_FALSE(drawnboxes::Overlap(strip, cards.box))
            << seat << " " << Describe(strip) << " under " << cards.name;
      }
    }
    EXPECT_EQ(screengeometry::WhyNotSeen(director()->getRunningScene(),
                                         {tablekit::ThreeSeats::kSeatNames[1], tablekit::ThreeSeats::kSeatNames[2]}),
              (std::vector<std::string>{"", ""}));
  }
}

}  // namespace
