// The treasure tab, the opening scene with five rewards and the catalogue drawn in a real window
// on the tests' own X server (LM_WINDOW_SHOTS=<folder> keeps xunbao_tab.png, xunbao_rewards.png
// and xunbao_catalogue.png).
#include <gtest/gtest.h>

#include "XunbaoScreen.h"
#include "support/WindowFrame.h"

namespace xunbaotest {
namespace {

class XunbaoWindowTest : public XunbaoScreenFixture {
protected:
  XunbaoWindowTest() { m_bWindowed = true; }
};

TEST_F(XunbaoWindowTest, TheTabTheRewardsAndTheCatalogueAreDrawn) {
  openFitted();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_TREASURE, nullptr);
  settle();
  answerStatus(Page(3661));
  settle();
  ASSERT_NE(tab(), nullptr);
  {
    windowtest::Frame frame(m_window.get(), "xunbao_tab.png");
    // The boxes' panels are drawn in their own colour over the shop's frame.
    EXPECT_NE(frame.colourAt(box(2), 0.05f, 0.5f), frame.colourAt(tab(), 0.01f, 0.5f));
  }
  answerBuy(Reply(2, {{kCard3, 1, 3}, {kCard4, 3, 4}, {kCard0, 1, 0}, {kBeans, 2000, 0}, {kCard5, 1, 5}}));
  advance(3.f);
  ASSERT_NE(scene(), nullptr);
  {
    windowtest::Frame frame(m_window.get(), "xunbao_rewards.png");
    EXPECT_TRUE(seen(find(scene(), "Panel_goods_5")));
  }
  press(find(find(scene(), "Panel_goods_5"), "Btn_queding"));
  press(find(tab(), "Btn_tujian"));
  ASSERT_NE(catalogue(), nullptr);
  {
    windowtest::Frame frame(m_window.get(), "xunbao_catalogue.png");
    EXPECT_TRUE(catalogue()->isVisible());
  }
}

}  // namespace
}  // namespace xunbaotest
