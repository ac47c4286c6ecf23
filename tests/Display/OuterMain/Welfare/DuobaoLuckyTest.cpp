// The lucky-record tab of the treasure-draw detail as the player pages through it: the tab's
// click asking for the first page, the records four to a page with the page markers, pages the
// store lacks asked for as they are chosen, the player's own win drawn apart and opening its
// lottery codes, the period without a winner, the empty draw, the failure and its retry, the
// 50-second time-out, and the store holding another draw's records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Data/Sub/LoginInfoData.h"
#include "Display/Functional/PageCtrl.h"
#include "Display/OuterMain/Welfare/DuobaoDetailScreen.h"
#include "Display/OuterMain/Welfare/WelfareDuobaoItem.h"

namespace welfarescreen {
namespace {

using NLogic::CBehaviorWelfareDuobao;

constexpr uint32_t kLuckySelfUin = 5555;
constexpr uint32_t kLuckyNoWinner = 0xFFFFFFFFu;

class DuobaoLuckyTest : public DuobaoDetailFixture {
protected:
  void SetUp() override {
    DuobaoDetailFixture::SetUp();
    LMLoginInfoData* login = LMDataManager::GetInstancePtr()->getLoginInfoData();
    m_oldUin = login->m_uUin;
    login->m_uUin = kLuckySelfUin;
  }
  void TearDown() override {
    LMDataManager::GetInstancePtr()->getLoginInfoData()->m_uUin = m_oldUin;
    DuobaoDetailFixture::TearDown();
  }
  // The draw open on its lucky-record tab, the first page asked for.
  void openLuckyTab(const DetailDraw& d) {
    openDraw(d);
    taken(CBehaviorWelfareDuobao::kLuckyPlayersMsgId);
    log.clear();
    tap(w("Img_Tab_LuckyRecord"));
  }
  cocos2d::ui::ListView* records() { return dynamic_cast<cocos2d::ui::ListView*>(w("ListView_LuckyPlayers")); }
  // The list's items as "PERIOD mine|other".
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    cocos2d::CCArray* items = records() ? records()->getItems() : nullptr;
    for (unsigned int i = 0; items && i < items->count(); ++i) {
      auto* item = static_cast<cocos2d::ui::Widget*>(items->objectAtIndex(i));
      out.push_back(text(item->getOffspringByName("CLab_Period")) + " " +
                    (item->getName() == "Img_TemplateMine" ? "mine" : "other"));
    }
    return out;
  }
  cocos2d::ui::Widget* row(int i) { return records() ? records()->getItem(static_cast<unsigned int>(i)) : nullptr; }
  cocos2d::ui::Widget* marker(int page) {
    auto* markers = dynamic_cast<cocos2d::ui::ListView*>(w("ListView_Page"));
    return markers ? markers->getItem(static_cast<unsigned int>(page)) : nullptr;
  }
  // The spinner over the loading host, without the retry panel.
  bool loading() { return on("Img_Loading", "Panel_ZhuanJuHua") && !on("Panel_root_jiazaishibai"); }

