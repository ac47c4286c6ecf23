// Recording fakes of the transactions that pass messages: table chat, game and transparent
// messages, and a handler that only receives.
#pragma once

#include <cstdint>

#include "CallLog.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Interface/ChatTransaction.h"
#include "sdk/Transaction/Interface/SoMsgTransaction.h"
#include "sdk/Transaction/Interface/TransparentMsgTransaction.h"

namespace sdktest {

class FakeChat : public NOVA::IChatTransaction {
public:
  explicit FakeChat(CallLog* log) : m_log(log) {}
  int SendTableChat(int v1, int v2, const char* data, int length, int v5, int v6, uint32_t* seq, int v8) override {
    return m_log->Note("SendTableChat", v1, v2, static_cast<const void*>(data), length, v5, v6, seq, v8);
  }

private:
  CallLog* m_log;
};

class FakeSoMsg : public NOVA::ISoMsgTransaction {
public:
  explicit FakeSoMsg(CallLog* log) : m_log(log) {}
  int SendGameMsg(int length, const char* data) override {
    return m_log->Note("SendGameMsg", length, static_cast<const void*>(data));
  }

private:
  CallLog* m_log;
};

class FakeTransparentMsg : public NOVA::ITransparentMsgTransaction {
public:
  explicit FakeTransparentMsg(CallLog* log) : m_log(log) {}
  int SendTransparentMsg(NOVA::CMsg* msg, int target, uint32_t* seq) override {
    return m_log->Note("SendTransparentMsg", static_cast<void*>(msg), target, seq);
  }

private:
  CallLog* m_log;
};

class FakeHandler : public NOVA::IBaseTransaction {};

}  // namespace sdktest
