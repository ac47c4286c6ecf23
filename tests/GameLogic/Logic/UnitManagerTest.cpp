// Unit managers: the name order of offers and ticks, consumption, local and global sends, a
// name added twice, exit and the server-message registry, deletion of the units, and a table
// left from inside one of its own units' handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/Logic/UnitManagers.h"
#include "GameLogic/NOVA/HttpToCsProtocol.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/Logic/LogicUnits.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "platform/ComponentManager.h"

namespace {

using unittest::Calls;
using unittest::RecordingUnit;

// Creates no units of its own, so a test's expectations cover exactly the units it adds.
class TestManager : public LMFramework::CLogicUnitManagerBase {
public:
  void createUnits() override {}
};

// A named window/server handler that notes what reaches it and from whom.
class NamedRecorder : public LMFramework::LMEventHandler {
public:
  // The name is set before reRegister, so the handler is registered under the name that global
  // sends look up.
  NamedRecorder(const std::string& name, Calls* calls) : LMFramework::LMEventHandler(true), m_calls(calls) {
    setName(name);
    reRegister();
  }
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    // Reads "manager" when the sending handle carries the handler stored in from, which a test has
    // to set before the send. The last number is nParam1, or -1 for a missing or different
    // parameter.
    m_calls->push_back(m_strName + " " + std::to_string(nType) + "/" + std::to_string(nEventID) + " from " +
                       (sender.pHandler == from ? "manager" : "other") + " " +
                       std::to_string(base ? base->nParam1 : -1));
    return true;
  }
  const LMFramework::LMEventHandler* from = nullptr;

private:
  Calls* m_calls;
};

// Listens on the process-wide local bus. It is there to show that a unit's local send does not
// travel that way.
class UnitLocalRecorder : public IEventHandler {
public:
  UnitLocalRecorder(Calls* calls, int id) : m_calls(calls) { subscribeEvent(id, this, &UnitLocalRecorder::onLocal); }
  void onLocal(int nEventID, LMFramework::LMEventParam*) { m_calls->push_back("bus " + std::to_string(nEventID)); }

private:
  Calls* m_calls;
};

class UnitManagerTest : public ::testing::Test {
protected:
  // The registry and the user data are singletons that outlive a test. Handlers left in the
  // registry would point to units already deleted with their manager.
  void SetUp() override {
    NovaMsgManager::GetInstance()->clearHandlers();
    LMDataManager::GetInstancePtr()->getInGameUserData()->Reset();
  }
  void TearDown() override { NovaMsgManager::GetInstance()->clearHandlers(); }

  // The manager takes over the new unit and deletes it, so the returned pointer is good only while
  // the manager lives. Units note their deletion in calls, which as a fixture member outlives the
  // managers local to a test.
  RecordingUnit* Add(LMFramework::CLogicUnitManagerBase& manager, const std::string& name) {
    auto* unit = new RecordingUnit(name, &calls);
    manager.addUnit(unit, name);
    return unit;
  }

  // Its existence is what makes the global event manager available to these tests; the one test
  // that needs it absent does not use this fixture.
  LMFramework::LMEventManager events;
  Calls calls;
};

