// The page control on a fixture layout of the names it looks up, driven by clicks on its
// markers and page buttons injected through the GL view: markers per page, at most five in
// view, the list scrolled to the current one, the jump buttons and the owner's notices.
#include <memory>

#include "Display/Functional/PageCtrl.h"
#include "FunctionalFixture.h"
#include "Source/GUI/CustomListView.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/Label.h"

namespace functionaltest {
namespace {

using cocos2d::ui::Widget;

class PageCtrlTest : public FunctionalFixture {
protected:
  void SetUp() override {
    FunctionalFixture::SetUp();
    lmtest::LayoutBuilder layout(800, 600);
    auto& root = layout.root("Layout", "Panel_Page").size(800, 100).pos(0, 100).anchor(0, 0);
    root.child("CustomListView", "ListView_Page")
        .size(200, 40)
        .pos(300, 30)
        .anchor(0, 0)
        .touch()
        .option("direction", 2)
        .option("itemMargin", 10.0)
        .custom("{}");
    root.child("ImageView", "Img_Page_Item")
        .size(40, 40)
        .pos(40, 30)
        .option("ignoreSize", false)
        .child("Label", "Lab_Page_Index")
        .option("text", "0")
        .option("colorR", 58)
        .option("colorG", 126)
        .option("colorB", 207);
    root.child("Button", "CBtn_Page_Up").size(40, 40).pos(200, 50).touch();
    root.child("Button", "CBtn_Page_Down").size(40, 40).pos(600, 50).touch();
    m_root = load(layout);
    ASSERT_NE(m_root, nullptr);
    m_calls = new Callbacks();
    m_ctrl = std::make_unique<CPageCtrl>(m_root, m_calls, pagechanged_selector(Callbacks::onPage));
  }
  void TearDown() override {
    m_ctrl.reset();
    m_calls->release();
    FunctionalFixture::TearDown();
  }
  cocos2d::ui::CustomListView* list() {
    return dynamic_cast<cocos2d::ui::CustomListView*>(m_root->getChildByName("ListView_Page"));
  }
  Widget* marker(int i) { return list()->getItem(static_cast<unsigned int>(i)); }
  Widget* up() { return m_root->getChildByName("CBtn_Page_Up"); }
  Widget* down() { return m_root->getChildByName("CBtn_Page_Down"); }
  std::string number(int i) {
    return static_cast<cocos2d::ui::Label*>(marker(i)->getChildByName("Lab_Page_Index"))->getStringValue();
  }
  bool selected(int i) { return marker(i)->getChildByName("Lab_Page_Index")->getColor().r == 255; }
  // The percent the list is scrolled to (0 at the first marker).
  float scrolled() {
    const float range = list()->getInnerContainerSize().width - list()->getSize().width;
    return range > 0 ? -list()->getInnerContainer()->getPositionX() / range * 100.f : 0.f;
  }
  void show(int items, int perPage, int page) {
    m_ctrl->setPageInfo(items, perPage);
    m_ctrl->refreshPage(page);
    step();
  }