  uint32_t m_oldUin = 0;
};

TEST_F(DuobaoLuckyTest, NineRecordsMakeThreePagesAskedForAsTheyAreChosen) {
  DetailDraw d;
  openLuckyTab(d);
  EXPECT_EQ(detail()->getCurTab(), 1);
  EXPECT_FALSE(on("Pnl_DuoBaoInfo"));
  EXPECT_TRUE(on("Pnl_DuoBaoLuckPlayers"));
  EXPECT_EQ(texture(w("Img_Tab_LuckyRecord")), NDisplay::CRecipientWelfareDuobaoDetail::kTabSelected);
  EXPECT_EQ(texture(w("Img_Tab_Detail")), NDisplay::CRecipientWelfareDuobaoDetail::kTabNormal);
  EXPECT_NE(std::find(log.begin(), log.end(), "statistic 26000 26013"), log.end());
  EXPECT_EQ(taken(CBehaviorWelfareDuobao::kLuckyPlayersMsgId), std::vector<std::string>{"7 0 4"});
  EXPECT_FALSE(on("Img_TemplateOther"));
  EXPECT_FALSE(on("Img_TemplateMine"));
  // The selected tab takes no click.
  log.clear();
  tap(w("Img_Tab_LuckyRecord"));
  EXPECT_TRUE(taken(CBehaviorWelfareDuobao::kLuckyPlayersMsgId).empty());
  EXPECT_TRUE(log.empty());

  replyLucky(7, 0, 9, {{9, 100, "amy"}, {8, kLuckySelfUin, "me"}, {7, kLuckyNoWinner, ""}, {6, 101, " "}});
  EXPECT_FALSE(loading());
  EXPECT_EQ(rows(), (std::vector<std::string>{"第9期 other", "第8期 mine", "第7期 other", "第6期 other"}));
  EXPECT_EQ(detail()->getPageCtrl()->getPageCount(), 3);
  EXPECT_TRUE(on("Pnl_Page"));
  // A winner's row; a blank name shows as a dash; a period without a winner shows the notice.
  cocos2d::ui::Widget* first = row(0);
  EXPECT_EQ(text(first->getOffspringByName("Lab_NickName")), "amy");
  EXPECT_EQ(text(first->getOffspringByName("Lab_Time")), "2025.12.31  0:05结束");
  EXPECT_EQ(text(first->getOffspringByName("Lab_JoinTime")), "2");
  EXPECT_EQ(text(first->getOffspringByName("Lab_Code")), "幸运码:10000009");
  EXPECT_TRUE(visible(first->getOffspringByName("Pnl_Information")));
  EXPECT_FALSE(visible(first->getOffspringByName("Lab_Information")));
  EXPECT_FALSE(visible(row(2)->getOffspringByName("Pnl_Information")));
  EXPECT_TRUE(visible(row(2)->getOffspringByName("Lab_Information")));
  EXPECT_EQ(text(row(3)->getOffspringByName("Lab_NickName")), "--");

  // The third page is missing: asked for from index 8, shown when it comes.
  ASSERT_NE(marker(2), nullptr);
  tap(marker(2));
  EXPECT_EQ(taken(CBehaviorWelfareDuobao::kLuckyPlayersMsgId), std::vector<std::string>{"7 8 4"});
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(loading());
  replyLucky(7, 8, 9, {{1, 102, "zed"}});
  EXPECT_EQ(rows(), std::vector<std::string>{"第1期 other"});
  // The first page is held: shown at once, nothing asked for.
  tap(marker(0));
  EXPECT_TRUE(taken(CBehaviorWelfareDuobao::kLuckyPlayersMsgId).empty());
  EXPECT_EQ(rows().size(), 4u);
  // Back on the detail tab the loading and the records' panel are gone.
  tap(w("Img_Tab_Detail"));
  EXPECT_TRUE(on("Pnl_DuoBaoInfo"));
  EXPECT_FALSE(on("Pnl_DuoBaoLuckPlayers"));
}

TEST_F(DuobaoLuckyTest, ThePlayersOwnWinGrowsUnderThePointerAndOpensItsCodes) {
  openLuckyTab(DetailDraw{});
  replyLucky(7, 0, 2, {{3, 100, "amy"}, {2, kLuckySelfUin, "me"}});
  cocos2d::ui::Widget* mine = row(1);
  ASSERT_NE(mine, nullptr);
  ASSERT_EQ(mine->getName(), "Img_TemplateMine");
  EXPECT_EQ(detail()->getPageCtrl()->getPageCount(), 1);
  moveOnto(mine);
  EXPECT_FLOAT_EQ(mine->getScale(), 1.03f);
  moveAway();
  EXPECT_FLOAT_EQ(mine->getScale(), 1.0f);
  locals.take();
  tap(mine);
  EXPECT_EQ(locals.take(), std::vector<std::string>{"100509 n7,2,0 u0 b0"});
  // Another player's row is not a button.
  tap(row(0));
  EXPECT_TRUE(locals.take().empty());
}

TEST_F(DuobaoLuckyTest, EmptyRefusedAndSilentAnswersAndTheRetry) {
  openLuckyTab(DetailDraw{});
  replyLucky(7, 0, 0, {});
  EXPECT_TRUE(on("Img_Empty"));
  EXPECT_TRUE(rows().empty());
  EXPECT_FALSE(on("Pnl_Page"));
  // A refusal offers the retry, which starts again from the first record.
  tap(w("Img_Tab_Detail"));
  tap(w("Img_Tab_LuckyRecord"));
  taken(CBehaviorWelfareDuobao::kLuckyPlayersMsgId);
  EXPECT_FALSE(on("Img_Empty"));
  replyLucky(7, 0, 0, {}, 5);
  ASSERT_TRUE(on("Panel_root_jiazaishibai"));
  tap(w("Btn_jiazaishibao"));
  EXPECT_TRUE(loading());
  EXPECT_EQ(taken(CBehaviorWelfareDuobao::kLuckyPlayersMsgId), std::vector<std::string>{"7 0 4"});
  // No answer: fifty seconds later the retry panel again.
  runFor(49.0f);
  EXPECT_FALSE(on("Panel_root_jiazaishibai"));
  runFor(1.5f);
  EXPECT_TRUE(on("Panel_root_jiazaishibai"));
}

TEST_F(DuobaoLuckyTest, APageTheServerSendsShortIsNotAskedForAgainAndAgain) {
  // Nine periods, but the first page comes with two records only (or none): asking for the
  // same page again would bring the same answer for ever. The retry panel is offered instead.
  struct Case {
    const char* what;
    std::vector<Lucky> players;
  };
  const Case cases[] = {
      {"two of four", {{9, 100, "amy"}, {8, 101, "bob"}}},
      {"none", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openLuckyTab(DetailDraw{});
    ASSERT_EQ(taken(CBehaviorWelfareDuobao::kLuckyPlayersMsgId), std::vector<std::string>{"7 0 4"});
    replyLucky(7, 0, 9, c.players);
    EXPECT_TRUE(taken(CBehaviorWelfareDuobao::kLuckyPlayersMsgId).empty());
    EXPECT_FALSE(loading());
    EXPECT_TRUE(on("Panel_root_jiazaishibai"));
    tap(w("Btn_jiazaishibao"));
    EXPECT_EQ(taken(CBehaviorWelfareDuobao::kLuckyPlayersMsgId), std::vector<std::string>{"7 0 4"});
    replyLucky(7, 0, 9, {{9, 100, "amy"}, {8, 101, "bob"}, {7, 102, "cat"}, {6, 103, "dan"}});
    EXPECT_EQ(rows().size(), 4u);
    EXPECT_FALSE(on("Panel_root_jiazaishibai"));
    tap(w("CBtn_Close"));
    LMDataManager::GetInstancePtr()->getWelfareDuobaoLuckyPlayerData()->setLuckyPlayers(-1, 0, {});
  }
}

TEST_F(DuobaoLuckyTest, AnotherDrawsRecordsInTheStoreAreReplacedFromTheFirst) {
  DetailDraw a;
  DetailDraw b;
  b.id = 8;
  openCentre();
  replyDraws({a, b});
  // Draw 8's tab is open when draw 7's records arrive late.
  CWelfareDuobaoItem* cell = nullptr;
  for (unsigned int i = 0; list()->getItems() && i < list()->getItems()->count(); ++i)
    if (auto* c = dynamic_cast<CWelfareDuobaoItem*>(list()->getItem(i)); c && c->getDuobaoInfo().iDuobaoID == 8)
      cell = c;
  ASSERT_NE(cell, nullptr);
  tap(cell);
  tap(w("Img_Tab_LuckyRecord"));
  EXPECT_EQ(taken(CBehaviorWelfareDuobao::kLuckyPlayersMsgId), std::vector<std::string>{"8 0 4"});
  replyLucky(7, 0, 5, {{5, 100, "amy"}});
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(loading());
  EXPECT_EQ(taken(CBehaviorWelfareDuobao::kLuckyPlayersMsgId), std::vector<std::string>{"8 0 4"});
  replyLucky(8, 0, 1, {{1, 100, "bob"}});
  EXPECT_EQ(rows(), std::vector<std::string>{"第1期 other"});
}

}  // namespace
}  // namespace welfarescreen