TEST_F(UnitManagerTest, UnitsAreOfferedEventsAndTickedInNameOrder) {
  TestManager manager;
  // Added in a scrambled order so that creation order and name order differ. Names compare
  // character by character: CBehaviorAccount comes before HttpToCsProtocol, and CBehaviorOrder, a
  // prefix of CBehaviorOrderEx, comes before it.
  const char* kAdded[] = {"class NLogic::CBehaviorGive",    "class NLogic::CBehaviorSit",
                          "class HttpToCsProtocol",         "class CBehaviorAccount",
                          "class NLogic::CBehaviorOrderEx", "class NLogic::CBehaviorOrder",
                          "class NLogic::CBehaviorOuterAll"};
  for (const char* name : kAdded) Add(manager, name);
  const Calls kNameOrder = {"class CBehaviorAccount",         "class HttpToCsProtocol",
                            "class NLogic::CBehaviorGive",    "class NLogic::CBehaviorOrder",
                            "class NLogic::CBehaviorOrderEx", "class NLogic::CBehaviorOuterAll",
                            "class NLogic::CBehaviorSit"};
  auto expect = [&](const std::string& what) {
    Calls expected;
    for (const auto& name : kNameOrder) expected.push_back(name + " " + what);
    return expected;
  };
  // False because no unit took the event, which is also why all seven were offered it.
  EXPECT_FALSE(manager.EventProc(1, 13, nullptr, LMFramework::LMEventHandle::None()));
  EXPECT_EQ(calls, expect("event 1/13"));
  calls.clear();
  manager.updateUnits(0.5);
  EXPECT_EQ(calls, expect("update 0.500000"));
  calls.clear();
  manager.enterUnits();
  EXPECT_EQ(calls, expect("enter"));
  calls.clear();
  // init follows the creation order instead.
  manager.initUnits();
  // Creation order matters for init alone; the offers, ticks and enters above go by name.
  Calls inits;
  for (const char* name : kAdded) inits.push_back(std::string(name) + " init");
  EXPECT_EQ(calls, inits);
}

TEST_F(UnitManagerTest, TheFirstConsumerInNameOrderEndsTheOffer) {
  TestManager empty;
  // The two roads report in opposite senses: dispatchToUnits returns 1 when nobody took the event
  // and 0 when a unit did, while EventProc returns true when it was taken.
  EXPECT_EQ(empty.dispatchToUnits(1, 13, nullptr), 1);
  EXPECT_FALSE(empty.EventProc(1, 13, nullptr, LMFramework::LMEventHandle::None()));

  TestManager manager;
  RecordingUnit* passer = Add(manager, "class A");
  // The variable names give the order of adding, the unit names the order of the offer. Class B,
  // added last, is asked before class C and ends the offer, so class C does not appear in the
  // calls.
  RecordingUnit* first = Add(manager, "class C");
  RecordingUnit* second = Add(manager, "class B");
  first->consumes = {{1, 13}};
  second->consumes = {{1, 13}};
  passer->consumes = {{1, 14}};
  LMFramework::LMEventParamBase param;
  param.nParam1 = 42;
  int seen = 0;
  // Copies the value out of the parameter to show that the sender's own object reaches the
  // consuming unit.
  first->onOffered = second->onOffered = [&](int, int, LMFramework::LMEventParam* p) {
    if (p) seen = static_cast<LMFramework::LMEventParamBase*>(p)->nParam1;
  };
  EXPECT_EQ(manager.dispatchToUnits(1, 13, &param), 0);
  EXPECT_EQ(calls, (Calls{"class A event 1/13", "class B event 1/13"}));
  EXPECT_EQ(seen, 42);
  calls.clear();
  // Consumed by the first unit: the window road reports it handled.
  EXPECT_TRUE(manager.EventProc(1, 14, nullptr, LMFramework::LMEventHandle::None()));
  EXPECT_EQ(calls, (Calls{"class A event 1/14"}));
  calls.clear();
  // Consumption goes by type and id together: the units that take 1/13 let 2/13 pass, so the offer
  // runs through all three.
  EXPECT_EQ(manager.dispatchToUnits(2, 13, nullptr), 1);
  EXPECT_EQ(calls, (Calls{"class A event 2/13", "class B event 2/13", "class C event 2/13"}));
}

