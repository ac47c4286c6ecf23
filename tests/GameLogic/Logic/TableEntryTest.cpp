// Table entry, start and leave: the round resets, the start buttons, the SDK's room events and
// the table's base settings, played through the kit's facade over a recording SDK.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PingoShareData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/BehaviorInRoom.h"
#include "GameLogic/Logic/BehaviorRoomAndTable.h"
#include "GameLogic/Logic/BehaviorSit.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GiveTestSupport.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "framework/Event/Param/LMEventParamUIOtherMsgParamRsp.h"
#include "framework/Logic/Behavior.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "platform/ComponentManager.h"
#include "sdk/Data/NovaDataMgr.h"
#include "support/TableKit.h"
#include "framework/Base/LMComponentIds.h"

namespace {

using NLogic::CBehaviorInRoom;
using NLogic::CBehaviorRoomAndTable;
using NLogic::CBehaviorSit;
using Calls = std::vector<std::string>;

// Records the local events of interest with their result: "id r<result> p1 p2 p3[ text]".
class Recorder : public IEventHandler {
public:
  // Subscribes on demand, so a test can set the table up first and record from then on. Calling it
  // again adds further ids.
  void record(std::initializer_list<int> ids) {
    for (int id : ids) subscribeEvent(id, this, &Recorder::onLocal);
  }
  Calls events;

private:
  // The two parameter types give different lines. A base parameter writes its three numbers and
  // any text, as in "100528 3 30 77"; a window response writes result, data length and value, as
  // in "100055 r0 len4 3". With no parameter the line is the id alone.
  void onLocal(int id, LMFramework::LMEventParam* param) {
    std::string line = std::to_string(id);
    if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param)) {
      line += " " + std::to_string(base->nParam1) + " " + std::to_string(base->nParam2) + " " +
              std::to_string(base->nParam3);
      if (!base->strParam1.empty()) line += " " + base->strParam1;
    } else if (auto* rsp = dynamic_cast<NLogic::LMEventParamUIOtherMsgParamRsp*>(param)) {
      int32_t state = 0;
      // The data is read as a number when it is exactly four bytes long; otherwise the value stays
      // 0, so a response without data ends in "len0 0".
      if (rsp->m_nDataLen == 4) std::memcpy(&state, rsp->m_szData, 4);
      line +=
          " r" + std::to_string(rsp->nResult) + " len" + std::to_string(rsp->m_nDataLen) + " " + std::to_string(state);
    }
    events.push_back(line);
  }
};

LMNOVAOtherMsgParam OtherMsg(int id, int result, const void* data, int length) {
  LMNOVAOtherMsgParam param;
  param.m_nCmd = id;
  param.m_nResult = result;
  param.m_nDataLen = length;
  // The guard allows a null pointer with length 0, which the tests use for messages without data.
  // The length must fit the parameter's own buffer.
  if (length > 0) std::memcpy(param.m_szData, data, static_cast<size_t>(length));
  return param;
}

// Lays the raw bytes of a message struct at the start of the event body, where the unit reads them
// back. T has to be a plain struct that is no larger than the body.
template <class T>
LMEventParamGameMessage EntryBody(const T& body) {
  LMEventParamGameMessage message;
  std::memcpy(message.body, &body, sizeof body);
  return message;
}

class TableEntryTest : public ::testing::Test {
protected:
  // The store is a singleton, so each test starts by putting back what earlier ones may have
  // changed. With 5000 beans against a trigger of 1000, the local seat asks for no beans unless a
  // test lowers it.
  TableEntryTest() {
    LMDataManager* s = store();
    s->getRoundData()->Reset();
    s->getRoundData()->setIsPlaying(false);
    s->getRoundData()->m_bFirstGame = true;
    s->getOuterGameData()->m_bIsEnterRoomFromInRoom = false;
    seat(0)->m_n64Bean = 5000;
    inGame()->m_TriggerPresentBeans = 1000;
  }
  // The body of a destructor runs before the members are destroyed, so the components are released
  // while the kit and the seats still exist.
  ~TableEntryTest() override {
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    store()->getRoundData()->Reset();
    store()->getRoundData()->setIsPlaying(false);
  }

  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  static LMInGameUserData* inGame() { return store()->getInGameUserData(); }
  // View chair 0 is the local player; 1 and 2 are the other two seats.
  static LMPlayerData* seat(int viewChair) { return store()->GetPlayerDataByViewChair(static_cast<int8_t>(viewChair)); }

