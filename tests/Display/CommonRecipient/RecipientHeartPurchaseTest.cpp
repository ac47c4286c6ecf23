// The heart purchase as a ranked player meets it: asking to buy hearts opens the panel with the
// heart good's price and hearts (or, with a full stock of 999 hearts, a tips dialog); confirm,
// clicked through the window, raises the ordinary buy request for one heart good and closes the
// panel, cancel only closes it; a successful heart purchase announces the economic change.
#include "Display/CommonRecipient/RecipientHeartPurchase.h"

#include <gtest/gtest.h>

#include "CarePanelsWorld.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/ShopData.h"
#include "GameLogic/Logic/ShopBuyRspParam.h"

namespace carepanels {
namespace {

using Hearts = NDisplay::CRecipientHeartPurchase;

// The buy requests and economic changes the panel raises, with the request's numbers.
class PurchaseEars : public IEventHandler {
public:
  // Both events go to the same handler, so heard keeps them in the order they were raised.
  PurchaseEars() {
    subscribeEvent(LM_EV_UI_BUY_GOODS_REQ, this, &PurchaseEars::on);
    subscribeEvent(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, this, &PurchaseEars::on);
  }
  int on(int nEventID, LMFramework::LMEventParam* pParam) {
    std::string line = std::to_string(nEventID);
    // The cast gives null for a missing or foreign parameter, and then only the id is recorded: a
    // buy request reads "100207 300,4,1", a bare economic change "100505".
    if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam))
      line += " " + std::to_string(base->nParam1) + "," + std::to_string(base->nParam2) + "," +
              std::to_string(base->nParam3);
    heard.push_back(line);
    return 0;
  }
  Lines heard;
};

class HeartPurchaseTest : public CareFixture {
protected:
  void SetUp() override {
    CareFixture::SetUp();
    GoodData heart;
    heart.m_nGoodSeq = Hearts::kHeartGoodSeq;
    heart.m_fPrice = 12.9f;
    heart.m_nSaleNum = 5;
    // Replaces the whole list of this shop type, so the heart good is sure to be at index 0, where
    // the discount test edits it.
    ShopDataManager::getInstancePtr()->m_mapGoodData[Hearts::kHeartShopType] = {heart};
    outer()->m_mapStringInfo[Hearts::kStrHeartsFull] = "Your hearts are full";
    enterPanels([] { return std::vector<NDisplay::CRecipient*>{new Hearts()}; });
  }
  // The shop and competitive data belong to singletons that outlive the fixture; what stays in
  // them would reach the next test of the same process.
  void TearDown() override {
    ShopDataManager::getInstancePtr()->m_mapGoodData.erase(Hearts::kHeartShopType);
    outer()->m_mapStringInfo.erase(Hearts::kStrHeartsFull);
    LMDataManager::GetInstancePtr()->getCompetitiveData()->m_nPower = 0;
    CareFixture::TearDown();
  }
  void askToBuy(int hearts) {
    // The stock has to be in place before the event is raised, because the request is answered by
    // the number of hearts held at that moment.
    LMDataManager::GetInstancePtr()->getCompetitiveData()->m_nPower = hearts;
    raise(LM_EV_UI_SHOW_BUY_POWER);
    frames(20);
  }
  // Looked up anew on each call, and null until a first request has built the panel; the
  // full-stock test relies on that null.
  cocos2d::ui::Widget* panel() { return FindIn(scene()->getBody(2), Hearts::kPanel); }
  cocos2d::ui::Widget* part(const char* name) { return FindIn(panel(), name); }
  // Null means either that no dialog is open or that the current one is of another type.
  static cocos2d::ui::LMTipsDialog* dialog() {
    return dynamic_cast<cocos2d::ui::LMTipsDialog*>(LMDialogManager::getInstance()->getCurrentDialog());
  }
  // Both objects live on this stack frame, which works because the handlers have finished when
  // SendEvent returns; the case test reads heard right afterwards without running a frame.
  static void reply(int result, int shopType, bool withReply = true) {
    ShopBuyRspParam rsp;
    rsp.m_nShopType = shopType;
    LMFramework::LMEventParamBase param;
    param.m_nResultID = result;
    param.pParam = withReply ? &rsp : nullptr;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_RSP_CGI_BUY, &param);
  }

  PurchaseEars m_ears;
};