TEST_F(UnitManagerTest, LocalSendsReachEveryUnitOfTheOwnManagerOnly) {
  // Two managers, a named window handler and a bus listener are set up, and only the units of the
  // sender's manager may hear the send. They hear it whether entered or not, and the sender hears
  // itself.
  TestManager manager;
  TestManager other;
  RecordingUnit* sender = Add(manager, "class B");
  Add(manager, "class A");  // never entered
  RecordingUnit* entered = Add(manager, "class C");
  entered->onEnter();
  Add(other, "class Other");
  NamedRecorder mainUI("lm_mainUI", &calls);
  UnitLocalRecorder bus(&calls, 555);
  // Drops the note that entering class C made, leaving just the effects of the send.
  calls.clear();
  sender->sendLocalEvent(555, nullptr);
  // A local send reaches the units as an ordinary event of type 10000, in name order.
  EXPECT_EQ(calls, (Calls{"class A event 10000/555", "class B event 10000/555", "class C event 10000/555"}));
}

TEST_F(UnitManagerTest, GlobalSendsGoToTheNamedHandlerAtOnce) {
  TestManager manager;
  RecordingUnit* unit = Add(manager, "class A");
  NamedRecorder mainUI("lm_mainUI", &calls);
  // The handler sees the manager as the sender, not the unit that asked for the send.
  mainUI.from = &manager;
  LMFramework::LMEventParamBase param;
  param.nParam1 = 7;
  unit->sendGlobalEvent(8, 100064, &param, "lm_mainUI");
  // Checked directly after the send with nothing pumped in between, so delivery has to happen
  // inside the call.
  EXPECT_EQ(calls, (Calls{"lm_mainUI 8/100064 from manager 7"}));
  calls.clear();
  // A name nobody registered drops the event without an error.
  unit->sendGlobalEvent(8, 100064, &param, "lm_nobody");
  EXPECT_TRUE(calls.empty());
}

// Does not use the fixture, because the fixture's event manager member would make the instance
// exist. The first assertion guards that precondition.
TEST(UnitManagerWithoutEvents, GlobalSendsWithoutAnEventManagerDeliverNothing) {
  ASSERT_EQ(LMFramework::LMEventManager::GetInstancePtr(), nullptr);
  Calls calls;  // outlives the manager, whose units note their deletion
  TestManager manager;
  auto* unit = new RecordingUnit("class A", &calls);
  manager.addUnit(unit, "class A");
  unit->sendGlobalEvent(8, 1, nullptr, "lm_mainUI");
  EXPECT_EQ(calls, Calls{});
}

TEST_F(UnitManagerTest, ANameAddedTwiceServesTheSecondUnitOnly) {
  // The manager keeps two collections. The creation list holds every unit and drives init; the
  // name map holds one unit per name and drives enter, update, offers and exit. Here they end with
  // 3 units and 1.
  TestManager manager;
  RecordingUnit* first = Add(manager, "class A");
  RecordingUnit* second = new RecordingUnit("class A second", &calls);
  manager.addUnit(second, "class A");
  // An empty name: created and initialised, never offered anything.
  manager.addUnit(new RecordingUnit("unnamed", &calls), "");
  EXPECT_EQ(manager.findUnit("class A"), second);
  EXPECT_EQ(manager.getCreationList().size(), 3u);
  EXPECT_EQ(manager.getUnitMap().size(), 1u);
  // Both units are initialised by hand and then once more by initUnits, so init must tolerate
  // being repeated: the manager does not check for it.
  first->init();
  second->init();
  manager.initUnits();
  manager.enterUnits();
  manager.updateUnits(1);
  manager.dispatchToUnits(1, 2, nullptr);
  manager.exitUnits();
  EXPECT_EQ(calls, (Calls{"class A init", "class A second init", "class A init", "class A second init", "unnamed init",
                          "class A second enter", "class A second update 1.000000", "class A second event 1/2",
                          "class A second exit"}));
  // The replaced unit was initialised but never entered, and exitUnits left it alone.
  EXPECT_EQ(first->getEnterExitState(), 0);
}