  // The game logic at a table of that mode, with the real behaviour set.
  NLogic::CGameLogicComponent* enterTable(int mode) {
    // The mode is set first, so it is already in place when the units are created and initialised.
    // The component stays with the component manager and is released in the fixture's destructor.
    // Null comes back when the name yields another class, which is why callers assert on the
    // result.
    seats.enterMode(mode);
    auto* logic = dynamic_cast<NLogic::CGameLogicComponent*>(
        lm_common::ComponentManager::GetInstance()->GenComponent("NLogic::CGameLogicComponent"));
    if (logic == nullptr) return nullptr;
    logic->setId(LM_ID_GAME_LOGIC);
    logic->createOuterUnitManager();
    logic->initInner();
    return logic;
  }

  // The present-bean checks sent: report kind and entry count of each.
  std::vector<std::string> presentBeanChecks() { return kit.sdk().log.StartingWith("SendTransparentMsg(15807,8000"); }
  // Matches the start of a logged call. Keeping the opening bracket in the prefix, as in
  // "Logout(", stops a longer call name from matching.
  bool sent(const std::string& prefix) { return !kit.sdk().log.StartingWith(prefix).empty(); }
  int countSent(const std::string& prefix) { return static_cast<int>(kit.sdk().log.StartingWith(prefix).size()); }

  // Declared before the kit and the recorder, so the seats are set up first and torn down last.
  tablekit::ThreeSeats seats;
  tablekit::TableKit kit;
  Recorder recorder;
};

TEST_F(TableEntryTest, ResetForNewGameClearsTheRoundAndAsksForBeansOnlyBelowTheTrigger) {
  ASSERT_NE(enterTable(0), nullptr);
  struct Case {
    int64_t beans;
    int checks;
  };
  // The trigger is 1000 and the comparison is strict: 1000 beans ask for nothing, 999 ask once. A
  // negative balance counts as below the trigger too.
  const Case kCases[] = {{1000, 0}, {999, 1}, {-5, 1}, {5000, 0}};
  for (const Case& c : kCases) {
    kit.sdk().log.calls.clear();
    // Every value the reset should touch is first set to something else, so a reset that does
    // nothing fails the checks.
    store()->getRoundData()->m_nCurSOSection = 7;
    store()->getRoundData()->setIsPlaying(false);
    for (int v = 0; v < 3; ++v) seat(v)->m_bLord = true;
    seat(0)->m_n64Bean = c.beans;
    CBehaviorSit::resetForNewGame();
    EXPECT_EQ(store()->getRoundData()->m_nCurSOSection, 1) << c.beans;
    EXPECT_TRUE(store()->getRoundData()->getIsPlaying()) << c.beans;
    for (int v = 0; v < 3; ++v) EXPECT_FALSE(seat(v)->m_bLord) << c.beans;
    EXPECT_EQ(static_cast<int>(presentBeanChecks().size()), c.checks) << c.beans;
  }
  // The check itself: message 15807, flag 2, report kind 1 without entries.
  EXPECT_EQ(kit.sdk().lastHead.shMsgID, 15807);
  // The last case sends nothing, so this head still belongs to the check sent for -5 beans.
  EXPECT_EQ(kit.sdk().lastHead.chFlag2, 2);
}

