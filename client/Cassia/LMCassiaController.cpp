// The operations bridge: the library's life, sending, the receive callback and the account
// messages. The incoming messages are read in CassiaIncoming.cpp.
#include "Cassia/LMCassiaController.h"

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/LMUIUtility.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorSysInfoCheck.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/PathFunctions.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/ProgramDir.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"

namespace {

constexpr char kCassiaOldSystem[] = "WinXP";
constexpr char kCassiaTestKeysFile[] = "ClientTestKeys.txt";
// The library's first "init" argument.
constexpr int kCassiaInitKind = 4;
// This engine build draws through its own renderer and has no GL context to ask.
constexpr char kCassiaGlVersion[] = "no OpenGL context";

// The controller the library's callback reaches: the one whose init handed the callback over.
LMCassiaController*& CassiaReceiver() {
  static LMCassiaController* receiver = nullptr;
  return receiver;
}

// Account texts (tokens, keys, open ids) never reach the log in the clear.
std::string CassiaLogText(const std::string& text) { return NOVA::MaskSecretValues(text); }

const char* CassiaAccountType(int loginType) {
  switch (loginType) {
    case E_LOGIN_TYPE_CHIRP: return "nt";
    case E_LOGIN_TYPE_MOBILE_PINGO:
    case E_LOGIN_TYPE_LOBBY: return "pingo";
    case E_LOGIN_TYPE_GUEST: return "ttpp";
    default: return "";
  }
}

const char* CassiaAreaId(int loginType) {
  switch (loginType) {
    case E_LOGIN_TYPE_CHIRP: return "1";
    case E_LOGIN_TYPE_MOBILE_PINGO:
    case E_LOGIN_TYPE_LOBBY: return "2";
    case E_LOGIN_TYPE_GUEST: return "3";
    default: return "";
  }
}

std::string CassiaOsVersion() {
  NLogic::CBehaviorSysInfoCheck* check = nullptr;
  if (getBehavior(&check)) return check->GetOSVersion();
  // Before the game logic has its units the check works the same on its own.
  NLogic::CBehaviorSysInfoCheck standalone;
  return standalone.GetOSVersion();
}

}  // namespace

bool CassiaSwitchOn() {
  LMCommonInfoManager* info = LMCommonInfoManager::getInstance();
  return info != nullptr && info->m_bCassiaOpen;
}

LMCassiaController* LMCassiaController::getInstance() {
  static LMCassiaController* instance = [] {
    auto* bridge = new LMCassiaController();
    ILMCassiaBridge::install(bridge);
    return bridge;
  }();
  return instance;
}

LMCassiaController::LMCassiaController(const std::string& libraryFileName) : m_strLibraryFileName(libraryFileName) {
  subscribeEvent(kEvLoginReady, this, &LMCassiaController::onLoginReady);
  subscribeEvent(LM_EV_UI_MSG_DATA_LOGOUT, this, &LMCassiaController::onLogout);
  subscribeEvent(LM_EV_UI_CASSIA_TEST, this, &LMCassiaController::onShareCancelled);
  subscribeEvent(LM_EV_UI_CASSIA_REFRESH_TOKEN, this, &LMCassiaController::onRefreshToken);
  subscribeEvent(LM_EV_UI_CASSIA_NOTIFY_OPEN_WEBVIEW, this, &LMCassiaController::onOpenWebView);
  subscribeEvent(LM_EV_UI_CASSIA_NOTIFY_CLOSE_WEBVIEW, this, &LMCassiaController::onCloseWebView);
  subscribeEvent(LM_EV_UTE_WEBVIEW_RESULT, this, &LMCassiaController::onWebViewResult);
  subscribeEvent(LM_EV_LOCAL_SEND_CMD_TO_CASSIA, this, &LMCassiaController::onSendCmd);
}

LMCassiaController::~LMCassiaController() {
  if (CassiaReceiver() == this) CassiaReceiver() = nullptr;
  if (ILMCassiaBridge::installed() == this) ILMCassiaBridge::install(nullptr);
}

bool LMCassiaController::init() {
  static const char kFunc[] = "LMCassiaController::init";
  m_bCanUseCassia = false;
  const std::string os = CassiaOsVersion();
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, strOSVersion=%s", kFunc, os.c_str());
  if (os == kCassiaOldSystem) return false;

  float width = 0;
  float height = 0;
  if (cocos2d::CCEGLView* view = cocos2d::CCDirector::sharedDirector()->getOpenGLView()) {
    const cocos2d::CCSize size = view->getWindowSize();
    width = size.width;
    height = size.height;
  }
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, width=%f, height=%f", kFunc, width, height);

  m_pLibrary = std::make_unique<CassiaLibrary>(lm::ExecutableDir(), m_strLibraryFileName);
  if (!m_pLibrary->isLoaded()) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s [err] _hDll is NULL. dllpath = %s", kFunc, m_pLibrary->path().c_str());
    return false;
  }
  auto initEntry = reinterpret_cast<CassiaLibrary::InitFn>(m_pLibrary->entry("init"));
  if (initEntry == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s [err] init is NULL", kFunc);
    return false;
  }
  initEntry(kCassiaInitKind, static_cast<int>(width), static_cast<int>(height));
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s", kCassiaGlVersion);

  if (auto setRecv = reinterpret_cast<CassiaLibrary::SetRecvFn>(m_pLibrary->entry("setRecvMessageCallback"))) {
    CassiaReceiver() = this;
    setRecv(&LMCassiaController::onRecvMessage);
  }
  m_bCanUseCassia = true;
  return true;
}

