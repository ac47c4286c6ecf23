// The recycling list on the fixture rank panel: its first fill, the rows recycled while the wheel
// and the scroll bar move it, the held range's ends, loading rows, and the answers it shows
// (rows, the no-item tip, the loading animation and the failure panel with its retry button).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ListFixture.h"

namespace {

using cocos2d::ui::Widget;
using listtest::kRowHeight;
using listtest::kViewHeight;
using listtest::RankPage;

class ScrollListTest : public listtest::ListFixture {
protected:
  // The distance the content is scrolled from its top.
  float scrolled() const { return innerY() - (kViewHeight - m_view->getInnerContainerSize().height); }
  // Every row's top edge is where its position puts it.
  void expectRowsInPlace() const {
    for (Widget* row : rows())
      EXPECT_FLOAT_EQ(topInView(row), kViewHeight - (static_cast<float>(row->getTag()) * kRowHeight - scrolled()))
          << "row " << row->getTag();
  }
  // The loading animation for 2 s, then the failure panel in its place; the panel, or null.
  Widget* failurePanelAfterTwoSeconds() {
    EXPECT_TRUE(m_controller->isLoadingShown());
    runSeconds(1.9f);
    EXPECT_EQ(m_controller->getLoadFailTips(), nullptr);
    runSeconds(0.2f);
    EXPECT_FALSE(m_controller->isLoadingShown());
    Widget* failed = m_controller->getLoadFailTips();
    EXPECT_TRUE(failed && failed->isVisible());
    return failed;
  }
  static std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
  }
};

TEST_F(ScrollListTest, TheFirstFillShowsOnlyTheRowsInViewFromTheOpeningRow) {
  makeList();
  EXPECT_EQ(m_controller->getAdapter()->getShowItemNum(), 8) << "7 whole rows and a part";
  EXPECT_TRUE(m_controller->isEmpty());
  m_controller->initDatas();
  EXPECT_TRUE(m_controller->isLoadingShown());
  EXPECT_EQ(m_list->take(), std::vector<std::string>({"-1+30"})) << "the first page around the player";
  m_list->deliver(*RankPage(1, 30, 3000, 0));
  step();
  EXPECT_FALSE(m_controller->isLoadingShown());
  EXPECT_FALSE(m_noItem->isVisible());
  EXPECT_FLOAT_EQ(m_view->getInnerContainerSize().height, 3000 * kRowHeight) << "the whole list's height";
  EXPECT_EQ(tags(), range(0, 7));
  EXPECT_FLOAT_EQ(topInView(rowAt(0)), kViewHeight);
  expectRowsInPlace();
  for (Widget* row : rows()) EXPECT_EQ(row->getUserDataInt(), 0u) << "data rows";

  // The player's own row (rank 20, position 19) opens in the middle of the view.
  m_controller->release();
  makeList();
  m_controller->initDatas();
  m_list->deliver(*RankPage(1, 30, 3000, 20));
  step();
  EXPECT_EQ(tags(), range(15, 22));
  EXPECT_FLOAT_EQ(topInView(rowAt(15)), kViewHeight);
  expectRowsInPlace();
}

TEST_F(ScrollListTest, WheelAndBarScrollingRecyclesTheRowsThatLeft) {
  makeList();
  openWith(1, 30, 3000, 0);
  m_list->take();
  ScrollViewItemPool* pool = m_controller->getItemPool();
  wheelOver(-1);  // three rows down: row 2's lower edge on the view's top
  EXPECT_FLOAT_EQ(scrolled(), 3 * kRowHeight);
  EXPECT_EQ(tags(), range(2, 10));
  expectRowsInPlace();
  // From now on the rows that leave come back for the rows that come in.
  const size_t made = rows().size() + pool->count();
  EXPECT_LE(made, 9u) << "the rows in or touching the view";
  wheelOver(-1);
  wheelOver(-1);
  const cocos2d::CCPoint thumb =
      m_view->getThumb()->convertToWorldSpace(cocos2d::CCPoint(5, m_view->getThumb()->getContentSize().height / 2));
  press(thumb.x, thumb.y);
  moveTo(thumb.x, thumb.y - kRowHeight);
  release(thumb.x, thumb.y - kRowHeight);
  step();
  EXPECT_FLOAT_EQ(scrolled(), 10 * kRowHeight) << "three wheel steps and the bar dragged by a row";
  EXPECT_EQ(tags(), range(9, 17));
  expectRowsInPlace();
  EXPECT_EQ(rows().size() + pool->count(), made) << "no row was made";
  EXPECT_EQ(pool->countOf(kListViewTypeData), pool->count());
  // Back up: the same rows again.
  for (int i = 0; i < 4; ++i) wheelOver(1);
  EXPECT_FLOAT_EQ(scrolled(), 0.f);
  EXPECT_EQ(tags(), range(0, 7));
  expectRowsInPlace();
  EXPECT_EQ(rows().size() + pool->count(), made);
  EXPECT_EQ(m_list->take(), std::vector<std::string>({"31+30"})) << "the next page, once, on the first step down";
}

