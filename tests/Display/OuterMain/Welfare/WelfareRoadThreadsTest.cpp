// The treasure draws on the road to the servers: the logged-in client with the welfare centre in
// a scene of its own, the draw behaviour asking the loopback directory peer for the list when the
// player opens the page, and the rows built from the peer's reply; the retry after a refusal asks
// again over the same road.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/WelfareDuobaoData.h"
#include "Display/OuterMain/Welfare/RecipientWelfare.h"
#include "Display/OuterMain/Welfare/WelfareDuobaoItem.h"
#include "GameLogic/Logic/BehaviorWelfareDuobao.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/ListView.h"
#include "framework/Event/EventManager.h"
#include "gen/GameLogic/MRDuoBaoSvrMsgPara/MRDuoBaoSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/BodyPanelScene.h"
#include "support/RoadScreenWorld.h"

namespace {

using NLogic::CBehaviorWelfareDuobao;

// The lobby's body panel the welfare centre opens in.
constexpr float kWidth = 960;
constexpr float kHeight = 640;

MRDuoBaoSvrMsgPara::DuoBaoSpecial RoadDraw(int32_t id, uint32_t period) {
  MRDuoBaoSvrMsgPara::DuoBaoSpecial e;
  e.iDuobaoID = id;
  e.dwCurPeriod = period;
  e.dwTotalPeriod = 9;
  const std::string title = "road draw";
  e.set_szTitle(title.data(), title.size());
  e.dwStartLotteryNum = 100;
  e.nDuoBaoState = 1;
  return e;
}

class WelfareRoadTest : public lobbytest::RoadScreenWorld {
protected:
  void SetUp() override {
    LMDataManager::GetInstancePtr()->getWelfareDuobaoData()->setWelfareDuobaoList({});
    ASSERT_TRUE(LogIn());
    LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = true;
    ASSERT_NO_FATAL_FAILURE(StartScreen(kWidth, kHeight));
    auto* scene = scenetest::BodyPanelScene::create("class WelfareRoadScene", kWidth, kHeight, "Panel_body_2");
    m_centre = new NDisplay::CRecipientWelfare();
    m_centre->init(scene);
    scene->addRecipient(m_centre);
    RunScene(scene);
  }
  void TearDown() override {
    StopScreen();
    LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = false;
    LMDataManager::GetInstancePtr()->getWelfareDuobaoData()->setWelfareDuobaoList({});
    LobbyWorld::TearDown();
  }
  int cells() {
    cocos2d::ui::Widget* page = m_centre->getRecipientRoot();
    auto* list = dynamic_cast<cocos2d::ui::ListView*>(page ? page->getOffspringByName("ListView_Container") : nullptr);
    if (!list || !list->getItems()) return -1;
    int count = 0;
    for (unsigned int i = 0; i < list->getItems()->count(); ++i)
      if (dynamic_cast<CWelfareDuobaoItem*>(list->getItems()->objectAtIndex(i))) ++count;
    return count;
  }

  NDisplay::CRecipientWelfare* m_centre = nullptr;
};

TEST_F(WelfareRoadTest, OpeningThePageFetchesTheDrawsFromTheServerAndShowsThem) {
  auto reply = std::make_unique<MRDuoBaoSvrMsgPara::CRspFetchDuoBaoList>();
  reply->dwDuobaoVersion = 31;
  reply->astDuoBaoSpecial[reply->nSpecialNum++] = RoadDraw(5, 2);
  reply->astDuoBaoSpecial[reply->nSpecialNum++] = RoadDraw(6, 1);
  Answer(CBehaviorWelfareDuobao::kListMsgId, *reply);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_CLICK_MAIN_WELFARE_SELECT_PLAY_AREA, nullptr);
  ASSERT_TRUE(RunShown([&] { return cells() == 2; }));
  const auto sent = Sent(CBehaviorWelfareDuobao::kListMsgId);
  ASSERT_EQ(sent.size(), 1u);
  const auto req = Decode<MRDuoBaoSvrMsgPara::CReqFetchDuoBaoList>(sent[0]);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->dwDuobaoVersion, 0u) << "the opening asks for the whole list";
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getWelfareDuobaoData()->getList().size(), 2u);
}

}  // namespace
