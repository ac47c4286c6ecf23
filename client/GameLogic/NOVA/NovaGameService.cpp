// The game service facade.
#include "GameLogic/NOVA/NovaGameService.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/NOVA/BehaviorSeams.h"
#include "GameLogic/NOVA/HttpToCsProtocol.h"
#include "GameLogic/NOVA/LarkMatches.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "GameLogic/NOVA/NovaEventHandlerBase.h"
#include "GameLogic/NOVA/NovaMatchHandler.h"
#include "GameLogic/Protocol/LMGameTlv.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "gen/GameLogic/GameSvrMsgParaBase/GameSvrMsgParaBase.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "gen/GameLogic/GameSvrMatchPara/GameSvrMatchPara.h"
#include "gen/GameLogic/LogicServiceCommonRegister/MRCommonRegisterMsgPara.h"
#include "gen/GameLogic/LogicSvc_ChallengeHistoryInfo/ChallengeHistoryInfoMsgPara.h"
#include "gen/GameLogic/MarloOlympicSvr/OlympicSvrMsgPara.h"
#include "platform/Keygate.h"
#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NOVAService.h"
#include "sdk/NewMsgPara/NOVATLV.h"
#include "sdk/Transaction/Msg.h"

namespace {

constexpr const char* kNovaGameServiceTag = "GAME";

NovaGameService::EventHandlerMaker& HandlerMaker() {
  static NovaGameService::EventHandlerMaker s_maker;
  return s_maker;
}

NovaGameService::LoginObjectMaker& LoginMaker() {
  static NovaGameService::LoginObjectMaker s_maker;
  return s_maker;
}

static_assert(sizeof(GameSvr::TableCmdBody) == NovaGameService::kTableBodyRoom, "the command body's room");

// The configuration tables in the order the servers expect them.
struct ConfigTable {
  uint16_t wId;
  const char* szName;
};
const ConfigTable kConfigTables[] = {
    {601, "Config\\Avatar_levelup_OL"},
    {628, "Config\\Items_OL"},
    {630, "Config\\Shop_OL"},
    {136, "Config\\MissionSysConfig_OL.ini"},
    {632, "Config\\FightCommonConfig_OL.ini"},
    {633, "Config\\CommonInfo_OL.ini"},
    {608, "Config\\GlobalLevelExp_OL.ini"},
    {621, "Config\\ShopUI_OL.ini"},
    {635, "Config\\StringInfo_OL.ini"},
    {624, "Config\\BagUI_OL.ini"},
    {623, "Config\\DailySignInReward_OL.ini"},
    {636, "Config\\NewbieGiftBagClient_OL.ini"},
    {629, "Config\\SceneInfo_OL.ini"},
    {643, "Config\\SessionRoomCfgNew_OL.ini"},
    {641, "Config\\Tips_OL.ini"},
    {10041, "Config\\TopCurrency_OL.ini"},
    {703, "Config\\ExchangeConfigSvr.260_OL"},
    {684, "bincfg\\ChatEmojCfg_pc.bin"},
    {685, "bincfg\\ChatVoiceCfg_pc.bin"},
    {738, "bincfg\\ChatVoiceDoubleKeyCfg.bin"},
    {680, "bincfg\\InteractiveEmojCfg_pc.bin"},
    {698, "bincfg\\WeekRechargeMission_pc.bin"},
    {699, "bincfg\\ExplanationCfg.bin"},
    {700, "bincfg\\ExplanationParagraphCfg.bin"},
    {709, "bincfg\\MarqueeCfg.bin"},
    {701, "Config\\WelfareExchange_Detail_OL.ini"},
    {702, "Config\\Welfare_OL.ini"},
    {708, "bincfg\\VerUpdateIllustration.bin"},
    {727, "bincfg\\FighterDuanCfg.bin"},
    {728, "bincfg\\FighterDuanRewardCfg.bin"},
    {730, "bincfg\\FighterDisplay.bin"},
    {743, "bincfg\\FighterStrategy.bin"},
    {744, "bincfg\\AvatarCfg_pc.bin"},
    {740, "Config\\AvatarExchangeConfigSvr_OL"},
    {726, "bincfg\\Cassia_pc.bin"},
    {735, "bincfg\\AvatarSkillCfg.bin"},
};

// Which binary table each downloaded ".bin" table feeds.
const std::pair<uint16_t, int> kBinaryTables[] = {
    {685, 2}, {738, 3},  {684, 1},  {680, 4},  {698, 5},  {699, 6},  {700, 7},  {709, 9},
    {708, 8}, {727, 10}, {728, 11}, {730, 12}, {735, 14}, {743, 15}, {744, 13}, {726, 16},
};

// Account types 1 and 3 use the second copy of each endpoint.
bool UsesSecondEndpoints(int accountType) { return accountType == 1 || accountType == 3; }

// The own player: the first seat, or the store's default player when there is none.
LMPlayerData* SelfPlayer() { return LMDataManager::GetInstancePtr()->GetSelfPlayer(); }

int32_t StoreGameId() { return LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID; }

// A text with its 16-bit length in front, cut to the field's room.
template <size_t N>
void CopyText(int16_t& length, char (&field)[N], const std::string& text) {
  const size_t n = std::min(text.size(), N);
  if (n > 0) std::memcpy(field, text.data(), n);
  length = static_cast<int16_t>(n);
}

// Bytes of the caller's record with their length, bounded by both fields.
template <size_t N>
void CopyBytes(int16_t& length, char (&field)[N], int16_t sourceLength, const char (&source)[N]) {
  const int n = std::max(0, std::min<int>(sourceLength, static_cast<int>(N)));
  std::memcpy(field, source, static_cast<size_t>(n));
  length = static_cast<int16_t>(n);
}

PluginLarkMatches::PlgLarkMatches* Matches() { return PluginLarkMatches::PlgLarkMatches::GetInstance(); }

// A plug-in request; without the plug-in (the SDK has shut down) nothing is sent.
template <class F>
int CallMatches(F&& request) {
  PluginLarkMatches::PlgLarkMatches* matches = Matches();
  return matches ? request(*matches) : NovaGameService::kNoService;
}

}  // namespace

