// The mission behaviour's traffic: the warehouse's fetch, change and reward requests and
// replies, the mission server's status requests and progress notices, and the rules by which
// the mission list in the mission store is rebuilt from them.
#include "GameLogic/Logic/BehaviorMission.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/DataWeekRechargeMission.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/RetentionData.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamUIMissionCompletedRsp.h"
#include "framework/Event/Param/LMEventParamUIMissionNotRewardRsp.h"
#include "gen/GameLogic/FetchMissionStatusPara/FetchMissionStatusPara.h"
#include "gen/GameLogic/MRMissionProgress/MRMissionProgress.h"
#include "gen/GameLogic/MRMissionWareHouse/MRMissionWareHousePara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace NLogic {

namespace {

// Bounds for the counts a server message carries. Each count is clamped to its bound before it
// drives a loop, so a wrong count cannot index past the arrays.
constexpr int kMaxRecords = MissionAllInfo::kMaxFriendEntries;
constexpr int kMaxNewMissions = 42;
constexpr int kMaxPlugGroups = 42;
constexpr int kMaxPlugMissions = 4;
constexpr int kMaxIntData = 20;
constexpr int kMaxStrData = 8;
constexpr int kStrDataRoom = 128;
constexpr int kMaxRewards = MissionLastReward::kMaxRewards;
// The two requests take different lengths: a fetch accepts an open id of 40 bytes and tokens of
// 256, a reward claim one byte less of each, 39 and 255.
constexpr size_t kMissionMaxOpenIdLen = 40;
constexpr size_t kMaxAcceptOpenIdLen = 39;
constexpr size_t kMaxTokenLen = 256;
constexpr size_t kMaxAcceptTokenLen = 255;
// The transparent data of a fetch: the two characters "/0".
constexpr char kFetchTransparent[] = "/0";

// Allocation and progress states the list rules test.
constexpr int kSysAccepted = 1;
// A chain step in this state cannot be done today: ApplyChainStep clears bCanDoToday for it, and
// UpdatePluginMission gives this state to steps after the current one.
constexpr int kSysAllocatedNotAccepted = 3;
constexpr int kSysShareFriend = 9;
// States 2 and 3 are the ones rspFetchMissionStatus reports as not rewarded yet; 3 is also the
// state that makes a progress notice announce completion.
constexpr int kStateNotFinished = 2;
constexpr int kStateNotAwarded = 3;
constexpr int kStateAwarded = 4;

// Clamps from both sides, so a negative count becomes 0 and its loop does not run. With most = 42,
// 50 gives 42 and -1 gives 0.
int MissionBounded(int value, int most) { return std::clamp(value, 0, most); }

// The text copied whole when it is 1 to `most` bytes long, else nothing; its length.
template <size_t N>
int16_t MissionCopyKey(const std::string& text, size_t most, char (&field)[N]) {
  static_assert(N > 0, "a field has room");
  // A text that is too long is left out, not cut, since part of a key would be useless. With most
  // = 40, a 41-byte open id returns 0 and leaves the field as it was. No terminator is written, so
  // the returned length is what marks the end.
  if (text.empty() || text.size() > most || text.size() > N) return 0;
  std::memcpy(field, text.data(), text.size());
  return static_cast<int16_t>(text.size());
}

// Bytes up to the first zero byte, at most `length`.
std::string MissionZeroText(const char* data, int length) {
  // A negative length counts as 0, which gives an empty string. The search stops at size, so data
  // needs no terminator of its own.
  const auto size = static_cast<size_t>(std::max(length, 0));
  const void* zero = std::memchr(data, 0, size);
  return std::string(data, zero ? static_cast<size_t>(static_cast<const char*>(zero) - data) : size);
}

void SendMissionEvent(int id, int result) {
  LMFramework::LMEventParamBase param;
  param.m_nResultID = result;
  CEventManager::GetInstancePtr()->SendEvent(id, &param);
}

void SendMissionEventBare(int id) { CEventManager::GetInstancePtr()->SendEvent(id, nullptr); }

// Returns null both for a missing body and for one that does not unpack, so callers handle the two
// alike; the second case is logged. The message is held on the heap and belongs to the caller,
// whose pointer must outlive the handler it is passed to.
template <class M>
std::unique_ptr<M> UnpackMissionMsg(const NOVA::CUnknowMsgPara* body, const char* what) {
  if (body == nullptr || body->GetData() == nullptr) return nullptr;
  auto message = std::make_unique<M>();
  if (message->Unpack(body->GetData(), body->GetLength()) != 0) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s: the message does not unpack", what);
    return nullptr;
  }
  return message;
}

// The characters of a friend's title field, one per 4-byte value, cut to the room.
template <size_t N>
void MissionTitleText(const int32_t* values, int64_t count, char (&out)[N]) {
  // One place of the room is kept for the terminator, so a count of N or more yields N - 1
  // characters, and a negative count yields an empty string.
  const auto n = static_cast<size_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(N) - 1));
  // The low byte of each value is the character: 0x00000041 becomes 'A'. The higher three bytes
  // are dropped.
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>(values[i] & 0xFF);
  out[n] = '\0';
}

void LogMission(const MissionSysItem& m) {
  LM_LOG(NOVA::LOG_DEBUG, kGame,
         "mission id:%d type:%d sys:%d state:%d step:%d progress:%d/%d reward:%d pcshow:%d cando:%d", m.nMissionID,
         m.nMissionType, m.nMissionSysState, m.nMissionState, m.nChainScheduleIndex, m.nMissionCurrProgress, m.nCount,
         m.nRewardValue, m.bPCShow ? 1 : 0, m.bCanDoToday ? 1 : 0);
}

}  // namespace

// Connects the three ways in: UI events go to their own methods, while messages and CGI replies
// come through the handlers registered with the message manager.
void CBehaviorMission::registerEvents() {
  subscribeEvent(LM_EV_UI_CHANGE_MISSION_REQ, this, &CBehaviorMission::onChangeMissionReq);
  subscribeEvent(LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE, this, &CBehaviorMission::onDownloadComplete);
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  // An id is registered twice: with the manager, which routes it to this object, and with the
  // service as a notify id. Without a service the second step is skipped. A new message needs its
  // id here and a case in OnRecvMsg.
  for (int id : {kFetchMsgId, kAcceptMsgId, kStatusMsgId, kShareFriendMsgId, kProgressMsgId}) {
    NovaMsgManager::GetInstance()->registerMsgHandler(id, this);
    if (facade != nullptr) facade->RegisterNotifyMsgId(id);
  }
  NovaMsgManager::GetInstance()->registerCgiHandler(kStatusCgiId, this);
  NovaMsgManager::GetInstance()->registerCgiHandler(kRewardCgiId, this);
}

void CBehaviorMission::onExit() { LMFramework::CBehavior::onExit(); }

// Clears the request bookkeeping but not the mission store or the cached client version. Clearing
// m_nContinueClaimOut also forgets an automatic claim whose reply is still out.
void CBehaviorMission::reset() {
  m_nRequestState = kIdle;
  m_nFetchSucceeded = 0;
  m_nContinueClaimOut = 0;
}

