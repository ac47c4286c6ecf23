// The bag window as a player uses it: tabs, the waiting and time-out cycle, the empty panel and
// its button, which items make it into a column's grid, and the hover marks.
#include "BagFixture.h"

namespace bagtest {
namespace {

class BagDialogTest : public BagFixture {};

// The card sits in bag tab 1, so the first column opens empty and the second lists one item. The
// two fetches therefore differ in panel, grid and statistics line.
TEST_F(BagDialogTest, TabsShowTheColumnsAndAClickSelectsOneAndFetchesItsItems) {
  configure(kCard, "Card", 1);
  hold(kCard, 2);
  openWithItems();
  const std::vector<std::string> captions = {text("Label_yeqian_bag", tab(0)), text("Label_yeqian_bag", tab(1)),
                                             text("Label_yeqian_bag", tab(2)), text("Label_yeqian_bag", tab(3))};
  EXPECT_EQ(captions, (std::vector<std::string>{"All", "Props", "Tickets", "Cards"}));
  // Four columns are configured, so index 4 is the first one past the end and gives null.
  EXPECT_EQ(tab(4), nullptr);
  EXPECT_FALSE(named("Panel_yeqian_bag")->getChildByName("Panel_dangeyeqian_bag")->isVisible());
  // The last figure of the statistics line follows the column, not the number of items: it is 0
  // here and 1 for the second tab, and BagItemTest gets 0 for a first column that does list an
  // item. Taking the log also empties it, so the checks below see only what the click causes.
  EXPECT_EQ(take(), (Log{"query", "stat 25000 25002 0"}));
  EXPECT_TRUE(visible("Panel_kong_bag"));

  // Picture 2 belongs to the tab under the pointer, picture 3 to the selected tab and picture 1 to
  // the tabs not selected, as the loop below checks.
  pointAt(tab(1));
  EXPECT_TRUE(visible("Img_yeqian2_bag", tab(1)));
  EXPECT_FALSE(visible("Img_yeqian2_bag", tab(0)));
  clickOn(tab(1));
  EXPECT_EQ(dialog()->getCurColumn(), 1);
  // Selecting a column sends only the query; its statistics line comes once the answer has
  // arrived.
  EXPECT_EQ(take(), Log{"query"});
  EXPECT_TRUE(dialog()->isLoading());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(visible("Img_yeqian3_bag", tab(i)), i == 1) << i;
    EXPECT_EQ(visible("Img_yeqian1_bag", tab(i)), i != 1) << i;
    auto* caption = dynamic_cast<cocos2d::ui::Label*>(named("Label_yeqian_bag", tab(i)));
    // A fatal check, because the next lines dereference the caption and an EXPECT would carry on
    // into a null pointer.
    ASSERT_NE(caption, nullptr);
    const cocos2d::ccColor3B colour = caption->getColor();
    const cocos2d::ccColor4B outline = caption->getOutlineColor();
    EXPECT_EQ(colour.r, i == 1 ? 245 : 155) << i;
    EXPECT_EQ(outline.b, i == 1 ? 140 : 158) << i;
  }
  answerItems();
  EXPECT_EQ(cellNames(), std::vector<std::string>{"Card"});
  EXPECT_TRUE(visible("Panel_shangpin_bag"));
  EXPECT_EQ(take(), Log{"stat 25000 25002 1"});

