// The lottery code popup drawn in a real window of the client's size, reached as a player reaches
// it: the welfare centre opened by clicks, a draw's cell clicked, then the count of the player's
// bets in the draw's detail; the draw service's codes fill two pages. The popup, its rows and
// its page control lie inside the window and inside the popup's dialog, the lucky code's row
// included. LM_WINDOW_SHOTS=<folder> keeps the frame as welfare_lottery_code.png.
#include <gtest/gtest.h>

#include <memory>

#include "Display/OuterMain/Welfare/DuobaoDetailScreen.h"
#include "Display/OuterMain/Welfare/RecipientWelfareLotteryCode.h"
#include "engine/ui/ListView.h"
#include "support/ViewInput.h"
#include "support/WindowFrame.h"

namespace welfarescreen {
namespace {

class LotteryCodeWindowTest : public DuobaoDetailFixture {
protected:
  LotteryCodeWindowTest() { m_bWindowed = true; }
  void TearDown() override {
    LMDataManager::GetInstancePtr()->getWelfareLotteryCodeData()->reset();
    DuobaoDetailFixture::TearDown();
  }
  cocos2d::ui::Widget* popup() {
    auto* codes = panel<NDisplay::CRecipientWelfareLotteryCode>();
    return codes ? codes->getPopup() : nullptr;
  }
  cocos2d::ui::Widget* inPopup(const char* name) { return popup() ? popup()->getOffspringByName(name) : nullptr; }
  // The draw service's codes: `count` of them from `from`, code i being 10000000 + i.
  void replyCodes(const DetailDraw& d, uint32_t total, uint32_t from, int count, uint32_t lucky) {
    auto rsp = std::make_unique<MRDuoBaoSvrMsgPara::CRspLotteryCode>();
    rsp->iDuobaoID = d.id;
    rsp->dwPeriod = d.period;
    rsp->dwTotal = total;
    rsp->dwLuckyCode = lucky;
    rsp->dwFrom = from;
    for (int i = 0; i < count; ++i)
      rsp->LotteryCode[rsp->nLotteryCodeNum++] = 10000000u + from + static_cast<uint32_t>(i);
    deliver(NLogic::CBehaviorWelfareDuobao::kLotteryCodeMsgId, *rsp);
  }
};

TEST_F(LotteryCodeWindowTest, TheCodesOfADrawAreShownInsideTheDialog) {
  clientWindow();
  setFukaCount(120);
  ASSERT_NO_FATAL_FAILURE(openCentreByClicks());
  DetailDraw d;
  d.sold = 64;
  d.mine = 30;
  d.lottery = kDetailNow + 5400;
  replyDraws({d});
  ASSERT_NE(list()->getItem(0), nullptr);
  tap(list()->getItem(0));
  replyDetail(d, 0, 0, "每次投注要十张福卡。");
  ASSERT_TRUE(on("Pnl_MyJoin"));
  tap(w("CLabMyJoin"));
  ASSERT_NE(popup(), nullptr);
  ASSERT_TRUE(visible(popup()));
  replyCodes(d, 30, 0, 21, 10000004);
  step(5);
  windowtest::Frame frame(m_window.get(), "welfare_lottery_code.png");
  using viewinput::WorldBox;
  const cocos2d::CCRect dialog = WorldBox(inPopup("Pnl_Dialog"));
  EXPECT_TRUE(Within(dialog, WorldBox(popup())));
  auto* rows = dynamic_cast<cocos2d::ui::ListView*>(inPopup("ListView_CodeContainer"));
  ASSERT_NE(rows, nullptr);
  ASSERT_NE(rows->getItem(1), nullptr);
  const cocos2d::CCRect shown = WorldBox(rows);
  EXPECT_TRUE(Within(shown, dialog));
  // The lucky code's row, its three codes inside the list's box and the lucky code itself drawn.
  auto* cells = dynamic_cast<cocos2d::ui::ListView*>(rows->getItem(1)->getOffspringByName("ListView_Codes"));
  ASSERT_NE(cells, nullptr);
  for (int column = 0; column < 3; ++column) {
    SCOPED_TRACE(column);
    ASSERT_NE(cells->getItem(column), nullptr);
    EXPECT_TRUE(Within(WorldBox(cells->getItem(column)), shown));
  }
  EXPECT_TRUE(Within(WorldBox(inPopup("Pnl_Page")), dialog));
  EXPECT_TRUE(Within(WorldBox(inPopup("CBtn_Close")), dialog));
  EXPECT_TRUE(Within(WorldBox(inPopup("Lab_LuckCode")), dialog));
  EXPECT_GE(frame.colourAt(inPopup("Pnl_Dialog"), 0.5f, 0.5f), 0) << "the dialog lies in the window";
  // Both pages' markers fit the page control between its two buttons.
  auto* markers = dynamic_cast<cocos2d::ui::ListView*>(inPopup("ListView_Page"));
  ASSERT_NE(markers, nullptr);
  ASSERT_NE(markers->getItem(1), nullptr);
  EXPECT_TRUE(Within(WorldBox(markers->getItem(1)), WorldBox(markers)));
}

}  // namespace
}  // namespace welfarescreen
