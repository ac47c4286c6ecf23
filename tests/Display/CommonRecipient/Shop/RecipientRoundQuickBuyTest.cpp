// The table's quick-buy panel as a player meets it: opened with the card-counter goods and a hint,
// a goods cell per offered goods of the round shop, buying from a cell (the purchase checker takes
// the request) which closes the panel, the close button, a second opening, and leaving the scene.
#include "Display/CommonRecipient/Shop/RecipientRoundQuickBuy.h"

#include <gtest/gtest.h>

#include "PurchaseWorld.h"
#include "Source/Scene/ShopItem.h"
#include "framework/Event/Param/RoundQuickBuyParam.h"

namespace shoptest {
namespace {

using NDisplay::CRecipientRoundQuickBuy;

constexpr uint32_t kCounterDay = 30020003;
constexpr uint32_t kCounterWeek = 30020004;

class RoundQuickBuyTest : public PurchaseFixture {
protected:
  std::vector<NDisplay::CRecipient*> moreRecipients() override {
    m_quick = new CRecipientRoundQuickBuy();
    return {m_quick};
  }
  void SetUp() override {
    PurchaseFixture::SetUp();
    bus.listen({LM_EV_UI_BUY_GOODS_REQ});
    // The week counter is listed twice: the later entry is offered.
    stock(CRecipientRoundQuickBuy::kRoundShop,
          {counter(71, kCounterDay, "day counter"), counter(72, kCounterWeek, "old week counter"),
           counter(73, 30020009, "other"), counter(74, kCounterWeek, "week counter")});
    selfPlayer()->m_n64Bean = 100000;
    enter();
  }
  static GoodData counter(int32_t seq, uint32_t id, const char* name) {
    GoodData g = goods(seq, name);
    g.m_nGoodID = id;
    g.m_curCfgShopType = CRecipientRoundQuickBuy::kRoundShop;
    g.m_fPrice = 500.f;
    return g;
  }
  void show(std::vector<uint32_t> ids, const std::string& title = "get a card counter", int kind = 0) {
    RoundQuickBuyParam request;
    request.nLayoutIndex = kind;
    request.strTips = title;
    request.vecGoodsID = std::move(ids);
    LMFramework::LMEventParamBase param;
    param.pParam = &request;
    send(LM_EV_SHOW_ROUND_QUICK_BUY, &param);
    frames();
  }
  cocos2d::ui::Widget* cell(int i) {
    return FindIn(m_quick->getRootWidget(), ("Panel_dangeshangpin_shop_" + std::to_string(i)).c_str());
  }
  std::string cellName(int i) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(FindIn(cell(i), "Label_mingcheng2_shop"));
    return label ? label->getStringValue() : "<none>";
  }

  CRecipientRoundQuickBuy* m_quick = nullptr;
  BusListener bus;
};

TEST_F(RoundQuickBuyTest, TheOfferedGoodsFillTheirCellsAndBuyingOneClosesThePanel) {
  show({kCounterDay, kCounterWeek});
  cocos2d::ui::Widget* root = m_quick->getRootWidget();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getParent(), scene()->getBody(2));
  EXPECT_TRUE(Shown(root));
  EXPECT_EQ(text("Label_tips"), "get a card counter");
  ASSERT_EQ(m_quick->getItems().size(), 2u);
  EXPECT_EQ(cellName(0), "day counter");
  EXPECT_EQ(cellName(1), "week counter");
  EXPECT_EQ(m_quick->getItems()[1]->getGoodsIndex(), 3);

  clickOn(FindIn(cell(1), "Btn_goumai_shop"));
  EXPECT_EQ(bus.take(), Lines{"100207 seq 74 type 13 count 1 source 0"});
  EXPECT_EQ(m_requests.take(), Lines{"seq 74 count 1 money 1 shop 13 quern 1100 source 0"});
  EXPECT_EQ(m_quick->getRootWidget(), nullptr);
  EXPECT_TRUE(m_quick->getItems().empty());
  EXPECT_EQ(FindIn(scene()->getBody(2), "Panel_dangeshangpin_shop_1"), nullptr);
}

// A second opening brings the first to the front without refilling it; an empty hint keeps the
// layout's; a goods id the round shop does not list leaves its cell without a buy view.
TEST_F(RoundQuickBuyTest, ASecondOpeningKeepsTheFirstContent) {
  show({kCounterDay, 99999999}, "");
  EXPECT_EQ(text("Label_tips"), "购买记牌器");
  EXPECT_EQ(m_quick->getItems().size(), 1u);
  EXPECT_EQ(cellName(0), "day counter");
  cocos2d::ui::Widget* root = m_quick->getRootWidget();
  root->setVisible(false);
  show({kCounterWeek}, "other hint");
  EXPECT_EQ(m_quick->getRootWidget(), root);
  EXPECT_TRUE(root->isVisible());
  EXPECT_EQ(text("Label_tips"), "购买记牌器");
  EXPECT_EQ(m_quick->getItems().size(), 1u);
  EXPECT_EQ(cellName(0), "day counter");
}

TEST_F(RoundQuickBuyTest, TheCloseButtonTheHideEventAndLeavingCloseIt) {
  send(LM_EV_HIDE_ROUND_QUICK_BUY);  // nothing open: nothing happens
  EXPECT_EQ(m_quick->getRootWidget(), nullptr);
  show({kCounterDay});
  clickOn(control("Button_close"));
  EXPECT_EQ(m_quick->getRootWidget(), nullptr);
  EXPECT_TRUE(m_quick->getItems().empty());
  EXPECT_TRUE(bus.take().empty());

  show({kCounterDay});
  send(LM_EV_HIDE_ROUND_QUICK_BUY);
  EXPECT_EQ(m_quick->getRootWidget(), nullptr);

  // Leaving the scene: the panel leaves its body before the scene goes (the recipient goes too).
  show({kCounterDay});
  cocos2d::ui::Widget* root = m_quick->getRootWidget();
  ASSERT_NE(root, nullptr);
  root->retain();
  director()->replaceScene(cocos2d::CCScene::create());
  frames(2);
  EXPECT_EQ(root->getParent(), nullptr);
  root->release();
}

TEST_F(RoundQuickBuyTest, OnlyTheOneLayoutIndexIsShown) {
  show({kCounterDay}, "hint", 1);
  EXPECT_EQ(m_quick->getRootWidget(), nullptr);
  send(LM_EV_SHOW_ROUND_QUICK_BUY);  // no request
  EXPECT_EQ(m_quick->getRootWidget(), nullptr);
}

}  // namespace
}  // namespace shoptest
