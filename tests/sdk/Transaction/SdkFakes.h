// Recording fakes of the SDK's server connections and transactions, and a fixture that gives
// each test fresh SDK singletons under a settable clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMRunLoop.h"
#include "sdk/NewMsgPara/MsgPara.h"
#include "sdk/SdkContext.h"
#include "sdk/Network/Svr/NOVANetManager.h"
#include "sdk/Network/Svr/SvrConnect.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/OtherTransaction/NetTransaction.h"
#include "sdk/Transaction/TransactionManager.h"
#include "support/SettableClock.h"
#include "FakeTransactions.h"
#include "Fakes/FakeNetComponents.h"

namespace sdktest {

struct SentMsg {
  uint16_t id = 0;
  uint16_t type = 0;
  uint32_t sequence = 0;
  uint8_t flag1 = 0;
  uint8_t flag2 = 0;
  uint16_t dialog = 0;
  std::string bytes;  // the packed message (head and body)
  int packResult = 0;
};

// A connection that packs what it is given, as a real one does, and records it.
class FakeSvrConnect : public NOVA::ISvrConnect {
public:
  int RefreshCipherKey() override {
    ++refreshes;
    return refreshResult;
  }
  int SendMsg(NOVA::CMsg* msg, bool) override {
    SentMsg sent;
    sent.id = msg->m_stHead.shMsgID;
    sent.type = msg->m_stHead.shMsgType;
    sent.sequence = msg->m_stHead.unSequence;
    sent.flag1 = msg->m_stHead.chFlag1;
    sent.flag2 = msg->m_stHead.chFlag2;
    sent.dialog = msg->m_stHead.shDialogID;
    std::string buffer(NOVA::CMsg::kMaxMsgLen, '\0');
    int length = 0;
    sent.packResult = msg->Pack(&buffer[0], NOVA::CMsg::kMaxMsgLen, &length);
    if (sent.packResult == 0) sent.bytes = buffer.substr(0, static_cast<size_t>(length));
    this->sent.push_back(sent);
    return sendResult;
  }
  int ConnectSvr() override {
    ++connects;
    return 0;
  }
  void ResetRetryCount() override { ++resets; }
  int ReconnectSvr(bool force) override {
    reconnects.push_back(force);
    return reconnectResult;
  }
  bool IsConnected() override { return connected; }
  int Close() override {
    ++closes;
    return closeResult;
  }
  int FillFdSets(fd_set* readSet, fd_set*) override {
    if (order) order->push_back("poll");
    if (fd < 0) return -1;
    FD_SET(fd, readSet);
    return fd;
  }
  int ProcessEvents(fd_set* readSet, fd_set*, fd_set*) override {
    ++polls;
    readable = fd >= 0 && FD_ISSET(fd, readSet);
    return 0;
  }
  int CheckConnectFailed() override { return 0; }
  void RemovePendingMsg(uint16_t msgId, uint32_t sequence) override { dropped.push_back({msgId, sequence}); }
  void ClearPendingMsgs() override { ++clears; }

  std::vector<SentMsg> sent;
  std::vector<std::pair<uint16_t, uint32_t>> dropped;
  std::vector<bool> reconnects;
  int sendResult = 0;
  int reconnectResult = 0;
  int refreshResult = 0;
  int closeResult = 0;
  int refreshes = 0;
  int connects = 0;
  int resets = 0;
  int closes = 0;
  int clears = 0;
  int polls = 0;
  int fd = -1;
  bool readable = false;
  bool connected = true;
  std::vector<std::string>* order = nullptr;  // notes each poll when set
};

struct Received {
  int result = 0;
  uint16_t id = 0;
  uint16_t type = 0;
  uint32_t sequence = 0;
  bool hasPara = false;
};

// A transaction that records what reaches it.
class RecordingTransaction : public NOVA::IBaseTransaction {
public:
  bool OnRecvMsg(int result, NOVA::CMsg* msg) override {
    Received r;
    r.result = result;
    if (msg) {
      r.id = msg->m_stHead.shMsgID;
      r.type = msg->m_stHead.shMsgType;
      r.sequence = msg->m_stHead.unSequence;
      r.hasPara = msg->GetPara() != nullptr;
    }
    received.push_back(r);
    if (onRecv) onRecv(result, msg);
    return done;
  }
  std::unique_ptr<NOVA::CMsgPara> CreateMsgPara(uint16_t msgId) override {
    paraAsked.push_back(msgId);
    return makePara ? makePara(msgId) : nullptr;
  }

  std::vector<Received> received;
  std::vector<uint16_t> paraAsked;
  bool done = true;
  std::function<void(int, NOVA::CMsg*)> onRecv;
  std::function<std::unique_ptr<NOVA::CMsgPara>(uint16_t)> makePara;
};

inline std::unique_ptr<NOVA::ISvrConnect> FakeNetComponents::CreateSvrConnect(int kind) {
  m_log->Note("CreateSvrConnect", kind);
  if (absent.count("Connect")) return nullptr;
  auto fake = std::make_unique<FakeSvrConnect>();
  made.push_back(fake.get());
  return fake;
}

// A fresh SDK context with fake connections on every kind and recording transactions and
// networking components, under a settable clock.
class SdkFixture : public ::testing::Test {
protected:
  SdkFixture() {
    context.Start();
    NOVA::SetTransactionProvider(&transactions);
    NOVA::SetNetComponentProvider(&net);
    for (int kind = 0; kind < NOVA::SVR_KIND_COUNT; ++kind) {
      auto fake = std::make_unique<FakeSvrConnect>();
      conn[kind] = fake.get();
      NOVA::CNOVANetManager::GetInstance()->SetSvrConnect(kind, std::move(fake));
    }
  }
  ~SdkFixture() override {
    context.Stop();  // while the fakes it stops are still here
    NOVA::SetTransactionProvider(nullptr);
    NOVA::SetNetComponentProvider(nullptr);
  }

  NOVA::CTransactionManager* Manager() { return NOVA::CTransactionManager::GetInstance(); }
  NOVA::CNovaDataMgr* Data() { return NOVA::CNovaDataMgr::GetInstance(); }
  // Moves the clock and fires what became due.
  void Advance(uint64_t ms) {
    clock.advance(ms);
    NOVA::LMRunLoop::GetInstance()->RunTimers();
  }

  NOVA::CSdkContext context;
  lmtest::ScopedClock clock;
  FakeSvrConnect* conn[NOVA::SVR_KIND_COUNT] = {};
  CallLog log;
  FakeTransactions transactions{&log};
  FakeNetComponents net{&log};
};

}  // namespace sdktest