void NovaGameService::SetEventHandlerMaker(EventHandlerMaker maker) { HandlerMaker() = std::move(maker); }

void NovaGameService::SetLoginObjectMaker(LoginObjectMaker maker) { LoginMaker() = std::move(maker); }

NovaGameService::NovaGameService(NOVA::INOVAService* pService) : m_pService(pService) {}

NovaGameService::~NovaGameService() {
  shutdown();
  // The SDK no longer holds the handler once it has shut down.
  m_pEventHandler.reset();
}

NOVA::INOVAService* NovaGameService::service() const {
  return m_pService ? m_pService : NOVA::NOVAService::GetInstance();
}

bool NovaGameService::ReadFillLogSwitch(const std::string& path) { return SwitchFileHasKey(path, kFillLogWord); }

bool NovaGameService::SwitchFileHasKey(const std::string& path, const std::string& key) {
  FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return false;
  // The first word only, cut to the buffer: a longer word is read as its first 259 characters.
  char word[260] = {0};
  const int read = std::fscanf(file, "%259s", word);
  std::fclose(file);
  if (read != 1) return false;
  const std::string text = word;
  size_t begin = 0;
  while (begin <= text.size()) {
    size_t end = text.find(',', begin);
    if (end == std::string::npos) end = text.size();
    if (end > begin && text.compare(begin, end - begin, key) == 0) return true;
    begin = end + 1;
  }
  return false;
}

bool NovaGameService::init() {
  // A second set-up would start the SDK again and lose the login object.
  if (m_bStarted) return true;
  m_bFillLog = ReadFillLogSwitch(lm::ProgramDir() + kTestKeysFile);
  NOVA::INOVAService* sdk = service();
  const auto gameId = static_cast<uint16_t>(LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID);
  if (sdk) sdk->Init(gameId, m_bFillLog, nullptr, 1, nullptr);
  m_bStarted = true;
  if (!m_pEventHandler && HandlerMaker()) m_pEventHandler = HandlerMaker()();
  if (sdk) sdk->SetEventHandlers(m_pEventHandler.get(), m_pEventHandler.get(), m_pEventHandler.get());
  m_pMsgChannel = std::make_unique<LMNOVAFacade::LMNOVAMsgChannel>();
  m_pMatchHandler = std::make_unique<NovaMatchHandler>(-1);
  if (PluginLarkMatches::PlgLarkMatches* matches = Matches()) matches->Init(sdk, m_pMatchHandler.get());
  m_pLoginObject = LoginMaker() ? LoginMaker()() : Keygate::CreateKeygateInstance();
  if (m_pLoginObject) m_pLoginObject->SetAuthEventHandler(m_pEventHandler.get());
  return true;
}

void NovaGameService::shutdown() {
  if (!m_bStarted) return;
  m_bStarted = false;
  if (NOVA::INOVAService* sdk = service()) sdk->UnInit();
  // The plug-in forgets the handler before it goes.
  if (PluginLarkMatches::PlgLarkMatches* matches = Matches()) matches->Uninit();
  m_pMsgChannel.reset();
  m_pMatchHandler.reset();
  if (m_pLoginObject) m_pLoginObject->Release(1);
  m_pLoginObject = nullptr;
}

void NovaGameService::update() {
  if (m_pMsgChannel) m_pMsgChannel->FireCacheGameMsg();
  if (NOVA::INOVAService* sdk = service()) sdk->update();
  // The login object's outcome reaches the event handler here, on the main thread.
  if (m_pLoginObject) m_pLoginObject->DeliverEvents();
}

int NovaGameService::EnterNetInterrupt(uint32_t uSecondsLow, uint32_t uSecondsHigh) {
  NOVA::INOVAService* sdk = service();
  const uint64_t seconds = (static_cast<uint64_t>(uSecondsHigh) << 32) | uSecondsLow;
  return sdk ? sdk->EnterInterrupt(seconds) : kNoService;
}