TEST_F(TableEntryTest, ChallengeTableNeverAsksForPresentBeans) {
  ASSERT_NE(enterTable(2), nullptr);
  // Zero beans are below the trigger of 1000, so at a table of mode 0 this reset would ask.
  seat(0)->m_n64Bean = 0;
  CBehaviorSit::resetForNewGame();
  EXPECT_TRUE(presentBeanChecks().empty());
  // The in-room unit's own restart asks without looking itself up.
  CBehaviorInRoom::resetForRestart();
  EXPECT_EQ(presentBeanChecks().size(), 1u);
}

TEST_F(TableEntryTest, StartButtonsReadyWhileSeatedElseSitDownAgain) {
  struct Case {
    const char* name;
    int event;
    int32_t ownState;
    bool ready;    // else a sit-down
    int8_t share;  // the local share type afterwards
  };
  // States 2, 3 and 4 count as seated and lead to a ready; 0 and 5 lead to a new sit-down.
  // Changing the table sits down even from state 2. The share button sets share type 5 on either
  // road.
  const Case kCases[] = {
      {"start seated", CBehaviorInRoom::kEvPressStartGame, 2, true, 0},
      {"start ready", CBehaviorInRoom::kEvPressStartGame, 3, true, 0},
      {"start playing", CBehaviorInRoom::kEvPressStartGame, 4, true, 0},
      {"start empty", CBehaviorInRoom::kEvPressStartGame, 0, false, 0},
      {"start gone", CBehaviorInRoom::kEvPressStartGame, 5, false, 0},
      {"share seated", CBehaviorInRoom::kEvPressShareStartGame, 2, true, 5},
      {"share gone", CBehaviorInRoom::kEvPressShareStartGame, 5, false, 5},
      {"change table seated", CBehaviorInRoom::kEvPressChangeTableStartGame, 2, false, 0},
  };
  CBehaviorInRoom unit;
  unit.init();
  unit.onEnter();
  int32_t seatValue = 0;
  // Reads the value inside the callback, while the request is known to exist. The lambda refers to
  // a local of this test, so it may run no longer than the test body.
  kit.sdk().onSitDown = [&seatValue](NOVA::CMsgPara* para) {
    if (auto* sitDown = dynamic_cast<GameSvr::CRequestSitDownRZPara*>(para)) seatValue = sitDown->iValue1;
  };
  for (const Case& c : kCases) {
    kit.sdk().log.calls.clear();
    // Cleared for each case, or the 3 from an earlier sit-down would hide a missing one.
    seatValue = 0;
    // A sit-down case leaves the other seats in state 5, so all three are put back before the next
    // button is pressed.
    for (int v = 0; v < 3; ++v) {
      seat(v)->m_nPlayerState = 2;
      seat(v)->m_cShareType = 0;
    }
    seat(0)->m_nPlayerState = c.ownState;
    store()->getRoundData()->m_nCurSOSection = 6;
    // Puts one share offer in the queue, so the count of 0 below shows that the press emptied it.
    store()->getPingoShareData()->addShareInfo(LMShareInfo());
    CEventManager::GetInstancePtr()->DispatchEvent(c.event, nullptr);
    EXPECT_EQ(store()->getRoundData()->m_nCurSOSection, 1) << c.name;
    EXPECT_EQ(store()->getPingoShareData()->getShareInfoCount(), 0u) << c.name;
    EXPECT_EQ(seat(0)->m_cShareType, c.share) << c.name;
    EXPECT_EQ(countSent("SendReady("), c.ready ? 1 : 0) << c.name;
    EXPECT_EQ(countSent("SendSitDown(30000"), c.ready ? 0 : 1) << c.name;
    // On the sit-down road the other two seats go to state 5, and the request carries 3 in
    // iValue1. On the ready road they are not checked.
    if (!c.ready) {
      EXPECT_EQ(seat(1)->m_nPlayerState, 5) << c.name;
      EXPECT_EQ(seat(2)->m_nPlayerState, 5) << c.name;
      EXPECT_EQ(seatValue, 3) << c.name;
    }
  }
  // Leaves while the kit and the event manager are still there, as the unit is a local that ends
  // before the fixture does.
  unit.onExit();
}

