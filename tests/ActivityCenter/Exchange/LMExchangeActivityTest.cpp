// The exchange activity as the player meets it, in the activity centre's dialog on the shipped
// layouts: the offers asked for from the exchange list, the server's offers as rows (first offer
// on top) with their counters, items and button states, the holdings and the period with the
// time left, an exchange clicked through the GL view and its answer applied, and the claim state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ActivityCenter/ActivityScreenFixture.h"
#include "ActivityCenter/Exchange/LMExchangeActivity.h"
#include "ActivityCenter/MainUI/LMActivityCenterMainUI.h"
#include "ActivityCenter/Prize/PrizeTestWorld.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TouchGroup.h"
#include "support/EngineFixture.h"
#include "support/SettableClock.h"
#include "support/TempProgramDir.h"
#include "support/ViewInput.h"

namespace {

using cocos2d::ui::Widget;
using Offer = LMExchangeActivity::Offer;

// 2026-01-02 10:25:00 UTC: 1 day, 2 hours and 5 minutes before 2026-01-03 12:30:00.
constexpr int64_t kExNowMs = 1767349500000LL;
// The clock is set in milliseconds while an offer's window is in seconds, so the windows below are
// built from this value: 1767349500000 ms gives 1767349500 s.
constexpr int64_t kExNow = kExNowMs / 1000;

// The list goes into the record as raw text, so a case can pass one that does not parse. Kind 5 is
// what makes the main UI cache the exchange module that Open looks up.
ActivityCenterConfig ExchangeRecord(int id, const std::string& list) {
  ActivityCenterConfig r = actest::Record(id, id, 1);
  r.set_activitytype(5);
  r.set_exchangelist(list);
  r.set_description("trade " + std::to_string(id));
  r.set_rule("exchange rules");
  r.set_beginvalidtime("2026-01-01 00:00:00");
  r.set_endvalidtime("2026-01-03 12:30:00");
  return r;
}

// Sources and destinations are pairs of item id and count. The holdings run parallel to the
// sources and are read by the same index, so they need at least as many entries: {{7001, 5},
// {8001, 3}} with {10, 1} means 10 of 7001 held where 5 are needed, and 1 of 8001 where 3 are.
Offer MakeOffer(int id, std::vector<std::pair<int, int>> sources, std::vector<int> holdings,
                std::vector<std::pair<int, int>> destinations, int cur, int max, int64_t start, int64_t end,
                const std::string& url = "") {
  Offer o;
  o.iExchangeID = id;
  o.llStartTime = start;
  o.llEndTime = end;
  o.nLimitType = 1;
  o.nCurExchangeNum = static_cast<int16_t>(cur);
  o.nMaxExchangeNum = static_cast<int16_t>(max);
  o.nSrcItemInfoNum = static_cast<int16_t>(sources.size());
  for (size_t i = 0; i < sources.size(); ++i) {
    o.astSrcItemInfo[i].iItemID = sources[i].first;
    o.astSrcItemInfo[i].iItemCount = sources[i].second;
    o.PlayerSrcItemCount[i] = holdings[i];
  }
  o.nDstItemInfoNum = static_cast<int16_t>(destinations.size());
  for (size_t i = 0; i < destinations.size(); ++i) {
    o.astDstItemInfo[i].iItemID = destinations[i].first;
    o.astDstItemInfo[i].iItemCount = destinations[i].second;
  }
  // The id goes into the text so that a test can tell from a row's label which offer it shows.
  const std::string desc = "offer " + std::to_string(id);
  o.set_szExchangeDesc(desc.data(), desc.size());
  o.set_szFakeUrl(url.data(), url.size());
  return o;
}

class ExchangeModuleTest : public actest::ActivityScreenFixture {
protected:
  // The wall clock is set before any dialog opens, so the time left and the offers' windows are
  // judged against kExNow.
  void SetUp() override {
    EngineFixture::SetUp();
    clock.setWallMs(kExNowMs);
    SetUpScreen();
    world = std::make_unique<prizetest::World>();
    world->host->pictureRoot = LM_RESOURCE_DIR;
  }
  void TearDown() override {
    // The dialog leaves while the world and its host still exist, and the engine goes last. A case
    // that failed before opening a dialog has none to remove.
    if (ui != nullptr) ui->removeFromParent();
    world.reset();
    EngineFixture::TearDown();
  }
  // The records are loaded first because the dialog builds its tabs and its first module from
  // them. A fatal gtest assertion ends just the function it stands in, so the wrapper is what
  // stops Open when the dialog could not be opened.
  void Open(const std::vector<ActivityCenterConfig>& records) {
    world->Load(records);
    ASSERT_NO_FATAL_FAILURE(OpenCentredDialog());
    module = dynamic_cast<LMExchangeActivity*>(ui->cachedModule(5));
    ASSERT_NE(module, nullptr) << "the main UI made the exchange module for kind 5";
  }
  // The server's offers, as the panel hands them on.
  void Offers(const std::vector<Offer>& offers) {
    // The bus calls its handlers before sendEvent returns and passes them this very pointer, so
    // the answer has to live through the send and is freed when the helper ends.
    auto answer = std::make_unique<LMExchangeActivity::FetchAnswer>();
    answer->nResultID = 0;
    answer->nActivityItemExchangeNum = static_cast<int16_t>(offers.size());
    for (size_t i = 0; i < offers.size(); ++i) answer->astActivityItemExchange[i] = offers[i];
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_EXCHANGE_INFO, answer.get());
    step();
  }
  // The visible rows from the top down.
  std::vector<Widget*> rowsTopDown() {
    // The module keeps its rows for reuse, so hidden ones are left out here. Heights grow upwards,
    // hence the greatest y comes first.
    std::vector<Widget*> rows;
    for (Widget* row : module->rows())
      if (row->isVisible()) rows.push_back(row);
    std::sort(rows.begin(), rows.end(), [](Widget* a, Widget* b) { return a->getPositionY() > b->getPositionY(); });
    return rows;
  }
  static std::string text(Widget* parent, const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(parent ? parent->getOffspringByName(name) : nullptr);
    return label ? label->getStringValue() : "<none>";
  }
  // Entries hold the sources first and then the destinations, so with two sources the first
  // destination is entry 2. The row itself must not be null.
  static Widget* entry(Widget* row, unsigned i) {
    auto* list = dynamic_cast<cocos2d::ui::ListView*>(row->getOffspringByName("ListView_exchange"));
    return list != nullptr ? list->getItem(i) : nullptr;
  }
  void click(Widget* widget) {
    ASSERT_NE(widget, nullptr);
    step(30);  // apart from any click before
    viewinput::ClickOn(widget);
    step();
  }

