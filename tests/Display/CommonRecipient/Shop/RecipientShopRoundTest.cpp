// The bean top-up dialog as a person uses it: shown by another panel's event with the goods the
// real purchase behaviour recommends for the scene, its text, the confirm and buy buttons asking
// for the purchase, the timed form's count-down and time-out, giving up with the bankrupt care
// after it, the purchase replies, and the client statistics of each step.
#include "Display/CommonRecipient/Shop/RecipientShopRound.h"

#include <gtest/gtest.h>

#include "GameLogic/Logic/ShopBuyRspParam.h"
#include "ShopWorld.h"
#include "engine/ui/LabelBMFont.h"

namespace shoptest {
namespace {

constexpr uint32_t kScene = 1001;

class RecipientShopRoundTest : public ShopFixture {
protected:
  void SetUp() override {
    ShopFixture::SetUp();
    bus.listen({LM_EV_UI_BUY_GOODS_REQ, LM_EV_UTE_SHOW_BANKRUPT_CARE});
    // The scene needs 10 x 2 x 50 = 1000 beans.
    LMOneSceneData scene;
    scene.unSceneID = kScene;
    scene.nBaseScore = 10;
    scene.nStandardMulti = 2;
    scene.nLoseTimes = 50;
    outer()->m_vecSceneData = {scene};
    outer()->m_uBuyBeanSceneId = kScene;
    outer()->m_mapStringInfo[199] = "buy beans to go on";
    outer()->m_mapStringInfo[200] = "too few beans for a game";
    selfPlayer()->m_n64Bean = 600;  // 400 short
    GoodData small = beans(51, "small sack", 100);
    GoodData fitting = beans(52, "fitting sack", 500);
    GoodData large = beans(53, "large sack", 5000);
    stock(CRecipientShopRound::kRoundGoodsShop, {small, fitting, large});
    fitting.m_nGoodID = CRecipientShopRound::kBeansGoodsID;
    stock(E_ALL_SHOP, {small, fitting, large});
    LMDataManager::GetInstancePtr()->getInGameUserData()->m_nSceneID = 7;
  }
  void TearDown() override {
    outer()->m_vecSceneData.clear();
    outer()->m_uBuyBeanSceneId = 0;
    outer()->m_uBuyBeanSeq = 0;
    LMDataManager::GetInstancePtr()->m_bIsLogicInGame = false;
    LMDataManager::GetInstancePtr()->getChallengeData()->m_nStartWaitSeconds = 0;
    LMDataManager::GetInstancePtr()->getBankruptCareInfoManager()->resetAllData();
    ShopFixture::TearDown();
  }
  static GoodData beans(int32_t seq, const char* name, int32_t amount) {
    GoodData g = goods(seq, name);
    g.m_nSaleNum = amount;
    return g;
  }
  void show(bool bTimed, int nSource) {
    LMFramework::LMEventParamBase param;
    param.bParam1 = bTimed;
    param.nParam1 = nSource;
    send(LM_EV_UTE_SHOW_SHOP_ROUND, &param);
    frames();
  }
  void reply(int nResult, uint32_t seq) {
    ShopBuyRspParam rsp;
    rsp.m_nIndex = seq;
    LMFramework::LMEventParamBase param;
    param.m_nResultID = nResult;
    param.pParam = &rsp;
    send(LM_EV_LTU_RSP_CGI_BUY, &param);
  }
  cocos2d::ui::Widget* dialog() { return m_round->getRoot(); }
  bool open() { return dialog() && Shown(dialog()); }
  std::string countdown() {
    auto* label = dynamic_cast<cocos2d::ui::LabelBMFont*>(FindIn(control("Btn_GiveUp_shop"), "LabBMF_timer_shop"));
    return label ? label->getStringValue() : "<none>";
  }
  Lines reports() { return std::exchange(NotingStatistic::reports, {}); }

