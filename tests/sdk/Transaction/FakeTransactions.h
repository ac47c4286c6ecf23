// Recording fakes of every transaction the SDK service and the transaction manager reach
// through the transaction provider, of the networking components (name cache, download
// worker, connection factory), and the providers that hand them out. Each call is noted as
// "Operation(arguments)" in one shared list, in the order it happened.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sdk/Network/NetComponentProvider.h"
#include "sdk/Transaction/Interface/AppStatusTransaction.h"
#include "sdk/Transaction/Interface/BatchReportSnsTransaction.h"
#include "sdk/Transaction/Interface/CgiTransaction.h"
#include "sdk/Transaction/Interface/ChatTransaction.h"
#include "sdk/Transaction/Interface/DailyRewardMissionTransaction.h"
#include "sdk/Transaction/Interface/DeviceEventManager.h"
#include "sdk/Transaction/Interface/DeviceEventTransaction.h"
#include "sdk/Transaction/Interface/DiagnosisTransaction.h"
#include "sdk/Transaction/Interface/DownloadCfgTransaction.h"
#include "sdk/Transaction/Interface/EnterRoomByQuickTransaction.h"
#include "sdk/Transaction/Interface/EnterRoomDirectTransaction.h"
#include "sdk/Transaction/Interface/FeedBackTransaction.h"
#include "sdk/Transaction/Interface/GameSvrConnectWaiter.h"
#include "sdk/Transaction/Interface/GameSvrHelloTransaction.h"
#include "sdk/Transaction/Interface/GameSvrInfoTransaction.h"
#include "sdk/Transaction/Interface/GamesvrActiveTransaction.h"
#include "sdk/Transaction/Interface/LeaveRoomTransaction.h"
#include "sdk/Transaction/Interface/LoginTransaction.h"
#include "sdk/Transaction/Interface/LogoutTransaction.h"
#include "sdk/Transaction/Interface/MissionLoginTransaction.h"
#include "sdk/Transaction/Interface/MonitorTransaction.h"
#include "sdk/Transaction/Interface/QuickSvrTransaction.h"
#include "sdk/Transaction/Interface/ReportService.h"
#include "sdk/Transaction/Interface/ResDownloadTransaction.h"
#include "sdk/Transaction/Interface/SceneOnlineTransaction.h"
#include "sdk/Transaction/Interface/SoMsgTransaction.h"
#include "sdk/Transaction/Interface/SvrInfoSyncTransaction.h"
#include "sdk/Transaction/Interface/SvrRSSITransaction.h"
#include "sdk/Transaction/Interface/TransparentMsgTransaction.h"
#include "sdk/Transaction/Interface/VersionUpdateTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionProvider.h"

namespace sdktest {

inline void AppendArgs(std::ostringstream&) {}
template <class T, class... Rest>
void AppendArgs(std::ostringstream& out, const T& first, const Rest&... rest) {
  out << first;
  if (sizeof...(rest) > 0) out << ',';
  AppendArgs(out, rest...);
}

// "Op(a,b,c)"; pointers print as addresses, so a test writes its expectation the same way.
template <class... Args>
std::string CallText(const std::string& op, const Args&... args) {
  std::ostringstream out;
  out << op << '(';
  AppendArgs(out, args...);
  out << ')';
  return out.str();
}

struct CallLog {
  std::vector<std::string> calls;
  std::map<std::string, int> results;          // by operation name; 0 when not set
  std::vector<std::string>* mirror = nullptr;  // gets every call too, when set

