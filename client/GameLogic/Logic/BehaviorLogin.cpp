// The end of a login: the after-login chain, the lobby-or-game decision, command notices, tips.
#include "GameLogic/Logic/BehaviorLogin.h"

#include <chrono>
#include <cstring>
#include <memory>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/SystemData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/BehaviorItem.h"
#include "GameLogic/Logic/BehaviorNewbie.h"
#include "GameLogic/Logic/BehaviorOuterRoom.h"
#include "GameLogic/Logic/BehaviorSysInfoCheck.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/BehaviorSeams.h"
#include "GameLogic/NOVA/LMNOVAQuickSvrParamRsp.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemReq.h"
#include "framework/DirUtil.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/GbkCodec.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/sdk/NotifyClientExeCmd/NotifyClientExeCmdMsgPara.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NewMsgPara/CSResult.h"

namespace NLogic {

namespace {

// Takes over when a login has ended and decides where the player goes next. onGameLoginEnd runs
// the after-login chain on success and then reports the result to the login scene. The
// quick-server reply chooses between the lobby and a game still running, and leaves the game's
// place in the in-game user data, from which onLoginReplayEnter later enters the room. Command
// notices are queued in the data manager and announced by an event without a parameter. The units
// reached through getBehavior are optional: a step whose unit is missing is skipped.
constexpr const char* kTipsOnline = "Config/Tips_OL.ini";
constexpr const char* kTipsShipped = "Config/Tips.ini";
constexpr int kMailCommandQuery = 1;
constexpr int kMailTypeSystem = 3;
constexpr int kMailTypeFriend = 1;

CEventManager* LoginBus() { return CEventManager::GetInstancePtr(); }

LMInGameUserData* LoginTable() { return LMDataManager::GetInstancePtr()->getInGameUserData(); }

}  // namespace

std::string LoginCommandText(const char* bytes, int length, int format) {
  // Null or a length below 1 gives "", which also covers a negative length taken from a message.
  if (bytes == nullptr || length < 1) return std::string();
  const size_t room =
      static_cast<size_t>(length < CBehaviorLogin::kMaxCommandText ? length : CBehaviorLogin::kMaxCommandText);
  // The bytes need not end in zero: the search is bounded by `room`, and without a zero the whole
  // room is used. "ab", a zero and "cd" with length 5 give "ab".
  const void* zero = std::memchr(bytes, 0, room);
  const size_t count = zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : room;
  // Only the GBK format is converted; text of another format is passed on byte for byte.
  if (format == CBehaviorLogin::kGbkFormat) {
    return GbkCodec::toUtf8(reinterpret_cast<const unsigned char*>(bytes), count);
  }
  return std::string(bytes, count);
}

CBehaviorLogin::CBehaviorLogin()
    : m_random(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

void CBehaviorLogin::registerEvents() {
  subscribeEvent(LM_EV_UIE_LOGIN_REPLAY_ENTER, this, &CBehaviorLogin::onLoginReplayEnter);
  subscribeEvent(LM_EV_QUICKSVR_RSP_DEALED, this, &CBehaviorLogin::onQuickSvrParamRsp);
}

void CBehaviorLogin::sendLoginResponse(int result, const std::string& text) {
  LMFramework::LMEventParamBase param;
  param.nResult = result;
  // The login scene reads the result from the first parameter as well.
  param.nParam1 = result;
  // The text is meant for failures; onGameLoginEnd passes an empty one on success.
  param.strParam1 = text;
  LoginBus()->SendEvent(kEvLoginResponse, &param);
}

void CBehaviorLogin::loginFromLobby() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  // The setters come before LoginWithToken because the login is started with the values they leave
  // in the service.
  facade->setPfKey("pfKey");
  facade->setAccountTypeForLogin(4);
  facade->setPlatformForLogin(0);
  facade->setSimulator(0);
  facade->setAppId(LMDataManager::GetInstancePtr()->getOuterGameData()->getAppid());
  const int result = facade->LoginWithToken();
  // A zero result sends no response from here; only a login that failed to start is reported at
  // once, with the error text of its code.
  if (result == 0) return;
  LM_LOG(NOVA::LOG_ERROR, kGame, "CBehaviorLogin::loginFromLobby result:%d", result);
  sendLoginResponse(result, NOVA::getCSPacketErrorString(result));
}

bool CBehaviorLogin::loginWithPassword(const std::string& account, const std::string& password) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  // False also covers a missing service, in which case nothing was started.
  return facade != nullptr && facade->LoginWithPassword(account, password);
}

