// The table's roads end to end in the real classic set: a leave notice from the SDK event
// handler reaches the tips dialog, and a game start reaches the table units in their order.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/NOVA/EventHandlerFixture.h"
#include "GameLogic/NOVA/NovaEventHandler.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventHandler.h"
#include "framework/Logic/LogicUnit.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "support/TableKit.h"

namespace {

using Calls = std::vector<std::string>;

// The game service of the kit gets the real SDK event handler while this lives.
struct RealEventHandler {
  RealEventHandler() { NovaEventHandler::Install(); }
  ~RealEventHandler() { NovaGameService::SetEventHandlerMaker(nullptr); }
};

// Notes local events as "<id> <nParam1> <nParam2> <nParam3> [text]" and runs a hook first.
class RoadLocalTap : public IEventHandler {
public:
  explicit RoadLocalTap(std::initializer_list<int> ids) {
    for (int id : ids) subscribeEvent(id, this, &RoadLocalTap::onLocal);
  }
  void onLocal(int id, LMFramework::LMEventParam* param) {
    if (hook) hook(id);
    std::string line = std::to_string(id);
    if (const auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param)) {
      line += " " + std::to_string(base->nParam1) + " " + std::to_string(base->nParam2) + " " +
              std::to_string(base->nParam3);
      if (!base->strParam1.empty()) line += " [" + base->strParam1 + "]";
    }
    seen.push_back(line);
  }
  std::function<void(int)> hook;
  Calls seen;
};

class TableRoadTest : public ::testing::Test {
protected:
  TableRoadTest() {
    logic.createOuterUnitManager();
    logic.initInner();
  }

  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  int keyOf(const char* unitName) {
    LMFramework::CLogicUnit* unit = logic.findLogicUnit(unitName);
    EXPECT_NE(unit, nullptr) << unitName;
    return unit != nullptr ? unit->getHandlerID() : -1;
  }

  RealEventHandler realHandler;
  tablekit::ThreeSeats seats;
  tablekit::TableKit kit;
  NLogic::CGameLogicComponent logic;
};

TEST_F(TableRoadTest, LeaveNoticeFromTheEventHandlerReachesTheTipsWithItsCode) {
  auto* handler = dynamic_cast<NovaEventHandler*>(kit.facade().getEventHandler());
  ASSERT_NE(handler, nullptr);
  struct Case {
    int result;
    Calls tips;
  };
  // The server's leave event (2) becomes room event 40021; the player id after the code
  // spells "bye" and must not become the tip's text.
  const Case kCases[] = {{0, {"100528 3 30 2"}}, {5, {}}};
  for (const Case& c : kCases) {
    RoadLocalTap tap({100528});
    auto notice = std::make_unique<GameSvr::CNotifyGameEvent2ClientRZPara>();
    notice->nEventNum = 1;
    notice->astEvent[0].iEventID = 2;
    notice->astEvent[0].iPlayerID = 0x00657962;
    notice->astEvent[0].nTableID = 9;
    notice->astEvent[0].nSeatID = 1;
    auto raw = eventtest::Raw(*notice);
    ASSERT_TRUE(raw);
    handler->OnNotifyRoomEvent(c.result, raw.get());
    kit.pump();
    EXPECT_EQ(tap.seen, c.tips) << "result " << c.result;
  }
}

TEST_F(TableRoadTest, GameStartReachesSitThenDealThenRoomAndTable) {
  // Subscribers of one local event run in ascending handler key order.
  const int sit = keyOf("class NLogic::CBehaviorSit");
  const int deal = keyOf("class NLogic::CBehaviorDeal");
  const int roomAndTable = keyOf("class NLogic::CBehaviorRoomAndTable");
  EXPECT_LT(sit, deal);
  EXPECT_LT(deal, roomAndTable);

  // A round in progress: section 5, not playing, a lord, a hand.
  LMRoundData* round = store()->getRoundData();
  round->m_nCurSOSection = 5;
  round->setIsPlaying(false);
  store()->GetPlayerDataByViewChair(1)->m_bLord = true;
  GameSvr::TableMsg deal1;
  deal1.iMsgType = 1;
  deal1.nEno = 0;
  deal1.stBody.stDeal.nCardNum = 3;
  deal1.stBody.stDeal.acCards[0] = 3;
  deal1.stBody.stDeal.acCards[1] = 4;
  deal1.stBody.stDeal.acCards[2] = 5;
  ASSERT_TRUE(kit.injectTableMsg(deal1));
  ASSERT_GT(store()->getCardManager()->GetHandCards(0)->GetCount(), 0);
  round->m_nCurSOSection = 5;

  // When the last unit announces the total timer, the earlier two have already run.
  RoadLocalTap tap({100671});
  bool reset = false;
  tap.hook = [&](int) {
    reset = round->m_nCurSOSection == 1 && round->getIsPlaying() && !store()->GetPlayerDataByViewChair(1)->m_bLord &&
            store()->getCardManager()->GetHandCards(0)->GetCount() == 0;
  };
  GameSvr::TableMsg start;
  start.iMsgType = 101;
  start.nEno = 0;
  start.stBody.stGameStart.iTotalTimeOut = 90;
  start.stBody.stGameStart.iTotalTimeOutLeft = 45000;
  ASSERT_TRUE(kit.injectTableMsg(start));
  EXPECT_EQ(tap.seen, Calls{"100671"});
  EXPECT_TRUE(reset);
  const LMInGameUserData* user = store()->getInGameUserData();
  EXPECT_TRUE(user->m_bNeedCalcTotalTimer);
  EXPECT_EQ(user->m_iTotalTimeOut, 90000);
  EXPECT_EQ(user->m_iTotalTimeOutLeft, 45000);
}

}  // namespace