  // The selected tab again: nothing asked.
  clickOn(tab(1));
  EXPECT_TRUE(take().empty());
}

// Each wait lasts about five seconds. The first ends in a silent repeat, the second in the
// time-out panel: query at 0 s, query at 5 s, panel at 10 s.
TEST_F(BagDialogTest, WithoutAnAnswerTheRequestIsRepeatedOnceThenTheTimeOutPanelOffersARetry) {
  configure(kCard, "Card", 0);
  hold(kCard, 1);
  ASSERT_TRUE(bag()->showBag(0));
  step();
  EXPECT_EQ(take(), Log{"query"});
  // 4.9 s is 294 engine steps, just short of the limit even with the step taken after opening. The
  // 0.2 s that follow carry the wait past five seconds.
  run(4.9f);
  EXPECT_TRUE(take().empty());
  run(0.2f);
  EXPECT_EQ(take(), Log{"query"});
  EXPECT_TRUE(dialog()->isLoading());
  EXPECT_FALSE(visible("Panel_chaoshi_bag"));
  run(5.1f);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(visible("Panel_chaoshi_bag"));
  EXPECT_FALSE(dialog()->isLoading());

  clickOn(named("Label_chaoshi_anniu_bag"));
  // The button starts the whole cycle afresh, so this query gets its own silent repeat five
  // seconds later before the panel returns.
  EXPECT_EQ(take(), Log{"query"});
  EXPECT_FALSE(visible("Panel_chaoshi_bag"));
  EXPECT_TRUE(dialog()->isLoading());
  run(5.1f);
  EXPECT_EQ(take(), Log{"query"});
  // A late answer still fills the grid.
  run(5.1f);
  EXPECT_TRUE(visible("Panel_chaoshi_bag"));
  answerItems();
  EXPECT_FALSE(visible("Panel_chaoshi_bag"));
  EXPECT_TRUE(visible("Panel_shangpin_bag"));
  EXPECT_EQ(cellNames(), std::vector<std::string>{"Card"});
  // No timer is left to show the time-out again.
  run(11.f);
  // Eleven seconds cover two full waits, so a timer still running would have swapped the goods
  // panel for the time-out panel by now.
  EXPECT_TRUE(visible("Panel_shangpin_bag"));
}

// The card belongs to tab 3, which leaves columns 0 and 1 empty. Column 0 has no command and its
// button raises a local event; column 1 has a command, which goes to the handler instead.
TEST_F(BagDialogTest, AnEmptyColumnShowsItsOwnPanelAndItsButtonLeadsWhereTheColumnSays) {
  configure(kCard, "Card", 3);
  hold(kCard, 1);
  struct Case {
    int column;
    const char* words;
    const char* button;
    int answer;
    Log requests;
    std::vector<std::string> locals;
    bool closed;
  };
  // The last two rows differ only in the handler's answer: 0 closes the bag, 1 leaves it open. The
  // "(bag open)" mark shows that the command is sent while the window is still up.
  const Case kCases[] = {
      {0, "Nothing yet", "Go shopping", 0, {}, {"local 100187"}, true},
      {1, "No props", "To the prop shop", 0, {"url llcustom@shop_ui~1 1 (bag open)"}, {}, true},
      {1, "No props", "To the prop shop", 1, {"url llcustom@shop_ui~1 1 (bag open)"}, {}, false},
  };
  for (const Case& c : kCases) {
    commands.answer = c.answer;
    ASSERT_TRUE(bag()->showBag(c.column == 0 ? 0 : 1));
    answerItems();
    // Opening leaves its own query and statistics line behind. Both recorders are emptied so that
    // only the button's effect is compared.
    take();
    locals.take();
    EXPECT_TRUE(visible("Panel_kong_bag")) << c.column;
    EXPECT_FALSE(visible("Panel_shangpin_bag")) << c.column;
    EXPECT_EQ(text("Label_kong_bag"), c.words);
    EXPECT_EQ(text("Label_kong_anniu_bag"), c.button);
    // The line drawn under the caption must be as wide as the text, which changes with the column.
    EXPECT_FLOAT_EQ(named("Img_kong_line_bag")->getSize().width, named("Label_kong_anniu_bag")->getSize().width);
    clickOn(named("Label_kong_anniu_bag"));
    EXPECT_EQ(take(), c.requests) << c.column;
    EXPECT_EQ(locals.take(), c.locals) << c.column;
    EXPECT_EQ(bagWidget() == nullptr, c.closed) << c.column;
    // Ends the round with the bag closed, also when the handler's answer kept it open.
    bag()->hideBag(0);
  }
}

TEST_F(BagDialogTest, TheShopButtonOpensTheShopAndClosesTheBag) {
  openWithItems();
  locals.take();
  clickOn(named("Btn_shangcheng_bag"));
  EXPECT_EQ(locals.take(), std::vector<std::string>{"local 100187"});
  EXPECT_EQ(bagWidget(), nullptr);
}

// The timed items lie on either side of the limit. A remaining time reads two seconds less than
// the stored end, so now + 4 gives 2 and stays, while now + 3 gives 1 and is dropped. "Other tab"
// is held too, but its tab 1 keeps it out of the first column.
TEST_F(BagDialogTest, AColumnListsItsOwnItemsStillValidWithTheOfflineTicketFirst) {
  configure(kCard, "Card", 0);
  configure(kTicket, "Other tab", 1);
  ItemInfo& timed = configure(kTimed, "Timed", 0);
  timed.m_nUnitType = 2;
  ItemInfo& soon = configure(kTimed + 10, "Gone soon", 0);
  soon.m_nUnitType = 2;
  // Neither ticket is held by the player. The offline ticket info decides which of the two ids is
  // listed and how many are shown, so the cell reads 1 although the table's count is 0.
  ItemInfo& ticket = configure(30030003, "Offline ticket", 0);
  ticket.m_nCount = 0;
  configure(30030004, "Registered ticket", 0);
  hold(kCard, 3);
  hold(kTicket, 1);
  hold(kTimed, 1, 0, now + 4);
  hold(kTimed + 10, 1, 0, now + 3);
  LMMatchDataManager::getInstance()->getOfflineTicketInfo().iTicketNum = 1;

  openWithItems();
  EXPECT_EQ(cellNames(), (std::vector<std::string>{"Offline ticket", "Card", "Timed"}));
  EXPECT_EQ(text("Label_shengyu1_bag", cells()[0]), "共有1个");
  EXPECT_EQ(text("Label_shengyu1_bag", cells()[1]), "共有3个");

  // The flag switches the listed ticket to the second id. The update event alone rebuilds the
  // grid, without another item answer.
  LMMatchDataManager::getInstance()->getOfflineTicketInfo().bHasName = true;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_UPDATE_BAG_UI, nullptr);
  EXPECT_EQ(cellNames().front(), "Registered ticket");
}

