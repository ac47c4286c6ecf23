// The treasure hunt on the road to the servers: the logged-in client in a lobby scene with the
// shop and the treasure hunt, the real treasure-hunt behaviour asking the loopback directory peer
// for the status page on entry and sending the purchases the player clicks; the peer's answers
// reach the tab and the opening animation, and buy-again sends the same purchase once more.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ShopData.h"
#include "Display/CommonRecipient/Shop/RecipientShop.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/Xunbao/RecipientXunBao.h"
#include "Display/OuterMain/Xunbao/XunbaoAnimationView.h"
#include "Display/OuterMain/Xunbao/XunbaoMainView.h"
#include "GameLogic/Logic/BehaviorXunBao.h"
#include "engine/ui/Label.h"
#include "framework/Event/EventManager.h"
#include "gen/GameLogic/LogicServiceTreasureHuntForClient/TreasureHuntForClientMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/BodyPanelScene.h"
#include "support/RoadScreenWorld.h"

namespace {

using LogicServiceTreasureHuntForClient::CReqTreasureBuy;
using LogicServiceTreasureHuntForClient::CRspTreasureBuy;
using LogicServiceTreasureHuntForClient::CRspTreasurePage;
using NLogic::CBehaviorXunBao;

// SetUp registers this id in the item config and Reply puts it in each reward slot, so a reward
// label can show the name "Road card".
constexpr int kXunbaoRoadCard = 70011;

// The lobby's window; the scene is a lobby as the lobby scene is for its recipients (the root with
// the body panel).
constexpr float kWidth = 1280;
constexpr float kHeight = 800;

// Each test sets its purchase answer with Reply before the click that sends the purchase, then
// runs frames until the result shows.
class XunbaoRoadTest : public lobbytest::RoadScreenWorld {
protected:
  void SetUp() override {
    ASSERT_TRUE(LogIn());
    // A fatal assertion inside a helper leaves only that helper, so the wrapper is what stops
    // SetUp here when the screen fails to start.
    ASSERT_NO_FATAL_FAILURE(StartScreen(kWidth, kHeight));
    // The shop's layout is one of the program's key files.
    CWidgetCache::getInstance()->loadKeyFilesFrom(std::string(LM_RESOURCE_DIR) + "/");
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = kXunbaoRoadCard;
    item->m_sName = "Road card";
    item->m_nType = 1;
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
    // Enough for the two top boxes the first test buys: 2 x 980 = 1960.
    LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_n64Diamond = 5000;

    // The answer is in place before the scene runs, because the page request goes out on entry.
    // Type and price differ for each box, so a recorded purchase such as "3 23 980" shows which
    // box's terms were sent.
    auto page = std::make_unique<CRspTreasurePage>();
    page->iNormalGiftBuyType = 21;
    page->iNormalGiftBuyValue = 100;
    page->iHighGiftBuyType = 22;
    page->iHighGiftBuyValue = 300;
    page->iTopGiftBuyType = 23;
    page->iTopGiftBuyValue = 980;
    page->nNormalGiftBuyDiscount = 10000;
    page->nHighGiftBuyDiscount = 10000;
    page->nTopGiftBuyDiscount = 10000;
    // Read during SetUp, so a derived fixture has to change freeSeconds before calling this one.
    page->iSecondsToTakeNormalGiftForFree = freeSeconds;
    Answer(CBehaviorXunBao::kPageMsgId, *page);

    auto* scene = scenetest::BodyPanelScene::create("class XunbaoRoadScene", kWidth, kHeight, "Panel_body_2");
    m_shop = new CRecipientShop();
    m_shop->init(scene);
    scene->addRecipient(m_shop);
    m_xunbao = new CRecipientXunBao();
    m_xunbao->init(scene);
    scene->addRecipient(m_xunbao);
    RunScene(scene);
  }
  void TearDown() override {
    // The screen stops before the shared data behind its views is cleared. These singletons
    // outlive a test, so their values would otherwise reach the next one.
    StopScreen();
    LMItemInfoConfig::getInstance()->clear();
    ShopDataManager::getInstancePtr()->setShopSwitch(false);
    ShopDataManager::getInstancePtr()->setShopState(0);
    LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_n64Diamond = 0;
    LobbyWorld::TearDown();
  }
  // Slot i carries i + 1 cards, which makes slots tell apart by count: with count 15 the last slot
  // holds 15. The count must fit the message's item arrays.
  void Reply(int gift, int count, int freeAfter) {
    auto rsp = std::make_unique<CRspTreasureBuy>();
    rsp->iBuyGiftType = gift;
    rsp->iSecondsToTakeNormalGiftForFree = freeAfter;
    rsp->iItemNum = count;
    for (int i = 0; i < count; ++i) {
      rsp->ItemIndex[i] = kXunbaoRoadCard;
      rsp->ItemCount[i] = i + 1;
      rsp->ItemOrder[i] = 2;
    }
    Answer(CBehaviorXunBao::kBuyMsgId, *rsp);
  }
  // The purchases the peer heard, as "gift type, buy type, price".
  std::vector<std::string> Purchases() {
    // The list is cumulative: a second call returns the earlier purchases too. A request that does
    // not decode is left out, so a comparison with the expected list then fails.
    std::vector<std::string> out;
    for (const lobbytest::SentRequest& sent : Sent(CBehaviorXunBao::kBuyMsgId)) {
      auto req = Decode<CReqTreasureBuy>(sent);
      if (!req) continue;
      out.push_back(std::to_string(req->iBuyGiftType) + " " + std::to_string(req->iBuyType) + " " +
                    std::to_string(req->iBuyValue));
    }
    return out;
  }
  // The top price of 980 comes from the page answer, so waiting for it ensures the status has
  // arrived before the tab is opened.
  void openTab() {
    ASSERT_TRUE(RunShown([&] { return m_xunbao->getXunBaoInfo().iTopGiftBuyValue == 980; }));
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_TREASURE, nullptr);
    step(10);
    ASSERT_NE(m_xunbao->getPanel(), nullptr);
  }
  // A null parent gives null, so lookups can be nested and only the final result needs checking.
  static cocos2d::ui::Widget* find(cocos2d::ui::Widget* parent, const char* name) {
    return parent ? parent->getOffspringByName(name) : nullptr;
  }
  cocos2d::ui::Widget* result(const char* panel) { return find(m_xunbao->getAnimationView()->getLayout(), panel); }

