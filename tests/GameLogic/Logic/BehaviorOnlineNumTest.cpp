// The lobby's online counts: the minute's request while the lobby is current (and none at a
// table), each answer stored per 16-bit scene id and summed into the selection's sessions (with
// their matches) and modes, the lobby views told; the game service's login end and logout reach
// the behaviour through its unit name.
#include "GameLogic/Logic/BehaviorOnlineNum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/RecordingService.h"
#include "framework/Event/EventHandler.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/LMRunLoop.h"
#include "support/SettableClock.h"

namespace {

using NLogic::CBehaviorOnlineNum;
using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

class OnlineNumberTap : public IEventHandler {
public:
  OnlineNumberTap() { subscribeEvent(LM_EV_UI_ONLINE_NUMBER_RSP, this, &OnlineNumberTap::on); }
  int heard = 0;

private:
  void on(int, LMFramework::LMEventParam*) { ++heard; }
};

class OnlineNumTest : public ::testing::Test {
protected:
  OnlineNumTest() {
    facade.init();
    LMOuterGameData* outer = store();
    savedScenes.swap(outer->m_vecSceneData);
    for (uint32_t id : {5u, 6u, 7u, 65541u}) {
      LMOneSceneData scene;
      scene.unSceneID = id;
      scene.unOnlineNumber = 999;  // an old count: every answer starts from 0
      outer->m_vecSceneData.push_back(scene);
    }
    SESSION_CFG cfg;
    auto session = [&](int matchId, std::vector<int32_t> scenes) {
      SESSION_BTN_CFG s;
      s.nMatchId = matchId;
      for (int32_t id : scenes) s.vecRoomCfg.push_back({true, id});
      cfg.vecSessionBtnCfg.push_back(s);
    };
    session(0, {5, 6});    // two rooms
    session(31, {7, 99});  // a room without a scene, and a match
    session(0, {65541});   // a scene sharing the low 16 bits of 5
    MODE_BTN_CFG all;
    all.vecSessionBtnCfgIndex = {0, 1, 2};
    MODE_BTN_CFG second;
    second.vecSessionBtnCfgIndex = {1};
    cfg.vecModeBtnCfg = {all, second};
    outer->m_SessionCfg = cfg;
    for (MODE_BTN_CFG& m : outer->m_SessionCfg.vecModeBtnCfg) {
      for (int index : m.vecSessionBtnCfgIndex)
        m.vecSessionBtnCfgPtr.push_back(&outer->m_SessionCfg.vecSessionBtnCfg[static_cast<size_t>(index)]);
      m.vecSessionBtnCfgPtr.push_back(nullptr);  // a gap the sums skip
    }
    savedMatches = LMMatchDataManager::getInstance()->getAllMatchInfo();
    TMatchInfo other, ours;
    other.nMatchId = 30;
    other.nOnlineNum = 1000;
    ours.nMatchId = 31;
    ours.nOnlineNum = 40;
    LMMatchDataManager::getInstance()->setAllMatchInfo({other, ours});
    unit.reset(NLogic::MakeLogicUnit(CBehaviorOnlineNum::kUnitName));
    online = dynamic_cast<CBehaviorOnlineNum*>(unit.get());
    component.add(CBehaviorOnlineNum::kUnitName, unit.get());
  }
  ~OnlineNumTest() override {
    unit.reset();
    store()->m_vecSceneData.swap(savedScenes);
    store()->m_SessionCfg = SESSION_CFG();
    store()->m_mapSceneOnlineData.clear();
    LMMatchDataManager::getInstance()->setAllMatchInfo(savedMatches);
  }
  static LMOuterGameData* store() { return LMDataManager::GetInstancePtr()->getOuterGameData(); }
  size_t requests() const {
    return static_cast<size_t>(std::count_if(sdk.log.calls.begin(), sdk.log.calls.end(), [](const std::string& c) {
      return c.rfind("ReqSceneOnline(8000,", 0) == 0;
    }));
  }
  void wait(uint64_t ms) {
    clock.advance(ms);
    NOVA::LMRunLoop::GetInstance()->RunTimers();
  }
  uint32_t sceneCount(size_t i) const { return store()->m_vecSceneData[i].unOnlineNumber; }
  uint32_t sessionCount(size_t i) const { return store()->m_SessionCfg.vecSessionBtnCfg[i].onlineNumber; }
  uint32_t modeCount(size_t i) const { return store()->m_SessionCfg.vecModeBtnCfg[i].onlineNumber; }