TEST_F(UnitManagerTest, ExitLeavesUnitsInNameOrderAndEmptiesTheRegistry) {
  // Leaving a table resets the life style to -1. The lobby's manager and the bare one keep the
  // value 3 that is set just before the exit.
  struct Case {
    std::function<LMFramework::CLogicUnitManagerBase*()> make;
    int lifeStyleAfter;
  };
  const Case kCases[] = {
      {[] { return new NLogic::COuterUnitManagerNormal(); }, 3},
      {[] { return new TestManager(); }, 3},
      {[] { return new NLogic::CGameUnitManagerNormal(); }, -1},
      {[] { return new NLogic::GameUnitManagerChallengeWildEx(); }, -1},
      {[] { return new NLogic::CGameUnitManagerCompetitiveWild(); }, -1},
  };
  for (const auto& c : kCases) {
    std::unique_ptr<LMFramework::CLogicUnitManagerBase> manager(c.make());
    // The message id has to be set before enterUnits, since entering is what registers the unit
    // under it.
    Add(*manager, "class B")->msgId = 100;
    Add(*manager, "class A")->msgId = 101;
    // Registered by hand and not by the unit, to show that exit empties the CGI handlers as well.
    NovaMsgManager::GetInstance()->registerCgiHandler(5, Add(*manager, "class C"));
    manager->enterUnits();
    ASSERT_NE(NovaMsgManager::GetInstance()->findMsgHandler(100), nullptr);
    LMDataManager::GetInstancePtr()->getInGameUserData()->m_eLifeStyle = 3;
    // Drops the notes made on entering, so the exit order stands alone.
    calls.clear();
    manager->exitUnits();
    EXPECT_EQ(calls, (Calls{"class A exit", "class B exit", "class C exit"}));
    EXPECT_EQ(NovaMsgManager::GetInstance()->findMsgHandler(100), nullptr);
    EXPECT_EQ(NovaMsgManager::GetInstance()->findMsgHandler(101), nullptr);
    EXPECT_EQ(NovaMsgManager::GetInstance()->findCgiHandler(5), nullptr);
    EXPECT_EQ(LMDataManager::GetInstancePtr()->getInGameUserData()->m_eLifeStyle, c.lifeStyleAfter);
  }
  // An empty manager empties the registry too.
  NovaMsgManager::GetInstance()->registerMsgHandler(7, new RecordingUnit("stray", nullptr));
  NovaMsgManager::GetInstance()->registerCgiHandler(7, NovaMsgManager::GetInstance()->findMsgHandler(7));
  // No manager owns this unit, so the test takes it over. It must be fetched before the exit
  // below, which removes the last way to find it.
  std::unique_ptr<RecordingUnit> stray(static_cast<RecordingUnit*>(NovaMsgManager::GetInstance()->findMsgHandler(7)));
  TestManager empty;
  empty.exitUnits();
  EXPECT_EQ(NovaMsgManager::GetInstance()->findMsgHandler(7), nullptr);
  EXPECT_EQ(NovaMsgManager::GetInstance()->findCgiHandler(7), nullptr);
}

TEST_F(UnitManagerTest, DestructionDeletesEveryUnitOnce) {
  // Counted as a difference, so units alive from elsewhere do not disturb the result.
  const int before = RecordingUnit::s_alive;
  {
    TestManager manager;
    Add(manager, "class B")->msgId = 100;
    Add(manager, "class A");
    Add(manager, "class B");  // supersedes the first
    manager.addUnit(new RecordingUnit("unnamed", &calls), "");
    // One unit under two names.
    auto* twice = new RecordingUnit("twice", &calls);
    manager.addUnit(twice, "class X");
    manager.addUnit(twice, "class Y");
    manager.enterUnits();
    // Five objects: two named class B, class A, the unnamed one and the one with two names, which
    // counts once although it was added twice.
    EXPECT_EQ(RecordingUnit::s_alive, before + 5);
    calls.clear();
  }
  EXPECT_EQ(RecordingUnit::s_alive, before);
  // Named units go first in name order: A, the current B, then twice under X. Those reachable only
  // through the creation list follow: the replaced B and the unnamed one. The unit with two names
  // is deleted a single time, as a second delete would be undefined behaviour.
  EXPECT_EQ(calls, (Calls{"class A delete", "class B delete", "twice delete", "class B delete", "unnamed delete"}));
  // Entered and never exited: its registrations went with it.
  EXPECT_EQ(NovaMsgManager::GetInstance()->findMsgHandler(100), nullptr);
}

