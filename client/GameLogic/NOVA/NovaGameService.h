// The one object through which the game logic, the UI and the launcher hand-over reach the SDK:
// it keeps the player's session values, owns the game side's SDK partners (the SDK event
// handler, the message channel and the login object), pumps the SDK once per frame, sends
// table messages and server message classes, logs in and enters rooms. Most operations pass
// one call to the SDK service and return its code unchanged. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/Base/LMSingleton.h"
#include "framework/Frame/GameServiceFacade.h"

class INovaEventHandler;
class NovaMatchHandler;

namespace Keygate {
class IKeygate;
}
namespace LMNOVAFacade {
class LMNOVAMsgChannel;
}
namespace NOVA {
class CMsg;
class CMsgPara;
class INOVAService;
struct LoginResult;
struct SvrAddrInfo;
struct UpdateInfo;
struct UserInfo;
}  // namespace NOVA
namespace NOVAPARA {
class NOVATLV;
}
namespace LogicServiceCommonRegister {
struct TInfo;
}
namespace MarloOlympicSvr {
struct TUserInfo;
}

class NovaGameService : public LMFramework::IGameServiceFacade, public LMSingleton<NovaGameService> {
public:
  // The launch channels of the platform's lobby (also the hand-over's default) and of the
  // social network; deployment values, set with setChannelNumbers.
  static constexpr int kDefaultLobbyChannel = 10001;
  static constexpr int kDefaultSocialChannel = 10002;
  // The developer switch file beside the executable, and its word for forced log output.
  static constexpr const char* kTestKeysFile = "ClientTestKeys.txt";
  static constexpr const char* kFillLogWord = "FillLog";
  // Table messages: the record's body room, the packed buffer, and the entry value of rooms.
  static constexpr int kTableBodyRoom = 1032;
  static constexpr int kTableBufferSize = 1040;
  static constexpr uint32_t kRoomEntryValue = 1607320;
  static constexpr int kTicketRoom = 512;
  static constexpr int kSitDownTimeoutMs = 30000;
  static constexpr int kConfigTimeoutMs = 8000;
  static constexpr uint16_t kClientTransInfoType = 20001;
  static constexpr int kClientTransInfoRoom = 1752;
  // Refusals of the facade itself: a table message it cannot pack, no SDK service.
  static constexpr int kBadTableMsg = 123070025;
  static constexpr int kNoService = 123070030;

  using EventHandlerMaker = std::function<std::unique_ptr<INovaEventHandler>()>;
  using LoginObjectMaker = std::function<Keygate::IKeygate*()>;
  // The SDK event handler the set-up makes (none without a maker), and the maker of the login
  // object (the login component's factory by default).
  static void SetEventHandlerMaker(EventHandlerMaker maker);
  static void SetLoginObjectMaker(LoginObjectMaker maker);

  // All texts empty, the numbers as documented, no partners yet. pService: the SDK service
  // to use; null for the SDK's own.
  explicit NovaGameService(NOVA::INOVAService* pService = nullptr);
  // Shuts down first when that has not happened; then the event handler goes.
  ~NovaGameService() override;

  // Reads the developer switches, starts the SDK, makes and registers the event handler, the
  // message channel and the login object. True.
  bool init();
  // Stops the SDK and releases the channel and the login object; once.
  void shutdown() override;

  // The frame's interface.
  void setup() override { init(); }
  void setLaunchParam1(const std::string& text) override { setOpenId(text); }
  void setLaunchParam2(const std::string& text) override { setOpenKey(text); }
  void setPlatformString(const std::string& text) override { setPf(text); }
  void setPlatformId(unsigned int id) override { setPlatformId(static_cast<int>(id)); }