  // An hour's wait by default, so the free opening is not yet due.
  int freeSeconds = 3600;
  CRecipientShop* m_shop = nullptr;
  CRecipientXunBao* m_xunbao = nullptr;
};

TEST_F(XunbaoRoadTest, ATopBoxIsBoughtAtTheServerAndBoughtAgainFromItsRewards) {
  openTab();
  EXPECT_EQ(Sent(CBehaviorXunBao::kPageMsgId).size(), 1u) << "the status was asked for on entry";
  Reply(3, 15, 3000);
  clickOn(find(find(m_xunbao->getPanel(), "Panel_baoxiang3"), "Btn_buy_shop"));
  ASSERT_TRUE(RunShown([&] { return m_xunbao->getAnimationView()->getLayout() != nullptr; }));
  EXPECT_EQ(Purchases(), (std::vector<std::string>{"3 23 980"}));
  EXPECT_EQ(m_xunbao->getLastBuyInfo().iItemNum, 15);
  // One below the reply's 3000; counting on from the page's 3600 could not give this value so
  // soon.
  EXPECT_EQ(m_xunbao->getMainView()->m_timeLeft, 2999) << "the reply's wait restarted the count-down";
  step(150);  // the box opens after two seconds
  cocos2d::ui::Widget* fifteen = result("Panel_goods_15");
  ASSERT_NE(fifteen, nullptr);
  ASSERT_TRUE(fifteen->isVisible());
  auto* name = dynamic_cast<cocos2d::ui::Label*>(find(find(fifteen, "Img_goods15"), "Label_name"));
  ASSERT_NE(name, nullptr);
  // The label is the count followed by the name, and the fifteenth slot was filled with 14 + 1
  // cards.
  EXPECT_EQ(name->getStringValue(), "15Road card");

  clickOn(find(fifteen, "Btn_buyagain"));
  // The layout must be gone before the next wait, which the old one would satisfy at once. No new
  // Reply is needed: the earlier answer serves the second purchase too.
  EXPECT_EQ(m_xunbao->getAnimationView()->getLayout(), nullptr) << "the scene closed for the new purchase";
  ASSERT_TRUE(RunShown([&] { return m_xunbao->getAnimationView()->getLayout() != nullptr; }));
  EXPECT_EQ(Purchases(), (std::vector<std::string>{"3 23 980", "3 23 980"}));
}

class XunbaoRoadFreeTest : public XunbaoRoadTest {
protected:
  void SetUp() override {
    freeSeconds = 0;
    XunbaoRoadTest::SetUp();
  }
};

TEST_F(XunbaoRoadFreeTest, AFreeOpeningIsFollowedByANormalBoxWhileTheNextOneWaits) {
  openTab();
  cocos2d::ui::Widget* free = find(find(m_xunbao->getPanel(), "Panel_baoxiang1"), "Btn_free");
  ASSERT_NE(free, nullptr);
  ASSERT_TRUE(free->isVisible());
  Reply(4, 1, 1800);
  clickOn(free);
  ASSERT_TRUE(RunShown([&] { return m_xunbao->getAnimationView()->getLayout() != nullptr; }));
  // A free opening is gift type 4, sent with the normal box's buy type 21 and a price of 0.
  EXPECT_EQ(Purchases(), (std::vector<std::string>{"4 21 0"}));
  EXPECT_FALSE(free->isVisible()) << "the next free opening waits";
  step(150);
  cocos2d::ui::Widget* one = result("Panel_goods_1");
  ASSERT_NE(one, nullptr);
  // Buying again after a free opening requests gift type 1 at the page's normal price of 100, so
  // the answer is changed to match before the click.
  Reply(1, 1, 1700);
  clickOn(find(one, "Btn_buyagain"));
  // Waits for the peer to hear the second purchase, not for the animation.
  ASSERT_TRUE(RunShown([&] { return Purchases().size() == 2; }));
  EXPECT_EQ(Purchases(), (std::vector<std::string>{"4 21 0", "1 21 100"}));
}

}  // namespace