TEST_F(TableEntryTest, RestartKeepsSeatsOnlyWhileTheLocalPlayerIsSeated) {
  // State 3 counts as seated: all three seats go back to 2 and the others keep their players.
  seat(0)->m_nPlayerState = 3;
  CBehaviorInRoom::resetForRestart();
  for (int v = 0; v < 3; ++v) EXPECT_EQ(seat(v)->m_nPlayerState, 2) << v;
  EXPECT_EQ(seat(1)->m_uUin, 10002u);

  // In state 5 the local player no longer sits here, so the other seats are emptied, uin 0 and
  // state 0. The local seat keeps its own uin.
  seat(0)->m_nPlayerState = 5;
  CBehaviorInRoom::resetForRestart();
  EXPECT_EQ(seat(1)->m_nPlayerState, 0);
  EXPECT_EQ(seat(1)->m_uUin, 0u);
  EXPECT_EQ(seat(0)->m_uUin, 10001u);
}

TEST_F(TableEntryTest, HallEnterNoticeShowsTipsOnlyForAFailureWithText) {
  struct Case {
    bool withParam;
    int result;
    const char* text;
    bool tips;
  };
  // Tips need a parameter, a failing result and a text all at once. Result -11 is an exception and
  // stays silent even with a text.
  const Case kCases[] = {{false, 0, "", false},
                         {true, 0, "x", false},
                         {true, -11, "x", false},
                         {true, 7, "", false},
                         {true, 7, "full", true}};
  CBehaviorInRoom unit;
  unit.init();
  unit.onEnter();
  recorder.record({CBehaviorInRoom::kEvShowTipsDialog});
  for (const Case& c : kCases) {
    recorder.events.clear();
    store()->getRoundData()->m_nCurSOSection = 4;
    LMFramework::LMEventParamBase param;
    param.nResult = c.result;
    param.strParam1 = c.text;
    CEventManager::GetInstancePtr()->DispatchEvent(CBehaviorInRoom::kEvHallNotifyEnterRoom,
                                                   c.withParam ? &param : nullptr);
    // The numbers 3, 30 and 0 are the event's three parameters. The recorder would add a non-empty
    // strParam1, so the expected line also says that "full" is not passed on in that field.
    EXPECT_EQ(recorder.events, c.tips ? Calls{"100528 3 30 0"} : Calls{}) << c.result << c.text;
    // The round is reset in every case, also for a null parameter, whether or not tips are shown.
    EXPECT_EQ(store()->getRoundData()->m_nCurSOSection, 1);
  }
  unit.onExit();
}

TEST_F(TableEntryTest, NoRuleSwitchTogglesAndSendsItsByte) {
  CBehaviorInRoom unit;
  unit.init();
  unit.onEnter();
  EXPECT_TRUE(unit.getNoRule());
  // The switch starts on, so the first press sends 0 and the second sends 1.
  for (int expected : {0, 1}) {
    // Commands gather in the SDK, so they are cleared to leave exactly one per press.
    kit.sdk().commands.clear();
    CEventManager::GetInstancePtr()->DispatchEvent(CBehaviorInRoom::kEvPressCheckType, nullptr);
    const auto sent46 = kit.sdk().commandsOfType(46);
    ASSERT_EQ(sent46.size(), 1u);
    // The first eight bytes are skipped. Comparing the whole rest also proves that nothing follows
    // the single byte.
    EXPECT_EQ(sent46[0].bytes.substr(8), std::string(1, static_cast<char>(expected)));  // after type and number
  }
  unit.onExit();
}