int NovaGameService::LeaveNetInterrupt() {
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->LeaveInterrupt() : kNoService;
}

bool NovaGameService::IsNetInterrupted() {
  NOVA::INOVAService* sdk = service();
  return sdk && sdk->IsNetInterrupted();
}

NOVA::LoginResult* NovaGameService::GetAccountInfo() {
  NOVA::INOVAService* sdk = service();
  return sdk ? &sdk->QueryLoginResult() : nullptr;
}

NOVA::UserInfo* NovaGameService::GetUserInfo() {
  NOVA::INOVAService* sdk = service();
  return sdk ? &sdk->GetUserInfo() : nullptr;
}

NOVA::SvrAddrInfo* NovaGameService::GetSessionRecord() {
  NOVA::INOVAService* sdk = service();
  return sdk ? &sdk->GetSvrAddrInfo() : nullptr;
}

NOVA::UpdateInfo* NovaGameService::GetExtraRecord() {
  NOVA::INOVAService* sdk = service();
  return sdk ? &sdk->GetUpdateInfo() : nullptr;
}

std::string NovaGameService::GetVersionText() {
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->GetVersion() : std::string();
}

void NovaGameService::SendCgiRequest(int nCgiId, const std::string& strUrl, const std::string& strData,
                                     int nRequestType, int nTimeoutSec, int nHttpsCompatible, uint32_t uRequestTag) {
  // The directory-server connection carries a CGI whose parameters travel in its data, while
  // the configuration opens that road and gives the CGI no protocol type of its own. The road's
  // switch is m_bCloseCsProtocol, set while "IsOpenCsProtocol" is 0 or missing (and before the
  // table is read).
  LMCommonInfoManager* common = LMCommonInfoManager::getInstance();
  HttpToCsProtocol* bridge = nullptr;
  if (uRequestTag == 0 && strUrl.find('?') == std::string::npos && common->m_bCloseCsProtocol &&
      common->m_mapProtocolType[nCgiId] == 0 && getBehavior(&bridge)) {
    const size_t size = std::min<size_t>(strData.size(), INT32_MAX);
    bridge->SendHttpRequestCS(strData.data(), static_cast<int32_t>(size), static_cast<uint32_t>(nCgiId));
    return;
  }
  sendCgiOverHttp(nCgiId, strUrl, strData, nRequestType, nTimeoutSec, nHttpsCompatible, uRequestTag);
}

std::string NovaGameService::getHttpCookie() const {
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->GetHttpCookie() : std::string();
}

void NovaGameService::sendCgiOverHttp(int nCgiId, const std::string& strUrl, const std::string& strData,
                                      int nRequestType, int nTimeoutSec, int nHttpsCompatible, uint32_t uRequestTag) {
  NOVA::INOVAService* sdk = service();
  if (sdk == nullptr) return;
  sdk->SendCgiRequest(nCgiId, strUrl, strData, nRequestType, nTimeoutSec, nHttpsCompatible != 0, uRequestTag);
}

int NovaGameService::SendGameMsg(int32_t nMsgType, const char* pBody, int32_t nSize) {
  if (nSize < 0 || nSize > kTableBodyRoom || (pBody == nullptr && nSize > 0)) {
    LM_LOG(NOVA::LOG_ERROR, kNovaGameServiceTag, "Send GameMsg ID=%d refused, body size=%d", nMsgType, nSize);
    return kBadTableMsg;
  }
  GameSvr::TableCmd cmd;
  cmd.iMsgType = nMsgType;
  cmd.nEno = 0;
  if (nSize > 0) std::memcpy(static_cast<void*>(&cmd.stBody), pBody, static_cast<size_t>(nSize));
  char buffer[kTableBufferSize];
  uint32_t used = 0;
  const int rc = cmd.pack(buffer, sizeof buffer, &used, 0);
  if (rc != 0) {
    LM_LOG(NOVA::LOG_ERROR, kNovaGameServiceTag, "Send GameMsg ID=%d not packed, result=%d", nMsgType, rc);
    return kBadTableMsg;
  }
  LM_LOG(NOVA::LOG_DEBUG, kNovaGameServiceTag, "Send GameMsg ID=%d, size=%d", nMsgType, static_cast<int>(used));
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->SendGameData(static_cast<int>(used), buffer) : kNoService;
}

int NovaGameService::SendGameDataEx(const char* pData, int nFlag) {
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->SendGameDataEx(pData, nFlag) : kNoService;
}

int NovaGameService::SendChatMsg(int nValue1, int nValue2, const char* pText, int nLength, int nValue5, int nTimeout,
                                 int nValue7) {
  (void)nTimeout, (void)nValue7;  // the table chat takes its configured time-out
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->SendTableChat(nValue1, nValue2, pText, nLength, nValue5, -1, nullptr, 0) : kNoService;
}

int NovaGameService::SendMsg(NOVA::CMsg* pMsg, int nTimeoutMs, uint32_t* pSequenceOut) {
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->SendTransparentMsg(pMsg, nTimeoutMs, pSequenceOut) : kNoService;
}

