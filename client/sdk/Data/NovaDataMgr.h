// The SDK's one shared record: account and login state, the room, the addresses and time-outs
// of the servers and web services, the SDK configuration files and the switches read from them.
// Main thread only; users read and write the fields directly.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "sdk/Data/EnterRoomData.h"
#include "sdk/Data/StuffHashData.h"
#include "sdk/Data/UpdateInfo.h"
#include "sdk/Data/VireoServerData.h"
#include "sdk/Log/LogConfigInfo.h"
#include "sdk/NOVASingleton.h"

namespace NOVA {

// Current connection targets of the directory and game servers.
struct SvrAddrInfo {
  std::string strHeronIp;
  uint16_t wHeronPort = 0;
  uint8_t cHeronConnectSource = 0;
  std::string strHeronConnectNote;
  std::string strGameSvrIp;
  uint16_t wGameSvrPort = 0;
  uint8_t cGameConnectSource = 0;
  std::string strGameConnectNote;
};

// Login stage of the user information: the login to the directory (hall) server. Directory
// requests other than forced ones go out only once it is logged in.
enum EHallStatus : int32_t {
  HALL_LOGGED_OUT = 1,
  HALL_LOGGING_IN = 2,
  HALL_LOGGED_IN = 3,
};

// Room status of the user information: the player's room on the game server. 0 until the first
// room entry; every status from ROOM_IN_ROOM up counts as in a room (game data may be sent).
enum ERoomStatus : int32_t {
  ROOM_NOT_IN_ROOM = 1,
  ROOM_LEAVING = 2,
  ROOM_ENTERING = 3,
  ROOM_IN_ROOM = 4,
  ROOM_IN_GAME = 5,  // in a room once its game started (room event 5), back to 4 when it ends
};

struct UserInfo {
  std::string strAccount;
  uint16_t wGameId = 0;
  uint32_t dwSceneId = 0;
  uint32_t dwSecondSceneId = 0;
  int16_t nGameSvrId = -1;
  int16_t nRoomId = -1;
  int16_t nRoomValue1 = -1;
  int16_t nRoomValue2 = -1;
  int32_t nTableId = -1;
  int16_t nSeatId = -1;
  uint32_t dwRoomValue = 0;
  std::string strChannelId = "0";
  uint32_t dwClientType = 0;
  int32_t nRoomStatus = 0;                // ERoomStatus
  int32_t nLoginStage = HALL_LOGGED_OUT;  // EHallStatus
  int32_t nLatency1 = 0;
  int32_t nLatency2 = 0;
  int32_t nNetworkType = 5;  // 0 is unreachable
  uint8_t bHttps = 0;
  std::string strPingoServiceUrl;
  std::string strNtServiceUrl;
  std::string strPingoLoginUrl;
  std::string strNtLoginUrl;
  std::string strPingoPurchaseUrl;
  std::string strNtPurchaseUrl;
  std::string strPingoFeedbackUrl;
  std::string strNtFeedbackUrl;
  uint8_t bZeroConfig = 1;  // one combined configuration file
  std::string strConfigPaths[5];
  std::string strKey;
  uint8_t bSocketReuseCheck = 0;
  // Scheme and host, without a trailing slash, of the login web services (the Pingo and the
  // Chirp families, key download included) and of the two profile services. Settings.
  std::string strPingoLoginHost;
  std::string strNtLoginHost;
  std::string strPingoProfileHost;
  std::string strNtProfileHost;

  UserInfo();
  // Back to the defaults of the fields that logging out forgets (scene, room, table, seat,
  // channel, room status, login stage, HTTPS switch, key text).
  void Reset();
};

struct SelfProfile {
  std::string strNickName;
  char cSex = 'N';
  std::string strAvatar;
  uint8_t reserved[34] = {};
  int32_t nValue = 0;
  std::string strText;
  // Membership values of a Pingo account's profile.
  int32_t saffron_vip = 0;
  int32_t saffron_year_vip = 0;
  int32_t saffron_vip_level = 0;
};

// The identity data of a safe-login reply: its first two decoded bytes, the decoded bytes
// (at most 19, the last one copied set to zero) and the "custom" text.
struct IdentityRecord {
  uint8_t cFirst = 0;
  uint8_t cSecond = 0;
  uint8_t data[20] = {};
  int32_t nLen = 0;
  std::string strCustom;
};

struct LoginResult {
  int32_t nAccountType = -1;
  int32_t nLoginSource = 0;
  int32_t nDialogId = -1;  // -1: none
  int32_t nResultCode = -1;
  std::string strResultText = "操作失败";
  uint32_t dwUin = 0;
  // Open id, access token, pf, pf key, pay token, packet key, the received skey text, web
  // key, random key; the packet key goes to the connections' settings.
  std::string strAccountTexts[9];
  // The session key.
  int32_t nConnKeyLen = 0;
  uint8_t connKey[512] = {};
  IdentityRecord identity;
  // An account value reported to the directory server beside the identity kind; 0 unless
  // the account data handed over at login sets it.
  int32_t nAccountValue = 0;
  uint8_t cIdentityKind = 0;  // bits 2 to 5 of the identity data's second byte
  SelfProfile profile;
  int32_t nStatus1 = 0;
  int32_t nStatus2 = 0;
  uint8_t bSafeLoginFinished = 0;

  void Reset() { *this = LoginResult(); }
  // Forgets the account of a login: everything but the received skey text, the profile and
  // the two status values.
  void ResetPlayerBaseInfo();

