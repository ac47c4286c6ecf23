// The provider that hands out the SDK's transactions (logins, rooms, seats, chat, web requests,
// reports, downloads ...). Each transaction's interface has its own header under Interface/,
// so a caller includes only the ones it reaches. The transactions live in their own layer;
// until a provider is installed every transaction is missing and its callers answer with
// their "unavailable" result.
#pragma once

namespace NOVA {

class IAppStatusTransaction;
class IBaseTransaction;
class IBatchReportSnsTransaction;
class ICgiTransaction;
class IChatTransaction;
class IDailyRewardMissionTransaction;
class IDeviceEventManager;
class IDeviceEventTransaction;
class IDiagnosisTransaction;
class IDownloadCfgTransaction;
class IEnterRoomByQuickTransaction;
class IEnterRoomDirectTransaction;
class IFeedBackTransaction;
class IGameSvrConnectWaiter;
class IGameSvrHelloTransaction;
class IGameSvrInfoTransaction;
class IGamesvrActiveTransaction;
class ILeaveRoomTransaction;
class ILoginTransaction;
class ILogoutTransaction;
class IMissionLoginTransaction;
class IMonitorTransaction;
class IQuickSvrTransaction;
class IReportService;
class IResDownloadTransaction;
class ISceneOnlineTransaction;
class ISoMsgTransaction;
class ISvrInfoSyncTransaction;
class ISvrRSSITransaction;
class ITransparentMsgTransaction;
class IVersionUpdateTransaction;

// Hands out each transaction, made on first use by its own layer; null when it is missing.
class ITransactionProvider {
public:
  virtual ILoginTransaction* Login();
  virtual ILogoutTransaction* Logout();
  virtual IEnterRoomByQuickTransaction* EnterRoomByQuick();
  virtual IEnterRoomDirectTransaction* EnterRoomDirect();
  virtual IGameSvrConnectWaiter* ReconnectRoom();
  virtual IGamesvrActiveTransaction* GamesvrActive();
  virtual ILeaveRoomTransaction* LeaveRoom();
  virtual IGameSvrInfoTransaction* GameSvrInfo();
  virtual IChatTransaction* Chat();
  virtual ISoMsgTransaction* SoMsg();
  virtual ITransparentMsgTransaction* TransparentMsg();
  virtual IBaseTransaction* NotifyClientCommand();
  virtual IBaseTransaction* GameSvrNotifyEvent();
  virtual ISceneOnlineTransaction* SceneOnline();
  virtual IQuickSvrTransaction* QuickSvr();
  virtual ICgiTransaction* Cgi();
  virtual IDownloadCfgTransaction* DownloadCfg();
  virtual IDailyRewardMissionTransaction* DailyRewardMission();
  virtual IFeedBackTransaction* FeedBack();
  virtual IAppStatusTransaction* AppStatus();
  virtual IVersionUpdateTransaction* VersionUpdate();
  virtual IResDownloadTransaction* ResDownload();
  // The SDK's own monitor, unless a provider hands out another.
  virtual IMonitorTransaction* Monitor();
  virtual IBatchReportSnsTransaction* BatchReportSns();
  virtual IDiagnosisTransaction* Diagnosis();
  virtual IDeviceEventTransaction* DeviceEvent();
  virtual IDeviceEventManager* DeviceEventManager();
  virtual ISvrInfoSyncTransaction* SvrInfoSync();
  virtual IMissionLoginTransaction* MissionLogin();
  virtual IGameSvrHelloTransaction* GameSvrHello();
  virtual ISvrRSSITransaction* SvrRSSI();
  // The SDK's own report-server transaction, unless a provider hands out another.
  virtual IReportService* ReportService();

  virtual ~ITransactionProvider() = default;
};

// The installed provider (not owned), or one that has no transaction at all.
ITransactionProvider& Transactions();
// Null goes back to the empty provider. Main thread, before the SDK starts.
void SetTransactionProvider(ITransactionProvider* provider);

}  // namespace NOVA
