// The selection panels drawn in a real window on the tests' own X server, the lobby fitted to
// the window: the play modes with their counts, a mode's room list (cut at its bottom edge) and
// a mode's session list; and every selection panel clear of the notice strip above it.
// LM_WINDOW_SHOTS=<folder> keeps the frames as lobby_modes.png, lobby_rooms.png,
// lobby_room_hover.png, lobby_sessions.png and lobby_strip_over_<panel>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlayRoomNew.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlaySession.h"
#include "Display/OuterMain/SelectPanels/SelectItems.h"
#include "Source/GUI/CustomListView.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LobbyScreen.h"
#include "support/ResizeNotice.h"
#include "support/ViewInput.h"
#include "support/WindowFrame.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

namespace lobbyscreen {
namespace {

class SelectPanelsWindowTest : public LobbyScreenFixture {
protected:
  SelectPanelsWindowTest() { m_bWindowed = true; }
  // The lobby's own ground colour, at its bottom left corner.
  static int ground(const windowtest::Frame& frame) { return frame.colourAt(cocos2d::CCPoint(4, 4)); }
  void TearDown() override {
    LobbyScreenFixture::TearDown();
    LMMarqueeDataManager::getInstance()->reset();
  }
  // Whether two boxes share more than a hair (half a design unit) both ways.
  static bool overlaps(const cocos2d::CCRect& a, const cocos2d::CCRect& b) {
    return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > 0.5f &&
           std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > 0.5f;
  }
  // What the shown widgets under `widget` draw (pictures, buttons, texts, coloured or pictured
  // panels), each by name with its box on the screen, cut to the boxes of clipping panels above.
  static void drawnBoxes(cocos2d::ui::Widget* widget, const cocos2d::CCRect& clip,
                         std::vector<std::pair<std::string, cocos2d::CCRect>>& out) {
    if (!widget || !widget->isVisible()) return;
    const cocos2d::CCRect box = viewinput::WorldBox(widget);
    const auto* label = dynamic_cast<cocos2d::ui::Label*>(widget);
    const auto* panel = dynamic_cast<cocos2d::ui::Layout*>(widget);
    const bool draws =
        dynamic_cast<cocos2d::ui::ImageView*>(widget) || dynamic_cast<cocos2d::ui::Button*>(widget) ||
        (label && !label->getStringValue().empty()) ||
        (panel && (panel->getBackGroundColorType() != cocos2d::ui::LAYOUT_COLOR_NONE || panel->getBackGroundImage()));
    if (draws && box.size.width > 0 && box.size.height > 0 && box.intersectsRect(clip)) {
      const float left = std::max(box.getMinX(), clip.getMinX()), right = std::min(box.getMaxX(), clip.getMaxX());
      const float low = std::max(box.getMinY(), clip.getMinY()), high = std::min(box.getMaxY(), clip.getMaxY());
      out.emplace_back(widget->getName(), cocos2d::CCRect(left, low, right - left, high - low));
    }
    const cocos2d::CCRect inner = widget->isClippingEnabled() ? box : clip;
    cocos2d::CCArray* children = widget->getChildren();
    if (!children) return;
    for (cocos2d::CCObject* child : children->data()) drawnBoxes(dynamic_cast<cocos2d::ui::Widget*>(child), inner, out);
  }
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
    // The title bar's minimise sign stands out of its light button face in its dark colour.
    auto* minimise = dynamic_cast<cocos2d::ui::Button*>(control("Btn_min"));
    ASSERT_TRUE(minimise && minimise->getTitleRenderer());
    EXPECT_GT(frame.countNear(minimise->getTitleRenderer(), 0x281e3c, 40), 3) << "the '-' is drawn dark";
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
    // The pointer over the third row: its hover light rings that row, inside its height.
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
    step(29);  // the light has grown to its size
    windowtest::Frame frame(m_window.get(), "lobby_room_hover.png");
    EXPECT_NE(frame.colourAt(edge), edgeBefore) << "the light along the row's top";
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

// The operator's notices scroll across the strip under the player's strip; the selection panels
// below it (rooms, the ranked panel), with their way back to the play modes and the mode's title,
// leave it whole in windows of every shape: nothing they draw reaches into the strip's box.
TEST_F(SelectPanelsWindowTest, TheSelectionPanelsLeaveTheNoticeStripClear) {
  auto notice = std::make_unique<MarqueeData>();
  notice->strContent = "<font size='14' color='#FFE08A'>本周末经典场豆子翻倍</font>";
  notice->vecSceneFlag = {10000};
  LMMarqueeDataManager::getInstance()->m_vecMarqueeItem.push_back(std::move(notice));
  openFitted();
  settle();
  cocos2d::ui::Widget* strip = control("Panel_notice_main");
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(strip->isVisible()) << "a notice is shown";
  const cocos2d::CCSize frames[] = {{1280, 720}, {1280, 760}, {1920, 1080}, {1366, 768}, {1024, 768}, {800, 600}};
  const cocos2d::CCRect everywhere(-1e5f, -1e5f, 2e5f, 2e5f);
  std::set<std::string> seen;
  for (int mode = 1; mode <= 2; ++mode) {
    clickOn(modeButton(mode));
    settle();
    for (const char* name : {"Panel_SelectRoom_04", "Panel_SelectRoom_05"}) {
      cocos2d::ui::Widget* panel = control(name);
      if (!panel || !panel->isVisible()) continue;
      seen.insert(name);
      for (const cocos2d::CCSize& f : frames) {
        const std::string at =
            std::to_string(static_cast<int>(f.width)) + "x" + std::to_string(static_cast<int>(f.height));
        cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(f.width, f.height);
        ASSERT_TRUE(lmtest::SendResizeNotice()) << at;
        step(3);
        const cocos2d::CCRect stripBox = viewinput::WorldBox(strip);
        std::vector<std::pair<std::string, cocos2d::CCRect>> drawn;
        drawnBoxes(panel, everywhere, drawn);
        ASSERT_FALSE(drawn.empty()) << name;
        for (const auto& [widget, box] : drawn)
          EXPECT_FALSE(overlaps(box, stripBox))
              << at << " " << name << ": " << widget << " (" << box.getMinX() << "," << box.getMinY() << ")-("
              << box.getMaxX() << "," << box.getMaxY() << ") reaches into the notice strip (" << stripBox.getMinX()
              << "," << stripBox.getMinY() << ")-(" << stripBox.getMaxX() << "," << stripBox.getMaxY() << ")";
      }
      windowtest::Frame frame(m_window.get(), std::string("lobby_strip_over_") + name + ".png");
      clickOn(panel->getOffspringByName("Btn_huanwanfa"));
      settle(120);
    }
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Panel_SelectRoom_04", "Panel_SelectRoom_05"}))
      << "the room and ranked panels were looked at";
}

}  // namespace
}  // namespace lobbyscreen