  std::string& OpenId() { return strAccountTexts[0]; }
  std::string& AccessToken() { return strAccountTexts[1]; }
  std::string& Pf() { return strAccountTexts[2]; }
  std::string& PfKey() { return strAccountTexts[3]; }
  std::string& PayToken() { return strAccountTexts[4]; }
  std::string& PacketKey() { return strAccountTexts[5]; }
  std::string& ReceivedSkey() { return strAccountTexts[6]; }
  std::string& WebKey() { return strAccountTexts[7]; }
  std::string& RandomKey() { return strAccountTexts[8]; }
};

struct SvrConfigInfo {
  std::string strGameGatewayHost;
  uint16_t wGameGatewayPort = 443;
  std::map<int, std::list<SvrAddress>> pingoHeronAddrs;
  SvrAddress pingoHeronDomain;
  std::map<int, std::list<SvrAddress>> ntHeronAddrs;
  SvrAddress ntHeronDomain;
  uint16_t wCarrierHint = 0;
  uint32_t dwHeronRetryCount = 4;
  uint32_t dwHeronTimeout = 6000;
  uint32_t dwHeronHelloInterval = 30000;
  uint32_t dwHeronHelloTimeout = 6000;
  uint32_t dwHeronProtocolTimeout = 8000;
  std::map<int16_t, GameSvrRecord> gameSvrs;
  int32_t nGameSvrCount = 0;
  int32_t nGameSvrRetryLimit = 4;
  uint32_t dwGameTimeout = 8000;
  uint32_t dwGameHelloInterval = 2000;
  uint32_t dwGameProtocolTimeout = 8000;
  uint32_t dwSitDownTimeout = 30000;
  uint32_t dwLeaveRoomTimeout = 3000;
  // How long the game server keeps the seat of a player whose link was lost; the room login is
  // tried again within it (0: never).
  uint32_t dwSeatKeepSpan = 60000;
  std::string strReportHost;
  uint16_t wReportPort = 443;
  std::string strReportUploadUrl;
  int32_t nReportRetryCount = 4;
  uint32_t dwReportTimeout = 6000;
  uint32_t dwSdkLoginTimeout = 60000;
  uint32_t dwEnterRoomTimeout = 15000;
  uint32_t dwConnectInterval = 1000;
  // Reconnect pacing of the directory and report connections: the retry count starts again
  // only after a link stayed up this long; retry n waits first * 2^(n-1) up to the ceiling,
  // each wait moved by up to the jitter (percent) either way; the first retry goes at once.
  uint32_t dwStableLinkMs = 10000;
  uint32_t dwReconnectFirstDelayMs = 1000;
  uint32_t dwReconnectCeilingMs = 30000;
  uint32_t dwReconnectJitterPct = 20;
  std::string strNtFirstRegUrl;
  std::string strPingoFirstRegUrl;
  uint32_t dwWebConnectTimeoutSec = 15;
  uint32_t dwWebRwTimeoutSec = 30;
  uint8_t bPingoFirstReg = 1;
  uint8_t bNtFirstReg = 1;

  SvrConfigInfo();
  // Back to the defaults of the marked fields (gateway, carrier hint, retries, the directory
  // and game time-outs and intervals, game-server count and retry limit, report retries).
  void Reset();
};

struct ReportItem {
  int32_t nSuccessRate = 10000;  // out of 10000
  int32_t nFailureRate = 10000;
  uint8_t bImmediate = 0;
};

struct DataReportConfig {
  uint32_t dwReportInterval = 30000;
  int32_t nMaxReportCount = 50;
  ReportItem defaultItem;
  std::map<int, ReportItem> events;
};

struct BatchSnsReportConfig {
  int32_t nModulus = 100;
  int32_t nRemainder = 0;
  int32_t nMaxBatch = 100;
  uint8_t bReportWhileInterrupted = 0;
  uint32_t dwFlushInterval = 0;
};

struct RecvBuffer {
  int32_t values[4] = {};
};

class CNovaDataMgr : public NOVASingleton<CNovaDataMgr> {
public:
  CNovaDataMgr();
  ~CNovaDataMgr() override;

  SvrAddrInfo m_svrAddr;
  UserInfo m_userInfo;
  LoginResult m_loginResult;
  SvrConfigInfo m_svrConfig;
  CStuffHashData m_stuffHash;
  // Shared with the logging threads, which keep reading it while a store is rebuilt.
  std::shared_ptr<CLogConfigInfo> m_pLogConfig;
  UpdateInfo m_updateInfo;
  DataReportConfig m_dataReport;
  BatchSnsReportConfig m_batchSns;
  CEnterRoomData m_enterRoom;
  CVireoServerData m_vireoData;
  uint8_t m_bHttpDns = 0;
  std::unique_ptr<RecvBuffer> m_pRecvBuffer;
  // The configuration's intervals; 0 (an element without its "frequency") is no period, and
  // the timers that take them then use the defaults.
  static constexpr uint32_t kDefaultConfigUpdateIntervalMs = 1800000;
  static constexpr uint32_t kDefaultSvrInfoSyncIntervalMs = 60000;
  uint32_t m_dwConfigUpdateInterval = kDefaultConfigUpdateIntervalMs;
  uint32_t m_dwSvrInfoSyncInterval = kDefaultSvrInfoSyncIntervalMs;
  // Server clock minus local clock in milliseconds, kept by SetSvrTimeOffset.
  int64_t m_llSvrTimeOffsetMs = 0;
  // Key of the scrambled log export (16 bytes: the text and zero padding). A setting rather
  // than a constant in the code, so a build or a configuration can replace it.
  std::string m_strLogExportKey = "plumtreeorchard";
  // Signing key of the cheat report agreed with the report service (12 characters). A
  // setting like the export key; never written to the log.
  std::string m_strCheatReportSignKey = "quernsignkey";
};

}  // namespace NOVA