TEST_F(HeartPurchaseTest, BelowTheFullStockThePanelOffersTheHeartGood) {
  // 998 is the highest stock that still gets the panel; the next test takes 999, the other side of
  // the limit.
  askToBuy(998);
  ASSERT_NE(panel(), nullptr);
  EXPECT_TRUE(Shown(panel()));
  EXPECT_EQ(dialog(), nullptr);
  // The price 12.9 loses its fraction instead of being rounded, which would give 13.
  EXPECT_EQ(popuptest::LabelText(part("Label_price")), "12");
  EXPECT_EQ(popuptest::LabelText(part("Label_num")), "5");
  clickOn(part("Btn_QueDing_Playing"));
  // Comparing the whole list also proves that one click raises a single request and that no
  // economic change is announced before the shop has replied.
  EXPECT_EQ(m_ears.heard, (Lines{"100207 300,4,1"}));
  EXPECT_FALSE(Shown(panel())) << "closed by its disappear animation";

  // The next request shows the same panel, still the last of the body's children.
  askToBuy(0);
  cocos2d::ui::Widget* shown = panel();
  EXPECT_TRUE(Shown(shown));
  cocos2d::CCArray* children = scene()->getBody(2)->getChildren();
  EXPECT_EQ(children->lastObject(), shown);
  clickOn(part("Btn_QuXiao_Playing"));
  EXPECT_FALSE(Shown(panel()));
  // The one entry is the request from the earlier confirm.
  EXPECT_EQ(m_ears.heard.size(), 1u) << "cancel buys nothing";
}

TEST_F(HeartPurchaseTest, AFullStockGetsATipsDialogInsteadOfThePanel) {
  askToBuy(999);
  EXPECT_EQ(panel(), nullptr);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->getLayoutFile(), Hearts::kFullTipsLayout);
  EXPECT_EQ(popuptest::LabelText(FindIn(dialog()->getRootWidget(), "Label_neir_tips")), "Your hearts are full");
  clickOn(FindIn(dialog()->getRootWidget(), "Btn_queding_tips"));
  frames(40);
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_TRUE(m_ears.heard.empty());
}

TEST_F(HeartPurchaseTest, AHeartGoodOnDiscountShowsItsDiscountPrice) {
  // A reference into the stored list, changed after the panel was entered: the test passes only if
  // the price is read at the request, not at entry.
  GoodData& heart = ShopDataManager::getInstancePtr()->m_mapGoodData[Hearts::kHeartShopType][0];
  heart.m_nTag = ShopTagEnum_AmountLimit;
  heart.m_fLimitPrice = 8.5f;
  heart.m_nLastCountOfLimit = 3;
  askToBuy(10);
  // 8.5 is cut to 8; the ordinary price would have shown 12.
  EXPECT_EQ(popuptest::LabelText(part("Label_price")), "8");
}

TEST_F(HeartPurchaseTest, OnlyASuccessfulHeartPurchaseAnnouncesTheEconomicChange) {
  struct Case {
    int result;
    int shopType;
    bool withReply;
    bool announced;
  };
  // The first row is the case that announces; each other row changes one thing about it: the shop
  // type, the result code, or the reply object being absent.
  for (const Case& c :
       {Case{0, 4, true, true}, Case{0, 2, true, false}, Case{3, 4, true, false}, Case{0, 4, false, false}}) {
    SCOPED_TRACE(std::to_string(c.result) + " shop " + std::to_string(c.shopType));
    m_ears.heard.clear();
    reply(c.result, c.shopType, c.withReply);
    EXPECT_EQ(m_ears.heard, c.announced ? Lines{"100505"} : Lines{});
  }
}

}  // namespace
}  // namespace carepanels
