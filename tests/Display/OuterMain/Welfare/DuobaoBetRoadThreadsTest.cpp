// The treasure draw's bet on the road to the servers: the logged-in client with the welfare
// centre and the draw detail in a scene of their own; the player opens the centre, clicks a
// draw's cell, raises the count and clicks the bet, all through the window. The bet reaches the
// loopback directory peer byte for byte as the codec packs it; the peer's acceptance shows in
// the popup (result note and picture, the player's count of the period), and the player
// information the acceptance asks for brings the new card balance, which bounds the count.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/WelfareDuobaoData.h"
#include "Display/OuterMain/Welfare/RecipientWelfare.h"
#include "Display/OuterMain/Welfare/RecipientWelfareDuobaoDetail.h"
#include "Display/OuterMain/Welfare/WelfareDuobaoItem.h"
#include "GameLogic/Logic/BehaviorFuka.h"
#include "GameLogic/Logic/BehaviorPlayerInfo.h"
#include "GameLogic/Logic/BehaviorWelfareDuobao.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "framework/Event/EventManager.h"
#include "gen/GameLogic/LogicSvc_PersonalInfo/PersonalInfoPannelMsgPara.h"
#include "gen/GameLogic/MRDuoBaoSvrMsgPara/MRDuoBaoSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "peers/PackedPara.h"
#include "peers/PlayerInfoAnswers.h"
#include "support/BodyPanelScene.h"
#include "support/RoadScreenWorld.h"