TEST_F(ScrollListTest, TheHeldRangesEndsSnapBackLoadARowAndAskForTheNeighbouringPage) {
  makeList();
  openWith(1, 30, 3000, 0);
  m_list->take();
  const float height = m_view->getInnerContainerSize().height;
  // Down past the 30 held rows: the last one's lower edge stays on the view's bottom.
  for (int i = 0; i < 9; ++i) wheelOver(-1);
  EXPECT_FLOAT_EQ(innerY(), 30 * kRowHeight - height);
  EXPECT_EQ(tags(), range(22, 30));
  Widget* loading = rowAt(30);
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(m_controller->getAdapter()->isLoadingItem(loading));
  EXPECT_EQ(static_cast<int>(loading->getUserDataInt()), kListViewTypeLoadingAfter);
  EXPECT_FLOAT_EQ(topInView(loading), 0.f);
  EXPECT_EQ(m_list->take(), std::vector<std::string>({"31+30"}));
  // The next page comes: the rows are rebuilt where they stood and scrolling goes on.
  m_list->deliver(*RankPage(31, 30, 3000, 0));
  step();
  EXPECT_EQ(tags(), range(22, 29));
  EXPECT_FLOAT_EQ(m_view->getInnerContainerSize().height, height);
  expectRowsInPlace();
  wheelOver(-1);
  EXPECT_EQ(tags(), range(24, 32));

  // Up past the first held row of a page far down the list.
  m_controller->release();
  makeList();
  openWith(1486, 30, 3000, 1500);  // held 1485 .. 1514, the player at 1499
  m_list->take();
  EXPECT_EQ(tags(), range(1495, 1502));
  for (int i = 0; i < 4; ++i) wheelOver(1);
  EXPECT_FLOAT_EQ(topInView(rowAt(1485)), kViewHeight) << "the first held row's top meets the view's top";
  EXPECT_EQ(m_list->take(), std::vector<std::string>({"1456+30"}));
  EXPECT_EQ(rowAt(1484), nullptr);
}

TEST_F(ScrollListTest, HeldRowsShorterThanTheViewPutTheContentAtItsBottomOnEveryScroll) {
  makeList();
  openWith(1, 3, 3000, 0);
  EXPECT_EQ(tags(), range(0, 3)) << "three rows and the loading row after them";
  EXPECT_TRUE(m_controller->getAdapter()->isLoadingItem(rowAt(3)));
  wheelOver(-1);
  EXPECT_FLOAT_EQ(innerY(), 0.f);
}

TEST_F(ScrollListTest, OnlyAnAnswerSizesTheInnerContainer) {
  makeList();
  openWith(1, 30, 3000, 0);
  for (int i = 0; i < 6; ++i) wheelOver(-1);
  m_controller->refreshAllItems();
  EXPECT_FLOAT_EQ(m_view->getInnerContainerSize().height, 3000 * kRowHeight);
  EXPECT_EQ(tags(), range(0, 7)) << "rebuilt from the opening row";
  m_list->deliver(*RankPage(1, 30, 3100, 0));
  step();
  EXPECT_FLOAT_EQ(m_view->getInnerContainerSize().height, 3100 * kRowHeight);
}