TEST_F(BagDialogTest, TheExperienceColumnIsOrderedByTierHighestFirst) {
  // Opening with tab 0 lands on the default index, here 1, so the experience column is up without
  // a click.
  setColumns({{"All", 0}, {"Experience", 5}}, 1);
  const struct {
    uint32_t id;
    const char* name;
    int tier;
  } kItems[] = {{2001, "Exp2 small", 2}, {2002, "Exp5 big", 5}, {2003, "Exp3 mid", 3}};
  for (const auto& i : kItems) {
    // The tiers arrive as 2, 5, 3, so the expected 5, 3, 2 is neither the order of insertion nor
    // its reverse.
    configure(i.id, i.name, 5).m_nItemOrder = i.tier;
    hold(i.id, 1);
  }
  openWithItems();
  EXPECT_EQ(cellNames(), (std::vector<std::string>{"Exp", "Exp", "Exp"}));
  // A cell writes its tier on one of two labels and hides the other, so the visible one is read.
  std::vector<std::string> tiers;
  for (Widget* cell : cells())
    tiers.push_back(text(visible("Label_jieshu_num_4", cell) ? "Label_jieshu_num_4" : "Label_jieshu_num_3", cell));
  EXPECT_EQ(tiers, (std::vector<std::string>{"5阶", "3阶", "2阶"}));
}

// 9 is neither an index nor a type of a configured column. It is still kept as the current column,
// but the old cells stay and no statistics line is sent.
TEST_F(BagDialogTest, AColumnPastTheEndShowsTheGoodsPanelButLeavesTheGrid) {
  configure(kCard, "Card", 0);
  hold(kCard, 1);
  openWithItems();
  take();
  ASSERT_TRUE(bag()->showBag(9));
  EXPECT_EQ(dialog()->getCurColumn(), 9);
  answerItems();
  EXPECT_TRUE(visible("Panel_shangpin_bag"));
  EXPECT_EQ(cellNames(), std::vector<std::string>{"Card"});
  EXPECT_EQ(take(), Log{"query"});
}

TEST_F(BagDialogTest, ScenesAndHeadFramesNeverShowTheEmptyPanelEvenWithNothingOwned) {
  // Index and type differ here: scenes are at index 3 with type 4, frames at index 1 with type 6.
  // No column has type 3 and none has index 6, so each number in the loop below can mean one
  // column only.
  setColumns({{"All", 0, "Nothing yet"}, {"Frames", 6, "No frames"}, {"Tickets", 2}, {"Scenes", 4, "No scenes"}}, 0);
  SceneUIData scene;
  scene.nID = 32000001;
  scene.bOwned = false;
  SceneUIDataManager::getInstancePtr()->setSceneUIData({scene});
  LMHeadFrameData::getInstance()->m_vecHeadFrames = {
      {32010001, "Not owned", 0, "image/UI/Bag_pc/head_frame.png", false, false, ""}};
  // Opened on the scenes' column by its index and on the frames' by their kind.
  for (int tab : {3, 6}) {
    // From an empty column of items, whose panel is up, to the special column.
    openWithItems(0);
    // The empty panel has to be up first, or finding it hidden afterwards would say nothing about
    // the switch of column.
    ASSERT_TRUE(visible("Panel_kong_bag"));
    openWithItems(tab);
    EXPECT_TRUE(cells().empty()) << tab;
    EXPECT_FALSE(visible("Panel_kong_bag")) << tab;
    EXPECT_TRUE(visible("Panel_shangpin_bag")) << tab;
    bag()->hideBag(0);
  }
}

TEST_F(BagDialogTest, AConfigurationWithoutColumnsKeepsTheTabsBuiltBeforeAndShowsNoColumn) {
  configure(kCard, "Card", 0);
  hold(kCard, 1);
  openWithItems();
  take();
  // This changes the stored columns only; the open dialog takes them up on the event that follows.
  setColumns({}, 0);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_UPDATE_BAGUI_CFG, nullptr);
  EXPECT_EQ(dialog()->getColumnCount(), 0);
  EXPECT_EQ(text("Label_yeqian_bag", tab(3)), "Cards");
  EXPECT_EQ(tab(4), nullptr);
  // The ticket is in tab 0, which the first column would have listed. A grid that still holds just
  // the card shows that the update touched nothing.
  configure(kTicket, "Ticket", 0);
  hold(kTicket, 1);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_UPDATE_BAG_UI, nullptr);
  EXPECT_EQ(cellNames(), std::vector<std::string>{"Card"});
  EXPECT_TRUE(take().empty());
}