int CBehaviorMission::onChangeMissionReq(int, LMFramework::LMEventParam* pParam) {
  // The cast gives null for a missing parameter and for one of another type, and both are ignored.
  // nParam1 is the mission type to change.
  const auto* param = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  if (param != nullptr) requestChangeMissionInfo(param->nParam1);
  return 0;
}

int CBehaviorMission::onDownloadComplete(int, LMFramework::LMEventParam* pParam) {
  // Downloads of other kinds raise the same event, so the kind in nParam1 decides whether the week
  // recharge configuration is loaded.
  const auto* param = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  if (param != nullptr && param->nParam1 == kWeekRechargeStuff) loadWeekRechargeMissionConfig();
  return 0;
}

void CBehaviorMission::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr) return;
  // A failed transfer drops its body, so the handlers see it as a null message. Fetch, reward,
  // status and progress handlers are still called with null; a share reply without a body is
  // ignored.
  const NOVA::CUnknowMsgPara* body = nResult == 0 ? pMsg : nullptr;
  switch (pMsgHead->shMsgID) {
    case kFetchMsgId: {
      auto rsp = UnpackMissionMsg<MRMissionWareHouse::CRspFetMissionFmWHPara>(body, "rspMissionAllInfo");
      rspMissionAllInfo(rsp.get());
      break;
    }
    case kAcceptMsgId: {
      auto rsp = UnpackMissionMsg<MRMissionWareHouse::CRspAcptMissionFmWHPara>(body, "rspGetMissionRewardInfo");
      rspGetMissionRewardInfo(rsp.get());
      break;
    }
    case kShareFriendMsgId: {
      auto rsp = UnpackMissionMsg<MRMissionWareHouse::CRspShareFriendMissionFmWHPara>(body, "onRspShareFriendMission");
      if (rsp) onRspShareFriendMission(rsp->iResultID);
      break;
    }
    case kStatusMsgId: {
      auto rsp = UnpackMissionMsg<MissionSvr::CRspFetchMissionStatusPara>(body, "OnResponseFetchMissionStatus");
      if (rsp) {
        // OnResponseFetchMissionStatus itself goes on to rspFetchMissionStatus, so that one is
        // called here just for the failed case. Calling both for one reply would send the status
        // events twice.
        OnResponseFetchMissionStatus(*rsp);
      } else {
        rspFetchMissionStatus(nullptr);
      }
      break;
    }
    case kProgressMsgId: {
      auto notify = UnpackMissionMsg<MRMissionProgress::CNotifyClientMissionProgress>(body, "notifyMissionProgress");
      notifyMissionProgress(notify.get());
      break;
    }
    default: break;
  }
}

// --- requests

void CBehaviorMission::sendFetch(int nMissionType, int nCmd, int nMissionID) {
  // Fetch and change requests share this one message and differ in command, mission type and
  // mission id. Without a service nothing is sent and the request state stays as it was.
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  NOVA::LoginResult* account = facade->GetAccountInfo();
  auto req = std::make_unique<MRMissionWareHouse::CReqFetMissionFmWHPara>();
  req->nM_shTransparentLen = static_cast<int16_t>(std::strlen(kFetchTransparent));
  std::memcpy(req->szM_ucTransparent, kFetchTransparent, std::strlen(kFetchTransparent));
  // Length and bytes must stay together: a key that is empty or too long goes out with length 0,
  // and the request is still sent.
  req->nM_shOpenIDLen = MissionCopyKey(facade->getOpenId(), kMissionMaxOpenIdLen, req->szM_abOpenID);
  req->nM_shAccessLen = MissionCopyKey(facade->getOpenKey(), kMaxTokenLen, req->szM_abAccessToken);
  req->dwM_unClientUin = facade->getUserNumber();
  // Without login data the session key is empty and its length goes out as 0.
  const std::string skey = account != nullptr ? account->ReceivedSkey() : std::string();
  req->nM_shSkeyLen = MissionCopyKey(skey, kMaxTokenLen, req->szM_abSkey);
  req->iM_iAccountType = facade->getAccountType();
  req->iM_iClientType = facade->getClientType();
  req->iM_iGameID = LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID;
  req->iM_iMissionType = nMissionType;
  req->iM_iCmdID = nCmd;
  // The command goes out a second time in this field because rspMissionAllInfo reads the command
  // from the reply's iM_iReserver to choose how to merge the list and which event to send.
  req->iM_iReserver = nCmd;
  // A negative value means the version has not been read yet. It is then looked up once and kept,
  // and requestGetMissionReward shares the cached value.
  if (m_nClientVersion < 0) m_nClientVersion = NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber();
  req->iM_ClientVersion = m_nClientVersion;
  req->iM_ClientFlag = kClientFlag;
  req->iM_MissionID = nMissionID;
  LM_LOG(NOVA::LOG_EVENT, kGame, "requestMissionInfo cmdID:%d, nMissionType:%d, nMissionID:%d", nCmd, nMissionType,
         nMissionID);
  facade->SendMsgPara(kFetchMsgId, 0, 0, kWareHouseService, req.get(), kTimeoutMs, nullptr);
  // Set whatever the send returns. rspMissionAllInfo moves the state on to kReplyArrived, also for
  // a reply without a usable body.
  m_nRequestState = kRequestSent;
}

// A plain fetch names no mission, hence id 0. The refetches in this file pass -1 as the type, and
// the reply to the fetch command rebuilds the whole list.
void CBehaviorMission::requestMissionInfo(int nMissionType) { sendFetch(nMissionType, kCmdFetch, 0); }

// The server needs the id of the mission to replace, which is the current one of the challenge or
// the continuous chain. Another type, or a chain without a current mission, sends nothing and
// returns false. True means that a mission was found; sendFetch reports no send result.
bool CBehaviorMission::requestChangeMissionInfo(int nMissionType) {
  MissionSysItem* mission = nullptr;
  if (nMissionType == E_MISSION_TYPE_CHALLENGE) mission = getCurChallengeMission();
  if (nMissionType == E_MISSION_TYPE_CONTINUOUS) mission = getCurContinusMission();
  const bool send = mission != nullptr;
  if (send) {
    LM_LOG(NOVA::LOG_INFO, kGame, "requestChangeMissionInfo nMissionID:%d", mission->nMissionID);
    sendFetch(nMissionType, kCmdChange, mission->nMissionID);
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "requestChangeMissionInfo nMissionType:%d, bSendReq:%d", nMissionType, send ? 1 : 0);
  return send;
}