  Widget* m_root = nullptr;
  Callbacks* m_calls = nullptr;
  std::unique_ptr<CPageCtrl> m_ctrl;
};

TEST_F(PageCtrlTest, AFewPagesShowAllMarkersWithoutButtons) {
  show(25, 10, 0);
  EXPECT_EQ(m_ctrl->getPageCount(), 3);
  ASSERT_EQ(list()->getItems()->count(), 3u);
  EXPECT_EQ(number(0) + number(1) + number(2), "123");
  EXPECT_FLOAT_EQ(list()->getSize().width, 140.f) << "three markers and two margins";
  EXPECT_FLOAT_EQ(list()->getPositionX(), 330.f) << "about the list's old centre (400)";
  EXPECT_FLOAT_EQ(scrolled(), 0.f);
  EXPECT_TRUE(m_root->isVisible());
  EXPECT_FALSE(up()->isVisible());
  EXPECT_FALSE(down()->isVisible());
  EXPECT_TRUE(selected(0));
  EXPECT_FALSE(selected(1));
  EXPECT_FALSE(m_root->getChildByName("Img_Page_Item")->isVisible());
  // A click on the third marker makes it current and tells the owner.
  clickOn(marker(2));
  EXPECT_EQ(m_calls->pages, std::vector<int>{2});
  EXPECT_EQ(m_ctrl->getCurPage(), 2);
  EXPECT_TRUE(selected(2));
  EXPECT_FALSE(selected(0));
  // The current marker again: nobody hears of it.
  clickOn(marker(2));
  EXPECT_EQ(m_calls->pages, std::vector<int>{2});
}

TEST_F(PageCtrlTest, ManyPagesShowFiveMarkersAndJumpFive) {
  show(120, 10, 0);
  ASSERT_EQ(list()->getItems()->count(), 12u);
  EXPECT_FLOAT_EQ(list()->getSize().width, 240.f);
  EXPECT_FLOAT_EQ(scrolled(), 0.f) << "the first five in view";
  EXPECT_FALSE(up()->isVisible());
  EXPECT_TRUE(down()->isVisible());
  clickOn(down());
  EXPECT_EQ(m_calls->pages, std::vector<int>{5});
  EXPECT_TRUE(selected(5));
  EXPECT_TRUE(up()->isVisible());
  EXPECT_NEAR(scrolled(), 3.f / 7 * 100, 0.01);
  // The markers in view are clickable where they show.
  clickOn(marker(3));
  EXPECT_EQ(m_calls->pages.back(), 3);
  clickOn(up());
  EXPECT_EQ(m_calls->pages.back(), 0) << "up from 3 stops at the first page";
  EXPECT_FALSE(up()->isVisible());
  struct Case {
    int page;
    float percent;
  };
  const Case kCases[] = {{1, 0}, {2, 0}, {6, 400.f / 7}, {9, 100}, {10, 100}, {11, 100}};
  for (const Case& c : kCases) {
    m_ctrl->refreshPage(c.page);
    step();
    EXPECT_NEAR(scrolled(), c.percent, 0.01) << c.page;
    EXPECT_EQ(down()->isVisible(), c.page < 11) << c.page;
  }
  m_ctrl->refreshPage(9);
  step();
  clickOn(down());
  EXPECT_EQ(m_calls->pages.back(), 11) << "down from 9 goes to the last page, not 14";
  EXPECT_FALSE(down()->isVisible());
  const size_t heard = m_calls->pages.size();
  // Hidden buttons take no clicks.
  clickOn(down());
  EXPECT_EQ(m_calls->pages.size(), heard);
}

TEST_F(PageCtrlTest, PageCountsDecideTheMarkersAndTheRoot) {
  show(10000, 10, 0);
  ASSERT_EQ(list()->getItems()->count(), 1000u);
  auto* label = static_cast<cocos2d::ui::Label*>(marker(999)->getChildByName("Lab_Page_Index"));
  EXPECT_EQ(label->getStringValue(), "1000");
  EXPECT_FLOAT_EQ(label->getFontSize(), 10.f) << "four digits take the small font";
  show(9990, 10, 0);
  EXPECT_FLOAT_EQ(static_cast<cocos2d::ui::Label*>(marker(0)->getChildByName("Lab_Page_Index"))->getFontSize(), 14.f);
  // One page: the markers' root hides with setPageInfo, and shows again with refreshPage.
  m_ctrl->setPageInfo(7, 10);
  EXPECT_FALSE(m_root->isVisible());
  EXPECT_EQ(m_ctrl->getCurPage(), -1);
  m_ctrl->refreshPage(0);
  EXPECT_TRUE(m_root->isVisible());
  EXPECT_EQ(list()->getItems()->count(), 1u);
  // No items per page: no pages, nothing divided, the root stays hidden.
  for (int perPage : {0, -4}) {
    show(50, perPage, 0);
    EXPECT_EQ(m_ctrl->getPageCount(), 0) << perPage;
    EXPECT_EQ(list()->getItems()->count(), 0u) << perPage;
    EXPECT_FALSE(m_root->isVisible()) << perPage;
  }
  // No items at all.
  show(0, 10, 0);
  EXPECT_FALSE(m_root->isVisible());
}

TEST_F(PageCtrlTest, ChosenPicturesAndTheControlGoingAway) {
  m_ctrl->setItemImages("image/UI/Welfare/page_on.png", "");
  show(120, 10, 1);
  ASSERT_TRUE(down()->isVisible() && up()->isVisible());
  EXPECT_TRUE(selected(1));
  clickOn(marker(0));
  EXPECT_EQ(m_calls->pages, std::vector<int>{0});
  m_ctrl.reset();
  EXPECT_EQ(list()->getItems()->count(), 0u) << "the list is emptied";
  clickOn(down());
  clickOn(up());
  EXPECT_EQ(m_calls->pages, std::vector<int>{0}) << "the buttons no longer reach it";
  // A root without the control's widgets: nothing to build, nothing breaks.
  lmtest::LayoutBuilder layout(800, 600);
  layout.root("Layout", "Panel_Other").size(100, 100);
  Widget* other = load(layout, "ui/other.json");
  CPageCtrl bare(other, m_calls, pagechanged_selector(Callbacks::onPage));
  bare.setPageInfo(100, 10);
  bare.refreshPage(3);
  CPageCtrl none(nullptr, nullptr, nullptr);
  none.setPageInfo(100, 10);
  none.refreshPage(1);
}

}  // namespace
}  // namespace functionaltest
