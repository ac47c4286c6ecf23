// The room-event transaction against the loopback game peer: the room status follows game
// start, game end and leaving the room (which also closes the link), and every notification
// reaches the key handler as raw bytes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/NetFixture.h"
#include "sdk/Transaction/GameSvrBytes.h"
#include "sdk/Transaction/GameSvrTransaction/GameSvrNotifyEventTransaction.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/UnknowMsgPara.h"

namespace {

using gamebytes::Be16;
using gamebytes::Be32;

using NOVA::CGameSvrNotifyEventTransaction;

constexpr char kGameSvrNotifyEventSessionKey[] = "gamesessionkey01";

// A room-event notification's para with the events, each without extras.
std::string Events(std::initializer_list<int> ids) {
  std::string body = Be16(ids.size());
  for (int id : ids) {
    body += Be32(static_cast<uint32_t>(id)) + Be32(0) + Be16(0) + Be16(0) + Be16(0) + Be16(0);
  }
  return Be16(body.size() + 2) + body;
}

class KeyHandler : public NOVA::INovaKeyEventHandler {
public:
  void OnNotifyRoomEvent(int result, NOVA::CMsgPara* para) override {
    const auto* raw = dynamic_cast<const NOVA::CUnknowMsgPara*>(para);
    got.push_back(std::to_string(result) + ":" +
                  (raw ? std::string(raw->GetData(), static_cast<size_t>(raw->GetLength())) : ""));
    statuses.push_back(NOVA::CNovaDataMgr::GetInstance()->m_userInfo.nRoomStatus);
  }
  std::vector<std::string> got;
  std::vector<int> statuses;
};

class GameSvrNotifyEventTransactionTest : public nettest::NetFixture {
protected:
  GameSvrNotifyEventTransactionTest() {
    Data()->m_userInfo.strKey = kGameSvrNotifyEventSessionKey;
    Data()->m_loginResult.nAccountType = 4;
    Data()->m_userInfo.nRoomStatus = 3;
    Manager()->SetKeyEventHandler(&handler);
    Manager()->RegisterNotifyMsgID(CGameSvrNotifyEventTransaction::GetInstance(), 15809);
    pumped = {&peer};
  }
  ~GameSvrNotifyEventTransactionTest() override { Manager()->SetKeyEventHandler(nullptr); }
  NOVA::CTransactionManager* Manager() { return NOVA::CTransactionManager::GetInstance(); }

  KeyHandler handler;
  peers::CGamePeer peer{kGameSvrNotifyEventSessionKey};
};

TEST_F(GameSvrNotifyEventTransactionTest, StatusFollowsStartEndAndLeavingWhichClosesTheLink) {
  ASSERT_TRUE(ConnectGamePeer(peer.Port()));
  Data()->m_userInfo.nRoomStatus = 4;
  Data()->m_userInfo.nRoomId = 34;
  Data()->m_userInfo.nTableId = 7;
  Data()->m_userInfo.nSeatId = 2;
  const std::vector<std::string> paras = {Events({5}), Events({99, 6}), Events({12})};
  for (const std::string& para : paras) peer.Push(15809, para);
  ASSERT_TRUE(PumpUntil([&] { return handler.got.size() == 3; }));
  EXPECT_EQ(handler.statuses, (std::vector<int>{5, 4, 1}));
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(handler.got[i], "0:" + paras[i]);
  EXPECT_FALSE(Net()->GetSvrConnect(NOVA::SVR_KIND_GAMESVR)->IsConnected());
  EXPECT_EQ(Data()->m_userInfo.nGameSvrId, -1);
  EXPECT_EQ(Data()->m_userInfo.nRoomId, -1);
  EXPECT_EQ(Data()->m_userInfo.nTableId, -1);
  EXPECT_EQ(Data()->m_userInfo.nSeatId, -1);
}

TEST_F(GameSvrNotifyEventTransactionTest, StartAndEndChangeNothingOutsideARoom) {
  ASSERT_TRUE(ConnectGamePeer(peer.Port()));
  peer.Push(15809, Events({5, 6}));
  ASSERT_TRUE(PumpUntil([&] { return handler.got.size() == 1; }));
  EXPECT_EQ(Data()->m_userInfo.nRoomStatus, 3);
  EXPECT_TRUE(Net()->GetSvrConnect(NOVA::SVR_KIND_GAMESVR)->IsConnected());
}

}  // namespace
