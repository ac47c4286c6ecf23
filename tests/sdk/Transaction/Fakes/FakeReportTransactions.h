// Recording fakes of the report side: the monitor, platform reports, app status, diagnosis,
// the server syncs and hellos, latency records and the report service.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CallLog.h"
#include "sdk/Transaction/Interface/AppStatusTransaction.h"
#include "sdk/Transaction/Interface/BatchReportSnsTransaction.h"
#include "sdk/Transaction/Interface/DiagnosisTransaction.h"
#include "sdk/Transaction/Interface/GameSvrHelloTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/Interface/MissionLoginTransaction.h"
#include "sdk/Transaction/Interface/MonitorTransaction.h"
#include "sdk/Transaction/Interface/ReportService.h"
#include "sdk/Transaction/Interface/SvrInfoSyncTransaction.h"
#include "sdk/Transaction/Interface/SvrRSSITransaction.h"

namespace sdktest {

class FakeAppStatus : public NOVA::IAppStatusTransaction {
public:
  explicit FakeAppStatus(CallLog* log) : m_log(log) {}
  int RequestSyncSvrTime() override { return m_log->Note("RequestSyncSvrTime"); }
  int NotifyLogin() override { return m_log->Note("NotifyLogin"); }
  int NotifyLogOut() override { return m_log->Note("NotifyLogOut"); }

private:
  CallLog* m_log;
};

struct MonitorCall {
  int type = 0;
  int id = 0;
  int result = 0;
  std::string extra;
  std::string text;
  int timeout = 0;
  uint32_t* cost = nullptr;
};

// The monitor, kept apart so tests read its events field by field.
class RecordingMonitor : public NOVA::IMonitorTransaction {
public:
  int StartMonitor(int type, int id, const std::string& extra, int timeoutMs) override {
    started.push_back({type, id, 0, extra, "", timeoutMs, nullptr});
    return 0;
  }
  int EndMonitor(int type, int id, int result, const std::string& extra, const std::string& text,
                 uint32_t* cost) override {
    reported.push_back({type, id, result, extra, text, 0, cost});
    if (cost) *cost = 25;
    return 0;
  }
  int ReportMonitor(int type, int id, uint64_t cost, int value, int result, const std::string& t1,
                    const std::string& t2, const std::string& t3) override {
    plain.push_back(CallText("ReportMonitor", type, id, cost, value, result, t1, t2, t3));
    return 0;
  }
  std::vector<MonitorCall> started;
  std::vector<MonitorCall> reported;
  std::vector<std::string> plain;
};

class FakeBatchReportSns : public NOVA::IBatchReportSnsTransaction {
public:
  explicit FakeBatchReportSns(CallLog* log) : m_log(log) {}
  int BatchReportSns(const AppStatus::CBatchReportSnsClientInfo& record) override {
    return m_log->Note("BatchReportSns", static_cast<const void*>(&record));
  }
  void Flush() override { m_log->Note("Flush"); }
  void AfterLogin() override { m_log->Note("AfterLogin"); }
  void AfterLogOut() override { m_log->Note("AfterLogOut"); }
  void RefreshConfig() override { m_log->Note("RefreshConfig"); }

private:
  CallLog* m_log;
};

class FakeDiagnosis : public NOVA::IDiagnosisTransaction {
public:
  explicit FakeDiagnosis(CallLog* log) : m_log(log) {}
  void BeginDiagnosis(int interval, int value) override { m_log->Note("BeginDiagnosis", interval, value); }
  int EndDiagnosis() override { return m_log->Note("EndDiagnosis"); }
  void OnConnected(int code, const std::string& address) override {
    m_log->Note("Diagnosis.OnConnected", code, address);
  }

private:
  CallLog* m_log;
};

class FakeSvrInfoSync : public NOVA::ISvrInfoSyncTransaction {
public:
  explicit FakeSvrInfoSync(CallLog* log) : m_log(log) {}
  void RequestSvrInfoSync() override { m_log->Note("RequestSvrInfoSync"); }
  void OnNotifySvrTime(int32_t seconds) override { m_log->Note("OnNotifySvrTime", seconds); }

private:
  CallLog* m_log;
};

class FakeMissionLogin : public NOVA::IMissionLoginTransaction {
public:
  explicit FakeMissionLogin(CallLog* log) : m_log(log) {}
  int MissionLogin() override { return m_log->Note("MissionLogin"); }

private:
  CallLog* m_log;
};

class FakeGameSvrHello : public NOVA::IGameSvrHelloTransaction {
public:
  explicit FakeGameSvrHello(CallLog* log) : m_log(log) {}
  int StartHello() override { return m_log->Note("StartHello"); }
  void OnGameSvrRecvMsg(int result, NOVA::CMsg* msg) override {
    m_log->Note("GameSvrHello.OnGameSvrRecvMsg", result, msg ? msg->m_stHead.shMsgID : -1);
  }

private:
  CallLog* m_log;
};

class FakeSvrRSSI : public NOVA::ISvrRSSITransaction {
public:
  explicit FakeSvrRSSI(CallLog* log) : m_log(log) {}
  void AddSample(int kind, uint64_t ms) override { m_log->Note("AddSample", kind, ms); }

private:
  CallLog* m_log;
};

class FakeReportService : public NOVA::IReportService {
public:
  explicit FakeReportService(CallLog* log) : m_log(log) {}
  void StartLookoutEyeService() override { m_log->Note("StartLookoutEyeService"); }
  void StopLookoutEyeService() override { m_log->Note("StopLookoutEyeService"); }
  void SendHello(int kind) override { m_log->Note("SendHello", kind); }
  void RequestVireoConfig() override { m_log->Note("RequestVireoConfig"); }
  void ClearUserInfo() override { m_log->Note("ClearUserInfo"); }

private:
  CallLog* m_log;
};

}  // namespace sdktest
