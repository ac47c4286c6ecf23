// The looping carousel with navigation dots on a fixture layout read by the real reader: the
// run loop's timers driven by the settable clock, engine frames stepped, dots clicked through
// the GL view.
#include <gtest/gtest.h>

#include "LobbyPiecesFixture.h"
#include "Source/Scene/ListViewLoopScrollAndNavigationCtrl.h"
#include "engine/ui/ListView.h"
#include "support/LogCapture.h"

using cocos2d::ui::Widget;

namespace {

class CarouselTest : public scenetest::LobbyPiecesFixture {
protected:
  // A 200 x 100 horizontal list of `pages` pages and a navigation panel with a dot template.
  void build(int pages, const char* currentMark = "Img_dot_on") {
    lmtest::LayoutBuilder layout(800, 600);
    // Anchored at its corner as the client's root layouts are: the reader centres an
    // unanchored widget on its position.
    auto& root = layout.root("Layout", "root").size(800, 600).anchor(0, 0);
    auto& list = root.child("ListView", "ListView_Banner").size(200, 100).pos(100, 300).option("direction", 2);
    for (int i = 0; i < pages; ++i) list.child("Layout", "Page_" + std::to_string(i)).size(200, 100).touch();
    auto& nav = root.child("Layout", "Panel_Navigation").size(100, 20).pos(100, 250);
    auto& dot = nav.child("Layout", "Panel_Dot_Template").size(20, 20);
    dot.child("Layout", "Img_dot_off").size(20, 20);
    dot.child("Layout", "Img_dot_on").size(20, 20);
    m_root = load(layout);
    ASSERT_NE(m_root, nullptr);
    m_list = dynamic_cast<cocos2d::ui::ListView*>(m_root->getChildByName("ListView_Banner"));
    ASSERT_NE(m_list, nullptr);
    m_nav = m_root->getChildByName("Panel_Navigation");
    m_template = m_nav->getChildByName("Panel_Dot_Template");
    m_template->retain();  // the row of dots takes its place in the panel
    m_ctrl = new ListViewLoopScrollAndNavigationCtrl();
    m_ctrl->setListView(m_list, pages);
    m_ctrl->initNavigation(m_nav, m_template, 10, "Img_dot_off", currentMark);
    m_ctrl->selectPage(0);
    m_ctrl->startLoopScrollAction();
  }
  void TearDown() override {
    if (m_ctrl) m_ctrl->release();
    if (m_template) m_template->release();
    LobbyPiecesFixture::TearDown();
  }
  // The page the list shows: its content's offset in page widths.
  float shownPage() const { return -m_list->getInnerContainer()->getPositionX() / 200.f; }
  // The lit dot, or -1 when none or more than one is lit.
  int litDot() const {
    int lit = -1;
    const auto& dots = m_ctrl->getDots();
    for (size_t i = 0; i < dots.size(); ++i) {
      const bool on = dots[i]->getChildByName("Img_dot_on")->isVisible();
      if (on == dots[i]->getChildByName("Img_dot_off")->isVisible()) return -2;
      if (on) {
        if (lit != -1) return -1;
        lit = static_cast<int>(i);
      }
    }
    return lit;
  }

