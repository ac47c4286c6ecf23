// The transaction provider of the SDK tests: it hands out a recording fake of every
// transaction the SDK service and the transaction manager reach, each one missing on demand.
// The fakes themselves live under Fakes/, a few related ones per header.
#pragma once

#include <set>
#include <string>

#include "Fakes/CallLog.h"
#include "Fakes/FakeDeviceEvents.h"
#include "Fakes/FakeLoginTransactions.h"
#include "Fakes/FakeMessageTransactions.h"
#include "Fakes/FakeReportTransactions.h"
#include "Fakes/FakeRoomTransactions.h"
#include "Fakes/FakeWebTransactions.h"
#include "sdk/Transaction/TransactionProvider.h"

namespace sdktest {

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
  NOVA::IEnterRoomByQuickTransaction* EnterRoomByQuick() override { return Give("EnterRoomByQuick", &quick); }
  NOVA::IEnterRoomDirectTransaction* EnterRoomDirect() override { return Give("EnterRoomDirect", &direct); }
  NOVA::IGameSvrConnectWaiter* ReconnectRoom() override { return Give("ReconnectRoom", &reconnect); }
  NOVA::IGamesvrActiveTransaction* GamesvrActive() override { return Give("GamesvrActive", &active); }
  NOVA::ILeaveRoomTransaction* LeaveRoom() override { return Give("LeaveRoom", &leaveRoom); }
  NOVA::IGameSvrInfoTransaction* GameSvrInfo() override { return Give("GameSvrInfo", &svrInfo); }
  NOVA::IChatTransaction* Chat() override { return Give("Chat", &chat); }
  NOVA::ISoMsgTransaction* SoMsg() override { return Give("SoMsg", &soMsg); }
  NOVA::ITransparentMsgTransaction* TransparentMsg() override { return Give("TransparentMsg", &transparent); }
  NOVA::IBaseTransaction* NotifyClientCommand() override { return Give("NotifyClientCommand", &clientCommand); }
  NOVA::IBaseTransaction* GameSvrNotifyEvent() override { return Give("GameSvrNotifyEvent", &notifyEvent); }
  NOVA::ISceneOnlineTransaction* SceneOnline() override { return Give("SceneOnline", &sceneOnline); }
  NOVA::IQuickSvrTransaction* QuickSvr() override { return Give("QuickSvr", &quickSvr); }
  NOVA::ICgiTransaction* Cgi() override { return Give("Cgi", &cgi); }
  NOVA::IDownloadCfgTransaction* DownloadCfg() override { return Give("DownloadCfg", &downloadCfg); }
  NOVA::IDailyRewardMissionTransaction* DailyRewardMission() override {
    return Give("DailyRewardMission", &dailyReward);
  }
  NOVA::IFeedBackTransaction* FeedBack() override { return Give("FeedBack", &feedBack); }
  NOVA::IAppStatusTransaction* AppStatus() override { return Give("AppStatus", &appStatus); }
  NOVA::IVersionUpdateTransaction* VersionUpdate() override { return Give("VersionUpdate", &versionUpdate); }
  NOVA::IResDownloadTransaction* ResDownload() override { return Give("ResDownload", &resDownload); }
  NOVA::IMonitorTransaction* Monitor() override { return Give("Monitor", &monitor); }
  NOVA::IBatchReportSnsTransaction* BatchReportSns() override { return Give("BatchReportSns", &batch); }
  NOVA::IDiagnosisTransaction* Diagnosis() override { return Give("Diagnosis", &diagnosis); }
  NOVA::IDeviceEventTransaction* DeviceEvent() override { return Give("DeviceEvent", &deviceEvent); }
  NOVA::IDeviceEventManager* DeviceEventManager() override { return Give("DeviceEventManager", &deviceEventManager); }
  NOVA::ISvrInfoSyncTransaction* SvrInfoSync() override { return Give("SvrInfoSync", &svrInfoSync); }
  NOVA::IMissionLoginTransaction* MissionLogin() override { return Give("MissionLogin", &missionLogin); }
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

}  // namespace sdktest
