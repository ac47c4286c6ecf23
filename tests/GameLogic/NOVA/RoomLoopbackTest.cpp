// A quick room entry through the game service against the loopback directory and game peers:
// the SDK's real room transactions report to the real event handler, which ends in the
// success path; table data pushed by the game peer then reaches "lm_GameLogic" and the local
// bus as the table message of its type.
#include <gtest/gtest.h>

#include <string>

#include "GameLogic/NOVA/EventHandlerFixture.h"
#include "gen/GameLogic/GameSvrMsgParaBase/GameSvrMsgParaBase.h"
#include "sdk/NOVAService/NOVAService.h"
#include "sdk/Transaction/GameSvrTransaction/SoMsgTransaction.h"
#include "sdk/Transaction/RoomFixture.h"
#include "support/OneSceneStore.h"

namespace {

using eventtest::Calls;

// The game service's SDK: room entries go to the real SDK service (whose transactions are the
// fixture's), the session records are the SDK data store's; the rest is recorded.
class RoomForwardingService : public novatest::RecordingService {
public:
  int EnterRoomByQuick(uint32_t scene, int mode, int v1, int v2, int v3, void* extra, const char* data, int length,
                       int interval) override {
    return NOVA::NOVAService::GetInstance()->EnterRoomByQuick(scene, mode, v1, v2, v3, extra, data, length, interval);
  }
  NOVA::LoginResult& QueryLoginResult() override { return NOVA::CNovaDataMgr::GetInstance()->m_loginResult; }
  NOVA::UserInfo& GetUserInfo() override { return NOVA::CNovaDataMgr::GetInstance()->m_userInfo; }
};

struct RoomServiceHolder {
  RoomForwardingService forward;
};

class RoomLoopbackTest : public roomtest::RoomFixture, public RoomServiceHolder, public eventtest::EventHandlerFixture {
protected:
  RoomLoopbackTest() : eventtest::EventHandlerFixture(&forward), tableType(&calls, 2) {
    Manager()->SetKeyEventHandler(handler);
    Manager()->SetComEventHandler(handler);
    Manager()->RegisterNotifyMsgID(NOVA::CSoMsgTransaction::GetInstance(), 15815);
  }
  ~RoomLoopbackTest() override {
    Manager()->SetKeyEventHandler(nullptr);
    Manager()->SetComEventHandler(nullptr);
  }
  lmtest::OneSceneStore oneScene{9, 1};
  eventtest::TypeRecorder tableType;
};

TEST_F(RoomLoopbackTest, AQuickEntryEndsInTheRoomAndTableDataReachesTheLogic) {
  RecommendRoom(roomtest::Recommend());
  peers::CGamePeer::LoginAnswer answer;
  answer.dialogId = 0x5678;
  answer.tableId = 7;
  game.AnswerRoomEntry(answer);
  const std::string transparent = "tp";
  ASSERT_EQ(facade->EnterRoomByQuick(9, 3, 0, nullptr, transparent.data(), static_cast<int>(transparent.size()), -1),
            0);
  ASSERT_TRUE(PumpUntil([&] { return Saw("local 100417 0 0 "); }));
  EXPECT_TRUE(Saw("local 100005 0 0 "));
  EXPECT_TRUE(Saw("initInner"));
  EXPECT_TRUE(Saw("room 40169 result 0 len 15848"));
  EXPECT_EQ(handler->myself().nTableID, 7);
  EXPECT_EQ(handler->getPlayerStatus(), 0);

  // A table message of type 2 from the game peer: the 4-byte prefix, then the message.
  calls.clear();
  const std::string data = std::string("\0\0\0\x01", 4) + std::string("\0\0\0\x02\0\0\0\x01\x2a", 9);
  game.Push(15815, gamebytes::Be16(data.size() + 4) + gamebytes::Be16(data.size()) + data);
  ASSERT_TRUE(PumpUntil([&] { return Saw("local table 2"); })) << ::testing::PrintToString(calls);
  EXPECT_EQ(calls, (Calls{"game 2 byte 42", "local table 2"}));
}

}  // namespace
