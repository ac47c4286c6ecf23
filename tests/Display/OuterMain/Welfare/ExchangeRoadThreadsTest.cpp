// The welfare exchange on the road to the servers: the logged-in client with the welfare centre
// and the exchange detail in a scene of their own, the centre opened straight onto an exchange
// series, a goods cell and the detail's exchange button clicked through the window, the exchange
// request arriving at the loopback directory peer byte for byte as the exchange service reads
// it, and the peer's acceptance coming back as the reward effect.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Display/OuterMain/Welfare/RecipientWelfare.h"
#include "Display/OuterMain/Welfare/RecipientWelfareExchangeDetail.h"
#include "GameLogic/Logic/BehaviorExchange.h"
#include "Source/GUI/LMGridView.h"
#include "engine/core/base/CCArray.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/GameLogic/ItemExchangeMsgPara/ItemExchangeMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "peers/PackedPara.h"
#include "support/BodyPanelScene.h"
#include "support/RoadScreenWorld.h"

namespace exchangeroad {
namespace {

// The same size goes to the window and to the scene, so that clicks made through the window land
// on the widgets where the scene lays them out.
constexpr float kWidth = 960;
constexpr float kHeight = 640;
constexpr uint32_t kCard = 33000000;

// Collects each reward as "name | tips". The list doubles as the signal the test waits on, since
// it stays empty until the server's acceptance has been handled.
class RewardTap : public IEventHandler {
public:
  RewardTap() { subscribeEvent(LOCAL_EVENT_RECIPIENT_MISSION_REWARD_EFFECT, this, &RewardTap::on); }
  std::vector<std::string> rewards;

private:
  int on(int, LMFramework::LMEventParam* p) {
    if (auto* reward = dynamic_cast<LMFramework::LMEventParamGetReward*>(p))
      rewards.push_back(reward->strWelfareName + " | " + reward->strWelfareTips);
    return 0;
  }
};

class ExchangeRoadTest : public lobbytest::RoadScreenWorld {
protected:
  // The order matters: the login gives the session, then the stores are filled, and only then is
  // the scene built and run, so the screens find their goods when they open.
  void SetUp() override {
    ASSERT_TRUE(LogIn());
    LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = true;
    LMExchangeDataManager* store = LMExchangeDataManager::getInstancePtr();
    WelfareExchangeCategory series;
    series.nIndex = 3;
    series.strTitle = "road series";
    // An end far in the future keeps the series and its goods on sale whenever the test runs.
    series.n64EndTime = 4102444800LL;
    store->m_vecWelfareExchangeCategory = {series};
    ExchangeItem goods;
    goods.exID = 77;
    goods.exType = 4;
    goods.exSrcNum = 12;
    goods.exSrcID = kCard;
    goods.exSrcName = "cards";
    goods.exTargetNum = 2;
    goods.exTargetID = 50000077;
    goods.exTargetName = "road goods";
    goods.exEndTime = 4102444800ULL;
    // This ties the goods to its series: 3 is the series' nIndex and also the number the opening
    // event carries.
    goods.exExtra1 = 3;
    store->m_vecExchangeItem = {goods};
    store->m_mapExchangeLimit.clear();
    if (!LMItemInfoConfig::getInstance()->find(kCard)) {
      auto card = std::make_unique<ItemInfo>();
      card->m_nID = kCard;
      card->m_sName = "welfare card";
      LMItemInfoConfig::getInstance()->addItemInfo(std::move(card));
    }
    ItemInfo cards;
    cards.m_nID = kCard;
    // The player owns exactly the price of 12, the smallest number that still shows the exchange
    // button.
    cards.m_nCount = 12;
    ItemInfoManager::getInstance()->updateItem(cards);
    // A fatal assertion inside a helper only leaves the helper, so the wrapper is needed to stop
    // SetUp before a scene is built on a screen that failed to start.
    ASSERT_NO_FATAL_FAILURE(StartScreen(kWidth, kHeight));
    auto* scene = scenetest::BodyPanelScene::create("class ExchangeRoadScene", kWidth, kHeight, "Panel_body_2");
    // Both units are given to the scene, and the fixture keeps plain pointers that it does not
    // delete. They are for use while the scene runs.
    m_centre = new NDisplay::CRecipientWelfare();
    m_centre->init(scene);
    scene->addRecipient(m_centre);
    m_detail = new NDisplay::CRecipientWelfareExchangeDetail();
    m_detail->init(scene);
    scene->addRecipient(m_detail);
    RunScene(scene);
  }
  void TearDown() override {
    // The screen stops first, so the stores are not emptied under a running scene. What follows
    // undoes SetUp's changes to shared managers, which would otherwise reach later tests.
    StopScreen();
    LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = false;
    LMExchangeDataManager* store = LMExchangeDataManager::getInstancePtr();
    store->m_vecWelfareExchangeCategory.clear();
    store->m_vecExchangeItem.clear();
    store->m_mapExchangeLimit.clear();
    store->m_curExchangeItem = ExchangeItem();
    ItemInfoManager::getInstance()->deltItemInfoByID(kCard, ItemInfoManager::kAnySeq);
    LobbyWorld::TearDown();
  }
  // Returns null as long as the page does not exist, which lets firstCell be polled before the
  // centre has opened.
  cocos2d::ui::Widget* inPage(const char* name) {
    cocos2d::ui::Widget* page = m_centre->getRecipientRoot();
    return page ? page->getOffspringByName(name) : nullptr;
  }
  cocos2d::ui::Widget* firstCell() {
    auto* grid = dynamic_cast<cocos2d::ui::LMGridView*>(inPage("ExchangeGridView"));
    return grid ? grid->getItem(0) : nullptr;
  }