void CBehaviorLogin::onGameLoginEnd(int result, const std::string& text) {
  // The chain runs before the response goes out, so the configuration has been parsed and the
  // first requests have been made when the login scene hears of the success. On failure the chain
  // is skipped and the caller's text is passed on.
  if (result == 0) onLoginResponse();
  sendLoginResponse(result, result == 0 ? std::string() : text);
}

void CBehaviorLogin::onLoginResponse() {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "LMLoginSection::loginSuccess()");
  CBehaviorConfigFile* config = nullptr;
  // Comes first, so the steps below already run with the configuration read after the login.
  if (getBehavior(&config)) config->parseAfterLogin();
  IRefreshToken* refresh = nullptr;
  if (getBehavior(&refresh)) refresh->startRefresh();

  LMEventParamUIProcessMailSystemReq mail;
  mail.cmd = kMailCommandQuery;
  mail.msgtype = kMailTypeSystem;
  mail.dstuin = 0;
  mail.msgid = -1;
  LoginBus()->SendEvent(LM_EV_UI_CGIMSG_PROCESS_MAIL_SYSTEM_REQ, &mail);
  // The same parameter object serves the second query: just the type changes, while command,
  // target and message id keep their values from above.
  mail.msgtype = kMailTypeFriend;
  LoginBus()->SendEvent(LM_EV_UI_CGIMSG_PROCESS_MAIL_SYSTEM_REQ, &mail);

  CBehaviorItem* item = nullptr;
  if (getBehavior(&item)) item->reqQueryItems();
  LoginBus()->SendEvent(LM_EV_UI_LOGIC_CHECK_SERVERDATA, nullptr);
  LoginBus()->SendEvent(LM_EV_UI_BACKGROUND_INFO_RSP, nullptr);

  const bool check = LMCommonInfoManager::getInstance()->m_bIsSysCheck;
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorLogin::onLoginResponse Suc! bCheck is %d", check ? 1 : 0);
  CBehaviorSysInfoCheck* sysInfo = nullptr;
  // `check` is tested first, so the unit is not even looked up when the system check is off, and
  // m_strOSVersion then keeps its earlier value.
  if (check && getBehavior(&sysInfo)) {
    LMSystemData* system = LMDataManager::GetInstancePtr()->getSystemData();
    system->m_strOSVersion = sysInfo->GetOSVersion();
    LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorLogin::onLoginResponse System is %s", system->m_strOSVersion.c_str());
  }
  CBehaviorNewbie* newbie = nullptr;
  if (getBehavior(&newbie)) newbie->RequestNewbieCheck();
}

int CBehaviorLogin::onQuickSvrParamRsp(int, LMFramework::LMEventParam* pParam) {
  // A parameter of another type gives null here and is ignored without touching the table.
  auto* rsp = dynamic_cast<LMNOVAQuickSvrParamRsp*>(pParam);
  if (rsp == nullptr) return 0;
  LMInGameUserData* table = LoginTable();
  LMFramework::LMEventParamBase param;
  // Three outcomes: an error goes straight to the lobby, a running game stores its place and
  // starts the replay login, and otherwise both events go out, the replay one first. In each case
  // m_bIsReplay is set before the first event, so receivers that read the table see the flag of
  // this reply and not of an earlier one.
  if (rsp->m_nResultID != 0) {
    table->m_bIsReplay = false;
    param.strParam1 = kLobbyScene;
    LoginBus()->SendEvent(LM_EV_UI_LOGIN_END_RSP, &param);
  } else if (rsp->m_cIsInGame > 0) {
    // Life style, server and room must be in the table before the event below, since that event
    // carries no parameter.
    table->m_bIsReplay = true;
    table->m_eLifeStyle = rsp->iLifeStyle;
    table->m_shSvrID = rsp->nSvrID;
    table->m_shRoomID = rsp->nRoomID;
    LoginBus()->SendEvent(LM_EV_LGE_LOGIN_REPLAY, nullptr);
  } else {
    table->m_bIsReplay = false;
    param.strParam1 = kLobbyScene;
    LoginBus()->SendEvent(LM_EV_LGE_LOGIN_REPLAY, nullptr);
    LoginBus()->SendEvent(LM_EV_UI_LOGIN_END_RSP, &param);
  }
  LM_LOG(NOVA::LOG_DEBUG, kGame,
         "onQuickSvrParamRsp  m_nResultID :%d  iLifeStyle:%d  m_iSceneID:%d m_cIsInGame:%d nRoomID:%d  nSvrID:%d  "
         "m_iSearchSceneID:%d ",
         rsp->m_nResultID, rsp->iLifeStyle, rsp->m_iSceneID, rsp->m_cIsInGame, rsp->nRoomID, rsp->nSvrID,
         rsp->m_iSearchSceneID);
  return 0;
}

