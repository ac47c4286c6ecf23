// The table-logic kit: input reaches the current table units on both roads in order, held
// input waits for the resume, commands come back decoded, and the UI stand-in answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/Logic/LogicUnits.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"
#include "support/TableKit.h"

namespace {

using unittest::Calls;
using unittest::RecordingUnit;

// The name under which the maker table is asked for the deal unit. The recording unit also puts it
// before each call it notes, so the expected strings are built from it.
constexpr const char* kUnit = "class NLogic::CBehaviorDeal";

// A server-message receiver that notes the id and body length.
class MsgNote : public LMFramework::CBehavior {
public:
  // A null body is noted as "none", which is how a failure arrives. The length covers more than
  // the injected text: "abcd" is noted as 6.
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* head, const NOVA::CUnknowMsgPara* body) override {
    seen.push_back(std::to_string(head->shMsgID) + " " + std::to_string(nResult) + " " +
                   (body ? std::to_string(body->GetLength()) : "none"));
  }
  void OnCgiRsp(int id, int success, int code, const std::string& text) override {
    seen.push_back("cgi " + std::to_string(id) + " " + std::to_string(success) + " " + std::to_string(code) + " " +
                   text);
  }
  Calls seen;
};

// Swaps the deal unit for a recording one inside an otherwise ordinary table logic, so a test can
// see what reaches a unit and in which order.
class TableKitTest : public ::testing::Test {
protected:
  // The maker has to be set before the unit managers are built, because it runs during that step
  // and fills the unit pointer.
  TableKitTest() {
    NLogic::SetLogicUnitMaker(kUnit, [this] {
      unit = new RecordingUnit(kUnit, &calls);
      unit->localIds = {16, 40001};
      // The fixture keeps this pointer only to look at the unit and never deletes it.
      return unit;
    });
    logic.createOuterUnitManager();
    logic.initInner();
  }
  // The maker table outlives the fixture and the lambda holds this, so a maker left behind would
  // write into a destroyed object when the next test builds its units.
  ~TableKitTest() override { NLogic::SetLogicUnitMaker(kUnit, nullptr); }

  // Members are destroyed in reverse order: the logic goes first, while the call list its
  // recording unit writes to, the kit and the seats still exist. Keep it last.
  tablekit::ThreeSeats seats;
  tablekit::TableKit kit;
  Calls calls;
  RecordingUnit* unit = nullptr;
  NLogic::CGameLogicComponent logic;
};

TEST_F(TableKitTest, ATableMessageTakesTheWindowRoadBeforeTheLocalRoad) {
  ASSERT_NE(unit, nullptr);
  int seenEno = -1;
  unit->onLocalEvent = [&](int, LMFramework::LMEventParam* param) {
    // Another parameter type would leave seenEno at -1, so the 3 below proves that the local road
    // carries a game message with the injected code.
    if (auto* game = dynamic_cast<LMEventParamGameMessage*>(param)) seenEno = game->nEno;
  };
  calls.clear();
  ASSERT_TRUE(kit.injectTableMsg(16, 3, std::string(1, '\x01')));
  EXPECT_EQ(calls, (Calls{kUnit + std::string(" event 1/16"), kUnit + std::string(" local 16")}));
  EXPECT_EQ(seenEno, 3);
  // Room events: other messages, type 2 on the window road, then the local bus.
  calls.clear();
  kit.injectOtherMsg(40001, std::string(8, '\0'));
  EXPECT_EQ(calls, (Calls{kUnit + std::string(" event 2/40001"), kUnit + std::string(" local 40001")}));
}