TEST_F(TableEntryTest, RoomEventsTable) {
  CBehaviorRoomAndTable unit;
  unit.init();
  unit.onEnter();
  recorder.record({100062, 100055, 100343, 100528});
  // These two numbers come back in the direct entry further down as "EnterRoomDirect(12,34,".
  kit.sdk().userInfo.nGameSvrId = 12;
  kit.sdk().userInfo.nRoomId = 34;

  // 40014: playing, 100062, consumed.
  LMNOVAOtherMsgParam start = OtherMsg(40014, 0, nullptr, 0);
  // Called on the unit directly because the return value matters here: false means the window
  // event was consumed.
  EXPECT_FALSE(unit.onEvent(2, 40014, &start));
  EXPECT_TRUE(store()->getRoundData()->getIsPlaying());
  EXPECT_EQ(recorder.events, Calls{"100062"});

  // 40015: not playing, first game over, trust off and announced.
  seat(0)->m_cTrust = 1;
  kit.sdk().commands.clear();
  CEventManager::GetInstancePtr()->DispatchEvent(40015, &start);
  EXPECT_FALSE(store()->getRoundData()->getIsPlaying());
  EXPECT_FALSE(store()->getRoundData()->m_bFirstGame);
  EXPECT_EQ(seat(0)->m_cTrust, 0);
  ASSERT_EQ(kit.sdk().commandsOfType(8).size(), 1u);
  // The trust command carries a single zero byte, which matches the trust flag just cleared on the
  // local seat.
  EXPECT_EQ(kit.sdk().commandsOfType(8)[0].bytes.substr(8), std::string(1, '\0'));

  // 100279: direct entry into the record's room, no extras, 16000.
  kit.sdk().log.calls.clear();
  CEventManager::GetInstancePtr()->DispatchEvent(100279, nullptr);
  EXPECT_TRUE(sent("EnterRoomDirect(12,34,")) << (kit.sdk().log.calls.empty() ? "" : kit.sdk().log.calls[0]);
  // Only the client-information extra the facade adds after the caller's (none).
  EXPECT_EQ(kit.sdk().extras.size(), 1u);

  // 40021: the room-event record's leading code; the player id after it is no text.
  recorder.events.clear();
  auto leave = std::make_unique<GameSvr::RoomEvent>();
  leave->iEventID = 77;
  // In little-endian memory these bytes are 62 79 65 00, a terminated "bye". If the unit took them
  // for a message, the recorder would add " bye" to the line below.
  leave->iPlayerID = 0x00657962;  // "bye" if it were read as text
  LMNOVAOtherMsgParam logout = OtherMsg(40021, 0, leave.get(), static_cast<int>(sizeof *leave));
  CEventManager::GetInstancePtr()->DispatchEvent(40021, &logout);
  // The record's code, 77, ends up as the third number of the tips event.
  EXPECT_EQ(recorder.events, Calls{"100528 3 30 77"});

  // Other window events pass.
  EXPECT_TRUE(unit.onEvent(2, 40001, &start));
  // The id alone is not enough: 40014 under event type 1 passes, while the same id under type 2
  // was consumed above.
  EXPECT_TRUE(unit.onEvent(1, 40014, &start));
  unit.onExit();
}