  // Operations in their fixed order.
  // Held table messages, the SDK's own pump, then the login object's events.
  void update() override;
  // The 64-bit seconds until the close as two halves, low first.
  virtual int EnterNetInterrupt(uint32_t uSecondsLow, uint32_t uSecondsHigh);
  virtual int LeaveNetInterrupt();
  virtual bool IsNetInterrupted();
  virtual NOVA::LoginResult* GetAccountInfo();
  virtual NOVA::UserInfo* GetUserInfo();
  virtual NOVA::SvrAddrInfo* GetSessionRecord();
  virtual NOVA::UpdateInfo* GetExtraRecord();
  virtual std::string GetVersionText();
  // Over HTTP, or over the directory-server connection where the configuration moves the CGI.
  // A request given a tag goes over HTTP, whose reply hands the tag back.
  virtual void SendCgiRequest(int nCgiId, const std::string& strUrl, const std::string& strData, int nRequestType,
                              int nTimeoutSec, int nHttpsCompatible, uint32_t uRequestTag = 0);
  // Packs the table message (event number 0) and sends it; a body above 1032 bytes is refused
  // with 123070025 and nothing sent.
  virtual int SendGameMsg(int32_t nMsgType, const char* pBody, int32_t nSize);
  virtual int SendGameDataEx(const char* pData, int nFlag);
  virtual int SendChatMsg(int nValue1, int nValue2, const char* pText, int nLength, int nValue5, int nTimeout,
                          int nValue7);
  // Sent by message id: 15800 to 15899 and 7601 to the game server, 20400 to 20499 refused,
  // the rest to the directory server.
  virtual int SendMsg(NOVA::CMsg* pMsg, int nTimeoutMs, uint32_t* pSequenceOut);
  virtual int RegisterNotifyMsgId(int nMsgId);
  virtual int LoginWithToken();
  virtual int CancelLogin();
  virtual int Logout();
  virtual bool LoginWithPassword(const std::string& strAccount, const std::string& strPassword);
  virtual int LoginWithGameUin();
  virtual int QueryLockStatus(uint32_t* pSequenceOut);
  // Both entries add the client-information extra after the caller's, whose extras stay the
  // caller's; extras with a null array count as none.
  virtual int EnterRoomByQuick(uint32_t uSceneId, int nRecommendMode, uint16_t wExtraCount,
                               NOVAPARA::NOVATLV* const* ppExtras, const char* pTransData, int nTransLength,
                               int nIntervalMs);
  virtual int EnterRoomDirect(int16_t nSvrId, int16_t nRoomId, uint16_t wExtraCount, NOVAPARA::NOVATLV* const* ppExtras,
                              int nIntervalMs);
  virtual int LeaveRoom(int nUnused = 0);
  virtual int CancelEnterRoom();
  virtual int RequestSitDown(int nUnused1 = 0, int nUnused2 = 0);
  virtual int RequestReady();
  virtual int RequestStandUp();
  virtual int SendGameSvrPara(NOVA::CMsgPara* pPara);
  // Sends nothing.
  virtual int RequestViewSeat(int nUnused = 0);
  virtual int RequestGameSvrInfo(int nTimeoutMs, uint32_t* pSequenceOut);
  virtual int RequestDownloadCfg(uint16_t wTableId, const std::string& strName, int nTimeoutMs, uint32_t* pSequenceOut);
  virtual int RequestSceneOnline(int nIntervalMs, uint32_t* pSequenceOut);
  virtual void SendDailyRewardMission(uint32_t uValue);
  virtual void SendFeedBack(const std::string& strContent, const std::string& strFeedbackId, const std::string& strIp,
                            const std::string& strInfo, int nTimeout);
  virtual int RequestSyncSvrTime();
  virtual int CheckUpdateInfo();
  virtual void ConfirmDownLoadApk();
  virtual void ConfirmInstallApk(const std::string& strText);
  virtual void StartMonitor(int nType, int nId, const std::string& strExtra);
  virtual void ReportMonitor(int nType, int nId, int nResult, const char* pExtra, const char* pText);
  // Match requests through the match plug-in, with its default time-out; its result. The
  // session and rank requests carry the match handler's session (-1 without a handler).
  virtual int SynMatchPlayerInfo();
  virtual int EnrollMatch();
  virtual int CancelEnrollMatch();
  virtual int RequestMatchSession(int nValue);
  virtual int GetPlayerRankInfo(int nUnused, int nParam1, int nParam2);
  virtual int RequestChallengeHistoryInfo(uint32_t dwUin);
  // The match server's requests carry the player's header (stUserInfo).
  virtual int RequestFetchMatchList(int iSeriesId, int iGameId);
  virtual int RequestFetchSeriesList(int iMatchId, int iSeriesId, int iGameId, int iIsOb);
  virtual int RequestFetchSeriesDetail(int iSeriesId, int iGameId);
  virtual int RequestGetGameRank(int iSeriesId, int iGameId, int iStart, int iNum);
  virtual int RequestJoinGame(int iSeriesId, int iGameId, int iIsCheckJoinTime);
  virtual int RequestStartGame(int iSeriesId, int iGameId, int8_t chObFlag);
  virtual int RequestGetMarquee(int iMatchId);
  // Of the registration record only the name, identity number, phone, mail and address go.
  virtual int RequestRegisterTicket(const LogicServiceCommonRegister::TInfo& info, int iMatchId, int iSeriesId,
                                    int iGameId);
  virtual int getAccountTypeForLogin() const { return m_nLoginAccountType; }
  virtual void setOpenId(std::string strValue) { m_strOpenId = std::move(strValue); }
  virtual std::string getOpenId() const { return m_strOpenId; }
  virtual void setAppId(std::string strValue) { m_strAppId = std::move(strValue); }
  virtual std::string getAppId() const { return m_strAppId; }
  virtual void setOpenKey(std::string strValue) { m_strOpenKey = std::move(strValue); }
  virtual std::string getOpenKey() const { return m_strOpenKey; }
  virtual void setPf(std::string strValue) { m_strPf = std::move(strValue); }
  virtual std::string getPf() const { return m_strPf; }
  virtual void setPfKey(std::string strValue) { m_strPfKey = std::move(strValue); }
  virtual std::string getPfKey() const { return m_strPfKey; }
  virtual void setPayToken(std::string strValue) {
    m_strPayToken = std::move(strValue);
    m_bPayTokenStandsIn = false;
  }
  virtual std::string getPayToken() const { return m_strPayToken; }
  virtual void setAccountTypeForLogin(int nValue) { m_nLoginAccountType = nValue; }
  virtual void setPlatformForLogin(int nValue) { m_nLoginPlatform = nValue; }
  virtual int getPlatformForLogin() const { return m_nLoginPlatform; }
  virtual void setSimulator(int nValue) { m_nSimulator = nValue; }
  virtual int getSimulator() const { return m_nSimulator; }
  virtual void setPlatformId(int nValue) { m_nPlatformId = nValue; }
  virtual int getPlatformId() const { return m_nPlatformId; }

