// The rank lists' adapters on the fixture panel: when an opening asks the server and when it
// shows the records held, where the list opens, and which rows positions get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListFixture.h"
#include "Source/Scene/ListUIController/CompetitiveRankItem.h"
#include "Source/Scene/ListUIController/WinRoundRankItem.h"

namespace {

using cocos2d::ui::Widget;
using listtest::RankPage;

class RankListAdapterTest : public listtest::ListFixture {
protected:
  void TearDown() override {
    outer()->m_bCompetitiveRankDirty = false;
    outer()->m_bWinRoundRankDirty = false;
    ListFixture::TearDown();
  }
  static LMOuterGameData* outer() { return store()->getOuterGameData(); }
  // A second opening of the list, a second after the first.
  void reopen() {
    m_clock.advance(1000);
    m_controller->unregisterEvents();
    m_controller->registerEvents();
    m_controller->initDatas();
    step();
  }
};

TEST_F(RankListAdapterTest, AnOpeningAsksTheServerUnlessTheHeldRecordsStillServe) {
  struct Case {
    const char* what;
    bool winRound;
    bool firstRequest;
    bool dirty;
    int ownRank;  // in the held page 1 .. 30; 0: not on it
    bool asks;
  } cases[] = {
      {"first opening, ranked", false, true, false, 10, true},
      {"first opening, win-round", true, true, false, 10, true},
      {"held, clean, own row inside", false, false, false, 10, false},
      {"held, clean, own row inside, win-round", true, false, false, 10, false},
      {"a finished game made it dirty", false, false, true, 10, true},
      {"a finished game made it dirty, win-round", true, false, true, 10, true},
      {"no own row", false, false, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeList(c.winRound);
    openWith(1, 30, 3000, c.ownRank);
    m_list->take();
    if (c.winRound)
      WinRoundRankListAdapter::setFirstRequestPending(c.firstRequest);
    else
      CompetitiveScoreRankListAdapter::setFirstRequestPending(c.firstRequest);
    (c.winRound ? outer()->m_bWinRoundRankDirty : outer()->m_bCompetitiveRankDirty) = c.dirty;
    m_controller->refreshAllItems();
    reopen();
    if (c.asks) {
      EXPECT_EQ(m_list->take(), std::vector<std::string>({"-1+30"}));
      EXPECT_EQ(m_list->getItemCount(), 0u) << "held records cleared";
      EXPECT_FALSE(c.winRound ? WinRoundRankListAdapter::isFirstRequestPending()
                              : CompetitiveScoreRankListAdapter::isFirstRequestPending());
      EXPECT_FALSE(c.winRound ? outer()->m_bWinRoundRankDirty : outer()->m_bCompetitiveRankDirty);
    } else {
      EXPECT_TRUE(m_list->take().empty());
      EXPECT_EQ(m_list->getItemCount(), 30u);
      EXPECT_FALSE(rows().empty()) << "rebuilt from the held records at once";
      EXPECT_FALSE(m_controller->isLoadingShown());
    }
    m_controller->release();
    m_controller = nullptr;
  }
}

TEST_F(RankListAdapterTest, ARefusedRequestKeepsTheRecordsAndTheFlags) {
  makeList();
  openWith(1, 30, 3000, 10);
  m_list->take();
  outer()->m_bCompetitiveRankDirty = true;
  // Within a second of the first request the same start is refused.
  EXPECT_FALSE(m_controller->getAdapter()->getDatas());
  EXPECT_TRUE(m_list->take().empty());
  EXPECT_EQ(m_list->getItemCount(), 30u);
  EXPECT_TRUE(outer()->m_bCompetitiveRankDirty);
}

// An opening whose request repeats one sent less than a second before shows the records that
// request brought instead of spinning until the next page: the lobby fetches the hidden tab's
// list ahead, and a player without a rank re-asks on every opening.
TEST_F(RankListAdapterTest, AnOpeningWithinASecondOfTheSameRequestShowsWhatItBrought) {
  struct Case {
    const char* what;
    bool winRound;
    bool fetchedAhead;  // asked and answered while the list's events were not registered
    int ownRank;
  } cases[] = {
      {"win-round tab opened right after the list was fetched ahead", true, true, 10},
      {"ranked tab opened right after the list was fetched ahead", false, true, 10},
      {"no own row, the list opened again at once", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeList(c.winRound);
    if (c.fetchedAhead) {
      m_controller->unregisterEvents();
      (c.winRound ? WinRoundRankListAdapter::setFirstRequestPending
                  : CompetitiveScoreRankListAdapter::setFirstRequestPending)(true);
      EXPECT_TRUE(m_list->reqData(true));
      m_list->deliver(*RankPage(1, 30, 3000, c.ownRank));
      step();
      EXPECT_TRUE(rows().empty());
    } else {
      openWith(1, 30, 3000, c.ownRank);
      m_controller->unregisterEvents();
    }
    EXPECT_EQ(m_list->take(), std::vector<std::string>({"-1+30"}));
    // The tab is shown as the panels show it, in the same second.
    m_controller->showList();
    m_controller->registerEvents();
    m_controller->initDatas();
    step();
    EXPECT_TRUE(m_list->take().empty()) << "the same request is not repeated within the second";
    EXPECT_EQ(m_list->getItemCount(), 30u);
    EXPECT_FALSE(m_controller->isLoadingShown());
    EXPECT_FALSE(m_noItem->isVisible());
    EXPECT_GE(rows().size(), 7u) << "the view is filled with the held rows";
    m_controller->release();
    m_controller = nullptr;
  }
  CompetitiveScoreRankListAdapter::setFirstRequestPending(false);
  WinRoundRankListAdapter::setFirstRequestPending(false);
}

TEST_F(RankListAdapterTest, TheListOpensWithTheOwnRowInTheMiddleOfTheHeldRange) {
  struct Case {
    int ownRank;
    int top;
  } cases[] = {{51, 47}, {59, 53}, {2, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ownRank);
    makeList();
    m_controller->initDatas();
    m_list->deliver(*RankPage(1, 30, 3000, c.ownRank));
    m_list->deliver(*RankPage(31, 30, 3000, c.ownRank));
    LMScrollViewAdapterBase* adapter = m_controller->getAdapter();
    adapter->setShowItemNum(7);
    EXPECT_EQ(adapter->getFirstTimeShowTopItemViewPos(), c.top);
    m_controller->release();
    m_controller = nullptr;
  }
}

// A reply that names the list's size but carries no entry (its last rank before its first)
// leaves the fresh window empty: the list opens at its start with a loading row, and scrolling
// asks for the first page.
TEST_F(RankListAdapterTest, AReplyWithoutEntriesOpensTheListAtItsStartWithALoadingRow) {
  for (bool winRound : {false, true}) {
    SCOPED_TRACE(winRound);
    makeList(winRound);
    openWith(1, 0, 100, 0);
    EXPECT_EQ(m_list->take(), std::vector<std::string>({"-1+30"}));
    EXPECT_EQ(m_list->getItemCount(), 0u);
    EXPECT_FALSE(m_controller->isLoadingShown());
    ASSERT_EQ(tags(), std::vector<int>({0}));
    EXPECT_EQ(rowAt(0)->getDescription(), "LoadingTipsItem");
    EXPECT_FLOAT_EQ(topInView(rowAt(0)), m_view->getSize().height) << "at the top of the view";
    EXPECT_FLOAT_EQ(innerY(), m_view->getSize().height - m_view->getInnerContainerSize().height);
    wheelOver(-1);
    EXPECT_EQ(m_list->take(), std::vector<std::string>({"1+30"}));
    m_list->deliver(*RankPage(1, 30, 100, 0));
    step();
    EXPECT_EQ(tags().empty() ? -1 : tags().front(), 0);
    EXPECT_EQ(rowAt(0) ? rowAt(0)->getDescription() : std::string(),
              winRound ? "WinRoundRankItem" : "CompetitiveRankItem");
    m_controller->release();
    m_controller = nullptr;
  }
}

TEST_F(RankListAdapterTest, PositionsGetRankRowsLoadingRowsOrNothing) {
  for (bool winRound : {false, true}) {
    SCOPED_TRACE(winRound);
    makeList(winRound);
    m_controller->initDatas();
    m_list->deliver(*RankPage(11, 30, 100, 0));  // held 10 .. 39 of 100
    LMScrollViewAdapterBase* adapter = m_controller->getAdapter();
    struct Case {
      int pos;
      int type;
      const char* row;  // the row made for it, "" for none
    } cases[] = {
        {10, kListViewTypeData, winRound ? "WinRoundRankItem" : "CompetitiveRankItem"},
        {39, kListViewTypeData, winRound ? "WinRoundRankItem" : "CompetitiveRankItem"},
        {9, kListViewTypeLoadingBefore, "LoadingTipsItem"},
        {40, kListViewTypeLoadingAfter, "LoadingTipsItem"},
        {100, kListViewTypeData, ""},
        {250, kListViewTypeData, ""},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.pos);
      EXPECT_EQ(adapter->getItemViewType(c.pos), c.type);
      Widget* row = adapter->createItemView(c.pos);
      EXPECT_EQ(row ? row->getDescription() : std::string(), c.row);
      if (!row) continue;
      EXPECT_EQ(row->getTag(), c.pos);
      EXPECT_EQ(static_cast<int>(row->getUserDataInt()), c.type);
      EXPECT_EQ(adapter->isLoadingItem(row), c.type != kListViewTypeData);
      if (auto* loading = dynamic_cast<LoadingTipsItem*>(row)) {
        ASSERT_NE(loading->getPlaceholder(), nullptr);
        EXPECT_EQ(loading->getPlaceholder()->nViewIndex, c.pos);
        EXPECT_GT(loading->getSize().height, 0.f) << "sized by its animation";
        // Bound again to another position, it owns a new placeholder.
        adapter->bindItemData(loading, 45);
        EXPECT_EQ(loading->getTag(), 45);
        EXPECT_EQ(loading->getPlaceholder()->nViewIndex, 45);
        EXPECT_EQ(loading->getPlaceholder()->nViewType, kListViewTypeLoadingAfter);
      }
    }
    m_controller->release();
    m_controller = nullptr;
  }
}

TEST_F(RankListAdapterTest, WithoutADataManagerThereIsNothing) {
  CompetitiveScoreRankListAdapter adapter(rowModelNamed("Panel_Ranking01_main"), nullptr, nullptr);
  EXPECT_FALSE(adapter.getDatas());
  EXPECT_EQ(adapter.getItemTotalNum(), 0);
  EXPECT_EQ(adapter.createItem(0), nullptr);
  EXPECT_EQ(adapter.getFirstTimeShowTopItemViewPos(), 0);
}

}  // namespace
