// The direct room entry against the loopback game peer: into the named room without asking
// the directory, and a failure while the server still holds the player.
#include <gtest/gtest.h>

#include <string>

#include "sdk/Transaction/RoomFixture.h"

namespace {

using namespace roomtest;

class DirectEntryTest : public RoomFixture {};

TEST_F(DirectEntryTest, LogsInToTheNamedRoomWithoutARecommendation) {
  peers::CGamePeer::LoginAnswer answer;
  answer.dialogId = 0x0102;
  answer.tableId = 4;
  game.AnswerRoomEntry(answer);
  Data()->m_userInfo.dwSceneId = 9;  // left from an earlier quick entry
  ASSERT_EQ(Direct()->EnterRoomDirect(kServerId, 3, 1607320, 0, 0, nullptr, -1), 0);
  EXPECT_EQ(Data()->m_userInfo.dwSceneId, 0u) << "the game link's result goes to this entry";
  ASSERT_TRUE(PumpUntilEnded("Direct"));
  EXPECT_EQ(key.got[0].code, 0);
  EXPECT_EQ(key.got[0].raw, peers::CGamePeer::LoginAnswerPara(answer));
  EXPECT_TRUE(directory.Requests().empty());
  EXPECT_EQ(game.Preambles().size(), 1u);
  ASSERT_EQ(game.Requests().size(), 2u);
  EXPECT_EQ(game.Requests()[1].msgId, 15801);
  EXPECT_EQ(game.Requests()[1].para.substr(2 + 10, 4), Be32(3)) << "the named room";
  EXPECT_EQ(Data()->m_userInfo.nRoomStatus, 4);
  EXPECT_EQ(Data()->m_userInfo.nRoomValue1, kServerId);
  EXPECT_EQ(Data()->m_userInfo.nRoomValue2, 3);
  EXPECT_EQ(Data()->m_loginResult.nDialogId, 0x0102);
}

TEST_F(DirectEntryTest, AFailureWhileLockedKeepsItsOwnCodeAndSendsTheUnlock) {
  NOVA::CEnterRoomData& entry = Data()->m_enterRoom;
  entry.bLocked = 1;  // an earlier entry learnt of the lock
  entry.LockedType = 1;
  entry.LockedSvrId = 7;
  entry.LockedRommId = 2;
  game.AnswerBookRoutes(0);
  ASSERT_EQ(Direct()->EnterRoomDirect(kServerId, 3, 1607320, 0, 0, nullptr, 5000), 0);
  ASSERT_TRUE(PumpUntil([&] { return game.CountOf(15801) == 1; }));
  clock.advance(5000);
  ASSERT_TRUE(PumpUntilEnded("Direct"));
  EXPECT_EQ(key.got[0].code, 123070042) << "not turned into the lock code";
  EXPECT_EQ(key.got[0].raw, "");
  ASSERT_TRUE(PumpUntil([&] { return DirectoryCount(2053) == 1; }));
  EXPECT_EQ(directory.Requests().back().para,
            gamebytes::Para(std::string(16, '\0') + Be32(kUin) + Be16(1001) + Be16(1) + Be16(7) + Be16(2)));
  EXPECT_EQ(Data()->m_userInfo.nRoomStatus, 1);
}

TEST_F(DirectEntryTest, RefusedWhileAnotherEntryRunsOrWithIntervalZero) {
  ASSERT_EQ(EnterQuick(), 0);
  EXPECT_EQ(Direct()->EnterRoomDirect(kServerId, 3, 1607320, 0, 0, nullptr, -1), 123070027);
  EXPECT_EQ(Direct()->EnterRoomDirect(kServerId, 3, 1607320, 0, 0, nullptr, 0), 123070018);
  EXPECT_EQ(Data()->m_userInfo.nGameSvrId, -1) << "the quick entry's state is untouched";
  EXPECT_EQ(Quick()->CancelEnterRoom(123070040), 0);
  EXPECT_EQ(Direct()->CancelEnterRoom(123070040), 123070027) << "nothing runs any more";
  EXPECT_TRUE(key.got.empty()) << "a cancel ends without a callback";
}

}  // namespace