int NovaGameService::SendMsgPara(uint16_t wMsgId, uint16_t wMsgType, int32_t nUnused, uint8_t cFlag,
                                 NOVA::CMsgPara* pPara, int nTimeoutMs, uint32_t* pSequenceOut) {
  (void)nUnused;
  NOVA::CMsg msg;
  msg.m_stHead.shMsgID = wMsgId;
  msg.m_stHead.shMsgType = wMsgType;
  msg.m_stHead.unSequence = 0xFFFFFFFFu;
  msg.m_stHead.chFlag1 = 0;
  msg.m_stHead.chFlag2 = cFlag;
  msg.m_stHead.shReserved = 0xFFFF;
  msg.m_stHead.shDialogID = 0xFFFF;
  msg.SetPara(pPara);
  return SendMsg(&msg, nTimeoutMs, pSequenceOut);
}

int NovaGameService::RegisterNotifyMsgId(int nMsgId) {
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->RegisterTransparentNotifyMsgId(static_cast<uint16_t>(nMsgId)) : kNoService;
}

int NovaGameService::LoginWithToken() {
  NOVA::INOVAService* sdk = service();
  if (sdk == nullptr) return kNoService;
  // The platform hands no pay token over: the launch token stands for it, so the services that
  // refuse a session without one (the player information, purchases) are not refused forever.
  standInPayToken(m_strOpenKey);
  NOVA::PlatformAccountData account;
  account.strOpenId = m_strOpenId;
  account.strAccessToken = m_strOpenKey;
  account.strPayToken = m_strPayToken;
  account.strPf = m_strPf;
  account.strPfKey = m_strPfKey;
  return sdk->LoginWithToken(m_strAppId, m_nLoginAccountType, m_nSimulator, account, -1);
}

int NovaGameService::CancelLogin() {
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->CancelLogin() : kNoService;
}

int NovaGameService::Logout() {
  NLogic::IOnlineNumTimer* onlineNum = nullptr;
  if (getBehavior(&onlineNum) && onlineNum->getRefreshTimerId() != 0) {
    NOVA::LMRunLoop::GetInstance()->RemoveTimer(onlineNum->getRefreshTimerId());
    onlineNum->setRefreshTimerId(0);
  }
  NLogic::IRefreshToken* loginCheck = nullptr;
  if (getBehavior(&loginCheck)) loginCheck->stopRefresh();
  // The next account must not send this one's key as its pay token.
  if (m_bPayTokenStandsIn) {
    m_strPayToken.clear();
    m_bPayTokenStandsIn = false;
  }
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->Logout(false) : kNoService;
}

void NovaGameService::standInPayToken(const std::string& strKey) {
  if (!m_strPayToken.empty() && !m_bPayTokenStandsIn) return;
  m_strPayToken = strKey;
  m_bPayTokenStandsIn = true;
}

bool NovaGameService::LoginWithPassword(const std::string& strAccount, const std::string& strPassword) {
  return m_pLoginObject != nullptr && m_pLoginObject->LoginWithPassword(strAccount, strPassword);
}

int NovaGameService::LoginWithGameUin() {
  NOVA::INOVAService* sdk = service();
  if (sdk == nullptr) return kNoService;
  // As with the launch token: no pay token comes with a password login, so the login key stands
  // for it, and the player information the login waits for is asked for rather than refused.
  standInPayToken(m_strLoginKey);
  return sdk->LoginWithGameUin(m_strAppId, m_nLoginAccountType, m_nSimulator, static_cast<uint32_t>(m_nGameUin),
                               getLoginTicket(), m_strLoginKey, -1);
}

bool NovaGameService::setLoginTicket(const char* pTicket, int nLength) {
  if (nLength < 0 || nLength > kTicketRoom || (pTicket == nullptr && nLength > 0)) {
    LM_LOG(NOVA::LOG_ERROR, kNovaGameServiceTag, "login ticket of %d bytes refused", nLength);
    m_nTicketLen = 0;
    return false;
  }
  if (nLength > 0) std::memcpy(m_szTicket, pTicket, static_cast<size_t>(nLength));
  m_nTicketLen = nLength;
  return true;
}

int NovaGameService::QueryLockStatus(uint32_t* pSequenceOut) {
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->QueryLockStatus(pSequenceOut) : kNoService;
}

int NovaGameService::enterRoom(uint16_t wExtraCount, NOVAPARA::NOVATLV* const* ppExtras,
                               const std::function<int(uint16_t, NOVAPARA::NOVATLV**)>& enter) {
  std::vector<NOVAPARA::NOVATLV*> extras;
  if (wExtraCount != 0 && ppExtras != nullptr) extras.assign(ppExtras, ppExtras + wExtraCount);
  std::unique_ptr<NOVAPARA::NOVATLV> clientInfo = generateClientTransInfo();
  extras.push_back(clientInfo.get());
  // The SDK keeps its own copies of the extras.
  return enter(static_cast<uint16_t>(extras.size()), extras.data());
}