// Finds out whose mission is being claimed and fills in the friend part of the request to match.
// False means that no claim was sent: the id is not in the list, the service is missing, or the
// friend record names another mission.
bool CBehaviorMission::reqGetMissionReward(int nMissionID) {
  LM_LOG(NOVA::LOG_INFO, kGame, "reqGetMissionReward nMissionID:%d", nMissionID);
  const MissionSysItem* mission = getMissionItemByID(nMissionID);
  if (mission == nullptr) return false;
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return false;
  switch (getFriendMissionType(nMissionID)) {
    case kFriendAskHelp: {
      // The record must be for the very mission being claimed; otherwise the claim would carry the
      // data of a different friend mission.
      const MissionFriendEntry* help = getCurAskHelpInfo();
      if (help == nullptr || help->nMissionID != nMissionID) return false;
      // For a mission the player asked help with, the friend fields hold the player's own number,
      // account type and client type.
      requestGetMissionReward(mission->nMissionType, nMissionID, facade->getUserNumber(), help->nMissionID,
                              facade->getAccountType(), facade->getClientType());
      return true;
    }
    case kFriendAssist: {
      const MissionFriendEntry* assist = getCurAssistInfo();
      if (assist == nullptr || assist->nMissionID != nMissionID) return false;
      // For a mission the player helps with, the friend fields name the friend who asked, as
      // stored from the last fetch.
      requestGetMissionReward(mission->nMissionType, nMissionID, assist->dwFriendUin, assist->nMissionID,
                              assist->nAccountType, assist->nClientType);
      return true;
    }
    // An ordinary mission has no friend: number 0, and -1 for the friend's mission id, account
    // type and client type.
    default: requestGetMissionReward(mission->nMissionType, nMissionID, 0, -1, -1, -1); return true;
  }
}

void CBehaviorMission::requestGetMissionReward(int nMissionType, int nMissionID, uint32_t dwFriendUin,
                                               int nFriendMissionID, int nFriendAccountType, int nFriendClientType) {
  // Sends the claim without touching m_nRequestState, which follows fetches. The friend arguments
  // are passed on unchecked, so reqGetMissionReward has to match them to the mission first.
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  NOVA::LoginResult* account = facade->GetAccountInfo();
  auto req = std::make_unique<MRMissionWareHouse::CReqAcptMissionFmWHPara>();
  req->nM_shTransparentLen = 0;
  // These limits are one byte below those of a fetch: an open id of exactly 40 bytes goes out in
  // sendFetch but is left out here with length 0.
  req->nM_shOpenIDLen = MissionCopyKey(facade->getOpenId(), kMaxAcceptOpenIdLen, req->szM_abOpenID);
  req->nM_shAccessLen = MissionCopyKey(facade->getOpenKey(), kMaxAcceptTokenLen, req->szM_abAccessToken);
  const std::string skey = account != nullptr ? account->ReceivedSkey() : std::string();
  req->nM_shSkeyLen = MissionCopyKey(skey, kMaxAcceptTokenLen, req->szM_abSkey);
  req->nM_shPayTokenLen = MissionCopyKey(facade->getPayToken(), kMaxAcceptTokenLen, req->szM_abPayToken);
  req->nM_shPfLen = MissionCopyKey(facade->getPf(), kMaxAcceptTokenLen, req->szM_abPf);
  req->nM_shPfKeyLen = MissionCopyKey(facade->getPfKey(), kMaxAcceptTokenLen, req->szM_abPfKey);
  req->dwM_unUin = facade->getUserNumber();
  req->iM_iAccountType = facade->getAccountType();
  req->iM_iClientType = facade->getClientType();
  req->iM_iGameID = LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID;
  req->iM_iMissionType = nMissionType;
  req->iM_iMissionID = nMissionID;
  req->iM_iReserver = 0;
  req->dwM_iFriendMissionUin = dwFriendUin;
  req->iM_iFriendMissionID = nFriendMissionID;
  req->iM_iFriendMissionAccount = nFriendAccountType;
  req->iM_iFriendMissionClient = nFriendClientType;
  if (m_nClientVersion < 0) m_nClientVersion = NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber();
  req->iM_iClientVersion = m_nClientVersion;
  req->iM_ClientFlag = kClientFlag;
  LM_LOG(NOVA::LOG_EVENT, kGame, "requestGetMissionReward nMissionType:%d, nMissionID:%d, friend uin:%u, id:%d",
         nMissionType, nMissionID, dwFriendUin, nFriendMissionID);
  facade->SendMsgPara(kAcceptMsgId, 0, 0, kWareHouseService, req.get(), kTimeoutMs, nullptr);
}

// Asks the mission server for the status of the given missions. The reply comes back through
// OnResponseFetchMissionStatus, which updates the store.
void CBehaviorMission::RefreshMissionProgress(const std::vector<int32_t>& missionIds) {
  LM_LOG(NOVA::LOG_INFO, kGame, "RefreshMissionProgress begin");
  for (int32_t id : missionIds) LM_LOG(NOVA::LOG_INFO, kGame, "missionid:%d", id);
  LM_LOG(NOVA::LOG_INFO, kGame, "RefreshMissionProgress end");
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  const NOVA::UserInfo* user = facade->GetUserInfo();
  auto req = std::make_unique<MissionSvr::CReqFetchMissionStatusPara>();
  req->dwUin = facade->getUserNumber();
  // The reply handler drops replies whose transparent value is 1 or 2, so this request must use
  // another value to have its answer handled.
  req->iTransparent = 0;
  // Without user data the game id goes out as 0; otherwise it is narrowed to the 16 bits of the
  // message field.
  req->m_shGameID = user != nullptr ? static_cast<int16_t>(user->wGameId) : 0;
  req->dwSceneID = 0;
  req->iMissionClientType = facade->getClientType();
  req->dwFlag = 0;
  req->nBeginMissionID = 0;
  req->nEndMissionID = 0;
  // Ids beyond kMaxStatusIds are left out, although the log above lists them. A caller with more
  // ids must split them over several calls.
  const int count = std::min<int>(static_cast<int>(missionIds.size()), kMaxStatusIds);
  req->wMissionIDNum = static_cast<uint16_t>(count);
  for (int i = 0; i < count; ++i) req->MissionID[i] = missionIds[static_cast<size_t>(i)];
  facade->SendMsgPara(kStatusMsgId, 0, 0, kStatusService, req.get(), kTimeoutMs, nullptr);
}

// --- building the list

bool CBehaviorMission::welfareMissionsShown() const {
  // Both switches must be on: the general one for the welfare system and the one that shows its
  // missions on this client.
  return LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem &&
         DataMission::GetInstancePtr()->bFuliMissionPCShow;
}

void CBehaviorMission::putMissionRecord(const MissionSysItem& record) {
  // Keeps mission ids unique in the list. A known mission is removed and the new record goes to
  // the end, so replacing changes the order: putting 7 into 5, 7, 9 gives 5, 9, 7.
  auto& list = DataMission::GetInstancePtr()->m_rspMissionAllInfo.m_stMissionUIInfo;
  auto same = std::find_if(list.begin(), list.end(),
                           [&](const MissionSysItem& m) { return m.nMissionID == record.nMissionID; });
  if (same != list.end()) list.erase(same);
  list.push_back(record);
}