TEST_F(ScrollListTest, AnswersShowTheNoItemTipTheFailurePanelAndItsRetry) {
  makeList();
  openWith(1, 30, 3000, 0);
  // A failed page while rows are shown changes nothing.
  m_list->fail();
  runSeconds(2.5f);
  EXPECT_EQ(tags(), range(0, 7));
  EXPECT_FALSE(m_controller->isLoadingShown());
  EXPECT_EQ(m_controller->getLoadFailTips(), nullptr);
  // An empty list: no rows and the tip.
  m_list->deliver(*RankPage(1, 0, 0, 0));
  step();
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(m_noItem->isVisible());
  EXPECT_GT(m_controller->getItemPool()->count(), 0u);

  // A failure while empty: the loading animation for 2 s, then the failure panel.
  m_list->fail();
  Widget* failed = failurePanelAfterTwoSeconds();
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->getParent(), m_loading);
  // Retry asks again.
  m_clock.advance(1000);
  m_list->take();
  clickOn(failed->getOffspringByName(LMScrollViewController::kReloadButton));
  EXPECT_TRUE(m_controller->isLoadingShown());
  EXPECT_FALSE(failed->isVisible());
  EXPECT_EQ(m_list->take(), std::vector<std::string>({"-1+30"}));
  m_list->deliver(*RankPage(1, 30, 3000, 0));
  step();
  EXPECT_EQ(tags(), range(0, 7));
  EXPECT_FALSE(m_noItem->isVisible());

  // The rank unit's failure event while empty leads to the panel too.
  m_controller->release();
  makeList();
  m_controller->initDatas();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_RANK_INFO_RSP_FAIL, nullptr);
  runSeconds(2.1f);
  ASSERT_NE(m_controller->getLoadFailTips(), nullptr);
  EXPECT_TRUE(m_controller->getLoadFailTips()->isVisible());
}

// A request that cannot go (no connection) gets no answer: an empty list fails after 2 s as a
// failed answer does, and its retry asks again once the connection is back.
TEST_F(ScrollListTest, ARequestThatCannotGoShowsTheFailurePanelAndItsRetry) {
  makeList();
  m_list->sendResult = -1;
  m_controller->initDatas();
  step();
  EXPECT_TRUE(m_list->take().empty());
  Widget* failed = failurePanelAfterTwoSeconds();
  ASSERT_NE(failed, nullptr);
  // A retry that cannot go either fails again.
  clickOn(failed->getOffspringByName(LMScrollViewController::kReloadButton));
  EXPECT_TRUE(m_controller->isLoadingShown());
  EXPECT_FALSE(failed->isVisible());
  runSeconds(2.1f);
  EXPECT_TRUE(failed->isVisible());
  EXPECT_FALSE(m_controller->isLoadingShown());
  // Connected again: the retry asks and its answer shows the rows.
  m_list->sendResult = 0;
  clickOn(failed->getOffspringByName(LMScrollViewController::kReloadButton));
  EXPECT_EQ(m_list->take(), std::vector<std::string>({"-1+30"}));
  m_list->deliver(*RankPage(1, 30, 3000, 0));
  runSeconds(2.1f);
  EXPECT_EQ(tags(), range(0, 7));
  EXPECT_FALSE(failed->isVisible());
  EXPECT_FALSE(m_controller->isLoadingShown());
}

TEST_F(ScrollListTest, UnregisteredListsHearNoAnswerAndShowAndHideWithTheirTab) {
  makeList();
  m_controller->unregisterEvents();
  EXPECT_FALSE(m_controller->isEventsRegistered());
  m_controller->initDatas();
  m_list->deliver(*RankPage(1, 30, 3000, 0));
  step();
  EXPECT_TRUE(rows().empty());
  m_controller->hideList();
  EXPECT_FALSE(m_view->isVisible());
  EXPECT_FALSE(m_loading->isVisible());
  m_controller->showList();
  EXPECT_TRUE(m_view->isVisible());
  m_controller->registerEvents();
  m_list->deliver(*RankPage(1, 30, 3000, 0));
  step();
  EXPECT_EQ(tags(), range(0, 7));
  // A changed background or a finished resize asks the view for a fresh capture behind it.
  for (int id : {LM_EV_UI_BACKGROUND_DID_CHANGED, LM_EV_LOCAL_UI_RESIZE_FINISH}) {
    m_view->setTranslucentBorderDirty(false);
    CEventManager::GetInstancePtr()->SendEvent(id, nullptr);
    EXPECT_TRUE(m_view->isTranslucentBorderDirty()) << id;
  }
}

}  // namespace