TEST_F(TableKitTest, AHeldMessageArrivesOnlyAfterTheResume) {
  kit.channel().PauseGameMsgFire("test");
  calls.clear();
  ASSERT_TRUE(kit.injectTableMsg(16, 0));
  // Pumping during the pause must neither deliver the message nor lose it.
  kit.pump();
  EXPECT_TRUE(calls.empty());
  // The resume takes the same key as the pause. It only lifts the hold; delivery waits for the
  // next pump, so no unit runs inside this call.
  kit.channel().ContinueGameMsgFire("test");
  EXPECT_TRUE(calls.empty());
  kit.pump();
  EXPECT_EQ(calls, (Calls{kUnit + std::string(" event 1/16"), kUnit + std::string(" local 16")}));
}

TEST_F(TableKitTest, CommandsComeBackDecodedAndRepliesGoThroughTheRegistry) {
  const char body[2] = {0, 3};
  ASSERT_EQ(kit.facade().SendGameMsg(1002, body, 2), 0);
  const auto sent = kit.sdk().commandsOfType(1002);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_NE(sent[0].cmd, nullptr);
  EXPECT_EQ(sent[0].eno, 0);
  // Both strings are built with an explicit length, since the first byte is zero and would end a C
  // string at once.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[0].cmd->stBody), 2), std::string(body, 2));

  MsgNote note;
  // Server messages and cgi replies are registered separately. One receiver sits in both, so a
  // single list shows their common order.
  NovaMsgManager::GetInstance()->registerMsgHandler(16013, &note);
  NovaMsgManager::GetInstance()->registerCgiHandler(9, &note);
  kit.injectServerMsg(16013, "abcd");
  kit.injectServerFailure(16013, 123060011);
  kit.injectCgiReply(9, 1, 200, "{\"result\":0}");
  EXPECT_EQ(note.seen, (Calls{"16013 0 6", "16013 123060011 none", "cgi 9 1 200 {\"result\":0}"}));
}

// Without table units, so nothing but the stand-in reacts to its own answers.
TEST(TableKitUI, TheStandInAnswersAsTheTableUIWould) {
  tablekit::ThreeSeats seats;
  tablekit::TableKit kit;
  tablekit::KitUI ui;
  // Lists only ids that the test itself does not dispatch, so events holds the answers and not the
  // questions.
  ui.recordLocal({100276, 100097, 100259});
  ui.enableResponder();
  CEventManager* bus = CEventManager::GetInstancePtr();
  LMFramework::LMEventParamBase notice;
  bus->DispatchEvent(100064, nullptr);
  bus->DispatchEvent(100067, nullptr);  // the first play opens: the table UI starts its clock, no turn event
  notice.nParam2 = 1;
  bus->DispatchEvent(100095, &notice);  // another player's turn: no answer
  // The same parameter object now names seat 0, the own player, and this time the turn draws an
  // answer.
  notice.nParam2 = 0;
  bus->DispatchEvent(100095, &notice);
  ui.pressGive({0x03, 0x13});
  EXPECT_EQ(ui.events, (Calls{"local 100276", "local 100097", "local 100259"}));
  // The two codes given to pressGive must also end up in the shared give set, not just lead to an
  // event.
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getCardManager()->giveCards().GetCount(), 2);
}

