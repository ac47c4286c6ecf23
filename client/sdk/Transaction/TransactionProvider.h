// What the SDK service and the transaction manager ask of the SDK's transactions (logins,
// rooms, seats, chat, web requests, reports, downloads ...), and the provider that hands each
// one out. The transactions live in their own layer; until a provider is installed every
// transaction is missing and its callers answer with their "unavailable" result.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/Transaction/BaseTransaction.h"

namespace AppStatus {
class CBatchReportSnsClientInfo;
}

namespace NOVA {

class CMsg;
class CMsgPara;

// The platform's account values handed to a token or ticket login.
struct PlatformAccountData {
  std::string strOpenId;
  std::string strAccessToken;
  std::string strPayToken;
  std::string strPf;
  std::string strPfKey;
};

// A configuration file asked of the directory server by stuff id.
struct CfgDownloadRequest {
  uint16_t wStuffId = 0;
  std::string strFileName;
  int nTimeoutMs = -1;               // -1: the directory-server protocol time-out
  uint32_t* pSequenceOut = nullptr;  // may be null
};

class ILoginTransaction {
public:
  virtual int Login(int accountType, bool simulator, int interval) = 0;
  virtual int LoginWithToken(int accountType, bool simulator, const PlatformAccountData& account,
                             int interval) = 0;
  virtual int LoginWithGameUin(int accountType, bool simulator, uint32_t gameUin,
                               const PlatformAccountData& account, const std::string& text,
                               int interval) = 0;
  virtual int CancelLogin(int errorCode) = 0;
  // The directory-server connection's result.
  virtual void OnHeronSvrConnected(int errorCode) = 0;

protected:
  ~ILoginTransaction() = default;
};

class ILogoutTransaction {
public:
  // With the flag set the report service's account file goes as well.
  virtual int Logout(bool stopReportService) = 0;

protected:
  ~ILogoutTransaction() = default;
};

// A transaction that waits for the game-server connection to come up.
class IGameSvrConnectWaiter {
public:
  virtual void OnGameSvrConnected(int errorCode) = 0;

protected:
  ~IGameSvrConnectWaiter() = default;
};

class IEnterRoomByQuickTransaction : public IGameSvrConnectWaiter {
public:
  virtual int EnterRoomByQuick(uint32_t sceneId, int recommendMode, int value1, int value2,
                               int value3, void* extra, const char* data, int length,
                               int interval) = 0;
  virtual int CancelEnterRoom(int errorCode) = 0;

protected:
  ~IEnterRoomByQuickTransaction() = default;
};

class IEnterRoomDirectTransaction : public IGameSvrConnectWaiter {
public:
  virtual int EnterRoomDirect(int svrId, int roomId, int value1, int value2, int value3,
                              void* extra, int interval) = 0;
  virtual int CancelEnterRoom(int errorCode) = 0;

protected:
  ~IEnterRoomDirectTransaction() = default;
};

class IGamesvrActiveTransaction {
public:
  // Registers the seat notifications (sit down, ready, stand up, view seat), stopping at the
  // first refusal; 0 or that refusal.
  virtual int RegisterNotifyIds() = 0;
  virtual int SendSitDown(CMsgPara* request, int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int SendReady(int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int SendStandUp(int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int SendViewSeat(CMsgPara* request, int timeoutMs, uint32_t* sequenceOut) = 0;

protected:
  ~IGamesvrActiveTransaction() = default;
};

class ILeaveRoomTransaction : public IBaseTransaction {
public:
  virtual int LeaveRoom() = 0;

protected:
  ~ILeaveRoomTransaction() = default;
};

class IGameSvrInfoTransaction {
public:
  virtual int RequestGameSvrInfo(int timeoutMs, uint32_t* sequenceOut) = 0;

protected:
  ~IGameSvrInfoTransaction() = default;
};

class IChatTransaction : public IBaseTransaction {
public:
  virtual int SendTableChat(int value1, int value2, const char* data, int length, int value5,
                            int value6, uint32_t* sequenceOut, int value8) = 0;

protected:
  ~IChatTransaction() = default;
};

class ISoMsgTransaction : public IBaseTransaction {
public:
  virtual int SendGameMsg(int length, const char* data) = 0;

protected:
  ~ISoMsgTransaction() = default;
};

class ITransparentMsgTransaction : public IBaseTransaction {
public:
  virtual int SendTransparentMsg(CMsg* msg, int target, uint32_t* sequenceOut) = 0;

protected:
  ~ITransparentMsgTransaction() = default;
};

class ISceneOnlineTransaction {
public:
  virtual int ReqSceneOnline(int interval, uint32_t* sequenceOut) = 0;

protected:
  ~ISceneOnlineTransaction() = default;
};

class IQuickSvrTransaction {
public:
  virtual int QueryLockStatus(uint32_t* sequenceOut) = 0;

protected:
  ~IQuickSvrTransaction() = default;
};

class ICgiTransaction {
public:
  virtual void SendCgiRequest(int index, const std::string& url, const std::string& requestData,
                              void* data, const std::string& text, int value) = 0;

protected:
  ~ICgiTransaction() = default;
};

class IDownloadCfgTransaction {
public:
  virtual int DownloadCfg(const CfgDownloadRequest& request) = 0;
  virtual void OnHeronSvrConnected(int errorCode) = 0;

protected:
  ~IDownloadCfgTransaction() = default;
};

class IDailyRewardMissionTransaction {
public:
  virtual void SendDailyRewardMission(uint32_t value) = 0;

protected:
  ~IDailyRewardMissionTransaction() = default;
};

class IFeedBackTransaction {
public:
  virtual void SendFeedBack(const std::string& content, const std::string& feedbackId,
                            const std::string& ip, const std::string& info, int value) = 0;

protected:
  ~IFeedBackTransaction() = default;
};

class IAppStatusTransaction {
public:
  virtual int RequestSyncSvrTime() = 0;
  // The login notification to the report side once the directory server is reached.
  virtual void NotifyLogin() = 0;

protected:
  ~IAppStatusTransaction() = default;
};

class IVersionUpdateTransaction {
public:
  virtual int CheckUpdateInfo() = 0;
  virtual void ConfirmDownLoadApk() = 0;
  virtual void ConfirmInstallApk(const std::string& text1, const std::string& text2) = 0;
  virtual void DownloadFullApk() = 0;
  virtual void InstallFullApk(const std::string& text1, const std::string& text2) = 0;

protected:
  ~IVersionUpdateTransaction() = default;
};

class IResDownloadTransaction {
public:
  virtual void DownloadResource(int index, const std::string& url, const std::string& filePath,
                                const std::string& fileName, int timeoutMs) = 0;

protected:
  ~IResDownloadTransaction() = default;
};

// Times and reports the steps of every conversation.
class IMonitorTransaction {
public:
  // -1 as time-out: the monitor's default.
  virtual int StartMonitor(int eventType, int eventId, const std::string& extra, int timeoutMs) = 0;
  // Ends a started event with its result; costOut (may be null) receives its duration.
  virtual int EndMonitor(int eventType, int eventId, int result, const std::string& extra,
                         const std::string& text, uint32_t* costOut) = 0;
  // Records one finished event as it is.
  virtual int ReportMonitor(int eventType, int eventId, uint64_t costMs, int value, int result,
                            const std::string& text1, const std::string& text2,
                            const std::string& text3) = 0;

protected:
  ~IMonitorTransaction() = default;
};

class IBatchReportSnsTransaction {
public:
  virtual int BatchReportSns(const AppStatus::CBatchReportSnsClientInfo& record) = 0;
  // Sends the held records when batching is on, at least one is held and the report address
  // is known.
  virtual void Flush() = 0;

protected:
  ~IBatchReportSnsTransaction() = default;
};

class IDiagnosisTransaction {
public:
  virtual void BeginDiagnosis(int interval, int value) = 0;
  virtual int EndDiagnosis() = 0;
  virtual void OnConnected(int errorCode, const std::string& address) = 0;

protected:
  ~IDiagnosisTransaction() = default;
};

class IDeviceEventTransaction {
public:
  // Becomes an observer of the device-event manager.
  virtual void Register() = 0;

protected:
  ~IDeviceEventTransaction() = default;
};

// Device events (battery and the like) reported from another thread, passed to the
// observers on the main thread by the SDK pump.
class IDeviceEventManager {
public:
  virtual void Update() = 0;

protected:
  ~IDeviceEventManager() = default;
};

class ISvrInfoSyncTransaction {
public:
  virtual void RequestSvrInfoSync() = 0;

protected:
  ~ISvrInfoSyncTransaction() = default;
};

class IMissionLoginTransaction {
public:
  virtual void MissionLogin() = 0;

protected:
  ~IMissionLoginTransaction() = default;
};

class IGameSvrHelloTransaction {
public:
  // Starts the game-server hello after a successful room login.
  virtual void StartHello() = 0;

protected:
  ~IGameSvrHelloTransaction() = default;
};

class ISvrRSSITransaction {
public:
  virtual void RecordLatency(int kind, int64_t elapsedMs) = 0;

protected:
  ~ISvrRSSITransaction() = default;
};

// The report-server side of start-up and of the report connection.
class IReportService {
public:
  virtual void StartLookoutEyeService() = 0;
  // Run when the SDK service is destroyed: the hello timer stops.
  virtual void StopLookoutEyeService() = 0;
  virtual void SendHello(int kind) = 0;
  virtual void RequestVireoConfig() = 0;

protected:
  ~IReportService() = default;
};

// Hands out each transaction, made on first use by its own layer; null when it is missing.
class ITransactionProvider {
public:
  virtual ILoginTransaction* Login() { return nullptr; }
  virtual ILogoutTransaction* Logout() { return nullptr; }
  virtual IEnterRoomByQuickTransaction* EnterRoomByQuick() { return nullptr; }
  virtual IEnterRoomDirectTransaction* EnterRoomDirect() { return nullptr; }
  virtual IGameSvrConnectWaiter* ReconnectRoom() { return nullptr; }
  virtual IGamesvrActiveTransaction* GamesvrActive() { return nullptr; }
  virtual ILeaveRoomTransaction* LeaveRoom() { return nullptr; }
  virtual IGameSvrInfoTransaction* GameSvrInfo() { return nullptr; }
  virtual IChatTransaction* Chat() { return nullptr; }
  virtual ISoMsgTransaction* SoMsg() { return nullptr; }
  virtual ITransparentMsgTransaction* TransparentMsg() { return nullptr; }
  virtual IBaseTransaction* NotifyClientCommand() { return nullptr; }
  virtual IBaseTransaction* GameSvrNotifyEvent() { return nullptr; }
  virtual ISceneOnlineTransaction* SceneOnline() { return nullptr; }
  virtual IQuickSvrTransaction* QuickSvr() { return nullptr; }
  virtual ICgiTransaction* Cgi() { return nullptr; }
  virtual IDownloadCfgTransaction* DownloadCfg() { return nullptr; }
  virtual IDailyRewardMissionTransaction* DailyRewardMission() { return nullptr; }
  virtual IFeedBackTransaction* FeedBack() { return nullptr; }
  virtual IAppStatusTransaction* AppStatus() { return nullptr; }
  virtual IVersionUpdateTransaction* VersionUpdate() { return nullptr; }
  virtual IResDownloadTransaction* ResDownload() { return nullptr; }
  virtual IMonitorTransaction* Monitor() { return nullptr; }
  virtual IBatchReportSnsTransaction* BatchReportSns() { return nullptr; }
  virtual IDiagnosisTransaction* Diagnosis() { return nullptr; }
  virtual IDeviceEventTransaction* DeviceEvent() { return nullptr; }
  virtual IDeviceEventManager* DeviceEventManager() { return nullptr; }
  virtual ISvrInfoSyncTransaction* SvrInfoSync() { return nullptr; }
  virtual IMissionLoginTransaction* MissionLogin() { return nullptr; }
  virtual IGameSvrHelloTransaction* GameSvrHello() { return nullptr; }
  virtual ISvrRSSITransaction* SvrRSSI() { return nullptr; }
  // The SDK's own report-server transaction, unless a provider hands out another.
  virtual IReportService* ReportService();

  virtual ~ITransactionProvider() = default;
};

// The installed provider (not owned), or one that has no transaction at all.
ITransactionProvider& Transactions();
// Null goes back to the empty provider. Main thread, before the SDK starts.
void SetTransactionProvider(ITransactionProvider* provider);

}  // namespace NOVA