  Widget* m_root = nullptr;
  cocos2d::ui::ListView* m_list = nullptr;
  Widget* m_nav = nullptr;
  Widget* m_template = nullptr;
  ListViewLoopScrollAndNavigationCtrl* m_ctrl = nullptr;
};

TEST_F(CarouselTest, FourPagesAdvanceEveryThreeSecondsAndLoopBackWithoutAJump) {
  build(4);
  EXPECT_FALSE(m_list->isTouchEnabled()) << "the list cannot be dragged";
  EXPECT_TRUE(m_list->isTouchChildrenOnly());
  ASSERT_EQ(m_ctrl->getDots().size(), 3u) << "one dot per real page";
  EXPECT_TRUE(m_nav->isVisible());
  EXPECT_FALSE(m_template->isVisible());
  EXPECT_EQ(litDot(), 0);

  advance(2900);
  EXPECT_EQ(shownPage(), 0.f);
  advance(600);  // 3.5 s: the half-second scroll to page 1 is over
  EXPECT_NEAR(shownPage(), 1.f, 1e-3);
  EXPECT_EQ(litDot(), 1);
  advance(3000);  // 6.5 s
  EXPECT_NEAR(shownPage(), 2.f, 1e-3);
  EXPECT_EQ(litDot(), 2);
  advance(2500);  // 9 s: the copy of the first page scrolls in, the first dot is lit already
  EXPECT_EQ(litDot(), 0);
  EXPECT_EQ(m_ctrl->getCurrentIndex(), 0);
  EXPECT_NE(m_ctrl->getWrapTimer(), 0u);
  advance(500);  // 9.5 s: the copy shows
  EXPECT_NEAR(shownPage(), 3.f, 1e-3);
  advance(100);  // 9.6 s: the real first page, at once
  EXPECT_EQ(shownPage(), 0.f);
  EXPECT_FALSE(m_list->isAutoScrolling());
  EXPECT_EQ(m_ctrl->getWrapTimer(), 0u);
  EXPECT_EQ(litDot(), 0);
  advance(2900);  // 12.5 s: the loop goes on from the first page
  EXPECT_NEAR(shownPage(), 1.f, 1e-3);
}

TEST_F(CarouselTest, AClickOnADotScrollsToItsPageAndTheNextAdvanceGoesOnFromThere) {
  build(4);
  advance(1000);
  clickOn(m_ctrl->getDots()[2]);
  EXPECT_EQ(m_ctrl->getCurrentIndex(), 2);
  EXPECT_EQ(litDot(), 2);
  EXPECT_LT(shownPage(), 2.f) << "scrolling, not jumping";
  step(10);  // the click's pause and these frames make half a second
  EXPECT_NEAR(shownPage(), 2.f, 1e-3);
  advance(2000);  // 3 s: on to the copy, then back to the first page
  EXPECT_EQ(litDot(), 0);
  advance(600);
  EXPECT_EQ(shownPage(), 0.f);
}

TEST_F(CarouselTest, OnePageRunsNoTimerAndHidesTheDots) {
  build(1);
  EXPECT_EQ(m_ctrl->getDots().size(), 1u);
  EXPECT_FALSE(m_nav->isVisible());
  EXPECT_EQ(m_ctrl->getAdvanceTimer(), 0u);
  EXPECT_EQ(NOVA::LMRunLoop::GetInstance()->TimerCount(), 0u);
  advance(4000);
  EXPECT_EQ(shownPage(), 0.f);
}

TEST_F(CarouselTest, StoppingOrDestroyingTheCarouselEndsBothTimersAndTheDotsGoDeaf) {
  build(4);
  advance(9000);
  ASSERT_NE(m_ctrl->getWrapTimer(), 0u);
  m_ctrl->stopLoopScrollAction();
  EXPECT_EQ(m_ctrl->getAdvanceTimer(), 0u);
  EXPECT_EQ(m_ctrl->getWrapTimer(), 0u);
  m_ctrl->startLoopScrollAction();
  advance(1000);
  Widget* dot = m_ctrl->getDots()[1];
  m_ctrl->release();
  m_ctrl = nullptr;
  NOVA::LMRunLoop::GetInstance()->RunTimers();
  EXPECT_EQ(NOVA::LMRunLoop::GetInstance()->TimerCount(), 0u);
  advance(6000);
  clickOn(dot);  // reaches nothing
  EXPECT_TRUE(m_nav->isVisible());
}

TEST_F(CarouselTest, ADotWithoutAMarkIsLoggedAndItsOtherMarkStillFollows) {
  lmtest::LogCapture log;
  build(3, "Img_dot_lit");
  EXPECT_TRUE(log.contains("[SHOW_CTRL]: node not valid! --> Img_dot_lit"));
  const auto& dots = m_ctrl->getDots();
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_FALSE(dots[0]->getChildByName("Img_dot_off")->isVisible());
  EXPECT_TRUE(dots[1]->getChildByName("Img_dot_off")->isVisible());
  EXPECT_EQ(dots[0]->getPositionX() + 20 + 10, dots[1]->getPositionX()) << "a row 10 apart";
}

}  // namespace