  // Wraps the para (not owned) in a message: sequence -1, flag bytes 0 and nFlag, both 16-bit
  // head fields -1. The third value is not used.
  int SendMsgPara(uint16_t wMsgId, uint16_t wMsgType, int32_t nUnused, uint8_t cFlag, NOVA::CMsgPara* pPara,
                  int nTimeoutMs, uint32_t* pSequenceOut);
  // Every configuration table in the servers' order, then the binary tables they feed.
  void requestAllConfigTables();
  // The SDK's current HTTP cookie; empty without a service.
  std::string getHttpCookie() const;

  // Account values of the SDK's records.
  int getAccountType();
  uint32_t getUserNumber();
  int getClientType();
  // The endpoint of the account: the second copy for account types 1 and 3, else the first.
  std::string getCgiBaseUrl();
  std::string getPayCgiBaseUrl();
  std::string getUploadUrl();
  bool isLumoraPlatform() const { return m_nPlatformId == m_nLobbyChannel; }
  bool isPavilionPlatform() const { return m_nPlatformId == m_nSocialChannel; }
  void setChannelNumbers(int nLobbyChannel, int nSocialChannel);
  // The event handler's player status; -1 without a handler.
  int getPlayerStatus() const;
  // The room-entry extra 20001 carrying the own player's rank tier and head frame.
  static std::unique_ptr<NOVAPARA::NOVATLV> generateClientTransInfo();

