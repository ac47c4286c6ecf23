// The quick room entry.
#include "sdk/Transaction/GameSvrTransaction/EnterRoomByQuickTransaction.h"

#include <algorithm>
#include <cstring>

#include "gen/sdk/AppQuickGameSvr/AppQuickGameMsgPara.h"
#include "gen/sdk/NOVAPARA/NOVA_GameSvrMsgPara.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/Svr/SvrConnect.h"
#include "sdk/Transaction/Command/EnterRoomCommand.h"
#include "sdk/Transaction/GameSvrTransaction/QuickSvrTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/UnknowMsgPara.h"

namespace NOVA {

namespace {

constexpr const char* kEnterRoomByQuickTransactionTag = "NOVA::ENTEROOM_LOG";
constexpr int kBadArgument = 123070025;
constexpr int kSceneMismatch = 123070022;
constexpr int kRecommendId = 30001;
constexpr uint16_t kLoginMsgId = CEnterRoomCommand::kLoginMsgId;
constexpr uint16_t kBookRouteMsgId = CEnterRoomCommand::kBookRouteMsgId;
constexpr uint16_t kRecommendMsgId = CQuickSvrTransaction::kMsgId;

// Copies a length-prefixed byte field, the length cut to both fields' sizes.
template <size_t N, size_t M>
int16_t CopyField(char (&to)[N], const char (&from)[M], int length) {
  const int n = std::max(0, std::min<int>({length, static_cast<int>(N), static_cast<int>(M)}));
  if (n > 0) std::memcpy(to, from, static_cast<size_t>(n));
  return static_cast<int16_t>(n);
}

}  // namespace

CEnterRoomByQuickTransaction::CEnterRoomByQuickTransaction() = default;

CEnterRoomByQuickTransaction::~CEnterRoomByQuickTransaction() = default;

void CEnterRoomByQuickTransaction::ResetData() {
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  data->m_userInfo.nRoomStatus = ROOM_NOT_IN_ROOM;
  data->m_userInfo.nGameSvrId = -1;
  data->m_userInfo.nRoomId = -1;
  ForgetEntryData();
  m_record = TQuickEnterRoomResult();
  ForgetRecommendRequest();
}

void CEnterRoomByQuickTransaction::ForgetRecommendRequest() {
  // Left pending, its time-out or late answer would be taken for the next entry's.
  if (!m_bRecommendPending) return;
  m_bRecommendPending = false;
  CTransactionManager::GetInstance()->ForgetPendingRequest(kRecommendMsgId, m_unRecommendSeq);
}

int CEnterRoomByQuickTransaction::EnterRoomByQuick(uint32_t sceneId, int recommendMode, int entryValue,
                                                   int entryParameter, int extrasCount, void* extras,
                                                   const char* transparent, int length, int interval) {
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  NOVA_LOG(LOG_EVENT, kEnterRoomByQuickTransactionTag,
           "EnterRoomByQuick SceneID: %ld, RecomMode: %d, RoomStatus: %d. unInterval:%u", static_cast<long>(sceneId),
           recommendMode, data->m_userInfo.nRoomStatus, static_cast<unsigned>(interval));
  if (interval == 0) return kIntervalZero;
  if (const int running = CheckNoEntryRunning()) return running;
  // The request cannot carry more: refused before the entry touches anything.
  if (length < 0 || length > CQuickSvrTransaction::kMaxTransparent || (length > 0 && transparent == nullptr)) {
    NOVA_LOG(LOG_ERROR, kEnterRoomByQuickTransactionTag, "EnterRoomByQuick refused, transparent length %d.", length);
    return kBadArgument;
  }
  ResetData();
  interval = EntryInterval(interval);
  CTransactionManager* manager = CTransactionManager::GetInstance();
  manager->StartMonitor(kMonitorType, kEntryMonitorId, "", interval);
  data->m_userInfo.nRoomStatus = ROOM_ENTERING;
  if (recommendMode == 4 || recommendMode == 5) {
    data->m_userInfo.dwSecondSceneId = sceneId;
  } else {
    data->m_userInfo.dwSceneId = sceneId;
  }
  CEnterRoomCommand::SaveEntryData(static_cast<int16_t>(std::min(extrasCount, 0x7FFF)),
                                   static_cast<NOVAPARA::NOVATLV* const*>(extras), static_cast<uint32_t>(entryValue),
                                   static_cast<uint32_t>(entryParameter));
  manager->StartMonitor(kMonitorType, kRecommendId, data->m_loginResult.strAccountTexts[0],
                        static_cast<int>(data->m_svrConfig.dwHeronProtocolTimeout));
  NOVA_LOG(LOG_EVENT, kEnterRoomByQuickTransactionTag, "EnterRoomByQuick RequestQuickGame!");
  const int ret = CQuickSvrTransaction::RequestQuickGame(static_cast<int16_t>(recommendMode), sceneId, transparent,
                                                         length, &m_unRecommendSeq, this);
  if (ret != 0) {
    manager->ReportMonitorFormat(kMonitorType, kRecommendId, ret, "Protocl Send Err", "A0=%u", sceneId);
    CancelEnterRoom(ret);
    return ret;
  }
  m_bRecommendPending = true;
  StartEntryTimer(interval);
  return 0;
}

int CEnterRoomByQuickTransaction::CancelEnterRoom(int errorCode) { return CancelEntry(errorCode); }

bool CEnterRoomByQuickTransaction::OnRecvMsg(int result, CMsg* msg) {
  if (msg == nullptr) return true;
  switch (msg->m_stHead.shMsgID) {
    case kRecommendMsgId:
      m_bRecommendPending = false;  // answered or timed out: the manager forgets it itself
      if (Entering()) OnResponseQuickGame(result, msg);
      break;
    case kLoginMsgId:
      NOVA_LOG(LOG_DEBUG, kEnterRoomByQuickTransactionTag, "RoomStatus=%d,errorCode=%d",
               CNovaDataMgr::GetInstance()->m_userInfo.nRoomStatus, result);
      if (Entering()) OnRspLogin(result, msg);
      break;
    case kBookRouteMsgId: CEnterRoomCommand::OnRspBookRouter(kMonitorType, result, msg); break;
    default: break;
  }
  return true;
}

void CEnterRoomByQuickTransaction::OnResponseQuickGame(int errorCode, CMsg* msg) {
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  CTransactionManager* manager = CTransactionManager::GetInstance();
  NOVA_LOG(LOG_EVENT, kEnterRoomByQuickTransactionTag, "OnResponseQuickGame err: %d.", errorCode);
  const auto* reply = dynamic_cast<const AppQuickGameSvr::CRspRecommandRoom*>(msg->GetPara());
  if (reply != nullptr) {
    NOVA_LOG(LOG_EVENT, kEnterRoomByQuickTransactionTag, "OnResponseQuickGame resultId: %d.",
             reply->stSearchResultInfo.iResultID);
  }
  // A reply without its recommendation is as good as none.
  if (errorCode == 0 && reply == nullptr) errorCode = MSG_PARA_UNPACK_FAILED;
  if (errorCode != 0) {
    manager->ReportMonitorFormat(kMonitorType, kRecommendId, errorCode, "Protocol Rsp Err", "A0=%u",
                                 data->m_userInfo.dwSceneId);
    OnEnterRoomEnd(errorCode, nullptr, nullptr);
    if (errorCode == TRANS_TIMEOUT) manager->ReconnectSvr(SVR_KIND_HERON);
    return;
  }
  SaveRecommendResult(*reply);
  const AppQuickGameSvr::TSearchResultInfo& result = reply->stSearchResultInfo;
  if (result.iResultID != 0) {
    manager->ReportMonitorFormat(kMonitorType, kRecommendId, result.iResultID, "Protocol Result Err", "A0=%u",
                                 data->m_userInfo.dwSceneId);
    OnEnterRoomEnd(result.iResultID, &m_record, nullptr);
    return;
  }
  UserInfo& user = data->m_userInfo;
  CEnterRoomData& entry = data->m_enterRoom;
  user.dwSceneId = result.dwSceneID;
  user.nGameSvrId = result.nSvrID;
  user.nRoomId = result.nRoomID;
  entry.bLocked = reply->bIsLocked != 0 ? 1 : 0;
  entry.LockedType = reply->nLockType;
  entry.LockedSvrId = reply->nLockSvrID;
  entry.LockedRommId = reply->nLockRoomID;
  NOVA_LOG(LOG_EVENT, kEnterRoomByQuickTransactionTag, "OnResponseQuickGame SceneID: %ld, SvrID: %d, RoomID: %d.",
           static_cast<long>(user.dwSceneId), user.nGameSvrId, user.nRoomId);
  NOVA_LOG(LOG_EVENT, kEnterRoomByQuickTransactionTag,
           "OnResponseQuickGame bLocked:%d, LockedType:%d, LockedSvrId:%d, LockedRommId:%d", entry.bLocked,
           entry.LockedType, entry.LockedSvrId, entry.LockedRommId);
  if (entry.bLocked) {
    manager->ReportMonitorFormat(kMonitorType, kRecommendId, kLocked, "Player be Locked", "A0=%u&A1=%d&A2=%d&A3=%d",
                                 user.dwSceneId, entry.LockedSvrId, entry.LockedRommId, entry.LockedType);
    OnEnterRoomEnd(kLocked, &m_record, nullptr);
    return;
  }
  const AppQuickGameSvr::TSearchInfo& search = reply->stSearchInfo;
  uint32_t searched = 0;
  if (search.iSearchType == 5) {
    searched = static_cast<uint32_t>(search.stSearchTypeDefinedCondition.stSearchByNode.iReserver);
  } else if (search.iSearchType == 3) {
    searched = search.stSearchTypeDefinedCondition.stSearchCondition.dwSceneID;
  }
  NOVA_LOG(LOG_EVENT, kEnterRoomByQuickTransactionTag, "OnResponseQuickGame unSearchSceneID: %ld",
           static_cast<long>(searched));
  if (searched != result.dwSceneID) {
    manager->ReportMonitorFormat(kMonitorType, kRecommendId, kSceneMismatch, "Rsp sceneId not match", "A0=%u&A1=%d",
                                 user.dwSceneId, static_cast<int>(searched));
    OnEnterRoomEnd(kSceneMismatch, &m_record, nullptr);
    return;
  }
  manager->ReportMonitorFormat(kMonitorType, kRecommendId, 0, "Scene Recommend Success", "A0=%u&A1=%d&A2=%d",
                               user.dwSceneId, user.nGameSvrId, user.nRoomId);
  const int ret = manager->ConnectGameSvr();
  if (ret != 0) OnEnterRoomEnd(ret, nullptr, nullptr);
}

void CEnterRoomByQuickTransaction::OnGameSvrConnected(int errorCode) {
  if (!Entering()) return;
  NOVA_LOG(LOG_DEBUG, kEnterRoomByQuickTransactionTag, "OnGameSvrConnected eErrorCode=%d", errorCode);
  int ret = errorCode;
  if (ret == 0) ret = CEnterRoomCommand::StartGameSvrLogin(this, kMonitorType);
  if (ret == 0) return;
  NOVA_LOG(LOG_DEBUG, kEnterRoomByQuickTransactionTag, "OnGameSvrConnected failed: %d! RoomStatus %d", ret,
           CNovaDataMgr::GetInstance()->m_userInfo.nRoomStatus);
  OnEnterRoomEnd(ret, nullptr, nullptr);
}

void CEnterRoomByQuickTransaction::OnRspLogin(int errorCode, CMsg* msg) {
  if (errorCode != 0) {
    LoginNotAnswered(errorCode);
    return;
  }
  const int code = CEnterRoomCommand::DecodeAndSaveRspLogin(kMonitorType, 0, msg, nullptr);
  NOVAPARA::CResponseLoginRZPara reply;
  if (const auto* raw = dynamic_cast<const CUnknowMsgPara*>(msg->GetPara())) {
    reply.Unpack(raw->GetData(), raw->GetLength());
  }
  SaveLoginResult(reply);
  OnEnterRoomEnd(code, &m_record, msg->GetPara());
}

void CEnterRoomByQuickTransaction::OnTimer(uint32_t timerId, int64_t elapsed) {
  (void)elapsed;
  if (!IsEntryTimer(timerId)) return;
  OnEnterRoomEnd(kEntryTimeout, nullptr, nullptr);
}

void CEnterRoomByQuickTransaction::OnEnterRoomEnd(int code, const TQuickEnterRoomResult* record, CMsgPara* reply) {
  m_snapshot = record ? *record : TQuickEnterRoomResult();
  CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  if (code != 0) {
    // The lobby's locked-room answer relies on the lock code whatever went wrong.
    if (data->m_enterRoom.bLocked) {
      NOVA_LOG(LOG_EVENT, kEnterRoomByQuickTransactionTag, "OnEnterRoomEnd code %d while locked.", code);
      CEnterRoomCommand::RequestUnlock(this);
      code = kLocked;
    }
    CancelEnterRoom(code);
  } else {
    EnterSucceeded();
  }
  CTransactionManager* manager = CTransactionManager::GetInstance();
  manager->ProtoclStatusOnGameSvrLink(code);
  if (INovaKeyEventHandler* handler = manager->GetKeyEventHandler()) {
    handler->OnEnterRoomByQuickEnd(code, &m_snapshot, reply);
  }
}

void CEnterRoomByQuickTransaction::SaveRecommendResult(const AppQuickGameSvr::CRspRecommandRoom& reply) {
  TQuickEnterRoomResult& r = m_record;
  r.bTransplatomLength =
      static_cast<uint8_t>(CopyField(r.szTransplatomBuffer, reply.szTransplatomBuffer, reply.bTransplatomLength));
  const AppQuickGameSvr::TSearchInfo& search = reply.stSearchInfo;
  r.iClientVersion = search.iClientVersion;
  r.iClientType = search.iClientType;
  r.iAppID = search.iAppID;
  r.nGameID = search.nGameID;
  r.chMiniOnlinePercent = search.chMiniOnlinePercent;
  r.chMaxOnlinePercent = search.chMaxOnlinePercent;
  r.iSearchType = search.iSearchType;
  r.chSearchConditionLen = static_cast<uint8_t>(search.chSearchConditionLen);
  if (search.iSearchType == 3) {
    const AppQuickGameSvr::TSearchCondition& c = search.stSearchTypeDefinedCondition.stSearchCondition;
    r.dwSearchSceneID = c.dwSceneID;
    r.iExpectAppID = c.iExpectAppID;
    r.nSearchSvrID = c.nSvrID;
    r.nSearchRoomID = c.nRoomID;
  } else if (search.iSearchType == 5) {
    const AppQuickGameSvr::TSearchByNode& n = search.stSearchTypeDefinedCondition.stSearchByNode;
    r.dwSearchSceneID = static_cast<uint32_t>(n.iReserver);
    r.iExpectAppID = n.iExpectAppID;
    r.dwNodeID = n.dwNodeID;
    r.nExpectGameID = n.nExpectGameID;
  }
  const AppQuickGameSvr::TSearchResultInfo& result = reply.stSearchResultInfo;
  r.iResultID = result.iResultID;
  r.nResultStringLen = CopyField(r.szResultString, result.szResultString, result.nResultStringLen);
  r.dwSceneID = result.dwSceneID;
  r.iRecommendAppID = result.iAppID;
  r.nSvrID = result.nSvrID;
  r.nRoomID = result.nRoomID;
  r.nOnline = result.nOnline;
  r.nExtBufLen = CopyField(r.szExtBuf, reply.szExtBuf, reply.nExtBufLen);
  r.bIsLocked = reply.bIsLocked != 0;
  r.nLockType = reply.nLockType;
  r.nLockSvrID = reply.nLockSvrID;
  r.nLockRoomID = reply.nLockRoomID;
}

void CEnterRoomByQuickTransaction::SaveLoginResult(const NOVAPARA::CResponseLoginRZPara& reply) {
  TQuickEnterRoomResult& r = m_record;
  r.iResultID = reply.iResultID;
  r.nResultStringLen = CopyField(r.szResultString, reply.szResultString, reply.nResultStringLen);
  r.nRoomID = static_cast<int16_t>(reply.wLoginValue2);
  r.adwLoginValues[0] = reply.dwLoginValue3;
  r.adwLoginValues[1] = reply.dwLoginValue4;
  r.adwLoginValues[2] = reply.dwLoginValue5;
  r.adwLoginValues[3] = reply.dwDialogID;
  r.adwLoginValues[4] = reply.dwLoginValue7;
  r.dwLoginValue6 = reply.dwLoginValue8;
  r.dwLoginValue7 = reply.dwLoginValue9;
  r.dwLoginValue8 = reply.dwLoginValue1;
  r.wLoginValue9 = reply.wLoginValue10;
  r.dwLoginValue10 = reply.dwLoginValue11;
  const CEnterRoomData& entry = CNovaDataMgr::GetInstance()->m_enterRoom;
  r.bIsLocked = entry.bLocked != 0;
  r.nLockType = entry.LockedType;
  r.nLockSvrID = entry.LockedSvrId;
  r.nLockRoomID = entry.LockedRommId;
}

std::unique_ptr<CMsgPara> CEnterRoomByQuickTransaction::CreateMsgPara(uint16_t msgId) {
  if (msgId == kRecommendMsgId) return std::make_unique<AppQuickGameSvr::CRspRecommandRoom>();
  return CEnterRoomCommand::CreateMsgPara(msgId);
}

}  // namespace NOVA