TEST_F(TableEntryTest, ReconnectInformationClearsOtherSeatsOnlyWhenTheConnectionWasLost) {
  struct Case {
    int result;
    int32_t state;
    const char* event;
    bool cleared;
  };
  // Seats are cleared for result 0 together with state 3. State 4 is passed on without clearing.
  // With a failing result the four data bytes are dropped, so the event shows len0 and value 0
  // although the state was 3.
  const Case kCases[] = {
      {0, 3, "100055 r0 len4 3", true}, {0, 4, "100055 r0 len4 4", false}, {5, 3, "100055 r5 len0 0", false}};
  CBehaviorRoomAndTable unit;
  unit.init();
  unit.onEnter();
  recorder.record({100055});
  for (const Case& c : kCases) {
    // Builds the three seats anew for each case, since the first one empties them.
    tablekit::ThreeSeats fresh;
    recorder.events.clear();
    LMNOVAOtherMsgParam info = OtherMsg(40018, c.result, &c.state, 4);
    EXPECT_FALSE(unit.onEvent(2, 40018, &info));
    EXPECT_EQ(recorder.events, Calls{c.event});
    // The local seat is not emptied when the connection was lost; it goes to state 5, while the
    // others go to 0.
    EXPECT_EQ(seat(0)->m_nPlayerState, c.cleared ? 5 : 2);
    for (int v = 1; v < 3; ++v) {
      // Seat 1 has uin 10002 and player id 102, seat 2 has 10003 and 103. After clearing, the uin
      // is 0 but the player and table ids are -1, because 0 isn't their empty value.
      EXPECT_EQ(seat(v)->m_uUin, c.cleared ? 0u : 10001u + v);
      EXPECT_EQ(seat(v)->m_nPlayerState, c.cleared ? 0 : 2);
      EXPECT_EQ(seat(v)->m_iPlayerID, c.cleared ? -1 : 101 + v);
      EXPECT_EQ(seat(v)->m_shTableID, c.cleared ? -1 : 7);
      // The chair is a single byte whose empty value is -1, which reads 255 once cast to unsigned.
      EXPECT_EQ(static_cast<uint8_t>(seat(v)->m_cChair), c.cleared ? 255 : v);
      EXPECT_EQ(seat(v)->m_szNickname.empty(), c.cleared);
    }
  }
  unit.onExit();
}

TEST_F(TableEntryTest, HallLeaveNotice) {
  CBehaviorRoomAndTable unit;
  unit.init();
  unit.onEnter();
  recorder.record({100343, 100528});

  // Ignored while entering a room from inside one.
  store()->getOuterGameData()->m_bIsEnterRoomFromInRoom = true;
  // A pending logout is set first, so it can be seen that the ignored notice neither sends it nor
  // drops it.
  inGame()->m_bIsNeedLogout = true;
  CEventManager::GetInstancePtr()->DispatchEvent(100419, nullptr);
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_TRUE(inGame()->m_bIsNeedLogout);
  // The same notice is sent again with this flag off; the flag alone decides between ignoring and
  // leaving.
  store()->getOuterGameData()->m_bIsEnterRoomFromInRoom = false;

  // An ordinary leave with a pending logout.
  inGame()->m_nGiveCardLimit = 3;
  CEventManager::GetInstancePtr()->DispatchEvent(100419, nullptr);
  EXPECT_TRUE(sent("Logout("));
  // The pending mark is used up by the logout, so a second notice wouldn't send it again.
  EXPECT_FALSE(inGame()->m_bIsNeedLogout);
  EXPECT_EQ(recorder.events, Calls{"100343"});
  EXPECT_EQ(inGame()->m_nGiveCardLimit, 25);

  // Moved out with a message: only the tips, posted.
  recorder.events.clear();
  kit.sdk().log.calls.clear();
  LMFramework::LMEventParamBase moved;
  moved.nResult = 0;
  moved.nParam1 = 2;
  moved.strParam1 = "moved";
  CEventManager::GetInstancePtr()->DispatchEvent(100419, &moved);
  // The notice's nParam1, 2, becomes the third number and its text is kept. Event 100343 is
  // missing, so a move with a message does not count as an ordinary leave.
  EXPECT_EQ(recorder.events, Calls{"100528 3 30 2 moved"});
  EXPECT_FALSE(sent("Logout("));
  unit.onExit();
}

TEST_F(TableEntryTest, LeavingTheTableReturnsToTheLobby) {
  NLogic::CGameLogicComponent* logic = enterTable(0);
  ASSERT_NE(logic, nullptr);
  // Without this check the next line could pass by comparing null with null.
  ASSERT_NE(logic->getInnerUnitManager(), nullptr);
  ASSERT_EQ(logic->getCurrentUnitManager(), logic->getInnerUnitManager());
  CEventManager::GetInstancePtr()->DispatchEvent(100006, nullptr);
  EXPECT_TRUE(sent("LeaveRoom("));
  // The component has switched away from the table's units, besides telling the SDK to leave the
  // room.
  EXPECT_NE(logic->getCurrentUnitManager(), logic->getInnerUnitManager());
}