  std::unique_ptr<prizetest::World> world;
  // Borrowed from the dialog's cache and null until Open has run; it must not be used once the
  // dialog is gone.
  LMExchangeActivity* module = nullptr;
};

TEST_F(ExchangeModuleTest, TheListAsksForItsOffersAndWaits) {
  Open({ExchangeRecord(3, R"([{"ExchangeID":7},{"Other":1},{"ExchangeID":9}])"), ExchangeRecord(4, "[]"),
        ExchangeRecord(5, "{\"ExchangeID\":7}")});
  // One request for three records: the lists of the other tabs are not asked for until their tab
  // is chosen. The element without an ExchangeID is skipped.
  ASSERT_EQ(world->host->exchangeInfoRequests.size(), 1u);
  EXPECT_EQ(world->host->exchangeInfoRequests[0], (std::vector<int>{7, 9}));
  // The height follows the ids asked for, before any offer has arrived: 2 * 120 + 150 + 8 = 398.
  EXPECT_FLOAT_EQ(module->getSize().height, 2 * 120.f + 150.f + 8.f) << "two rows and the top content";
  Widget* top = module->root()->getChildByName("Panel_top_content");
  // The top content sits above the space of the two rows, 2 * 120 = 240 from the bottom.
  EXPECT_FLOAT_EQ(top->getPositionY(), 240.f);
  EXPECT_EQ(text(top, "Label_des"), "正在拉取活动信息...");
  EXPECT_EQ(text(top, "Label_time"), "2026.1.1-2026.1.3   剩余:1天2小时5分钟");
  EXPECT_TRUE(module->root()->getChildByName("Btn_detail")->isVisible());
  // An empty list asks for nothing and has no row; one that is no array changes nothing.
  viewinput::ClickOn(ui->tabList(1)->getItem(1)->getChildByName("Img_subtab_item"));
  step();
  EXPECT_EQ(world->host->exchangeInfoRequests.size(), 1u);
  EXPECT_FLOAT_EQ(module->getSize().height, 150.f + 8.f);
  // Keeps this click apart from the one before.
  step(30);
  viewinput::ClickOn(ui->tabList(1)->getItem(2)->getChildByName("Img_subtab_item"));
  step();
  // The object does name an ExchangeID, but it is not an array, so nothing is requested and the
  // height stays that of the empty list before it.
  EXPECT_EQ(world->host->exchangeInfoRequests.size(), 1u);
  EXPECT_FLOAT_EQ(module->getSize().height, 150.f + 8.f);
  // After the end only the dates.
  clock.setWallMs(kExNowMs + 3LL * 86400 * 1000);
  // Three days on it is 5 January, past the end on the 3rd. The label is refreshed by a direct
  // call, and the pointer to the top content still holds because one module serves all three
  // activities.
  module->refreshRemainTime();
  EXPECT_EQ(text(top, "Label_time"), "2026.1.1-2026.1.3");
}