bool CBehaviorMission::buildMissionRecord(const MRMissionWareHouse::TMRMNewMissionInfo& entry, MissionSysItem& out,
                                          bool logMissing) {
  DataMission* store = DataMission::GetInstancePtr();
  // Turns the integer row of a server entry into a record and adds the mission's configuration. On
  // false the record is half filled, with server values but no configuration, and both callers
  // skip it.
  const int ints = MissionBounded(entry.iIntNum, kMaxIntData);
  // Values past the sent count read as 0, not as whatever the array holds. With iIntNum = 9, index
  // 8 still gives the mission state, while progress, count and update time become 0.
  auto intAt = [&](int i) { return i < ints ? entry.IntData[i] : 0; };
  out.reset();
  out.nMissionType = intAt(0);
  out.nMissionID = intAt(2);
  out.nMissionSysState = intAt(3);
  out.nChainScheduleIndex = intAt(4);
  out.nLeftTime = intAt(7);
  out.nMissionState = intAt(8);
  out.nMissionCurrProgress = intAt(9);
  out.nCount = intAt(10);
  out.nUpdateTime = intAt(11);
  // The lookup uses the id just read from the row, so the server values must be filled in first.
  const MissionSysItem* config = store->getMissionConfig(out.nMissionID);
  if (config == nullptr) {
    if (logMissing) LM_LOG(NOVA::LOG_INFO, kGame, "not find missionid:%d in MissionConfigInfo", out.nMissionID);
    return false;
  }
  out.copyConfig(*config);
  return true;
}

// The reward pair and the reward text of a new-mission entry's strings.
static void ApplyMissionStrings(const MRMissionWareHouse::TMRMNewMissionInfo& entry, MissionSysItem& record) {
  // A string that is absent or too short leaves the record's value as it was, so this must run
  // after buildMissionRecord has set up the record.
  const int strings = MissionBounded(entry.iStrNum, kMaxStrData);
  if (strings <= 0) return;
  if (strings > 1) {
    const int len = MissionBounded(entry.astStrData[1].nLen, kStrDataRoom);
    // The pair is two 4-byte numbers: read only when both are there.
    if (len > 1 && len >= 8) {
      // The bytes are copied out because the text buffer need not be aligned for 4-byte reads. The
      // numbers are taken in the machine's own byte order.
      int32_t pair[2];
      std::memcpy(pair, entry.astStrData[1].szData, sizeof pair);
      // The first number tells whether the second counts: the pair 1, 500 sets the reward to 500,
      // while 0, 500 changes nothing.
      if (pair[0] >= 1) record.nRewardValue = pair[1];
    }
  }
  const int len0 = MissionBounded(entry.astStrData[0].nLen, kStrDataRoom);
  // A length of 0 or 1 is treated as no text. A longer one is cut at its first zero byte, so
  // padding does not get into the description.
  if (len0 > 1) record.strRewardDesc = MissionZeroText(entry.astStrData[0].szData, len0);
}

// The chain rules of a new record: the current step of chain 12 or 13.
static void ApplyChainStep(MissionSysItem& record) {
  // Besides the record, this writes the chain's current index to the store. UpdatePluginMission
  // compares steps with that index, so it must run after the new records have been handled.
  DataMission* store = DataMission::GetInstancePtr();
  if (record.nMissionType == E_MISSION_TYPE_CHALLENGE) {
    store->m_nCurrentChallengeIndex = record.nChainScheduleIndex;
    LM_LOG(NOVA::LOG_DEBUG, kGame, "id=%d m_nCurrentChallengeIndex = %d", record.nMissionID,
           record.nChainScheduleIndex);
    // The step is allocated but cannot be accepted yet, so it is shown as not doable today. The
    // continuous chain below follows the same rule.
    if (record.nMissionSysState == kSysAllocatedNotAccepted) record.bCanDoToday = false;
  } else if (record.nMissionType == E_MISSION_TYPE_CONTINUOUS) {
    store->m_nCurrentContinusIndex = record.nChainScheduleIndex;
    LM_LOG(NOVA::LOG_DEBUG, kGame, "id=%d m_nCurrentContinusIndex = %d", record.nMissionID, record.nChainScheduleIndex);
    if (record.nMissionSysState == kSysAllocatedNotAccepted) record.bCanDoToday = false;
  }
}

void CBehaviorMission::storeFriendMissions(const MRMissionWareHouse::CRspFetMissionFmWHPara& rsp) {
  // Copies both friend lists into the store's fixed arrays. Just the slots up to the new counts
  // are written; the caller has reset the whole block before, so later slots hold no entries of an
  // earlier fetch.
  MissionAllInfo& info = DataMission::GetInstancePtr()->m_rspMissionAllInfo;
  info.bCurrFMType = rsp.bCurrFMType;
  info.nCurrMissionIdx = rsp.nCurrMissionIdx;
  // The stored count is the clamped one, so later code can use it as the bound of the array.
  info.nAskHelpNum = static_cast<int16_t>(MissionBounded(rsp.nAskHelpNum, kMaxRecords));
  for (int i = 0; i < info.nAskHelpNum; ++i) {
    const auto& from = rsp.astAskHelpInfo[i];
    MissionFriendEntry& to = info.astAskHelpInfo[i];
    to = MissionFriendEntry();
    to.nAskTime = from.stMission.iAskHelpTime;
    to.nMissionID = from.stMission.iMissionID;
    to.nState = from.stMission.iMissionStatus;
    to.nProgress = from.stMission.iMissionProcess;
    to.nLeftTime = from.stMission.iLeftTime;
    // nPlayerNum keeps the number the server sent, while nHelperCount below is cut to the helper
    // slots and is the one to loop over.
    to.nPlayerNum = from.iPlayerNum;
    to.nSelfProcess = from.iSelfProcess;
    to.nHelperCount = static_cast<int16_t>(MissionBounded(from.iPlayerNum, MissionFriendEntry::kMaxHelpers));
    for (int k = 0; k < to.nHelperCount; ++k) {
      const int len =
          MissionBounded(from.astPlayerInfo[k].nOpenIDLen, static_cast<int>(MissionFriendEntry::kOpenIdSize));
      // The length is stored beside the open id because an id that fills its slot has no room for
      // a terminator.
      to.anHelperOpenIdLen[k] = static_cast<int16_t>(len);
      std::memcpy(to.aszHelperOpenId[k], from.astPlayerInfo[k].szOpenID, static_cast<size_t>(len));
    }
  }
  info.nAssistNum = static_cast<int16_t>(MissionBounded(rsp.nAssistNum, kMaxRecords));
  for (int i = 0; i < info.nAssistNum; ++i) {
    const auto& from = rsp.astAssistInfo[i];
    MissionFriendEntry& to = info.astAssistInfo[i];
    to = MissionFriendEntry();
    to.dwFriendUin = from.stMission.dwAskUin;
    to.nAccountType = from.stMission.iAccountType;
    to.nLeftTime = from.stMission.iLeftTime;
    to.nProgress = from.stMission.iMissionProcess;
    to.nClientType = from.stMission.iClientType;
    to.nMissionID = from.stMission.iMissionID;
    to.nState = from.stMission.iMissionStatus;
    to.nAskTime = from.stMission.iAskTime;
    to.dwAskProcess = from.stMission.dwAskProcess;
    // Nick and head URL arrive as one 4-byte value per character, so they are converted and not
    // copied.
    MissionTitleText(from.stMission.stPlayTitle.Nick, from.stMission.stPlayTitle.dwNickLen, to.szFriendNick);
    MissionTitleText(from.stMission.stPlayTitle.HeadUrl, from.stMission.stPlayTitle.iHeadUrlLen, to.szHeadUrl);
    to.nPlayerNum = from.iPlayerNum;
    to.nSelfProcess = from.iSelfProcess;
  }
}