namespace duobaobetroad {
namespace {

using NDisplay::CRecipientWelfareDuobaoDetail;
using NLogic::CBehaviorWelfareDuobao;
namespace Draws = MRDuoBaoSvrMsgPara;

constexpr float kWidth = 960;
constexpr float kHeight = 640;
constexpr int32_t kDraw = 7;
constexpr uint32_t kPeriod = 3;
constexpr uint32_t kCard = 33000000;
constexpr uint32_t kServerNow = 1767225600u;  // 2026-01-01 00:00:00 UTC
// Drawn two days on: the period still takes bets (a period past its drawing time shows the
// wait for the drawing in place of the bet panel).
constexpr uint32_t kDrawing = kServerNow + 2 * 86400;

// The draw's dynamic counters as the list and detail replies carry them.
void Counters(Draws::DuoBaoSpecDyn& dyn, uint32_t sold, uint32_t mine) {
  dyn.iDuobaoID = kDraw;
  dyn.dwCurPeriod = kPeriod;
  dyn.dwBoughtNum = sold;
  dyn.dwMyBoughtTimes = mine;
}

std::unique_ptr<Draws::CRspFetchDuoBaoList> OneDraw() {
  auto reply = std::make_unique<Draws::CRspFetchDuoBaoList>();
  reply->dwSysTimestamp = kServerNow;
  reply->dwDuobaoVersion = 12;
  Draws::DuoBaoSpecial& e = reply->astDuoBaoSpecial[reply->nSpecialNum++];
  e.iDuobaoID = kDraw;
  e.dwCurPeriod = kPeriod;
  e.dwTotalPeriod = 30;
  e.set_szTitle("road prize", 10);
  e.iDuoBaoType = 0;
  e.dwStartLotteryNum = 100;
  e.dwLowestLotteryNum = 20;
  e.dwLotteryTime = kDrawing;
  e.dwItemID = kCard;
  e.dwItemNum = 10;  // cards a bet
  e.dwMaxBuyNum = 50;
  e.nDuoBaoState = CWelfareDuobaoData::kStateOpen;
  Counters(reply->astDuoBaoSpecDyn[reply->nDynamicNum++], 10, 0);
  return reply;
}

std::unique_ptr<Draws::CRspFetchDuoBaoDetail> Detail(uint32_t sold, uint32_t mine) {
  auto reply = std::make_unique<Draws::CRspFetchDuoBaoDetail>();
  reply->dwSysTimestamp = kServerNow;
  reply->iRefreshIntv = 0;  // no refresh timer
  reply->iReqType = CRecipientWelfareDuobaoDetail::kDetailCounters;
  reply->stDuoBaoDetail.iDuobaoID = kDraw;
  reply->stDuoBaoDetail.dwCurPeriod = kPeriod;
  Counters(reply->stDuoBaoSpecDyn, sold, mine);
  return reply;
}

// The player information's welfare-card value: one card item of that count (result, amount and
// item count, then the item).
peers::TlvEntry Cards(int count) {
  auto be32 = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>((v >> 16) & 0xFF),
                       static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
  };
  LogicSvc_PersonalInfo::FuKaItem item;
  item.iSeq = 1;
  item.iID = static_cast<int32_t>(kCard);
  item.iCount = count;
  item.nReservedLen = 0;
  return {9, be32(0) + be32(static_cast<uint32_t>(count)) + be32(1) + peers::TlvValue(item)};
}
peers::TlvEntry Beans(int64_t beans) {
  LogicSvc_PersonalInfo::TLVRSPQueryBean v;
  v.iResult = 0;
  v.llBeanAmt = beans;
  return {1, peers::TlvValue(v)};
}
peers::TlvEntry Diamonds(int32_t diamonds) {
  LogicSvc_PersonalInfo::TLVRSPQueryDiamond v;
  v.iResult = 0;
  v.iDiamond = diamonds;
  return {2, peers::TlvValue(v)};
}

class DuobaoBetRoadTest : public lobbytest::RoadScreenWorld {
protected:
  void SetUp() override {
    LMDataManager::GetInstancePtr()->getWelfareDuobaoData()->setWelfareDuobaoList({});
    ASSERT_TRUE(LogIn());
    LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = true;
    LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
    outer->m_mapStringInfo[CRecipientWelfareDuobaoDetail::kStrBetAccepted] = "投注成功";
    if (!LMItemInfoConfig::getInstance()->find(kCard)) {
      auto card = std::make_unique<ItemInfo>();
      card->m_nID = kCard;
      card->m_sName = "welfare card";
      card->m_sIconName = "image/Icon/Item/33000000.png";
      LMItemInfoConfig::getInstance()->addItemInfo(std::move(card));
    }
    auto* cards = Unit<NLogic::CBehaviorFuka>();
    ASSERT_NE(cards, nullptr);
    ItemInfo held;
    held.m_nID = kCard;
    held.m_nItemSeq = 1;
    held.m_nCount = 45;  // four bets at most
    cards->updateFukaItems({held});
    ASSERT_NO_FATAL_FAILURE(StartScreen(kWidth, kHeight));
    auto* scene = scenetest::BodyPanelScene::create("class DuobaoBetRoadScene", kWidth, kHeight, "Panel_body_2");
    m_centre = new NDisplay::CRecipientWelfare();
    m_centre->init(scene);
    scene->addRecipient(m_centre);
    m_detail = new CRecipientWelfareDuobaoDetail();
    m_detail->init(scene);
    scene->addRecipient(m_detail);
    // Fitted to the window: the popups sized to the client area lie inside the window.
    ASSERT_NO_FATAL_FAILURE(RunScene(scene));
  }
  void TearDown() override {
    StopScreen();
    LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = false;
    LMDataManager::GetInstancePtr()->getWelfareDuobaoData()->setWelfareDuobaoList({});
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_mapStringInfo.erase(
        CRecipientWelfareDuobaoDetail::kStrBetAccepted);
    LobbyWorld::TearDown();
  }
  cocos2d::ui::Widget* firstCell() {
    cocos2d::ui::Widget* page = m_centre->getRecipientRoot();
    auto* list = dynamic_cast<cocos2d::ui::ListView*>(page ? page->getOffspringByName("ListView_Container") : nullptr);
    if (!list || !list->getItems()) return nullptr;
    for (unsigned int i = 0; i < list->getItems()->count(); ++i)
      if (auto* cell = dynamic_cast<CWelfareDuobaoItem*>(list->getItems()->objectAtIndex(i))) return cell;
    return nullptr;
  }
  cocos2d::ui::Widget* inPopup(const char* name) {
    cocos2d::ui::Widget* root = m_detail->getRoot();
    return root ? root->getOffspringByName(name) : nullptr;
  }
  std::string text(const char* name) {
    cocos2d::ui::Widget* widget = inPopup(name);
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(widget)) return label->getStringValue();
    if (auto* field = dynamic_cast<cocos2d::ui::TextField*>(widget)) return field->getStringValue();
    return "<none>";
  }
  static bool shown(cocos2d::ui::Widget* widget) {
    if (!widget) return false;
    for (cocos2d::CCNode* node = widget; node; node = node->getParent())
      if (!node->isVisible()) return false;
    return true;
  }

  NDisplay::CRecipientWelfare* m_centre = nullptr;
  CRecipientWelfareDuobaoDetail* m_detail = nullptr;
};

