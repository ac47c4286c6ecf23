// The single entry point of the SDK: the game side reaches its servers, web services and the
// SDK's state through NOVA::INOVAService and drives the whole SDK once per frame with update.
// The service keeps no state of its own; every operation finds or makes the singleton it needs.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/NOVASingleton.h"
#include "sdk/Network/NetComponentProvider.h"
#include "sdk/Transaction/Interface/DownloadCfgTransaction.h"
#include "sdk/Transaction/Interface/LoginTransaction.h"

namespace AppStatus {
struct CBatchReportSnsClientInfo;
}

namespace NOVA {

class CMsg;
class CMsgPara;
class IBaseTransaction;
class INovaComEventHandler;
class INovaKeyEventHandler;
class INOVASnsEventHandler;
struct LoginResult;
struct SvrAddrInfo;
struct UpdateInfo;
struct UserInfo;

enum EServiceResult : int {
  SERVICE_PARAM_ERROR = 123070025,  // plug-in message or callback missing
  SERVICE_GAME_DATA_EX = 123070026,
  SERVICE_NO_NET_TRANSACTION = 123070030,
  // Any other transaction that cannot be had answers as the network transaction does.
  SERVICE_NO_TRANSACTION = 123070030,
  SERVICE_CANCELLED_BY_GAME = 123070040,
  SERVICE_CANCELLED_BY_LOGOUT = 123070043,  // a room entry under way, cancelled by the logout
  SERVICE_DNS_NOT_RUNNING = 123050038,
};

struct NetworkInfo {
  std::string strNetworkType;
  std::string strCarrier;
  std::string strSSID;
  std::string strBSSID;
  bool bReachable = true;
};

// The operations in their fixed order.
class INOVAService {
public:
  virtual int Init(uint16_t gameId, bool forceLogOutput, INOVASnsEventHandler* snsHandler, uint8_t combinedConfig,
                   void* configSource) = 0;
  virtual void UnInit() = 0;
  virtual void SetEventHandler(INovaKeyEventHandler* keyHandler, INovaComEventHandler* comHandler) = 0;
  virtual void SetEventHandlers(INovaKeyEventHandler* keyHandler, INovaComEventHandler* comHandler,
                                INOVASnsEventHandler* snsHandler) = 0;
  virtual void SetChannelId(int channelId) = 0;
  virtual void UpdateLoginSource(int loginSource) = 0;
  virtual void update() = 0;
  virtual int EnterInterrupt(uint64_t secondsUntilClose) = 0;
  virtual int LeaveInterrupt() = 0;
  virtual bool IsNetInterrupted() = 0;
  virtual std::string GetHttpCookie() = 0;
  virtual LoginResult& QueryLoginResult() = 0;
  virtual UserInfo& GetUserInfo() = 0;
  virtual SvrAddrInfo& GetSvrAddrInfo() = 0;
  virtual UpdateInfo& GetUpdateInfo() = 0;
  virtual std::string GetVersion() = 0;
  virtual bool GetNetworkInfo(NetworkInfo& info) = 0;
  virtual void BeginDiagnosis(int interval) = 0;
  virtual int EndDiagnosis() = 0;
  virtual int LoginWithGameUin(const std::string& account, int accountType, int simulator, uint32_t gameUin,
                               const std::string& sessionKey, const std::string& packetKey, int interval) = 0;
  virtual int LoginWithToken(const std::string& account, int accountType, int simulator,
                             const PlatformAccountData& platformAccount, int interval) = 0;
  virtual int Login(const std::string& account, const std::string& key, int accountType, int simulator,
                    int interval) = 0;
  virtual int CancelLogin() = 0;
  virtual int Logout(bool clearReportAccount) = 0;
  virtual void SetNickName(const std::string& nickName) = 0;
  virtual int ReqSceneOnline(int interval, uint32_t* sequenceOut) = 0;
  virtual int QueryLockStatus(uint32_t* sequenceOut) = 0;
  virtual int EnterRoomByQuick(uint32_t sceneId, int recommendMode, int value1, int value2, int value3, void* extra,
                               const char* data, int length, int interval) = 0;
  virtual int EnterRoomDirect(int svrId, int roomId, int value1, int value2, int value3, void* extra, int interval) = 0;
  virtual int CancelEnterRoom() = 0;
  virtual int SendSitDown(CMsgPara* request, int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int SendReady(int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int SendStandUp(int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int SendViewSeat(CMsgPara* request, int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int LeaveRoom() = 0;
  virtual int RequestGameSvrInfo(int timeoutMs, uint32_t* sequenceOut) = 0;
  // requestType 1 GET, 2 POST, 3 upload; httpsCompatible goes through the TLS gateway; the
  // reply comes back with cgiId and requestTag.
  virtual void SendCgiRequest(int cgiId, const std::string& url, const std::string& requestData, int requestType,
                              int timeoutSec, bool httpsCompatible, uint32_t requestTag) = 0;
  virtual int SendTransparentMsg(CMsg* msg, int target, uint32_t* sequenceOut) = 0;
  virtual int RegisterTransparentNotifyMsgId(uint16_t msgId) = 0;
  virtual int SendGameData(int length, const char* data) = 0;
  virtual int SendGameDataEx(const char* data, int flag) = 0;
  virtual int SendTableChat(int value1, int value2, const char* data, int length, int value5, int value6,
                            uint32_t* sequenceOut, int value8) = 0;
  virtual int DownloadCfg(CfgDownloadRequest request) = 0;
  virtual void SendDailyRewardMission(uint32_t value) = 0;
  virtual void SendFeedBack(const std::string& content, const std::string& feedbackId, const std::string& ip,
                            const std::string& info, int value) = 0;
  virtual int RequestSyncSvrTime() = 0;
  virtual int CheckUpdateInfo() = 0;
  virtual void ConfirmDownLoadApk() = 0;
  virtual void ConfirmInstallApk(std::string text1, std::string text2) = 0;
  virtual void DownloadFullApk() = 0;
  virtual void InstallFullApk(std::string text1, std::string text2) = 0;
  virtual void DownloadResource(int index, const std::string& url, const std::string& filePath,
                                const std::string& fileName, int timeoutMs) = 0;
  virtual void StartMonitor(int eventType, int eventId, const std::string& extra) = 0;
  virtual void ReportMonitorFormat(int eventType, int eventId, int result, const char* extra, const char* text) = 0;
  virtual void ReportMonitor(int eventType, int eventId, uint64_t costMs, int value, int result,
                             const std::string& text1, const std::string& text2, const std::string& text3) = 0;
  virtual int SendPluginMsg(CMsg* msg, IBaseTransaction* callback, int svrKind, int timeoutMs,
                            uint32_t* sequenceOut) = 0;
  virtual int RegisterPluginNotifyMsgId(uint16_t msgId, IBaseTransaction* handler) = 0;
  virtual bool IsNetReachable() = 0;
  virtual bool IsHeronSvrConnected() = 0;
  virtual int BatchReportSns(const AppStatus::CBatchReportSnsClientInfo& record) = 0;
  virtual bool SetServerEnvironment(const std::string& listFilePath, bool reload) = 0;
  virtual int ResolveDomain(const std::string& domain, int* requestId, int* family, std::string& address) = 0;
  virtual int ResolveDomainAsync(const DnsResolveRequest& request) = 0;
  virtual void SetHttpDnsEnabled(uint8_t enabled) = 0;
  virtual void SetSocketReuseCheck(uint8_t enabled) = 0;

protected:
  ~INOVAService() = default;
};

class NOVAService : public NOVASingleton<NOVAService>, public INOVAService {
public:
  static constexpr int kLatestLogCache = 10240;

  NOVAService() = default;
  // Stops the worker components (StopWorkers).
  ~NOVAService() override;

  // Stops the report service, the HTTP clients, the name cache and the download worker; a
  // component's threads have ended when its SetRunning(false) returns.
  static void StopWorkers();

  int Init(uint16_t gameId, bool forceLogOutput, INOVASnsEventHandler* snsHandler, uint8_t combinedConfig,
           void* configSource) override;
  void UnInit() override;
  void SetEventHandler(INovaKeyEventHandler* keyHandler, INovaComEventHandler* comHandler) override;
  void SetEventHandlers(INovaKeyEventHandler* keyHandler, INovaComEventHandler* comHandler,
                        INOVASnsEventHandler* snsHandler) override;
  void SetChannelId(int channelId) override;
  void UpdateLoginSource(int loginSource) override;
  void update() override;
  int EnterInterrupt(uint64_t secondsUntilClose) override;
  int LeaveInterrupt() override;
  bool IsNetInterrupted() override;
  std::string GetHttpCookie() override;
  LoginResult& QueryLoginResult() override;
  UserInfo& GetUserInfo() override;
  SvrAddrInfo& GetSvrAddrInfo() override;
  UpdateInfo& GetUpdateInfo() override;
  std::string GetVersion() override;
  bool GetNetworkInfo(NetworkInfo& info) override;
  void BeginDiagnosis(int interval) override;
  int EndDiagnosis() override;
  int LoginWithGameUin(const std::string& account, int accountType, int simulator, uint32_t gameUin,
                       const std::string& sessionKey, const std::string& packetKey, int interval) override;
  int LoginWithToken(const std::string& account, int accountType, int simulator,
                     const PlatformAccountData& platformAccount, int interval) override;
  int Login(const std::string& account, const std::string& key, int accountType, int simulator, int interval) override;
  int CancelLogin() override;
  int Logout(bool clearReportAccount) override;
  void SetNickName(const std::string& nickName) override;
  int ReqSceneOnline(int interval, uint32_t* sequenceOut) override;
  int QueryLockStatus(uint32_t* sequenceOut) override;
  int EnterRoomByQuick(uint32_t sceneId, int recommendMode, int value1, int value2, int value3, void* extra,
                       const char* data, int length, int interval) override;
  int EnterRoomDirect(int svrId, int roomId, int value1, int value2, int value3, void* extra, int interval) override;
  int CancelEnterRoom() override;
  int SendSitDown(CMsgPara* request, int timeoutMs, uint32_t* sequenceOut) override;
  int SendReady(int timeoutMs, uint32_t* sequenceOut) override;
  int SendStandUp(int timeoutMs, uint32_t* sequenceOut) override;
  int SendViewSeat(CMsgPara* request, int timeoutMs, uint32_t* sequenceOut) override;
  int LeaveRoom() override;
  int RequestGameSvrInfo(int timeoutMs, uint32_t* sequenceOut) override;
  void SendCgiRequest(int cgiId, const std::string& url, const std::string& requestData, int requestType,
                      int timeoutSec, bool httpsCompatible, uint32_t requestTag) override;
  int SendTransparentMsg(CMsg* msg, int target, uint32_t* sequenceOut) override;
  int RegisterTransparentNotifyMsgId(uint16_t msgId) override;
  int SendGameData(int length, const char* data) override;
  int SendGameDataEx(const char* data, int flag) override;
  int SendTableChat(int value1, int value2, const char* data, int length, int value5, int value6, uint32_t* sequenceOut,
                    int value8) override;
  int DownloadCfg(CfgDownloadRequest request) override;
  void SendDailyRewardMission(uint32_t value) override;
  void SendFeedBack(const std::string& content, const std::string& feedbackId, const std::string& ip,
                    const std::string& info, int value) override;
  int RequestSyncSvrTime() override;
  int CheckUpdateInfo() override;
  void ConfirmDownLoadApk() override;
  void ConfirmInstallApk(std::string text1, std::string text2) override;
  void DownloadFullApk() override;
  void InstallFullApk(std::string text1, std::string text2) override;
  void DownloadResource(int index, const std::string& url, const std::string& filePath, const std::string& fileName,
                        int timeoutMs) override;
  void StartMonitor(int eventType, int eventId, const std::string& extra) override;
  void ReportMonitorFormat(int eventType, int eventId, int result, const char* extra, const char* text) override;
  void ReportMonitor(int eventType, int eventId, uint64_t costMs, int value, int result, const std::string& text1,
                     const std::string& text2, const std::string& text3) override;
  int SendPluginMsg(CMsg* msg, IBaseTransaction* callback, int svrKind, int timeoutMs, uint32_t* sequenceOut) override;
  int RegisterPluginNotifyMsgId(uint16_t msgId, IBaseTransaction* handler) override;
  bool IsNetReachable() override;
  bool IsHeronSvrConnected() override;
  int BatchReportSns(const AppStatus::CBatchReportSnsClientInfo& record) override;
  bool SetServerEnvironment(const std::string& listFilePath, bool reload) override;
  int ResolveDomain(const std::string& domain, int* requestId, int* family, std::string& address) override;
  int ResolveDomainAsync(const DnsResolveRequest& request) override;
  void SetHttpDnsEnabled(uint8_t enabled) override;
  void SetSocketReuseCheck(uint8_t enabled) override;

  void SetSnsEventHandler(INOVASnsEventHandler* snsHandler);
  static bool IsMainThread();
  // Set by Init; consulted by the SDK XML configuration before it reads its files.
  static void* GetConfigSource();
};

}  // namespace NOVA
