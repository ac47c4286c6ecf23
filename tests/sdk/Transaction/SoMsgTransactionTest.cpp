// The game-data transaction against the loopback game peer: play requests as the server reads
// them, the checks before sending, and game-data notifications handed on without their seat
// prefix.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/NetFixture.h"
#include "sdk/Transaction/GameSvrBytes.h"
#include "sdk/Transaction/GameSvrTransaction/SoMsgTransaction.h"
#include "sdk/Transaction/TransactionManager.h"

namespace {

using gamebytes::Be16;
using gamebytes::Be32;

using NOVA::CSoMsgTransaction;

// Both ends need the same key: the fixture stores it in the user info and the peer is built with
// it.
constexpr char kSoMsgSessionKey[] = "gamesessionkey01";

struct Delivery {
  std::string data;
  int seat;
};

// Copies by the given length and not up to a zero byte, so binary game data is kept whole,
// together with the seat it came with.
class SoMsgKeyHandler : public NOVA::INovaKeyEventHandler {
public:
  void OnGameSoMsg(int length, const char* data, int seat) override {
    got.push_back({std::string(data, static_cast<size_t>(length)), seat});
  }
  std::vector<Delivery> got;
};

class SoMsgTransactionTest : public nettest::NetFixture {
protected:
  // Leaves the player logged in but not yet in a room: status 3 is refused by SendGameMsg, and
  // EnterRoom raises it to 4. The notification id is registered here because pushed messages are
  // handed to the transaction registered for their id.
  SoMsgTransactionTest() {
    Data()->m_userInfo.strKey = kSoMsgSessionKey;
    Data()->m_loginResult.nAccountType = 4;
    Data()->m_loginResult.dwUin = 4242;
    Data()->m_loginResult.nDialogId = 0x10077;
    Data()->m_userInfo.nGameSvrId = 12;
    Data()->m_userInfo.nRoomStatus = 3;
    Data()->m_userInfo.dwSceneId = 9;
    Manager()->SetKeyEventHandler(&handler);
    Manager()->RegisterNotifyMsgID(Game(), 15815);
    pumped = {&peer};
  }
  // The handler is a member and dies after this body, so the manager must drop its pointer first.
  ~SoMsgTransactionTest() override { Manager()->SetKeyEventHandler(nullptr); }
  NOVA::CTransactionManager* Manager() { return NOVA::CTransactionManager::GetInstance(); }
  CSoMsgTransaction* Game() { return CSoMsgTransaction::GetInstance(); }
  void EnterRoom() {
    ASSERT_TRUE(ConnectGamePeer(peer.Port()));
    Data()->m_userInfo.nRoomStatus = 4;
  }
  // A game-data notification: the prefix with the seat in its fourth byte, then the bytes.
  void PushGameData(const std::string& data) { peer.Push(15815, Be16(data.size() + 4) + Be16(data.size()) + data); }

  SoMsgKeyHandler handler;
  peers::CGamePeer peer{kSoMsgSessionKey};
};

TEST_F(SoMsgTransactionTest, RefusedBeforeAnythingIsSent) {
  // One byte more than the 1024 that a play request may carry, so the length check is tried right
  // at its edge.
  const std::string data(1025, 'x');
  EXPECT_EQ(Game()->SendGameMsg(10, data.data()), 123070035) << "entering, not yet in a room";
  Data()->m_userInfo.nRoomStatus = 4;
  EXPECT_EQ(Game()->SendGameMsg(10, nullptr), 123070025);
  EXPECT_EQ(Game()->SendGameMsg(1025, data.data()), 123070025) << "a cut table message is corrupt";
  EXPECT_EQ(Game()->SendGameMsg(-1, data.data()), 123070025);
  // The peer saw no connection at all, so the refusals came before any attempt to reach the
  // server.
  EXPECT_EQ(peer.AcceptedCount(), 0u);
}

TEST_F(SoMsgTransactionTest, PlayRequestsCarryPlayerDialogAndTheBytes) {
  EnterRoom();
  const std::string full(1024, 'f');
  ASSERT_EQ(Game()->SendGameMsg(5, "table"), 0);
  // Length 0 is a valid request even with a non-null pointer: the text is not read and the data
  // part goes out empty.
  ASSERT_EQ(Game()->SendGameMsg(0, "ignored"), 0);
  ASSERT_EQ(Game()->SendGameMsg(1024, full.data()), 0);
  ASSERT_TRUE(PumpUntil([&] { return peer.Requests().size() == 3; }));
  const std::vector<std::string> bytes = {"table", "", full};
  for (size_t i = 0; i < 3; ++i) {
    const peers::PeerPacket& r = peer.Requests()[i];
    ASSERT_TRUE(r.bodyOk);
    EXPECT_EQ(r.msgId, 15813);
    EXPECT_EQ(r.flag1, 0);
    EXPECT_EQ(r.flag2, 3);
    EXPECT_EQ(r.uin, 4242u);
    // length, user number, time stamp (skipped), data length, data
    ASSERT_EQ(r.para.size(), 2 + 4 + 4 + 2 + bytes[i].size());
    // The length counts the whole para including itself. For "table" it is 2 + 4 + 4 + 2 + 5 = 17,
    // so the para starts 00 11, followed by 4242 as 00 00 10 92.
    EXPECT_EQ(r.para.substr(0, 6), Be16(r.para.size()) + Be32(4242));
    // Offset 10 jumps over the four time-stamp bytes at 6 to 9, whose value the test cannot know.
    EXPECT_EQ(r.para.substr(10), Be16(bytes[i].size()) + bytes[i]);
  }
}

TEST_F(SoMsgTransactionTest, NotificationsReachTheHandlerWithoutTheirPrefix) {
  EnterRoom();
  const std::string table(40, 't');
  PushGameData(std::string("\x01\x02\x03\x02", 4) + table);
  PushGameData("abc");  // shorter than the prefix: dropped
  // The explicit length 4 is needed because the literal starts with zero bytes and would otherwise
  // make an empty string.
  PushGameData(std::string("\0\0\0\xFF", 4) + "z");
  ASSERT_TRUE(PumpUntil([&] { return handler.got.size() == 2; }));
  // Two deliveries were already awaited. These extra rounds give a wrongly forwarded short message
  // the chance to show up as a third.
  for (int i = 0; i < 20; ++i) Pump();
  ASSERT_EQ(handler.got.size(), 2u);
  EXPECT_EQ(handler.got[0].data, table);
  EXPECT_EQ(handler.got[0].seat, 2);
  EXPECT_EQ(handler.got[1].data, "z");
  EXPECT_EQ(handler.got[1].seat, -1) << "the seat byte is signed";
}

}  // namespace