TEST_F(DuobaoBetRoadTest, TheClickedBetReachesThePeerAndItsAnswerShowsInThePopup) {
  Answer(CBehaviorWelfareDuobao::kListMsgId, *OneDraw());
  Answer(CBehaviorWelfareDuobao::kDetailMsgId, *Detail(10, 0));
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_CLICK_MAIN_WELFARE_SELECT_PLAY_AREA, nullptr);
  ASSERT_TRUE(RunShown([&] { return firstCell() != nullptr; }));
  ASSERT_NO_FATAL_FAILURE(clickOn(firstCell()));
  ASSERT_TRUE(RunShown([&] { return m_detail->isShown() && !Sent(CBehaviorWelfareDuobao::kDetailMsgId).empty(); }));
  ASSERT_TRUE(shown(inPopup("CBtn_Duobao"))) << "the period takes bets";
  EXPECT_EQ(text("TextField_BetNum"), "1");
  EXPECT_EQ(text("Lab_FukaNum"), "10");
  EXPECT_FALSE(shown(inPopup("Pnl_MyJoin"))) << "no bets of the player yet";

  // Two bets: the plus button once, then the bet.
  ASSERT_NO_FATAL_FAILURE(clickOn(inPopup("CBtn_Add")));
  ASSERT_EQ(text("TextField_BetNum"), "2");
  EXPECT_EQ(text("Lab_FukaNum"), "20");
  EXPECT_FALSE(shown(inPopup("Img_BetTips"))) << "45 cards: four bets, no limit reached";

  auto accepted = std::make_unique<Draws::CRspDuoBao>();
  accepted->iDuobaoID = kDraw;
  accepted->dwPeriod = kPeriod;
  accepted->dwReqBuyNum = 2;
  accepted->dwRspBuyNum = 2;
  accepted->dwConsumedItem = 20;
  accepted->dwMyTotalBuyNum = 2;
  accepted->dwMyTodayBuyNum = 2;
  Answer(CBehaviorWelfareDuobao::kBetMsgId, *accepted);
  Answer(CBehaviorWelfareDuobao::kDetailMsgId, *Detail(12, 2));
  // The acceptance asks for the balances: 25 cards are left.
  Answer(NLogic::CBehaviorPlayerInfo::kQueryMsgId,
         *peers::BitflagReply(CBehaviorWelfareDuobao::kBetQueryFlag, {Beans(5000), Diamonds(3), Cards(25)},
                              lobbytest::kUin));
  const size_t queries = Sent(NLogic::CBehaviorPlayerInfo::kQueryMsgId).size();
  ASSERT_NO_FATAL_FAILURE(clickOn(inPopup("CBtn_Duobao")));
  ASSERT_TRUE(RunShown([&] { return shown(inPopup("Pnl_DuobaoBet")); })) << "the answer never showed";

  const auto bets = Sent(CBehaviorWelfareDuobao::kBetMsgId);
  ASSERT_EQ(bets.size(), 1u);
  EXPECT_EQ(bets[0].service, CBehaviorWelfareDuobao::kDuobaoService);
  const auto got = Decode<Draws::CReqDuoBao>(bets[0]);
  ASSERT_NE(got, nullptr);
  // Every byte: the asking player's record as the login gave it, then draw 7, period 3, two bets.
  auto expected = std::make_unique<Draws::CReqDuoBao>();
  expected->stUserInfo = got->stUserInfo;
  expected->iDuobaoID = kDraw;
  expected->dwPeriod = kPeriod;
  expected->dwBuyNum = 2;
  EXPECT_EQ(bets[0].para, peers::PackedPara(*expected));

  // The acceptance: its note and picture, the player's bets of the period and the sold count
  // from the counters asked for again.
  EXPECT_EQ(text("CLab_Txt"), "投注成功");
  auto* picture = dynamic_cast<cocos2d::ui::ImageView*>(inPopup("Img_Result"));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getTextureFile(), CRecipientWelfareDuobaoDetail::kBetAccepted);
  ASSERT_TRUE(RunShown([&] { return shown(inPopup("Pnl_MyJoin")); }));
  EXPECT_EQ(text("CLabMyJoin"), "2\xe4\xb8\xaa");  // 2个
  EXPECT_EQ(Sent(CBehaviorWelfareDuobao::kDetailMsgId).size(), 2u);
  auto* sold = dynamic_cast<cocos2d::ui::Label*>(inPopup("Pnl_Join02")->getOffspringByName("Lab_joinPlayer"));
  ASSERT_NE(sold, nullptr);
  EXPECT_EQ(sold->getStringValue(), "12");
  // The balance the player information brought: 25 cards pay for two bets, the count's limit.
  ASSERT_TRUE(RunShown([&] { return shown(inPopup("Img_BetTips")); })) << "the new balance never bounded the count";
  EXPECT_EQ(Sent(NLogic::CBehaviorPlayerInfo::kQueryMsgId).size(), queries + 1);
  EXPECT_EQ(text("Lab_Tips"),
            "\xe6\x82\xa8\xe6\x9c\x80\xe5\xa4\x9a\xe5\x8f\xaf\xe4\xbb\xa5\xe5\x8f\x82\xe5\x8a\xa0"
            "2\xe6\xac\xa1");  // 您最多可以参加2次
  EXPECT_EQ(text("TextField_BetNum"), "2");
  EXPECT_FALSE(inPopup("CBtn_Add")->isTouchEnabled());
  EXPECT_TRUE(inPopup("CBtn_Duobao")->isTouchEnabled()) << "the bet button is back";

  // The popup's own close button, in its top right corner, takes it down.
  ASSERT_NO_FATAL_FAILURE(clickOn(inPopup("CBtn_Close")));
  EXPECT_FALSE(m_detail->isShown());
}

}  // namespace
}  // namespace duobaobetroad
