// The quick-game service's recommended-room request and the lock query.
#include "sdk/Transaction/GameSvrTransaction/QuickSvrTransaction.h"

#include <cstring>

#include "gen/sdk/AppQuickGameSvr/AppQuickGameMsgPara.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

// Builds one recommended-room request and sends it to the directory server for two kinds of
// caller. Another transaction passes itself as requester and handles the reply on its own; the
// lock query passes this object, so its reply returns through OnRecvMsg and goes on to the common
// event handler. The request is filled from the shared user info and server configuration in
// CNovaDataMgr, so those must be set before a send.
constexpr const char* kQuickSvrTransactionTag = "NOVA::QUICKSVR_LOG";
constexpr int kQuickSvrBadArgument = 123070025;
constexpr uint32_t kLockOnly = 0xFFFFFFFFu;

}  // namespace

int CQuickSvrTransaction::RequestQuickGame(int16_t mode, uint32_t sceneId, const char* transparent, int length,
                                           uint32_t* sequenceOut, IBaseTransaction* requester) {
  // The request has room for 128 bytes; a cut block would echo back as something else.
  if (length < 0 || length > kMaxTransparent || (length > 0 && transparent == nullptr)) {
    NOVA_LOG(LOG_ERROR, kQuickSvrTransactionTag, "RequestQuickGame refused, transparent length %d.", length);
    return kQuickSvrBadArgument;
  }
  // The game id is narrowed to 16 bits once and then fills the application id as well as the game
  // id fields.
  const CNovaDataMgr* data = CNovaDataMgr::GetInstance();
  const int16_t gameId = static_cast<int16_t>(data->m_userInfo.wGameId);

  AppQuickGameSvr::CReqRecommandRoom para;
  para.bTransplatomLength = static_cast<uint8_t>(length);
  if (length > 0) std::memcpy(para.szTransplatomBuffer, transparent, static_cast<size_t>(length));
  AppQuickGameSvr::TSearchInfo& search = para.stSearchInfo;
  search.iAppID = gameId;
  search.nGameID = gameId;
  search.iSearchType = mode;
  search.iClientVersion = LMDeviceInfo::GetInstance()->GetClientVersionNumber();
  search.iClientType = static_cast<int32_t>(data->m_userInfo.dwClientType);
  // The search type decides which condition is filled: 3 uses the scene fields, 5 the node fields.
  // With another mode sceneId is not sent.
  if (mode == 3) {
    search.stSearchTypeDefinedCondition.stSearchCondition.dwSceneID = sceneId;
    search.stSearchTypeDefinedCondition.stSearchCondition.iExpectAppID = gameId;
  } else if (mode == 5) {
    AppQuickGameSvr::TSearchByNode& node = search.stSearchTypeDefinedCondition.stSearchByNode;
    node.dwNodeID = sceneId;
    node.iExpectAppID = gameId;
    node.nExpectGameID = gameId;
    node.iReserver = -1;
  }

  CMsg msg;
  msg.m_stHead.shMsgID = kMsgId;
  msg.m_stHead.shMsgType = MSG_TYPE_REQUEST;
  msg.m_stHead.chFlag1 = 0;
  msg.m_stHead.chFlag2 = 61;
  // para is declared before msg, so it is destroyed after it and outlives the message that refers
  // to it.
  msg.SetPara(&para);
  const int timeout = static_cast<int>(data->m_svrConfig.dwHeronProtocolTimeout);
  return CTransactionManager::GetInstance()->SendMsg2Heron(requester, &msg, timeout, sequenceOut, false);
}

int CQuickSvrTransaction::QueryLockStatus(uint32_t* sequenceOut) {
  NOVA_LOG(LOG_EVENT, kQuickSvrTransactionTag, "QueryLockStatus");
  return RequestQuickGame(3, kLockOnly, nullptr, 0, sequenceOut, this);
}

bool CQuickSvrTransaction::OnRecvMsg(int result, CMsg* msg) {
  // A null message or another id is dropped without telling the handler, yet still counts as
  // handled.
  if (msg != nullptr && msg->m_stHead.shMsgID == kMsgId) OnResponseQuickGame(result, msg);
  return true;
}

void CQuickSvrTransaction::OnResponseQuickGame(int errorCode, CMsg* msg) {
  NOVA_LOG(LOG_EVENT, kQuickSvrTransactionTag, "OnResponseQuickGame err: %d.", errorCode);
  if (INovaComEventHandler* handler = CTransactionManager::GetInstance()->GetComEventHandler()) {
    // Failures are passed on too, so the handler must check errorCode before using the reply. The
    // sequence number lets it match the answer to the one QueryLockStatus gave out.
    handler->OnQueryLockStatus(errorCode, msg->GetPara(), msg->m_stHead.unSequence);
  }
}

std::unique_ptr<CMsgPara> CQuickSvrTransaction::CreateMsgPara(uint16_t msgId) {
  if (msgId != kMsgId) return nullptr;
  return std::make_unique<AppQuickGameSvr::CRspRecommandRoom>();
}

}  // namespace NOVA