TEST_F(ExchangeModuleTest, OffersBecomeRowsWithTheirStates) {
  Open({ExchangeRecord(3, R"([{"ExchangeID":7},{"ExchangeID":9},{"ExchangeID":11},{"ExchangeID":12}])")});
  // One offer for each state: 7 lacks 8001, 9 has a window that starts and ends at this very
  // second, 11 starts one second from now, and 12 has used 3 of 3 exchanges while also lacking
  // items and carrying an action.
  Offers({MakeOffer(7, {{7001, 5}, {8001, 3}}, {10, 1}, {{9001, 2}}, 0, 3, kExNow - 100, kExNow + 100),
          MakeOffer(9, {{7001, 2}}, {10}, {{9001, 1}}, 0, 3, kExNow, kExNow),
          MakeOffer(11, {{7001, 2}}, {10}, {{9001, 1}}, 0, 3, kExNow + 1, kExNow + 1000),
          MakeOffer(12, {{8001, 12345}}, {1}, {{9001, 1}, {7001, 1}}, 3, 3, kExNow - 1, kExNow + 1, "llcustom@Go")});
  std::vector<Widget*> rows = rowsTopDown();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(text(rows[0], "Label_des_left"), "offer 7") << "the first offer on top";
  EXPECT_EQ(text(rows[3], "Label_des_left"), "offer 12");
  EXPECT_EQ(text(rows[0]->getChildByName("Panel_des_right"), "Label_normal"), "今日可兑换次数：0/3");
  // Offer 7: two sources and one destination in four entries; 8001 is short.
  EXPECT_EQ(dynamic_cast<cocos2d::ui::ListView*>(rows[0]->getOffspringByName("ListView_exchange"))->getItems()->count(),
            4u);
  // The sign after an entry depends on what follows it: "+" before another item of the same side,
  // "=" after the last source, nothing after the last destination.
  EXPECT_EQ(text(entry(rows[0], 0), "Label_symble"), "+");
  EXPECT_EQ(text(entry(rows[0], 0), "Label_exchange_need"), "10/5");
  EXPECT_EQ(text(entry(rows[0], 1), "Label_symble"), "=");
  // A source held in sufficient number is one label, "10/5". One that is short is split in two, so
  // that just the held count is red: "1" and "/3".
  EXPECT_EQ(text(entry(rows[0], 1)->getOffspringByName("Panel_center"), "Label_red"), "1");
  EXPECT_EQ(text(entry(rows[0], 1)->getOffspringByName("Panel_center"), "Label_normal"), "/3");
  EXPECT_EQ(text(entry(rows[0], 2), "Label_num"), "x2");
  EXPECT_EQ(text(entry(rows[0], 2), "Label_symble"), "");
  EXPECT_TRUE(entry(rows[0], 2)->getChildByName("Img_green")->isVisible());
  EXPECT_FALSE(entry(rows[0], 3)->isVisible());
  struct State {
    bool exchange, exchangeTouch, action, notStarted;
  };
  const State states[] = {{true, false, false, false},   // not enough
                          {true, true, false, false},    // the window's both ends count
                          {false, false, false, true},   // not started
                          {true, false, false, false}};  // all exchanges made, whatever the holdings
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->getChildByName("Btn_exchange")->isVisible(), states[i].exchange) << i;
    // A hidden button's touch state is not checked, so the value for offer 11 is a mere filler.
    if (states[i].exchange) {
      EXPECT_EQ(rows[i]->getChildByName("Btn_exchange")->isTouchEnabled(), states[i].exchangeTouch) << i;
    }
    // Offer 12 lacks items and has an action, yet shows no action button: having no exchanges left
    // takes precedence.
    EXPECT_EQ(rows[i]->getChildByName("Btn_action")->isVisible(), states[i].action) << i;
    EXPECT_EQ(rows[i]->getChildByName("Img_notstart")->isVisible(), states[i].notStarted) << i;
  }
  EXPECT_EQ(text(entry(rows[3], 0)->getOffspringByName("Panel_center"), "Label_red"), "1");
  // Counts from ten thousand up are shortened: 12345 is 1.2345 times 10000 and shows as 1.23万.
  EXPECT_EQ(text(entry(rows[3], 0)->getOffspringByName("Panel_center"), "Label_normal"), "/1.23万");
  EXPECT_EQ(text(entry(rows[3], 1), "Label_symble"), "+");
  EXPECT_EQ(text(entry(rows[3], 1), "Label_exchange_need"), "") << "a destination unknown to the items";
  // The holdings, by item id: 7001 from the last offer naming it, 8001 likewise.
  Widget* holder = module->root()->getOffspringByName("Img_good_holder");
  ASSERT_NE(holder->getChildren(), nullptr);
  std::vector<std::string> counts;
  for (cocos2d::CCObject* child : holder->getChildren()->data()) {
    auto* icon = dynamic_cast<Widget*>(child);
    if (icon != nullptr && icon->isVisible()) counts.push_back(text(icon, "Label_num"));
  }
  // The offers name five sources but two distinct items, so there are two icons. Destinations add
  // none.
  EXPECT_EQ(counts, (std::vector<std::string>{"10", "1"}));
  EXPECT_EQ(text(module->root(), "Label_des"), "trade 3");
  // The flag is 2 while at least one offer can be exchanged. Here that is offer 9 alone, since 7
  // is short, 11 has not begun and 12 is used up.
  EXPECT_EQ(world->record(3)->redflag(), 2) << "offer 9 can be exchanged";
}

