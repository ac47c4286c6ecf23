// The SDK event handler's structure, the end of the SDK login, the login component's
// callbacks and the service callbacks.
#include <cstring>
#include <ctime>
#include <memory>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/NOVA/NovaEventHandler.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/GameSvrMsgParaBase/GameSvrMsgParaBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NewMsgPara/CSResult.h"
#include "sdk/UnknowMsgPara.h"

namespace {

constexpr const char* kNovaEventHandlerLoginAndConfigTag = "GAME";
constexpr const char* kLoginSdkTag = "NOVA";

const char* CodeText(int code) {
  const char* text = NOVA::getCSPacketErrorString(code);
  return text ? text : "";
}

std::string StringById(uint32_t id) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store && store->getOuterGameData() ? store->getOuterGameData()->getStringByID(id) : std::string();
}

}  // namespace

// ---------------------------------------------------------------- structure

void NovaEventHandler::Install() {
  NovaGameService::SetEventHandlerMaker(
      []() -> std::unique_ptr<INovaEventHandler> { return std::make_unique<NovaEventHandler>(); });
}

NovaEventHandler::NovaEventHandler() : m_pMyself(std::make_unique<GameSvr::GameSvrTlvPlayerInfo>()) {
  const int rc = m_pMyself->construct();
  if (rc != 0) LM_LOG(NOVA::LOG_DEBUG, "NRX_ERROR", "Halyard_NRX_TRACE... %s:%d\n", __FILE__, __LINE__);
}

NovaEventHandler::~NovaEventHandler() = default;

int16_t NovaEventHandler::getPlayerStatus() const { return m_pMyself->nPlayerStatus; }

// ---------------------------------------------------------------- server clock

NovaServerClock& NovaServerClock::Instance() {
  static NovaServerClock s_clock;
  return s_clock;
}

int32_t NovaServerClock::localNow() const {
  if (m_clock) return m_clock();
  // Calendar time through local broken-down time and back.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int32_t>(std::mktime(&local));
}

void NovaServerClock::update(int32_t serverTime) {
  m_nServerTime = serverTime;
  m_nLocalAtReceipt = localNow();
}

int32_t NovaServerClock::serverNow() {
  const int32_t now = localNow();
  m_nLastRead = now;
  const int64_t passed = static_cast<int64_t>(now) - m_nLocalAtReceipt;
  return passed >= 0 ? static_cast<int32_t>(m_nServerTime + passed) : m_nServerTime;
}

// ---------------------------------------------------------------- login

void NovaEventHandler::OnGameLoginEnd(int result) {
  LM_LOG(NOVA::LOG_DEBUG, kNovaEventHandlerLoginAndConfigTag, "OnGameLoginEnd");
  std::string text;
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (result != 0) {
    text = CodeText(result);
    LM_LOG(NOVA::LOG_ERROR, kLoginSdkTag, "OnGameLoginEnd error %d,%s", result, text.c_str());
    text = StringById(kLoginFailStringId) + " " + std::to_string(result);
  } else {
    LMDataManager* store = LMDataManager::GetInstancePtr();
    NOVA::LoginResult* account = facade ? facade->GetAccountInfo() : nullptr;
    if (store && store->getLoginInfoData() && account) {
      // The lobby's web pages and the activity centre read the web session key from here.
      store->getLoginInfoData()->m_uUin = account->dwUin;
      store->getLoginInfoData()->setPingoWebSkey(account->WebKey());
    }
    if (facade) {
      facade->requestAllConfigTables();
      facade->RequestSceneOnline(kSceneOnlineIntervalMs, nullptr);
    }
    NLogic::IOnlineNumEvents* onlineNum = nullptr;
    if (getBehavior(&onlineNum)) onlineNum->startRefreshTimer();
    if (facade) facade->RequestSyncSvrTime();
    LMFramework::LMEventParamBase login;
    login.nParam1 = 0;
    CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_LOCAL_LOGIN, &login);
    NLogic::IPlayerInfoEvents* playerInfo = nullptr;
    if (getBehavior(&playerInfo)) playerInfo->QueryInfoBitFlag(kLoginQueryFlag);
    NLogic::IItemEvents* item = nullptr;
    if (getBehavior(&item)) item->reqGetBuyLimitInfo();
    LMPlayerData* self = store ? store->GetSelfPlayer() : nullptr;
    if (self) {
      self->m_cViewChair = 0;
      if (account) {
        if (account->identity.cFirst & 0x80) self->m_nPingoVip = 1;
        if (account->identity.cSecond & 0x02) self->m_nPingoVip = 2;
      }
      std::memset(self->m_acLoginExtra, 0, sizeof self->m_acLoginExtra);
      if (account) {
        // The count is the record's own; bounded by both the field and the record's bytes.
        const auto held = static_cast<uint32_t>(account->identity.nLen);
        size_t n = held < sizeof self->m_acLoginExtra ? held : sizeof self->m_acLoginExtra;
        if (n > sizeof account->identity.data) n = sizeof account->identity.data;
        std::memcpy(self->m_acLoginExtra, account->identity.data, n);
      }
    }
    if (facade) facade->QueryLockStatus(nullptr);
  }
  NLogic::ILoginEvents* login = nullptr;
  if (getBehavior(&login)) login->OnLoginEnd(result, text);
}

