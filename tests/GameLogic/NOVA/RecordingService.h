// A stand-in of the SDK service for the game service's tests: every operation is noted with its
// arguments in a call list and answers with the result set for its name (0 by default); the
// records it hands out are its own. Operations that carry bytes keep a copy of them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Data/UpdateInfo.h"
#include "sdk/NOVAService/NOVAService.h"
#include "sdk/NewMsgPara/NOVATLV.h"
#include "sdk/Transaction/Fakes/CallLog.h"
#include "sdk/Transaction/Msg.h"

namespace novatest {

// One extra as it was when the SDK got it.
struct SeenExtra {
  // Type 0, an empty value and a null address together stand for a null entry in the array handed
  // over.
  uint16_t type = 0;
  std::string value;
  // Kept for identity checks only; the type and value above are copies, so they stay readable
  // after the caller's extra is gone.
  const void* address = nullptr;
};

// Operations that return int pass on the result set for their name, while void operations drop it.
// The bool operations translate it, each in its own sense, so look at the comparison before
// setting a result. Pointers kept in the members are not owned here.
class RecordingService : public NOVA::INOVAService {
public:
  int Init(uint16_t gameId, bool forceLog, NOVA::INOVASnsEventHandler* sns, uint8_t combined, void* source) override {
    // The two pointers go in as plain addresses. The uint8_t is widened to int because it is a
    // character type and should be noted as a number.
    return Note("Init", gameId, forceLog, static_cast<void*>(sns), static_cast<int>(combined), source);
  }
  void UnInit() override { Note("UnInit"); }
  // Only notes the call: keyHandler and comHandler change through SetEventHandlers alone.
  void SetEventHandler(NOVA::INovaKeyEventHandler* key, NOVA::INovaComEventHandler* com) override {
    Note("SetEventHandler", static_cast<void*>(key), static_cast<void*>(com));
  }
  void SetEventHandlers(NOVA::INovaKeyEventHandler* key, NOVA::INovaComEventHandler* com,
                        NOVA::INOVASnsEventHandler* sns) override {
    // Notes just whether each handler was given, so the call text does not vary with addresses.
    // The key and com pointers are then kept for a test to raise events through; the sns handler
    // is not kept.
    Note("SetEventHandlers", key != nullptr, com != nullptr, sns != nullptr);
    keyHandler = key;
    comHandler = com;
  }
  void SetChannelId(int id) override { Note("SetChannelId", id); }
  void UpdateLoginSource(int source) override { Note("UpdateLoginSource", source); }
  void update() override { Note("update"); }
  int EnterInterrupt(uint64_t seconds) override { return Note("EnterInterrupt", seconds); }
  int LeaveInterrupt() override { return Note("LeaveInterrupt"); }
  // Here a nonzero result means true, so the default of 0 reads as a network that is not
  // interrupted.
  bool IsNetInterrupted() override { return Note("IsNetInterrupted") != 0; }
  // The comma operator drops the noted result; the cookie is empty whatever result is set.
  std::string GetHttpCookie() override { return Note("GetHttpCookie"), std::string(); }
  // The four record getters return references to the public members below and leave no entry in
  // the call list. A test fills a record directly, and anything written through the reference
  // lands in the same object.
  NOVA::LoginResult& QueryLoginResult() override { return loginResult; }
  NOVA::UserInfo& GetUserInfo() override { return userInfo; }
  NOVA::SvrAddrInfo& GetSvrAddrInfo() override { return svrAddr; }
  NOVA::UpdateInfo& GetUpdateInfo() override { return updateInfo; }
  std::string GetVersion() override { return "3.04.300"; }
  // Here 0 means true, the opposite of IsNetInterrupted. The caller's NetworkInfo is left as it
  // was even on success.
  bool GetNetworkInfo(NOVA::NetworkInfo&) override { return Note("GetNetworkInfo") == 0; }
  void BeginDiagnosis(int interval) override { Note("BeginDiagnosis", interval); }
  int EndDiagnosis() override { return Note("EndDiagnosis"); }
  int LoginWithGameUin(const std::string& account, int type, int simulator, uint32_t uin, const std::string& ticket,
                       const std::string& key, int interval) override {
    return Note("LoginWithGameUin", account, type, simulator, uin, ticket, key, interval);
  }
  int LoginWithToken(const std::string& account, int type, int simulator, const NOVA::PlatformAccountData& data,
                     int interval) override {
    // The account data is flattened into five separate arguments, so an expected call text lists
    // open id, access token, pay token, pf and pf key between simulator and interval.
    return Note("LoginWithToken", account, type, simulator, data.strOpenId, data.strAccessToken, data.strPayToken,
                data.strPf, data.strPfKey, interval);
  }
  int Login(const std::string& account, const std::string& key, int type, int simulator, int interval) override {
    return Note("Login", account, key, type, simulator, interval);
  }
  int CancelLogin() override { return Note("CancelLogin"); }
  int Logout(bool clear) override { return Note("Logout", clear); }
  void SetNickName(const std::string& name) override { Note("SetNickName", name); }
  // The sequence pointer itself is noted and nothing is written through it here, so a caller's
  // variable keeps its value. The other operations with a seq argument do the same.
  int ReqSceneOnline(int interval, uint32_t* seq) override { return Note("ReqSceneOnline", interval, seq); }
  int QueryLockStatus(uint32_t* seq) override { return Note("QueryLockStatus", seq); }
  int EnterRoomByQuick(uint32_t scene, int mode, int v1, int v2, int v3, void* extra, const char* data, int length,
                       int interval) override {
    // v3 is the number of extras in the array. They are copied into the extras member and do not
    // show in the call text.
    Keep(v3, extra);
    // The data is taken by length, so zero bytes inside it survive. Null data is noted as an empty
    // string, while length is still noted as passed: null with 5 gives an empty text followed by
    // 5.
    return Note("EnterRoomByQuick", scene, mode, v1, v2, v3, std::string(data ? data : "", data ? length : 0), length,
                interval);
  }
  int EnterRoomDirect(int svr, int room, int v1, int v2, int v3, void* extra, int interval) override {
    Keep(v3, extra);
    return Note("EnterRoomDirect", svr, room, v1, v2, v3, interval);
  }
  int CancelEnterRoom() override { return Note("CancelEnterRoom"); }
  int SendSitDown(NOVA::CMsgPara* para, int timeout, uint32_t* seq) override {
    // The order matters: lastPara is set before the hook runs, and the call is noted after it.
    // Operations the hook itself triggers therefore stand before SendSitDown in the list. The hook
    // is the place to read the para while the caller still holds it; later the pointer may dangle.
    lastPara = para;
    if (onSitDown) onSitDown(para);
    return Note("SendSitDown", timeout, seq);
  }
  int SendReady(int timeout, uint32_t* seq) override { return Note("SendReady", timeout, seq); }
  int SendStandUp(int timeout, uint32_t* seq) override { return Note("SendStandUp", timeout, seq); }
  int SendViewSeat(NOVA::CMsgPara* para, int timeout, uint32_t* seq) override {
    lastPara = para;
    return Note("SendViewSeat", timeout, seq);
  }
  int LeaveRoom() override { return Note("LeaveRoom"); }
  int RequestGameSvrInfo(int timeout, uint32_t* seq) override { return Note("RequestGameSvrInfo", timeout, seq); }
  void SendCgiRequest(int id, const std::string& url, const std::string& data, int type, int timeout, bool https,
                      uint32_t tag) override {
    // The tag is kept apart and missing from the call text, so tests can compare the whole text of
    // a request without knowing its tag.
    cgiTags.push_back(tag);
    Note("SendCgiRequest", id, url, data, type, timeout, https);
  }
  int SendTransparentMsg(NOVA::CMsg* msg, int timeout, uint32_t* seq) override {
    // The head is copied and the ownership flag read during the call, so both outlast the message;
    // lastPara is only a pointer. With a null message all three keep the values of the previous
    // send and the id is noted as -1.
    if (msg) {
      lastHead = msg->m_stHead;
      lastPara = msg->GetPara();
      lastOwned = msg->OwnsPara();
    }
    return Note("SendTransparentMsg", msg ? msg->m_stHead.shMsgID : -1, timeout, seq);
  }
  int RegisterTransparentNotifyMsgId(uint16_t id) override { return Note("RegisterTransparentNotifyMsgId", id); }
  int SendGameData(int length, const char* data) override {
    // Replaced on each send, and emptied by null data. The call text carries only the length, so
    // compare the bytes through this member.
    gameData.assign(data ? data : "", data ? static_cast<size_t>(length) : 0);
    return Note("SendGameData", length);
  }
  int SendGameDataEx(const char*, int flag) override { return Note("SendGameDataEx", flag); }
  int SendTableChat(int v1, int v2, const char* data, int length, int v5, int v6, uint32_t* seq, int v8) override {
    return Note("SendTableChat", v1, v2, std::string(data ? data : "", data ? length : 0), length, v5, v6, seq, v8);
  }
  int DownloadCfg(NOVA::CfgDownloadRequest r) override {
    // The request is noted field by field; its sequence pointer is noted as an address and not
    // written to.
    return Note("DownloadCfg", r.wStuffId, r.strFileName, r.nTimeoutMs, r.pSequenceOut);
  }
  void SendDailyRewardMission(uint32_t value) override { Note("SendDailyRewardMission", value); }
  void SendFeedBack(const std::string& content, const std::string& id, const std::string& ip, const std::string& info,
                    int value) override {
    Note("SendFeedBack", content, id, ip, info, value);
  }
  int RequestSyncSvrTime() override { return Note("RequestSyncSvrTime"); }
  int CheckUpdateInfo() override { return Note("CheckUpdateInfo"); }
  void ConfirmDownLoadApk() override { Note("ConfirmDownLoadApk"); }
  void ConfirmInstallApk(std::string t1, std::string t2) override { Note("ConfirmInstallApk", t1, t2); }
  void DownloadFullApk() override { Note("DownloadFullApk"); }
  void InstallFullApk(std::string t1, std::string t2) override { Note("InstallFullApk", t1, t2); }
  void DownloadResource(int index, const std::string& url, const std::string& path, const std::string& name,
                        int timeout) override {
    Note("DownloadResource", index, url, path, name, timeout);
  }
  void StartMonitor(int type, int id, const std::string& extra) override { Note("StartMonitor", type, id, extra); }
  void ReportMonitorFormat(int type, int id, int result, const char* extra, const char* text) override {
    // Null texts become empty strings first, since a std::string must not be built from a null
    // pointer.
    Note("ReportMonitorFormat", type, id, result, std::string(extra ? extra : ""), std::string(text ? text : ""));
  }
  void ReportMonitor(int type, int id, uint64_t cost, int value, int result, const std::string& t1,
                     const std::string& t2, const std::string& t3) override {
    Note("ReportMonitor", type, id, cost, value, result, t1, t2, t3);
  }
  int SendPluginMsg(NOVA::CMsg*, NOVA::IBaseTransaction*, int kind, int timeout, uint32_t* seq) override {
    // The message and the transaction are ignored: neither the call text nor the last* members
    // tell which ones were passed.
    return Note("SendPluginMsg", kind, timeout, seq);
  }
  int RegisterPluginNotifyMsgId(uint16_t id, NOVA::IBaseTransaction*) override {
    return Note("RegisterPluginNotifyMsgId", id);
  }
  // This and the next answer are fixed: they are not noted and no set result changes them.
  bool IsNetReachable() override { return true; }
  bool IsHeronSvrConnected() override { return true; }
  int BatchReportSns(const AppStatus::CBatchReportSnsClientInfo&) override { return Note("BatchReportSns"); }
  bool SetServerEnvironment(const std::string& path, bool reload) override {
    // As with GetNetworkInfo, the result 0 becomes true; set a nonzero result to make the change
    // of environment fail.
    return Note("SetServerEnvironment", path, reload) == 0;
  }
  int ResolveDomain(const std::string& domain, int*, int*, std::string&) override {
    // The three output arguments stay untouched, so a caller sees its own initial values even when
    // the result is 0.
    return Note("ResolveDomain", domain);
  }
  int ResolveDomainAsync(const NOVA::DnsResolveRequest&) override { return Note("ResolveDomainAsync"); }
  void SetHttpDnsEnabled(uint8_t enabled) override { Note("SetHttpDnsEnabled", static_cast<int>(enabled)); }
  void SetSocketReuseCheck(uint8_t enabled) override { Note("SetSocketReuseCheck", static_cast<int>(enabled)); }

