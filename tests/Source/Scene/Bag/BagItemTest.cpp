// The ordinary bag cell: counts and remaining times, where its use button leads, the tips when
// an item cannot be used here, hover tips, and the limited packages' count-down and opening.
#include "BagFixture.h"

#include "Source/Scene/Bag/BagItem.h"
#include "framework/DateTime.h"

namespace bagtest {
namespace {

class BagItemTest : public BagFixture {
protected:
  // Puts a text into the game's string table. The package tests set 254, the pattern for a date,
  // and 255, the closing words of the hover tips.
  void setText(uint32_t id, const std::string& value) {
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_mapStringInfo[id] = value;
  }
  // Null unless the grid holds exactly one cell, so a surplus cell is noticed as well as a missing
  // one.
  Widget* onlyCell() {
    std::vector<Widget*> all = cells();
    return all.size() == 1 ? all[0] : nullptr;
  }
  // The date shown is that of the start plus one hour, so a package starting at 23:30 carries the
  // next day's date.
  static std::string dateText(uint32_t start) {
    const DateTime date = DateTime::fromSeconds(static_cast<int64_t>(start) + 3600);
    return std::to_string(date.m_nMonth) + "月" + std::to_string(date.m_nDay) + "日";
  }
};

// Days are rounded up and hours down: 90061 s is one day and a little over an hour and reads 2
// days, while 7300 s is two hours and 100 s and reads 2 hours. Below an hour minutes and seconds
// are written, 125 s as 2 minutes 5 seconds, and below a minute only the seconds.
TEST_F(BagItemTest, CountsAndRemainingTimesAreWrittenOnBothTexts) {
  struct Case {
    const char* name;
    int unitType;
    int64_t left;  // seconds getLeftSeconds gives
    const char* text;
  };
  const Case kCases[] = {
      {"a", 1, 0, "共有3个"},      {"b", 2, 90061, "剩余2天"}, {"c", 2, 7300, "剩余2小时"},
      {"d", 2, 125, "剩余2分5秒"}, {"e", 2, 59, "剩余59秒"},
  };
  uint32_t id = 3000;
  for (const Case& c : kCases) {
    configure(++id, c.name, 0).m_nUnitType = c.unitType;
    // The remaining time reads two seconds less than the stored end, so 2 is added to get the
    // value in the table: 125 is held as now + 127. The counted item has no end.
    hold(id, 3, 0, c.unitType == 1 ? 0 : static_cast<uint32_t>(now + c.left + 2));
  }
  openWithItems();
  ASSERT_EQ(cells().size(), 5u);
  for (size_t i = 0; i < cells().size(); ++i) {
    EXPECT_EQ(text("Label_shengyu1_bag", cells()[i]), kCases[i].text) << kCases[i].name;
    // Both labels carry the text whichever of them is visible, so switching between them needs no
    // rewriting.
    EXPECT_EQ(text("Label_shengyu2_bag", cells()[i]), kCases[i].text) << kCases[i].name;
  }
}

// A text alone gives no button: "old" with view 0 has none, while "old" with view 4 has one. A
// command such as "llcustom@shop_ui~2" is enough even with view 0.
TEST_F(BagItemTest, TheUseButtonIsThereWhenTheItemLeadsSomewhere) {
  struct Case {
    const char* url;
    uint32_t gotoView;
    bool button;
  };
  const Case kCases[] = {{"old", 4, true}, {"old", 0, false}, {"", 3, false}, {"llcustom@shop_ui~2", 0, true}};
  uint32_t id = 3100;
  for (const Case& c : kCases) {
    ItemInfo& item = configure(++id, std::string("item") + c.url, 0);
    item.m_sFakeUrl = c.url;
    item.m_nGotoView = c.gotoView;
    // Ids are raised before use, so 3101 is the first row, the only one to get the exchange
    // picture.
    item.m_nType = id == 3101 ? E_ITEM_TYPE_EXCHANGE : 0;
    hold(id, 1);
  }
  openWithItems();
  ASSERT_EQ(cells().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    Widget* cell = cells()[i];
    EXPECT_EQ(visible("Btn_shiyong_bag", cell), kCases[i].button) << i;
    // The button decides where the remaining amount stands: on the first label beside it, or on
    // the second label with its backing when there is no button.
    EXPECT_EQ(visible("Label_shengyu1_bag", cell), kCases[i].button) << i;
    EXPECT_EQ(visible("Label_shengyu2_bag", cell), !kCases[i].button) << i;
    EXPECT_EQ(visible("Img_wenzi_diban", cell), !kCases[i].button) << i;
    EXPECT_EQ(visible("Img_ExchangeIcon", cell), i == 0) << i;
  }
}

TEST_F(BagItemTest, ATimedItemCountsDownAndWhenItRunsOutTheColumnIsFetchedAgain) {
  configure(kTimed, "Timed", 0).m_nUnitType = 2;
  // 127 less the two seconds is 125, hence 2 minutes 5 seconds.
  hold(kTimed, 1, 0, now + 127);
  openWithItems();
  EXPECT_EQ(text("Label_shengyu2_bag", onlyCell()), "剩余2分5秒");
  take();
  // The clock sets the new value and the engine time lets the cell's timer redraw it: 125 - 61 =
  // 64 s, or 1 minute 4 seconds. No query may go out while time is left.
  m_clock.advance(61000);
  run(2.2f);
  EXPECT_EQ(text("Label_shengyu2_bag", onlyCell()), "剩余1分4秒");
  EXPECT_TRUE(take().empty());
  // Now 131 s have passed and the end is four seconds gone. The text stops at 0 instead of going
  // negative, and one query is sent.
  m_clock.advance(70000);
  run(2.2f);
  EXPECT_EQ(text("Label_shengyu2_bag", onlyCell()), "剩余0秒");
  EXPECT_EQ(take(), Log{"query"});
  // The player's data still holds the item when the answer comes; the column leaves it out because
  // its time is over.
  answerItems();
  EXPECT_TRUE(cells().empty());
  EXPECT_TRUE(visible("Panel_kong_bag"));
}

TEST_F(BagItemTest, AnItemOfAnyTimedUnitThatHasRunOutLeavesTheColumnInsteadOfAskingAgainAndAgain) {
  // Every unit but the counted one shows a remaining time, so every such item that has run out
  // must stay out of the grid: its cell would ask for the column again at once, every answer.
  struct Case {
    int unitType;
    int64_t left;  // seconds to the end
    bool shown;
  };
  // Three seconds to the end read as 1 and are already too few, four read as 2 and are enough. The
  // counted unit, type 1, stays although its end is long past.
  const Case kCases[] = {{2, 3, false}, {0, 3, false}, {3, 1, false}, {3, 4, true}, {1, -100, true}};
  for (const Case& c : kCases) {
    configure(kTimed, "Timed", 0).m_nUnitType = c.unitType;
    hold(kTimed, 1, 0, static_cast<uint32_t>(now + c.left));
    openWithItems();
    EXPECT_EQ(take(), (Log{"query", "stat 25000 25002 0"})) << c.unitType << " " << c.left;
    EXPECT_EQ(cells().size(), c.shown ? 1u : 0u) << c.unitType << " " << c.left;
    EXPECT_EQ(visible("Panel_kong_bag"), !c.shown) << c.unitType << " " << c.left;
    // Long enough for a cell's timer to fire. The log afterwards has only the statistics line of
    // the second answer, so no cell asked for the column again.
    run(2.2f);
    answerItems();
    EXPECT_EQ(take(), Log{"stat 25000 25002 0"}) << c.unitType << " " << c.left;
    bag()->hideBag(0);
    // Every round uses the same id, so both the table entry and the held item are removed before
    // the next one.
    LMItemInfoConfig::getInstance()->clear();
    ItemInfoManager::getInstance()->deltItemInfoByID(kTimed, ItemInfoManager::kAnySeq);
  }
}

TEST_F(BagItemTest, AGoToItemLeadsOnlyWhereItMayBeUsedElseItsTipsShowForTwoSeconds) {
  struct Case {
    uint32_t condition;
    bool inGame;
    bool closes;
    const char* picture;  // the tips picture shown, or null
  };
  // Condition 1 allows use anywhere, 2 only outside a game and 3 only inside one. Picture 1 goes
  // with a refusal in a game, picture 2 with a refusal outside. For 0, use is refused and no
  // particular picture is checked.
  const Case kCases[] = {
      {1, true, true, nullptr},   {1, false, true, nullptr},
      {2, false, true, nullptr},  {2, true, false, "Img_tishi_wenzi1_bag"},
      {3, true, true, nullptr},   {3, false, false, "Img_tishi_wenzi2_bag"},
      {0, false, false, nullptr},
  };
  ItemInfo& item = configure(kCard, "Card", 0);
  item.m_nGotoView = 5;
  hold(kCard, 1);
  for (const Case& c : kCases) {
    LMDataManager::GetInstancePtr()->m_bIsLogicInGame = c.inGame;
    // The condition is set on the held item, because hold() took a copy and changing the table
    // entry now would not reach it.
    ItemInfoManager::getInstance()->getItemInfoById(kCard, 0)->m_nGotoShowCondition = c.condition;
    openWithItems();
    take();
    locals.take();
    Widget* cell = onlyCell();
    ASSERT_NE(cell, nullptr);
    clickOn(named("Btn_shiyong_bag", cell));
    EXPECT_EQ(take(), Log{"stat 10000 10018 " + std::to_string(kCard)}) << c.condition << c.inGame;
    EXPECT_EQ(bagWidget() == nullptr, c.closes) << c.condition << c.inGame;
    EXPECT_EQ(locals.take(), c.closes ? std::vector<std::string>{"local 100189"} : std::vector<std::string>{});
    // The bag has closed and its cells are gone, so `cell` must not be touched any more.
    if (c.closes) continue;
    EXPECT_TRUE(visible("Panel_tishi_bag", cell));
    if (c.picture) {
      EXPECT_TRUE(visible(c.picture, cell));
      // Compared as a std::string, since == on two char pointers compares addresses, not letters.
      const char* other =
          std::string(c.picture) == "Img_tishi_wenzi1_bag" ? "Img_tishi_wenzi2_bag" : "Img_tishi_wenzi1_bag";
      EXPECT_FALSE(visible(other, cell));
    }
    // 1.9 s is just inside the two seconds the tips stay up; another 0.2 s takes it to 2.1 s, past
    // their end.
    run(1.9f);
    EXPECT_TRUE(visible("Panel_tishi_bag", cell));
    run(0.2f);
    EXPECT_FALSE(visible("Panel_tishi_bag", cell));
    bag()->hideBag(0);
  }
  LMDataManager::GetInstancePtr()->m_bIsLogicInGame = false;
}

// The command is sent twice: with flag 0 as a check while the bag is open, and with flag 1 to run
// it once the bag has closed, seen by the missing "(bag open)". An answer of 2 or 3 to the check
// stops there and picks the tips picture.
TEST_F(BagItemTest, ACommandItemIsCheckedFirstAndRunOnlyAfterTheBagClosed) {
  configure(kCard, "Card", 0).m_sFakeUrl = "llcustom@xunbao_ui";
  hold(kCard, 1);
  struct Case {
    int answer;
    Log requests;
    const char* picture;
  };
  const Case kCases[] = {
      {0, {"stat 10000 10018 1001", "url llcustom@xunbao_ui 0 (bag open)", "url llcustom@xunbao_ui 1"}, nullptr},
      {2, {"stat 10000 10018 1001", "url llcustom@xunbao_ui 0 (bag open)"}, "Img_tishi_wenzi1_bag"},
      {3, {"stat 10000 10018 1001", "url llcustom@xunbao_ui 0 (bag open)"}, "Img_tishi_wenzi2_bag"},
  };
  for (const Case& c : kCases) {
    commands.answer = c.answer;
    openWithItems();
    take();
    Widget* cell = onlyCell();
    clickOn(named("Btn_shiyong_bag", cell));
    EXPECT_EQ(take(), c.requests) << c.answer;
    EXPECT_EQ(bagWidget() == nullptr, c.answer == 0) << c.answer;
    if (c.picture) {
      EXPECT_TRUE(visible("Panel_tishi_bag", cell));
      EXPECT_TRUE(visible(c.picture, cell));
    }
    bag()->hideBag(0);
  }
  // No command handler: logged, nothing else.
  NDisplay::DisplayServices::fakeUrlHandler = nullptr;
  openWithItems();
  take();
  // Capturing starts right before the click, so the message can only come from it. The bag stays
  // open.
  lmtest::LogCapture log;
  clickOn(named("Btn_shiyong_bag", onlyCell()));
  EXPECT_TRUE(log.contains("LMBagItem::onTouchBtnUse no in-app command handler for item 1001"));
  EXPECT_NE(bagWidget(), nullptr);
}

TEST_F(BagItemTest, ALimitedPackageWaitsWithItsDateThenOpens) {
  setText(254, "%d月%d日");
  ItemInfo& package = configure(LMBagItem::kPackageItem, "Package", 0);
  package.m_nType = E_ITEM_TYPE_LIMITED_PACKAGE;
  package.m_nUnitType = 2;
  // 10812 s is three hours and 12 seconds, written as 3 hours. The end lies far beyond the start,
  // so the package does not run out during the test.
  hold(LMBagItem::kPackageItem, 1, now + 10812, now + 100000, 7);
  openWithItems();
  Widget* cell = onlyCell();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(text("Label_shengyu1_bag", cell), "3小时后可开启");
  EXPECT_TRUE(visible("Label_shengyu1_bag", cell));
  EXPECT_FALSE(visible("Label_shengyu2_bag", cell));
  Widget* open = named("Btn_kaiqi_bag", cell);
  EXPECT_TRUE(open->isVisible());
  // The button is shown while waiting but is neither enabled nor bright, and the click below must
  // leave no request.
  EXPECT_FALSE(open->isEnabled());
  EXPECT_FALSE(open->isBright());
  EXPECT_EQ(text("Label_limite_package_01", cell), dateText(now + 10812));
  take();
  clickOn(open);
  EXPECT_EQ(take(), Log{});

  // A package due in 5 seconds turns openable when its delay ends. The wait is whole server
  // seconds: when it ends on the start second itself, not yet past the start, it waits one more.
  const struct {
    int64_t serverMs;  // server time passed while the delay runs
    float extra;       // engine seconds past the delay before the button opens
  } kWaits[] = {{6000, 0.f}, {5000, 1.1f}};
  for (const auto& w : kWaits) {
    bag()->hideBag(0);
    // Taken from the server's time, not from `now`, because the first round has already moved the
    // clock on by seven seconds.
    const auto start = static_cast<uint32_t>(LMServersTime::getInstance()->calcCurServersTime() + 5);
    ItemInfoManager::getInstance()->getItemInfoById(LMBagItem::kPackageItem, 7)->m_nStartTime = start;
    openWithItems();
    // The bag was closed and opened again, so the cell and button found earlier are gone and have
    // to be looked up anew.
    cell = onlyCell();
    open = named("Btn_kaiqi_bag", cell);
    EXPECT_FALSE(open->isEnabled()) << w.serverMs;
    lmtest::LogCapture log;
    // With 6000 ms the server is at start + 1 when the five-second delay ends, and the button
    // opens. With 5000 ms it is exactly at the start, which is not enough, so the button opens
    // only after the further second given below.
    m_clock.advance(w.serverMs);
    run(5.1f);
    EXPECT_EQ(open->isEnabled(), w.extra == 0.f) << w.serverMs;
    m_clock.advance(1000);
    run(w.extra);
    EXPECT_TRUE(open->isEnabled()) << w.serverMs;
    EXPECT_TRUE(open->isBright()) << w.serverMs;
    EXPECT_FALSE(log.contains("LMBagItem::showLimitedPackageUI error time")) << w.serverMs;
    take();
    clickOn(open);
    // The request carries the item's id and its sequence number 7, which together name the package
    // to open.
    EXPECT_EQ(take(), Log{"mainUI 8,100542 " + std::to_string(LMBagItem::kPackageItem) + ",7"}) << w.serverMs;
  }
}

TEST_F(BagItemTest, AnOpenablePackageWigglesGlowsAndLightsTheReminders) {
  CRemindWareData* reminds = CRemindWareData::getInstance();
  // The reminder is wired by hand in the two steps the lookup takes: name to index 5, then index 5
  // to the item.
  TRemindWareItem* remind = reminds->createItem();
  remind->strName = LMBagItem::kRedDotKey;
  reminds->m_mapNameToIndex[LMBagItem::kRedDotKey] = 5;
  reminds->m_mapIndexToItem[5] = remind;
  ItemInfo& package = configure(kPackage, "Package", 0);
  package.m_nType = E_ITEM_TYPE_LIMITED_PACKAGE;
  // The start is ten seconds past, so the package can be opened as soon as its cell is built,
  // without waiting.
  hold(kPackage, 1, now - 10, now + 1000, 3);
  locals.take();
  openWithItems();
  Widget* cell = onlyCell();
  ASSERT_NE(cell, nullptr);
  // Building the cell is enough to switch the reminder on: its flag is set, it is listed as
  // changed and one local event is sent, all before any click.
  EXPECT_TRUE(remind->bOperateShow);
  EXPECT_EQ(reminds->m_vecChangedItems, std::vector<TRemindWareItem*>{remind});
  EXPECT_EQ(locals.take(), std::vector<std::string>{"local 100355"});
  Widget* picture = named("Img_shangpintupian_bag", cell);
  // The glow is a child node found by its tag, the wiggle a running action on the picture itself.
  EXPECT_NE(picture->getNodeByTag(LMBagItem::kEffectTag), nullptr);
  EXPECT_GT(picture->numberOfRunningActions(), 0u);
  EXPECT_FALSE(visible("Label_shengyu1_bag", cell));
  Widget* open = named("Btn_kaiqi_bag", cell);
  EXPECT_TRUE(open->isEnabled());
  take();
  clickOn(open);
  EXPECT_EQ(take(), Log{"mainUI 8,100542 1004,3"});
}

TEST_F(BagItemTest, PointingAtAnItemShowsItsDescriptionAndAPackagesDates) {
  setText(254, "%d月%d日");
  setText(255, "到期消失");
  ItemInfo& card = configure(kCard, "Card", 0);
  card.m_sDescribe = "A card";
  ItemInfo& package = configure(kPackage, "Package", 0);
  package.m_nType = E_ITEM_TYPE_LIMITED_PACKAGE;
  package.m_sDescribe = "A package";
  hold(kCard, 1);
  // The package has not started yet, and the tips give its start date all the same.
  hold(kPackage, 1, now + 100, now + 1000);
  openWithItems();
  ASSERT_EQ(cells().size(), 2u);
  DetailTipsSprite* tips = DetailTipsSprite::getInstance();
  pointAt(named("Img_shangpintupian_bag", cells()[0]));
  EXPECT_EQ(tips->getTitle(), "Card");
  EXPECT_EQ(tips->getDetail(), "A card");
  // The tips object is a single shared one, so this move has to replace the card's title and text.
  pointAt(named("Img_shangpintupian_bag", cells()[1]));
  EXPECT_EQ(tips->getTitle(), "Package");
  // A package's text has three parts joined by commas: the description, the date an hour after the
  // start, and string 255.
  EXPECT_EQ(tips->getDetail(), "A package," + dateText(now + 100) + ",到期消失");
}

}  // namespace
}  // namespace bagtest
