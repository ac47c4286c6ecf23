// The bag's controller: opening into the running scene on a tab, closing, the item service's
// events, the go-to requests and the remaining-time arithmetic.
#include "BagFixture.h"

#include <limits>

namespace bagtest {
namespace {

// Opens and closes the bag through its controller in the fixture's scene and checks the state left
// behind. showBag loads the layout and sends a "query"; answerItems plays the answer, which ends
// the loading and shows the items or the time-out panel. The controller outlives the dialog:
// bagWidget() and dialog() are null once the bag is closed, while bag() still takes calls and
// events. Tests that loop over cases close the bag at the end of a round, since an open bag keeps
// its column.
class BagControllerTest : public BagFixture {};

TEST_F(BagControllerTest, OpeningLoadsTheLayoutIntoBodyTwoAndAsksForTheItemsUnderTheLoadingAnimation) {
  configure(kCard, "Card", 0);
  hold(kCard, 1);
  // The marks are compared with the count before the opening, as showBag adds one per call, even
  // when the layout is already up (plus 2 at the end).
  const size_t marks = bag()->getOpenMarks().size();
  ASSERT_TRUE(bag()->showBag(0));
  step();
  Widget* body = m_scene->getWidget()->getChildByName("Panel_body_2");
  ASSERT_NE(bagWidget(), nullptr);
  EXPECT_EQ(bagWidget()->getParent(), body);
  EXPECT_EQ(bag()->getFullScreenWidgets().count(bagWidget()), 1u);
  EXPECT_TRUE(bagWidget()->isVisible());
  EXPECT_EQ(bag()->getOpenMarks().size(), marks + 1);
  EXPECT_EQ(take(), Log{"query"});
  EXPECT_TRUE(dialog()->isLoading());
  // The items panel stays hidden until the answer arrives.
  EXPECT_FALSE(visible("Panel_shangpin_bag"));

  answerItems();
  EXPECT_FALSE(dialog()->isLoading());
  EXPECT_TRUE(visible("Panel_shangpin_bag"));
  EXPECT_FALSE(visible("Panel_chaoshi_bag"));
  EXPECT_FALSE(visible("Panel_kong_bag"));
  EXPECT_EQ(cellNames(), std::vector<std::string>{"Card"});

  // A second opening while open keeps the one layout.
  ASSERT_TRUE(bag()->showBag(0));
  EXPECT_EQ(body->getChildrenCount(), 1u);
  EXPECT_EQ(bag()->getOpenMarks().size(), marks + 2);
}

TEST_F(BagControllerTest, TheTabArgumentIsABagKindForOneTwoAndSixAndAColumnIndexOtherwise) {
  // The second argument is the index of the default column, here "Cards". Kinds and indexes differ
  // on purpose in this table: kind 2 is at index 3, and kind 3 at index 1.
  setColumns({{"All", 0}, {"Cards", 3}, {"Props", 1}, {"Tickets", 2}}, 1);
  struct Case {
    int tab;
    int column;
    bool notFound;
  };
  const Case kCases[] = {
      {0, 1, true},                  // the default column, kept
      {2, 3, false},                 // the first column of kind 2
      {1, 2, false}, {3, 3, false},  // the fourth column, not the one of kind 3
      {6, 1, true},                  // no column of kind 6: the current one stays
      {7, 7, false},                 // an index past the end is taken as it is
  };
  for (const Case& c : kCases) {
    lmtest::LogCapture log;
    ASSERT_TRUE(bag()->showBag(c.tab)) << c.tab;
    EXPECT_EQ(dialog()->getCurColumn(), c.column) << c.tab;
    // Tab 0 is logged as type -1, the other tabs under their own number.
    EXPECT_EQ(log.contains("LMBagDialog::showTab, not found type: " + std::to_string(c.tab == 0 ? -1 : c.tab)),
              c.notFound)
        << c.tab;
    // The controller keeps the tab as it was asked for, not the column it led to: tab 2 stays 2
    // while the column is 3.
    EXPECT_EQ(bag()->getOpenTab(), c.tab);
    // Closing brings the next round back to the default column. Without it, tab 6 would stay on
    // column 3 from the round before instead of column 1.
    bag()->hideBag(0);
  }
}

TEST_F(BagControllerTest, OpeningOnTheCurrentColumnTwiceKeepsTheColumnChosenFirst) {
  ASSERT_TRUE(bag()->showBag(2));
  EXPECT_EQ(dialog()->getCurColumn(), 2);
  lmtest::LogCapture log;
  ASSERT_TRUE(bag()->showBag(0));
  // Tab 0 names no column, so the open dialog stays on column 2 instead of going back to the
  // default one.
  EXPECT_EQ(dialog()->getCurColumn(), 2);
  EXPECT_EQ(log.count("LMBagDialog::showTab, not found type: -1"), 1u);
  // An opening asks for the items again even when the bag is already open.
  EXPECT_EQ(take(), (Log{"query", "query"}));
}

TEST_F(BagControllerTest, TheCloseButtonFreesLayoutAndDialogAndLaterAnswersChangeNothing) {
  openWithItems();
  take();
  const size_t marks = bag()->getOpenMarks().size();
  clickOn(named("Btn_guanbi_bag"));
  EXPECT_EQ(bagWidget(), nullptr);
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(bag()->getOpenMarks().size(), marks - 1);
  EXPECT_EQ(bag()->getOpenTab(), -1);
  EXPECT_EQ(m_scene->getWidget()->getChildByName("Panel_body_2")->getChildrenCount(), 0u);
  EXPECT_TRUE(bag()->getFullScreenWidgets().empty());

  // Neither a good nor a failed answer may build the layout again, and the refresh calls must cope
  // without a dialog; refreshBagTabs reports that with false.
  answerItems();
  answerItems(3);
  bag()->refreshCurrentTab();
  EXPECT_FALSE(bag()->refreshBagTabs());
  EXPECT_EQ(bagWidget(), nullptr);
  EXPECT_TRUE(take().empty());

  // The next opening builds it again on the configured default column.
  setColumns({{"All", 0}, {"Props", 1}}, 1);
  ASSERT_TRUE(bag()->showBag(0));
  EXPECT_EQ(dialog()->getCurColumn(), 1);
}

TEST_F(BagControllerTest, GoToKindsSendTheirRequestBeforeTheBagCloses) {
  // Kind 1 sends a message to the server, kinds 4 and 5 a local event. The other kinds listed, -1
  // and the unknown 9 among them, send nothing, but the bag closes all the same.
  struct Case {
    int kind;
    Log requests;
    std::vector<std::string> locals;
  };
  const Case kCases[] = {
      {-1, {}, {}},
      {0, {}, {}},
      {1, {"mainUI 9,100265"}, {}},
      {2, {}, {}},
      {3, {}, {}},
      {4, {}, {"local 100187"}},
      {5, {}, {"local 100189"}},
      {9, {}, {}},
  };
  for (const Case& c : kCases) {
    // gotoByType closes the bag, so it is opened anew for each kind, and the opening's own entries
    // are dropped before the call.
    openWithItems();
    take();
    locals.take();
    bag()->gotoByType(c.kind);
    EXPECT_EQ(take(), c.requests) << c.kind;
    EXPECT_EQ(locals.take(), c.locals) << c.kind;
    EXPECT_EQ(bagWidget(), nullptr) << c.kind;
  }
}

TEST_F(BagControllerTest, LeftSecondsKeepAThreeSecondMarginInUnsignedArithmetic) {
  struct Case {
    int64_t end;  // relative to now unless absolute
    bool absolute;
    uint64_t left;
  };
  // The margin is taken off the end first: an end of now + 10 becomes now + 7, and counting the
  // current second gives 8. If the end less 3 is not past now, the result is 0, so now + 4 gives 2
  // but now + 3 gives 0. For the absolute end 2, 2 - 3 wraps to the largest 64-bit value, which is
  // far past now.
  const Case kCases[] = {
      {10, false, 8},
      {4, false, 2},
      {3, false, 0},
      {1, false, 0},
      {-5, false, 0},
      // An end below the margin wraps: a very large count.
      {2, true, std::numeric_limits<uint64_t>::max() - now + 1},
  };
  for (const Case& c : kCases) {
    ItemInfo item;
    const uint32_t end = static_cast<uint32_t>(c.absolute ? c.end : now + c.end);
    item.m_nValidTime = end;
    item.m_nStartTime = 0;
    // The flag picks the field: false reads the valid time, true the start time. The other one is
    // set to 0, which would wrap to a huge count if it were read by mistake.
    EXPECT_EQ(LMBagController::getLeftSeconds(item, false), c.left) << c.end;
    item.m_nValidTime = 0;
    item.m_nStartTime = end;
    EXPECT_EQ(LMBagController::getLeftSeconds(item, true), c.left) << c.end;
  }
}

TEST_F(BagControllerTest, AFailedOrEmptyAnswerShowsTheTimeOutPanel) {
  // A failure comes in two forms: an answer with a code other than success, and an event without
  // any parameter. Both must end the waiting and the loading animation.
  for (bool withParam : {true, false}) {
    ASSERT_TRUE(bag()->showBag(0));
    if (withParam) {
      answerItems(5);
    } else {
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_GAMEMSG_GETITEMINFO, nullptr);
      step();
    }
    EXPECT_TRUE(visible("Panel_chaoshi_bag")) << withParam;
    EXPECT_FALSE(visible("Panel_shangpin_bag")) << withParam;
    EXPECT_FALSE(dialog()->isLoading()) << withParam;
    EXPECT_FALSE(dialog()->isWaitingItems()) << withParam;
    bag()->hideBag(0);
  }
}

TEST_F(BagControllerTest, DataEventsReachTheOpenDialog) {
  configure(kCard, "Card", 0);
  hold(kCard, 1);
  openWithItems();
  take();

  LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  self->m_n64Bean = 1234;
  // A negative amount is shown as 0.
  self->m_n64Diamond = -5;
  // The event carries no data; the labels are filled from the player's own record, so that is set
  // first.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, nullptr);
  EXPECT_EQ(text("Label_marlodou_bag"), "1234");
  EXPECT_EQ(text("Label_zuanshi_bag"), "0");

  // The store changed: the grid is drawn again without a request.
  configure(kTicket, "Ticket", 0);
  hold(kTicket, 2);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_UPDATE_BAG_UI, nullptr);
  EXPECT_EQ(cellNames(), (std::vector<std::string>{"Card", "Ticket"}));
  // No "query" in the log: the grid was drawn from the items already held.
  EXPECT_EQ(take(), Log{"stat 25000 25002 0"});

