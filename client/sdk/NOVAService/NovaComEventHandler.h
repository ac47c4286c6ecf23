// The game side's receiver of the SDK's general reports (network, reconnects, configuration
// files, real-name state ...). Every operation has an empty default, so a receiver overrides
// what it acts on. Called on the main thread from the SDK pump.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace NOVA {

class CMsgHead;
class CMsgPara;
struct PlatformAccountData;
struct TQuickEnterRoomResult;
struct UpdateInfo;

class INovaComEventHandler {
public:
  virtual void OnResponseDownloadCfgEnd(int result, uint16_t stuffId, std::string fileName, bool saved) {
    (void)result, (void)stuffId, (void)fileName, (void)saved;
  }
  // The quick-game lock-status answer; para is null for a time-out or a failure.
  virtual void OnQueryLockStatus(int result, CMsgPara* para, uint32_t sequence) {
    (void)result, (void)para, (void)sequence;
  }
  virtual void OnDailyRewardMissionRsp(int result, uint32_t uin, int status, std::string text) {
    (void)result, (void)uin, (void)status, (void)text;
  }
  virtual void OnFeedBackRsp(bool success) { (void)success; }
  virtual void OnUpdateDownloadProgress(int64_t expected, int64_t received) { (void)expected, (void)received; }
  virtual void OnUpdateDownloadFinish(bool success, std::string path, std::string name) {
    (void)success, (void)path, (void)name;
  }
  // The update the update configuration offers; the answer goes back to the SDK's caller.
  virtual int OnCheckUpdateInfo(const UpdateInfo& info) {
    (void)info;
    return 0;
  }
  virtual void OnTalkOnTableRsp(int result, CMsgPara* para, uint32_t sequence) {
    (void)result, (void)para, (void)sequence;
  }
  virtual void OnChatMsg(CMsgPara* para) { (void)para; }
  // A web request's reply under the caller's CGI id and the tag it gave the request.
  virtual void OnCgiRsp(int cgiId, uint32_t requestTag, bool success, int code, std::string body) {
    (void)cgiId, (void)requestTag, (void)success, (void)code, (void)body;
  }
  virtual bool OnTransparentMsgRsp(int result, const CMsgHead* head, CMsgPara* para) {
    (void)result, (void)head, (void)para;
    return false;
  }
  virtual void OnNetworkChanged(int previousType, int currentType) { (void)previousType, (void)currentType; }
  virtual void OnSvrReConnectStart(int svrKind) { (void)svrKind; }
  virtual void OnSvrReConnectEnd(int svrKind, bool success) { (void)svrKind, (void)success; }
  // The game link is up again (or not) after a room reconnection.
  virtual void OnNetworkStatus(int svrKind, bool linkUp) { (void)svrKind, (void)linkUp; }
  // Online counts of the scenes as (scene id, online count) pairs; may be empty.
  virtual void OnSceneOnline(const std::vector<std::pair<uint32_t, uint32_t>>& scenes, uint32_t sequence) {
    (void)scenes, (void)sequence;
  }
  // The signal level (0 to 4) of a server link and the averaged response time it comes from.
  virtual void OnSvrRSSI(int svrKind, int level, uint64_t averageMs) { (void)svrKind, (void)level, (void)averageMs; }
  // A configuration file pushed by the report server was saved (type 0 the combined report
  // configuration, 2 the update configuration).
  virtual void OnConfigFileUpdated(std::string path, int configType) { (void)path, (void)configType; }
  virtual void OnReportSvrMsg(std::string text) { (void)text; }
  virtual void OnNotifyClientCommand(int result, CMsgPara* para) { (void)result, (void)para; }
  virtual void OnSynSvrTime(int result, uint32_t serverTime) { (void)result, (void)serverTime; }
  virtual void OnResDownloadProgress(int index, int64_t expected, int64_t received) {
    (void)index, (void)expected, (void)received;
  }
  virtual void OnResDownloadFinish(int index, bool success) { (void)index, (void)success; }
  virtual void OnSvrRssiReport(int svrKind, int value1, int value2, int value3) {
    (void)svrKind, (void)value1, (void)value2, (void)value3;
  }
  virtual void OnBatteryChange(int level) { (void)level; }
  // The diagnosis probes of the web portal, the safe-login server and the directory server:
  // reachable and connect time in ms each, then two reserved values (0).
  virtual void OnDiagnosisResult(bool webOk, int webCostMs, bool loginOk, int loginCostMs, bool heronOk,
                                 int heronCostMs, int reserved1, int reserved2) {
    (void)webOk, (void)webCostMs, (void)loginOk, (void)loginCostMs, (void)heronOk, (void)heronCostMs;
    (void)reserved1, (void)reserved2;
  }
  virtual void OnDnsResolved(std::string domain, std::string address) { (void)domain, (void)address; }
  virtual void OnPlatRealNameState(bool needPop, std::string realNameFlag, std::string mobileFlag) {
    (void)needPop, (void)realNameFlag, (void)mobileFlag;
  }
  // Offers a downloaded configuration file for saving; the default leaves it to the SDK.
  virtual void OnSaveCfgFile(uint16_t stuffId, const char* data, int length, std::string fileName, bool* handled,
                             bool* result) {
    (void)stuffId, (void)data, (void)length, (void)fileName;
    if (handled) *handled = false;
    if (result) *result = false;
  }
  // Offers the digest of a configuration file; the default leaves it to the SDK.
  virtual void OnLoadCfgFile(uint16_t stuffId, std::string fileName, uint8_t* digest16, bool* handled, bool* result) {
    (void)stuffId, (void)fileName, (void)digest16;
    if (handled) *handled = false;
    if (result) *result = false;
  }
  virtual void OnSafeLoginCustom(const char* data, int length) { (void)data, (void)length; }
  virtual bool GetAppStatusExtraBuffer(char* buffer, int* length) {
    (void)buffer, (void)length;
    return false;
  }

protected:
  ~INovaComEventHandler() = default;
};