TEST_F(UnitManagerTest, AManagerDeletedAfterItsExitLeavesTheNextManagersRegistrations) {
  // Plays the order of a table left for the lobby: the old manager exits, the new one enters and
  // registers, and only then is the old one deleted.
  auto table = std::make_unique<TestManager>();
  Add(*table, "class T")->msgId = 200;
  table->enterUnits();
  table->exitUnits();
  TestManager lobby;
  RecordingUnit* lobbyUnit = Add(lobby, "class L");
  lobbyUnit->msgId = 100;
  lobby.enterUnits();
  // Exit empties the whole registry, not just the manager's own entries. If deletion after an exit
  // did so again, the handler of class L would be lost here.
  table.reset();
  EXPECT_EQ(NovaMsgManager::GetInstance()->findMsgHandler(100), lobbyUnit);
}

// The component over the real managers, with recording units installed under a few names.
class ComponentUnitsTest : public UnitManagerTest {
protected:
  // The base set-up runs first because it resets the in-game user data that the scene id is then
  // written to. Scene 900 with play mode 0 makes initInner choose the normal table manager.
  void SetUp() override {
    UnitManagerTest::SetUp();
    auto* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
    outer->m_vecSceneData.clear();
    LMOneSceneData scene;
    scene.unSceneID = 900;
    scene.nPlayMode = 0;
    outer->m_vecSceneData.push_back(scene);
    LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(900);
    Install("class NLogic::CBehaviorLogin", 100, &lobbyUnit);
    Install("class NLogic::CBehaviorRoomAndTable", 200, &leaver);
    Install("class NLogic::CBehaviorRound", 201, &after);
  }
  // The makers capture this fixture, so they must be removed before it is destroyed; a later test
  // creating these units would otherwise call into a dead object.
  void TearDown() override {
    for (const char* name :
         {"class NLogic::CBehaviorLogin", "class NLogic::CBehaviorRoomAndTable", "class NLogic::CBehaviorRound"})
      NLogic::SetLogicUnitMaker(name, nullptr);
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_vecSceneData.clear();
    UnitManagerTest::TearDown();
  }
  // Puts a recording unit in place of the real one. Each creation overwrites the pointer behind
  // made, so leaver and after always mean the units created last, and anything set on an earlier
  // unit has to be set again.
  void Install(const char* name, int msgId, RecordingUnit** made) {
    NLogic::SetLogicUnitMaker(name, [this, name, msgId, made] {
      auto* unit = new RecordingUnit(name, &calls);
      unit->msgId = msgId;
      // Every installed unit listens to local event 777, so one dispatch can involve the table's
      // units and the lobby's.
      unit->localIds = {777};
      *made = unit;
      return unit;
    });
  }

  RecordingUnit* lobbyUnit = nullptr;
  RecordingUnit* leaver = nullptr;
  RecordingUnit* after = nullptr;
};