TEST_F(TableEntryTest, BaseInfoSetsTheTableAndIsPassedOn) {
  struct Case {
    const char* name;
    bool withBody;
    int32_t giveLimit;
    int32_t totalSeconds;
    int32_t expectLimit;
    bool timer;
    int32_t timeout;
  };
  // Seconds become milliseconds, 30 to 30000. A limit of 0 or below keeps the earlier 11, while a
  // total time of 0 or below does change something: it turns the timer off and sets it to 0.
  // Without a body the earlier values stay, here 11, true and 5000.
  const Case kCases[] = {{"limit and timer", true, 18, 30, 18, true, 30000},
                         {"limit 0 keeps", true, 0, 0, 11, false, 0},
                         {"negative limit keeps", true, -4, -1, 11, false, 0},
                         {"no body", false, 99, 99, 11, true, 5000}};
  CBehaviorRoomAndTable unit;
  unit.init();
  unit.onEnter();
  recorder.record({100670});
  for (const Case& c : kCases) {
    recorder.events.clear();
    // Known earlier values, so that a kept setting and an overwritten one look different.
    inGame()->m_nGiveCardLimit = 11;
    inGame()->m_bNeedCalcTotalTimer = true;
    inGame()->m_iTotalTimeOut = 5000;
    GameSvr::TableMsgBaseInfo info;
    info.iSvrRoomType = 2;
    info.iGiveCardLimit = c.giveLimit;
    info.iOrderTimeout = 12;
    info.iMultipleTimeout = 13;
    info.iScoreBeanScale = 14;
    info.iTotalTimeOut = c.totalSeconds;
    LMEventParamGameMessage message = EntryBody(info);
    // True means that the message goes on to the other units, with or without a body.
    EXPECT_TRUE(unit.onEvent(1, 13, c.withBody ? &message : nullptr)) << c.name;
    EXPECT_EQ(inGame()->m_nGiveCardLimit, c.expectLimit) << c.name;
    EXPECT_EQ(inGame()->m_bNeedCalcTotalTimer, c.timer) << c.name;
    EXPECT_EQ(inGame()->m_iTotalTimeOut, c.timeout) << c.name;
    if (c.withBody) {
      EXPECT_EQ(inGame()->m_ucSvrRoomType, 2) << c.name;
      EXPECT_EQ(inGame()->m_iOrderTimeout, 12);
      EXPECT_EQ(inGame()->m_iMultipleTimeout, 13);
      EXPECT_EQ(inGame()->m_iScoreBeanScale, 14);
    }
    // The UI is told once in every case, even when there was no body to take settings from.
    EXPECT_EQ(recorder.events, Calls{"100670"}) << c.name;
  }
  // The room type sits in the shared store and the fixture doesn't reset it, so it is put back by
  // hand for the tests that follow.
  inGame()->m_ucSvrRoomType = 1;
  unit.onExit();
}

TEST_F(TableEntryTest, GameStartSetsTheTotalTimer) {
  CBehaviorRoomAndTable unit;
  unit.init();
  unit.onEnter();
  recorder.record({100671});
  // 40 seconds give 40000 and a running timer; 0 turns the timer off, right after a case that had
  // turned it on.
  for (int32_t seconds : {40, 0}) {
    GameSvr::TableMsgGameStart start;
    start.iTotalTimeOut = seconds;
    start.iTotalTimeOutLeft = 1234;
    LMEventParamGameMessage message = EntryBody(start);
    unit.onNotifyGameStart(101, &message);
    EXPECT_EQ(inGame()->m_bNeedCalcTotalTimer, seconds > 0);
    EXPECT_EQ(inGame()->m_iTotalTimeOut, seconds * 1000);
    // The time left is taken over as it is, unlike the total, which is multiplied by 1000.
    EXPECT_EQ(inGame()->m_iTotalTimeOutLeft, 1234);
  }
  EXPECT_EQ(recorder.events, (Calls{"100671", "100671"}));
  unit.onExit();
}