// A replay hands the turn over as the table's play panel does: the own turn outside trusteeship
// restarts the own clock at the table and is not handed over.
TEST(TableKitUI, TheStandInHandsTheTurnOverAfterAReplayAsTheTableUIWould) {
  // A hand-over needs section 7 and somebody on turn, which -1 is not. Seat 0, the own player, is
  // handed over only in trusteeship.
  const struct {
    const char* name;
    int section;
    int8_t onTurn;
    int8_t ownTrust;
    bool handedOver;
  } kCases[] = {
      {"own turn", 7, 0, 0, false},           {"own turn in trusteeship", 7, 0, 1, true},
      {"another seat's turn", 7, 1, 0, true}, {"nobody on turn", 7, -1, 0, false},
      {"before the play", 5, 0, 1, false},
  };
  tablekit::ThreeSeats seats;
  tablekit::TableKit kit;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    tablekit::KitUI ui;
    ui.recordLocal({100097});
    ui.enableResponder();
    store->getRoundData()->m_nCurSOSection = c.section;
    store->getRoundData()->m_cOnTurnViewChair = c.onTurn;
    store->GetPlayerDataByViewChair(0)->m_cTrust = c.ownTrust;
    CCardManager* cards = store->getCardManager();
    // One card is planted in the hint set so that clearing it becomes visible.
    const uint8_t stale[] = {0x03};
    cards->hintSet().AddCardsByCode(stale, 1);
    CEventManager::GetInstancePtr()->DispatchEvent(100104, nullptr);
    EXPECT_EQ(ui.events, c.handedOver ? Calls{"local 100097"} : Calls{});
    // Only a restart of the own clock empties the hint set. The row "own turn" (7, 0, no trust)
    // ends with 0 cards; a handed-over turn or section 5 keeps the 1.
    const bool restarted = c.section == 7 && c.onTurn == 0 && !c.handedOver;
    EXPECT_EQ(cards->hintSet().GetCount(), restarted ? 0 : 1) << "the hint of the turn before the loss";
    cards->hintSet().Clear();
  }
  // The rows wrote to the shared round data, which would otherwise carry their section and turn
  // into later tests.
  store->getRoundData()->Reset();
  store->getRoundData()->m_nCurSOSection = 1;
}

TEST_F(TableKitTest, TheTableUnitsGlobalSendsReachTheStandIn) {
  tablekit::KitUI ui;
  // This goes over the window road, so it is noted with its window type before the slash and needs
  // no recordLocal.
  unit->sendGlobalEvent(8, 100064, nullptr, "lm_mainUI");
  EXPECT_EQ(ui.events, Calls{"window 8/100064"});
}

TEST_F(TableKitTest, TheStandInTellsWhatItHeardSinceTheLastLook) {
  tablekit::KitUI ui;
  unit->sendGlobalEvent(8, 100064, nullptr, "lm_mainUI");
  EXPECT_EQ(ui.heardSinceLast(), Calls{"window 8/100064"});
  // A second look without new events is empty, although the entries themselves stay in events.
  EXPECT_EQ(ui.heardSinceLast(), Calls{});
  unit->sendGlobalEvent(8, 100065, nullptr, "lm_mainUI");
  unit->sendGlobalEvent(1, 100066, nullptr, "lm_mainUI");
  EXPECT_EQ(ui.heardSinceLast(), (Calls{"window 8/100065", "window 1/100066"}));
  ui.events.clear();
  unit->sendGlobalEvent(8, 100067, nullptr, "lm_mainUI");
  EXPECT_EQ(ui.heardSinceLast(), Calls{"window 8/100067"});
  EXPECT_EQ(ui.events.size(), 1u);
}

TEST(TableKitSeats, ThreeSeatsAndAScenePerPlayMode) {
  tablekit::ThreeSeats seats;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  for (int8_t chair = 0; chair < 3; ++chair) {
    // Chair and view chair are the same number here, so tests on these seats may use either.
    EXPECT_EQ(store->GetPlayerDataByChair(chair)->m_cViewChair, chair);
    EXPECT_EQ(store->GetPlayerDataByChair(chair)->m_nPlayerState, 2);
  }
  for (int mode : tablekit::ThreeSeats::kModes) {
    // The mode is entered before the logic is built, so each pass shows that this mode's scene
    // yields an inner unit manager.
    seats.enterMode(mode);
    NLogic::CGameLogicComponent logic;
    logic.createOuterUnitManager();
    logic.initInner();
    EXPECT_NE(logic.getInnerUnitManager(), nullptr) << mode;
  }
  const int64_t before = seats.clock.WallMs();
  seats.clock.advance(1500);
  // Exact equality works because the kit's clock stands still between reads and moves by advance.
  EXPECT_EQ(seats.clock.WallMs(), before + 1500);
}

}  // namespace
