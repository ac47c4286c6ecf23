// What the SDK event handler reaches of the lobby and table behaviours: one small interface
// per behaviour, holding the operations the handler calls, found by the behaviour's unit
// name. A behaviour that is missing makes its step a no-op.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace NOVA {
class CMsgPara;
}

// One table-chat notice as the chat behaviour receives it.
struct LMTableChatRecord {
  int16_t nValue1 = -1;
  int16_t nValue2 = -1;
  uint32_t dwSenderUin = 0xFFFFFFFFu;
  uint32_t dwTargetUin = 0xFFFFFFFFu;
  int16_t nChatType = -1;
  int16_t nChatID = -1;
  int16_t nTextLen = 0;
  char szText[1024] = {};
  int16_t nExtraLen = 0;
  char szExtra[64] = {};
};

namespace NLogic {

class ILoginEvents {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorLogin";
  // The SDK login ended; the behaviour raises the login-end notice with result and text.
  virtual void OnLoginEnd(int result, const std::string& text) = 0;
  virtual void OnNotifyClientCommand(int result, NOVA::CMsgPara* para) = 0;

protected:
  ~ILoginEvents() = default;
};

class IBankruptCareEvents {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorBankruptCare";
  virtual void OnNotifyClientCommand(int result, NOVA::CMsgPara* para) = 0;

protected:
  ~IBankruptCareEvents() = default;
};

class IOnlineNumEvents {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorOnlineNum";
  // (Re)starts the repeating refresh of the scenes' online counts.
  virtual void startRefreshTimer() = 0;
  virtual void OnSceneOnlineRsp(const std::vector<std::pair<uint32_t, uint32_t>>& scenes) = 0;

protected:
  ~IOnlineNumEvents() = default;
};

class IPlayerInfoEvents {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorPlayerInfo";
  virtual void QueryInfoBitFlag(int64_t queryFlag) = 0;
  virtual void OnFetchSelfInfo(int result, const std::string& nickname, int gender, const std::string& pictureUrl) = 0;

protected:
  ~IPlayerInfoEvents() = default;
};

class IItemEvents {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorItem";
  virtual void reqGetBuyLimitInfo() = 0;

protected:
  ~IItemEvents() = default;
};

class IConfigFileEvents {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorConfigFile";
  virtual void OnDownloadCfgEnd(uint16_t stuffId, bool saved, const std::string& fileName) = 0;

protected:
  ~IConfigFileEvents() = default;
};

class INetworkStateEvents {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorNetworkState";
  virtual void OnSvrReConnectStart(int svrKind) = 0;
  // True when the player was shown the network tips.
  virtual bool OnSvrReConnectEnd(int svrKind, bool success) = 0;
  // Raises the reconnect notice (room event 40018 with 3) unless already in that state.
  virtual void SendReConnectInfoToGame() = 0;

protected:
  ~INetworkStateEvents() = default;
};

class ILocalRecordEvents {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorLocalRecord";
  virtual void saveLastTime(const std::string& recordKey, int32_t time) = 0;

protected:
  ~ILocalRecordEvents() = default;
};

class IChatEvents {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorChat";
  virtual void OnTableChatMsg(const LMTableChatRecord& record) = 0;

protected:
  ~IChatEvents() = default;
};

class IOuterRoomEvents {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorOuterRoom";
  virtual void onEnterRoomFail(int code, const std::string& text) = 0;

protected:
  ~IOuterRoomEvents() = default;
};

}  // namespace NLogic