void CBehaviorMission::rspMissionAllInfo(const MRMissionWareHouse::CRspFetMissionFmWHPara* pRsp) {
  // Set before the body is looked at, so that a failed fetch does not leave the state at "request
  // sent".
  m_nRequestState = kReplyArrived;
  if (pRsp == nullptr) {
    LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorMission::rspMissionAllInfo without body");
    SendMissionEvent(LM_EV_UI_MISSION_INFO_RSP, 0);
    return;
  }
  const MRMissionWareHouse::CRspFetMissionFmWHPara& rsp = *pRsp;
  // The command that was sent decides the merging: a fetch rebuilds the list, a change replaces
  // one type, and the other commands merge their entries by id.
  const int cmd = rsp.iM_iReserver;
  const int newCount = MissionBounded(rsp.iM_iNewMissionNum, kMaxNewMissions);
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorMission::rspMissionAllInfo nM_shResultID=%d", rsp.nM_shResultID);
  LM_LOG(NOVA::LOG_EVENT, kGame, "rspMissionAllInfo cmdID:%d, nMissionType=%d, nMissionID:%d, iM_iNewMissionNum:%d",
         cmd, rsp.iM_iMissionType, rsp.iM_MissionID, rsp.iM_iNewMissionNum);
  DataMission* store = DataMission::GetInstancePtr();
  MissionAllInfo& info = store->m_rspMissionAllInfo;
  // A refused request leaves the missions and fees as they were. The events further down still go
  // out, so the UI learns the result.
  if (rsp.nM_shResultID == 0) {
    m_nFetchSucceeded = 1;
    LM_LOG(NOVA::LOG_INFO, kGame, "rspMissionAllInfo ChangeDailyMissionFee=%d, ChangeThreeDayMissionFee=%d",
           store->ChangeDailyMissionFee, store->ChangeThreeDayMissionFee);
    // The whole block is replaced by an empty one just for a fetch. The other replies bring part
    // of the list and must not lose the rest.
    if (cmd == kCmdFetch) info = MissionAllInfo();
    info.dwM_unUin = rsp.dwM_unUin;
    info.iM_iConfVersion = rsp.iM_iConfVersion;
    if (cmd == kCmdFetch) {
      store->ChangeDailyMissionFee = rsp.iM_iChangeDailyMissionFee;
      store->ChangeThreeDayMissionFee = rsp.iM_iChangeThreeDayMissionFee;
      // Must come before the loop over the new missions, which reads the current friend kind,
      // index and assist entries.
      storeFriendMissions(rsp);
    }
    // The replacement has another id, so putMissionRecord alone would leave the old mission in the
    // list beside it.
    if (cmd == kCmdChange) store->removeMissionsOfType(rsp.iM_iMissionType);
    for (int i = 0; i < newCount; ++i) {
      const MRMissionWareHouse::TMRMNewMissionInfo& entry = rsp.astM_stNewMissionInfo[i];
      MissionSysItem record;
      // A mission without configuration is left out of the list, and the rest of the reply is
      // still handled.
      if (!buildMissionRecord(entry, record, true)) continue;
      // The id may be overwritten by the friend's mission below; the original is needed to tell
      // whom the entry's strings belong to.
      const int entryId = record.nMissionID;
      bool applyStrings = true;
      // A challenge step the player helps a friend with takes the friend's mission.
      if (cmd == kCmdFetch && info.bCurrFMType == kFriendAssist && record.nMissionType == E_MISSION_TYPE_CHALLENGE &&
          info.nCurrMissionIdx >= 0 && info.nCurrMissionIdx < info.nAssistNum) {
        const MissionFriendEntry& assist = info.astAssistInfo[info.nCurrMissionIdx];
        // The slot now shows the friend's mission with the id, progress, state and time left from
        // the assist entry, and counts as accepted.
        record.nMissionID = assist.nMissionID;
        record.nMissionCurrProgress = assist.nProgress;
        record.nMissionState = assist.nState;
        record.nLeftTime = assist.nLeftTime;
        record.nMissionSysState = kSysAccepted;
        // A friend's mission has no place in the player's own chain. ApplyChainStep then stores -1
        // as the current challenge index.
        record.nChainScheduleIndex = -1;
        // The entry's reward strings belong to the entry's mission. If the entry is for mission
        // 100 and the friend's is 101, they are not applied.
        applyStrings = assist.nMissionID == entryId;
      }
      if (applyStrings) ApplyMissionStrings(entry, record);
      // Uses the record as it stands after a friend's mission may have replaced it, so this must
      // stay below that step.
      ApplyChainStep(record);
      if (record.nMissionType == E_MISSION_TYPE_WELFARE) {
        auto& list = info.m_stMissionUIInfo;
        auto same = std::find_if(list.begin(), list.end(),
                                 [&](const MissionSysItem& m) { return m.nMissionID == record.nMissionID; });
        // The old record goes even when welfare missions are not shown, so that switching them off
        // does not leave a stale one behind.
        if (same != list.end()) list.erase(same);
        const bool save = welfareMissionsShown();
        LM_LOG(NOVA::LOG_DEBUG, kGame, "missionID:%d, %s to data", record.nMissionID, save ? "save" : "not save");
        if (save) list.push_back(record);
        continue;
      }
      putMissionRecord(record);
    }
    // Must run after the loop: it skips missions the loop has listed and judges the remaining
    // chain steps by the indexes the loop has stored.
    UpdatePluginMission(rsp.iM_iPlugMissionNum, rsp.astM_stPlayerPlugMission);
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "start log all missioninfo");
  for (const MissionSysItem& m : info.m_stMissionUIInfo) LogMission(m);
  LM_LOG(NOVA::LOG_INFO, kGame, "end log all missioninfo");
  const int result = rsp.nM_shResultID;
  switch (cmd) {
    case kCmdFetch:
      // When the check returns true, the list event and the red point event are held back; the
      // general event at the end still goes out.
      if (!checkDayContinueMissionReqAccpt()) {
        SendMissionEvent(LM_EV_UI_GET_INFO_MISSION_RSP, result);
        SendMissionEventBare(LM_EV_UI_UPDATE_MISSION_RED_POINT);
      }
      break;
    case kCmdChange: SendMissionEvent(LM_EV_UI_CHANGE_MISSION_RSP, result); break;
    case kCmdAccept: SendMissionEvent(LM_EV_UI_ACCEPT_MISSION_RSP, result); break;
    case kCmdCancel: SendMissionEvent(LM_EV_UI_CANCEL_MISSION_RSP, result); break;
    case kCmdReport: SendMissionEvent(LM_EV_UI_REPORT_MISSION_RSP, result); break;
    default: break;
  }
  // Sent after the event of the command, for known and unknown commands and for failures too.
  SendMissionEvent(LM_EV_UI_MISSION_INFO_RSP, result);
}

