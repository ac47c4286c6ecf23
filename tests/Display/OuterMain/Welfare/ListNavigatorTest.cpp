// The page navigator on the draw section's shipped layout: pages from the item count, the dot
// row and the buttons per page, the scroll percentage of each page, and the owner told of every
// page chosen by a dot or a button, also the page already shown.
#include <gtest/gtest.h>

#include <vector>

#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/Welfare/ListViewNavigationCtrl.h"
#include "Display/OuterMain/Welfare/WelfareScreen.h"

namespace welfarescreen {
namespace {

// The owner's side: the pages it was told of.
class PageOwner : public cocos2d::CCObject {
public:
  static void onPage(cocos2d::CCObject* target, int page) { static_cast<PageOwner*>(target)->pages.push_back(page); }
  std::vector<int> pages;
};

class ListNavigatorTest : public WelfareScreenFixture {
protected:
  void SetUp() override {
    WelfareScreenFixture::SetUp();
    part = CWidgetCache::getInstance()->createWidgetFromJsonFile(NDisplay::CRecipientWelfareDuobao::kLayoutPath);
    ASSERT_NE(part, nullptr);
    part->setVisible(true);
    lobby()->getBody(2)->addChild(part);
    view = dynamic_cast<cocos2d::ui::ListView*>(part->getOffspringByName("ListView_Container"));
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    delete nav;
    WelfareScreenFixture::TearDown();
  }
  // `count` items of `width` in the list, the navigator built as the section builds it.
  void build(int count, float width = 212.0f) {
    view->removeAllItems();
    cocos2d::ui::Widget* holder = part->getChildByName("Pnl_DuoBaoPlaceHolder");
    for (int i = 0; i < count; ++i) {
      cocos2d::ui::Widget* item = holder->clone();
      item->setVisible(true);
      item->setSize(cocos2d::CCSize(width, 300));
      view->pushBackCustomItem(item);
    }
    delete nav;
    nav = new ListViewNavigationCtrl();
    nav->setListView(view, 4, count);
    nav->setPageButtons(part->getOffspringByName("CBtn_PageUp"), part->getOffspringByName("CBtn_PageDown"));
    nav->buildDots(part->getOffspringByName("Pnl_Navigation"), part->getChildByName("Pnl_dot_Template"), 10,
                   "Img_dot_off", "Img_dot_on");
    nav->setPageChangedCallback(&owner, &PageOwner::onPage);
    nav->selectPage(0, true);
    runFor(0.6f);
  }
  float scrolled() {
    const float extent = view->getInnerContainerSize().width - view->getSize().width;
    return extent <= 0 ? 0.0f : -view->getInnerContainer()->getPositionX() / extent * 100.0f;
  }

  cocos2d::ui::Widget* part = nullptr;
  cocos2d::ui::ListView* view = nullptr;
  ListViewNavigationCtrl* nav = nullptr;
  PageOwner owner;
};

TEST_F(ListNavigatorTest, PagesDotsAndButtonsFollowTheItemCount) {
  struct Case {
    int items;
    int pages;
    bool dots;
    bool next;
  };
  const Case cases[] = {{8, 2, true, true}, {4, 1, false, false}, {1, 1, false, false}, {0, 0, false, false}};
  for (const Case& c : cases) {
    build(c.items);
    EXPECT_EQ(nav->getPageCount(), c.pages) << c.items;
    EXPECT_EQ(nav->getDots().size(), static_cast<size_t>(c.pages)) << c.items;
    EXPECT_EQ(part->getOffspringByName("Pnl_Navigation")->isVisible(), c.dots) << c.items;
    EXPECT_FALSE(part->getOffspringByName("CBtn_PageUp")->isVisible()) << c.items;
    EXPECT_EQ(part->getOffspringByName("CBtn_PageDown")->isVisible(), c.next) << c.items;
    EXPECT_EQ(nav->currentPage(), c.pages > 0 ? 0 : -1) << c.items;
  }
}

TEST_F(ListNavigatorTest, TheButtonsAndDotsScrollByViewWidthsAndTellTheOwner) {
  // Ten items of a quarter view: three pages, the last one short of a view.
  build(10, 212.0f);
  owner.pages.clear();
  tap(part->getOffspringByName("CBtn_PageDown"));
  runFor(0.6f);
  EXPECT_EQ(nav->currentPage(), 1);
  EXPECT_NEAR(scrolled(), 848.0f / (10 * 212.0f - 848.0f) * 100.0f, 0.5f);
  tap(part->getOffspringByName("CBtn_PageDown"));
  runFor(0.6f);
  EXPECT_EQ(nav->currentPage(), 2);
  EXPECT_NEAR(scrolled(), 100.0f, 0.5f) << "the last page is the end of the list";
  EXPECT_FALSE(part->getOffspringByName("CBtn_PageDown")->isVisible());
  tap(nav->getDots()[2]);
  tap(part->getOffspringByName("CBtn_PageUp"));
  runFor(0.6f);
  EXPECT_EQ(owner.pages, (std::vector<int>{1, 2, 2, 1})) << "the dot of the page shown tells again";
  // Past the last page every dot is off and the list stands at its end.
  nav->selectPage(7, false);
  runFor(0.6f);
  EXPECT_EQ(nav->currentPage(), -1);
  EXPECT_NEAR(scrolled(), 100.0f, 0.5f);
}

TEST_F(ListNavigatorTest, AListNoWiderThanItsViewDoesNotScroll) {
  build(3, 100.0f);
  nav->selectPage(1, false);
  runFor(0.6f);
  EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionX(), 0.0f);
}

}  // namespace
}  // namespace welfarescreen