TEST_F(ExchangeModuleTest, AnExchangeIsSentAndItsAnswerApplied) {
  Open({ExchangeRecord(3, R"([{"ExchangeID":7},{"ExchangeID":9}])")});
  // Both offers draw on the same 2 pieces of 7001: too few for offer 7, which needs 5, and just
  // enough for offer 9.
  Offers({MakeOffer(7, {{7001, 5}}, {2}, {{9001, 2}}, 0, 3, kExNow - 100, kExNow + 100, "llcustom@Earn"),
          MakeOffer(9, {{7001, 2}}, {2}, {{9001, 1}}, 0, 3, kExNow - 100, kExNow + 100)});
  // Empties what was heard while the offers came in, so that the next take holds the click's event
  // alone.
  world->ear->take();
  std::vector<Widget*> rows = rowsTopDown();
  ASSERT_EQ(rows.size(), 2u);
  // Offer 7 lacks items and has an action: "go" runs it.
  ASSERT_TRUE(rows[0]->getChildByName("Btn_action")->isVisible());
  click(rows[0]->getChildByName("Btn_action"));
  EXPECT_EQ(world->ear->take(), (std::vector<std::string>{"11:2:llcustom@Earn"}));
  click(rows[1]->getChildByName("Btn_exchange"));
  // The single entry also shows that the action click on offer 7 sent no exchange.
  EXPECT_EQ(world->host->exchanges, (std::vector<int>{9}));
  // The answer: one exchange made, 7001 down to 0 in every offer, no offer possible any more.
  auto answer = std::make_unique<LMExchangeActivity::ExchangeAnswer>();
  answer->nResultID = 0;
  answer->stActivityItemExchange = MakeOffer(9, {{7001, 2}}, {0}, {{9001, 1}}, 1, 3, kExNow - 100, kExNow + 100);
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_EXCHANGE_RESULT, answer.get());
  step();
  // The reward popup, the claim state changed, and the main UI's red-dot recount.
  EXPECT_EQ(world->ear->take(), (std::vector<std::string>{"6:1:9001x1", "3", "4"}));
  rows = rowsTopDown();
  EXPECT_EQ(module->rows().size(), 2u) << "rows are reused";
  EXPECT_EQ(text(rows[1]->getChildByName("Panel_des_right"), "Label_normal"), "今日可兑换次数：1/3");
  // The answer carried offer 9 alone, yet offer 7 shows 0 as well: the new holding is spread to
  // the other offers by item id.
  EXPECT_EQ(text(entry(rows[0], 0)->getOffspringByName("Panel_center"), "Label_red"), "0");
  // Two exchanges are left, but 0 of the 2 needed items are held, so the button stays visible and
  // takes no touch.
  EXPECT_FALSE(rows[1]->getChildByName("Btn_exchange")->isTouchEnabled());
  EXPECT_EQ(world->record(3)->redflag(), 1);
  // A failed exchange only tips; the offers stay.
  answer->nResultID = 5;
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_EXCHANGE_RESULT, answer.get());
  // The exact list matters: no reward popup and no change of the claim state goes out with the
  // tip.
  EXPECT_EQ(world->ear->take(), (std::vector<std::string>{"11:0:兑换失败，请稍后重试！"}));
  EXPECT_EQ(module->exchangeInfo().astActivityItemExchange[1].nCurExchangeNum, 1);
  // The rule.
  click(module->root()->getChildByName("Btn_detail"));
  EXPECT_EQ(world->ear->take(), (std::vector<std::string>{"11:3:exchange rules"}));
}

