// The seat actions in a room on the loopback game peer: the table and seat the replies leave
// in the data store before the game side hears of them, and the sit-down's own wait.
#include <gtest/gtest.h>

#include <string>

#include "sdk/FreshSdk.h"
#include "sdk/Transaction/RoomFixture.h"

namespace {

using namespace roomtest;

std::string SitReply(int32_t result, int16_t table, int16_t seat) {
  return gamebytes::Para(Be32(static_cast<uint32_t>(result)) + Be16(0) + Be16(1) + Be16(static_cast<uint16_t>(table)) +
                         Be16(static_cast<uint16_t>(seat)) + Be16(0) + Be16(0) + Be16(0) + Be16(0));
}

std::string SeatExtra(int16_t table) {
  return Be16(10005) + Be16(10) + Be16(static_cast<uint16_t>(table)) + Be16(1) + Be16(2) + Be16(3) + Be16(4);
}

std::string ViewReply(int32_t result, const std::string& extras, uint16_t count) {
  return gamebytes::Para(Be32(static_cast<uint32_t>(result)) + Be16(0) + Be16(count) + extras);
}

class SeatTest : public RoomFixture {
protected:
  SeatTest() { Seats()->RegisterNotifyIds(); }
  // Any request body: the caller fills the sit-down and view-seat paras.
  static void Fill(NOVA::CUnknowMsgPara& para, const std::string& text) {
    const std::string bytes = gamebytes::Para(text);
    para.Unpack(bytes.data(), static_cast<int16_t>(bytes.size()));
  }
  const Reported& WaitFor(const char* what) {
    EXPECT_TRUE(PumpUntil([&] { return key.Count(what) > 0; }));
    return key.got.back();
  }
};

TEST_F(SeatTest, SitDownResultsSetTableAndSeatBeforeTheHandlerHears) {
  EnterRoom();
  struct Case {
    int32_t result;
    int16_t table, seat;
    int32_t tableAfter;
    int16_t seatAfter;
  };
  const Case cases[] = {{0, 5, 2, 5, 2}, {12805, 8, 1, 5, 2}};  // a refusal leaves them as they were
  for (const Case& c : cases) {
    key.got.clear();
    game.SetReply(15803, SitReply(c.result, c.table, c.seat));
    NOVA::CUnknowMsgPara request;
    Fill(request, "sit");
    uint32_t sequence = 0;
    ASSERT_EQ(Seats()->SitDown(&request, 8000, &sequence), 0);
    const Reported& got = WaitFor("Sit");
    EXPECT_EQ(got.code, 0) << c.result;
    EXPECT_EQ(got.raw, SitReply(c.result, c.table, c.seat));
    EXPECT_EQ(got.sequence, sequence);
    EXPECT_EQ(got.table, c.tableAfter);
    EXPECT_EQ(got.seat, c.seatAfter);
    EXPECT_EQ(room.monitor.reported.back().id, 40001);
    EXPECT_EQ(room.monitor.reported.back().result, c.result);
  }
  const peers::PeerPacket& sent = game.Requests().back();
  EXPECT_EQ(sent.msgId, 15803);
  EXPECT_EQ(sent.flag2, 2);
  EXPECT_EQ(sent.dialogId, 0x5678);
  EXPECT_EQ(sent.para, gamebytes::Para("sit"));
}

TEST_F(SeatTest, StandUpClearsTableAndSeat) {
  EnterRoom();
  Data()->m_userInfo.nSeatId = 1;
  game.SetReply(15804, gamebytes::Para(Be32(0)));
  ASSERT_EQ(Seats()->StandUp(-1, nullptr), 0);
  const Reported& got = WaitFor("Stand");
  EXPECT_EQ(got.table, -1);
  EXPECT_EQ(got.seat, -1);
  EXPECT_EQ(game.Requests().back().para, gamebytes::Para(Be32(1) + Be16(3))) << "value 1 and the room";
  EXPECT_EQ(room.monitor.reported.back().text, "A0=22136&A1=-1&A2=-1");
}

TEST_F(SeatTest, ViewSeatTakesTheTableOfTheFirstSeatExtra) {
  EnterRoom();
  struct Case {
    std::string reply;
    int32_t table;
  };
  const Case cases[] = {
      {ViewReply(0, Be16(7) + Be16(1) + "x" + SeatExtra(9) + SeatExtra(4), 3), 9},
      {ViewReply(0, Be16(7) + Be16(1) + "x", 1), 9},  // no seat extra: unchanged
      {ViewReply(3, SeatExtra(2), 1), 9},             // refused: unchanged
  };
  for (const Case& c : cases) {
    key.got.clear();
    game.SetReply(15811, c.reply);
    NOVA::CUnknowMsgPara request;
    Fill(request, "view");
    ASSERT_EQ(Seats()->ViewSeat(&request, -1, nullptr), 0);
    const Reported& got = WaitFor("View");
    EXPECT_EQ(got.raw, c.reply);
    EXPECT_EQ(got.table, c.table);
  }
}

TEST_F(SeatTest, ReadyCarriesRoomAndTable) {
  EnterRoom();
  game.SetReply(15810, gamebytes::Para(Be32(0)));
  ASSERT_EQ(Seats()->Ready(-1, nullptr), 0);
  EXPECT_EQ(WaitFor("Ready").raw, gamebytes::Para(Be32(0)));
  EXPECT_EQ(game.Requests().back().para, gamebytes::Para(Be16(0) + Be16(3) + Be16(7) + Be16(0)));
}

TEST_F(SeatTest, SitDownWithoutTimeOutWaitsThirtySeconds) {
  EnterRoom();
  NOVA::CUnknowMsgPara request;
  Fill(request, "sit");
  ASSERT_EQ(Seats()->SitDown(&request, -1, nullptr), 0);
  EXPECT_EQ(room.monitor.started.back().id, 40001);
  EXPECT_EQ(room.monitor.started.back().timeout, -1) << "the monitor keeps its own default";
  ASSERT_TRUE(PumpUntil([&] { return game.CountOf(15803) == 1; }));
  clock.advance(29999);
  for (int i = 0; i < 5; ++i) Pump();
  EXPECT_EQ(key.Count("Sit"), 0u);
  clock.advance(1);
  EXPECT_EQ(WaitFor("Sit").code, 123060011);
  EXPECT_EQ(room.monitor.reported.back().result, 123060011);
}

TEST_F(SeatTest, SendingOutsideARoomFailsAndIsReported) {
  NOVA::CUnknowMsgPara request;
  Fill(request, "sit");
  const int ret = Seats()->SitDown(&request, -1, nullptr);
  EXPECT_NE(ret, 0);
  EXPECT_EQ(room.monitor.reported.back().result, ret);
  EXPECT_EQ(room.monitor.reported.back().extra, "Request Send Failed");
}

TEST(SeatRegistrationTest, StopsAtTheFirstRefusedId) {
  sdktest::FreshSdk sdk;
  struct Other : NOVA::IBaseTransaction {
  } other;
  NOVA::CTransactionManager* manager = NOVA::CTransactionManager::GetInstance();
  ASSERT_EQ(manager->RegisterNotifyMsgID(&other, 15810), 0);
  NOVA::CGamesvrActiveTransaction* seats = NOVA::CGamesvrActiveTransaction::GetInstance();
  EXPECT_EQ(seats->RegisterNotifyIds(), 123060012);
  EXPECT_EQ(manager->GetNotifyHandler(15803), seats);
  EXPECT_EQ(manager->GetNotifyHandler(15804), nullptr) << "after the refusal nothing more";
  manager->UnregisterNotifyHandler(&other);
}

}  // namespace