void CBehaviorMission::UpdatePluginMission(int nGroupCount, const MRMissionWareHouse::TMRMPlayerPlugMission* pGroups) {
  LM_LOG(NOVA::LOG_INFO, kGame, "UpdatePluginMission iPlugMissionNum=%d", nGroupCount);
  // Adds the chain steps that the new missions did not bring, such as past and coming ones, and
  // works out their state from their place relative to the current step. The chain indexes in the
  // store must be up to date.
  if (pGroups == nullptr) return;
  DataMission* store = DataMission::GetInstancePtr();
  // Groups and the missions inside a group are bounded separately, since both counts come from the
  // server.
  const int groups = MissionBounded(nGroupCount, kMaxPlugGroups);
  for (int g = 0; g < groups; ++g) {
    const MRMissionWareHouse::TMRMPlayerPlugMission& group = pGroups[g];
    const int count = MissionBounded(group.nM_shPlugMissionNum, kMaxPlugMissions);
    LM_LOG(NOVA::LOG_DEBUG, kGame, "UpdatePluginMission group type=%d subtype=%d num=%d", group.iM_iMissionType,
           group.iM_iMissionSubType, count);
    for (int k = 0; k < count; ++k) {
      const MRMissionWareHouse::TMRMPlugMission& plug = group.astM_astPlugMission[k];
      LM_LOG(NOVA::LOG_DEBUG, kGame, "UpdatePluginMission id=%d stat=%d step=%d", plug.iM_iMissionID,
             plug.iM_iMissionStat, plug.iM_iMissionStep);
      // A mission already listed came with fuller data, or is a repeat within these groups, so the
      // first record stays.
      if (store->getMissionByID(plug.iM_iMissionID) != nullptr) continue;
      MissionSysItem record;
      record.nMissionID = plug.iM_iMissionID;
      record.nMissionType = group.iM_iMissionType;
      record.nChainScheduleIndex = plug.iM_iMissionStep;
      record.nMissionSysState = plug.iM_iMissionStat;
      const MissionSysItem* config = store->getMissionConfig(record.nMissionID);
      if (config == nullptr) {
        LM_LOG(NOVA::LOG_ERROR, kNova, "LMMissionInfoManager::UpdatePluginMission  not found mission: id=%d",
               record.nMissionID);
        continue;
      }
      record.copyConfig(*config);
      if (record.nMissionType == E_MISSION_TYPE_CHALLENGE) {
        // While the player helps a friend, the challenge slot shows the friend's mission, so the
        // player's own challenge steps are not added.
        if (store->m_rspMissionAllInfo.bCurrFMType == kFriendAssist) {
          LM_LOG(NOVA::LOG_INFO, kGame, "have assist other mission");
          continue;
        }
        const int current = store->m_nCurrentChallengeIndex;
        // With current step 2, step 3 becomes allocated but not accepted, step 1 becomes awarded
        // with its progress set to the full count, and step 2 keeps the state the server sent.
        if (record.nChainScheduleIndex > current) {
          record.nMissionSysState = kSysAllocatedNotAccepted;
          const MissionSysItem* challenge = getCurChallengeMission();
          // A coming challenge step is blocked for today just when the current challenge is
          // blocked too. In the continuous chain below, coming steps are blocked in every case.
          if (challenge != nullptr && !challenge->bCanDoToday) record.bCanDoToday = false;
        } else if (record.nChainScheduleIndex < current) {
          record.nMissionState = kStateAwarded;
          record.nMissionCurrProgress = record.nCount;
        }
      } else if (record.nMissionType == E_MISSION_TYPE_CONTINUOUS) {
        const int current = store->m_nCurrentContinusIndex;
        if (record.nChainScheduleIndex > current) {
          record.nMissionSysState = kSysAllocatedNotAccepted;
          // One step of this chain is open at a time, so both coming and past steps are marked as
          // not doable today.
          record.bCanDoToday = false;
        } else if (record.nChainScheduleIndex < current) {
          record.nMissionState = kStateAwarded;
          record.nMissionCurrProgress = record.nCount;
          record.bCanDoToday = false;
        }
      }
      LM_LOG(NOVA::LOG_DEBUG, kGame, "UpdatePluginMission m_stMissionUIInfo.push_back id=%d type=%d", record.nMissionID,
             record.nMissionType);
      // A plain append is enough, because the test at the top of the loop has ruled out a record
      // with this id.
      store->m_rspMissionAllInfo.m_stMissionUIInfo.push_back(record);
    }
  }
}

