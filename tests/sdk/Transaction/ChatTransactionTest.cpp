// The table chat transaction against the loopback game peer: the line as the server reads it,
// cut to 1023 bytes, the answer to it and the table chat of others passed on as raw bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/NetFixture.h"
#include "sdk/Transaction/GameSvrBytes.h"
#include "sdk/Transaction/GameSvrTransaction/ChatTransaction.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/UnknowMsgPara.h"

namespace {

using gamebytes::Be16;
using gamebytes::Be32;

using NOVA::CChatTransaction;

constexpr char kChatSessionKey[] = "gamesessionkey01";

std::string RawText(NOVA::CMsgPara* para) {
  const auto* raw = dynamic_cast<const NOVA::CUnknowMsgPara*>(para);
  return raw ? std::string(raw->GetData(), static_cast<size_t>(raw->GetLength())) : "<none>";
}

class ComHandler : public NOVA::INovaComEventHandler {
public:
  void OnTalkOnTableRsp(int result, NOVA::CMsgPara* para, uint32_t sequence) override {
    answers.push_back(std::to_string(result) + ":" + std::to_string(sequence) + ":" + RawText(para));
  }
  void OnChatMsg(NOVA::CMsgPara* para) override { lines.push_back(RawText(para)); }
  std::vector<std::string> answers;
  std::vector<std::string> lines;
};

class ChatTransactionTest : public nettest::NetFixture {
protected:
  ChatTransactionTest() {
    Data()->m_userInfo.strKey = kChatSessionKey;
    Data()->m_loginResult.nAccountType = 4;
    Data()->m_userInfo.nRoomStatus = 4;
    Data()->m_userInfo.nTableId = 17;
    Manager()->SetComEventHandler(&handler);
    Manager()->RegisterNotifyMsgID(Chat(), 15822);
    pumped = {&peer};
  }
  ~ChatTransactionTest() override { Manager()->SetComEventHandler(nullptr); }
  NOVA::CTransactionManager* Manager() { return NOVA::CTransactionManager::GetInstance(); }
  CChatTransaction* Chat() { return CChatTransaction::GetInstance(); }

  ComHandler handler;
  peers::CGamePeer peer{kChatSessionKey};
};

TEST_F(ChatTransactionTest, ALongLineGoesOutCutWithItsValuesAndTheAnswerComesBack) {
  ASSERT_TRUE(ConnectGamePeer(peer.Port()));
  peer.SetReply(15821, Be16(6) + Be32(0));
  const std::string text(2000, 'c');
  uint32_t sequence = 0;
  ASSERT_EQ(Chat()->SendTableChat(3, 4, text.data(), 2000, 0x01020304, -1, &sequence, 9), 0);
  ASSERT_TRUE(PumpUntil([&] { return handler.answers.size() == 1; }));
  ASSERT_EQ(peer.Requests().size(), 1u);
  const peers::PeerPacket& r = peer.Requests()[0];
  EXPECT_EQ(r.msgId, 15821);
  EXPECT_EQ(r.flag2, 3);
  const std::string body =
      Be32(9) + Be16(17) + Be16(3) + Be16(4) + Be16(1023) + text.substr(0, 1023) + Be32(0x01020304);
  EXPECT_EQ(r.para, Be16(body.size() + 2) + body);
  EXPECT_EQ(handler.answers[0], "0:" + std::to_string(sequence) + ":" + Be16(6) + Be32(0));
}

TEST_F(ChatTransactionTest, ANullTextKeepsTheGivenLengthWithZeroBytes) {
  ASSERT_TRUE(ConnectGamePeer(peer.Port()));
  ASSERT_EQ(Chat()->SendTableChat(0, 0, nullptr, 50, 0, 1000, nullptr, 0), 0);
  ASSERT_TRUE(PumpUntil([&] { return peer.Requests().size() == 1; }));
  const std::string& para = peer.Requests()[0].para;
  ASSERT_EQ(para.size(), 2u + 4 + 2 + 2 + 2 + 2 + 50 + 4);
  EXPECT_EQ(para.substr(12, 2), Be16(50)) << "the length field says what the caller gave";
  EXPECT_EQ(para.substr(14, 50), std::string(50, '\0'));
}

TEST_F(ChatTransactionTest, OthersTableChatReachesTheHandlerAsRawBytes) {
  ASSERT_TRUE(ConnectGamePeer(peer.Port()));
  const std::string para = Be16(7) + "hello";
  peer.Push(15822, para);
  ASSERT_TRUE(PumpUntil([&] { return handler.lines.size() == 1; }));
  EXPECT_EQ(handler.lines[0], para);
}

}  // namespace