void LMCassiaController::fini() {
  static const char kFunc[] = "LMCassiaController::fini";
  const long handle = m_pLibrary ? m_pLibrary->handleNumber() : 0;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "[Cassia]%s, _hDll = %ld", kFunc, handle);
  if (!m_bCanUseCassia || !m_pLibrary || !m_pLibrary->isLoaded()) return;
  if (auto finiEntry = reinterpret_cast<CassiaLibrary::FiniFn>(m_pLibrary->entry("fini"))) {
    finiEntry();
    LM_LOG(NOVA::LOG_EVENT, "GAME", "[Cassia]%s, cassia fini", kFunc);
  }
}

int LMCassiaController::sendToCassia(const std::string& text) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "SendToCassia:%s m_bCanUseCassia = %d", CassiaLogText(text).c_str(),
         m_bCanUseCassia ? 1 : 0);
  if (!m_bCanUseCassia || !m_bLibraryOpen || !m_pLibrary) return 0;
  if (m_pSend == nullptr) m_pSend = reinterpret_cast<CassiaLibrary::SendFn>(m_pLibrary->entry("sendMessage"));
  if (m_pSend == nullptr) return 0;
  return m_pSend(static_cast<int>(text.size()), text.c_str());
}

std::string LMCassiaController::makeCassiaMessage(const std::string& type, const std::string& content, bool quoted) {
  return ::makeCassiaMessage(type, content, quoted);
}

std::string LMCassiaController::makeCassiaMapMessage(const std::string& type,
                                                     const std::map<std::string, std::string>& pairs) {
  return ::makeCassiaMapMessage(type, pairs);
}

int LMCassiaController::onRecvMessage(int length, const char* text) {
  LMCassiaController* receiver = CassiaReceiver();
  return receiver ? receiver->receive(length, text) : 0;
}

int LMCassiaController::receive(int length, const char* text) {
  int result = 0;
  if (text == nullptr) {
    result = 0;
  } else if (!CassiaSwitchOn()) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "Cassia is closed.");
    result = 0;
  } else {
    // A negative length is no text at all.
    const std::string message(text, length > 0 ? static_cast<size_t>(length) : 0);
    LM_LOG(NOVA::LOG_INFO, "GAME", "cassia call back=%s", CassiaLogText(message).c_str());
    result = handleMessage(message);
  }
  LM_LOG(NOVA::LOG_INFO, "GAME", "On cassia call result:%d", result);
  return result;
}

std::map<std::string, std::string> LMCassiaController::accountPairs() const {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  const LMLoginInfoData* login = data ? data->getLoginInfoData() : nullptr;
  const int loginType = login ? login->getLoginType() : E_LOGIN_TYPE_NONE;
  const LMOuterGameData* outer = data ? data->getOuterGameData() : nullptr;
  const NovaGameService* service = NovaGameService::GetInstancePtr();
  std::map<std::string, std::string> pairs;
  pairs["accType"] = CassiaAccountType(loginType);
  pairs["accessToken"] = service ? service->getOpenKey() : std::string();
  pairs["appId"] = outer ? outer->getAppid() : std::string();
  pairs["payToken"] = service ? service->getPayToken() : std::string();
  return pairs;
}

void LMCassiaController::sendLogin() {
  const bool testEnv = NovaGameService::SwitchFileHasKey(JoinPath(GetExeDirectory(), kCassiaTestKeysFile), kTestEnvKey);
  LMDataManager* data = LMDataManager::GetInstancePtr();
  const LMLoginInfoData* login = data ? data->getLoginInfoData() : nullptr;
  const int loginType = login ? login->getLoginType() : E_LOGIN_TYPE_NONE;
  const NovaGameService* service = NovaGameService::GetInstancePtr();

  std::map<std::string, std::string> pairs = accountPairs();
  pairs["areaId"] = CassiaAreaId(loginType);
  pairs["gameAppVersion"] = NOVA::LMDeviceInfo::GetInstance()->GetClientVersion();
  pairs["gameEnv"] = testEnv ? "0" : "1";
  pairs["openId"] = service ? service->getOpenId() : std::string();
  pairs["partitionId"] = "1";
  pairs["payZoneId"] = "";
  pairs["platId"] = "2";
  pairs["roleId"] = "";
  pairs["roleName"] = "";
  pairs["uid"] = std::to_string(login ? login->m_uUin : 0u);
  const std::string message = makeCassiaMapMessage("login", pairs);
  LM_LOG(NOVA::LOG_EVENT, "GAME", "cassia login %s", CassiaLogText(message).c_str());
  sendToCassia(message);
  if (testEnv) LMUIUtility::showTimerTips(kTestEnvTip, kTestEnvTipSeconds);
}

void LMCassiaController::sendRefreshToken() {
  const std::string message = makeCassiaMapMessage("refreshtoken", accountPairs());
  LM_LOG(NOVA::LOG_EVENT, "GAME", "cassia refresh token: %s", CassiaLogText(message).c_str());
  sendToCassia(message);
}

int LMCassiaController::onLogout(int, LMFramework::LMEventParam*) {
  m_bLibraryOpen = true;
  if (!CassiaSwitchOn()) return 0;
  sendToCassia(makeCassiaMessage("logout", "", true));
  m_bLoginPending = true;
  return 0;
}

int LMCassiaController::onLoginReady(int, LMFramework::LMEventParam* pParam) {
  // Local event 4 also carries table messages of other classes: only the login's own counts.
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!CassiaSwitchOn() || !m_bCanUseCassia || param == nullptr || param->nResult != 0 || !m_bLoginPending) return 0;
  // The session's entries start afresh before the login goes out: the library may answer it
  // at once with the entries of the new session.
  m_mapEntryStates.clear();
  m_mapRedPoints.clear();
  m_bLoginPending = false;
  sendLogin();
  return 0;
}

int LMCassiaController::onRefreshToken(int, LMFramework::LMEventParam*) {
  sendRefreshToken();
  return 0;
}