TEST_F(BagDialogTest, PointingAtACellHighlightsItAlone) {
  configure(kCard, "Card", 0);
  configure(kTicket, "Ticket", 0);
  hold(kCard, 1);
  hold(kTicket, 1);
  openWithItems();
  ASSERT_EQ(cells().size(), 2u);
  // The second cell comes first, so the move back to the first also checks that the mark leaves
  // the cell pointed at before.
  for (int target : {1, 0}) {
    pointAt(named("Img_shangpintupian_bag", cells()[static_cast<size_t>(target)]));
    EXPECT_EQ(visible("Img_xuanzhong_bag", cells()[0]), target == 0) << target;
    EXPECT_EQ(visible("Img_xuanzhong_bag", cells()[1]), target == 1) << target;
  }
}

TEST_F(BagDialogTest, BeansAndDiamondsAreTheLocalPlayers) {
  LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  self->m_n64Bean = 9876;
  self->m_n64Diamond = 12;
  openWithItems();
  EXPECT_EQ(text("Label_marlodou_bag"), "9876");
  EXPECT_EQ(text("Label_zuanshi_bag"), "12");
}

TEST_F(BagDialogTest, CellsFillRowsOfFourOrThreeForScenesAndTheLastRowScrollsIntoView) {
  setColumns({{"All", 0}, {"Experience", 5}, {"Scenes", 4}}, 0);
  std::vector<SceneUIData> scenes;
  // Eight cells make two rows of four, or rows of three, three and two, so both widths have a
  // later row to scroll to.
  for (uint32_t i = 0; i < 8; ++i) {
    configure(3000 + i, "Item " + std::to_string(i), 0);
    hold(3000 + i, 1);
    configure(4000 + i, "Exp", 5).m_nItemOrder = static_cast<int32_t>(8 - i);
    hold(4000 + i, 1);
    SceneUIData scene;
    scene.nID = static_cast<int32_t>(32000000 + i);
    scene.sName = "Scene " + std::to_string(i);
    scene.bOwned = scene.bValid = true;
    scenes.push_back(scene);
  }
  SceneUIDataManager::getInstancePtr()->setSceneUIData(scenes);
  // `tab` is the position in the tab list, not the column's type: position 2 holds the scenes,
  // whose type is 4.
  const struct {
    int tab;
    size_t perRow;
  } kCases[] = {{0, 4}, {1, 4}, {2, 3}};
  openWithItems();
  run(1.f);  // the opening action played out
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.tab);
    clickOn(tab(c.tab));
    answerItems();
    ASSERT_EQ(cells().size(), 8u);
    Widget* grid = dialog()->getGridView();
    // Grid and cells are compared in world coordinates, where y grows upwards, so a lower row has
    // the smaller y.
    const cocos2d::CCRect view = viewinput::WorldBox(grid);
    std::vector<cocos2d::CCRect> boxes;
    for (Widget* cell : cells()) boxes.push_back(viewinput::WorldBox(cell));
    for (size_t i = 1; i < boxes.size(); ++i) {
      const cocos2d::CCRect& before = boxes[i - 1];
      // With three per row, cells 1 and 2 continue the line and cell 3 starts a new one, since 3 %
      // 3 is 0. Half a unit of slack absorbs rounding in the layout.
      if (i % c.perRow != 0) {
        // Beside the one before, on its line.
        EXPECT_NEAR(boxes[i].getMinY(), before.getMinY(), 0.5f) << i;
        EXPECT_GE(boxes[i].getMinX(), before.getMaxX() - 0.5f) << i;
      } else {
        // A new row under the one before, starting at the left edge.
        EXPECT_LE(boxes[i].getMaxY(), before.getMinY() + 0.5f) << i;
        EXPECT_NEAR(boxes[i].getMinX(), boxes[0].getMinX(), 0.5f) << i;
      }
    }
    // Before any scrolling only the first row has to lie wholly inside the grid.
    for (size_t i = 0; i < c.perRow; ++i) EXPECT_TRUE(viewinput::Within(boxes[i], view)) << i;
    // Wheeled to the end, the last row is in view.
    for (int turn = 0; turn < 20; ++turn)
      ASSERT_NO_FATAL_FAILURE(viewinput::Wheel(-1, viewinput::PointOf(grid), "the bag's grid"));
    // Gives the scrolling time to come to rest before the last cell is measured.
    run(1.f);
    EXPECT_TRUE(viewinput::Within(viewinput::WorldBox(cells().back()), view));
  }
}

}  // namespace
}  // namespace bagtest