void NovaEventHandler::OnFetchSelfInfo(int result, std::string nickname, int gender, std::string pictureUrl) {
  LM_LOG(result != 0 ? NOVA::LOG_ERROR : NOVA::LOG_INFO, kNovaEventHandlerLoginAndConfigTag,
         "NovaEventHandler::OnFetchSelfInfo");
  NLogic::IPlayerInfoEvents* playerInfo = nullptr;
  if (getBehavior(&playerInfo)) playerInfo->OnFetchSelfInfo(result, nickname, gender, pictureUrl);
}

void NovaEventHandler::AuthSuccess() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  facade->setPlatformForLogin(0);
  facade->setAccountTypeForLogin(0);
  facade->setSimulator(0);
  const int code = facade->LoginWithGameUin();
  if (code != 0) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = code;
    param.strParam1 = CodeText(code);
    CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_LOGIN_END_NOTICE, &param);
  }
}

void NovaEventHandler::AuthFailure(bool bReconnect, const std::string& strReason) {
  LM_LOG(NOVA::LOG_ERROR, kLoginSdkTag, "%s,bReconnect = %d, reason = %s", "NovaEventHandler::AuthFailure",
         bReconnect ? 1 : 0, strReason.c_str());
}

void NovaEventHandler::OnAuthUin(unsigned int uGameUin) {
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->setGameUin(static_cast<int32_t>(uGameUin));
}

void NovaEventHandler::OnAuthTicket(const char* pTicket, int nLength) {
  // A ticket too long for the facade is refused whole (the facade logs it and empties its
  // ticket), so the login fails plainly rather than sending a cut ticket.
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->setLoginTicket(pTicket, nLength);
}

void NovaEventHandler::OnAuthString(const char* pText, int nLength) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  facade->setLoginKey(pText && nLength > 0 ? std::string(pText, static_cast<size_t>(nLength)) : std::string());
}

// ---------------------------------------------------------------- service callbacks

void NovaEventHandler::OnResponseDownloadCfgEnd(int result, uint16_t stuffId, std::string fileName, bool saved) {
  if (result != 0) return;
  LM_LOG(NOVA::LOG_INFO, kNovaEventHandlerLoginAndConfigTag, "OnResponseDownloadCfgEnd ushStuffID:%d", stuffId);
  NLogic::IConfigFileEvents* config = nullptr;
  if (getBehavior(&config)) config->OnDownloadCfgEnd(stuffId, saved, fileName);
}

void NovaEventHandler::OnSceneOnline(const std::vector<std::pair<uint32_t, uint32_t>>& scenes, uint32_t sequence) {
  (void)sequence;
  NLogic::IOnlineNumEvents* onlineNum = nullptr;
  if (getBehavior(&onlineNum)) onlineNum->OnSceneOnlineRsp(scenes);
}

void NovaEventHandler::OnSvrReConnectStart(int svrKind) {
  NLogic::INetworkStateEvents* network = nullptr;
  if (getBehavior(&network)) network->OnSvrReConnectStart(svrKind);
}

void NovaEventHandler::OnSvrReConnectEnd(int svrKind, bool success) {
  NLogic::INetworkStateEvents* network = nullptr;
  if (getBehavior(&network)) network->OnSvrReConnectEnd(svrKind, success);
}

// The SDK ends a game-server reconnection here, never through OnSvrReConnectEnd: without this
// the table would neither show the failed reconnection's dialog nor hear that the server is back.
void NovaEventHandler::OnNetworkStatus(int svrKind, bool linkUp) { OnSvrReConnectEnd(svrKind, linkUp); }

void NovaEventHandler::OnNotifyClientCommand(int result, NOVA::CMsgPara* para) {
  NLogic::ILoginEvents* login = nullptr;
  if (getBehavior(&login)) login->OnNotifyClientCommand(result, para);
  NLogic::IBankruptCareEvents* bankruptCare = nullptr;
  if (getBehavior(&bankruptCare)) bankruptCare->OnNotifyClientCommand(result, para);
}

void NovaEventHandler::OnSynSvrTime(int result, uint32_t serverTime) {
  if (result != 0) return;
  NovaServerClock& clock = NovaServerClock::Instance();
  clock.update(static_cast<int32_t>(serverTime));
  NLogic::ILocalRecordEvents* localRecord = nullptr;
  if (getBehavior(&localRecord)) {
    localRecord->saveLastTime("onedayagolcl", clock.localNow());
    localRecord->saveLastTime("onedayagosvr", clock.serverNow());
  }
}

void NovaEventHandler::OnCgiRsp(int cgiId, uint32_t requestTag, bool success, int code, std::string body) {
  NovaMsgManager::GetInstance()->OnCgiRsp(cgiId, requestTag, success ? 1 : 0, code, body);
}

bool NovaEventHandler::OnTransparentMsgRsp(int result, const NOVA::CMsgHead* head, NOVA::CMsgPara* para) {
  NovaMsgManager::GetInstance()->OnRecvMsg(result, head, dynamic_cast<NOVA::CUnknowMsgPara*>(para));
  return true;
}
