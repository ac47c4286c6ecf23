// Client commands pushed by the directory server: command 200 sets the server clock before the
// game hears of it; every command reaches the game side; other ids nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DirectoryFixture.h"
#include "gen/sdk/NotifyClientExeCmd/NotifyClientExeCmdMsgPara.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Transaction/OtherTransaction/NotifyClientCommandTransaction.h"

namespace {

using Calls = std::vector<std::string>;

class CommandHandler : public NOVA::INovaComEventHandler {
public:
  explicit CommandHandler(Calls* calls) : m_calls(calls) {}
  void OnSynSvrTime(int result, uint32_t serverTime) override {
    m_calls->push_back(sdktest::CallText("OnSynSvrTime", result, serverTime));
  }
  void OnNotifyClientCommand(int result, NOVA::CMsgPara* para) override {
    const auto* cmd = dynamic_cast<const NotifyClientExeCmd::CNotifyClientExeCommond*>(para);
    m_calls->push_back(sdktest::CallText("OnNotifyClientCommand", result, cmd ? cmd->iFirstLvlCmd : -1));
  }

private:
  Calls* m_calls;
};

class NotifyClientCommandTransactionTest : public sdktest::DirectoryFixture {
protected:
  NotifyClientCommandTransactionTest() : handler(&log.calls) {
    Manager()->SetComEventHandler(&handler);
    Manager()->RegisterNotifyMsgID(NOVA::CNotifyClientCommandTransaction::GetInstance(), 14710);
  }
  ~NotifyClientCommandTransactionTest() override { Manager()->SetComEventHandler(nullptr); }

  // A push as the connection hands it over: head and body unpacked into the para the
  // registered transaction makes.
  void Push(uint16_t msgId, NotifyClientExeCmd::CNotifyClientExeCommond& command) {
    char body[4096];
    int16_t length = sizeof body;
    ASSERT_EQ(command.Pack(body, length), 0);
    NOVA::CMsgHead head;
    head.shMsgID = msgId;
    head.shMsgType = NOVA::MSG_TYPE_NOTIFY;
    char bytes[4200];
    int headLen = 0;
    ASSERT_EQ(head.Pack(bytes, sizeof bytes, &headLen), 0);
    std::memcpy(bytes + headLen, body, static_cast<size_t>(length));
    NOVA::CMsg msg;
    const int rc = msg.Unpack(bytes, headLen + length);
    Manager()->OnSvrRecvMsg(0, rc, &msg);
  }

  CommandHandler handler;
};

TEST_F(NotifyClientCommandTransactionTest, ServerTimeFirstThenTheGameSide) {
  struct Case {
    uint16_t msgId;
    int32_t command;
    Calls expected;
  };
  const Case kCases[] = {
      {14710, 200, {"OnNotifySvrTime(1700000000)", "OnSynSvrTime(0,1700000000)", "OnNotifyClientCommand(0,200)"}},
      {14710, 101, {"OnNotifyClientCommand(0,101)"}},
      {14710, 300, {"OnNotifyClientCommand(0,300)"}},
  };
  for (const auto& c : kCases) {
    log.calls.clear();
    NotifyClientExeCmd::CNotifyClientExeCommond command;
    command.iFirstLvlCmd = c.command;
    command.stValue.construct(c.command);
    if (c.command == 200) command.stValue.stSysTimeInfo.iISysTime = 1700000000;
    Push(c.msgId, command);
    EXPECT_EQ(log.calls, c.expected) << c.command;
  }
}

TEST_F(NotifyClientCommandTransactionTest, AnotherIdIsConsumedWithoutACall) {
  NOVA::CMsg msg;
  msg.m_stHead.shMsgID = 14711;
  EXPECT_TRUE(NOVA::CNotifyClientCommandTransaction::GetInstance()->OnRecvMsg(0, &msg));
  EXPECT_TRUE(NOVA::CNotifyClientCommandTransaction::GetInstance()->OnRecvMsg(0, nullptr));
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(NotifyClientCommandTransactionTest, AFailedDecodeReachesTheGameSideWithoutATimeHook) {
  // Command 201 with a title length of 257: the unpack fails with -7 and the para is dropped.
  const std::string body = std::string("\0\x10", 2) + std::string("\0\0\0\xc9", 4) + std::string(4, '\0') +
                           std::string("\0\x01", 2) + std::string(2, '\0') + std::string("\x01\x01", 2) +
                           std::string(2, 'x');
  NOVA::CMsgHead head;
  head.shMsgID = 14710;
  head.shMsgType = NOVA::MSG_TYPE_NOTIFY;
  char bytes[64];
  int headLen = 0;
  ASSERT_EQ(head.Pack(bytes, sizeof bytes, &headLen), 0);
  std::memcpy(bytes + headLen, body.data(), body.size());
  NOVA::CMsg msg;
  const int rc = msg.Unpack(bytes, headLen + static_cast<int>(body.size()));
  ASSERT_NE(rc, 0);
  Manager()->OnSvrRecvMsg(0, rc, &msg);
  EXPECT_EQ(log.calls, Calls{sdktest::CallText("OnNotifyClientCommand", rc, -1)});
}

}  // namespace
