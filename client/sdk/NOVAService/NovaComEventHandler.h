// The game side's receiver of the SDK's general reports (network, reconnects, configuration
// files, real-name state ...). Every operation has an empty default, so a receiver overrides
// what it acts on. Called on the main thread from the SDK pump.
#pragma once

#include <cstdint>
#include <string>

namespace NOVA {

class CMsgHead;
class CMsgPara;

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
  virtual void OnTalkOnTableRsp(int result, CMsgPara* para, uint32_t sequence) {
    (void)result, (void)para, (void)sequence;
  }
  virtual void OnChatMsg(CMsgPara* para) { (void)para; }
  virtual void OnCgiRsp(int cgiId, bool success, int code, std::string body) {
    (void)cgiId, (void)success, (void)code, (void)body;
  }
  virtual bool OnTransparentMsgRsp(int result, const CMsgHead* head, CMsgPara* para) {
    (void)result, (void)head, (void)para;
    return false;
  }
  virtual void OnNetworkChanged(int previousType, int currentType) { (void)previousType, (void)currentType; }
  virtual void OnSvrReConnectStart(int svrKind) { (void)svrKind; }
  virtual void OnSvrReConnectEnd(int svrKind, bool success) { (void)svrKind, (void)success; }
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
  // A table message from the game server, its seat prefix already removed.
  virtual void OnGameSoMsg(int length, const char* data, int seat) { (void)length, (void)data, (void)seat; }
  // Leaving the room ended: the logout reply as raw bytes (an empty one when none came).
  virtual void OnLeaveRoomEnd(int result, CMsgPara* para) { (void)result, (void)para; }
  // A room-event notification as raw bytes, whatever its result.
  virtual void OnNotifyRoomEvent(int result, CMsgPara* para) { (void)result, (void)para; }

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

protected:
  ~INOVASnsEventHandler() = default;
};

}  // namespace NOVA
