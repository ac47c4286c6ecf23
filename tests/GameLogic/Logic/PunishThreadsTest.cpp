// The punishment behaviour in the lobby world: the game server's notice, the directory's
// punished and room-entry-failure events through the game logic, and a room entry the game
// peer refuses for a punishment.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Logic/BehaviorPunish.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "gen/GameLogic/FetchPunishInfoMsgPara/FetchPunishInfoMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/LobbyWorld.h"
#include "support/ScopedTimeZone.h"
#include "framework/Base/LMComponentIds.h"

namespace {

// 2018-05-01 10:30 in the zone UTC+8 the tests run in.
constexpr int32_t kMayFirstHalfPastTen = 1525141800;
constexpr char kBarred[] = "barred from games";
// The trailing space matters, because the formatted time is appended directly: the expected dialog
// reads "barred until 2018-05-01 10:30".
constexpr char kBarredUntil[] = "barred until ";
// A unit of the lobby after the punishment unit in the manager's order (its units' names),
// noting the window and server events that reach it.
constexpr char kLaterUnit[] = "class NLogic::CBehaviorWelfareWeeklyReport";

class LaterUnit : public LMFramework::CLogicUnit {
public:
  // The vector is borrowed: it belongs to the fixture and must outlive the unit, which writes to
  // it with each net event.
  explicit LaterUnit(std::vector<int>* seen) : m_seen(seen) {}
  bool onEvent(int type, int id, LMFramework::LMEventParam*) override {
    if (type == LM_EV_TP_NET_EVENT) m_seen->push_back(id);
    return true;
  }

private:
  std::vector<int>* m_seen;
};

class PunishTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    // The maker is set before LogIn(), after which the units are expected to exist. The lambda
    // captures this and hands out the address of laterSeen, so TearDown() withdraws it before the
    // fixture goes.
    NLogic::SetLogicUnitMaker(kLaterUnit, [this] { return new LaterUnit(&laterSeen); });
    ASSERT_TRUE(LogIn());
    ASSERT_NE(Unit<NLogic::CBehaviorPunish>(), nullptr);
    LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
    // The tests put their own texts under the two keys, so the expected dialogs do not depend on
    // any loaded string table.
    outer->m_mapStringInfo[NLogic::CBehaviorPunish::kTextPunished] = kBarred;
    outer->m_mapStringInfo[NLogic::CBehaviorPunish::kTextPunishedUntil] = kBarredUntil;
    Self()->m_uUin = lobbytest::kUin;
    local.listen({LM_EV_LGE_SHOW_ERROR});
  }
  void TearDown() override {
    NLogic::SetLogicUnitMaker(kLaterUnit, nullptr);
    LobbyWorld::TearDown();
  }

  static LMPlayerData* Self() { return LMDataManager::GetInstancePtr()->GetSelfPlayer(); }

  // The texts of the error dialogs shown, with their kind ("1:text").
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& e : local.Heard(LM_EV_LGE_SHOW_ERROR)) {
      out.push_back(std::to_string(e.param.nParam1) + ":" + e.param.strParam1);
    }
    return out;
  }
  // Counts an LM_EV_LGE_PUNISHED only when it came as a logic event; the same id under another
  // type adds nothing.
  size_t Punished() const {
    size_t n = 0;
    for (const auto& e : mainUi.Heard(LM_EV_LGE_PUNISHED)) n += e.type == LM_EV_TP_LOGIC_EVENT ? 1 : 0;
    return n;
  }
  // Empties the three recorders so that each step counts from zero. The player's m_shPunishType is
  // not touched; a test that waits on it has to reset it itself.
  void Clear() {
    local.events.clear();
    mainUi.events.clear();
    laterSeen.clear();
  }
  // A window/server event of type 11 to the game logic, as the directory's handler raises it.
  void NetEvent(int id, int param1) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = param1;
    // The parameter lives on this stack frame and the callers read Errors() right after the call
    // without running a frame, so the event has to be handled before SendEventToHandler() returns.
    eventManager.SendEventToHandler(LM_EV_TP_NET_EVENT, id, &param, eventManager.GetHandlerByName(LM_ID_GAME_LOGIC),
                                    mainUi.getHandle());
  }

  // POSIX zone strings count westwards, so "CST-8" means eight hours ahead of UTC: 1525141800 is
  // 02:30 UTC and shows as 10:30. Being a member, the zone is in force before SetUp() runs.
  lmtest::ScopedTimeZone zone{"CST-8"};
  std::vector<int> laterSeen;
};