  lmtest::ScopedClock clock;
  novatest::RecordingService sdk;
  NovaGameService facade{&sdk};
  std::vector<LMOneSceneData> savedScenes;
  std::vector<TMatchInfo> savedMatches;
  std::unique_ptr<LMFramework::CLogicUnit> unit;
  novatest::ScopedUnitComponent component;  // last: released before the unit goes
  CBehaviorOnlineNum* online = nullptr;
  OnlineNumberTap tap;
};

TEST_F(OnlineNumTest, WhileTheLobbyIsCurrentItAsksEveryMinuteAndAtATableNever) {
  ASSERT_NE(online, nullptr) << "the lobby's unit maker builds the behaviour";
  online->onEnter();
  online->onEnter();  // a second entry replaces the timer
  wait(59999);
  EXPECT_EQ(requests(), 0u);
  wait(1);
  EXPECT_EQ(requests(), 1u) << "one timer, one request";
  wait(60000);
  EXPECT_EQ(requests(), 2u);
  // The login's end restarts the cycle from its own request.
  wait(30000);
  online->startRefreshTimer();
  wait(30000);
  EXPECT_EQ(requests(), 2u);
  wait(30000);
  EXPECT_EQ(requests(), 3u);
  online->onExit();
  EXPECT_EQ(online->getRefreshTimerId(), 0u);
  wait(180000);
  EXPECT_EQ(requests(), 3u) << "nothing is asked at a table";
  // The logout stops the timer through the game service.
  online->onEnter();
  ASSERT_NE(online->getRefreshTimerId(), 0u);
  facade.Logout();
  EXPECT_EQ(online->getRefreshTimerId(), 0u);
  wait(120000);
  EXPECT_EQ(requests(), 3u);
}

TEST_F(OnlineNumTest, AnAnswerIsStoredPerSceneAndSummedIntoSessionsAndModes) {
  ASSERT_NE(online, nullptr);
  // Through the game service's event handler, as the directory's answer arrives.
  static_cast<NLogic::IOnlineNumEvents*>(online)->OnSceneOnlineRsp({{5, 10}, {7, 3}, {6, 20}, {65541, 500}});
  EXPECT_EQ(tap.heard, 1);
  ASSERT_EQ(store()->m_mapSceneOnlineData.size(), 3u) << "65541 shares 5's key: the first pair stays";
  EXPECT_EQ(store()->m_mapSceneOnlineData.at(5).unSceneID, 5u);
  EXPECT_EQ(store()->m_mapSceneOnlineData.at(5).unOnlineNumber, 10u);
  EXPECT_EQ(sceneCount(0), 10u);
  EXPECT_EQ(sceneCount(1), 20u);
  EXPECT_EQ(sceneCount(2), 3u);
  EXPECT_EQ(sceneCount(3), 10u) << "a scene reads the entry of its low 16 bits";
  EXPECT_EQ(sessionCount(0), 30u);
  EXPECT_EQ(sessionCount(1), 43u) << "its room's scene and its match";
  EXPECT_EQ(sessionCount(2), 10u);
  EXPECT_EQ(modeCount(0), 83u);
  EXPECT_EQ(modeCount(1), 43u);

  // An empty answer clears every scene; the sessions keep only their matches.
  online->onSceneOnlineRsp({});
  EXPECT_EQ(tap.heard, 2);
  EXPECT_TRUE(store()->m_mapSceneOnlineData.empty());
  EXPECT_EQ(sceneCount(0) + sceneCount(1) + sceneCount(2) + sceneCount(3), 0u);
  EXPECT_EQ(sessionCount(0), 0u);
  EXPECT_EQ(sessionCount(1), 40u);
  EXPECT_EQ(modeCount(0), 40u);

  // A new match list recounts the sessions without a new answer.
  TMatchInfo ours;
  ours.nMatchId = 31;
  ours.nOnlineNum = 7;
  LMMatchDataManager::getInstance()->setAllMatchInfo({ours});
  static_cast<NLogic::IOnlineNumRecompute*>(online)->recomputeOnlineNum();
  EXPECT_EQ(sessionCount(1), 7u);
  EXPECT_EQ(modeCount(1), 7u);
}

}  // namespace