TEST_F(TableEntryTest, TableMessagesReachTheRealSetInItsOrder) {
  NLogic::CGameLogicComponent* logic = enterTable(0);
  ASSERT_NE(logic, nullptr);
  recorder.record({100670, 100671});
  // Base information: the window road's settings come before the local road's reset, and
  // the message is not consumed.
  store()->getRoundData()->setIsPlaying(false);
  // The message is built on the heap and passes through the component's real unit set, so this
  // covers the routing that the tests with a single unit leave out.
  auto base = std::make_unique<GameSvr::TableMsg>();
  base->iMsgType = 13;
  base->stBody.stBaseInfo.iGiveCardLimit = 21;
  base->stBody.stBaseInfo.iSvrRoomType = 1;
  ASSERT_TRUE(kit.injectTableMsg(*base));
  EXPECT_EQ(inGame()->m_nGiveCardLimit, 21);
  EXPECT_TRUE(store()->getRoundData()->getIsPlaying());
  EXPECT_EQ(recorder.events, Calls{"100670"});

  auto start = std::make_unique<GameSvr::TableMsg>();
  start->iMsgType = 101;
  start->stBody.stGameStart.iTotalTimeOut = 9;
  // Set back to false, because the base information above already turned it on; otherwise the next
  // check would say nothing about the start message.
  store()->getRoundData()->setIsPlaying(false);
  ASSERT_TRUE(kit.injectTableMsg(*start));
  EXPECT_TRUE(store()->getRoundData()->getIsPlaying());
  EXPECT_EQ(inGame()->m_iTotalTimeOut, 9000);
  // The recorder was not cleared, so the list holds the events of both messages in the order they
  // came.
  EXPECT_EQ(recorder.events, (Calls{"100670", "100671"}));
}

// The item behaviour's refresh, counted.
class RecordingItems : public LMFramework::CBehavior, public NLogic::IItemQuery {
public:
  // The counter belongs to the test and is reached by pointer, since the unit itself is made by
  // the maker and owned elsewhere.
  explicit RecordingItems(int* queries) : m_queries(queries) {}
  void reqQueryItems() override { ++*m_queries; }

private:
  int* m_queries;
};

TEST_F(TableEntryTest, GameStartRefreshesTheItemsAndSectionStartClearsTheSeatsSectionValues) {
  int queries = 0;
  // The maker has to be replaced before the table is entered, because that is when the unit set is
  // made. Replaced later, the count would stay at 0.
  NLogic::SetLogicUnitMaker(NLogic::IItemQuery::kUnitName, [&queries] { return new RecordingItems(&queries); });
  NLogic::CGameLogicComponent* logic = enterTable(0);
  ASSERT_NE(logic, nullptr);
  auto start = std::make_unique<GameSvr::TableMsg>();
  start->iMsgType = 101;
  ASSERT_TRUE(kit.injectTableMsg(*start));
  EXPECT_EQ(queries, 1);

  // Seats get 7, 8 and 9, so each one must be cleared by the section message and none starts at
  // the expected 0.
  for (int viewChair = 0; viewChair < 3; ++viewChair) seat(viewChair)->m_nSectionValue = 7 + viewChair;
  auto section = std::make_unique<GameSvr::TableMsg>();
  section->iMsgType = 1001;
  section->stBody.stSection.nSectionID = 4;
  ASSERT_TRUE(kit.injectTableMsg(*section));
  for (int viewChair = 0; viewChair < 3; ++viewChair) EXPECT_EQ(seat(viewChair)->m_nSectionValue, 0) << viewChair;
  EXPECT_EQ(store()->GetPlayerDataByViewChair(-1)->m_nSectionValue, 0);  // the empty record untouched
  // Drops the maker again. Its lambda refers to the local counter, and later tests would otherwise
  // create this recording unit through it.
  NLogic::SetLogicUnitMaker(NLogic::IItemQuery::kUnitName, nullptr);
}

}  // namespace