int NovaGameService::EnterRoomByQuick(uint32_t uSceneId, int nRecommendMode, uint16_t wExtraCount,
                                      NOVAPARA::NOVATLV* const* ppExtras, const char* pTransData, int nTransLength,
                                      int nIntervalMs) {
  NOVA::INOVAService* sdk = service();
  if (sdk == nullptr) return kNoService;
  return enterRoom(wExtraCount, ppExtras, [&](uint16_t count, NOVAPARA::NOVATLV** extras) {
    return sdk->EnterRoomByQuick(uSceneId, nRecommendMode, static_cast<int>(kRoomEntryValue), 0, count, extras,
                                 pTransData, nTransLength, nIntervalMs);
  });
}

int NovaGameService::EnterRoomDirect(int16_t nSvrId, int16_t nRoomId, uint16_t wExtraCount,
                                     NOVAPARA::NOVATLV* const* ppExtras, int nIntervalMs) {
  NOVA::INOVAService* sdk = service();
  if (sdk == nullptr) return kNoService;
  return enterRoom(wExtraCount, ppExtras, [&](uint16_t count, NOVAPARA::NOVATLV** extras) {
    return sdk->EnterRoomDirect(nSvrId, nRoomId, static_cast<int>(kRoomEntryValue), 0, count, extras, nIntervalMs);
  });
}

std::unique_ptr<NOVAPARA::NOVATLV> NovaGameService::generateClientTransInfo() {
  const char* const kName = "NovaGameService::generateClientTransInfo";
  LMPlayerData* self = SelfPlayer();
  LM_LOG(NOVA::LOG_EVENT, kNovaGameServiceTag, "%s, m_iFightDuanID = %d ", kName, self->GetFightDuanID());
  const int32_t duanId = self->GetFightDuanID();
  const int32_t duanExtra = self->GetFightDuanExtra();
  LM_LOG(NOVA::LOG_EVENT, kNovaGameServiceTag, "%s, m_iFightHeadFrameItemID = %d ", kName, self->GetHeadFrameItemID());
  const int32_t headFrame = self->GetHeadFrameItemID();

  TGameTlvList list;
  list.count = 2;
  list.items[0].type = 2;
  list.items[0].word1 = duanId;
  list.items[0].word2 = duanExtra;
  list.items[1].type = 3;
  list.items[1].word1 = headFrame;
  GameSvr::GameSvrTlvValue value;
  value.construct(kClientTransInfoType);
  GameSvr::GameSvrTlvClientTransInfo& info = value.stClientTransInfo;
  int rc = list.pack(info.szTransInfo, &info.nTransInfoLen);
  char buffer[kClientTransInfoRoom];
  uint32_t used = 0;
  if (rc == 0) rc = value.pack(kClientTransInfoType, buffer, sizeof buffer, &used, 0);
  auto extra = std::make_unique<NOVAPARA::NOVATLV>();
  if (rc != 0) {
    // Never reached with two items of known types; the entry then goes without the values.
    LM_LOG(NOVA::LOG_ERROR, kNovaGameServiceTag, "%s, not packed: %d", kName, rc);
    used = 0;
  }
  extra->setValue(kClientTransInfoType, buffer, static_cast<uint16_t>(used));
  return extra;
}

int NovaGameService::LeaveRoom(int nUnused) {
  (void)nUnused;
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->LeaveRoom() : kNoService;
}

int NovaGameService::CancelEnterRoom() {
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->CancelEnterRoom() : kNoService;
}

int NovaGameService::RequestSitDown(int nUnused1, int nUnused2) {
  (void)nUnused1, (void)nUnused2;
  NOVA::INOVAService* sdk = service();
  if (sdk == nullptr) return kNoService;
  auto para = std::make_unique<GameSvr::CRequestSitDownRZPara>();
  para->iValue1 = 3;
  return sdk->SendSitDown(para.get(), kSitDownTimeoutMs, nullptr);
}

int NovaGameService::RequestReady() {
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->SendReady(-1, nullptr) : kNoService;
}

int NovaGameService::RequestStandUp() {
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->SendStandUp(-1, nullptr) : kNoService;
}

// The SDK's para-taking game-server send after the stand-up: the view-seat request road.
int NovaGameService::SendGameSvrPara(NOVA::CMsgPara* pPara) {
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->SendViewSeat(pPara, -1, nullptr) : kNoService;
}

int NovaGameService::RequestViewSeat(int nUnused) {
  (void)nUnused;
  return 0;
}

int NovaGameService::RequestGameSvrInfo(int nTimeoutMs, uint32_t* pSequenceOut) {
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->RequestGameSvrInfo(nTimeoutMs, pSequenceOut) : kNoService;
}

int NovaGameService::RequestDownloadCfg(uint16_t wTableId, const std::string& strName, int nTimeoutMs,
                                        uint32_t* pSequenceOut) {
  NOVA::INOVAService* sdk = service();
  if (sdk == nullptr) return kNoService;
  NOVA::CfgDownloadRequest request;
  request.wStuffId = wTableId;
  request.strFileName = strName;
  request.nTimeoutMs = nTimeoutMs;
  request.pSequenceOut = pSequenceOut;
  return sdk->DownloadCfg(request);
}