void CBehaviorMission::rspGetMissionRewardInfo(const MRMissionWareHouse::CRspAcptMissionFmWHPara* pRsp) {
  // The answer to an automatic claim, or a claim that failed on the way (which names no
  // mission): the step may be claimed again.
  if (pRsp == nullptr || pRsp->iM_MissionID == m_nContinueClaimOut) m_nContinueClaimOut = 0;
  // The reply does several things in a fixed order: it saves what the reward panel needs, swaps
  // the finished mission for the new ones, then tells the panels and refetches when friend data
  // may have changed.
  DataMission* store = DataMission::GetInstancePtr();
  MissionAllInfo& info = store->m_rspMissionAllInfo;
  // Keeps the first ask-help and assist entries for the panels, because a refetch below resets
  // both arrays before the reward may have been shown.
  store->m_stAskHelpSnapshot = info.astAskHelpInfo[0];
  store->m_stAssistSnapshot = info.astAssistInfo[0];
  MissionLastReward last;
  // These values stand when there is no body: the reward event then reports result -1, mission 0
  // and no friend kind.
  int result = -1;
  int missionType = -1;
  int missionId = 0;
  int friendKind = kFriendNone;
  bool refetch = false;
  bool rewardEvents = true;
  if (pRsp != nullptr) {
    const MRMissionWareHouse::CRspAcptMissionFmWHPara& rsp = *pRsp;
    result = rsp.nM_shResultID;
    missionId = rsp.iM_MissionID;
    missionType = rsp.iM_iMissionType;
    LM_LOG(NOVA::LOG_EVENT, kGame, "rspGetMissionRewardInfo resultID=%d, nMissionID:%d, nMissionType:%d", result,
           missionId, missionType);
    if (result == 0) {
      const int rewards = MissionBounded(rsp.iM_iRewardNum, kMaxRewards);
      for (int i = 0; i < rewards; ++i) {
        last.anItemID[i] = rsp.astM_astReward[i].iIItemID;
        last.anItemCount[i] = rsp.astM_astReward[i].iIItemCount;
      }
      last.nRewardNum = rewards;
      if (rewards == 0) LM_LOG(NOVA::LOG_INFO, kGame, "error no reward info");
      // Looked up while the finished mission is still in the list, before the removal and the new
      // records below change it.
      friendKind = getFriendMissionType(missionId);
      if (friendKind == kFriendAskHelp) {
        last.nPlayerNum = getCurAskHelpInfo()->nPlayerNum;
      } else if (friendKind == kFriendAssist) {
        last.nPlayerNum = getCurAssistInfo()->nPlayerNum;
      }
      int rewardedStep = 0;
      // Reward value, unit and step must be read before removeMissionsOfType, after which this
      // pointer may no longer be valid.
      if (MissionSysItem* rewarded = store->getMissionByID(missionId)) {
        last.nRewardValue = rewarded->nRewardValue;
        // The unit is cut to the fixed room and its length kept beside it; no terminator is
        // written.
        const std::string unit = rewarded->strRewardUnit.substr(0, MissionLastReward::kRewardUnitLen);
        last.nRewardUnitLen = static_cast<int32_t>(unit.size());
        std::memcpy(last.szRewardUnit, unit.data(), unit.size());
        rewardedStep = rewarded->nChainScheduleIndex;
        // Matters for the types that are not removed below: their mission stays in the list and
        // shows as awarded.
        rewarded->nMissionState = kStateAwarded;
      }
      // For these types the reply brings the follow-up missions, so the old ones are cleared
      // first. Missions of other types stay, and a new record replaces just the one with the same
      // id.
      if (missionType == E_MISSION_TYPE_CHALLENGE || missionType == E_MISSION_TYPE_CONTINUOUS ||
          (missionType >= 16 && missionType <= 18)) {
        store->removeMissionsOfType(missionType);
      }
      const int newCount = MissionBounded(rsp.iM_iNewMissionNum, kMaxNewMissions);
      for (int i = 0; i < newCount; ++i) {
        const MRMissionWareHouse::TMRMNewMissionInfo& entry = rsp.astM_stNewMissionInfo[i];
        std::string ints;
        // Logs the raw values at index 0 to 11, the range buildMissionRecord reads from, whatever
        // count the entry gives.
        for (int k = 0; k < 12; ++k) {
          if (k > 0) ints += ",";
          ints += std::to_string(entry.IntData[k]);
        }
        LM_LOG(NOVA::LOG_DEBUG, kGame, "astM_stNewMissionInfo[%d].IntData:[%s]", i, ints.c_str());
        MissionSysItem record;
        if (!buildMissionRecord(entry, record, false)) continue;
        ApplyMissionStrings(entry, record);
        ApplyChainStep(record);
        // The friend lists are refilled by a fetch and not by this reply. A new challenge that can
        // be shared, or a claim on a friend mission, therefore needs a fresh fetch.
        if (record.nMissionType == E_MISSION_TYPE_CHALLENGE &&
            (record.nMissionSysState == kSysShareFriend || friendKind != kFriendNone)) {
          refetch = true;
        }
        putMissionRecord(record);
      }
      // As after a fetch, this follows the loop because it relies on the listed ids and the chain
      // indexes.
      UpdatePluginMission(rsp.iM_iPlugMissionNum, rsp.astM_stPlayerPlugMission);
      // A reward of the continuous chain is announced just for step 2: claiming step 0 or 1 sends
      // no reward event and leaves the last reward as it was. A mission missing from the list
      // counts as step 0.
      if (missionType == E_MISSION_TYPE_CONTINUOUS && rewardedStep != 2) rewardEvents = false;
    }
  }
  if (rewardEvents) {
    last.nResult = result;
    last.nFriendMissionType = friendKind;
    last.nMissionID = missionId;
    last.nMissionType = missionType;
    // Stored before the event goes out, so that a panel handling the event finds this reward and
    // not the one before.
    store->m_stLastReward = last;
    SendMissionEvent(LM_EV_UI_GET_MISSION_REWARD_RSP, result);
    LMFramework::LMEventParamBase empty;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_UPDATE_MISSION_RED_POINT, &empty);
  }
  // A failed or missing reply ends here: the panels have had the result, and the list has not
  // changed.
  if (result != 0) return;
  if (refetch) {
    // The reply to this fetch handles the list event itself, so the event is sent directly just
    // when no refetch is needed.
    requestMissionInfo(-1);
  } else {
    SendMissionEvent(LM_EV_UI_GET_INFO_MISSION_RSP, 0);
  }
}

void CBehaviorMission::onRspShareFriendMission(int nResult) {
  // The list is fetched again whatever the result, since the friend data in the store is refreshed
  // by a fetch.
  LM_LOG(NOVA::LOG_EVENT, kGame, "onRspShareFriendMission result:%d", nResult);
  SendMissionEvent(LM_EV_UI_ASSIST_MISSION_ASK_HELP_RSP, nResult);
  requestMissionInfo(-1);
}

void CBehaviorMission::OnResponseFetchMissionStatus(const MissionSvr::CRspFetchMissionStatusPara& rsp) {
  // Status replies of the other askers carry their own transparent value.
  if (rsp.iTransparent == 1 || rsp.iTransparent == 2) return;
  LM_LOG(NOVA::LOG_EVENT, kGame, "OnResponseFetchMissionStatus resultID:%d", rsp.nResultID);
  MissionStatusBlock& block = DataMission::GetInstancePtr()->m_stMissionStatus;
  // The block is rebuilt from this reply alone, also when its result is an error, so no entries of
  // an earlier reply remain.
  block = MissionStatusBlock();
  block.nResultID = rsp.nResultID;
  block.dwUin = rsp.dwUin;
  block.iTransparent = rsp.iTransparent;
  block.nGameID = rsp.m_shGameID;
  block.dwSceneID = rsp.dwSceneID;
  block.iMissionClientType = rsp.iMissionClientType;
  // The bound comes from the message's own array, so it follows the message if that array changes
  // size.
  constexpr int kStatusRoom = static_cast<int>(sizeof rsp.astMissionStatus / sizeof rsp.astMissionStatus[0]);
  const int count = std::min<int>(rsp.m_ushMissionNum, kStatusRoom);
  for (int i = 0; i < count; ++i) {
    const MissionSvr::CMissionStatus& from = rsp.astMissionStatus[i];
    MissionStatusEntry to;
    to.nGameID = from.m_shGameID;
    to.nMissionID = from.m_shMissionID;
    to.nStatus = from.m_shMissionStatus;
    // The stored count is cut to the room of the entry, and the loop below relies on that.
    to.nCountValueNum =
        static_cast<uint16_t>(std::min<int>(from.m_ushCountValueNum, MissionStatusEntry::kMaxCountValues));
    for (int k = 0; k < to.nCountValueNum; ++k) to.alCountValue[k] = from.m_alCountValue[k];
    block.vecStatus.push_back(to);
    if (to.nMissionID == kNextDayGiftMission) {
      // The games still needed are the required number less those done: with 5 required and 3
      // done, 2 remain. A reply without count values counts as 0 done, which leaves 5.
      const int64_t done = to.nCountValueNum > 0 ? to.alCountValue[0] : 0;
      LMRetentionData::GetInstancePtr()->m_nNeedGamesForNextDayGift =
          static_cast<int32_t>(LMCommonInfoManager::getInstance()->m_nNextDayGiftMissionTimes - done);
    }
  }
  // Sent once the status block is complete but before rspFetchMissionStatus changes the mission
  // list, so its listeners should read the block and not the list.
  SendMissionEvent(LM_EV_UI_MISSION_STATUS_RSP_ACTIVITYCENTER, rsp.nResultID);
  rspFetchMissionStatus(&rsp);
}

