// The single entry point of the SDK: the game side reaches its servers, web services and the
// SDK's state through NOVA::INOVAService and drives the whole SDK once per frame with update.
// The service keeps no state of its own; every operation finds or makes the singleton it needs.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/NOVASingleton.h"

namespace NOVA {

class CMsg;
class IBaseTransaction;
class INovaComEventHandler;
class INovaKeyEventHandler;
class INOVASnsEventHandler;
struct LoginResult;
struct SvrAddrInfo;
struct UserInfo;

enum EServiceResult : int {
  SERVICE_PARAM_ERROR = 123070025,      // plug-in message or callback missing
  SERVICE_GAME_DATA_EX = 123070026,
  SERVICE_NO_NET_TRANSACTION = 123070030,
  SERVICE_CANCELLED_BY_GAME = 123070040,
};

struct NetworkInfo {
  std::string strNetworkType;
  std::string strCarrier;
  std::string strSSID;
  std::string strBSSID;
  bool bReachable = true;
};

class INOVAService {
public:
  virtual int Init(uint16_t gameId, bool forceLogOutput, INOVASnsEventHandler* snsHandler,
                   uint8_t combinedConfig, void* configSource) = 0;
  virtual void UnInit() = 0;
  virtual void SetEventHandler(INovaKeyEventHandler* keyHandler,
                               INovaComEventHandler* comHandler) = 0;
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
  virtual std::string GetVersion() = 0;
  virtual bool GetNetworkInfo(NetworkInfo& info) = 0;
  virtual void SetNickName(const std::string& nickName) = 0;
  virtual int SendGameDataEx(const char* data, int flag) = 0;
  virtual void ReportMonitorFormat(int eventType, int eventId, int result, const char* extra,
                                   const char* text) = 0;
  virtual int SendPluginMsg(CMsg* msg, IBaseTransaction* callback, int svrKind, int timeoutMs,
                            uint32_t* sequenceOut) = 0;
  virtual int RegisterPluginNotifyMsgId(uint16_t msgId, IBaseTransaction* handler) = 0;
  virtual bool IsNetReachable() = 0;
  virtual bool IsHeronSvrConnected() = 0;
  virtual void SetHttpDnsEnabled(uint8_t enabled) = 0;
  virtual void SetSocketReuseCheck(uint8_t enabled) = 0;

protected:
  ~INOVAService() = default;
};

class NOVAService : public NOVASingleton<NOVAService>, public INOVAService {
public:
  static constexpr int kLatestLogCache = 10240;

  NOVAService() = default;
  ~NOVAService() override = default;

  int Init(uint16_t gameId, bool forceLogOutput, INOVASnsEventHandler* snsHandler,
           uint8_t combinedConfig, void* configSource) override;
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
  std::string GetVersion() override;
  bool GetNetworkInfo(NetworkInfo& info) override;
  void SetNickName(const std::string& nickName) override;
  int SendGameDataEx(const char* data, int flag) override;
  void ReportMonitorFormat(int eventType, int eventId, int result, const char* extra,
                           const char* text) override;
  int SendPluginMsg(CMsg* msg, IBaseTransaction* callback, int svrKind, int timeoutMs,
                    uint32_t* sequenceOut) override;
  int RegisterPluginNotifyMsgId(uint16_t msgId, IBaseTransaction* handler) override;
  bool IsNetReachable() override;
  bool IsHeronSvrConnected() override;
  void SetHttpDnsEnabled(uint8_t enabled) override;
  void SetSocketReuseCheck(uint8_t enabled) override;

  void SetSnsEventHandler(INOVASnsEventHandler* snsHandler);
  static bool IsMainThread();
  // Set by Init; consulted by the SDK XML configuration before it reads its files.
  static void* GetConfigSource();
};

}  // namespace NOVA
