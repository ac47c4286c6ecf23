// The welfare exchange drawn in a real window over the lobby: the cover at the end of the page,
// the series tab with its goods, and the detail popup over them.
// LM_WINDOW_SHOTS=<folder> keeps the frames as exchange_cover.png, exchange_series.png and
// exchange_detail.png.
#include <gtest/gtest.h>

#include "Display/OuterMain/Welfare/ExchangeScreen.h"
#include "engine/ui/ListView.h"
#include "support/WindowFrame.h"

namespace exchangescreen {
namespace {

class ExchangeWindowTest : public ExchangeScreenFixture {
protected:
  ExchangeWindowTest() { m_bWindowed = true; }
};

TEST_F(ExchangeWindowTest, TheCoverTheSeriesAndTheDetailAreDrawn) {
  ASSERT_TRUE(lmtest::SendResizeNotice());
  step(3);
  setFukaCount(60);
  addSeries(1, "福卡");
  addSeries(2, "欢乐豆");
  addSeries(3, "手机");
  Goods cheap{1, 1, 4, 20};
  cheap.badge = 1;
  Goods sale{2, 1, 4, 80};
  sale.discountBegin = -10;
  sale.discountEnd = 100;
  sale.discountPrice = 50;
  Goods dear{3, 1, 1, 900};
  for (const Goods& g : {cheap, sale, dear}) addGoods(g);
  exchanges()->m_mapWelfareExchangeDetail[50000001].vecDesc = {"一件福利商品。", "一天内送达。"};
  openCentre();
  auto* strip = dynamic_cast<cocos2d::ui::ListView*>(in(cover(), "ListView_Container"));
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(strip->getItem(0), nullptr);
  ASSERT_NO_FATAL_FAILURE(scrollIntoView(cover()));
  {
    windowtest::Frame frame(m_window.get(), "exchange_cover.png");
    EXPECT_NE(frame.colourAt(strip->getItem(0), 0.5f, 0.95f), frame.colourAt(cover(), 0.01f, 0.5f))
        << "the first card stands out of the cover";
  }
  tap(strip->getItem(0));
  step(10);
  ASSERT_EQ(cellCount(), 3);
  {
    windowtest::Frame frame(m_window.get(), "exchange_series.png");
    EXPECT_NE(frame.colourAt(cell(0), 0.1f, 0.1f), frame.colourAt(seriesTab(), 0.99f, 0.02f));
  }
  tap(in(cell(0), "Button_exchange"));
  step(10);
  ASSERT_NE(popup(), nullptr);
  windowtest::Frame frame(m_window.get(), "exchange_detail.png");
  EXPECT_NE(frame.colourAt(inPopup("Button_exchange"), 0.5f, 0.5f), frame.colourAt(inPopup("Pnl_Dialog"), 0.02f, 0.5f));
}

}  // namespace
}  // namespace exchangescreen
