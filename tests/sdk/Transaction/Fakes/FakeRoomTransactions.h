// Recording fakes of the room transactions: entering, reconnecting, the seat requests, leaving
// and the room-side queries.
#pragma once

#include <cstdint>

#include "CallLog.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Interface/EnterRoomByQuickTransaction.h"
#include "sdk/Transaction/Interface/EnterRoomDirectTransaction.h"
#include "sdk/Transaction/Interface/GameSvrConnectWaiter.h"
#include "sdk/Transaction/Interface/GameSvrInfoTransaction.h"
#include "sdk/Transaction/Interface/GamesvrActiveTransaction.h"
#include "sdk/Transaction/Interface/LeaveRoomTransaction.h"
#include "sdk/Transaction/Interface/QuickSvrTransaction.h"
#include "sdk/Transaction/Interface/SceneOnlineTransaction.h"
#include "sdk/Transaction/TransactionManager.h"

namespace sdktest {

class FakeEnterRoomByQuick : public NOVA::IEnterRoomByQuickTransaction {
public:
  explicit FakeEnterRoomByQuick(CallLog* log) : m_log(log) {}
  int EnterRoomByQuick(uint32_t scene, int mode, int v1, int v2, int v3, void* extra, const char* data, int length,
                       int interval) override {
    return m_log->Note("EnterRoomByQuick", scene, mode, v1, v2, v3, extra, static_cast<const void*>(data), length,
                       interval);
  }
  int CancelEnterRoom(int code) override { return m_log->Note("Quick.CancelEnterRoom", code); }
  void OnGameSvrConnected(int code) override { m_log->Note("Quick.OnGameSvrConnected", code); }

private:
  CallLog* m_log;
};

class FakeEnterRoomDirect : public NOVA::IEnterRoomDirectTransaction {
public:
  explicit FakeEnterRoomDirect(CallLog* log) : m_log(log) {}
  int EnterRoomDirect(int svr, int room, int v1, int v2, int v3, void* extra, int interval) override {
    return m_log->Note("EnterRoomDirect", svr, room, v1, v2, v3, extra, interval);
  }
  int CancelEnterRoom(int code) override { return m_log->Note("Direct.CancelEnterRoom", code); }
  void OnGameSvrConnected(int code) override { m_log->Note("Direct.OnGameSvrConnected", code); }

private:
  CallLog* m_log;
};

class FakeReconnectRoom : public NOVA::IGameSvrConnectWaiter {
public:
  explicit FakeReconnectRoom(CallLog* log) : m_log(log) {}
  void OnGameSvrConnected(int code) override { m_log->Note("Reconnect.OnGameSvrConnected", code); }

private:
  CallLog* m_log;
};

// Registers its four ids for real, so a refusal by the manager shows.
class FakeGamesvrActive : public NOVA::IGamesvrActiveTransaction, public NOVA::IBaseTransaction {
public:
  explicit FakeGamesvrActive(CallLog* log) : m_log(log) {}
  int RegisterNotifyIds() override {
    m_log->Note("RegisterNotifyIds");
    for (uint16_t id : {15803, 15810, 15804, 15811}) {
      const int ret = NOVA::CTransactionManager::GetInstance()->RegisterNotifyMsgID(this, id);
      if (ret != 0) return ret;
    }
    return 0;
  }
  int SendSitDown(NOVA::CMsgPara* para, int timeout, uint32_t* seq) override {
    return m_log->Note("SendSitDown", static_cast<void*>(para), timeout, seq);
  }
  int SendReady(int timeout, uint32_t* seq) override { return m_log->Note("SendReady", timeout, seq); }
  int SendStandUp(int timeout, uint32_t* seq) override { return m_log->Note("SendStandUp", timeout, seq); }
  int SendViewSeat(NOVA::CMsgPara* para, int timeout, uint32_t* seq) override {
    return m_log->Note("SendViewSeat", static_cast<void*>(para), timeout, seq);
  }

private:
  CallLog* m_log;
};

class FakeLeaveRoom : public NOVA::ILeaveRoomTransaction {
public:
  explicit FakeLeaveRoom(CallLog* log) : m_log(log) {}
  int LeaveRoom() override { return m_log->Note("LeaveRoom"); }

private:
  CallLog* m_log;
};

class FakeGameSvrInfo : public NOVA::IGameSvrInfoTransaction {
public:
  explicit FakeGameSvrInfo(CallLog* log) : m_log(log) {}
  int ReqGameSvrInfo(int interval, uint32_t* seq) override { return m_log->Note("ReqGameSvrInfo", interval, seq); }

private:
  CallLog* m_log;
};

class FakeSceneOnline : public NOVA::ISceneOnlineTransaction {
public:
  explicit FakeSceneOnline(CallLog* log) : m_log(log) {}
  int ReqSceneOnline(int interval, uint32_t* seq) override { return m_log->Note("ReqSceneOnline", interval, seq); }

private:
  CallLog* m_log;
};

class FakeQuickSvr : public NOVA::IQuickSvrTransaction {
public:
  explicit FakeQuickSvr(CallLog* log) : m_log(log) {}
  int QueryLockStatus(uint32_t* seq) override { return m_log->Note("QueryLockStatus", seq); }

private:
  CallLog* m_log;
};

}  // namespace sdktest