TEST_F(ExchangeModuleTest, AnotherActivityDropsTheRowsAndHoldingsOfTheOneBefore) {
  Open({ExchangeRecord(3, R"([{"ExchangeID":7}])"), ExchangeRecord(4, R"([{"ExchangeID":21}])"),
        ExchangeRecord(6, "[]")});
  Offers({MakeOffer(7, {{7001, 2}}, {5}, {{9001, 1}}, 0, 3, kExNow - 100, kExNow + 100)});
  ASSERT_EQ(rowsTopDown().size(), 1u);
  Widget* holder = module->root()->getOffspringByName("Img_good_holder");
  // Counts what the player sees, as icons may stay among the children hidden. A node without
  // children may have no array at all, hence the null check.
  auto visibleIcons = [holder] {
    int n = 0;
    if (holder->getChildren() != nullptr)
      for (cocos2d::CCObject* child : holder->getChildren()->data())
        if (auto* icon = dynamic_cast<Widget*>(child); icon != nullptr && icon->isVisible()) ++n;
    return n;
  };
  ASSERT_EQ(visibleIcons(), 1);
  Widget* oldExchange = rowsTopDown()[0]->getChildByName("Btn_exchange");
  // Taken while the row is still shown, because the click below aims at this place on the screen
  // and not at the widget.
  const cocos2d::CCPoint oldButton = viewinput::PointOf(oldExchange);
  struct Case {
    int tab;
    size_t requests;  // offer requests sent so far
  };
  // Offers being asked for, and none at all: neither shows the rows of activity 3.
  for (const Case& c : {Case{1, 2u}, Case{2, 2u}}) {
    step(30);
    viewinput::ClickOn(ui->tabList(1)->getItem(c.tab)->getChildByName("Img_subtab_item"));
    step();
    EXPECT_EQ(world->host->exchangeInfoRequests.size(), c.requests) << c.tab;
    EXPECT_TRUE(rowsTopDown().empty()) << c.tab;
    EXPECT_EQ(visibleIcons(), 0) << c.tab;
    // Where the old row's exchange button stood, a click exchanges nothing.
    step(30);
    viewinput::ClickAt(oldButton);
    step();
    // A row that is hidden but still took touches would send offer 7 from here.
    EXPECT_TRUE(world->host->exchanges.empty()) << c.tab;
  }
}

TEST_F(ExchangeModuleTest, TheExchangeListParser) {
  struct Case {
    std::string text;
    bool ok;
    std::vector<int> ids;
  };
  // An element that is no object, or whose id is a string or a fraction, is skipped without
  // failing the list, and a negative id is accepted. Text that is no array or does not parse fails
  // and leaves the output empty.
  const Case cases[] = {{R"([{"ExchangeID":7},{"x":1},{"ExchangeID":9}])", true, {7, 9}},
                        {"[]", true, {}},
                        {R"([{"ExchangeID":"7"},3,{"ExchangeID":2.5},{"ExchangeID":-4}])", true, {-4}},
                        {"{}", false, {}},
                        {"[", false, {}}};
  for (const Case& c : cases) {
    // A fresh vector for each case, so ids left from the one before cannot hide a parser that adds
    // nothing.
    std::vector<int> ids;
    EXPECT_EQ(ParseExchangeIdList(c.text, &ids), c.ok) << c.text;
    EXPECT_EQ(ids, c.ids) << c.text;
  }
}

}  // namespace