  // New columns: the tabs are built again.
  setColumns({{"Only", 0}}, 0);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_UPDATE_BAGUI_CFG, nullptr);
  // The new list replaces the old one, so the tabs past its end are gone.
  EXPECT_EQ(dialog()->getColumnCount(), 1);
  EXPECT_EQ(text("Label_yeqian_bag", tab(0)), "Only");
  EXPECT_EQ(tab(1), nullptr);

  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG, nullptr);
  EXPECT_EQ(bagWidget(), nullptr);
}

TEST_F(BagControllerTest, ScenesBindAndRefreshAndThePanelsOverTheBagOpenAndCloseIt) {
  ASSERT_NE(NDisplay::DisplayServices::bagPanel, nullptr);
  EXPECT_FALSE(bag()->refreshBagTabs());
  ASSERT_TRUE(bag()->showBag(1));
  EXPECT_EQ(dialog()->getCurColumn(), 1);
  // A scene entered again rebuilds the tabs and picks the default column.
  EXPECT_TRUE(bag()->refreshBagTabs());
  // Unlike a second showBag(0), which keeps the current column, refreshing the tabs goes back to
  // the default one.
  EXPECT_EQ(dialog()->getCurColumn(), 0);
  NDisplay::DisplayServices::bagPanel->closeBag();
  EXPECT_EQ(bagWidget(), nullptr);
  EXPECT_EQ(bag()->getOpenTab(), -1);
  // The shop's bag button opens it through the same services, on the tab it names.
  EXPECT_TRUE(NDisplay::DisplayServices::bagPanel->openBag(2));
  ASSERT_NE(bagWidget(), nullptr);
  EXPECT_TRUE(bagWidget()->isVisible());
  EXPECT_EQ(bag()->getOpenTab(), 2);
}

TEST_F(BagControllerTest, WithoutTheSceneBodyTheBagRefusesToOpen) {
  // The body is looked up by name, so renaming it is enough to make it missing.
  m_scene->getWidget()->getChildByName("Panel_body_2")->setName("Panel_other");
  lmtest::LogCapture log;
  EXPECT_FALSE(bag()->showBag(0));
  EXPECT_EQ(bagWidget(), nullptr);
  EXPECT_TRUE(log.contains("LMBagController::openBag the scene has no Panel_body_2"));
  // The opening is refused before the items are asked for.
  EXPECT_TRUE(take().empty());
}

}  // namespace
}  // namespace bagtest