int CBehaviorLogin::onLoginReplayEnter(int, LMFramework::LMEventParam*) {
  CBehaviorOuterRoom* room = nullptr;
  if (!getBehavior(&room)) return 0;
  const LMInGameUserData* table = LoginTable();
  // Only the low 16 bits of the life style saved from the reply are passed on: 65538 (0x10002)
  // enters as 2.
  room->EnterGame(static_cast<uint32_t>(table->getSceneID()), static_cast<int16_t>(table->m_eLifeStyle & 0xFFFF));
  return 0;
}

void CBehaviorLogin::OnNotifyClientCommand(int result, NOVA::CMsgPara* para) {
  LM_LOG(result != 0 ? NOVA::LOG_ERROR : NOVA::LOG_INFO, kGame, "OnNotifyClientCommand nResult:%d", result);
  if (result != 0) return;
  const auto* command = dynamic_cast<const NotifyClientExeCmd::CNotifyClientExeCommond*>(para);
  if (command == nullptr) return;
  LM_LOG(NOVA::LOG_EVENT, kGame, "[Response]OnNotifeClientCommond iFirstLvlCmd=%d, iSecLvlCmd=%d,",
         command->iFirstLvlCmd, command->iSecLvlCmd);
  // Commands outside the re-login range are logged and dropped here; stReLoginSpecInfo is read
  // only after this test.
  if (command->iFirstLvlCmd < kFirstReloginCommand || command->iFirstLvlCmd > kLastReloginCommand) return;
  const NotifyClientExeCmd::TReLoginSpecInfo& info = command->stValue.stReLoginSpecInfo;
  // Clamps the length from the message to the size of the array. The cast of sizeof to int keeps
  // the comparison signed: a negative length stays negative and LoginCommandText turns it into "",
  // whereas an unsigned comparison would treat it as huge.
  const int length = info.nErrMsgLen < static_cast<int>(sizeof info.szErrMsg) ? info.nErrMsgLen
                                                                              : static_cast<int>(sizeof info.szErrMsg);
  auto notice = std::make_unique<LMFramework::LMEventParamBase>();
  notice->nParam1 = command->iFirstLvlCmd;
  notice->strParam1 = LoginCommandText(info.szErrMsg, length, info.bErrMsgCodeFormat);
  // Copied before the move below, which leaves `notice` empty; the two log lines still need the
  // text.
  const std::string text = notice->strParam1;
  // Ownership passes to the data manager's list. The notice must be in it before the event is
  // posted, because the event has no parameter and its receivers can find the notice only there.
  LMDataManager::GetInstancePtr()->m_vecClientCommandParams.push_back(std::move(notice));
  LM_LOG(NOVA::LOG_EVENT, kGame, "strErrMsg:%s", text.c_str());
  LoginBus()->PostEvent(LM_EV_NTE_NOTIFE_CLIENT_EXE_COMMOND, nullptr);
  LM_LOG(NOVA::LOG_EVENT, kGame, "strErrMsg:%s", text.c_str());
}

void CBehaviorLogin::showLogoutMsg(const std::string& text) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = kLogoutDialogKind;
  param.strParam1 = text;
  LoginBus()->PostEvent(LM_EV_LOCAL_UI_SHOW_DIALOG, &param);
}

std::string CBehaviorLogin::getRandomTips() {
  const std::string folder = DirUtil::getResourceDir();
  std::string path = folder + kTipsOnline;
  // Existence alone decides: when the online file is there, the shipped one is not consulted, even
  // if the online one turns out to hold no tips.
  if (!DirUtil::isPathExist(path)) path = folder + kTipsShipped;
  ConfigManager* manager = ConfigManager::GetInstance();
  LMConfigDataBase* file = manager != nullptr ? manager->GetConfigData(path, CONFIG_FILE_INI, false) : nullptr;
  if (file == nullptr) return std::string();
  const int count = file->getIntValue("Tips", "Count", false, 0);
  // A missing, zero or negative count ends here with "", which also keeps the remainder below from
  // dividing by zero.
  if (count <= 0) return std::string();
  // Only the drawn entry is read: a count is the file's word, however large.
  const uint32_t pick = (m_random() & 0x7FFFFFFFu) % static_cast<uint32_t>(count);
  // Sections are numbered from 1 while the draw starts at 0: a draw of 10 with a count of 4 gives
  // 2 and reads "Tips3". Numbering must be without gaps up to the count, or a draw can hit a
  // section that does not exist.
  return file->getString("Tips" + std::to_string(pick + 1), "str", false);
}

}  // namespace NLogic