  BusListener bus;
};

TEST_F(RecipientShopRoundTest, ThePlainFormOffersTheFittingGoodsAndTheConfirmButtonAsksForIt) {
  enter();
  show(false, 1);
  ASSERT_TRUE(open());
  EXPECT_EQ(dialog()->getParent(), scene()->getBody(2));
  EXPECT_TRUE(Shown(control("Btn_queren_dialog1_shop")));
  EXPECT_FALSE(Shown(control("Btn_Buy_shop")));
  EXPECT_FALSE(Shown(control("Btn_GiveUp_shop")));
  EXPECT_EQ(outer()->m_uBuyBeanSeq, 52) << "the sack nearest the 400 missing";
  ASSERT_NE(m_round->getShopItem(), nullptr);
  EXPECT_EQ(m_round->getShopItem()->getShopType(), 14);
  EXPECT_EQ(m_round->getShopItem()->getGoodsIndex(), 1);
  EXPECT_EQ(text("Label_mingcheng2_shop"), "fitting sack");
  EXPECT_FALSE(Shown(control("Panel_goumai_shop"))) << "the cell's own buy buttons are not used here";
  EXPECT_EQ(text("Label_wenzi_dialog1_shop"), "buy beans to go on");
  EXPECT_EQ(reports(), (Lines{"29330,29331: 5200 0 0 1 7", "23100,23101: 1001 52"}));

  clickOn(control("Btn_queren_dialog1_shop"));
  EXPECT_EQ(bus.take(), (Lines{"100207 seq 52 type 14 count 1 source 1"}));
  EXPECT_EQ(reports(), (Lines{"29330,29332: 5200 0 0 1 7"}));
  EXPECT_TRUE(open()) << "open until the reply";

  reply(3, 52);
  EXPECT_TRUE(open()) << "a failed purchase leaves it open";
  EXPECT_TRUE(reports().empty());
  reply(0, 52);
  EXPECT_FALSE(open()) << "the beans goods were bought";
  EXPECT_EQ(m_round->getShopItem(), nullptr);
  EXPECT_EQ(reports(), (Lines{"23100,23103: 1001 52"}));
  EXPECT_EQ(outer()->m_uBuyBeanSeq, 0);
  EXPECT_TRUE(bus.take().empty()) << "no bankrupt care after a purchase";
}

TEST_F(RecipientShopRoundTest, TheTextTellsAPlayerAtATableWithTooFewBeansForAGame) {
  struct Case {
    int64_t beans;
    bool inGame;
    const char* text;
  };
  const Case cases[] = {
      {600, true, "too few beans for a game"}, {600, false, "buy beans to go on"}, {1000, true, "buy beans to go on"}};
  enter();
  for (const Case& c : cases) {
    selfPlayer()->m_n64Bean = c.beans;
    LMDataManager::GetInstancePtr()->m_bIsLogicInGame = c.inGame;
    show(false, 2);
    EXPECT_EQ(text("Label_wenzi_dialog1_shop"), c.text) << c.beans << " " << c.inGame;
    send(LM_EV_UTE_HIDE_SHOP_ROUND);
  }
}

TEST_F(RecipientShopRoundTest, TheTimedFormCountsDownOnTheGiveUpButtonAndClosesWithoutShowingZero) {
  struct Case {
    int wait;
    int limit;
  };
  enter();
  for (const Case& c : {Case{0, 5}, Case{10, 5}, Case{7, 5}, Case{30, 25}}) {
    LMDataManager::GetInstancePtr()->getChallengeData()->m_nStartWaitSeconds = c.wait;
    show(true, 3);
    EXPECT_EQ(m_round->getTimeLimit(), c.limit) << c.wait;
    send(LM_EV_UTE_HIDE_SHOP_ROUND);
  }
  reports();

  LMDataManager::GetInstancePtr()->getChallengeData()->m_nStartWaitSeconds = 0;
  show(true, 3);
  EXPECT_FALSE(Shown(control("Btn_queren_dialog1_shop")));
  EXPECT_TRUE(Shown(control("Btn_Buy_shop")));
  EXPECT_TRUE(Shown(control("Btn_GiveUp_shop")));
  Lines seen;
  for (int second = 0; second < 6 && open(); ++second) {
    wait(second == 0 ? 0.1f : 1.f);
    if (open()) seen.push_back(countdown());
  }
  EXPECT_EQ(seen, (Lines{"(4)", "(3)", "(2)", "(1)"}));
  EXPECT_FALSE(open()) << "closed at the fifth second";
  EXPECT_EQ(countdown(), "(1)") << "the last tick closes without showing 0";
  EXPECT_EQ(m_round->getTickCount(), 5);
  EXPECT_EQ(reports(), (Lines{"29330,29331: 5200 0 0 3 7", "23100,23101: 1001 52"})) << "no abandon on a time-out";

  // The buy button of the timed form asks as the confirm button does.
  show(true, 3);
  clickOn(control("Btn_Buy_shop"));
  EXPECT_EQ(bus.take(), (Lines{"100207 seq 52 type 14 count 1 source 3"}));
}

TEST_F(RecipientShopRoundTest, GivingUpReportsTheAbandonAndLeadsToTheBankruptCare) {
  CBankruptCareInfoManager* care = LMDataManager::GetInstancePtr()->getBankruptCareInfoManager();
  enter();

  // A pending notice of another kind opens the care panel.
  BankruptCareInfo notice;
  notice.m_eType = 101;
  care->setData(notice);
  show(false, 1);
  reports();
  clickOn(control("Btn_guanbi_dialog1_shop"));
  EXPECT_FALSE(open());
  EXPECT_EQ(reports(), (Lines{"29330,29333: 5200 0 0 1 7", "23100,23102: 1001 52"}));
  EXPECT_EQ(bus.take(), (Lines{"100223"}));
  EXPECT_EQ(outer()->m_uBuyBeanSeq, 0);

  // The bean-pool notice goes to the behaviour, which drops it for a player with diamonds.
  notice.m_eType = CRecipientShopRound::kBeanPoolCare;
  care->setData(notice);
  selfPlayer()->m_n64Diamond = 1000000;
  show(true, 3);
  reports();
  clickOn(control("Btn_GiveUp_shop"));
  EXPECT_FALSE(open());
  EXPECT_TRUE(bus.take().empty());
  EXPECT_FALSE(care->getData().m_bHasData) << "the behaviour took the notice";

  // After a successful purchase of other goods the dialog stays, and giving up reports no abandon.
  show(false, 1);
  reports();
  stock(E_ALL_SHOP, {beans(52, "fitting sack", 500)});
  reply(0, 52);
  EXPECT_TRUE(open()) << "not the beans goods";
  EXPECT_EQ(reports(), (Lines{"23100,23103: 1001 52"})) << "yet the recommended goods were bought";
  clickOn(control("Btn_guanbi_dialog1_shop"));
  EXPECT_FALSE(open());
  EXPECT_TRUE(reports().empty());
}

TEST_F(RecipientShopRoundTest, WithoutARecommendationTheDialogShowsNoGoodsAndBuysNothing) {
  stock(CRecipientShopRound::kRoundGoodsShop, {});
  enter();
  show(false, 1);
  EXPECT_TRUE(open());
  EXPECT_EQ(m_round->getShopItem(), nullptr);
  EXPECT_EQ(outer()->m_uBuyBeanSeq, 0);
  EXPECT_EQ(reports(), (Lines{"23100,23101: 1001 0"}));
  clickOn(control("Btn_queren_dialog1_shop"));
  EXPECT_TRUE(bus.take().empty());
  EXPECT_TRUE(reports().empty());

  send(LM_EV_UTE_SHOW_SHOP_ROUND, nullptr);
  EXPECT_TRUE(reports().empty()) << "a show without a parameter is ignored";
}

}  // namespace
}  // namespace shoptest