// The game side's receiver of login, room and table results; its operations are declared by
// the transactions that report them.
class INovaKeyEventHandler {
public:
  virtual void OnGameLoginEnd(int result) { (void)result; }
  // The own profile: result 0, -1 for a failed fetch, -2 for an account kind without one;
  // gender is the character code ('M' or 'F').
  virtual void OnFetchSelfInfo(int result, std::string nickname, int gender, std::string pictureUrl) {
    (void)result, (void)nickname, (void)gender, (void)pictureUrl;
  }
  // The end of a quick room entry: the entry's record and the room login reply, either may be null.
  virtual void OnEnterRoomByQuickEnd(int code, TQuickEnterRoomResult* result, CMsgPara* para) {
    (void)code, (void)result, (void)para;
  }
  virtual void OnEnterRoomDirectEnd(int code, CMsgPara* para) { (void)code, (void)para; }
  // Seat results carry the raw reply (null after a time-out) and the request's sequence.
  virtual void OnSitDownResult(int result, CMsgPara* para, uint32_t sequence) {
    (void)result, (void)para, (void)sequence;
  }
  virtual void OnReadyResult(int result, CMsgPara* para, uint32_t sequence) {
    (void)result, (void)para, (void)sequence;
  }
  virtual void OnViewSeatResult(int result, CMsgPara* para, uint32_t sequence) {
    (void)result, (void)para, (void)sequence;
  }
  // A table message from the game server, its seat prefix already removed.
  virtual void OnGameSoMsg(int length, const char* data, int seat) { (void)length, (void)data, (void)seat; }
  virtual void OnStandUpResult(int result, CMsgPara* para, uint32_t sequence) {
    (void)result, (void)para, (void)sequence;
  }
  // Leaving the room ended: the logout reply as raw bytes (an empty one when none came).
  virtual void OnLeaveRoomEnd(int result, CMsgPara* para) { (void)result, (void)para; }
  // A room-event notification as raw bytes, whatever its result.
  virtual void OnNotifyRoomEvent(int result, CMsgPara* para) { (void)result, (void)para; }
  // The game server's information reply (null after a time-out).
  virtual void OnMainsvrInfo(int result, CMsgPara* para, uint32_t sequence) {
    (void)result, (void)para, (void)sequence;
  }
  // The end of re-entering the room after the game link came back; the login reply may be null.
  virtual void OnReconnectRoomEnd(int code, CMsgPara* para) { (void)code, (void)para; }
  // Reserved; the SDK never calls it.
  virtual void OnKeyEventSpare(int value1, int value2) { (void)value1, (void)value2; }

protected:
  ~INovaKeyEventHandler() = default;
};

// The game side's receiver of social-platform events (none on this platform).
class INOVASnsEventHandler {
public:
  virtual void OnSnsLoginBegin() {}
  virtual void OnSnsEvent(int event) { (void)event; }
  virtual void OnHallStatusError(int value1, int value2, int value3, int value4) {
    (void)value1, (void)value2, (void)value3, (void)value4;
  }
  // A platform ticket refresh was taken: the account record as the SDK now holds it.
  virtual void OnRefreshTicketSuccess(const PlatformAccountData& account) { (void)account; }
  // The platform service failed a login; its values are passed on as they came.
  virtual void OnPlatformLoginFail(int platform, int flag, std::string desc, std::string userId) {
    (void)platform, (void)flag, (void)desc, (void)userId;
  }

protected:
  ~INOVASnsEventHandler() = default;
};

}  // namespace NOVA
