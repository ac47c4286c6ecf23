// A room held on the loopback game peer: table messages carried in a wrapper, and the link
// dropped by the server mid-game, also while a table message waits for its answer.
#include <gtest/gtest.h>

#include <string>

#include "sdk/Transaction/GameSvrTransaction/SoMsgTransaction.h"
#include "sdk/Transaction/RoomFixture.h"

namespace {

using namespace roomtest;

class RoomLinkTest : public RoomFixture {
protected:
  RoomLinkTest() { Manager()->RegisterNotifyMsgID(NOVA::CSoMsgTransaction::GetInstance(), 15815); }
  static std::string GameData(char seat, const std::string& data) {
    return gamebytes::Para(Be16(data.size() + 4) + std::string("\0\0\0", 3) + seat + data);
  }
};

TEST_F(RoomLinkTest, AWrapperOfThreeTableMessagesArrivesInOrder) {
  EnterRoom();
  game.PushWrapper({peers::CGamePeer::Carried(15815, GameData(0, "first")),
                    peers::CGamePeer::Carried(15815, GameData(1, "second")),
                    peers::CGamePeer::Carried(15815, GameData(2, "third"))});
  ASSERT_TRUE(PumpUntil([&] { return key.Count("Game") == 3; }));
  const size_t first = key.got.size() - 3;
  EXPECT_EQ(key.got[first].raw, "first");
  EXPECT_EQ(key.got[first + 1].raw, "second");
  EXPECT_EQ(key.got[first + 2].raw, "third");
  EXPECT_EQ(key.got[first + 2].code, 2) << "the seat";
}

TEST_F(RoomLinkTest, TheServerClosingMidGameStartsTheReconnect) {
  EnterRoom();
  ASSERT_TRUE(PumpUntil([&] { return game.OpenClients() == 1; }));
  game.CloseClients();
  ASSERT_TRUE(PumpUntil([&] { return game.AcceptedCount() == 2; })) << "a reconnect attempt";
  EXPECT_EQ(common.reconnectStarts, std::vector<int>{1});
  ASSERT_TRUE(PumpUntil([&] { return !log.calls.empty() && log.calls.back() == "Reconnect.OnGameSvrConnected(0)"; }))
      << "the room reconnection takes the new link";
  EXPECT_EQ(Data()->m_userInfo.nRoomStatus, 4);
}

TEST_F(RoomLinkTest, TheServerClosingWhileATableMessageWaitsFailsItQuietly) {
  EnterRoom();
  const size_t pendingBefore = Manager()->PendingCount();
  ASSERT_EQ(NOVA::CSoMsgTransaction::GetInstance()->SendGameMsg(4, "play"), 0);
  EXPECT_EQ(Manager()->PendingCount(), pendingBefore + 1) << "the play waits for its answer";
  ASSERT_TRUE(PumpUntil([&] { return game.CountOf(15813) == 1; }));
  game.CloseClients();
  ASSERT_TRUE(PumpUntil([&] { return Manager()->PendingCount() == 0; }));
  EXPECT_EQ(key.Count("Game"), 0u) << "a failed play reaches no handler";
  EXPECT_TRUE(PumpUntil([&] { return game.AcceptedCount() == 2; })) << "the link comes back";
}

}  // namespace
