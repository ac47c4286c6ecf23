// The player's draw records on the road to the servers: the logged-in client with the welfare
// centre in a scene of its own; "my welfare" opens the record view, whose first page request
// reaches the loopback directory peer with the exact bytes the codec packs, and the peer's
// answer fills the rows and the page control.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/WelfareDuobaoData.h"
#include "Display/Functional/PageCtrl.h"
#include "Display/OuterMain/Welfare/RecipientWelfare.h"
#include "Display/OuterMain/Welfare/RecipientWelfareRecord.h"
#include "Display/OuterMain/Welfare/WelfareDuobaoRecord.h"
#include "GameLogic/Logic/BehaviorWelfareDuobao.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/ListView.h"
#include "framework/Event/EventManager.h"
#include "gen/GameLogic/MRDuoBaoSvrMsgPara/MRDuoBaoSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "peers/PackedPara.h"
#include "support/BodyPanelScene.h"
#include "support/RoadScreenWorld.h"

namespace {

using NLogic::CBehaviorWelfareDuobao;

constexpr float kRecordRoadWidth = 960;
constexpr float kRecordRoadHeight = 640;

// Test fixture that runs the whole path: SetUp logs in, starts a screen and puts a welfare centre
// into a scene, and the test then drives it with events and clicks while polling for results.
class RecordRoadTest : public lobbytest::RoadScreenWorld {
protected:
  void SetUp() override {
    // The record data hangs off a singleton that outlives the test, so it is emptied here and
    // again in TearDown; leftover records could otherwise fill rows without any answer from the
    // peer.
    LMDataManager::GetInstancePtr()->getWelfareDuobaoRecordData()->setBuyRecords(0, {});
    ASSERT_TRUE(LogIn());
    LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = true;
    ASSERT_NO_FATAL_FAILURE(StartScreen(kRecordRoadWidth, kRecordRoadHeight));
    auto* scene = scenetest::BodyPanelScene::create("class WelfareRecordRoadScene", kRecordRoadWidth, kRecordRoadHeight,
                                                    "Panel_body_2");
    m_centre = new NDisplay::CRecipientWelfare();
    m_centre->init(scene);
    scene->addRecipient(m_centre);
    RunScene(scene);
  }
  // The screen stops first, so the flag and the records are reset only once it no longer runs.
  void TearDown() override {
    StopScreen();
    LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = false;
    LMDataManager::GetInstancePtr()->getWelfareDuobaoRecordData()->setBuyRecords(0, {});
    LobbyWorld::TearDown();
  }
  // Finds the record view among the centre's children by its dynamic type; null if there is none.
  NDisplay::CRecipientWelfareRecord* view() {
    for (NDisplay::IRecipientChild* child : m_centre->getChildren())
      if (auto* found = dynamic_cast<NDisplay::CRecipientWelfareRecord*>(child)) return found;
    return nullptr;
  }
  // Returns -1 while the page or its list does not exist yet, which keeps that state apart from an
  // existing list with 0 records. Only record widgets count, since the list also holds separators
  // between them.
  int rows() {
    cocos2d::ui::Widget* page = m_centre->getRecipientRoot();
    auto* list =
        dynamic_cast<cocos2d::ui::ListView*>(page ? page->getOffspringByName("ListView_Record_DuoBao") : nullptr);
    if (!list || !list->getItems()) return -1;
    int count = 0;
    for (unsigned int i = 0; i < list->getItems()->count(); ++i)
      if (dynamic_cast<CWelfareDuobaoRecord*>(list->getItems()->objectAtIndex(i))) ++count;
    return count;
  }

  NDisplay::CRecipientWelfare* m_centre = nullptr;
};

TEST_F(RecordRoadTest, MyWelfareFetchesTheFirstRecordPageFromTheServer) {
  auto reply = std::make_unique<MRDuoBaoSvrMsgPara::CRspBuyRecord>();
  // Six records in total but four in this answer, so the page control has a second page to show.
  reply->iTotalRecord = 6;
  reply->iFrom = 0;
  for (int i = 0; i < 4; ++i) {
    reply->astDuoBaoSpecial[i].iDuobaoID = 40 + i;
    reply->astDuoBaoSpecial[i].dwCurPeriod = 2;
    reply->astDuoBaoSpecial[i].nDuoBaoState = 3;
    reply->astDuoBaoSpecial[i].set_szTitle("road prize", 10);
    // The fixed and the changing part of a draw travel in parallel arrays; entry i carries the
    // same id and period in both, here ids 40 to 43 in period 2.
    reply->astDuoBaoSpecDyn[i].iDuobaoID = 40 + i;
    reply->astDuoBaoSpecDyn[i].dwCurPeriod = 2;
  }
  reply->nCount = 4;
  // Set up before the click, so the answer is ready when the request arrives.
  Answer(CBehaviorWelfareDuobao::kRecordMsgId, *reply);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_CLICK_MAIN_WELFARE_SELECT_PLAY_AREA, nullptr);
  // The root widget is null until the event has opened the page, and the next line dereferences
  // it.
  ASSERT_TRUE(RunShown([&] { return m_centre->getRecipientRoot() != nullptr; }));
  cocos2d::ui::Widget* mine = m_centre->getRecipientRoot()->getOffspringByName("Pnl_MyWelfare");
  ASSERT_NE(mine, nullptr);
  clickOn(mine);
  // Four rows mean that request and answer have both made the trip, so the sent messages can be
  // read without another wait.
  ASSERT_TRUE(RunShown([&] { return rows() == 4; }));
  const auto sent = Sent(CBehaviorWelfareDuobao::kRecordMsgId);
  ASSERT_EQ(sent.size(), 1u);
  const auto req = Decode<MRDuoBaoSvrMsgPara::CReqBuyRecord>(sent[0]);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->iFrom, 0);
  EXPECT_EQ(req->iCount, 4);
  // The exact bytes: the decoded request packs again to what the peer received.
  int rc = -1;
  // rc starts at -1, so a pack that never reports a result fails the check too.
  const std::string again = peers::PackedPara(*req, {true, &rc});
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(again, std::string(sent[0].para.begin(), sent[0].para.end()));
  ASSERT_NE(view()->getDuobaoPageCtrl(), nullptr);
  // 6 records at 4 a page round up to 2 pages, and a start at record 0 is page 0.
  EXPECT_EQ(view()->getDuobaoPageCtrl()->getPageCount(), 2);
  EXPECT_EQ(view()->getDuobaoPageCtrl()->getCurPage(), 0);
}

}  // namespace