  template <class... Args>
  int Note(const std::string& op, const Args&... args) {
    calls.push_back(CallText(op, args...));
    if (mirror) mirror->push_back(calls.back());
    auto it = results.find(op);
    return it == results.end() ? 0 : it->second;
  }
};

class FakeLogin : public NOVA::ILoginTransaction {
public:
  explicit FakeLogin(CallLog* log) : m_log(log) {}
  int Login(int type, bool sim, int interval) override {
    return m_log->Note("Login", type, sim, interval);
  }
  int LoginWithToken(int type, bool sim, const NOVA::PlatformAccountData& a,
                     int interval) override {
    return m_log->Note("LoginWithToken", type, sim, a.strOpenId, a.strAccessToken, a.strPayToken,
                       a.strPf, a.strPfKey, interval);
  }
  int LoginWithGameUin(int type, bool sim, uint32_t uin, const NOVA::PlatformAccountData& a,
                       const std::string& text, int interval) override {
    return m_log->Note("LoginWithGameUin", type, sim, uin, a.strOpenId, text, interval);
  }
  int CancelLogin(int code) override { return m_log->Note("CancelLogin", code); }
  void OnHeronSvrConnected(int code) override { m_log->Note("Login.OnHeronSvrConnected", code); }

private:
  CallLog* m_log;
};

class FakeLogout : public NOVA::ILogoutTransaction {
public:
  explicit FakeLogout(CallLog* log) : m_log(log) {}
  int Logout(bool stop) override { return m_log->Note("Logout", stop); }

private:
  CallLog* m_log;
};

class FakeEnterRoomByQuick : public NOVA::IEnterRoomByQuickTransaction {
public:
  explicit FakeEnterRoomByQuick(CallLog* log) : m_log(log) {}
  int EnterRoomByQuick(uint32_t scene, int mode, int v1, int v2, int v3, void* extra,
                       const char* data, int length, int interval) override {
    return m_log->Note("EnterRoomByQuick", scene, mode, v1, v2, v3, extra,
                       static_cast<const void*>(data), length, interval);
  }
  int CancelEnterRoom(int code) override { return m_log->Note("Quick.CancelEnterRoom", code); }
  void OnGameSvrConnected(int code) override { m_log->Note("Quick.OnGameSvrConnected", code); }

private:
  CallLog* m_log;
};

class FakeEnterRoomDirect : public NOVA::IEnterRoomDirectTransaction {
public:
  explicit FakeEnterRoomDirect(CallLog* log) : m_log(log) {}
  int EnterRoomDirect(int svr, int room, int v1, int v2, int v3, void* extra,
                      int interval) override {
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
  int RegisterNotifyIds() override;
  int SendSitDown(NOVA::CMsgPara* para, int timeout, uint32_t* seq) override {
    return m_log->Note("SendSitDown", static_cast<void*>(para), timeout, seq);
  }
  int SendReady(int timeout, uint32_t* seq) override {
    return m_log->Note("SendReady", timeout, seq);
  }
  int SendStandUp(int timeout, uint32_t* seq) override {
    return m_log->Note("SendStandUp", timeout, seq);
  }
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
  int RequestGameSvrInfo(int timeout, uint32_t* seq) override {
    return m_log->Note("RequestGameSvrInfo", timeout, seq);
  }

private:
  CallLog* m_log;
};

class FakeChat : public NOVA::IChatTransaction {
public:
  explicit FakeChat(CallLog* log) : m_log(log) {}
  int SendTableChat(int v1, int v2, const char* data, int length, int v5, int v6, uint32_t* seq,
                    int v8) override {
    return m_log->Note("SendTableChat", v1, v2, static_cast<const void*>(data), length, v5, v6, seq,
                       v8);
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

class FakeSceneOnline : public NOVA::ISceneOnlineTransaction {
public:
  explicit FakeSceneOnline(CallLog* log) : m_log(log) {}
  int ReqSceneOnline(int interval, uint32_t* seq) override {
    return m_log->Note("ReqSceneOnline", interval, seq);
  }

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

class FakeCgi : public NOVA::ICgiTransaction {
public:
  explicit FakeCgi(CallLog* log) : m_log(log) {}
  void SendCgiRequest(int index, const std::string& url, const std::string& req, void* data,
                      const std::string& text, int value) override {
    m_log->Note("SendCgiRequest", index, url, req, data, text, value);
  }

private:
  CallLog* m_log;
};

class FakeDownloadCfg : public NOVA::IDownloadCfgTransaction {
public:
  explicit FakeDownloadCfg(CallLog* log) : m_log(log) {}
  int DownloadCfg(const NOVA::CfgDownloadRequest& r) override {
    return m_log->Note("DownloadCfg", r.wStuffId, r.strFileName, r.nTimeoutMs, r.pSequenceOut);
  }
  void OnHeronSvrConnected(int code) override {
    m_log->Note("DownloadCfg.OnHeronSvrConnected", code);
  }

private:
  CallLog* m_log;
};

class FakeDailyReward : public NOVA::IDailyRewardMissionTransaction {
public:
  explicit FakeDailyReward(CallLog* log) : m_log(log) {}
  void SendDailyRewardMission(uint32_t value) override {
    m_log->Note("SendDailyRewardMission", value);
  }

private:
  CallLog* m_log;
};

class FakeFeedBack : public NOVA::IFeedBackTransaction {
public:
  explicit FakeFeedBack(CallLog* log) : m_log(log) {}
  void SendFeedBack(const std::string& content, const std::string& id, const std::string& ip,
                    const std::string& info, int value) override {
    m_log->Note("SendFeedBack", content, id, ip, info, value);
  }

private:
  CallLog* m_log;
};

class FakeAppStatus : public NOVA::IAppStatusTransaction {
public:
  explicit FakeAppStatus(CallLog* log) : m_log(log) {}
  int RequestSyncSvrTime() override { return m_log->Note("RequestSyncSvrTime"); }
  void NotifyLogin() override { m_log->Note("NotifyLogin"); }

private:
  CallLog* m_log;
};

class FakeVersionUpdate : public NOVA::IVersionUpdateTransaction {
public:
  explicit FakeVersionUpdate(CallLog* log) : m_log(log) {}
  int CheckUpdateInfo() override { return m_log->Note("CheckUpdateInfo"); }
  void ConfirmDownLoadApk() override { m_log->Note("ConfirmDownLoadApk"); }
  void ConfirmInstallApk(const std::string& a, const std::string& b) override {
    m_log->Note("ConfirmInstallApk", a, b);
  }
  void DownloadFullApk() override { m_log->Note("DownloadFullApk"); }
  void InstallFullApk(const std::string& a, const std::string& b) override {
    m_log->Note("InstallFullApk", a, b);
  }

private:
  CallLog* m_log;
};

class FakeResDownload : public NOVA::IResDownloadTransaction {
public:
  explicit FakeResDownload(CallLog* log) : m_log(log) {}
  void DownloadResource(int index, const std::string& url, const std::string& path,
                        const std::string& name, int timeout) override {
    m_log->Note("DownloadResource", index, url, path, name, timeout);
  }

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

private:
  CallLog* m_log;
};

class FakeDiagnosis : public NOVA::IDiagnosisTransaction {
public:
  explicit FakeDiagnosis(CallLog* log) : m_log(log) {}
  void BeginDiagnosis(int interval, int value) override {
    m_log->Note("BeginDiagnosis", interval, value);
  }
  int EndDiagnosis() override { return m_log->Note("EndDiagnosis"); }
  void OnConnected(int code, const std::string& address) override {
    m_log->Note("Diagnosis.OnConnected", code, address);
  }

private:
  CallLog* m_log;
};

class FakeDeviceEvent : public NOVA::IDeviceEventTransaction {
public:
  explicit FakeDeviceEvent(CallLog* log) : m_log(log) {}
  void Register() override { m_log->Note("DeviceEvent.Register"); }

private:
  CallLog* m_log;
};

class FakeDeviceEventManager : public NOVA::IDeviceEventManager {
public:
  explicit FakeDeviceEventManager(CallLog* log) : m_log(log) {}
  void Update() override { m_log->Note("DeviceEventManager.Update"); }

private:
  CallLog* m_log;
};

class FakeSvrInfoSync : public NOVA::ISvrInfoSyncTransaction {
public:
  explicit FakeSvrInfoSync(CallLog* log) : m_log(log) {}
  void RequestSvrInfoSync() override { m_log->Note("RequestSvrInfoSync"); }

private:
  CallLog* m_log;
};

class FakeMissionLogin : public NOVA::IMissionLoginTransaction {
public:
  explicit FakeMissionLogin(CallLog* log) : m_log(log) {}
  void MissionLogin() override { m_log->Note("MissionLogin"); }

private:
  CallLog* m_log;
};

class FakeGameSvrHello : public NOVA::IGameSvrHelloTransaction {
public:
  explicit FakeGameSvrHello(CallLog* log) : m_log(log) {}
  void StartHello() override { m_log->Note("StartHello"); }

private:
  CallLog* m_log;
};

class FakeSvrRSSI : public NOVA::ISvrRSSITransaction {
public:
  explicit FakeSvrRSSI(CallLog* log) : m_log(log) {}
  void RecordLatency(int kind, int64_t elapsed) override {
    m_log->Note("RecordLatency", kind, elapsed);
  }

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

private:
  CallLog* m_log;
};

// Every transaction, each one missing when its getter's name is in `absent`.
class FakeTransactions : public NOVA::ITransactionProvider {
public:
  explicit FakeTransactions(CallLog* log)
      : login(log),
        logout(log),
        quick(log),
        direct(log),
        reconnect(log),
        active(log),
        leaveRoom(log),
        svrInfo(log),
        chat(log),
        soMsg(log),
        transparent(log),
        sceneOnline(log),
        quickSvr(log),
        cgi(log),
        downloadCfg(log),
        dailyReward(log),
        feedBack(log),
        appStatus(log),
        versionUpdate(log),
        resDownload(log),
        batch(log),
        diagnosis(log),
        deviceEvent(log),
        deviceEventManager(log),
        svrInfoSync(log),
        missionLogin(log),
        hello(log),
        rssi(log),
        report(log) {}

  NOVA::ILoginTransaction* Login() override { return Give("Login", &login); }
  NOVA::ILogoutTransaction* Logout() override { return Give("Logout", &logout); }
  NOVA::IEnterRoomByQuickTransaction* EnterRoomByQuick() override {
    return Give("EnterRoomByQuick", &quick);
  }
  NOVA::IEnterRoomDirectTransaction* EnterRoomDirect() override {
    return Give("EnterRoomDirect", &direct);
  }
  NOVA::IGameSvrConnectWaiter* ReconnectRoom() override {
    return Give("ReconnectRoom", &reconnect);
  }
  NOVA::IGamesvrActiveTransaction* GamesvrActive() override {
    return Give("GamesvrActive", &active);
  }
  NOVA::ILeaveRoomTransaction* LeaveRoom() override { return Give("LeaveRoom", &leaveRoom); }
  NOVA::IGameSvrInfoTransaction* GameSvrInfo() override { return Give("GameSvrInfo", &svrInfo); }
  NOVA::IChatTransaction* Chat() override { return Give("Chat", &chat); }
  NOVA::ISoMsgTransaction* SoMsg() override { return Give("SoMsg", &soMsg); }
  NOVA::ITransparentMsgTransaction* TransparentMsg() override {
    return Give("TransparentMsg", &transparent);
  }
  NOVA::IBaseTransaction* NotifyClientCommand() override {
    return Give("NotifyClientCommand", &clientCommand);
  }
  NOVA::IBaseTransaction* GameSvrNotifyEvent() override {
    return Give("GameSvrNotifyEvent", &notifyEvent);
  }
  NOVA::ISceneOnlineTransaction* SceneOnline() override {
    return Give("SceneOnline", &sceneOnline);
  }
  NOVA::IQuickSvrTransaction* QuickSvr() override { return Give("QuickSvr", &quickSvr); }
  NOVA::ICgiTransaction* Cgi() override { return Give("Cgi", &cgi); }
  NOVA::IDownloadCfgTransaction* DownloadCfg() override {
    return Give("DownloadCfg", &downloadCfg);
  }
  NOVA::IDailyRewardMissionTransaction* DailyRewardMission() override {
    return Give("DailyRewardMission", &dailyReward);
  }
  NOVA::IFeedBackTransaction* FeedBack() override { return Give("FeedBack", &feedBack); }
  NOVA::IAppStatusTransaction* AppStatus() override { return Give("AppStatus", &appStatus); }
  NOVA::IVersionUpdateTransaction* VersionUpdate() override {
    return Give("VersionUpdate", &versionUpdate);
  }
  NOVA::IResDownloadTransaction* ResDownload() override {
    return Give("ResDownload", &resDownload);
  }
  NOVA::IMonitorTransaction* Monitor() override { return Give("Monitor", &monitor); }
  NOVA::IBatchReportSnsTransaction* BatchReportSns() override {
    return Give("BatchReportSns", &batch);
  }
  NOVA::IDiagnosisTransaction* Diagnosis() override { return Give("Diagnosis", &diagnosis); }
  NOVA::IDeviceEventTransaction* DeviceEvent() override {
    return Give("DeviceEvent", &deviceEvent);
  }
  NOVA::IDeviceEventManager* DeviceEventManager() override {
    return Give("DeviceEventManager", &deviceEventManager);
  }
  NOVA::ISvrInfoSyncTransaction* SvrInfoSync() override {
    return Give("SvrInfoSync", &svrInfoSync);
  }
  NOVA::IMissionLoginTransaction* MissionLogin() override {
    return Give("MissionLogin", &missionLogin);
  }
  NOVA::IGameSvrHelloTransaction* GameSvrHello() override { return Give("GameSvrHello", &hello); }
  NOVA::ISvrRSSITransaction* SvrRSSI() override { return Give("SvrRSSI", &rssi); }
  NOVA::IReportService* ReportService() override { return Give("ReportService", &report); }

  std::set<std::string> absent;
  FakeLogin login;
  FakeLogout logout;
  FakeEnterRoomByQuick quick;
  FakeEnterRoomDirect direct;
  FakeReconnectRoom reconnect;
  FakeGamesvrActive active;
  FakeLeaveRoom leaveRoom;
  FakeGameSvrInfo svrInfo;
  FakeChat chat;
  FakeSoMsg soMsg;
  FakeTransparentMsg transparent;
  FakeHandler clientCommand;
  FakeHandler notifyEvent;
  FakeSceneOnline sceneOnline;
  FakeQuickSvr quickSvr;
  FakeCgi cgi;
  FakeDownloadCfg downloadCfg;
  FakeDailyReward dailyReward;
  FakeFeedBack feedBack;
  FakeAppStatus appStatus;
  FakeVersionUpdate versionUpdate;
  FakeResDownload resDownload;
  RecordingMonitor monitor;
  FakeBatchReportSns batch;
  FakeDiagnosis diagnosis;
  FakeDeviceEvent deviceEvent;
  FakeDeviceEventManager deviceEventManager;
  FakeSvrInfoSync svrInfoSync;
  FakeMissionLogin missionLogin;
  FakeGameSvrHello hello;
  FakeSvrRSSI rssi;
  FakeReportService report;

private:
  template <class T>
  T* Give(const char* name, T* fake) {
    return absent.count(name) ? nullptr : fake;
  }
};

class FakeDnsCache : public NOVA::IDnsCache {
public:
  explicit FakeDnsCache(CallLog* log) : m_log(log) {}
  void SetRunning(bool r) override { m_log->Note("Dns.SetRunning", r); }
  void DispatchResults() override { m_log->Note("Dns.DispatchResults"); }
  int ResolveDomain(const std::string& domain, int* id, int* family,
                    std::string& address) override {
    address = "10.1.2.3";
    return m_log->Note("ResolveDomain", domain, id, family);
  }
  int ResolveDomainAsync(const NOVA::DnsResolveRequest& r) override {
    return m_log->Note("ResolveDomainAsync", r.strDomain, r.nRequestId);
  }

private:
  CallLog* m_log;
};

class FakeDownloadMgr : public NOVA::IDownloadMgr {
public:
  explicit FakeDownloadMgr(CallLog* log) : m_log(log) {}
  void SetRunning(bool r) override { m_log->Note("Download.SetRunning", r); }
  void DispatchEvents() override { m_log->Note("Download.DispatchEvents"); }

private:
  CallLog* m_log;
};

// The name cache, the download worker and a connection factory that notes what it makes.
class FakeNetComponents : public NOVA::INetComponentProvider {
public:
  explicit FakeNetComponents(CallLog* log) : dns(log), download(log), m_log(log) {}
  std::unique_ptr<NOVA::ISvrConnect> CreateSvrConnect(int kind) override;
  NOVA::IDnsCache* DnsCache() override { return absent.count("Dns") ? nullptr : &dns; }
  NOVA::IDownloadMgr* DownloadMgr() override {
    return absent.count("Download") ? nullptr : &download;
  }

  std::set<std::string> absent;
  FakeDnsCache dns;
  FakeDownloadMgr download;
  std::vector<NOVA::ISvrConnect*> made;

private:
  CallLog* m_log;
};

}  // namespace sdktest