// The rows fix which text wins: the notice's own text comes first, then the "until" text with the
// end time, and the plain text when the end is 0. A notice with iIsPunish 0 shows nothing, even
// though it carries a text.
TEST_F(PunishTest, NoticesShowTheirTextAndTellTheMainUi) {
  struct Case {
    const char* name;
    int32_t isPunish;
    const char* text;
    int32_t end;
    int32_t flag;
    std::vector<std::string> errors;
  };
  const Case kCases[] = {
      {"until a time", 1, "", kMayFirstHalfPastTen, 3, {std::string("1:") + kBarredUntil + "2018-05-01 10:30"}},
      {"own text", 1, "the referee barred you", kMayFirstHalfPastTen, 0x10004, {"1:the referee barred you"}},
      {"no end", 1, "", 0, 5, {std::string("1:") + kBarred}},
      {"not punished", 0, "ignored", kMayFirstHalfPastTen, 7, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Clear();
    // Serves as the "not handled yet" mark that the wait below watches. It works because no row
    // has a flag whose low 16 bits are 0xFFFF, which would be stored as -1 again.
    Self()->m_shPunishType = -1;
    FetchPunishInfoMsgPara::CNotifyPunishInfoMsgPara notice;
    notice.dwUin = lobbytest::kUin;
    notice.iIsPunish = c.isPunish;
    // The length leaves out the terminating zero, and the copy below takes just as many bytes. An
    // empty text therefore travels as length 0, the case in which the punishment unit uses its own
    // texts.
    notice.iShowMsgLen = static_cast<int32_t>(std::strlen(c.text));
    std::memcpy(notice.szShowMsg, c.text, std::strlen(c.text));
    notice.iReserver = c.end;
    notice.iPunishFlag = c.flag;
    Push(NLogic::CBehaviorPunish::kPunishInfoMsgId, notice);
    ASSERT_TRUE(RunUntil([&] { return Self()->m_shPunishType != -1; }));
    // A few more frames give a late or second dialog time to appear; the "not punished" row needs
    // this, since it expects that none comes.
    Frames(5);
    // The flag is stored cut to 16 bits, so 0x10004 becomes 4. The "not punished" row still stores
    // its 7.
    EXPECT_EQ(Self()->m_shPunishType, static_cast<int16_t>(c.flag & 0xFFFF));
    EXPECT_EQ(Errors(), c.errors);
    // Each row lists one dialog or none, so the size of that list is also the number of events the
    // main UI must get.
    EXPECT_EQ(Punished(), c.errors.size());
  }
}

TEST_F(PunishTest, DirectoryEventsAreTakenAndGoNoFurther) {
  // Another event of type 11 still reaches the later unit: the net is open.
  NetEvent(LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM, 0);
  EXPECT_EQ(laterSeen, std::vector<int>{LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM});

  Clear();
  // Here the parameter is the entry's error code, not a time, so the dialog has no end time and
  // the main UI gets no punished event.
  NetEvent(LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM_FAIL, NLogic::CBehaviorPunish::kPunishedEntryError);
  EXPECT_EQ(Errors(), std::vector<std::string>{std::string("1:") + kBarred});
  EXPECT_EQ(Punished(), 0u);

  Clear();
  NetEvent(LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM_FAIL, 12345);
  EXPECT_TRUE(Errors().empty());

  Clear();
  // For this event the parameter is the end of the punishment in seconds since 1970, and the main
  // UI is told as well.
  NetEvent(LM_EV_NTE_HALL_NOTIFY_PUNISHED, kMayFirstHalfPastTen);
  EXPECT_EQ(Errors(), std::vector<std::string>{std::string("1:") + kBarredUntil + "2018-05-01 10:30"});
  EXPECT_EQ(Punished(), 1u);
  EXPECT_TRUE(laterSeen.empty());
}

TEST_F(PunishTest, RoomEntryRefusedForAPunishmentShowsTheBar) {
  peers::CGamePeer::LoginAnswer refusal;
  refusal.result = NLogic::CBehaviorPunish::kPunishedEntryError;
  refusal.text = "server says no";
  // The answer has to be in place before the entry is requested.
  gamePeer.AnswerRoomEntry(refusal);
  // A result of 0 only says that the request went out. The refusal comes back later, which is why
  // the test runs the world until a dialog appears.
  ASSERT_EQ(facade->EnterRoomByQuick(9, 3, 0, nullptr, nullptr, 0, -1), 0);
  ASSERT_TRUE(RunUntil([&] { return !Errors().empty(); }));
  // The player sees the punishment text from the string table; the peer's own "server says no" is
  // expected only in the log, next to the error code.
  EXPECT_EQ(Errors(), std::vector<std::string>{std::string("1:") + kBarred});
  EXPECT_NE(capture.allText().find("NLogic::CBehaviorPunish::onEnterRoomFail:10606:server says no"), std::string::npos);
}

}  // namespace
