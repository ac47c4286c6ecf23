// The treasure-draw section as the player pages through it: the list asked for when the page
// shows, the cells, separators and placeholders of a reply, the page dots and buttons, the state
// tabs jumping to their group's first page, the update reply redrawing the cells in place, the
// refresh timer the server's interval sets, and the loading time-out, failure and retry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Display/OuterMain/Welfare/ListViewNavigationCtrl.h"
#include "Display/OuterMain/Welfare/RecipientWelfareDuobaoDetail.h"
#include "Display/OuterMain/Welfare/WelfareDuobaoItem.h"
#include "Display/OuterMain/Welfare/WelfareScreen.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace welfarescreen {
namespace {

class DuobaoListTest : public WelfareScreenFixture {
protected:
  // The list's items as "cell ID.PERIOD", "sep" and "hold".
  std::vector<std::string> items() {
    std::vector<std::string> out;
    cocos2d::ui::ListView* view = list();
    cocos2d::CCArray* all = view ? view->getItems() : nullptr;
    for (unsigned int i = 0; all && i < all->count(); ++i) {
      auto* w = static_cast<cocos2d::ui::Widget*>(all->objectAtIndex(i));
      if (auto* cell = dynamic_cast<CWelfareDuobaoItem*>(w))
        out.push_back("cell " + std::to_string(cell->getDuobaoInfo().iDuobaoID) + "." +
                      std::to_string(cell->getDuobaoInfo().dwCurPeriod) + " key " +
                      std::to_string(cell->getUserDataInt()));
      else if (w->getName() == "Img_Segmentation")
        out.push_back("sep");
      else if (w->getName() == "Pnl_DuoBaoPlaceHolder")
        out.push_back("hold");
      else
        out.push_back("? " + w->getName());
    }
    return out;
  }
  CWelfareDuobaoItem* cell(int index) {
    cocos2d::ui::ListView* view = list();
    return view ? dynamic_cast<CWelfareDuobaoItem*>(view->getItem(static_cast<unsigned int>(index))) : nullptr;
  }
  cocos2d::ui::Widget* tab(int t) {
    static const char* const names[] = {"Img_Going", "Img_Prediction", "Img_Finish"};
    return pageWidget(names[t]);
  }
  std::string tabPicture(int t) {
    auto* image = dynamic_cast<cocos2d::ui::ImageView*>(tab(t));
    return image ? image->getTextureFile() : "<none>";
  }
  int shownPage() { return section()->getNavigator() ? section()->getNavigator()->currentPage() : -2; }
};

TEST_F(DuobaoListTest, AShortListIsPaddedToFourSlotsAndALongOneIsPaged) {
  struct Case {
    int entries;
    std::vector<std::string> expected;
    int pages;
  };
  const Case cases[] = {
      {1, {"cell 1.1 key 1000001", "sep", "hold", "sep", "hold", "sep", "hold"}, 1},
      {4,
       {"cell 1.1 key 1000001", "sep", "cell 2.1 key 2000001", "sep", "cell 3.1 key 3000001", "sep",
        "cell 4.1 key 4000001"},
       1},
      {5,
       {"cell 1.1 key 1000001", "sep", "cell 2.1 key 2000001", "sep", "cell 3.1 key 3000001", "sep",
        "cell 4.1 key 4000001", "sep", "cell 5.1 key 5000001"},
       2},
  };
  openCentre();
  for (const Case& c : cases) {
    std::vector<Draw> draws;
    for (int i = 1; i <= c.entries; ++i) draws.push_back(Draw{i, 1});
    replyList(draws);
    EXPECT_EQ(items(), c.expected) << c.entries;
    ASSERT_NE(section()->getNavigator(), nullptr);
    EXPECT_EQ(section()->getNavigator()->getPageCount(), c.pages);
    EXPECT_EQ(visible(pageWidget("Pnl_Navigation")), c.pages >= 2) << c.entries;
    EXPECT_FALSE(visible(pageWidget("CBtn_PageUp")));
    EXPECT_EQ(visible(pageWidget("CBtn_PageDown")), c.pages >= 2);
  }
}

TEST_F(DuobaoListTest, ThePageButtonsAndDotsMoveTheListAndTheTabsFollow) {
  openCentre();
  // Six draws in progress, then two upcoming: the upcoming tab starts on the second page.
  std::vector<Draw> draws;
  for (int i = 1; i <= 6; ++i) draws.push_back(Draw{i, 1, 3});
  draws.push_back(Draw{7, 1, 1});
  draws.push_back(Draw{8, 1, 2});
  replyList(draws);
  EXPECT_EQ(section()->getTabPage(0), 0);
  EXPECT_EQ(section()->getTabPage(1), 1);
  EXPECT_EQ(section()->getTabPage(2), -1);
  EXPECT_EQ(section()->getSelectedTab(), 0);
  EXPECT_EQ(tabPicture(0), "image/UI/Welfare/Btn_flxt_jxzdq.png");
  EXPECT_EQ(tabPicture(1), "image/UI/Welfare/Btn_flxt_ygnormer.png");
  EXPECT_EQ(tabPicture(2), "image/UI/Welfare/Btn_flxt_yjsjy.png");
  EXPECT_EQ(shownPage(), 0);
  auto* inner = list()->getInnerContainer();
  tap(pageWidget("CBtn_PageDown"));
  runFor(0.6f);
  EXPECT_EQ(shownPage(), 1);
  EXPECT_EQ(section()->getSelectedTab(), 1) << "the second page is the upcoming group's";
  EXPECT_TRUE(visible(pageWidget("CBtn_PageUp")));
  EXPECT_FALSE(visible(pageWidget("CBtn_PageDown")));
  EXPECT_LT(inner->getPositionX(), -1.0f);
  // The first dot goes back to the first page and to the tab in progress.
  cocos2d::ui::Widget* dots = pageWidget("Pnl_Navigation");
  ASSERT_NE(dots, nullptr);
  ASSERT_EQ(section()->getNavigator()->getDots().size(), 2u);
  tap(section()->getNavigator()->getDots()[0]);
  runFor(0.6f);
  EXPECT_EQ(shownPage(), 0);
  EXPECT_EQ(section()->getSelectedTab(), 0);
  EXPECT_NEAR(inner->getPositionX(), 0.0f, 0.5f);
  // The upcoming tab jumps to its page and reports; the finished one is disabled.
  log.clear();
  moveOnto(tab(1));
  EXPECT_EQ(tabPicture(1), "image/UI/Welfare/Btn_flxt_ygmouseover.png");
  tap(tab(1));
  runFor(0.6f);
  EXPECT_EQ(section()->getSelectedTab(), 1);
  EXPECT_EQ(shownPage(), 1);
  EXPECT_EQ(tabPicture(1), "image/UI/Welfare/Btn_flxt_ygdq.png");
  tap(tab(2));
  tap(tab(1));
  EXPECT_EQ(only({"statistic"}), std::vector<std::string>{"statistic 26000 26006"});
}

TEST_F(DuobaoListTest, EqualFirstPagesGoToTheLaterTab) {
  openCentre();
  replyList({Draw{1, 1, 3}, Draw{2, 1, 1}, Draw{3, 1, 0}});
  EXPECT_EQ(section()->getTabPage(0), 0);
  EXPECT_EQ(section()->getTabPage(1), 0);
  EXPECT_EQ(section()->getTabPage(2), 0);
  EXPECT_EQ(section()->getSelectedTab(), 2);
}

TEST_F(DuobaoListTest, AnEmptyListShowsTheEmptyImageAndKeepsTheTabsDisabled) {
  openCentre();
  replyList({});
  EXPECT_TRUE(visible(pageWidget("Img_Empty")));
  EXPECT_TRUE(items().empty());
  EXPECT_EQ(section()->getNavigator()->getPageCount(), 0);
  for (int t = 0; t < 3; ++t) EXPECT_EQ(section()->getTabPage(t), -1);
  EXPECT_EQ(tabPicture(0), "image/UI/Welfare/Btn_flxt_jxzjy.png");
}

TEST_F(DuobaoListTest, AnUpdateReplyRedrawsTheCellsInPlace) {
  openCentre();
  replyList({Draw{1, 1, 3, 0, 10, 100}, Draw{2, 1, 3}});
  CWelfareDuobaoItem* first = cell(0);
  ASSERT_NE(first, nullptr);
  Draw changed{1, 1, 3, 0, 55, 100};
  changed.mine = 4;
  replyList({changed}, 1);
  EXPECT_EQ(cell(0), first) << "the list is not rebuilt";
  EXPECT_EQ(first->getDuobaoInfo().dwBoughtNum, 55);
  auto* sold =
      dynamic_cast<cocos2d::ui::Label*>(first->getChildByName("Pnl_Join02")->getOffspringByName("Lab_joinPlayer"));
  ASSERT_NE(sold, nullptr);
  EXPECT_EQ(sold->getStringValue(), "55");
  auto* mine = dynamic_cast<cocos2d::ui::Label*>(first->getChildByName("CLabMyJoin"));
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(mine->isVisible());
  EXPECT_EQ(mine->getStringValue(), "我参加了4次");
}

TEST_F(DuobaoListTest, TheServersIntervalStartsTheRefreshTimerFromFiftyMilliseconds) {
  openCentre();
  listRequests();
  replyList({Draw{1, 1}}, 0, 49, 7);
  EXPECT_EQ(section()->getRefreshTimerId(), 0u);
  replyList({Draw{1, 1}}, 0, 50, 8);
  const uint32_t timer = section()->getRefreshTimerId();
  ASSERT_NE(timer, 0u);
  EXPECT_EQ(section()->getListVersion(), 8u);
  // The run loop fires it from the SDK pump: the stored version is asked for.
  NOVA::GetRunLoop()->Timers()[timer].llLastFire -= 1000;
  NOVA::GetRunLoop()->RunTimers();
  EXPECT_EQ(listRequests(), std::vector<uint32_t>{8});
  // An accepted bet asks at once with the same version.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_REFRESH_DUOBAO_LIST, nullptr);
  EXPECT_EQ(listRequests(), std::vector<uint32_t>{8});
  // Closing the page stops the timer.
  tap(pageWidget("CBtn_Close"));
  EXPECT_EQ(NOVA::GetRunLoop()->Timers().count(timer) == 0 || !NOVA::GetRunLoop()->Timers()[timer].bActive, true);
}

TEST_F(DuobaoListTest, AFailedReplyOffersTheRetryWhichAsksForTheWholeListAgain) {
  openCentre();
  listRequests();
  replyList({Draw{1, 1}}, 0, 1000, 3);
  ASSERT_NE(section()->getRefreshTimerId(), 0u);
  replyNothing(NLogic::CBehaviorWelfareDuobao::kListMsgId);
  EXPECT_EQ(section()->getRefreshTimerId(), 0u);
  // The draw section's own retry (the other sections have theirs).
  cocos2d::ui::Widget* retry = pageWidget("Pnl_Welfare_Part_Duobao")->getOffspringByName("Btn_jiazaishibao");
  ASSERT_NE(retry, nullptr);
  EXPECT_TRUE(visible(retry));
  EXPECT_TRUE(items().empty());
  tap(retry);
  EXPECT_FALSE(visible(retry));
  EXPECT_EQ(listRequests(), std::vector<uint32_t>{0});
}

TEST_F(DuobaoListTest, NoReplyInFiftySecondsShowsTheRetryPanel) {
  openCentre();
  // The draw section's own retry (the other sections have theirs).
  cocos2d::ui::Widget* retry = pageWidget("Pnl_Welfare_Part_Duobao")->getOffspringByName("Btn_jiazaishibao");
  ASSERT_NE(retry, nullptr);
  // The opening's timelines took a second of it.
  runFor(48.5f);
  EXPECT_FALSE(visible(retry));
  runFor(1.0f);
  EXPECT_TRUE(visible(retry));
}

TEST_F(DuobaoListTest, AReplyAfterThePageWentChangesNothing) {
  openCentre();
  tap(pageWidget("CBtn_Close"));
  ASSERT_EQ(page(), nullptr);
  replyList({Draw{1, 1}}, 0, 500, 9);
  EXPECT_EQ(section()->getRefreshTimerId(), 0u);
  EXPECT_EQ(section()->getListVersion(), 0u);
}

TEST_F(DuobaoListTest, ClickingACellOrItsBetButtonOpensThatPeriodsDetail) {
  openCentre();
  Draw open{12, 30, 3};
  open.lottery = store()->getCurServerTime() + 7200;
  replyList({open});
  locals.take();
  CWelfareDuobaoItem* row = cell(0);
  ASSERT_NE(row, nullptr);
  tap(row->getChildByName("CLab_Period"));
  // The detail popup covers the list: closed before the second click.
  auto* detail = panel<NDisplay::CRecipientWelfareDuobaoDetail>();
  ASSERT_TRUE(detail && detail->isShown());
  tap(detail->getRoot()->getOffspringByName("CBtn_Close"));
  tap(row->getChildByName("CBtn_Duobao"));
  EXPECT_EQ(locals.take(), (std::vector<std::string>{"100504 n12,30,0 u0 b0", "100504 n12,30,0 u0 b0"}));
}

}  // namespace
}  // namespace welfarescreen