void CBehaviorMission::rspFetchMissionStatus(const MissionSvr::CRspFetchMissionStatusPara* pRsp) {
  LM_LOG(NOVA::LOG_INFO, kGame, "rspFetchMissionStatus begin");
  // A missing reply is treated as result -1: the list stays as it is, and the status event carries
  // the failure.
  const int result = pRsp != nullptr ? pRsp->nResultID : -1;
  LM_LOG(NOVA::LOG_INFO, kGame, "shResultID:%d", result);
  std::vector<int32_t> notRewarded;
  if (pRsp != nullptr && result == 0) {
    constexpr int kStatusRoom = static_cast<int>(sizeof pRsp->astMissionStatus / sizeof pRsp->astMissionStatus[0]);
    const int count = std::min<int>(pRsp->m_ushMissionNum, kStatusRoom);
    LM_LOG(NOVA::LOG_INFO, kGame, "missionNum:%d", count);
    DataMission* store = DataMission::GetInstancePtr();
    auto& list = store->m_rspMissionAllInfo.m_stMissionUIInfo;
    // With a mission list, the statuses update its records. Without one, the progress is written
    // to the mission configuration instead.
    if (!list.empty()) {
      for (MissionSysItem& mission : list) {
        for (int i = 0; i < count; ++i) {
          const MissionSvr::CMissionStatus& status = pRsp->astMissionStatus[i];
          // The first status with the mission's id is used, and the break below ends the search
          // there.
          if (status.m_shMissionID != mission.nMissionID) continue;
          mission.nMissionState = status.m_shMissionStatus;
          // Collects the missions that are unfinished or finished but not awarded, for the event
          // at the end. Missions in other states are left out.
          if (mission.nMissionState == kStateNotFinished || mission.nMissionState == kStateNotAwarded)
            notRewarded.push_back(mission.nMissionID);
          const int values = std::min<int>(status.m_ushCountValueNum, MissionStatusEntry::kMaxCountValues);
          // The last count value is the progress: with 3 values, index 2 is used. Without a value,
          // or in another state, the old progress stays. The mask keeps the low 32 bits of the
          // 64-bit number.
          if (mission.nMissionState == kStateNotFinished && values >= 1)
            mission.nMissionCurrProgress = static_cast<int32_t>(status.m_alCountValue[values - 1] & 0xFFFFFFFF);
          break;
        }
      }
      // Runs after the loop, so that the check sees the new states of the whole list.
      checkDayContinueMissionReqAccpt();
    } else {
      LM_LOG(NOVA::LOG_INFO, kGame, "nLocalMissionNum=0");
      for (int i = 0; i < count; ++i) {
        const MissionSvr::CMissionStatus& status = pRsp->astMissionStatus[i];
        // Here the first count value is used, and a status without a positive one leaves the
        // configured progress unchanged.
        if (status.m_ushCountValueNum == 0 || status.m_alCountValue[0] <= 0) continue;
        if (MissionSysItem* config = store->getMissionConfig(status.m_shMissionID))
          config->nMissionCurrProgress = static_cast<int32_t>(status.m_alCountValue[0] & 0xFFFFFFFF);
      }
    }
  }
  SendMissionEvent(LM_EV_UI_MISSION_STATUS_RSP, result);
  // This event goes out just for a successful reply, but then also with an empty list, which tells
  // listeners that nothing is waiting.
  if (pRsp != nullptr && result == 0) {
    LMEventParamUIMissionNotRewardRsp param;
    param.m_nResultID = result;
    param.m_vecMissionIDs = notRewarded;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_MISSION_NOT_REWARD_RSP, &param);
  }
}

void CBehaviorMission::notifyMissionProgress(const MRMissionProgress::CNotifyClientMissionProgress* pNotify) {
  // Applies one pushed status to the mission list or to the week recharge mission, then tells the
  // panels. A notice without a body changes nothing and sends no event.
  DataMission* store = DataMission::GetInstancePtr();
  if (pNotify == nullptr) {
    LM_LOG(NOVA::LOG_INFO, kGame, "notifyMissionProgress pNotifyMisssionProgress=null");
    return;
  }
  const int id = pNotify->nM_shMissionID;
  const int status = pNotify->nM_shMissionStatus;
  // The condition value has 64 bits, the stored progress 32: the low half is kept.
  const auto value = static_cast<int32_t>(pNotify->llM_i64ConditionValue & 0xFFFFFFFF);
  LM_LOG(NOVA::LOG_EVENT, kGame, "notifyMissionProgress nLocalMissionNum:%d,shRspMissionID:%d,shMissionStatus:%d",
         static_cast<int>(store->m_rspMissionAllInfo.m_stMissionUIInfo.size()), id, status);
  bool unknown = false;
  // The mission list is asked first, and the week recharge mission just when the id is not there.
  // If neither knows the id, unknown is set for the last event.
  if (MissionSysItem* mission = store->getMissionByID(id)) {
    mission->nMissionState = status;
    mission->nMissionCurrProgress = value;
  } else {
    DataWeekRechargeMission* week = DataWeekRechargeMission::getInstance();
    const WeekRechargeMissionCfg* config = week->getMissionCfgData();
    if (config != nullptr && config->nMissionID == id) {
      week->setMissionSvrData(id, status, value);
    } else {
      unknown = true;
    }
  }
  if (status == kStateNotAwarded) {
    // The completion notice is for missions of the panel; the red point below is updated for a
    // finished mission outside it as well.
    if (isMissionInMissionPanel(id)) {
      LM_LOG(NOVA::LOG_INFO, kGame, "PostEvent LM_EV_UI_NOTIFY_MISSION_COMPLETE m_nMissionID:%d", id);
      LMEventParamUIMissionCompletedRsp param;
      param.m_nMissionID = id;
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_NOTIFY_MISSION_COMPLETE, &param);
    }
    SendMissionEventBare(LM_EV_UI_UPDATE_MISSION_RED_POINT);
  }
  SendMissionEventBare(LM_EV_UI_UPDATE_MISSION);
  // Called after the new state is stored and the panels are told, so the check works on the
  // updated list.
  checkDayContinueMissionReqAccpt();
  // A finished mission that neither store knows may belong to an activity, so a separate event
  // announces it without naming the id.
  if (unknown && status == kStateNotAwarded) SendMissionEventBare(LM_EV_UI_ACTIVITY_MISSION_MAY_COMPLETE);
}

}  // namespace NLogic