int NovaGameService::RequestSceneOnline(int nIntervalMs, uint32_t* pSequenceOut) {
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->ReqSceneOnline(nIntervalMs, pSequenceOut) : kNoService;
}

void NovaGameService::SendDailyRewardMission(uint32_t uValue) {
  if (NOVA::INOVAService* sdk = service()) sdk->SendDailyRewardMission(uValue);
}

void NovaGameService::SendFeedBack(const std::string& strContent, const std::string& strFeedbackId,
                                   const std::string& strIp, const std::string& strInfo, int nTimeout) {
  if (NOVA::INOVAService* sdk = service()) sdk->SendFeedBack(strContent, strFeedbackId, strIp, strInfo, nTimeout);
}

int NovaGameService::RequestSyncSvrTime() {
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->RequestSyncSvrTime() : kNoService;
}

int NovaGameService::CheckUpdateInfo() {
  NOVA::INOVAService* sdk = service();
  return sdk ? sdk->CheckUpdateInfo() : 0;
}

void NovaGameService::ConfirmDownLoadApk() {
  if (NOVA::INOVAService* sdk = service()) sdk->ConfirmDownLoadApk();
}

void NovaGameService::ConfirmInstallApk(const std::string& strText) {
  if (NOVA::INOVAService* sdk = service()) sdk->ConfirmInstallApk(strText, std::string());
}

void NovaGameService::StartMonitor(int nType, int nId, const std::string& strExtra) {
  if (NOVA::INOVAService* sdk = service()) sdk->StartMonitor(nType, nId, strExtra);
}

void NovaGameService::ReportMonitor(int nType, int nId, int nResult, const char* pExtra, const char* pText) {
  if (NOVA::INOVAService* sdk = service()) sdk->ReportMonitorFormat(nType, nId, nResult, pExtra, pText);
}

void NovaGameService::requestAllConfigTables() {
  for (const ConfigTable& table : kConfigTables) {
    RequestDownloadCfg(table.wId, table.szName, kConfigTimeoutMs, nullptr);
  }
  LMConfigMgr* tables = LMConfigMgr::GetInstance();
  if (tables == nullptr) return;
  // RegisterStuffTable keeps an entry already there.
  for (const auto& pair : kBinaryTables) tables->RegisterStuffTable(pair.first, pair.second);
}

int NovaGameService::getAccountType() {
  NOVA::LoginResult* account = GetAccountInfo();
  return account ? account->nAccountType : -1;
}

uint32_t NovaGameService::getUserNumber() {
  NOVA::LoginResult* account = GetAccountInfo();
  return account ? account->dwUin : 0;
}

int NovaGameService::getClientType() {
  NOVA::UserInfo* user = GetUserInfo();
  return user ? static_cast<int>(user->dwClientType) : 0;
}

std::string NovaGameService::getCgiBaseUrl() {
  NOVA::UserInfo* user = GetUserInfo();
  if (user == nullptr) return std::string();
  return UsesSecondEndpoints(getAccountType()) ? user->strPingoServiceUrl : user->strNtServiceUrl;
}

std::string NovaGameService::getPayCgiBaseUrl() {
  NOVA::UserInfo* user = GetUserInfo();
  if (user == nullptr) return std::string();
  return UsesSecondEndpoints(getAccountType()) ? user->strPingoPurchaseUrl : user->strNtPurchaseUrl;
}

std::string NovaGameService::getUploadUrl() {
  NOVA::UserInfo* user = GetUserInfo();
  if (user == nullptr) return std::string();
  return UsesSecondEndpoints(getAccountType()) ? user->strPingoFeedbackUrl : user->strNtFeedbackUrl;
}

void NovaGameService::setChannelNumbers(int nLobbyChannel, int nSocialChannel) {
  m_nLobbyChannel = nLobbyChannel;
  m_nSocialChannel = nSocialChannel;
}

int NovaGameService::getPlayerStatus() const {
  return m_pEventHandler ? static_cast<int>(m_pEventHandler->getPlayerStatus()) : -1;
}

void NovaGameService::fillUserInfo(MarloOlympicSvr::TUserInfo& user) {
  user.iGameId = StoreGameId();
  CopyText(user.nNickLen, user.szNick, SelfPlayer()->GetNickname());
  user.iClientType = getClientType();
  NOVA::LoginResult* account = GetAccountInfo();
  user.iAccountType = account ? account->nAccountType : -1;
  if (account) {
    CopyText(user.nOpenIDLen, user.szOpenID, account->OpenId());
    CopyText(user.nOpenKeyLen, user.szOpenKey, account->AccessToken());
  }
  CopyText(user.nPfKeyLen, user.szPfKey, "pfKey");
  if (account) {
    CopyText(user.nPfLen, user.szPf, account->Pf());
    CopyText(user.nPayTokenLen, user.szPayToken, account->PayToken());
  }
}