TEST_F(ComponentUnitsTest, AfterLeavingATableOnlyTheLobbysUnitsGetServerMessages) {
  NLogic::CGameLogicComponent logic;
  logic.createOuterUnitManager();
  // Lobby and table each have a unit of this name for the same message id. The pointer is kept so
  // that the checks can tell which of the two is registered.
  auto* lobbyBridge = dynamic_cast<HttpToCsProtocol*>(logic.findLogicUnit(HttpToCsProtocol::kUnitName));
  ASSERT_NE(lobbyBridge, nullptr);
  EXPECT_EQ(NovaMsgManager::GetInstance()->findMsgHandler(100), lobbyUnit);
  logic.initInner();
  ASSERT_NE(dynamic_cast<NLogic::CGameUnitManagerNormal*>(logic.getCurrentUnitManager()), nullptr);
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getInGameUserData()->m_eLifeStyle, 0);
  // Entering the table takes the lobby's handlers out of the registry, although the lobby's
  // manager stays alive.
  EXPECT_EQ(NovaMsgManager::GetInstance()->findMsgHandler(100), nullptr);
  EXPECT_EQ(NovaMsgManager::GetInstance()->findMsgHandler(200), leaver);
  EXPECT_NE(NovaMsgManager::GetInstance()->findMsgHandler(HttpToCsProtocol::kMsgId), lobbyBridge);
  // Goes back to the lobby that already exists: the check on lobbyBridge below expects the same
  // object as before. The table's manager has exited by now but is not yet deleted.
  logic.createOuterUnitManager();
  // Ticking before the checks is the point: deleting the table's manager must not remove what the
  // lobby has just registered again.
  logic.tick(0.1);  // the table's manager goes
  EXPECT_EQ(NovaMsgManager::GetInstance()->findMsgHandler(100), lobbyUnit);
  EXPECT_EQ(NovaMsgManager::GetInstance()->findMsgHandler(HttpToCsProtocol::kMsgId), lobbyBridge);
  EXPECT_EQ(NovaMsgManager::GetInstance()->findMsgHandler(200), nullptr);
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getInGameUserData()->m_eLifeStyle, -1);
}

TEST_F(ComponentUnitsTest, ATableLeftFromItsOwnUnitsHandlersIsDeletedAfterTheDispatch) {
  NLogic::CGameLogicComponent logic;
  logic.createOuterUnitManager();
  logic.initInner();
  // Kept for comparison, since leaving a table has to return to this very manager and not to a new
  // one.
  LMFramework::CLogicUnitManagerBase* lobby = logic.getOuterUnitManager();

  // From a local-event handler: the later subscriber of the table, exited meanwhile, is skipped.
  leaver->onLocalEvent = [&](int, LMFramework::LMEventParam*) { logic.createOuterUnitManager(); };
  calls.clear();
  // CBehaviorRoomAndTable sorts before CBehaviorRound and so entered first. It leaves the table
  // while CBehaviorRound is still waiting for the same event.
  CEventManager::GetInstancePtr()->DispatchEvent(777, nullptr);
  EXPECT_EQ(logic.getCurrentUnitManager(), lobby);
  // A minimum and not an exact count, because the notes of leaving and of the lobby coming back
  // are in the list as well.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "class NLogic::CBehaviorRoomAndTable local 777");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "class NLogic::CBehaviorRound local 777"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "class NLogic::CBehaviorRound exit"), 1);
  calls.clear();
  // The handler that left the table was still running during the dispatch, so its unit could not
  // be deleted there. The deletion waits for the tick, and since calls was just cleared, the note
  // must come from it.
  logic.tick(0.1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "class NLogic::CBehaviorRoomAndTable delete"), 1);

  // From the window road (an event no table unit takes): the offer goes on over the exited units
  // without touching freed ones.
  logic.initInner();
  // Set anew because initInner created new units. The id check limits the leaving to the event
  // sent below.
  leaver->onOffered = [&](int, int nEventID, LMFramework::LMEventParam*) {
    if (nEventID == 49999) logic.createOuterUnitManager();
  };
  calls.clear();
  EXPECT_FALSE(logic.EventProc(2, 49999, nullptr, LMFramework::LMEventHandle::None()));
  EXPECT_EQ(logic.getCurrentUnitManager(), lobby);
  // The window road differs from the local bus: a unit that has already exited is still offered
  // the event. That works only because the units stay alive until the next tick.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "class NLogic::CBehaviorRound event 2/49999"), 1);
  logic.tick(0.1);
  // After the tick no table manager is left; leaver and after now point to deleted units and must
  // not be used.
  EXPECT_EQ(logic.getInnerUnitManager(), nullptr);
}

}  // namespace