  // Written by the authentication callbacks. A ticket above 512 bytes is refused: the ticket
  // is emptied and false returned.
  void setGameUin(int32_t nGameUin) { m_nGameUin = nGameUin; }
  int32_t getGameUin() const { return m_nGameUin; }
  void setLoginKey(std::string strKey) { m_strLoginKey = std::move(strKey); }
  bool setLoginTicket(const char* pTicket, int nLength);
  std::string getLoginTicket() const { return std::string(m_szTicket, static_cast<size_t>(m_nTicketLen)); }

  // Whether "ClientTestKeys.txt" turned the forced log output on at the set-up.
  bool isFillLog() const { return m_bFillLog; }
  // The first word of a switch file holds the word, among others split at ",".
  static bool ReadFillLogSwitch(const std::string& path);
  // Whether the first word of the switch file at `path` lists `key` as one of its pieces split
  // at "," (exactly, case-sensitive; empty pieces are skipped). False when the file is missing.
  static bool SwitchFileHasKey(const std::string& path, const std::string& key);

  INovaEventHandler* getEventHandler() const { return m_pEventHandler.get(); }
  LMNOVAFacade::LMNOVAMsgChannel* getMsgChannel() const { return m_pMsgChannel.get(); }
  Keygate::IKeygate* getLoginObject() const { return m_pLoginObject; }
  NovaMatchHandler* getMatchHandler() const { return m_pMatchHandler.get(); }
  // The match server's client ability: 19 for account type 3, else 279.
  int clientAbility();

private:
  // The match server's header of the player.
  void fillUserInfo(MarloOlympicSvr::TUserInfo& user);
  // The service given, else the SDK's; null once the SDK has shut down.
  NOVA::INOVAService* service() const;
  void sendCgiOverHttp(int nCgiId, const std::string& strUrl, const std::string& strData, int nRequestType,
                       int nTimeoutSec, int nHttpsCompatible, uint32_t uRequestTag);
  // A pay token that was given stays; otherwise the login's key stands in for it.
  void standInPayToken(const std::string& strKey);
  // The extras handed on: the caller's (none for a null array) and the client information.
  int enterRoom(uint16_t wExtraCount, NOVAPARA::NOVATLV* const* ppExtras,
                const std::function<int(uint16_t, NOVAPARA::NOVATLV**)>& enter);

  std::string m_strOpenId;
  std::string m_strAppId;
  std::string m_strOpenKey;
  std::string m_strPf;
  std::string m_strPfKey;
  std::string m_strPayToken;
  // The pay token is the login's own key standing in for the one nobody gave: it belongs to
  // that login's session alone.
  bool m_bPayTokenStandsIn = false;
  int32_t m_nLoginAccountType = -1;
  int32_t m_nLoginPlatform = 0;
  int32_t m_nSimulator = 0;
  int32_t m_nPlatformId = 0;
  std::string m_strLoginKey;
  int32_t m_nTicketLen = 0;
  char m_szTicket[kTicketRoom] = {};
  int32_t m_nGameUin = 0;
  std::unique_ptr<INovaEventHandler> m_pEventHandler;
  std::unique_ptr<LMNOVAFacade::LMNOVAMsgChannel> m_pMsgChannel;
  std::unique_ptr<NovaMatchHandler> m_pMatchHandler;
  Keygate::IKeygate* m_pLoginObject = nullptr;  // given back with Release(1)

  NOVA::INOVAService* m_pService;
  int m_nLobbyChannel = kDefaultLobbyChannel;
  int m_nSocialChannel = kDefaultSocialChannel;
  bool m_bFillLog = false;
  bool m_bStarted = false;
};