int NovaGameService::clientAbility() { return getAccountType() == 3 ? 19 : 279; }

namespace {
int ClientVersion() {
  NOVA::LMDeviceInfo* device = NOVA::LMDeviceInfo::GetInstance();
  return device ? device->GetClientVersionNumber() : 0;
}
}  // namespace

int NovaGameService::SynMatchPlayerInfo() {
  GameSvr::CRequestSynMatchPlayerInfoRZPara para;
  para.iValue1 = 0;
  return CallMatches([&](PluginLarkMatches::PlgLarkMatches& m) { return m.SynMatchPlayerInfo(&para, -1, nullptr); });
}

int NovaGameService::EnrollMatch() {
  GameSvr::CRequestEnrollMatchRZPara para;
  para.iValue = 0;
  return CallMatches([&](PluginLarkMatches::PlgLarkMatches& m) { return m.EnrollMatch(&para, -1, nullptr); });
}

int NovaGameService::CancelEnrollMatch() {
  GameSvr::CRequestCancelEnrollMatchRZPara para;
  para.iValue = 0;
  return CallMatches([&](PluginLarkMatches::PlgLarkMatches& m) { return m.CancelMatch(&para, -1, nullptr); });
}

int NovaGameService::RequestMatchSession(int nValue) {
  GameSvr::CRequestMatchSessionRZPara para;
  para.iValue1 = nValue;
  para.iMatchSessionID = m_pMatchHandler ? m_pMatchHandler->m_iMatchSessionID : -1;
  return CallMatches([&](PluginLarkMatches::PlgLarkMatches& m) { return m.GetMatchSessionInfo(&para, -1, nullptr); });
}

int NovaGameService::GetPlayerRankInfo(int nUnused, int nParam1, int nParam2) {
  (void)nUnused;
  auto para = std::make_unique<GameSvr::CRequestGetPlayerRankInfoRZPara>();
  para->iValue = 0;
  para->iMatchSessionID = m_pMatchHandler ? m_pMatchHandler->m_iMatchSessionID : -1;
  para->iParam1 = nParam1;
  para->iParam2 = nParam2;
  return CallMatches(
      [&](PluginLarkMatches::PlgLarkMatches& m) { return m.GetPlayerRankInfo(para.get(), -1, nullptr); });
}

int NovaGameService::RequestChallengeHistoryInfo(uint32_t dwUin) {
  LogicSvc_ChallengeHistoryInfo::CReqChallengeHistoryInfo para;
  para.nTransparentLen = 0;
  para.dwUin = dwUin;
  para.iGameID = StoreGameId();
  para.iClientType = getClientType();
  para.iAccountType = getAccountType();
  return CallMatches(
      [&](PluginLarkMatches::PlgLarkMatches& m) { return m.GetPlayerMatchHistoryInfo(&para, -1, nullptr); });
}

int NovaGameService::RequestFetchMatchList(int iSeriesId, int iGameId) {
  auto para = std::make_unique<MarloOlympicSvr::CReqFetchMatchList>();
  fillUserInfo(para->stUserInfo);
  para->iClientAbility = clientAbility();
  para->iClientVersion = ClientVersion();
  para->iSeriesId = iSeriesId;
  para->iGameId = iGameId;
  LM_LOG(NOVA::LOG_INFO, kNovaGameServiceTag, "%s, iSeriesId:%d,iGameId:%d", "NovaGameService::RequestFetchMatchList",
         iSeriesId, iGameId);
  return CallMatches([&](PluginLarkMatches::PlgLarkMatches& m) { return m.FetchMatchList(para.get(), -1, nullptr); });
}

int NovaGameService::RequestFetchSeriesList(int iMatchId, int iSeriesId, int iGameId, int iIsOb) {
  auto para = std::make_unique<MarloOlympicSvr::CReqFetchSeriesList>();
  fillUserInfo(para->stUserInfo);
  para->iClientAbility = clientAbility();
  para->iClientVersion = ClientVersion();
  para->iMatchId = iMatchId;
  para->iSeriesId = iSeriesId;
  para->iGameId = iGameId;
  para->iIsOb = iIsOb;
  LM_LOG(NOVA::LOG_INFO, kNovaGameServiceTag, "%s, iMatchId = %d, iSeriesId = %d, iGameId = %d, iIsOb = %d",
         "NovaGameService::RequestFetchSeriesList", iMatchId, iSeriesId, iGameId, iIsOb);
  return CallMatches([&](PluginLarkMatches::PlgLarkMatches& m) { return m.FetchSeriesList(para.get(), -1, nullptr); });
}

int NovaGameService::RequestFetchSeriesDetail(int iSeriesId, int iGameId) {
  auto para = std::make_unique<MarloOlympicSvr::CReqSeriesDetail>();
  fillUserInfo(para->stUserInfo);
  para->iClientVersion = ClientVersion();
  para->iSeriesId = iSeriesId;
  para->iGameId = iGameId;
  LM_LOG(NOVA::LOG_INFO, kNovaGameServiceTag, "%s,iSeriesId = %d, iGameId = %d",
         "NovaGameService::RequestFetchSeriesDetail", iSeriesId, iGameId);
  return CallMatches(
      [&](PluginLarkMatches::PlgLarkMatches& m) { return m.FetchSeriesDetail(para.get(), -1, nullptr); });
}