  NDisplay::CRecipientWelfare* m_centre = nullptr;
  NDisplay::CRecipientWelfareExchangeDetail* m_detail = nullptr;
};

TEST_F(ExchangeRoadTest, AClickedExchangeReachesThePeerByteForByteAndItsAcceptanceRewards) {
  auto accepted = std::make_unique<ItemExchangeMsgPara::CResponseItemExchange>();
  accepted->nResultID = 0;
  accepted->iExchangeID = 77;
  accepted->iDestItemID = 50000077;
  accepted->iDestItemNum = 2;
  accepted->set_szDesc("enjoy", 5);
  // The peer's answer is prepared before anything is clicked, so it is there when the request
  // arrives.
  Answer(NLogic::CBehaviorExchange::kExchangeMsgId, *accepted);
  RewardTap tap;

  LMFramework::LMEventParamBase open;
  open.nParam1 = 3;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_WELFARE_EXCHANGE_SHOW, &open);
  // The page and its grid come up over some frames, so the test runs the scene until the first
  // cell exists instead of looking at once.
  ASSERT_TRUE(RunShown([&] { return firstCell() != nullptr; }));
  ASSERT_NO_FATAL_FAILURE(clickOn(firstCell()->getOffspringByName("Button_exchange")));
  ASSERT_NE(m_detail->getPopup(), nullptr);
  cocos2d::ui::Widget* exchange = m_detail->getPopup()->getOffspringByName("Button_exchange");
  ASSERT_NE(exchange, nullptr);
  ASSERT_TRUE(exchange->isVisible()) << "twelve cards buy it";
  ASSERT_NO_FATAL_FAILURE(clickOn(exchange));
  // The reply travels back over the loopback connection, so the test runs on until the reward is
  // heard rather than checking right after the click.
  ASSERT_TRUE(RunShown([&] { return !tap.rewards.empty(); }));
  // The name comes from the client's own goods and the tip from the server's text, which is used
  // here because it is not empty.
  EXPECT_EQ(tap.rewards, std::vector<std::string>{"road goods | enjoy"});

  const auto sent = Sent(NLogic::CBehaviorExchange::kExchangeMsgId);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].service, NLogic::CBehaviorExchange::kWarehouseService);
  const auto got = Decode<ItemExchangeMsgPara::CRequestItemExchange>(sent[0]);
  ASSERT_NE(got, nullptr);
  // The order as the detail fills it, over the session the login gave: every byte.
  auto expected = std::make_unique<ItemExchangeMsgPara::CRequestItemExchange>();
  // The session parts are copied from the received request because they depend on the login, so
  // the byte comparison says nothing about them. The fields set below are the ones it pins down.
  expected->stUserInfo = got->stUserInfo;
  expected->stReqInfo = got->stReqInfo;
  expected->iExchangeID = 77;
  expected->iSourceItemNum = 12;
  // The id is unsigned in the store and signed in the message; 33000000 fits both, so the value is
  // unchanged.
  expected->iSourceItemID = static_cast<int32_t>(kCard);
  expected->iDestItemNum = 2;
  expected->iDestItemID = 50000077;
  expected->nPhoneNumLen = 0;
  expected->nIDCardLen = 0;
  expected->dwPingoNum = 0;
  expected->nNickNameLen = 0;
  // Comparing packed bytes and not single fields also catches a wrong length or an optional value
  // that was packed without being listed here.
  EXPECT_EQ(sent[0].para, peers::PackedPara(*expected));
  // Closes part of the gap left by the copied user information: the request must carry the open id
  // of the login.
  EXPECT_EQ(std::string(got->stUserInfo.szOpenId, static_cast<size_t>(got->stUserInfo.nOpenIdLen)), lobbytest::kOpenId);
}

}  // namespace
}  // namespace exchangeroad