  // The common path of the noted operations: the name is both the entry in the list and the key of
  // the result, so it must match the name a test sets a result for.
  template <class... Args>
  int Note(const std::string& op, const Args&... args) {
    return log.Note(op, args...);
  }

  // Entries read as name(arg,arg,...), with a bool as 0 or 1; tests compare them as whole strings.
  sdktest::CallLog log;
  NOVA::LoginResult loginResult;
  NOVA::UserInfo userInfo;
  NOVA::SvrAddrInfo svrAddr;
  NOVA::UpdateInfo updateInfo;
  NOVA::INovaKeyEventHandler* keyHandler = nullptr;
  NOVA::INovaComEventHandler* comHandler = nullptr;
  std::string gameData;
  std::vector<uint32_t> cgiTags;  // of every web request, in order
  std::vector<SeenExtra> extras;  // of the last room entry
  NOVA::CMsgPara* lastPara = nullptr;
  NOVA::CMsgHead lastHead;
  bool lastOwned = false;
  // Optional; when empty, SendSitDown skips it.
  std::function<void(NOVA::CMsgPara*)> onSitDown;

private:
  // The untyped argument is read as an array of count pointers to extras. Clearing first means a
  // room entry without extras leaves the list empty instead of showing those of the entry before.
  void Keep(int count, void* extra) {
    extras.clear();
    auto* const* array = static_cast<NOVAPARA::NOVATLV* const*>(extra);
    // A null array is passed over whatever the count says, and a count of zero or less copies
    // nothing.
    for (int i = 0; array != nullptr && i < count; ++i) {
      SeenExtra seen;
      seen.address = array[i];
      // A null element still adds a default entry, so positions match the caller's array: three
      // elements with a null in the middle give three entries.
      if (array[i] != nullptr) {
        seen.type = array[i]->type();
        seen.value.assign(array[i]->value() ? array[i]->value() : "", array[i]->length());
      }
      extras.push_back(seen);
    }
  }
};

}  // namespace novatest