int NovaGameService::RequestGetGameRank(int iSeriesId, int iGameId, int iStart, int iNum) {
  auto para = std::make_unique<MarloOlympicSvr::CReqGameRank>();
  fillUserInfo(para->stUserInfo);
  para->iSeriesId = iSeriesId;
  para->iGameId = iGameId;
  para->iStart = iStart;
  para->iNum = iNum;
  LM_LOG(NOVA::LOG_INFO, kNovaGameServiceTag, "%s,iSeriesId = %d, iGameId = %d, iStart = %d, iNum = %d",
         "NovaGameService::RequestGetGameRank", iSeriesId, iGameId, iStart, iNum);
  return CallMatches([&](PluginLarkMatches::PlgLarkMatches& m) { return m.GetGameRank(para.get(), -1, nullptr); });
}

int NovaGameService::RequestJoinGame(int iSeriesId, int iGameId, int iIsCheckJoinTime) {
  auto para = std::make_unique<MarloOlympicSvr::CReqJoinGame>();
  fillUserInfo(para->stUserInfo);
  para->iClientVersion = ClientVersion();
  para->iSeriesId = iSeriesId;
  para->iGameId = iGameId;
  para->iIsCheckJoinTime = iIsCheckJoinTime;
  LM_LOG(NOVA::LOG_INFO, kNovaGameServiceTag, "%s,iSeriesId = %d, iGameId = %d, iIsCheckJoinTime = %d",
         "NovaGameService::RequestJoinGame", iSeriesId, iGameId, iIsCheckJoinTime);
  return CallMatches([&](PluginLarkMatches::PlgLarkMatches& m) { return m.JoinGame(para.get(), -1, nullptr); });
}

int NovaGameService::RequestStartGame(int iSeriesId, int iGameId, int8_t chObFlag) {
  auto para = std::make_unique<MarloOlympicSvr::CReqStartGame>();
  fillUserInfo(para->stUserInfo);
  para->iClientVersion = ClientVersion();
  para->iSeriesId = iSeriesId;
  para->iGameId = iGameId;
  para->chObFlag = chObFlag;
  LM_LOG(NOVA::LOG_INFO, kNovaGameServiceTag, "%s,iSeriesId = %d, iGameId = %d, chObFlag = %d",
         "NovaGameService::RequestStartGame", iSeriesId, iGameId, static_cast<int>(chObFlag));
  return CallMatches([&](PluginLarkMatches::PlgLarkMatches& m) { return m.StartGame(para.get(), -1, nullptr); });
}

int NovaGameService::RequestGetMarquee(int iMatchId) {
  auto para = std::make_unique<MarloOlympicSvr::CReqMarquee>();
  fillUserInfo(para->stUserInfo);
  para->iClientVersion = ClientVersion();
  para->iMatchId = iMatchId;
  LM_LOG(NOVA::LOG_INFO, kNovaGameServiceTag, "%s,iMatchId = %d", "NovaGameService::RequestGetMarquee", iMatchId);
  return CallMatches([&](PluginLarkMatches::PlgLarkMatches& m) { return m.GetMarquee(para.get(), -1, nullptr); });
}

int NovaGameService::RequestRegisterTicket(const LogicServiceCommonRegister::TInfo& info, int iMatchId, int iSeriesId,
                                           int iGameId) {
  auto para = std::make_unique<LogicServiceCommonRegister::CReqRegisterTicket>();
  para->dwUin = getUserNumber();
  para->iGameID = StoreGameId();
  para->iAccountType = getAccountType();
  para->iClientType = getClientType();
  para->iMatchID = iMatchId;
  para->iSeriesID = iSeriesId;
  para->iSeriesGameID = iGameId;
  LogicServiceCommonRegister::TInfo& out = para->stInfo;
  CopyBytes(out.nNameLen, out.szName, info.nNameLen, info.szName);
  CopyBytes(out.nIdentLen, out.szIdent, info.nIdentLen, info.szIdent);
  CopyBytes(out.nPhoneLen, out.szPhone, info.nPhoneLen, info.szPhone);
  CopyBytes(out.nMailLen, out.szMail, info.nMailLen, info.szMail);
  CopyBytes(out.nAddressLen, out.szAddress, info.nAddressLen, info.szAddress);
  LM_LOG(NOVA::LOG_INFO, kNovaGameServiceTag, "%s, iMatchId = %d, iSeriesId = %d, iGameId = %d",
         "NovaGameService::RequestRegisterTicket", iMatchId, iSeriesId, iGameId);
  return CallMatches([&](PluginLarkMatches::PlgLarkMatches& m) { return m.RegisterTicket(para.get(), -1, nullptr); });
}
